#pragma once
// The page TBr7: the equipment of the business and the private computer (brand, clock,
// memory, peripherals), and the browser. One form class for twelve entries: the sub-index
// selects which questions the page binds and how the upper ("o") and the lower ("u") half of
// the form are arranged.

#include "navigation/frame.h"
#include "questions/question.h"

namespace pages {

// The question text with its first "#90" replaced by the word; unchanged without a marker.
ui::String ReplaceWordMarker(const ui::String& text, const ui::String& word);

// Fills a header row: the text before the marker, the word (bold when asked) and the rest,
// placed one after the other so that they read as one line. Without a marker l1 takes the
// whole text and the other two are emptied.
void SetHeaderRow(ui::Label& l1, ui::Label& l2, ui::Label& l3, const ui::String& text,
                  const ui::String& word, bool bold);

class TBr7 : public nav::TBr {
  public:
    explicit TBr7(nav::TFragefensterliste& seq);

    // Reads the variant's answers back with the checks in force; false refuses leaving.
    bool gezf_aus();

  protected:
    void FormCreate() override;
    void zeigen(int16_t subIndex) override;
    bool Transfer(bool stopAtRefusal) override;

  private:
    // The word of the "#90" marker for the business (false) or the private computer (true).
    const ui::String& Word(bool isPrivate) const;
    // Stretches the upper answer panel down over the lower half.
    void StretchAnswerPanel();
    void ArrangeBrand(bool isPrivate);
    void ArrangePeripherals(bool isPrivate);
    void ArrangeBrowser();
    void ArrangeNumbers(int16_t subIndex);
    // Puts a number row level with the middle between its label and the bottom of its answer
    // panel, right beside the label, and shows it.
    void PlaceNumberRow(ui::Label& label, ui::Panel& answerPanel, ui::Panel& row, ui::Label& unit,
                        int n);
    template <class T>
    T* Question(const char* name) {
        return dynamic_cast<T*>(Seq.Run().Catalogue->Frage(name));
    }

    int16_t subIndex_ = 0;
    bool bold_ = false;
    questions::TFFrfeld* single_ = nullptr;
    questions::TFFqfeld* multiple_ = nullptr;
    questions::TFFzbox* upperNumber_ = nullptr;
    questions::TFFzbox* lowerNumber_ = nullptr;

    ui::GroupBox* group_ = nullptr;
    ui::Label *l1o_, *l2o_, *l3o_, *lzo_, *tbo_;
    ui::Label *l1u_, *l2u_, *l3u_, *lzu_, *tbu_;
    ui::Panel *fpo_, *tro_, *spalt_, *gru_, *fpu_, *tru_;
    ui::Edit *tfo_, *tfu_;
};

}  // namespace pages
