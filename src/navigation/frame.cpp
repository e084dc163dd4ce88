#include "navigation/frame.h"

#include <algorithm>

#include "navigation/runflags.h"
#include "ui/layout.h"

namespace nav {

ui::String Today(ui::ClockService& clock) {
    return ui::FormatDateTime(clock.ShortDateFormat(), clock.Now());
}

void ClockTick(ui::ClockService& clock, ui::Panel* timePanel, ui::Panel* datePanel) {
    const ui::DateTime now = clock.Now();
    const double serial = ui::ToSerial(now);
    const double t = serial - static_cast<double>(static_cast<long long>(serial));
    // The date only changes at midnight; the first tick after it puts the new one up.
    if (t < 0.0001 && datePanel)
        datePanel->SetCaption(ui::FormatDateTime(clock.ShortDateFormat(), now));
    if (timePanel) timePanel->SetCaption(ui::FormatDateTime(clock.LongTimeFormat(), now));
}

TBr::TBr(TFragefensterliste& seq, std::string_view layout)
    : ui::Form(seq.App()), Seq(seq), Texts(seq.Texts()) {
    ui::LoadFormLayout(*this, layout);
    KVorige = &Get<ui::Button>("KVorige");
    KSpeichern = &Get<ui::Button>("KSpeichern");
    KWeiter = &Get<ui::Button>("KWeiter");
    Status = &Get<ui::Panel>("Status");
    StatusUhrzeit = Find<ui::Panel>("StatusUhrzeit");
    StatusDatum = Find<ui::Panel>("StatusDatum");
    Timer1 = Find<ui::Timer>("Timer1");
    statusLine_ = dynamic_cast<ui::Panel*>(Status->Parent());
    clockPart_ = Find<ui::Panel>("StatusZeitAllgemein");

    OnCreate = [this](ui::Component*) { FormCreate(); };
    OnShow = [this](ui::Component*) { FormShow(); };
    OnActivate = [this](ui::Component*) { FormActivate(); };
    OnCloseQuery = [this](ui::Component*, bool& canClose) { FormCloseQuery(canClose); };
    OnClose = [this](ui::Component*, ui::CloseAction& action) { FormClose(action); };
    KVorige->OnClick = [this](ui::Component*) { KVorigeClick(); };
    KWeiter->OnClick = [this](ui::Component*) { KWeiterClick(); };
    KSpeichern->OnClick = [this](ui::Component*) { KSpeichernClick(); };
    if (Timer1) Timer1->OnTimer = [this](ui::Component*) { Timer1Timer(); };
    // A page leaves by being hidden (Next, Back, Save) and is freed later, when the next page
    // has bound its own controls; or it is freed as the current page when the program ends.
    OnHide = [this](ui::Component*) { ForgetBoundControls(); };
    OnDestroy = [this](ui::Component*) {
        FormDestroy();
        ForgetBoundControls();
    };
}

void TBr::ForgetBoundControls() {
    // Only the current page's controls are bound: a page that is no longer current has
    // forgotten them when it left, and the questions point into its successor now.
    if (Seq.Page != this) return;
    if (questions::TFrageliste* catalogue = Seq.Run().Catalogue.get())
        for (std::size_t i = 0; i < catalogue->QuestionCount(); ++i)
            catalogue->QuestionAt(i).ForgetControls();
}

TBr::~TBr() {
    if (Seq.StatusPanel == Status) Seq.StatusPanel = nullptr;
    if (Seq.Page == this) Seq.Page = nullptr;
}

void TBr::SetBounds(int left, int top, int width, int height) {
    ui::Form::SetBounds(left, top, width, height);
    // The clock part fills what the hint panel leaves of the line, inside its bevel.
    if (statusLine_ && clockPart_ && clockPart_->Parent() == statusLine_) {
        const int inset =
            statusLine_->BevelOuter() == ui::BevelCut::None ? 0 : statusLine_->BevelWidth();
        const int w = std::max(0, statusLine_->Width() - inset - clockPart_->Left());
        if (w != clockPart_->Width())
            clockPart_->SetBounds(clockPart_->Left(), clockPart_->Top(), w, clockPart_->Height());
    }
}

void TBr::FormCreate() {
    zeigen(Seq.CurrentSubIndex());
    SetButtonTexts();
    RunTagPass();
}

void TBr::zeigen(int16_t) {
    ShowForm();
}

void TBr::SetButtonTexts() {
    ui::Button* buttons[] = {KVorige, KSpeichern, KWeiter};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->SetCaption(Texts.LoadText(500 + 2 * i));
        buttons[i]->SetHint(Texts.LoadText(501 + 2 * i));
    }
}

void TBr::RunTagPass(TagPassKind kind) {
    TagPass(*this, Texts, kind);
}

void TBr::FormShow() {
    if (StatusDatum && App().Clock) StatusDatum->SetCaption(Today(*App().Clock));
    Seq.StatusPanel = Status;
}

void TBr::Timer1Timer() {
    if (App().Clock) ClockTick(*App().Clock, StatusUhrzeit, StatusDatum);
}

void TBr::KVorigeClick() {
    Seq.Back();
}

void TBr::KWeiterClick() {
    Seq.Next();
}

void TBr::KSpeichernClick() {
    {
        RunFlagsSwitch storing(Seq.Flags());
        storing.Validation(false);
        Transfer(false);
    }
    Seq.Save();
}

void TBr::FormCloseQuery(bool& canClose) {
    canClose = Transfer(true);
    Seq.ConfirmQuit(canClose);
}

void TBr::FormClose(ui::CloseAction&) {
    if (Seq.StatusPanel == Status) Seq.StatusPanel = nullptr;
}

bool TBr::Transfer(bool) {
    return true;
}

}  // namespace nav
