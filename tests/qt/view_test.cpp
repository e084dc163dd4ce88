// The Qt view: forms drawn as widgets, input fed back into the model, model changes followed.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>

#include "qt/qt_fixture.h"
#include "support/test_support.h"
#include "ui/qt/desktop.h"
#include "ui/qt/text.h"

namespace {

// Each at= gives left, top, width and height relative to the parent, and indentation makes a
// control a child of the one above it. The tests count on details here: Edit1 holds 4 characters,
// Inside has no hint while Own has one, and Line2 ends at 180 + 13 = 193 in a box 100 high, so
// Box1 has something to scroll. The order of the lines is also the tab order the tests expect.
constexpr std::string_view kForm =
    R"(form Form1 class=TTestForm client=400,260 caption="Fragebogen Test"
  label Label1 at=8,8,200,13 caption="Wie alt sind Sie?" hint="Ihr Alter"
  checkbox CheckBox1 at=8,30,150,17 caption="Ich stimme zu"
  radiobutton Radio1 at=8,50,100,17 caption="Ja"
  radiobutton Radio2 at=8,70,100,17 caption="Nein"
  edit Edit1 at=8,100,80,21 maxlength=4
  panel Panel1 at=8,130,180,60 hint="Panel-Hinweis"
    label Inside at=8,8,100,13 caption="Ohne eigenen Hinweis"
    label Own at=8,30,100,13 caption="Mit Hinweis" hint="Eigener Hinweis"
  scrollbox Box1 at=200,8,180,100
    label Line1 at=4,4,100,13 caption="Zeile 1"
    label Line2 at=4,180,100,13 caption="Zeile 2"
  button Button1 at=8,220,75,25 caption="&Weiter" default=1
)";

// googletest builds a new fixture for each test, so a changed caption or a destroyed control does
// not carry over to the next one. What belongs to QApplication, such as clipboard, palette and
// override cursor, is shared by the whole run.
class ViewTest : public QtFixture {
  protected:
    // The base constructor has already installed the platform and turned scripted mode on, so the
    // form is loaded with a view to draw it. The pending events are run here so that the test
    // bodies start with a window that is shown and laid out.
    ViewTest() {
        form = Load(kForm);
        form->ShowForm();
        qt.ProcessEvents();
    }
    template <class T>
    T& get(std::string_view name) {
        return form->Get<T>(name);
    }
    // Comes from app.CreateForm, and the fixture never deletes it.
    ui::Form* form;
};

