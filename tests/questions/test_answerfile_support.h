#pragma once
// What the answer-file tests share: a headless program with its texts and the coding tables,
// the lines of a coded file, and a byte file that fills up.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "questions/answerfile.h"
#include "support/base64.h"
#include "support/test_support.h"
#include "texts/texts.h"

namespace answerfile_test {

struct Program {
    Program() : texts(host.app, flags, 0) { tables.Fill(); }

    // The texts of the warning boxes shown so far.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        for (const auto& b : host.platform.Boxes)
            if (b.request.icon == ui::BoxIcon::Warning) out.push_back(b.request.text);
        return out;
    }

    testing_support::HeadlessApp host;
    texts::RunFlags flags;
    texts::Texts texts;
    questions::Base64Tables tables;
};

// The lines of a coded file, without their line ends; the note after the last line end is
// the last entry.
inline std::vector<std::string> Lines(const std::string& file) {
    return testing_support::CrLfLines(file);
}

// A byte file that takes only the first limit bytes, as a disk that fills up. With whole it
// asks for its content in one write, as a file written in place does.
class FillingByteFile : public questions::ByteFile {
  public:
    // abandoned and writes, when given, outlive the file: whether the writer gave the file up,
    // and how many writes it asked for.
    FillingByteFile(std::string* bytes, long limit, bool* abandoned = nullptr, bool whole = false,
                    int* writes = nullptr)
        : bytes_(bytes), limit_(limit), abandoned_(abandoned), whole_(whole), writes_(writes) {}
    long Read(char*, long) override { return -1; }
    long Write(const char* buffer, long count) override {
        if (writes_) ++*writes_;
        long n = std::min(count, limit_ - static_cast<long>(bytes_->size()));
        if (n <= 0) return -1;
        bytes_->append(buffer, static_cast<std::size_t>(n));
        return n;
    }
    bool Finish(bool abandon) override {
        if (abandoned_) *abandoned_ = abandon;
        return !abandon;
    }
    bool WholeContentAtOnce() const override { return whole_; }

  private:
    std::string* bytes_;
    long limit_;
    bool* abandoned_;
    bool whole_;
    int* writes_;
};

}  // namespace answerfile_test
