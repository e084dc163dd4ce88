// The layouts of the equipment and personal pages at the headless metrics: every shown control
// inside its parent, no two shown siblings overlapping, and every caption within its control.
#include <algorithm>
#include <sstream>

#include "personal_fixture.h"
#include "ui/metrics.h"

namespace pagetest {
namespace {

// Room a check box or radio button leaves its caption beside the box.
constexpr int kBoxWidth = 17;

std::string Problems(ui::Form& page, const std::vector<std::string>& captionTooLong) {
    const ui::HeadlessMetrics m;
    std::ostringstream out;
    for (ui::Component* c : page.Components()) {
        auto* ctl = dynamic_cast<ui::Control*>(c);
        if (!ctl || !ctl->Showing()) continue;
        const std::string name = ctl->Name().empty() ? "(built)" : ctl->Name();
        if (ui::Control* p = ctl->Parent(); p && p != &page) {
            if (ctl->Left() < 0 || ctl->Top() < 0 || ctl->Left() + ctl->Width() > p->Width() ||
                ctl->Top() + ctl->Height() > p->Height())
                out << name << " leaves " << p->Name() << "\n";
        }
        for (ui::Control* s :
             ctl->Parent() ? ctl->Parent()->Children() : std::vector<ui::Control*>{}) {
            if (s == ctl || !s->Showing() || s < ctl) continue;
            const bool apart =
                s->Left() >= ctl->Left() + ctl->Width() || ctl->Left() >= s->Left() + s->Width() ||
                s->Top() >= ctl->Top() + ctl->Height() || ctl->Top() >= s->Top() + s->Height();
            if (!apart) out << name << " overlaps " << s->Name() << "\n";
        }
        const bool allowed =
            std::find(captionTooLong.begin(), captionTooLong.end(), name) != captionTooLong.end();
        if (allowed) continue;
        const ui::Font& f = ctl->GetFont();
        if (auto* l = dynamic_cast<ui::Label*>(ctl); l && !l->AutoSize()) {
            const int h = static_cast<int>(l->Lines().size()) * m.LineHeight(f);
            if (h > l->Height() || (!l->WordWrap() && m.TextWidth(f, l->Caption()) > l->Width()))
                out << name << " cuts its caption\n";
        } else if (dynamic_cast<ui::RadioButton*>(ctl) || dynamic_cast<ui::CheckBox*>(ctl)) {
            if (!ctl->Caption().empty() &&
                kBoxWidth + m.TextWidth(f, ctl->Caption()) > ctl->Width())
                out << name << " cuts its caption\n";
        }
    }
    return out.str();
}

TEST_F(PersonalTest, EveryPersonalPageIsLaidOutCleanly) {
    UsesPc(true, true);
    for (int entry = 58; entry <= 82; ++entry) {
        SCOPED_TRACE(entry);
        auto& page = Show(entry);
        // The magazine scale: the second button hides its caption on purpose (Label2 shows it
        // over two lines); the longest step needs real fonts, narrower than the 6 pixels a
        // character of the headless metrics, to stand on one line.
        const std::vector<std::string> allowed =
            page.ClassName() == std::string("TBr8")
                ? std::vector<std::string>{"RadioButton1", "RadioButton2"}
                : std::vector<std::string>{};
        EXPECT_EQ(Problems(page, allowed), "");
    }
}

TEST_F(PersonalTest, EveryEquipmentVariantIsLaidOutCleanly) {
    for (auto [work, home] : {std::pair{true, true}, {true, false}, {false, true}}) {
        UsesPc(work, home);
        for (int entry : {10, 11, 15, 16, 17, 18, 19, 20, 57}) {
            SCOPED_TRACE(entry);
            EXPECT_EQ(Problems(Show(entry), {}), "");
        }
    }
}

}  // namespace
}  // namespace pagetest
