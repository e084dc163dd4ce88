#pragma once
// Whole respondent walks: a scenario script run through the scenario driver, the answer file
// it leaves decoded twice (by the program's own reader and by the tests' own BASE64 codec), and
// the table of expected answers that lies beside the script.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/script/driver.h"
#include "questions/catalogue.h"
#include "questions/savefile.h"
#include "support/base64.h"
#include "support/test_support.h"
#include "texts/texts.h"
#include "ui/str.h"

namespace walk_support {

// The lines of a script with @WORK@ and @DATA@ replaced.
inline std::vector<std::string> ScriptLines(const std::string& path, const std::string& work,
                                            const std::string& data) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::vector<std::string> lines;
    std::string line;
    auto replace = [](std::string& s, const std::string& what, const std::string& with) {
        for (std::size_t p = s.find(what); p != std::string::npos;
             p = s.find(what, p + with.size()))
            s.replace(p, what.size(), with);
    };
    while (std::getline(in, line)) {
        replace(line, "@WORK@", work);
        replace(line, "@DATA@", data);
        lines.push_back(line);
    }
    return lines;
}

// The fixed moment every walk starts at.
inline script::Options WalkOptions(const std::string& exeDir) {
    script::Options o;
    o.exeDir = exeDir;
    o.now = ui::DateTime{1998, 9, 1, 10, 0, 0, 0};
    return o;
}

struct Outcome {
    int status = 0;
    std::string transcript;
    std::string errors;
};

// Runs lines as one program run on the given actor.
inline Outcome Run(script::Actor& actor, const std::vector<std::string>& lines,
                   const std::string& exeDir) {
    std::ostringstream out, err;
    Outcome o;
    {
        ui::Application app;
        o.status = script::RunScenario(WalkOptions(exeDir), lines, actor, app, out, err);
    }
    o.transcript = out.str();
    o.errors = err.str();
    return o;
}

inline Outcome RunHeadless(const std::vector<std::string>& lines, const std::string& exeDir) {
    script::HeadlessActor actor;  // its platform outlives the application's forms
    return Run(actor, lines, exeDir);
}

// A fresh catalogue with what its reader needs.
struct Reader {
    Reader() : texts(host.app, flags, 0), catalogue(texts, 0) { tables.Fill(); }
    testing_support::HeadlessApp host;
    texts::RunFlags flags;
    texts::Texts texts;
    questions::TFrageliste catalogue;
    questions::Base64Tables tables;
    questions::SaveValues values;
    questions::SaveContext context{host.app, texts.Boxes(), tables, values};

    // Loads the file; the page it would show, or -1 when the load failed.
    int Load(const std::string& bytes) {
        source = bytes;
        int shown = -1;
        bool ok =
            questions::ReadSaveFile(std::make_unique<questions::MemoryByteFile>(&source), catalogue,
                                    context, 83, [&](std::int16_t n) { shown = n; });
        return ok ? shown : -1;
    }

    // Every question's fields, as its own writer gives them, fields separated by "|", in
    // UTF-8; a name that comes again is counted: name#2, name#3, ...
    std::map<std::string, std::string> Answers() {
        std::map<std::string, std::string> out;
        std::map<std::string, int> seen;
        for (std::size_t i = 0; i < catalogue.QuestionCount(); ++i) {
            questions::TFrage& q = catalogue.QuestionAt(i);
            std::string bytes;
            {
                questions::AnswerFile f(texts.Boxes(), tables);
                f.OpenForWriting(std::make_unique<questions::MemoryByteFile>(&bytes));
                q.WriteAnswer(f);
                f.CloseFile();
            }
            std::string plain = testing_support::Base64Decode(bytes);
            std::string fields;
            for (char c : plain) fields += c == '\t' ? '|' : c;
            std::string name = ui::ToUtf8(q.Name);
            int n = ++seen[name];
            if (n > 1) name += "#" + std::to_string(n);
            out[name] = ui::ToUtf8(fields);
        }
        return out;
    }

