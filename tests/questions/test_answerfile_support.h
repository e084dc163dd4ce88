#pragma once
// What the answer-file tests share: a headless program with its texts, the coding tables, and
// a plain BASE64 codec of their own to check coded lines against.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "questions/answerfile.h"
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

// RFC 4648 coding of plain bytes, independent of the program's code.
inline std::string Encode(const std::string& plain) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < plain.size(); i += 3) {
        unsigned v = static_cast<unsigned char>(plain[i]) << 16;
        if (i + 1 < plain.size()) v |= static_cast<unsigned char>(plain[i + 1]) << 8;
        if (i + 2 < plain.size()) v |= static_cast<unsigned char>(plain[i + 2]);
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += i + 1 < plain.size() ? abc[(v >> 6) & 63] : '=';
        out += i + 2 < plain.size() ? abc[v & 63] : '=';
    }
    return out;
}

inline std::string Decode(const std::string& coded) {
    std::string out;
    unsigned acc = 0;
    int bits = 0;
    for (char c : coded) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else
            continue;
        acc = acc << 6 | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    return out;
}

// The plain stream coded as the writer lays it out: lines of 54 plain bytes.
inline std::string CodeLines(const std::string& plain) {
    std::string out;
    for (std::size_t i = 0; i < plain.size(); i += 54) out += Encode(plain.substr(i, 54)) + "\r\n";
    return out;
}

// The lines of a coded file, without their line ends; the note after the last line end is
// the last entry.
inline std::vector<std::string> Lines(const std::string& file) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = file.find("\r\n", start);
        if (end == std::string::npos) {
            out.push_back(file.substr(start));
            return out;
        }
        out.push_back(file.substr(start, end - start));
        start = end + 2;
    }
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
