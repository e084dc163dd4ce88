/*
 * Creates a label and a button on one form and checks that it lists both, the label at index 0.
 */
#include <gtest/gtest.h>

#include "support/test_support.h"
#include "ui/form.h"

TEST(Smoke, FormHoldsComponentsInCreationOrder) {
    testing_support::HeadlessApp h;
    auto* f = h.app.CreateForm<ui::Form>();
    auto* a = f->Create<ui::Label>(f);
    a->SetName("A");
    auto* b = f->Create<ui::Button>(f);
    b->SetName("B");
    ASSERT_EQ(f->Components().size(), 2u);
    EXPECT_EQ(f->Components()[0], a);
}
