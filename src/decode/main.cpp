// quovena-decode: reads what respondents sent back (answer and save files, e-mail messages,
// mbox files, Maildir folders, folders) and writes the labelled data set of their answers.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "decode/dataset.h"
#include "decode/run.h"
#include "decode/scanner.h"

#ifndef QUOVENA_VERSION
// A build that defines QUOVENA_VERSION itself keeps its own value; this one only fills the gap.
#define QUOVENA_VERSION "0.1"
#endif

namespace {

// The exit statuses shared by main and Run. The last one serves for bad arguments, a key file that
// LoadSecret refuses, outputs that cannot be written and any exception that reaches main.
constexpr int kAllRead = 0, kSomeDamaged = 1, kUsageOrOutput = 2;

const char* kUsage =
    "Usage: quovena-decode [-o FOLDER] [--key-file FILE] [--with-addresses] [-j N] [-q] PATH...\n"
    "Decodes the Quovena answer files in PATH (answer and save files, .eml messages, mbox\n"
    "files, Maildir folders, folders searched recursively) into a labelled data set.\n"
    "\n"
    "  -o, --output FOLDER   write the outputs into FOLDER (default: decoded), made when missing\n"
    "      --key-file FILE   make the respondent keys from the secret in FILE, so that they stay\n"
    "                        the same in every run and wave; FILE is made (mode 600) when\n"
    "                        missing and must lie outside FOLDER (default: new keys each run)\n"
    "      --with-addresses  keep name, address and e-mail in the data set files as well\n"
    "  -j, --jobs N          decode with N threads, 1 to 999 (default: one per core)\n"
    "  -q, --quiet           no summary and no progress line\n"
    "  -h, --help            show this help and exit\n"
    "  -V, --version         show the version and exit\n"
    "\n"
    "Outputs: answers.csv, answers.sav, answers.dta, answers.sps, answers.R, codebook.md,\n"
    "variables.csv (the data set, without personal data), report.csv and addresses.csv\n"
    "(personal data: where each answer came from, names and addresses).\n"
    "Inputs larger than 4 GiB, devices and pipes are reported as unreadable.\n"
    "Exit status: 0 when every input was read, 1 when some were damaged or could not be read,\n"
    "2 on a usage or output error, when memory ran out or a fault stopped the run (no output\n"
    "is then written).\n";

// Writes to standard error and hands back the exit status, so that Run can leave with a plain
// return of this call. --help in contrast prints its text to standard output and ends with 0.
int Usage(const std::string& message) {
    std::cerr << "quovena-decode: " << message << "\n"
              << "Try 'quovena-decode --help' for more information.\n";
    return kUsageOrOutput;
}

}  // namespace

namespace {
// Declared ahead because main stands above the definition; the unnamed namespace blocks of one
// source file are the same namespace, so the definition further down is the one called here.
int Run(int argc, char** argv);
}  // namespace

// A fault anywhere (memory that ran out, a failing thread) ends the run with status 2 before
// any output was put in place: the outputs are written under temporary names first.
int main(int argc, char** argv) {
    // The order of the handlers matters: std::bad_alloc derives from std::exception, so it has to
    // be caught first to get its own message.
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "quovena-decode: out of memory; no output was written\n";
    } catch (const std::exception& e) {
        std::cerr << "quovena-decode: the run failed (" << e.what() << "); no output was written\n";
    } catch (...) {
        std::cerr << "quovena-decode: the run failed; no output was written\n";
    }
    return kUsageOrOutput;
}

