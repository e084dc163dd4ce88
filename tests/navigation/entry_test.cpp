// Entries asked for outside the sequence.
#include "navigation/nav_fixture.h"

namespace navtest {
namespace {

TEST_F(SequenceTest, AnEntryOutsideTheSequenceIsEmpty) {
    for (int k : {-1, -32768, 84, 151, 65541}) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(seq->Entry(k).FormClass.empty());
        EXPECT_EQ(seq->Entry(k).TextNumber, 0);
    }
    EXPECT_EQ(seq->Entry(83).FormClass, "TBr18");
}

}  // namespace
}  // namespace navtest
