/*
 * Builds the questionnaire's page list once and then moves one current page form along it. Next
 * and Back both close the page first, which makes it store its answers, and only then read the
 * catalogue to choose the target, so the skip rules see what was just entered. ShowPage makes the
 * target form, records it in Page and Current and opens it at the old page's bounds. Save writes
 * the file while Current still names the page saved from, then either stays there or goes to the
 * last entry.
 */
#include "navigation/pagesequence.h"

#include "navigation/runflags.h"
#include "questions/catalogue.h"
#include "questions/question.h"
#include "texts/edition.h"

namespace nav {

// The order of the first entries is fixed: Next and Back jump by literal index (2 to 9), so an
// entry inserted before the equipment pages shifts those targets. As built, FirstEquipmentIndex is
// 10, Block2Index 33 and Block3Index 46; Last is 83 with the magazine pages and 64 without them.
TFragefensterliste::TFragefensterliste(RunObjects& run, const PageFactory& factory)
    : run_(run), factory_(factory) {
    StatusPanel = nullptr;
    Flags().ValidationOn = true;
    Flags().ClosingByProgram = false;

    Append("TBr17", 1, 0);
    Append("TBr19", 2, 0);
    Append("TFF1", 3, 0);
    Append("TFF23", 3, 0);
    Append("TBr1", 4, 0);
    Append("TBr2", 4, 0);
    Append("TBr3", 5, 0);
    Append("TBr4", 6, 0);
    Append("TBr5", 7, 0);
    Append("TBr6", 7, 0);
    FirstEquipmentIndex = count_;
    // The units digit names the computer: 1 the business one, 2 the private one, 3 both.
    for (int sub : {11, 12, 21, 22, 23, 33, 41, 42, 53, 61, 62}) Append("TBr7", 8, sub);
    AppendGroups(0, 6);
    Block2Index = count_;
    Append("TBr6", 7, 2);
    AppendGroups(6, 12);
    Block3Index = count_;
    Append("TBr6", 7, 3);
    AppendGroups(12, 17);
    Append("TBr7", 31, 0);
    Append("TBr11", 10, 0);
    Append("TBr12", 11, 0);
    Append("TBr13", 12, 0);
    Append("TBr14", 13, 0);
    // One page per magazine; both editions ask about the same nineteen.
    if (texts::EditionOf(run_.Edition))
        for (int i = 1; i <= 19; ++i) Append("TBr8", 14, i);
    Append("TBr15", 15, 0);
    Append("TBr16", 16, 0);
    Append("TBr18", 0, 0);
    Last = static_cast<int16_t>(count_ - 1);
}

// Entries past kCapacity are dropped without a message; the longest list built here uses 84 of the
// 151 places.
void TFragefensterliste::Append(std::string formClass, int textNumber, int subIndex) {
    if (count_ >= kCapacity) return;
    Entries[count_] = {std::move(formClass), static_cast<int16_t>(textNumber),
                       static_cast<int16_t>(subIndex)};
    ++count_;
}

// The range is half open, so the calls (0, 6), (6, 12) and (12, 17) cover 17 groups without
// overlap. A group numbered 5 would give two neighbouring pages with text number 19950, sub-index
// 5 and window title text 20050.
void TFragefensterliste::AppendGroups(int from, int to) {
    for (int i = from; i < to; ++i) {
        const int g = questions::kProductGroups[i];
        Append("TBr9", 19900 + 10 * g, g);
        Append("TBr10", 19900 + 10 * g, g);
    }
}

void TFragefensterliste::ProgramError(const String& what) {
    Texts().Boxes().Warn("Programmfehler: " + what);
}

TFragefensterliste::Bounds TFragefensterliste::PageBounds() const {
    if (!Page) return {};
    return {Page->Left(), Page->Top(), Page->Width(), Page->Height()};
}

void TFragefensterliste::Start() {
    Current = -1;
    ui::Form* main = run_.MainForm;
    if (main)
        ShowPage(0, main->Left(), main->Top(), main->Width(), main->Height());
    else
        ShowPage(0, 0, 0, 0, 0);
}

void TFragefensterliste::ShowPage(int16_t n, int left, int top, int width, int height) {
    if (n < 0 || n > Last) {
        ProgramError("keine Seite " + ui::IntToStr(n));
        return;
    }
    // The page before is closed or hidden by now (its questions have forgotten its controls)
    // and goes with the current event.
    Current = n;
    // Current has to be set before Created runs, because the page's FormCreate asks
    // CurrentSubIndex which variant to build.
    const PageEntry& e = Entries[n];
    std::unique_ptr<ui::Form> form = factory_.Create(e.FormClass, *this);
    if (!form) {
        ProgramError("keine Seitenklasse " + e.FormClass);
        return;
    }
    ui::Form* page = form.get();
    Page = page;
    App().Adopt(std::move(form));
    page->Created();  // FormCreate: the answers are built and the page becomes visible
    if (App().Terminated()) return;
    page->SetCaption(Texts().Raw(e.TextNumber + 100));
    page->SetBounds(left, top, width, height);
    page->ShowForm();
    if (OnPageShown) OnPageShown(n, *page);
}

const PageEntry& TFragefensterliste::Entry(int k) const {
    static const PageEntry kNone{};
    return k >= 0 && k < count_ ? Entries[k] : kNone;
}

int16_t TFragefensterliste::CurrentSubIndex() const {
    if (Current < 0 || Current >= count_) return 0;
    return Entries[Current].SubIndex;
}

// A question that is not found or has another type counts as not ticked, as does a box outside 1
// to 6.
bool TFragefensterliste::PcwoTicked(int box) {
    auto* q = dynamic_cast<questions::TFFSOrt*>(run_.Catalogue->Frage("pcwo"));
    return q && box >= 1 && box <= 6 && q->Flags[box];
}

// Gives 0 when the question cannot be used; Next then takes the ordinary path from entry 4 to
// entry 5.
int TFragefensterliste::BeschftAnswer() {
    auto* q = dynamic_cast<questions::TFFrfeld*>(run_.Catalogue->Frage("beschft"));
    return q ? q->Choice : 0;
}

int TFragefensterliste::EntschebAnswer() {
    auto* q = dynamic_cast<questions::TFFrmulti*>(run_.Catalogue->Frage("entscheb"));
    return q ? q->Choice : 0;
}

// The offsets follow the order in which the constructor appends the eleven equipment pages. Box 1
// alone shows offsets 0, 6 and 9; box 2 alone shows 1, 7 and 10; both show 0, 1, 5, 8, 9 and 10.
// With neither ticked the result is the same as for box 2 alone, so there is always an equipment
// page to land on.
bool TFragefensterliste::IsEntryShown(int k) {
    const int a = k - FirstEquipmentIndex;
    if (a < 0 || a > 10) return true;
    const bool office = PcwoTicked(1);
    const bool home = PcwoTicked(2);
    switch (a) {
        case 0:
            return office;
        case 1:
            return home || !office;
        case 5:
            return office && home;
        case 6:
            return office && !home;
        case 7:
            return !office;
        case 8:
            return office && home;
        case 9:
            return office;
        case 10:
            return home || !office;
        default:
            return false;  // 2, 3 and 4: the three pages nobody is asked
    }
}

void TFragefensterliste::Next() {
    ui::Form* page = Page;
    if (!page) return;
    const Bounds b = PageBounds();
    texts::RunFlags& flags = Flags();
    {
        RunFlagsSwitch closing(flags);
        // With this flag set, ConfirmQuit returns before its question, so turning a page does not
        // ask whether to quit.
        closing.ClosingByProgram(true);
        page->Close();
        if (App().Terminated()) {
            closing.Keep();
            return;
        }
    }
    if (page->IsShown()) return;  // a check refused: the respondent stays
    page->Release();

    const int i = Current;
    int t;
    // Starts one entry before the equipment pages, so that the first of them is tested too. With
    // only box 1 ticked, entry 10 leads past 11 to 15 and on to 16. The search ends at entry 21 at
    // the latest, which lies outside the conditional range and counts as shown.
    if (FirstEquipmentIndex - 1 <= i && i < FirstEquipmentIndex + 10) {
        t = i;
        do {
            ++t;
        } while (!IsEntryShown(t) && t <= FirstEquipmentIndex + 10);
    } else if (i == 2) {
        t = PcwoTicked(questions::TFFSOrt::kNoPcBox) ? Last : 3;
    } else if (i == 4) {
        t = BeschftAnswer() >= 3 ? 9 : 5;
    } else if (i == 7) {
        t = EntschebAnswer() == 7 ? 9 : 8;
    } else {
        t = i + 1;
    }
    // Once the end has been reached, Next goes straight to the last entry from wherever the
    // respondent has gone back to.
    if (i == Last - 1) flags.EndReached = true;
    if (flags.EndReached || t > Last) t = Last;
    ShowPage(static_cast<int16_t>(t), b.left, b.top, b.width, b.height);
}

void TFragefensterliste::Back() {
    ui::Form* page = Page;
    if (!page) return;
    const Bounds b = PageBounds();
    {
        RunFlagsSwitch storing(Flags());
        // The close still transfers the answers, but with validation off, so going back does not
        // depend on a complete page.
        storing.Validation(false).ClosingByProgram(true);
        page->Close();
        if (App().Terminated()) {
            storing.Keep();
            return;
        }
    }
    if (page->IsShown()) return;
    page->Release();

    const int i = Current;
    int t;
    // Mirrors the range in Next, shifted by one: from entry 21 down to 11 it looks for the nearest
    // shown page, and entry 9 stops the search if no equipment page does.
    if (FirstEquipmentIndex < i && i <= FirstEquipmentIndex + 11) {
        t = i;
        do {
            --t;
        } while (!IsEntryShown(t) && t >= FirstEquipmentIndex);
    } else if (i == 9) {
        // Undoes the two jumps Next makes to entry 9. This answer is tested first because a value
        // of 3 or more led here directly from entry 4, past the page at 7, so an older answer to
        // the other question must not count.
        if (BeschftAnswer() >= 3)
            t = 4;
        else if (EntschebAnswer() == 7)
            t = 7;
        else
            t = 8;
    } else {
        t = i - 1;
    }
    // The first page has no way back; should one be asked for, it is shown again.
    if (t < 0) t = 0;
    ShowPage(static_cast<int16_t>(t), b.left, b.top, b.width, b.height);
}

void TFragefensterliste::Save() {
    if (!SaveWithDialog()) return;
    // Yes keeps the respondent on the current page after saving; otherwise the questionnaire moves
    // to its last entry.
    if (Texts().Boxes().Ask(Texts().LoadMessage(11))) return;
    ui::Form* page = Page;
    if (!page) return;
    // Read while the page is still current, so that the last page opens where the respondent had
    // the window.
    const Bounds b = PageBounds();
    // The page is hidden, not closed: nothing is read back or checked again. It goes with
    // the current event, so one page form exists at a time.
    page->HideForm();
    page->Release();
    ShowPage(Last, b.left, b.top, b.width, b.height);
}

// Without a dialog, after a cancel or with an empty name, the warning is given here; a failed
// write gives the same message in WriteFile, so the respondent sees it once.
bool TFragefensterliste::SaveWithDialog() {
    ui::SaveDialog* dlg = run_.SaveDialog;
    if (dlg) {
        dlg->Title = Texts().LoadMessage(81);
        // A cancelled dialog writes nothing, even when an earlier save left a name behind.
        if (dlg->Execute() && !dlg->FileName.empty()) return WriteFile(dlg->FileName);
    }
    Texts().Boxes().Warn(Texts().LoadMessage(6));
    return false;
}

bool TFragefensterliste::WriteFile(const std::string& fileName) {
    bool ok = false;
    if (run_.Base64 && run_.Save && run_.Catalogue) {
        const questions::SaveContext context{App(), Texts().Boxes(), *run_.Base64, *run_.Save};
        // The place is stored with the answers, so this must run before ShowPage changes Current.
        const questions::PagePlace place{Current, Block2Index, Block3Index};
        ok = questions::WriteSaveFile(fileName, *run_.Catalogue, context, place);
    }
    if (!ok) Texts().Boxes().Warn(Texts().LoadMessage(6));
    return ok;
}

void TFragefensterliste::ConfirmQuit(bool& permission) {
    // A page that refused its answers stays open without being asked about, since permission is
    // already false.
    if (!permission || Flags().ClosingByProgram) return;
    permission = Texts().Boxes().AskNoDefault(Texts().LoadMessage(90));
    if (permission) App().Terminate();
}

}  // namespace nav
