// Every source file of the text layer includes what it uses.
#include <gtest/gtest.h>

#include <filesystem>

#include "texts/includes_check.h"

namespace {

TEST(Includes, EveryFileOfTheTextsIncludesWhatItUses) {
    const auto folder = std::filesystem::path(QUOVENA_TEST_DATA) / ".." / ".." / "src" / "texts";
    ASSERT_TRUE(std::filesystem::exists(folder / "texts.h"));
    EXPECT_EQ(includes_check::Missing(folder, "texts"), std::vector<std::string>{});
}

}  // namespace
