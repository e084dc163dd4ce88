// Every source file of the questions includes what it uses.
#include <gtest/gtest.h>

#include <filesystem>

#include "texts/includes_check.h"

namespace {

TEST(Includes, EveryFileOfTheQuestionsIncludesWhatItUses) {
    const auto folder =
        std::filesystem::path(QUOVENA_TEST_DATA) / ".." / ".." / "src" / "questions";
    ASSERT_TRUE(std::filesystem::exists(folder / "question.h"));
    EXPECT_EQ(includes_check::Missing(folder, "questions"), std::vector<std::string>{});
}

}  // namespace
