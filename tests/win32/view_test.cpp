// The Win32 view on real Windows controls: the model owns every state the controls show, input
// reaches the model only through its rules, the dialog manager's keys, and the windows' places.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ui/form.h"
#include "ui/textfit.h"
#include "ui/win32/platform.h"
#include "ui/win32/text.h"

namespace {

using ui::win32::Win32Platform;

class Win32ViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform.SetScripted(true);
        platform.OnFailure = [this](const std::string& what) { failures += what + "\n"; };
        platform.Install(app, /*realMetrics=*/false);
        form = app.CreateForm<ui::Form>();
        form->SetName("Form1");
        form->SetClientSize(320, 200);
        form->SetBounds(100, 80, form->Width(), form->Height());
    }
    void TearDown() override { EXPECT_EQ(failures, ""); }
    void Show(ui::Form& f) {
        f.ShowForm();
        platform.ProcessEvents();
    }
    HWND Win(const ui::Component& c) { return platform.View().WindowFor(c); }
    std::string TextOf(HWND w) {
        wchar_t buffer[300];
        GetWindowTextW(w, buffer, 300);
        return ui::win32::Utf8FromWide(buffer);
    }
    // A key as the keyboard brings it to the focused control, through the message loop.
    void PressKey(WPARAM key) {
        HWND focus = GetFocus();
        ASSERT_NE(focus, nullptr);
        PostMessageW(focus, WM_KEYDOWN, key, 1);
        PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
        platform.ProcessEvents();
    }
    template <class T>
    T* Make(const char* name, int left, int top, int width, int height) {
        T* c = form->Create<T>(form);
        c->SetName(name);
        c->SetBounds(left, top, width, height);
        return c;
    }

    Win32Platform platform;  // outlives the application's forms
    ui::Application app;
    ui::Form* form = nullptr;
    std::string failures;
};

TEST_F(Win32ViewTest, ButtonsShowOnlyTheStateTheModelHolds) {
    auto* box = Make<ui::CheckBox>("Box", 8, 8, 120, 17);
    auto* yes = Make<ui::RadioButton>("Yes", 8, 30, 120, 17);
    auto* no = Make<ui::RadioButton>("No", 8, 50, 120, 17);
    bool refuse = false;
    // The program may take a tick back inside its click handler; the control follows it.
    box->OnClick = [&](ui::Component*) {
        if (refuse && box->Checked()) box->SetChecked(false);
    };
    Show(*form);
    auto checked = [&](ui::Control& c) {
        return SendMessageW(Win(c), BM_GETCHECK, 0, 0) == BST_CHECKED;
    };

    ASSERT_TRUE(platform.View().ClickComponent(*box));
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(checked(*box));
    refuse = true;
    platform.View().ClickComponent(*box);  // unticks
    platform.View().ClickComponent(*box);  // ticks, and the handler takes it back
    EXPECT_FALSE(box->Checked());
    EXPECT_FALSE(checked(*box));

    platform.View().ClickComponent(*yes);
    platform.View().ClickComponent(*no);
    EXPECT_FALSE(yes->Checked());
    EXPECT_TRUE(no->Checked());
    EXPECT_FALSE(checked(*yes));
    EXPECT_TRUE(checked(*no));
    // Code changes the model: the controls follow without any input.
    yes->SetChecked(true);
    EXPECT_TRUE(checked(*yes));
    EXPECT_FALSE(checked(*no));
}