TEST_F(ViewTest, DrawsEveryControlAtItsPlace) {
    ui::qt::FormWindow* window = view().WindowFor(*form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString("Fragebogen Test"));
    // Equal minimum and maximum sizes keep the user from resizing the form; both are the client
    // size of the layout.
    EXPECT_EQ(window->minimumSize(), QSize(400, 260));
    EXPECT_EQ(window->maximumSize(), QSize(400, 260));

    for (ui::Component* c : form->Components()) {
        auto* ctl = dynamic_cast<ui::Control*>(c);
        QWidget* w = view().WidgetFor(*c);
        ASSERT_NE(w, nullptr) << c->Name();
        // Both sides are relative to the parent, so no coordinates are converted: Inside is
        // expected at 8,8 within Panel1, not at 16,138 within the form.
        EXPECT_EQ(w->geometry(), QRect(ctl->Left(), ctl->Top(), ctl->Width(), ctl->Height()))
            << c->Name();
        // isVisible() asks whether the widget and its ancestors are shown, not whether it is
        // scrolled into sight. Line2 at 180 therefore passes too, although the box is 100 high.
        EXPECT_TRUE(w->isVisible()) << c->Name();
    }
    EXPECT_EQ(widget<QLabel>(get<ui::Label>("Label1"))->text(), QString("Wie alt sind Sie?"));
    auto* button = widget<QPushButton>(get<ui::Button>("Button1"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString("&Weiter"));
    EXPECT_TRUE(button->isDefault());
    ASSERT_NE(widget<QCheckBox>(get<ui::CheckBox>("CheckBox1")), nullptr);
    auto* radio = widget<QRadioButton>(get<ui::RadioButton>("Radio1"));
    ASSERT_NE(radio, nullptr);
    EXPECT_TRUE(radio->autoExclusive());
    EXPECT_EQ(widget<QLineEdit>(get<ui::Edit>("Edit1"))->maxLength(), 4);
    auto* box = widget<ui::qt::ScrollBoxWidget>(get<ui::ScrollBox>("Box1"));
    ASSERT_NE(box, nullptr);
    // The children hang on the viewport, not on the box widget itself, so they are clipped to it
    // and can move while the scroll bar beside them stays.
    EXPECT_EQ(view().WidgetFor(get<ui::Label>("Line1"))->parentWidget(), box->Viewport());

    // The standard 13-pixel font is a sans-serif face whose lines are 13 pixels apart.
    QLabel* label = widget<QLabel>(get<ui::Label>("Label1"));
    EXPECT_EQ(QFontMetrics(label->font()).height(), 13);
    EXPECT_EQ(QFontInfo(label->font()).styleHint(), QFont::SansSerif);

    // Tab order follows the component order.
    std::vector<QWidget*> order;
    for (const char* name : {"CheckBox1", "Radio1", "Radio2", "Edit1", "Button1"})
        order.push_back(view().WidgetFor(*form->FindComponent(name)));
    // Qt's focus chain is a ring that also runs through labels and other widgets that Tab passes
    // over, so these are skipped before comparing. Button1 expected right after Edit1 also means
    // that the scroll box between them in the layout is no tab stop. The last name has no
    // successor to check, hence i + 1.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        QWidget* next = order[i]->nextInFocusChain();
        while (next && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
        EXPECT_EQ(next, order[i + 1]) << i;
    }
}

TEST_F(ViewTest, ClicksOnTheWidgetsReachTheModel) {
    std::map<std::string, int> clicks;
    // One handler serves all five controls, since the sender comes as its argument; counting by
    // name shows which control reported itself.
    for (const char* name : {"Label1", "CheckBox1", "Radio1", "Radio2", "Button1"})
        form->Get<ui::Control>(name).OnClick = [&clicks](ui::Component* c) { ++clicks[c->Name()]; };
    auto& check = get<ui::CheckBox>("CheckBox1");
    auto& radio1 = get<ui::RadioButton>("Radio1");
    auto& radio2 = get<ui::RadioButton>("Radio2");
    auto& button = get<ui::Button>("Button1");

    EXPECT_TRUE(view().ClickComponent(button));
    EXPECT_TRUE(view().ClickComponent(get<ui::Label>("Label1")));
    EXPECT_TRUE(view().ClickComponent(check));
    EXPECT_TRUE(check.Checked());
    EXPECT_TRUE(widget<QCheckBox>(check)->isChecked());

    view().ClickComponent(radio1);
    view().ClickComponent(radio2);
    EXPECT_FALSE(radio1.Checked());
    EXPECT_TRUE(radio2.Checked());
    EXPECT_FALSE(widget<QRadioButton>(radio1)->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(radio2)->isChecked());
    // A click on the checked radio button reports itself and leaves it checked.
    view().ClickComponent(radio2);
    EXPECT_TRUE(widget<QRadioButton>(radio2)->isChecked());
    // Radio1 stays at 1 although the click on Radio2 unchecked it, because losing the check is not
    // a click. Radio2 has 2, one from being checked and one from the click while checked.
    // Comparing the whole map also catches an entry that should not be there.
    EXPECT_EQ(clicks,
              (std::map<std::string, int>{
                  {"Button1", 1}, {"Label1", 1}, {"CheckBox1", 1}, {"Radio1", 1}, {"Radio2", 2}}));

    // Enter in the edit presses the default button; Alt and the underlined letter press it too.
    QTest::keyClick(view().WidgetFor(get<ui::Edit>("Edit1")), Qt::Key_Return);
    EXPECT_EQ(clicks["Button1"], 2);
    ui::qt::FormWindow* window = view().WindowFor(*form);
    // Qt delivers a shortcut such as Alt+W in the active window, so the key would be lost if it
    // were sent before the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_W, Qt::AltModifier);
    // In Qt a shortcut presses a button with a short animation and the click follows on its
    // release, so the count is polled for up to two seconds instead of being read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks["Button1"] == 3; }, 2000));

    // A disabled control takes no clicks, neither through the driver nor by the mouse.
    button.SetEnabled(false);
    EXPECT_FALSE(view().ClickComponent(button));
    QTest::mouseClick(view().WidgetFor(button), Qt::LeftButton);
    EXPECT_EQ(clicks["Button1"], 3);
}

TEST_F(ViewTest, TypedKeysGoThroughTheKeyFilterAndTheMaximumLength) {
    auto& edit = get<ui::Edit>("Edit1");
    // The handler gets the character by reference and drops it by setting it to 0. Code 8 is the
    // backspace that is typed below as "\b"; without the exception the filter would swallow it.
    edit.OnKeyPress = [](ui::Component*, char& key) {
        if (key != 8 && (key < '0' || key > '9')) key = 0;
    };
    auto* line = widget<QLineEdit>(edit);

    // The a and the b are dropped by the filter and do not use up any length, so 1, 2, 3 and 4
    // fill the edit and the 5 finds no room.
    EXPECT_TRUE(view().TypeInto(edit, "1a2b345"));
    EXPECT_EQ(edit.Text(), "1234");
    EXPECT_EQ(line->text(), QString("1234"));
    view().TypeInto(edit, "\b");
    EXPECT_EQ(edit.Text(), "123");

    // The text is edited anywhere, by the widget's own keys, and every result is the model's.
    QTest::keyClick(line, Qt::Key_Left);
    // The cursor stands between 2 and 3, so the 9 makes 1293 and the x is dropped by the filter.
    QTest::keyClicks(line, "9x");
    EXPECT_EQ(edit.Text(), "1293");
    QTest::keyClick(line, Qt::Key_Home);
    // Selects the leading 1, so that the next digit replaces it and the length stays at 4. An edit
    // that only compared the current length with the maximum would refuse the 7.
    QTest::keyClick(line, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClicks(line, "7");  // in place of the selection, within the maximum length
    EXPECT_EQ(edit.Text(), "7293");
    QTest::keyClicks(line, "5");  // full
    EXPECT_EQ(edit.Text(), "7293");
    // The cursor is still behind the 7, so Delete removes the 2 and leaves 793.
    QTest::keyClick(line, Qt::Key_Delete);
    EXPECT_EQ(edit.Text(), "793");
    // Undo brings back just the deleted 2. QLineEdit::setText clears the undo history, so this
    // would fail if the model's text were set into the widget again after each edit.
    QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit.Text(), "7293");
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    // Cutting still works with the digit filter in place: the command keys are not stopped as
    // characters that are no digits.
    QTest::keyClick(line, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit.Text(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("7293"));

    // Pasted text is typed key by key: through the key filter, cut at the maximum length.
    struct Paste {
        const char* clip;
        bool digits;
        int max;
        const char* text;
    };
    // The clipboard text is UTF-8, the expected text Windows-1252. A refused character is left out
    // without stopping the paste, so 12a3 gives 123. A tab, a CR LF pair and a lone LF each become
    // one space, the pair not two. The ß becomes DF and the euro sign 80, while the ł has no place
    // in Windows-1252 and turns into a question mark. A maximum of 0 means no limit.
    const Paste pastes[] = {
        {"12a3", true, 4, "123"},
        {"123456", true, 4, "1234"},
        {"a\tb\r\nc\nd", false, 0, "a b c d"},
        {"Stra\u00DFe \u0142\u20AC", false, 0,
         "Stra\xDF"
         "e ?\x80"},
    };
    // Kept because the loop replaces the handler with nullptr for the rows that paste without a
    // filter.
    const auto digitsOnly = edit.OnKeyPress;
    for (const Paste& p : pastes) {
        SCOPED_TRACE(p.clip);
        edit.OnKeyPress = p.digits ? digitsOnly : nullptr;
        edit.SetMaxLength(p.max);
        edit.SetText("");
        QGuiApplication::clipboard()->setText(QString::fromUtf8(p.clip));
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit.Text(), p.text);
        // The widget has to show the model's version of the text, question mark included, and not
        // what the clipboard held.
        EXPECT_EQ(line->text(), ui::qt::ToQString(edit.Text()));
    }
    edit.OnKeyPress = digitsOnly;
    edit.SetMaxLength(4);

    // Characters arrive as Windows-1252.
    edit.OnKeyPress = nullptr;
    // The text typed next has 7 characters and would be cut at 4 if the limit stayed.
    edit.SetMaxLength(0);
    view().ClearEdit(edit);
    EXPECT_EQ(edit.Text(), "");
    // The literal is split after \xDF because a hex escape takes in all hex digits that follow,
    // and the e is one.
    view().TypeInto(edit,
                    "Gr\xF6\xDF"
                    "e \x80");
    EXPECT_EQ(edit.Text(),
              "Gr\xF6\xDF"
              "e \x80");
    EXPECT_EQ(line->text(), QString::fromUtf8("Größe €"));
}

TEST_F(ViewTest, WidgetsFollowTheModel) {
    form->SetCaption("Neuer Titel");
    EXPECT_EQ(view().WindowFor(*form)->windowTitle(), QString("Neuer Titel"));

    auto& label = get<ui::Label>("Label1");
    label.SetCaption(
        "Wie hei\xDF"
        "en Sie?");
    EXPECT_EQ(widget<QLabel>(label)->text(), QString::fromUtf8("Wie heißen Sie?"));
    // Compared with the model's current width and not with the 200 of the layout, so the check
    // holds whether or not the new caption changes the size of the label.
    EXPECT_EQ(view().WidgetFor(label)->width(), label.Width());

    auto& panel = get<ui::Panel>("Panel1");
    // Only the panel is changed in the model. Its children follow by way of Qt, where a widget
    // counts as disabled or hidden as soon as an ancestor is, which needs the widgets nested as
    // the controls are.
    panel.SetEnabled(false);
    EXPECT_FALSE(view().WidgetFor(get<ui::Label>("Inside"))->isEnabled());
    panel.SetVisible(false);
    EXPECT_FALSE(view().WidgetFor(get<ui::Label>("Own"))->isVisible());

    auto& check = get<ui::CheckBox>("CheckBox1");
    check.SetChecked(true);
    EXPECT_TRUE(widget<QCheckBox>(check)->isChecked());
    get<ui::Edit>("Edit1").SetText("42");
    EXPECT_EQ(widget<QLineEdit>(get<ui::Edit>("Edit1"))->text(), QString("42"));
    get<ui::Button>("Button1").SetBounds(100, 200, 90, 30);
    EXPECT_EQ(view().WidgetFor(get<ui::Button>("Button1"))->geometry(), QRect(100, 200, 90, 30));

    // Controls built at run time, with and without a change after their creation.
    auto* late = form->Create<ui::Label>(form);
    late->SetName("Late");
    late->SetBounds(250, 200, 100, 13);
    late->SetCaption("Neu");
    auto labels = view().WindowFor(*form)->findChildren<QLabel*>();
    EXPECT_TRUE(
        std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "Neu"; }));
    // The second control gets no name, caption or bounds, so nothing after its creation could
    // prompt the view to draw it. It is recognised by the number of panels going up by one once
    // the events have run.
    const auto panelsBefore = view().WindowFor(*form)->findChildren<ui::qt::PanelWidget*>().size();
    form->Create<ui::Panel>(form);
    qt.ProcessEvents();
    EXPECT_EQ(view().WindowFor(*form)->findChildren<ui::qt::PanelWidget*>().size(),
              panelsBefore + 1);

    // The QPointer turns null when the widget is deleted, which makes the two stages visible:
    // DestroyComponent hides the widget at once, and the widget itself goes when events are
    // processed. Code that holds a plain pointer to it must not use it past that point.
    QPointer<QWidget> lateWidget = view().WidgetFor(*late);
    form->DestroyComponent(late);
    ASSERT_TRUE(lateWidget);
    EXPECT_FALSE(lateWidget->isVisible());
    qt.ProcessEvents();
    EXPECT_FALSE(lateWidget);

    form->HideForm();
    EXPECT_FALSE(view().WindowFor(*form)->isVisible());
    form->ShowForm();
    EXPECT_TRUE(view().WindowFor(*form)->isVisible());
}