namespace {

int Run(int argc, char** argv) {
    decode::RunOptions options;
    bool quiet = false;
    std::vector<std::string> paths;
    bool optionsEnd = false;
    // Options and paths may be mixed, as the list of paths is judged only after the loop. --help
    // and --version return at once, so the arguments behind them are not looked at.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Gets the value of an option in either form. For --jobs=8 the part behind the equals sign
        // is taken, giving 8; for -j 8 the next argument is taken and i moves on, so that the loop
        // does not read it as a path. False means that the option was the last argument and had no
        // value.
        auto value = [&](const std::string& name, std::string& out) -> bool {
            const std::string eq = name + "=";
            if (a.rfind(eq, 0) == 0 && name.size() > 2) {
                out = a.substr(eq.size());
                return true;
            }
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        // A lone - counts as a path, and so does everything after --, which lets an input whose
        // name begins with a dash be given.
        if (optionsEnd || a == "-" || a.empty() || a[0] != '-') {
            paths.push_back(a);
        } else if (a == "--") {
            optionsEnd = true;
        } else if (a == "-h" || a == "--help") {
            std::cout << kUsage;
            return kAllRead;
        } else if (a == "-V" || a == "--version") {
            std::cout << "quovena-decode " << QUOVENA_VERSION << "\n";
            return kAllRead;
        } else if (a == "-o" || a == "--output" || a.rfind("--output=", 0) == 0) {
            if (!value("--output", options.Output) || options.Output.empty())
                return Usage("option '" + a + "' needs a folder");
        } else if (a.rfind("-o", 0) == 0 && a.size() > 2) {
            // The joined short form: -oresults gives the folder results.
            options.Output = a.substr(2);
        } else if (a == "-j" || a == "--jobs" || a.rfind("--jobs=", 0) == 0) {
            std::string n;
            // The tests run from left to right and std::stoi comes last, so it only sees one to
            // three digits and cannot throw. 008 is taken as 8, while 000 fails the test for zero
            // and 1000 the one for length.
            if (!value("--jobs", n) || n.empty() ||
                n.find_first_not_of("0123456789") != std::string::npos || n.size() > 3 ||
                std::stoi(n) == 0)
                return Usage("option '" + a + "' needs a number of threads from 1 to 999");
            options.Threads = std::stoi(n);
        } else if (a == "--key-file" || a.rfind("--key-file=", 0) == 0) {
            if (!value("--key-file", options.KeyFile) || options.KeyFile.empty())
                return Usage("option '" + a + "' needs a file");
        } else if (a == "--with-addresses") {
            options.WithAddresses = true;
        } else if (a == "-q" || a == "--quiet") {
            quiet = true;
        } else {
            return Usage("unknown option '" + a + "'");
        }
    }
    if (paths.empty()) return Usage("no input given");
    // The progress line is drawn with terminal control codes, so it is left out when standard
    // error goes to a file or a pipe.
    options.Progress = !quiet && ::isatty(STDERR_FILENO);

    std::string secret, error;
    // Done before any input is read, so that an unusable key file ends the run at once and not
    // after a long decoding.
    if (!options.KeyFile.empty() &&
        !decode::LoadSecret(options.KeyFile, options.Output, secret, error)) {
        std::cerr << "quovena-decode: " << error << "\n";
        return kUsageOrOutput;
    }
    // Decodes nothing itself: it is asked only for the variables that the data set is built on.
    // Being declared first, it is destroyed after data.
    decode::Decoder prototype;
    decode::Dataset data(prototype.Vars());
    decode::Collect(paths, data, options);
    // Resolve works on the whole set that Collect gathered, and the outputs are written from the
    // result, so these calls keep this order.
    data.Resolve(secret);
    if (!decode::WriteOutputs(data, options, error)) {
        std::cerr << "quovena-decode: " << error << "\n";
        return kUsageOrOutput;
    }
    if (!quiet) {
        using decode::Outcome;
        std::cout << data.Entries().size() << " inputs: " << data.Count(Outcome::Decoded)
                  << " decoded, " << data.Count(Outcome::Damaged) << " damaged, "
                  << data.Count(Outcome::Duplicate) << " duplicates, "
                  << data.Count(Outcome::Resend) << " resent, " << data.Count(Outcome::NoAnswerFile)
                  << " messages without an answer file\n";
        long flagged = 0;
        for (std::size_t k : data.Kept()) flagged += !data.Entries()[k].Result.Quality.empty();
        if (flagged > 0)
            std::cout << "  " << flagged
                      << " respondents kept with values out of range (set missing, listed in "
                         "the column quality)\n";
        for (std::size_t i = 0; i < data.Entries().size(); ++i) {
            const decode::Entry& e = data.Entries()[i];
            if (e.What == Outcome::NoAnswerFile) {
                std::cout << "  no answer file: " << data.Describe(i) << ", from "
                          << (e.From.Sender.empty() ? "(no sender)" : e.From.Sender)
                          << ", subject \"" << e.From.Subject << "\"\n";
                continue;
            }
            if (e.What != Outcome::Damaged) continue;
            // A block still open when its input ends, for example, prints the text of DataEndEarly
            // followed by its detail: the data end early (no end mark) (end of input).
            std::cout << "  damaged: " << data.Describe(i) << ": "
                      << decode::DamageText(e.Result.Why);
            if (!e.Result.Detail.empty()) std::cout << " (" << e.Result.Detail << ")";
            std::cout << "\n";
        }
        std::cout << "Data set: " << data.Kept().size() << " respondents in " << options.Output
                  << "/\n";
    }
    return data.AnyDamaged() ? kSomeDamaged : kAllRead;
}

}  // namespace