TEST_F(Win32ViewTest, EditsTakeTypedAndPastedKeysThroughTheModelsFilter) {
    auto* edit = Make<ui::Edit>("Number", 8, 8, 120, 21);
    edit->SetMaxLength(4);
    // A number box: digits only.
    edit->OnKeyPress = [](ui::Component*, char& key) {
        if ((key < '0' || key > '9') && key != 8) key = 0;
    };
    Show(*form);
    HWND w = Win(*edit);

    ASSERT_TRUE(platform.View().TypeInto(*edit, "1a2b3c45"));
    EXPECT_EQ(edit->Text(), "1234");
    EXPECT_EQ(TextOf(w), "1234");

    platform.View().TypeInto(*edit, "\b\b");
    EXPECT_EQ(edit->Text(), "12");

    // Pasted text goes key by key through the same filter and the maximum length.
    ASSERT_TRUE(OpenClipboard(w));
    EmptyClipboard();
    const std::wstring paste = L"9x87\r\n6";
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (paste.size() + 1) * sizeof(wchar_t));
    ASSERT_NE(h, nullptr);
    memcpy(GlobalLock(h), paste.c_str(), (paste.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(h);
    SetClipboardData(CF_UNICODETEXT, h);
    CloseClipboard();
    SendMessageW(w, EM_SETSEL, 2, 2);
    SendMessageW(w, WM_PASTE, 0, 0);
    platform.ProcessEvents();
    EXPECT_EQ(edit->Text(), "1298");
    EXPECT_EQ(TextOf(w), "1298");

    // Text set by code is shown as it is.
    edit->SetText("7");
    EXPECT_EQ(TextOf(w), "7");
}

TEST_F(Win32ViewTest, KeysOfTheDialogManager) {
    auto* ok = Make<ui::Button>("Ok", 8, 150, 75, 25);
    auto* cancel = Make<ui::Button>("Cancel", 90, 150, 75, 25);
    auto* first = Make<ui::Edit>("First", 8, 8, 120, 21);
    auto* second = Make<ui::CheckBox>("Second", 8, 40, 120, 17);
    ok->SetDefault(true);
    cancel->SetCancel(true);
    int oks = 0, cancels = 0;
    ok->OnClick = [&](ui::Component*) { ++oks; };
    cancel->OnClick = [&](ui::Component*) { ++cancels; };
    Show(*form);

    // The focus starts on the first answer control, not on the first control made.
    EXPECT_EQ(GetFocus(), Win(*first));
    // Tab follows the reading order: the answers from the top, the form's buttons last.
    HWND root = Win(*form);
    EXPECT_EQ(GetNextDlgTabItem(root, Win(*first), FALSE), Win(*second));
    EXPECT_EQ(GetNextDlgTabItem(root, Win(*second), FALSE), Win(*ok));
    EXPECT_EQ(GetNextDlgTabItem(root, Win(*ok), FALSE), Win(*cancel));

    PressKey(VK_RETURN);
    EXPECT_EQ(oks, 1);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(cancels, 1);
    // Enter on a focused push button presses that one.
    SetFocus(Win(*cancel));
    PressKey(VK_RETURN);
    EXPECT_EQ(cancels, 2);
    EXPECT_EQ(oks, 1);
}

TEST_F(Win32ViewTest, ArrowsMoveThroughAGridOfCheckBoxes) {
    auto* grid = Make<ui::Panel>("Grid", 8, 8, 200, 100);
    ui::CheckBox* cell[2][3];
    for (int r = 0; r < 2; ++r)
        for (int col = 0; col < 3; ++col) {
            cell[r][col] = form->Create<ui::CheckBox>(grid);
            cell[r][col]->SetBounds(10 + 30 * col, 10 + 30 * r, 17, 17);
        }
    Show(*form);
    ASSERT_EQ(GetFocus(), Win(*cell[0][0]));
    PressKey(VK_RIGHT);
    EXPECT_EQ(GetFocus(), Win(*cell[0][1]));
    PressKey(VK_DOWN);
    EXPECT_EQ(GetFocus(), Win(*cell[1][1]));
    PressKey(VK_DOWN);  // the grid's edge: the focus stays
    EXPECT_EQ(GetFocus(), Win(*cell[1][1]));
    // Arrows only move the focus: nothing was ticked.
    for (auto& row : cell)
        for (ui::CheckBox* b : row) EXPECT_FALSE(b->Checked());
}

TEST_F(Win32ViewTest, TheFormsLeftAndTopAreItsClientAreasPlace) {
    Show(*form);
    HWND client = platform.View().ClientFor(*form);
    POINT p{0, 0};
    ClientToScreen(client, &p);
    // A pixel's difference is what Wine's X driver may report back for the frame.
    EXPECT_NEAR(p.x, 100, 1);
    EXPECT_NEAR(p.y, 80, 1);
    // The window system's echo of the view's own placing does not move the form.
    EXPECT_EQ(form->Left(), 100);
    EXPECT_EQ(form->Top(), 80);
    RECT r{};
    GetClientRect(client, &r);
    EXPECT_EQ(r.right, 320);
    EXPECT_EQ(r.bottom, 200);

    // Moved on the screen (as the respondent drags it): the form takes the new client place.
    HWND root = Win(*form);
    RECT outer{};
    GetWindowRect(root, &outer);
    POINT before{0, 0};
    ClientToScreen(root, &before);
    SetWindowPos(root, nullptr, outer.left + 30, outer.top + 20, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    platform.ProcessEvents();
    EXPECT_EQ(form->Left(), before.x + 30);
    EXPECT_EQ(form->Top(), before.y + 20);
    EXPECT_EQ(form->ClientW(), 320);
}

// A window larger than the screen's work area lies on the area, shows as much as it holds and
// scrolls its client: a control that takes the focus is scrolled into view, and the scroll
// bars move the client. A window that fits has no scroll bars.
TEST_F(Win32ViewTest, AFormLargerThanTheScreenScrollsToTheFocusedControl) {
    form->SetClientSize(1700, 1400);
    form->SetBounds(200, 150, form->Width(), form->Height());
    auto* first = Make<ui::CheckBox>("First", 8, 8, 120, 17);
    auto* last = Make<ui::Button>("Last", 1560, 1360, 100, 25);
    Show(*form);
    HWND root = Win(*form);
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT outer{};
    GetWindowRect(root, &outer);
    EXPECT_GE(outer.left, area.left);
    EXPECT_GE(outer.top, area.top);
    EXPECT_LE(outer.right, area.right);
    EXPECT_LE(outer.bottom, area.bottom);
    const LONG style = GetWindowLongW(root, GWL_STYLE);
    EXPECT_TRUE(style & WS_HSCROLL);
    EXPECT_TRUE(style & WS_VSCROLL);
    // The model keeps its place and size; only the view shows part of it.
    EXPECT_EQ(form->Left(), 200);
    EXPECT_EQ(form->ClientW(), 1700);

    RECT shown{};
    GetClientRect(root, &shown);
    MapWindowPoints(root, nullptr, reinterpret_cast<POINT*>(&shown), 2);
    auto inView = [&](ui::Control& c) {
        RECT r{}, both{};
        GetWindowRect(Win(c), &r);
        return IntersectRect(&both, &r, &shown) && EqualRect(&both, &r);
    };
    EXPECT_TRUE(inView(*first));
    EXPECT_FALSE(inView(*last));
    SetFocus(Win(*last));
    platform.ProcessEvents();
    EXPECT_TRUE(inView(*last));
    EXPECT_FALSE(inView(*first));
    // The scroll bars take it back to the start.
    SendMessageW(root, WM_HSCROLL, SB_TOP, 0);
    SendMessageW(root, WM_VSCROLL, SB_TOP, 0);
    platform.ProcessEvents();
    EXPECT_TRUE(inView(*first));

    form->SetClientSize(320, 200);
    platform.ProcessEvents();
    EXPECT_FALSE(GetWindowLongW(root, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
    POINT p{0, 0};
    ClientToScreen(platform.View().ClientFor(*form), &p);
    EXPECT_NEAR(p.x, 200, 1);
    EXPECT_NEAR(p.y, 150, 1);
}

// The model's pixels are a 96-DPI screen's. At another DPI every place, size and font height
// is scaled (the edges of a control, so that neighbours keep touching), a window moved by the
// respondent gives its place back in model pixels, and WM_DPICHANGED draws everything again.
TEST_F(Win32ViewTest, ModelPixelsAreScaledToTheScreensDpi) {
    auto* label = Make<ui::Label>("Text", 10, 7, 101, 13);
    label->SetAutoSize(false);
    label->SetBounds(10, 7, 101, 13);
    Show(*form);
    HWND root = Win(*form);
    HWND client = platform.View().ClientFor(*form);
    struct Case {
        int dpi;
        RECT label;  // in the client area, device pixels
        int clientW, clientH, left, top;
    };
    const Case cases[] = {
        {120, {13, 9, 139, 25}, 400, 250, 125, 100},
        {144, {15, 11, 167, 30}, 480, 300, 150, 120},
        {192, {20, 14, 222, 40}, 640, 400, 200, 160},
        {96, {10, 7, 111, 20}, 320, 200, 100, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        platform.View().SetDpi(c.dpi);
        platform.ProcessEvents();
        EXPECT_EQ(platform.View().Dpi(), c.dpi);
        RECT r{};
        GetWindowRect(Win(*label), &r);
        MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, c.label.left);
        EXPECT_EQ(r.top, c.label.top);
        EXPECT_EQ(r.right, c.label.right);
        EXPECT_EQ(r.bottom, c.label.bottom);
        GetClientRect(client, &r);
        EXPECT_EQ(r.right, c.clientW);
        EXPECT_EQ(r.bottom, c.clientH);
        RECT inRoot{};
        GetClientRect(root, &inRoot);
        EXPECT_EQ(inRoot.right, c.clientW);
        EXPECT_EQ(inRoot.bottom, c.clientH);
        POINT p{0, 0};
        ClientToScreen(client, &p);
        EXPECT_NEAR(p.x, c.left, 1);
        EXPECT_NEAR(p.y, c.top, 1);
        EXPECT_EQ(form->Left(), 100);  // the view's own placing moves no form
        // The font is the model's height at this DPI.
        HDC dc = GetDC(Win(*label));
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(Win(*label), WM_GETFONT, 0, 0)));
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(Win(*label), dc);
        const int height = MulDiv(ui::LegibleFontHeight(label->GetFont().height), c.dpi, 96);
        EXPECT_GE(tm.tmHeight, height);
        EXPECT_LE(tm.tmHeight, height + c.dpi / 48);
    }

    // Moved by the respondent at 200 %: 40 device pixels are 20 of the model's.
    platform.View().SetDpi(192);
    platform.ProcessEvents();
    RECT outer{};
    GetWindowRect(root, &outer);
    SetWindowPos(root, nullptr, outer.left + 40, outer.top + 20, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    platform.ProcessEvents();
    EXPECT_NEAR(form->Left(), 120, 1);
    EXPECT_NEAR(form->Top(), 90, 1);

    // Onto a screen of 144 DPI, where the system suggests.
    GetWindowRect(root, &outer);
    RECT suggested{outer.left, outer.top, outer.left + 500, outer.top + 350};
    SendMessageW(root, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    platform.ProcessEvents();
    EXPECT_EQ(platform.View().Dpi(), 144);
    RECT r{};
    GetClientRect(client, &r);
    EXPECT_EQ(r.right, 480);
    EXPECT_EQ(r.bottom, 300);
    POINT p{0, 0};
    ClientToScreen(client, &p);
    EXPECT_NEAR(p.x, MulDiv(form->Left(), 144, 96), 1);
    EXPECT_NEAR(p.y, MulDiv(form->Top(), 144, 96), 1);
}

// A box whose text is a label beside it, and an edit, are named for a screen reader by that
// label, and follow it when its text changes; a box with a caption names itself. (Wine shows
// no annotation: the names are the ones the view gave the windows.)
TEST_F(Win32ViewTest, AnswerBoxesAndEditsAreNamedByTheirLabels) {
    auto* own = Make<ui::CheckBox>("Own", 8, 8, 150, 17);
    own->SetCaption("am &Arbeitsplatz");
    auto* box = Make<ui::CheckBox>("Box", 8, 30, 17, 17);
    auto* text = Make<ui::Label>("Text", 30, 32, 150, 13);
    text->SetCaption("zu Hause");
    auto* edit = Make<ui::Edit>("Free", 30, 60, 150, 21);
    Show(*form);
    EXPECT_EQ(platform.View().AccessibleName(*own), "");
    EXPECT_EQ(platform.View().AccessibleName(*box), "zu Hause");
    EXPECT_EQ(platform.View().AccessibleName(*edit), "zu Hause");
    text->SetCaption("andere Orte, n\xE4mlich:");
    platform.ProcessEvents();
    EXPECT_EQ(platform.View().AccessibleName(*box), "andere Orte, n\xE4mlich:");
    EXPECT_EQ(platform.View().AccessibleName(*edit), "andere Orte, n\xE4mlich:");
}

TEST_F(Win32ViewTest, PagesTakeTurnsInOneWindowAndABoxAboveGetsItsOwn) {
    auto* page = app.CreateForm<ui::Form>();
    page->SetName("Page");
    page->SetClientSize(200, 100);
    auto* about = app.CreateForm<ui::Form>();
    about->SetName("About");
    about->SetClientSize(150, 80);
    auto* next = Make<ui::Button>("Next", 8, 8, 75, 25);
    next->OnClick = [&](ui::Component*) {
        page->ShowForm();
        form->HideForm();
    };
    auto* info = page->Create<ui::Button>(page);
    info->SetBounds(8, 8, 75, 25);
    info->OnClick = [&](ui::Component*) { about->ShowForm(); };
    Show(*form);
    HWND shell = Win(*form);

    // The next page replaces the main window in the same top-level window.
    platform.View().ClickComponent(*next);
    platform.ProcessEvents();
    EXPECT_EQ(Win(*page), shell);
    EXPECT_TRUE(IsWindowVisible(shell));

    // A form shown beside the one the shell holds stands above it, owned by it.
    platform.View().ClickComponent(*info);
    platform.ProcessEvents();
    HWND own = Win(*about);
    EXPECT_NE(own, shell);
    EXPECT_EQ(GetWindow(own, GW_OWNER), shell);

    // The last form hidden takes the shell off the screen once the input is over.
    about->HideForm();
    page->HideForm();
    platform.ProcessEvents();
    EXPECT_FALSE(IsWindowVisible(shell));
}

TEST_F(Win32ViewTest, AFaultInAHandlerIsReportedAndTheWindowStays) {
    auto* b = Make<ui::Button>("Broken", 8, 8, 75, 25);
    b->OnClick = [](ui::Component*) { throw std::runtime_error("form Form1: no Label9"); };
    std::string fault;
    app.OnFault = [&](const ui::String& text) { fault = text; };
    Show(*form);
    platform.View().ClickComponent(*b);
    EXPECT_NE(fault.find("Label9"), std::string::npos) << fault;
    EXPECT_TRUE(IsWindowVisible(Win(*form)));
    EXPECT_FALSE(app.FatalStopped());
}

TEST_F(Win32ViewTest, MessageBoxesAreAnsweredOnTheirRealButtons) {
    struct Case {
        ui::BoxButtons buttons;
        ui::BoxResult defaultButton;
        std::optional<ui::BoxResult> answer;
        ui::BoxResult expected;
    };
    const Case cases[] = {
        {ui::BoxButtons::YesNo, ui::BoxResult::Yes, ui::BoxResult::No, ui::BoxResult::No},
        {ui::BoxButtons::YesNo, ui::BoxResult::No, std::nullopt, ui::BoxResult::No},
        {ui::BoxButtons::YesNo, ui::BoxResult::Yes, std::nullopt, ui::BoxResult::Yes},
        {ui::BoxButtons::Ok, ui::BoxResult::Ok, ui::BoxResult::Yes, ui::BoxResult::Ok},
    };
    Show(*form);
    for (const Case& c : cases) {
        platform.BoxAnswers.clear();
        if (c.answer) platform.BoxAnswers.push_back(*c.answer);
        std::wstring title;
        platform.OnBoxShown = [&](HWND box) {
            wchar_t buffer[100];
            GetWindowTextW(box, buffer, 100);
            title = buffer;
        };
        ui::MessageBoxRequest r;
        r.title = "Fr\xFCh";  // Windows-1252
        r.text = "Weiter?";
        r.buttons = c.buttons;
        r.defaultButton = c.defaultButton;
        EXPECT_EQ(platform.Show(r), c.expected);
        EXPECT_EQ(title, L"Fr\u00fch");
    }
}

}  // namespace
