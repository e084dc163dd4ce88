// What a screen reader says of the answer controls, on every page that the respondent walks meet
// on the real widgets: every check box, radio button, button and edit has a name of one line, and
// an answer box is never named by its group box's title alone (which names the whole question).
#ifdef QUOVENA_WITH_QT
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <set>
#include <string>

#include "app/script/main_qt.h"
#include "support/walk_support.h"

namespace {

using namespace walk_support;

const std::string kWalks = std::string(QUOVENA_SCENARIOS) + "/walks";

// Looks at the page before each Weiter.
class NameCheckingActor : public script::QtActor {
  public:
    std::set<std::string> problems;
    std::set<std::string> names;  // "PAGE: NAME" of the answer boxes
    int pages = 0;

    void Click(ui::Component& c) override {
        if (c.Name() == "KWeiter" && c.Owner()) Look(*c.Owner());
        QtActor::Click(c);
    }

  private:
    void Look(ui::Form& f) {
        platform.ProcessEvents();
        QWidget* window = platform.View().WidgetFor(f);
        if (!window) return;
        ++pages;
        const std::string page = std::string(f.ClassName());
        for (QWidget* w : window->findChildren<QWidget*>()) {
            auto* button = qobject_cast<QAbstractButton*>(w);
            auto* edit = qobject_cast<QLineEdit*>(w);
            if ((!button && !edit) || !w->isVisible()) continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            if (!a) continue;
            const QString name = a->text(QAccessible::Name);
            const std::string what = page + " " + w->metaObject()->className() + " at " +
                                     std::to_string(w->x()) + "," + std::to_string(w->y());
            if (name.trimmed().isEmpty()) problems.insert(what + ": no name");
            if (name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n')))
                problems.insert(what + ": a line break in " + name.toStdString());
            const bool answerBox = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
            if (answerBox || edit) names.insert(page + ": " + name.toStdString());
            if (answerBox && button->text().isEmpty())
                if (auto* group = qobject_cast<QGroupBox*>(w->parentWidget());
                    group && name == group->title())
                    problems.insert(what + ": named by its group box " + name.toStdString());
        }
    }
};

class AccessibleNames : public ::testing::TestWithParam<const char*> {};

TEST_P(AccessibleNames, EveryAnswerControlOnEveryPageIsNamed) {
    testing_support::TempDir work;
    NameCheckingActor actor;
    auto lines = ScriptLines(kWalks + "/" + GetParam() + ".script", work.path().string(), kWalks);
    Outcome o = walk_support::Run(actor, lines, work.path().string());
    ASSERT_EQ(o.status, 0) << o.errors;
    EXPECT_GT(actor.pages, 20);
    // A box whose text is a label beside it; a grid's cell by its row and its column heading;
    // a list of several columns by each box's own label alone.
    // A number box alone with its unit is named by it, not by its group box's question number.
    for (const char* expected :
         {"TBr1: wenig", "TBr6: Preis, Betriebssysteme", "TBr7: Acrona", "TBr4: Beschäftigte"})
        EXPECT_TRUE(actor.names.count(expected)) << expected;
    if (std::string(GetParam()) == "work_home") {
        EXPECT_TRUE(actor.names.count("TBr5: Genehmigung des Budgets, Spiele"));
    }
    std::string all;
    for (const std::string& p : actor.problems) all += p + "\n";
    EXPECT_EQ(all, "");
}

INSTANTIATE_TEST_SUITE_P(Walks, AccessibleNames, ::testing::Values("work_home", "work_only"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
#endif