TEST_F(ViewTest, ScrollBoxAndItsScrollBarMoveTogether) {
    auto& box = get<ui::ScrollBox>("Box1");
    // Brings the range up to date with the children before the bar is compared with it.
    box.UpdateScrollRange();
    auto* w = widget<ui::qt::ScrollBoxWidget>(box);
    QScrollBar* bar = w->Bar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->maximum(), box.MaxPosition());
    EXPECT_EQ(bar->pageStep(), box.Height());

    // From the widget to the model: the position lands in the model and the children shift up by
    // it, so Line1 goes from 4 to -36. A position past the end is cut to MaxPosition().
    EXPECT_TRUE(view().ScrollTo(box, 40));
    EXPECT_EQ(box.VertScrollBar().Position, 40);
    EXPECT_EQ(view().WidgetFor(get<ui::Label>("Line1"))->y(), 4 - 40);
    view().ScrollTo(box, 10000);
    EXPECT_EQ(box.VertScrollBar().Position, box.MaxPosition());

    // The other way round: a position set in the model moves the bar, and Line2 goes from 180 to
    // 170.
    box.SetScrollPosition(10);
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(view().WidgetFor(get<ui::Label>("Line2"))->y(), 180 - 10);
}

// Radio buttons are exclusive as radio buttons, with the model as the owner of the state; the
// hint of the control that takes the keyboard focus shows as on hover, outside scripted runs.
TEST_F(ViewTest, RadioButtonsAndTheFocusedControlsHint) {
    auto& radio1 = get<ui::RadioButton>("Radio1");
    auto& radio2 = get<ui::RadioButton>("Radio2");
    auto& check = get<ui::CheckBox>("CheckBox1");
    check.SetHint("Zustimmung");
    radio2.SetHint("Die Ablehnung");
    auto* q1 = widget<QRadioButton>(radio1);
    auto* q2 = widget<QRadioButton>(radio2);
    // The focus checks further down need an active window, since Qt gives the keyboard focus to
    // widgets of that window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view().WindowFor(*form)));

    // The model's states, none checked included, are what the widgets show.
    radio1.SetChecked(true);
    EXPECT_TRUE(q1->isChecked());
    radio2.SetChecked(true);
    EXPECT_FALSE(q1->isChecked());
    EXPECT_TRUE(q2->isChecked());
    // Leaves no button checked. Qt refuses to uncheck the checked button of an auto-exclusive
    // group, so the widget can follow the model here only if its exclusivity is off during the
    // change. The check after it makes sure that it is on again, as the arrow keys need it to move
    // within the group.
    radio2.SetChecked(false);
    EXPECT_FALSE(q2->isChecked());
    EXPECT_TRUE(q2->autoExclusive());

    // Scripted: the focus leaves the hint alone.
    view().ScriptedHover = true;
    q2->setFocus(Qt::TabFocusReason);
    qt.ProcessEvents();
    EXPECT_EQ(app.CurrentHint(), "");

    // With the flag off the focus sets the hint, as the mouse does. The order of the steps
    // matters: Radio1 has no hint, so focusing it must clear the one of CheckBox1 and not leave it
    // standing.
    view().ScriptedHover = false;
    widget<QCheckBox>(check)->setFocus(Qt::TabFocusReason);
    qt.ProcessEvents();
    EXPECT_EQ(app.CurrentHint(), "Zustimmung");
    // The arrow key moves within the group and checks the next one through the model.
    radio1.SetChecked(true);
    q1->setFocus(Qt::TabFocusReason);
    qt.ProcessEvents();
    EXPECT_EQ(app.CurrentHint(), "");
    // One key has three effects to check: the focus moves to Radio2, the model changes which
    // button is checked, and the hint follows the new focus.
    QTest::keyClick(q1, Qt::Key_Down);
    qt.ProcessEvents();
    EXPECT_TRUE(q2->hasFocus());
    EXPECT_TRUE(radio2.Checked());
    EXPECT_FALSE(radio1.Checked());
    EXPECT_EQ(app.CurrentHint(), "Die Ablehnung");
}

