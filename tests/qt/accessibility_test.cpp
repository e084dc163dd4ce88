// What a screen reader finds in the view's windows, read through Qt's accessibility interfaces
// (the same tree the desktop's accessibility bridge hands on).
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "qt/qt_fixture.h"
#include "ui/qt/view.h"

namespace {

constexpr std::string_view kPage =
    R"(form Page1 client=400,300 caption="Fragebogen - Seite 1" hint="Seitenhinweis"
  groupbox Group1 at=8,8,250,150 caption="Ihre Anschrift"
    label Empty at=8,16,100,13
    label NameLabel at=8,40,60,13 caption="&Name:"
    edit NameEdit at=80,36,150,21
    label CityLabel at=8,70,100,13 caption="Wohnort"
    edit CityEdit at=8,86,150,21
    radiobutton Yes at=8,120,60,17 caption="&Ja" hint="Wenn ja"
  checkbox Template at=270,8,100,17 hidden caption="Vorlage"
  image Logo at=270,40,100,50 picture=logo_bitora hint="Das Zeichen der Zeitschrift"
  button Next at=300,240,75,25 caption="&Weiter" hint="Zur nächsten Seite" default=1
  panel Status at=0,280,400,20 caption=""
)";

struct Node {
    QAccessible::Role role;
    QString name;
    QString description;
    QObject* object;
};

// Every node under iface, depth first.
void Walk(QAccessibleInterface* iface, std::vector<Node>& out) {
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child) continue;
        EXPECT_EQ(iface->indexOfChild(child), i);
        out.push_back({child->role(), child->text(QAccessible::Name),
                       child->text(QAccessible::Description), child->object()});
        Walk(child, out);
    }
}

const Node* Named(const std::vector<Node>& nodes, const QString& name) {
    for (const Node& n : nodes)
        if (n.name == name) return &n;
    return nullptr;
}

class AccessibilityTest : public QtFixture {
  protected:
    AccessibilityTest() {
        page = Load(kPage);
        auto& status = page->Get<ui::Panel>("Status");
        app.OnHint = [this, &status](ui::Component*) { status.SetCaption(app.CurrentHint()); };
        page->ShowForm();
        qt.ProcessEvents();
    }
    std::vector<Node> Tree() {
        QAccessibleInterface* window =
            QAccessible::queryAccessibleInterface(view().WindowFor(*page)->window());
        std::vector<Node> nodes;
        if (window) Walk(window, nodes);
        return nodes;
    }
    ui::Form* page;
};

TEST_F(AccessibilityTest, PagesAreTheProgramsNamedWindowOfNamedControls) {
    QAccessibleInterface* window =
        QAccessible::queryAccessibleInterface(view().WindowFor(*page)->window());
    ASSERT_NE(window, nullptr);
    // The program's window (a frame), not a dialog.
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QString("Fragebogen - Seite 1"));

    const std::vector<Node> nodes = Tree();
    struct Expect {
        const char* name;
        QAccessible::Role role;
        const char* description;
    };
    for (const Expect& x : {Expect{"Ihre Anschrift", QAccessible::Grouping, ""},
                            Expect{"Name:", QAccessible::StaticText, ""},
                            Expect{"Wohnort", QAccessible::StaticText, ""},
                            Expect{"Ja", QAccessible::RadioButton, "Wenn ja"},
                            Expect{"Weiter", QAccessible::Button, "Zur nächsten Seite"},
                            Expect{"Das Zeichen der Zeitschrift", QAccessible::Graphic,
                                   "Das Zeichen der Zeitschrift"}}) {
        const Node* n = Named(nodes, QString::fromUtf8(x.name));
        ASSERT_NE(n, nullptr) << x.name;
        EXPECT_EQ(n->role, x.role) << x.name;
        EXPECT_EQ(n->description, QString::fromUtf8(x.description)) << x.name;
    }
    // The edits are named by their labels: the one before on the line, the one above.
    const QObject* nameEdit = view().WidgetFor(page->Get<ui::Edit>("NameEdit"));
    const QObject* cityEdit = view().WidgetFor(page->Get<ui::Edit>("CityEdit"));
    for (const Node& n : nodes) {
        if (n.object == nameEdit) {
            EXPECT_EQ(n.name, QString("Name:"));
        }
        if (n.object == cityEdit) {
            EXPECT_EQ(n.name, QString("Wohnort"));
        }
        // The hidden template control, the empty label and no repeated group title.
        EXPECT_NE(n.name, QString("Vorlage"));
        EXPECT_NE(n.object, view().WidgetFor(page->Get<ui::Label>("Empty")));
    }
    EXPECT_EQ(std::count_if(nodes.begin(), nodes.end(),
                            [](const Node& n) { return n.name == QString("Ihre Anschrift"); }),
              1);
    EXPECT_TRUE(std::any_of(nodes.begin(), nodes.end(),
                            [&](const Node& n) { return n.object == nameEdit; }));

    // A control shown later appears in the tree.
    page->Get<ui::CheckBox>("Template").SetVisible(true);
    EXPECT_NE(Named(Tree(), "Vorlage"), nullptr);
}

