// quovena-script [--qt | --win32] [--real-metrics] [--edition 0|1] [--exe-dir DIR]
//                [--now "YYYY-MM-DD HH:MM:SS"] SCRIPT
// Runs the program from a script of respondent actions ("-" reads standard input) and prints
// the transcript on standard output. Controls are named as the form names them, or as a cell
// PARENT[ROW,COLUMN] of a grid of unnamed check boxes (see the README).
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/script/driver.h"

#ifdef QUOVENA_WITH_QT
#include <QApplication>
#include <cstdlib>

#include "app/script/main_qt.h"

namespace script {

int RunOnQt(int argc, char** argv, const Options& options, const std::vector<std::string>& lines) {
#ifndef _WIN32
    // Without a display server the run goes offscreen; Windows always has its desktop.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
        !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
#endif
    QApplication qapp(argc, argv);
    int status;
    {
        QtActor actor(options.realMetrics);  // its platform outlives the application's forms
        ui::Application app;
        status = RunScenario(options, lines, actor, app, std::cout, std::cerr);
    }
    return status;
}

}  // namespace script
#endif

#ifdef QUOVENA_WITH_WIN32
#include "app/script/main_win32.h"
#endif

namespace {

int Usage(const std::string& why) {
    std::cerr << "quovena-script: " << why << "\n"
              << "usage: quovena-script [--qt | --win32] [--real-metrics] [--edition 0|1] "
                 "[--exe-dir DIR] "
                 "[--now \"YYYY-MM-DD HH:MM:SS\"] SCRIPT\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    script::Options options;
    bool win32 = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--qt") {
            options.qt = true;
        } else if (a == "--win32") {
            win32 = true;
        } else if (a == "--real-metrics") {
            options.realMetrics = true;
        } else if (a == "--edition") {
            if (!value(v) || (v != "0" && v != "1")) return Usage("--edition takes 0 or 1");
            options.edition = v[0] - '0';
        } else if (a == "--exe-dir") {
            if (!value(v) || v.empty()) return Usage("--exe-dir takes a folder");
            options.exeDir = v;
        } else if (a == "--now") {
            if (!value(v) || !script::ParseDateTime(v, options.now))
                return Usage("--now takes \"YYYY-MM-DD HH:MM:SS\"");
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            return Usage("unknown option " + a);
        } else if (path.empty()) {
            path = a;
        } else {
            return Usage("one script only");
        }
    }
    if (path.empty()) return Usage("no script given");
    if (options.realMetrics && !options.qt && !win32)
        return Usage("--real-metrics needs --qt or --win32");
    if (options.qt && win32) return Usage("--qt or --win32, not both");

    std::vector<std::string> lines;
    std::string line;
    if (path == "-") {
        while (std::getline(std::cin, line)) lines.push_back(line);
    } else {
        std::ifstream in(path);
        if (!in) {
            std::cerr << "quovena-script: cannot read " << path << "\n";
            return 1;
        }
        while (std::getline(in, line)) lines.push_back(line);
    }

    if (win32) {
#ifdef QUOVENA_WITH_WIN32
        script::Win32Actor actor(options.realMetrics);  // its platform outlives the forms
        ui::Application app;
        return script::RunScenario(options, lines, actor, app, std::cout, std::cerr);
#else
        return Usage("this build has no Win32 view");
#endif
    }
    if (options.qt) {
#ifdef QUOVENA_WITH_QT
        return script::RunOnQt(argc, argv, options, lines);
#else
        return Usage("this build has no Qt view");
#endif
    }
    script::HeadlessActor actor;  // its platform outlives the application's forms
    ui::Application app;
    return script::RunScenario(options, lines, actor, app, std::cout, std::cerr);
}