// The wheel, the scroll bar and the keys move the model's position by its increment; a child
// that takes the focus out of view is scrolled into view.
TEST_F(QtFixture, ScrollBoxScrollsByWheelBarAndKeys) {
    ui::Form* f = Load(R"(form Scroll1 client=300,200 caption="Rollen"
  scrollbox Box1 at=8,8,200,100 increment=12
    checkbox Top at=4,4,150,17 caption="Oben"
    edit Middle at=4,60,100,21
    checkbox Bottom at=4,300,150,17 caption="Unten"
  button Ok at=8,150,75,25 caption="OK"
)");
    f->ShowForm();
    qt.ProcessEvents();
    auto& box = f->Get<ui::ScrollBox>("Box1");
    box.UpdateScrollRange();
    qt.ProcessEvents();
    auto* w = widget<ui::qt::ScrollBoxWidget>(box);
    ASSERT_NE(w, nullptr);
    // Bottom ends at 317 in a box 100 high. The key cases below need this room, as a page up from
    // the end would otherwise stop at 0 and not at MaxPosition() - page.
    ASSERT_GT(box.MaxPosition(), 100);
    // Read from Qt because it is a setting: a notch moves by the increment of 12 times this
    // number, for example 36 when it is 3.
    const int lines = QApplication::wheelScrollLines();
    // Qt counts 120 units of angle for a notch, and a negative angle turns towards the user. With
    // the sign reversed here, a positive number of notches scrolls down.
    auto wheel = [&](QWidget* target, int notches) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // As from the window system: only such a wheel event goes on to the parents.
        QSpontaneKeyEvent::setSpontaneous(&e);
        // notify() is called directly because sendEvent() would mark the event as not spontaneous
        // and so undo the line before.
        QApplication::instance()->notify(target, &e);
        qt.ProcessEvents();
    };
    auto key = [&](QWidget* target, Qt::Key k) {
        QTest::keyClick(target, k);
        qt.ProcessEvents();
    };
    QWidget* top = view().WidgetFor(f->Get<ui::CheckBox>("Top"));
    QWidget* middle = view().WidgetFor(f->Get<ui::Edit>("Middle"));

    // The wheel over a child, over the free space and over the bar itself.
    wheel(top, 1);
    EXPECT_EQ(box.VertScrollBar().Position, 12 * lines);
    wheel(w->Viewport(), -1);
    EXPECT_EQ(box.VertScrollBar().Position, 0);
    wheel(w->Bar(), 1);
    EXPECT_EQ(box.VertScrollBar().Position, 12 * lines);
    EXPECT_EQ(top->y(), 4 - 12 * lines);  // the children moved with the model

    // Keys on the box itself and on a child that leaves them alone.
    box.SetScrollPosition(0);
    qt.ProcessEvents();
    struct Case {
        QWidget* target;
        Qt::Key key;
        int expected;
    };
    const int page = w->Bar()->pageStep();
    // The cases build on each other, each starting where the one before ended: 12, 24, back to 12,
    // a page further, then home and end. The edit and the check box are given page keys, which
    // they have no use for themselves and which therefore reach the box.
    for (const Case& c : std::vector<Case>{{w, Qt::Key_Down, 12},
                                           {w, Qt::Key_Down, 24},
                                           {w, Qt::Key_Up, 12},
                                           {w, Qt::Key_PageDown, 12 + page},
                                           {w, Qt::Key_Home, 0},
                                           {w, Qt::Key_End, box.MaxPosition()},
                                           {middle, Qt::Key_PageUp, box.MaxPosition() - page},
                                           {w, Qt::Key_Home, 0},
                                           {top, Qt::Key_PageDown, page}}) {
        key(c.target, c.key);
        // Both the model and the bar are compared, since one could move without the other.
        EXPECT_EQ(box.VertScrollBar().Position, c.expected) << c.key;
        EXPECT_EQ(w->Bar()->value(), c.expected) << c.key;
    }

    // The focus on a child out of view brings it into view.
    box.SetScrollPosition(0);
    qt.ProcessEvents();
    QWidget* bottom = view().WidgetFor(f->Get<ui::CheckBox>("Bottom"));
    // Bottom starts at 300 and the box shows 100 pixels, so at position 0 it is out of sight when
    // it gets the focus.
    bottom->setFocus(Qt::TabFocusReason);
    qt.ProcessEvents();
    EXPECT_GT(box.VertScrollBar().Position, 0);
    const int shownAt = bottom->mapTo(w->Viewport(), QPoint(0, 0)).y();
    EXPECT_GE(shownAt, 0);
    // Asks for at least the upper half of the check box to be inside the viewport, not for an
    // exact position.
    EXPECT_LT(shownAt + bottom->height() / 2, w->Viewport()->height());
    // Scrolling changes the Top() of the child in the model as well, so it no longer reads the 300
    // of the layout but equals the scrolled place of the widget.
    EXPECT_EQ(f->Get<ui::CheckBox>("Bottom").Top(), bottom->y());
}

