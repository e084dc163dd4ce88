/*
 * Drives the form and component model through a headless application. The fixture tests start from
 * a fresh application with one form, create components through that form, change them by setters
 * or simulated input, and then check state, geometry or raised events. Create returns raw pointers
 * that the form keeps ownership of, so a pointer is dead once its component or form has been
 * destroyed. Handlers and view observers refer to locals of the test, which therefore have to
 * outlive the last event that can reach them. The closing tests build their own application to
 * check destruction order and text metrics.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "ui/application.h"
#include "ui/components.h"
#include "ui/form.h"

namespace {

using testing_support::HeadlessApp;

// The order of the members matters: h is constructed first because the initializer of form calls
// into h.app. The form belongs to that application, so nothing here deletes it.
struct FormFixture : ::testing::Test {
    HeadlessApp h;
    ui::Form* form = h.app.CreateForm<ui::Form>();
};

using Components = FormFixture;

TEST_F(Components, FormListsItsComponentsInCreationOrderAndFindsThemByNameAndClass) {
    auto* panel = form->Create<ui::Panel>(form);
    panel->SetName("Panel1");
    auto* box = form->Create<ui::CheckBox>(panel);
    box->SetName("CheckBox1");
    box->SetTag(100000);
    auto* timer = form->Create<ui::Timer>();
    timer->SetName("Timer1");
    ASSERT_EQ(form->Components().size(), 3u);
    // The list is flat and follows creation order, so the check box stands beside its parent panel
    // instead of being nested under it. Owner and parent are separate links: the form owns the
    // box, the panel contains it.
    EXPECT_EQ(form->Components()[0], panel);
    EXPECT_EQ(form->Components()[1], box);
    EXPECT_EQ(form->Components()[2], timer);
    EXPECT_EQ(box->Owner(), form);
    EXPECT_EQ(box->Parent(), panel);
    EXPECT_EQ(box->Tag(), 100000);
    // Lookup ignores letter case but insists on the class. Find answers a class mismatch with
    // null, while Get throws.
    EXPECT_EQ(form->Find<ui::CheckBox>("checkbox1"), box);
    EXPECT_EQ(form->Find<ui::RadioButton>("CheckBox1"), nullptr);
    EXPECT_THROW(form->Get<ui::Label>("Panel1"), std::runtime_error);
}

TEST_F(Components, DuplicateNameOnOneFormIsRefused) {
    auto* a = form->Create<ui::Label>(form);
    a->SetName("Label1");
    auto* b = form->Create<ui::Label>(form);
    // "LABEL1" collides with "Label1" because names are compared without regard to case.
    EXPECT_THROW(b->SetName("LABEL1"), std::invalid_argument);
    // Another form may use the name.
    auto* other = h.app.CreateForm<ui::Form>();
    auto* c = other->Create<ui::Label>(other);
    EXPECT_NO_THROW(c->SetName("Label1"));
}

TEST_F(Components, DestroyingAControlTakesItsChildrenAlong) {
    auto* panel = form->Create<ui::Panel>(form);
    auto* r1 = form->Create<ui::RadioButton>(panel);
    form->Create<ui::RadioButton>(panel);
    auto* keep = form->Create<ui::Label>(form);
    (void)r1;
    // The panel takes both radio buttons with it, so four components shrink to one. From here on
    // panel and r1 dangle and must not be used.
    form->DestroyComponent(panel);
    ASSERT_EQ(form->Components().size(), 1u);
    EXPECT_EQ(form->Components()[0], keep);
    // Children holds direct children only, and the panel has to vanish from it as well as from the
    // component list.
    EXPECT_EQ(form->Children().size(), 1u);
}

TEST_F(Components, CheckedFromCodeRaisesOnClickOnlyOnAChange) {
    auto* box = form->Create<ui::CheckBox>(form);
    int clicks = 0;
    box->OnClick = [&](ui::Component* s) {
        EXPECT_EQ(s, box);
        ++clicks;
    };
    box->SetChecked(true);
    // Setting the state it already has is no change, so the count stays at 1.
    box->SetChecked(true);
    EXPECT_EQ(clicks, 1);
    box->SetChecked(false);
    EXPECT_EQ(clicks, 2);
    box->Click();  // a respondent's click toggles
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(clicks, 3);
}

TEST_F(Components, RadioButtonsExcludeSiblingsOfTheSameParentOnly) {
    auto* p1 = form->Create<ui::Panel>(form);
    auto* p2 = form->Create<ui::Panel>(form);
    auto* a = form->Create<ui::RadioButton>(p1);
    auto* b = form->Create<ui::RadioButton>(p1);
    auto* c = form->Create<ui::RadioButton>(p2);
    std::vector<ui::Component*> clicked;
    for (auto* r : {a, b, c}) r->OnClick = [&](ui::Component* s) { clicked.push_back(s); };
    a->SetChecked(true);
    c->SetChecked(true);
    b->Click();
    // The click on b unchecked a, its sibling in p1, but left c alone because c sits in p2.
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(c->Checked());
    // Unchecking from code raises nothing; checking does.
    b->SetChecked(false);
    // Each button appears once. Neither the implicit unchecking of a by b nor the explicit
    // SetChecked(false) added an entry.
    EXPECT_EQ(clicked, (std::vector<ui::Component*>{a, c, b}));
}

TEST_F(Components, DisabledParentDisablesChildrenAndSwallowsClicks) {
    auto* group = form->Create<ui::GroupBox>(form);
    auto* box = form->Create<ui::CheckBox>(group);
    int clicks = 0;
    box->OnClick = [&](ui::Component*) { ++clicks; };
    group->SetEnabled(false);
    // Enabled reports the box's own flag, which the group does not touch. EffectivelyEnabled also
    // takes the parent into account, and that is what decides whether a click counts.
    EXPECT_TRUE(box->Enabled());
    EXPECT_FALSE(box->EffectivelyEnabled());
    box->Click();
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(clicks, 0);
    // Code may still set the state.
    box->SetChecked(true);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Components, EditTypingGoesThroughTheKeyFilterAndTheMaximumLength) {
    auto* edit = form->Create<ui::Edit>(form);
    edit->SetMaxLength(4);
    edit->OnKeyPress = [](ui::Component*, char& key) {
        // The key arrives by reference, and setting it to 0 discards it. Backspace (8) passes
        // through the same filter, so it must be let through or deleting would stop working.
        if (!((key >= '0' && key <= '9') || key == 8)) key = 0;
    };
    edit->TypeText("1a2b345");
    // The filter drops a and b, then 1, 2, 3 and 4 fill the four places and the 5 finds no room.
    EXPECT_EQ(edit->Text(), "1234");
    edit->TypeKey(8);
    edit->TypeKey(8);
    EXPECT_EQ(edit->Text(), "12");
    edit->TypeKey(8);
    edit->TypeKey(8);
    edit->TypeKey(8);  // backspace on an empty edit does nothing
    EXPECT_EQ(edit->Text(), "");
    edit->SetText("987654");  // code is held to the maximum length too
    EXPECT_EQ(edit->Text(), "9876");
}

TEST_F(Components, ScrollBoxShowsItsBarOnlyForTallerContentAndClampsThePosition) {
    auto* sb = form->Create<ui::ScrollBox>(form);
    sb->SetBounds(0, 0, 200, 100);
    auto* inner = form->Create<ui::Label>(sb);
    // With automatic sizing off, the label keeps the exact heights that the scroll range is
    // computed from.
    inner->SetAutoSize(false);
    inner->SetBounds(0, 0, 100, 80);
    // The range is recomputed explicitly after the child's bounds change. Content of 80 fits the
    // view of 100, so no bar is needed.
    sb->UpdateScrollRange();
    EXPECT_FALSE(sb->VertScrollBar().Visible);
    inner->SetBounds(0, 0, 100, 250);
    sb->UpdateScrollRange();
    EXPECT_TRUE(sb->VertScrollBar().Visible);
    EXPECT_EQ(sb->VertScrollBar().Range, 250);
    sb->SetScrollPosition(500);
    // The furthest position is content minus view, 250 - 100 = 150, so 500 is cut back to that.
    EXPECT_EQ(sb->VertScrollBar().Position, 150);
    EXPECT_EQ(inner->Top(), -150);  // children move with the view
    sb->SetScrollPosition(-5);
    EXPECT_EQ(sb->VertScrollBar().Position, 0);
    sb->SetIncrement(20);
    // ScrollBy counts in increments: 3 steps of 20 from position 0 give 60.
    sb->ScrollBy(3);
    EXPECT_EQ(sb->VertScrollBar().Position, 60);
}

// One row of the sizing table. Without word wrap the label takes the width of its text, as "abc"
// becomes 3 x 6 = 18 wide. With word wrap the given width stays and the height grows by whole
// lines.
struct WrapCase {
    const char* text;
    int width;
    bool wordWrap;
    int expectedHeight;
    int expectedWidth;
};

class LabelSizes : public ::testing::TestWithParam<WrapCase> {};

TEST_P(LabelSizes, HeightFollowsTheWrappedText) {
    HeadlessApp h;
    auto* form = h.app.CreateForm<ui::Form>();
    auto* l = form->Create<ui::Label>(form);
    const auto& c = GetParam();
    l->SetWordWrap(c.wordWrap);
    l->SetBounds(0, 0, c.width, 13);
    // The caption is set last, so wrapping mode and width are already in place when the text is
    // measured.
    l->SetCaption(c.text);
    // At width 53 "aaaa bbbb" no longer fits, since 9 x 6 = 54, so each word gets its own line and
    // the height is 3 x 13 = 39. An empty caption still takes one line.
    EXPECT_EQ(l->Height(), c.expectedHeight);
    EXPECT_EQ(l->Width(), c.expectedWidth);
}

// 6 pixels a character, 13 a line.
INSTANTIATE_TEST_SUITE_P(
    Table, LabelSizes,
    ::testing::Values(WrapCase{"abc", 100, false, 13, 18},
                      WrapCase{"aaaa bbbb cccc", 60, true, 26, 60},  // 9 chars fit
                      WrapCase{"aaaa bbbb cccc", 54, true, 26, 54},  // "aaaa bbbb" = 54 fits
                      WrapCase{"aaaa bbbb cccc", 53, true, 39, 53},
                      WrapCase{"eins#nzwei", 200, true, 13, 200},  // no break code here
                      WrapCase{"eins\r\nzwei", 200, true, 26, 200}, WrapCase{"", 50, true, 13, 50},
                      WrapCase{"&Ja && Nein", 100, false, 13, 54}));  // drawn "Ja & Nein"

TEST_F(Components, LabelWithoutAutoSizeKeepsItsBounds) {
    auto* l = form->Create<ui::Label>(form);
    l->SetAutoSize(false);
    l->SetWordWrap(true);
    l->SetBounds(1, 2, 30, 13);
    l->SetCaption("a long caption that wraps");
    EXPECT_EQ(l->Height(), 13);
    // The text is still broken into lines, at most five characters to a width of 30, although the
    // height stays fixed at one line.
    EXPECT_GT(l->Lines().size(), 1u);
}

TEST_F(Components, ButtonWithModalResultSetsTheFormsResult) {
    auto* ok = form->Create<ui::BitBtn>(form);
    // The button gets no explicit result here, so this also pins down that a fresh BitBtn carries
    // mrOk.
    ok->Click();
    EXPECT_EQ(form->ModalResult(), ui::mrOk);
}

TEST_F(Components, MenuItemsClickOnlyWhenEnabled) {
    auto* menu = form->Create<ui::MainMenu>();
    // A menu item can start without a parent and be attached by Add, or name its parent item on
    // creation as the next one does.
    auto* top = form->Create<ui::MenuItem>(nullptr);
    menu->Add(top);
    auto* item = form->Create<ui::MenuItem>(top);
    int clicks = 0;
    item->OnClick = [&](ui::Component*) { ++clicks; };
    item->Click();
    item->SetEnabled(false);
    item->Click();
    // Only the first click counted; the one after disabling was swallowed.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(top->Items().size(), 1u);
}

TEST_F(Components, BottomAlignedPanelFollowsTheFormsSize) {
    auto* status = form->Create<ui::Panel>(form);
    status->SetBounds(0, 0, 10, 20);
    status->SetAlign(ui::Align::Bottom);
    form->SetClientSize(640, 461);
    // The panel keeps its height of 20 and sits at 461 - 20 = 441, while its width of 10 is
    // stretched to the full client width.
    EXPECT_EQ(status->Top(), 441);
    EXPECT_EQ(status->Width(), 640);
    form->SetBounds(0, 0, 646 + 2, 480);
    // SetBounds gives the outer size, frame included, so the expected position is derived from the
    // resulting client height.
    EXPECT_EQ(status->Top(), form->ClientH() - 20);
}

TEST_F(Components, LeftAndRightDockedPanelsShareWhatTopAndBottomLeave) {
    auto* line = form->Create<ui::Panel>(form);
    line->SetBounds(0, 0, 0, 37);
    line->SetAlign(ui::Align::Bottom);
    // These two panels are docked inside line, not the form, so the form's resize has to pass
    // through line before it reaches them.
    auto* clock = form->Create<ui::Panel>(line);
    clock->SetBounds(0, 0, 86, 0);
    clock->SetAlign(ui::Align::Right);
    auto* hint = form->Create<ui::Panel>(line);
    hint->SetAlign(ui::Align::Client);
    form->SetClientSize(640, 461);
    EXPECT_EQ(line->Top(), 424);
    // The clock keeps its width of 86 and lands at 640 - 86 = 554. The hint then fills the 554
    // that remain to its left, and both take over the height of 37.
    EXPECT_EQ(clock->Left(), 554);
    EXPECT_EQ(clock->Height(), 37);
    EXPECT_EQ(hint->Left(), 0);
    EXPECT_EQ(hint->Width(), 554);
}

}  // namespace

// Records every change the model reports, by component.
struct ChangeLog : ui::ViewObserver {
    // Borrowed pointers in order of notification, with repeats. They are only compared, never
    // dereferenced.
    std::vector<const ui::Component*> changed;
    void ComponentChanged(ui::Component& c) override { changed.push_back(&c); }
    bool Saw(const ui::Component* c) const {
        return std::find(changed.begin(), changed.end(), c) != changed.end();
    }
};

TEST_F(Components, EverySetterOfADrawnPropertyTellsTheView) {
    ChangeLog log;
    // The application keeps a plain pointer to this local, so it is reset at the end: the
    // fixture's application and form outlive log, and a later notification would otherwise reach a
    // destroyed object.
    h.app.View = &log;
    auto* panel = form->Create<ui::Panel>(form);
    auto* button = form->Create<ui::Button>(form);
    auto* edit = form->Create<ui::Edit>(form);
    auto* bevel = form->Create<ui::Bevel>(form);
    auto* image = form->Create<ui::Image>(form);
    auto* box = form->Create<ui::ScrollBox>(form);
    auto* menu = form->Create<ui::MainMenu>();
    auto* item = form->Create<ui::MenuItem>(nullptr);
    // Each row pairs the component that must be reported with a call that changes one property of
    // it. The new value has to differ from the current one, since a setter may stay silent when
    // nothing changes.
    const std::vector<std::pair<const ui::Component*, std::function<void()>>> setters = {
        {panel, [&] { panel->SetBevelOuter(ui::BevelCut::None); }},
        {panel, [&] { panel->SetBevelInner(ui::BevelCut::Lowered); }},
        {panel, [&] { panel->SetBevelWidth(2); }},
        {panel, [&] { panel->SetBorder(true); }},
        {button, [&] { button->SetDefault(true); }},
        {button, [&] { button->SetCancel(true); }},
        {edit, [&] { edit->SetMaxLength(4); }},
        {edit, [&] { edit->SetReadOnly(true); }},
        {bevel, [&] { bevel->SetShape(ui::Bevel::Shape::TopLine); }},
        {bevel, [&] { bevel->SetRaised(true); }},
        {image, [&] { image->SetPicture("logo"); }},
        {image, [&] { image->SetStretch(true); }},
        {box, [&] { box->SetIncrement(20); }},
        {box, [&] { box->SetBorderSingle(false); }},
        {menu, [&] { menu->Add(item); }},
        {item, [&] { item->SetCaption("&Datei"); }},
        {item, [&] { item->SetEnabled(false); }},
        {item, [&] { item->SetVisible(false); }},
        {form, [&] { form->SetBorder(ui::BorderStyle::Single); }},
        {form, [&] { form->SetMenu(menu); }},
        {form, [&] { form->SetIcon("icon"); }},
    };
    for (std::size_t i = 0; i < setters.size(); ++i) {
        SCOPED_TRACE(i);
        // Clearing first keeps notifications from creation or from earlier rows from satisfying
        // this one.
        log.changed.clear();
        setters[i].second();
        EXPECT_TRUE(log.Saw(setters[i].first));
    }
    h.app.View = nullptr;
}

TEST_F(Components, AdoptedComponentsReachTheViewAtOnce) {
    ChangeLog log;
    h.app.View = &log;
    auto* label = form->Create<ui::Label>(form);
    EXPECT_TRUE(label->Adopted());
    // No setter has run yet, so the report comes from the creation itself.
    EXPECT_TRUE(log.Saw(label));
    h.app.View = nullptr;
}

TEST_F(Components, ComponentMadeForAnotherFormIsNotAdopted) {
    auto* other = h.app.CreateForm<ui::Form>();
    // The label was built with other as its owner, so form must refuse it and keep its own list
    // empty.
    EXPECT_THROW(form->Adopt(std::make_unique<ui::Label>(other, other)), std::logic_error);
    EXPECT_TRUE(form->Components().empty());
}

TEST_F(Components, NameIndexSurvivesRenamesFreesAndRehashing) {
    // A name cleared, its component freed and the index grown afterwards must leave nothing
    // behind that points into a freed name.
    auto* a = form->Create<ui::Label>(form);
    a->SetName("Alpha");
    a->SetName("");
    EXPECT_EQ(form->FindComponent("Alpha"), nullptr);
    auto* b = form->Create<ui::Label>(form);
    b->SetName("Beta");
    b->SetName("Gamma");
    form->DestroyComponent(a);
    // Two hundred further names make the index grow while it has already seen a cleared name, a
    // rename and a freed component.
    for (int i = 0; i < 200; ++i) form->Create<ui::Label>(form)->SetName("L" + std::to_string(i));
    // A rename must remove the old key, leaving b reachable only as "Gamma", in whatever letter
    // case.
    EXPECT_EQ(form->FindComponent("Beta"), nullptr);
    EXPECT_EQ(form->FindComponent("gamma"), b);
    EXPECT_NE(form->FindComponent("L199"), nullptr);
    // The freed name is free again.
    form->Create<ui::Label>(form)->SetName("Alpha");
    EXPECT_NE(form->FindComponent("Alpha"), nullptr);
}

// A page whose OnDestroy handler reads the page's own members.
struct Page : ui::Form {
    // The handler reads word_, a member of the derived class, which is gone by the time the Form
    // destructor runs. The event must therefore be raised before destruction of the page begins.
    explicit Page(ui::Application& app, std::vector<std::string>& log) : Form(app), log_(log) {
        OnDestroy = [this](ui::Component*) { log_.push_back(word_); };
    }
    std::vector<std::string>& log_;
    std::string word_ = "page still whole";
};

TEST(FormLifetime, OnDestroyRunsWhileTheDerivedPageStillExists) {
    HeadlessApp h;
    // This is destroyed before h, so each page writing to it has to be gone before the test ends.
    std::vector<std::string> log;
    h.app.CreateForm<ui::Form>();  // the main form
    auto* released = h.app.CreateForm<Page>(log);
    released->Release();
    // Release alone does not free the page at once; the deferred work does, and the entry is
    // expected after it.
    h.app.ProcessDeferred();
    ASSERT_EQ(log, std::vector<std::string>{"page still whole"});
    h.app.CreateForm<Page>(log);
    // The page just created is the last in the list, and DestroyForm frees it directly, without
    // the deferred step.
    h.app.DestroyForm(h.app.Forms().back());
    EXPECT_EQ(log.size(), 2u);
    {
        // Freed with the application: raised once, first.
        HeadlessApp other;
        other.app.CreateForm<Page>(log);
    }
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(log.back(), "page still whole");
}

TEST(HeadlessMetrics, MeasureEveryFontHeightAsItsSize) {
    ui::HeadlessMetrics m;
    struct Case {
        int height, width, line;
    } cases[] = {
        {13, 60, 13}, {-13, 60, 13}, {26, 120, 26}, {0, 0, 0}, {INT_MIN, INT_MAX, INT_MAX}};
    // A negative height counts by its magnitude. At 13 a character is 6 wide, so ten make 60, and
    // 26 doubles that. INT_MIN has no positive counterpart in int, so both results are held at
    // INT_MAX instead of overflowing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        ui::Font f;
        f.height = c.height;
        EXPECT_EQ(m.TextWidth(f, "abcdefghij"), c.width);
        EXPECT_EQ(m.LineHeight(f), c.line);
    }
}
