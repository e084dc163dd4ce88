#pragma once
// The frame that every page form shares: the buttons KVorige, KSpeichern and KWeiter, the
// status line with hint, clock and date, the timer, and the common event methods. A page
// class derives from TBr, loads its layout (which repeats the frame's controls) and
// overrides zeigen and its answer transfer.

#include <cstdint>
#include <string_view>

#include "navigation/pagesequence.h"
#include "navigation/tagpass.h"
#include "ui/form.h"

namespace nav {

// Writes the clock panel, and the date panel in the first seconds after midnight.
void ClockTick(ui::ClockService& clock, ui::Panel* timePanel, ui::Panel* datePanel);
// Today's date in the system's short date format.
ui::String Today(ui::ClockService& clock);

class TBr : public ui::Form {
  public:
    // Loads the embedded layout of that name and connects the frame's events.
    TBr(TFragefensterliste& seq, std::string_view layout);
    ~TBr() override;

    // Place the status line's clock part so that it fills the rest of the line.
    void SetBounds(int left, int top, int width, int height) override;

    TFragefensterliste& Seq;
    texts::Texts& Texts;

    ui::Button* KVorige = nullptr;
    ui::Button* KSpeichern = nullptr;
    ui::Button* KWeiter = nullptr;
    ui::Panel* Status = nullptr;
    ui::Panel* StatusUhrzeit = nullptr;
    ui::Panel* StatusDatum = nullptr;
    ui::Timer* Timer1 = nullptr;  // none on pages without a status line

  protected:
    // zeigen with the entry's sub-index, then the button texts and the Tag pass.
    virtual void FormCreate();
    // Builds or binds the page's answer controls for the variant, then shows the form.
    virtual void zeigen(int16_t subIndex);
    virtual void FormShow();
    virtual void FormActivate() {}
    virtual void Timer1Timer();
    virtual void KVorigeClick();
    virtual void KWeiterClick();
    // Stores the answers without checks, then Save.
    virtual void KSpeichernClick();
    // Stores and checks the answers, then the close question.
    virtual void FormCloseQuery(bool& canClose);
    virtual void FormClose(ui::CloseAction& action);
    // The page is about to be freed; it still exists whole.
    virtual void FormDestroy() {}

    // The page's answer transfers in the page's order. With stopAtRefusal the first refusal
    // ends the run (one message at a time). True when every transfer that ran agreed.
    virtual bool Transfer(bool stopAtRefusal);

    // Captions 500, 502, 504 and hints 501, 503, 505 of the three buttons.
    void SetButtonTexts();
    void RunTagPass(TagPassKind kind = TagPassKind::Standard);

  private:
    // Makes the questions forget the controls of this page when it leaves or goes.
    void ForgetBoundControls();

    ui::Panel* statusLine_ = nullptr;
    ui::Panel* clockPart_ = nullptr;
};

}  // namespace nav