// The panel that takes the hints is the status line; its announcements reach a screen reader
// only through a platform bridge (the desktop test over the accessibility bus checks them).
TEST_F(AccessibilityTest, TheStatusLineIsAStatusBar) {
    app.HoverControl(&page->Get<ui::Button>("Next"));
    app.HoverControl(&page->Get<ui::RadioButton>("Yes"));
    QWidget* status = view().WidgetFor(page->Get<ui::Panel>("Status"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(status);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::StatusBar);
    EXPECT_EQ(iface->text(QAccessible::Name), QString("Wenn ja"));
    // Another panel stays a pane.
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(view().WidgetFor(page->Get<ui::GroupBox>("Group1")))
            ->role(),
        QAccessible::Grouping);
}

// A check message is an alert for a screen reader, with its text.
TEST_F(AccessibilityTest, ACheckMessageIsAnAlert) {
    QAccessible::Role role = QAccessible::NoRole;
    QString text;
    qt.OnBoxShown = [&](QMessageBox& box) {
        if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&box)) {
            role = a->role();
            text = box.text();
        }
    };
    ui::MessageBoxRequest r;
    r.title = "Hinweis!";
    r.text = "Bitte aktivieren Sie in jeder Spalte mindestens 1 Feld.";
    qt.Show(r);
    EXPECT_EQ(role, QAccessible::AlertMessage);
    EXPECT_EQ(text, QString("Bitte aktivieren Sie in jeder Spalte mindestens 1 Feld."));
}

// The clock beside the status line changes every second; it must not take the status line's
// role (which a screen reader announces), even when it changes in the same input as the hint.
TEST_F(AccessibilityTest, TheClockIsNoStatusLine) {
    ui::Form* f = Load(R"(form Clocked client=300,100 caption="Uhr"
  button Next at=8,8,75,25 caption="&Weiter" hint="Weiter"
  panel Clock at=200,80,100,20 caption="10:00:00"
  panel Hint at=0,80,200,20 caption=""
)");
    auto& clock = f->Get<ui::Panel>("Clock");
    auto& hint = f->Get<ui::Panel>("Hint");
    app.OnHint = [&](ui::Component*) {
        clock.SetCaption("10:00:01");  // the clock first, then the hint
        hint.SetCaption(app.CurrentHint());
    };
    f->ShowForm();
    qt.ProcessEvents();
    app.HoverControl(&f->Get<ui::Button>("Next"));
    qt.ProcessEvents();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(view().WidgetFor(hint))->role(),
              QAccessible::StatusBar);
    EXPECT_NE(QAccessible::queryAccessibleInterface(view().WidgetFor(clock))->role(),
              QAccessible::StatusBar);
}

}  // namespace
