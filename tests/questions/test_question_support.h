#pragma once
// What the question and catalogue tests share: a headless run with texts, and a way to see
// the plain field stream that questions write and to feed them one to read.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "questions/answerfile.h"
#include "support/test_support.h"
#include "texts/texts.h"

namespace question_tests {

// Standard BASE64 of one line, for files that the tests feed to the reader.
inline std::string Encode(const std::string& plain) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < plain.size(); i += 3) {
        unsigned v = 0;
        const std::size_t n = std::min<std::size_t>(3, plain.size() - i);
        for (std::size_t k = 0; k < 3; ++k)
            v = (v << 8) | (k < n ? static_cast<unsigned char>(plain[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? abc[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// The plain stream behind coded lines (CR LF between lines, "=" padding), decoded line by line.
inline std::string Decode(const std::string& coded) {
    std::string plain;
    std::size_t start = 0;
    while (start < coded.size()) {
        std::size_t end = coded.find("\r\n", start);
        if (end == std::string::npos) end = coded.size();
        const std::string line = coded.substr(start, end - start);
        start = end + 2;
        unsigned v = 0;
        int bits = 0;
        for (char c : line) {
            int d;
            if (c >= 'A' && c <= 'Z')
                d = c - 'A';
            else if (c >= 'a' && c <= 'z')
                d = c - 'a' + 26;
            else if (c >= '0' && c <= '9')
                d = c - '0' + 52;
            else if (c == '+')
                d = 62;
            else if (c == '/')
                d = 63;
            else
                break;  // "=" ends the line's data
            v = (v << 6) | static_cast<unsigned>(d);
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                plain += static_cast<char>((v >> bits) & 0xFF);
            }
        }
    }
    return plain;
}

// The fields of a plain stream: every tab ends one field; an unterminated rest is one more.
inline std::vector<std::string> Fields(const std::string& plain, bool lastOpen) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : plain) {
        if (c == '\t') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (lastOpen) out.push_back(cur);
    return out;
}

// A headless run with the build's texts and the coding tables.
class QuestionTest : public ::testing::Test {
  protected:
    QuestionTest() { tables.Fill(); }

    // What fill writes, as the plain stream. fieldOpen tells whether the last field stayed open.
    std::string Write(const std::function<void(questions::AnswerFile&)>& fill,
                      bool* fieldOpen = nullptr) {
        std::string bytes;
        questions::AnswerFile f(texts.Boxes(), tables);
        EXPECT_TRUE(f.OpenForWriting(std::make_unique<questions::MemoryByteFile>(&bytes)));
        fill(f);
        if (fieldOpen) *fieldOpen = f.FieldOpen();
        EXPECT_TRUE(f.CloseFile());
        return Decode(bytes);
    }

    // Lets read take its fields from the plain stream.
    void Read(const std::string& plain, const std::function<void(questions::AnswerFile&)>& read,
              int32_t resumePoint = -1) {
        std::string bytes;
        for (std::size_t i = 0; i < plain.size(); i += 54)
            bytes += Encode(plain.substr(i, 54)) + "\r\n";
        questions::AnswerFile f(texts.Boxes(), tables);
        ASSERT_TRUE(f.OpenForReading(std::make_unique<questions::MemoryByteFile>(&bytes)));
        f.ResumePoint = resumePoint;
        read(f);
        EXPECT_FALSE(f.Failed());
        f.CloseFile();
    }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> out;
        for (const auto& b : run.platform.Boxes) out.push_back(b.request.text);
        return out;
    }
    std::vector<ui::BoxIcon> BoxIcons() const {
        std::vector<ui::BoxIcon> out;
        for (const auto& b : run.platform.Boxes) out.push_back(b.request.icon);
        return out;
    }

    testing_support::HeadlessApp run;
    texts::RunFlags flags;
    texts::Texts texts{run.app, flags, 0};
    questions::Base64Tables tables;
};

}  // namespace question_tests
