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

// A byte file that takes only the first limit bytes, as a disk that fills up.
class FillingByteFile : public questions::ByteFile {
  public:
    // abandoned, when given, outlives the file: it tells whether the writer gave the file up.
    FillingByteFile(std::string* bytes, long limit, bool* abandoned = nullptr)
        : bytes_(bytes), limit_(limit), abandoned_(abandoned) {}
    long Read(char*, long) override { return -1; }
    long Write(const char* buffer, long count) override {
        long n = std::min(count, limit_ - static_cast<long>(bytes_->size()));
        if (n <= 0) return -1;
        bytes_->append(buffer, static_cast<std::size_t>(n));
        return n;
    }
    bool Finish(bool abandon) override {
        if (abandoned_) *abandoned_ = abandon;
        return !abandon;
    }

  private:
    std::string* bytes_;
    long limit_;
    bool* abandoned_;
};

}  // namespace answerfile_test