TEST_F(ViewTest, ClosingByTheTitleBarLeavesTheDecisionToTheModel) {
    auto* dialog = Load("form Dialog1 client=200,100 caption=\"Frage\"\n");
    bool allow = false;
    dialog->OnCloseQuery = [&allow](ui::Component*, bool& canClose) { canClose = allow; };
    dialog->ShowForm();
    // True although the form stays open: the result says that the request was made, not that the
    // form agreed to close. Whether it closed has to be read from IsShown().
    EXPECT_TRUE(view().CloseWindow(*dialog));
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(view().WindowFor(*dialog)->isVisible());
    allow = true;
    view().CloseWindow(*dialog);
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(view().WindowFor(*dialog)->isVisible());

    // A form that frees itself on closing is destroyed after the close event.
    auto* freed = Load("form Dialog2 client=200,100\n");
    // With no OnClose handler the first dialog was merely hidden; this one asks to be freed. It
    // leaves app.Forms() during the close, while its window lives on until the events run. From
    // then on the pointer serves for comparison and is not dereferenced.
    freed->OnClose = [](ui::Component*, ui::CloseAction& action) {
        action = ui::CloseAction::Free;
    };
    freed->ShowForm();
    QPointer<QWidget> window = view().WindowFor(*freed);
    view().CloseWindow(*freed);
    EXPECT_EQ(std::count(app.Forms().begin(), app.Forms().end(), freed), 0);
    qt.ProcessEvents();
    EXPECT_FALSE(window);
}

TEST_F(ViewTest, HintsFollowTheMouseWithOneChangeAMove) {
    int changes = 0;
    // Counts the changes besides checking the text, because a hint that was cleared between two
    // controls would end with the right text but count twice for one move.
    app.OnHint = [&changes](ui::Component*) { ++changes; };
    // Inside has no hint of its own, so the one of its parent panel is shown.
    EXPECT_TRUE(view().HoverOver(get<ui::Label>("Inside")));
    EXPECT_EQ(app.CurrentHint(), "Panel-Hinweis");
    EXPECT_EQ(changes, 1);
    view().HoverOver(get<ui::Label>("Own"));
    EXPECT_EQ(app.CurrentHint(), "Eigener Hinweis");
    EXPECT_EQ(changes, 2);
    view().HoverOver(get<ui::Label>("Label1"));
    EXPECT_EQ(app.CurrentHint(), "Ihr Alter");
    view().HoverOver(get<ui::Panel>("Panel1"));
    EXPECT_EQ(app.CurrentHint(), "Panel-Hinweis");
    EXPECT_EQ(changes, 4);

    // In scripted runs a window opening under the resting mouse changes nothing.
    auto* other = Load(
        "form Other client=400,260\n  label Cover at=0,0,400,260 caption=\"x\" hint=\"Anders\"\n");
    // The label of the new form covers the whole client area and has a hint of its own, so a hover
    // event caused by the opening window would show up as Anders.
    other->ShowForm();
    qt.ProcessEvents();
    EXPECT_EQ(app.CurrentHint(), "Panel-Hinweis");
}

