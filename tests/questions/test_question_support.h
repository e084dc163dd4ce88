#pragma once
// What the question and catalogue tests share: a headless run with texts, and a way to see
// the plain field stream that questions write and to feed them one to read.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "questions/answerfile.h"
#include "support/base64.h"
#include "support/test_support.h"
#include "texts/texts.h"

namespace question_tests {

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
        return testing_support::Base64Decode(bytes);
    }

    // Lets read take its fields from the plain stream.
    void Read(const std::string& plain, const std::function<void(questions::AnswerFile&)>& read,
              int32_t resumePoint = -1) {
        std::string bytes = testing_support::Base64Lines(plain);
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