    std::string source;
};

// The plain fields of an answer file read with the tests' own codec, and what its layout
// shows; a fault of the layout fails the calling test.
struct Decoded {
    std::vector<std::string> fields;  // every field before the end mark
};

inline std::vector<std::string> SplitLines(const std::string& file) {
    return testing_support::CrLfLines(file);
}

inline Decoded CheckLayout(const std::string& file) {
    Decoded d;
    const std::vector<std::string> lines = SplitLines(file);
    // Header, start mark, at least one body line, end mark, two empty lines, the note.
    EXPECT_GE(lines.size(), 7u);
    if (lines.size() < 7) return d;
    const std::size_t n = lines.size();
    EXPECT_EQ(lines[n - 1], std::string("Dies ist durch BASE64-Codierung \"mailfest\" gemachter "
                                        "Text incl. Anfangs- und Endemarke."));
    EXPECT_EQ(lines[n - 2], "");
    EXPECT_EQ(lines[n - 3], "");
    EXPECT_EQ(lines[1], testing_support::Base64Encode("Z5?>JQv8Z]jb"));
    EXPECT_EQ(lines[n - 4], testing_support::Base64Encode("Z5?>JQz8Xazy"));
    // The header line holds whole groups of three plain bytes.
    const std::string header = testing_support::Base64Decode(lines[0]);
    EXPECT_EQ(header.size() % 3, 0u);
    EXPECT_EQ(lines[0].find('='), std::string::npos);
    // Body lines: 72 characters each, the last one at most that.
    std::string body;
    for (std::size_t i = 2; i < n - 4; ++i) {
        if (i + 1 < n - 4)
            EXPECT_EQ(lines[i].size(), 72u) << "body line " << i;
        else
            EXPECT_LE(lines[i].size(), 72u);
        body += testing_support::Base64Decode(lines[i]);
    }
    // The end mark's fill: the body is whole groups of three, up to two "_" after its last tab.
    EXPECT_EQ(body.size() % 3, 0u);
    std::size_t fill = 0;
    while (!body.empty() && body.back() == '_' && fill < 2) {
        body.pop_back();
        ++fill;
    }
    EXPECT_TRUE(!body.empty() && body.back() == '\t') << "the body ends without its paragraph end";
    if (!body.empty()) body.pop_back();
    // The start field is the header's "_" fill and the mark; the body opens with the tab that
    // ends it.
    std::string plain = header;
    std::size_t headerFill = 0;
    while (!plain.empty() && plain.back() == '_') {
        plain.pop_back();
        ++headerFill;
    }
    EXPECT_LE(headerFill, 2u);
    EXPECT_TRUE(!plain.empty() && plain.back() == '\t');
    if (!plain.empty()) plain.pop_back();
    std::string all = plain + "\t" + std::string(headerFill, '_') + "Z5?>JQv8Z]jb" + body;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = all.find('\t', start);
        d.fields.push_back(all.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return d;
}

// The table beside a script: "#" comments, "@page", "@resume", "@level", "@edition" and
// "@elapsed" for the header, and "name: field|field|..." for each question that does not hold
// what a fresh questionnaire holds.
struct Expected {
    std::map<std::string, std::string> header;
    std::map<std::string, std::string> answers;
};

inline Expected ReadExpected(const std::string& path) {
    Expected e;
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '@') {
            std::size_t sp = line.find(' ');
            e.header[line.substr(1, sp - 1)] = sp == std::string::npos ? "" : line.substr(sp + 1);
            continue;
        }
        std::size_t colon = line.find(": ");
        if (colon == std::string::npos && line.back() == ':') {
            e.answers[line.substr(0, line.size() - 1)] = "";
            continue;
        }
        EXPECT_NE(colon, std::string::npos) << "bad line in " << path << ": " << line;
        if (colon != std::string::npos) e.answers[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return e;
}

}  // namespace walk_support