TEST_F(ViewTest, HourGlassCursor) {
    app.SetScreenCursor(ui::Cursor::HourGlass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Going back to the default must take the override away altogether. An arrow set as another
    // override would leave overrideCursor() non-null and hide the cursors of the single widgets.
    app.SetScreenCursor(ui::Cursor::Default);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(QtFixture, MenuItemsRunTheirClicks) {
    auto* f = Load(R"(form Main client=300,200 caption="Menü"
  mainmenu Menu1
    menuitem File caption="&Datei"
      menuitem Open caption="Ö&ffnen"
      menuitem Sep caption="-"
      menuitem Quit caption="&Beenden"
)");
    std::vector<std::string> clicked;
    for (const char* name : {"File", "Open", "Quit"})
        f->Get<ui::MenuItem>(name).OnClick = [&clicked](ui::Component* c) {
            clicked.push_back(c->Name());
        };
    f->ShowForm();
    ui::qt::FormWindow* window = view().WindowFor(*f);
    ASSERT_NE(window->MenuBar(), nullptr);
    // The menu bar is added to the 200 pixels of the client area and takes nothing from them, so
    // controls keep the room the layout gives them.
    EXPECT_EQ(window->height(), 200 + window->MenuBar()->height());
    QAction* open = view().ActionFor(f->Get<ui::MenuItem>("Open"));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), QString::fromUtf8("Ö&ffnen"));
    // A caption of a single hyphen makes the item a separator.
    EXPECT_TRUE(view().ActionFor(f->Get<ui::MenuItem>("Sep"))->isSeparator());

    // A top item with a submenu reports its own click too, which is why File appears in the list
    // before Open.
    EXPECT_TRUE(view().ClickComponent(f->Get<ui::MenuItem>("File")));
    EXPECT_TRUE(view().ClickComponent(f->Get<ui::MenuItem>("Open")));
    f->Get<ui::MenuItem>("Quit").SetEnabled(false);
    qt.ProcessEvents();
    EXPECT_FALSE(view().ActionFor(f->Get<ui::MenuItem>("Quit"))->isEnabled());
    EXPECT_FALSE(view().ClickComponent(f->Get<ui::MenuItem>("Quit")));
    EXPECT_EQ(clicked, (std::vector<std::string>{"File", "Open"}));
}

TEST_F(ViewTest, ScreenshotShowsTheText) {
    testing_support::TempDir dir;
    const std::string path = dir.file("form.png");
    ASSERT_TRUE(view().Screenshot(*form, path));
    QImage shot(QString::fromStdString(path));
    ASSERT_FALSE(shot.isNull());
    // The picture is in device pixels and the widget in logical ones; on a screen with ratio 2 a
    // window 400 wide gives a picture 800 wide.
    EXPECT_EQ(shot.size(), view().WindowFor(*form)->size() * shot.devicePixelRatio());
    // The label's text is drawn: dark pixels where the label stands, on a light background.
    const QRect text = view().WidgetFor(get<ui::Label>("Label1"))->geometry();
    int dark = 0;
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = text.left(); x <= text.right(); ++x)
            if (qGray(shot.pixel(x, y)) < 100) ++dark;
    EXPECT_GT(dark, 40);
    // A spot near the lower right corner where the layout has no control. Without this check an
    // entirely dark picture would pass the count above.
    EXPECT_GE(qGray(shot.pixel(395, 255)), 180);
}

TEST_F(ViewTest, TheLookIsTheProgramsOwnWhateverTheDesktopTheme) {
    // A dark theme's palette, as a desktop would set it.
    QPalette dark(QColor(0xEE, 0xEE, 0xEE), QColor(0x30, 0x30, 0x30));
    // Set before UseClassicLook(), which has to win over it. The form already exists, so its
    // widgets must take on the new palette as well.
    QApplication::setPalette(dark);
    ui::qt::UseClassicLook();
    QWidget* label = view().WidgetFor(get<ui::Label>("Label1"));
    EXPECT_LT(qGray(label->palette().color(QPalette::WindowText).rgb()), 60);
    EXPECT_GE(qGray(label->palette().color(QPalette::Window).rgb()), 180);
    EXPECT_GE(
        qGray(widget<QLineEdit>(get<ui::Edit>("Edit1"))->palette().color(QPalette::Base).rgb()),
        240);
    // Fusion, drawn through the program's own proxy.
    const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->baseStyle()->name(), QString("fusion"));
}

}  // namespace

// Unlike ViewTest it shows no form by itself, because the tests differ in which form comes first
// and when it is shown.
class KeyboardTest : public QtFixture {
  protected:
    // KVorige comes first, so a focus that simply went to the first control would land on it and
    // Enter would go back instead of on.
    static constexpr std::string_view kPage =
        R"(form Page client=400,200 caption="Seite"
  button KVorige at=8,150,75,25 caption="&Zurück"
  checkbox Frage1 at=8,8,150,17 caption="Ja"
  edit Edit1 at=8,40,80,21
  button KWeiter at=100,150,75,25 caption="&Weiter" default=1
)";
};

TEST_F(KeyboardTest, FocusStartsOnTheFirstAnswerAndEnterGoesOn) {
    struct Case {
        const char* layout;
        const char* focused;
    };
    // The second page has no answer control, so the focus is expected on the default button and
    // not on KVorige, the first in the layout. kPage.data() can serve as a C string because it
    // views a whole literal, which ends in a null.
    const Case cases[] = {
        {kPage.data(), "Frage1"},
        {"form Thanks client=400,200\n  button KVorige at=8,150,75,25 caption=\"&Zurück\"\n"
         "  button KWeiter at=100,150,75,25 default=1 caption=\"&Ende\"\n",
         "KWeiter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        ui::Form* f = Load(c.layout);
        int forward = 0, back = 0;
        f->Get<ui::Button>("KWeiter").OnClick = [&](ui::Component*) { ++forward; };
        f->Get<ui::Button>("KVorige").OnClick = [&](ui::Component*) { ++back; };
        f->ShowForm();
        qt.ProcessEvents();
        // The form's widget may sit inside another top-level window, so the focus is asked of
        // window().
        QWidget* window = view().WindowFor(*f)->window();
        EXPECT_EQ(window->focusWidget(), view().WidgetFor(*f->FindComponent(c.focused)));
        // Enter from an answer control (or the default button) presses Weiter.
        QTest::keyClick(window->focusWidget(), Qt::Key_Return);
        EXPECT_EQ(forward, 1);
        EXPECT_EQ(back, 0);
        // The focus frame is drawn from the first key on, not only after Tab.
        EXPECT_TRUE(window->testAttribute(Qt::WA_KeyboardFocusChange));
        // Leaves no form on display when the next case looks at the starting focus.
        f->HideForm();
    }
}

TEST_F(KeyboardTest, EscapeAsksAsTheTitleBarDoesButNotOnTheMainWindow) {
    ui::Form* main = Load("form Main client=300,200\n");
    ui::Form* page = Load(kPage);
    int asked = 0;
    // Both forms share this handler and it refuses to close, so the count tells whether Escape
    // asked at all, and the page must still be shown afterwards.
    auto ask = [&asked](ui::Component*, bool& canClose) {
        ++asked;
        canClose = false;
    };
    main->OnCloseQuery = ask;
    page->OnCloseQuery = ask;
    main->ShowForm();
    qt.ProcessEvents();
    QTest::keyClick(view().WindowFor(*main), Qt::Key_Escape);
    EXPECT_EQ(asked, 0);
    page->ShowForm();
    qt.ProcessEvents();
    // Sent to the focused control and not to the window, so that Escape has to find its way from
    // there to the form.
    QTest::keyClick(view().WindowFor(*page)->focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(page->IsShown());
}

TEST_F(KeyboardTest, AWindowShownInsideAnEventAppearsOnlyAtItsBounds) {
    ui::Form* first = Load(kPage);
    ui::Form* next = nullptr;
    // Starts as true so that the test fails if the handler never runs.
    bool visibleTooEarly = true;
    first->Get<ui::Button>("KWeiter").OnClick = [&](ui::Component*) {
        // As the page sequence does: the page becomes visible while it is made, then gets its
        // bounds.
        next = Load(kPage);
        next->ShowForm();
        // In the model the form is already shown here, but its window must wait until the handler
        // is done. Otherwise it would appear at its first place and then jump to 150,120 when
        // SetBounds moves it.
        visibleTooEarly = view().WindowFor(*next)->isVisible();
        next->SetBounds(first->Left(), first->Top(), first->Width(), first->Height());
        first->HideForm();
    };
    first->SetBounds(150, 120, first->Width(), first->Height());
    first->ShowForm();
    qt.ProcessEvents();
    ASSERT_TRUE(view().ClickComponent(first->Get<ui::Button>("KWeiter")));
    qt.ProcessEvents();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(visibleTooEarly);
    QWidget* w = view().WindowFor(*next)->window();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->geometry().topLeft(), QPoint(150, 120));
    EXPECT_EQ(QPoint(next->Left(), next->Top()), QPoint(150, 120));
}

// The main window and the pages appear one after the other in one window, so the task bar keeps
// one entry; a form shown beside them (the about box) or modally has a window of its own above
// that one; the window goes when the last form in it goes.
TEST_F(QtFixture, MainWindowAndPagesTakeTurnsInOneWindow) {
    ui::Form* main = Load(
        "form Main client=300,200 caption=\"Hauptfenster\"\n"
        "  button Neu at=8,8,75,25 caption=\"&Neu\"\n");
    ui::Form* about = Load("form About client=200,100 caption=\"Info\"\n");
    ui::Form* page = Load("form Page client=400,260 caption=\"Seite\"\n");
    main->SetBounds(40, 50, main->Width(), main->Height());
    main->ShowForm();
    qt.ProcessEvents();
    QWidget* shell = view().WindowFor(*main)->window();
    // The form's widget is not a top-level window itself but sits in the shell, which the page
    // takes over later.
    ASSERT_NE(shell, view().WindowFor(*main));
    EXPECT_TRUE(shell->isVisible());
    EXPECT_EQ(shell->windowTitle(), QString("Hauptfenster"));

    about->ShowForm();
    qt.ProcessEvents();
    QWidget* aboutWindow = view().WindowFor(*about);
    EXPECT_TRUE(aboutWindow->isWindow());
    EXPECT_EQ(aboutWindow->parentWidget(), shell);  // kept above the shell, no entry of its own
    about->HideForm();

    // As Datei/Neu does: in one input the first page is shown, then the main window hidden.
    main->Get<ui::Button>("Neu").OnClick = [&](ui::Component*) {
        page->SetBounds(main->Left(), main->Top(), page->Width(), page->Height());
        page->ShowForm();
        main->HideForm();
    };
    // Counts the hide events that reach the shell. Returning false passes them on, so watching
    // does not change what happens. A count of 0 after the click means that the window stayed up
    // throughout the change from one form to the other.
    struct HideCounter : QObject {
        int hides = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Hide) ++hides;
            return false;
        }
    } counter;
    shell->installEventFilter(&counter);
    ASSERT_TRUE(view().ClickComponent(main->Get<ui::Button>("Neu")));
    qt.ProcessEvents();
    EXPECT_EQ(counter.hides, 0);
    EXPECT_EQ(view().WindowFor(*page)->window(), shell);
    EXPECT_TRUE(view().WindowFor(*page)->isVisible());
    EXPECT_FALSE(view().WindowFor(*main)->isVisible());
    EXPECT_EQ(shell->windowTitle(), QString("Seite"));
    // The shell takes on the size and title of the page it now holds, while its place stays at the
    // 40,50 given to the main window.
    EXPECT_EQ(shell->size(), view().WindowFor(*page)->size());
    EXPECT_EQ(shell->geometry().topLeft(), QPoint(40, 50));
    shell->removeEventFilter(&counter);

    // Closing the shell by its title bar asks the page it holds.
    int asked = 0;
    page->OnCloseQuery = [&asked](ui::Component*, bool& canClose) {
        ++asked;
        canClose = false;
    };
    // The request goes to the form in the shell; as it refuses, the shell has to stay visible too.
    EXPECT_TRUE(view().CloseWindow(*page));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(shell->isVisible());

    // No form is left in the shell now, the main window having been hidden in the click, so the
    // shell goes as well.
    page->HideForm();
    qt.ProcessEvents();
    EXPECT_FALSE(shell->isVisible());
}

TEST_F(KeyboardTest, AFormLargerThanTheScreenScrollsAndEveryControlStaysReachable) {
    // Far larger than any screen the tests run on.
    ui::Form* f = Load(R"(form Big client=4000,3000 caption="Groß"
  checkbox Frage1 at=8,8,150,17 caption="Ja"
  button KWeiter at=3900,2950,75,25 caption="&Weiter" default=1
)");
    f->ShowForm();
    qt.ProcessEvents();
    ui::qt::FormWindow* w = view().WindowFor(*f);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The window is held to the part of the screen free for programs, and the form's 4000 by 3000
    // pixels scroll inside it.
    EXPECT_LE(w->window()->width(), area.width());
    EXPECT_LE(w->window()->height(), area.height());
    ASSERT_NE(w->ScrollArea(), nullptr);
    // Tab to Weiter brings it into view, and Enter there presses it.
    int pressed = 0;
    f->Get<ui::Button>("KWeiter").OnClick = [&](ui::Component*) { ++pressed; };
    QWidget* weiter = view().WidgetFor(f->Get<ui::Button>("KWeiter"));
    // The focus begins on Frage1, the one control before KWeiter, so a single Tab has to scroll
    // from the top left almost to the far corner.
    QTest::keyClick(w->window()->focusWidget(), Qt::Key_Tab);
    qt.ProcessEvents();
    EXPECT_EQ(w->window()->focusWidget(), weiter);
    // The place of the button as seen through the viewport; contains() asks for the whole button
    // to be in sight, not just a part.
    const QRect seen(weiter->mapTo(w->ScrollArea()->viewport(), QPoint(0, 0)), weiter->size());
    EXPECT_TRUE(w->ScrollArea()->viewport()->rect().contains(seen));
    QTest::keyClick(weiter, Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
    // Back to a size the screen holds: no scroll area.
    f->SetClientSize(300, 200);
    qt.ProcessEvents();
    EXPECT_EQ(w->ScrollArea(), nullptr);
    // With the scroll area gone, the client widget must hang directly on the form's window again,
    // or it would have vanished along with the area.
    EXPECT_EQ(w->Client()->parentWidget(), w);
}

TEST_F(ViewTest, TheTextsOfAMessageFormCanBeSelectedAndCopied) {
    ui::Form* f = Load(R"(form Info client=300,120 border=dialog caption="Hinweis!"
  label Path at=8,8,280,13 caption="/home/erika/quovena.dat"
  label Link at=8,30,280,13 caption="hier klicken"
  button OK at=110,80,75,25 default=1 caption="OK"
)");
    // The handler does nothing; that there is one is enough to make the label something to click,
    // whose text must not become selectable.
    f->Get<ui::Label>("Link").OnClick = [](ui::Component*) {};
    Qt::TextInteractionFlags path = Qt::NoTextInteraction, link = Qt::NoTextInteraction;
    // ShowModal() returns when the form has a modal result, so this pump stands in for the user.
    // It lets the form appear, copies the flags while the form is still open and then sets the
    // result. Without that last step the call would not come back.
    qt.ModalPump = [&](ui::Application&, ui::Form& form) {
        qt.ProcessEvents();
        path = widget<QLabel>(form.Get<ui::Label>("Path"))->textInteractionFlags();
        link = widget<QLabel>(form.Get<ui::Label>("Link"))->textInteractionFlags();
        form.SetModalResult(1);
    };
    f->ShowModal();
    EXPECT_TRUE(path & Qt::TextSelectableByMouse);
    EXPECT_FALSE(link & Qt::TextSelectableByMouse);  // a click on it does something
    // A page's texts stay as they are.
    ui::Form* page =
        Load("form Page client=300,120\n  label Text at=8,8,280,13 caption=\"Frage\"\n");
    // Shown as an ordinary form and without the dialog border; its label has no click handler
    // either, yet must not become selectable.
    page->ShowForm();
    qt.ProcessEvents();
    EXPECT_FALSE(widget<QLabel>(page->Get<ui::Label>("Text"))->textInteractionFlags() &
                 Qt::TextSelectableByMouse);
}
