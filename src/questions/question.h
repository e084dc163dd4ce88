#pragma once
// The question classes: every answer the respondent can give lives in one of these objects.
// A question knows its name, holds its answer, the texts of its check messages and pointers
// to the page controls that show it while its page is up, and it writes its answer to the
// answer file and reads it back in exactly the same order of fields.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "texts/texts.h"
#include "ui/components.h"
#include "ui/str.h"

namespace questions {

using ui::String;

class AnswerFile;

// The most options one list question holds; further texts of a list are not loaded.
inline constexpr int kMaxOptions = 55;

// The digits-only key filter of every bound number box: control characters and the digits
// 0 to 9 pass, every other key is dropped.
void ZahlboxKeyPress(ui::Component* sender, char& key);

// The root of the question classes.
class TFrage {
  public:
    virtual ~TFrage() = default;
    TFrage(const TFrage&) = delete;
    TFrage& operator=(const TFrage&) = delete;

    // Restores the answer from the answer file, reading exactly the fields WriteAnswer wrote.
    virtual void ReadAnswer(AnswerFile& file) = 0;
    // Appends the answer to the answer file.
    virtual void WriteAnswer(AnswerFile& file) = 0;
    // Drops every pointer to page controls; called when the page that showed them goes away.
    virtual void ForgetControls() {}

    String Name;

  protected:
    TFrage(texts::Texts& texts, std::string_view name) : Name(name), texts_(texts) {}
    texts::Texts& texts_;
};

// A paragraph mark of the answer file; it holds no answer.
class TFFknickdummy : public TFrage {
  public:
    TFFknickdummy(texts::Texts& texts, std::string_view name) : TFrage(texts, name) {}
    void ReadAnswer(AnswerFile& file) override;
    void WriteAnswer(AnswerFile& file) override;
};

// One free text.
class TFFtext : public TFrage {
  public:
    TFFtext(texts::Texts& texts, std::string_view name) : TFrage(texts, name) {}
    void ReadAnswer(AnswerFile& file) override;
    void WriteAnswer(AnswerFile& file) override;
    void ForgetControls() override { Edit = nullptr; }

    // Copies the bound edit's text into the question.
    virtual bool TakeText();
    // Attaches a page edit and shows the stored text in it.
    virtual void BindEdit(ui::Edit& edit);

    String Text;
    ui::Edit* Edit = nullptr;
};

// One number, held as the typed text and as its value.
class TFFzbox : public TFFtext {
  public:
    TFFzbox(texts::Texts& texts, std::string_view name, int m);
    void ReadAnswer(AnswerFile& file) override;

    // Copies and checks the number of the bound edit.
    virtual bool TakeNumber();
    // Attaches a page edit as a digits-only number box.
    virtual void BindNumberBox(ui::Edit& edit);
    // Appends Text as typed, not re-formatted from Value.
    virtual void WriteRawText(AnswerFile& file);

    String MissingMessage;
    int32_t Value = 0;
};

// A number with an upper limit.
class TFFzboxmax : public TFFzbox {
  public:
    TFFzboxmax(texts::Texts& texts, std::string_view name, int m, int32_t maximum, int t);
    bool TakeNumber() override;

    int32_t Maximum = 0;
    String TooLargeMessage;
};

// One flag shown as a single check box.
class TFFq : public TFrage {
  public:
    TFFq(texts::Texts& texts, std::string_view name) : TFrage(texts, name) {}
    void ReadAnswer(AnswerFile& file) override;
    void WriteAnswer(AnswerFile& file) override;
    void ForgetControls() override { CheckBox = nullptr; }

    bool Ticked = false;
    ui::CheckBox* CheckBox = nullptr;
};

// Yes, no or no answer.
class TFFjn : public TFrage {
  public:
    static constexpr uint8_t kNone = 0, kYes = 1, kNo = 255;

    TFFjn(texts::Texts& texts, std::string_view name, int m);
    void ReadAnswer(AnswerFile& file) override;
    void WriteAnswer(AnswerFile& file) override;
    void ForgetControls() override { YesButton = NoButton = nullptr; }

    String Message;
    uint8_t Answer = kNone;
    ui::RadioButton* YesButton = nullptr;
    ui::RadioButton* NoButton = nullptr;
};

// One choice among radio buttons that the page places at design time.
class TFFrmulti : public TFrage {
  public:
    static constexpr int kMaxButtons = 10;

    TFFrmulti(texts::Texts& texts, std::string_view name, int m);
    void ReadAnswer(AnswerFile& file) override;
    void WriteAnswer(AnswerFile& file) override;
    void ForgetControls() override;

    String Message;
    int16_t Choice = 0;  // 1-based, 0 = none
    std::array<ui::RadioButton*, kMaxButtons> Buttons{};
    uint8_t ButtonCount = 0;
};

// A box that stands instead of a number (such as "less than one year"), and the number.
class TFFqt : public TFrage {
  public:
    TFFqt(texts::Texts& texts, std::string_view name, int m);
    void ReadAnswer(AnswerFile& file) override;
    void WriteAnswer(AnswerFile& file) override;
    void ForgetControls() override;

    std::unique_ptr<TFFzbox> NumberBox;
    bool BoxTicked = false;
    String Message;
    ui::CheckBox* CheckBox = nullptr;
};

// Where the respondent uses a PC: five places (the fifth with a typed place) and a no-PC box.
class TFFSOrt : public TFrage {
  public:
    static constexpr int kOtherPlaceBox = 5, kNoPcBox = 6;

    TFFSOrt(texts::Texts& texts, std::string_view name, int m1, int m2);
    void ReadAnswer(AnswerFile& file) override;
    void WriteAnswer(AnswerFile& file) override;
    void ForgetControls() override;

    // Index 0 is unused so that the indices are the box numbers 1..6.
    std::array<bool, 7> Flags{};
    std::array<ui::CheckBox*, 7> Boxes{};
    String AtLeastOneMessage;
    String OtherPlaceMessage;
    std::unique_ptr<TFFtext> OtherPlace;
};

// Which options a filtered panel shows: one flag per option index and the number of true flags.
struct OptionFilter {
    static constexpr int kSize = 56;
    std::array<bool, kSize> Show{};
    int16_t Count = 0;
};

class TFFqfeld;

// All flags false, no option shown.
void Clear(OptionFilter& f);
// Shows exactly the ticked options of q.
void FromTicks(OptionFilter& f, const TFFqfeld& q);
// Shows the options that a shows and b does not (indices 0..54).
void Difference(OptionFilter& r, const OptionFilter& a, const OptionFilter& b);

// One option of a list question and the button a panel builder made for it.
struct OptionEntry {
    String Text;
    ui::Control* Button = nullptr;
};

// One label a panel builder made, under the character 32 + option index.
struct LabelEntry {
    String Key;
    ui::Label* Label = nullptr;
};

// What single and multiple choice lists share: the options loaded from the text table.
class TOptionList : public TFrage {
  public:
    void ForgetControls() override;

    String Message;
    std::vector<OptionEntry> Options;
    std::vector<LabelEntry> Labels;
    int16_t OptionCount = 0;
    int16_t WidestWidth = 0;
    int16_t SecondWidth = 0;
    OptionFilter Filter;
    bool Filtered = false;
    // One entry per loaded text in text order: the option index, or -1 for a separator.
    std::vector<int16_t> Positions;

  protected:
    TOptionList(texts::Texts& texts, std::string_view name);
    // Loads the texts 10000 + f onwards until the first empty one.
    void LoadOptions(int f);
};

// Multiple choice.
class TFFqfeld : public TOptionList {
  public:
    // m = 999 makes the question ask for confirmation of an empty answer instead of refusing it.
    TFFqfeld(texts::Texts& texts, std::string_view name, int m, int f);
    void ReadAnswer(AnswerFile& file) override;
    void WriteAnswer(AnswerFile& file) override;

    std::array<bool, kMaxOptions> Ticks{};
    bool ConfirmOnly = false;
};

// Single choice.
class TFFrfeld : public TOptionList {
  public:
    TFFrfeld(texts::Texts& texts, std::string_view name, int m, int f);
    void ReadAnswer(AnswerFile& file) override;
    void WriteAnswer(AnswerFile& file) override;

    int16_t Choice = 0;  // 1-based option number, 0 = none
};

// Single choice with an "other" box and its free text.
class TFFkrsonst : public TFrage {
  public:
    TFFkrsonst(texts::Texts& texts, std::string_view name, int m, int o, int f);
    void ReadAnswer(AnswerFile& file) override;
    void WriteAnswer(AnswerFile& file) override;
    void ForgetControls() override;

    String Message;
    std::unique_ptr<TFFrfeld> Single;
    std::unique_ptr<TFFq> OtherBox;
    std::unique_ptr<TFFtext> OtherText;
};

// One row label of a grid and the label the grid builder made for it.
struct RowEntry {
    String Text;
    ui::Label* Label = nullptr;
};

// A grid of check boxes: rows of statements, columns of product areas.
class TFFqrecht : public TFrage {
  public:
    static constexpr int kMaxRows = 21, kMaxColumns = 6;

    TFFqrecht(texts::Texts& texts, std::string_view name, int c, int r);
    void ReadAnswer(AnswerFile& file) override;
    void WriteAnswer(AnswerFile& file) override;
    void ForgetControls() override;

    // Indexed [row 1..21][column 1..6]; index 0 is unused.
    std::array<std::array<bool, kMaxColumns + 1>, kMaxRows + 1> Cells{};
    std::array<std::array<ui::CheckBox*, kMaxColumns + 1>, kMaxRows + 1> CellBoxes{};
    std::vector<RowEntry> RowTexts;
    int16_t RowCount = 0;
    int16_t ColumnCount = 0;
    bool ReadToEnd = false;
};

// A grid that needs a tick in every column; its last row is "none of these".
class TFFqrechtmuss : public TFFqrecht {
  public:
    TFFqrechtmuss(texts::Texts& texts, std::string_view name, int c, int r, int m);

    String Message;
};

// A rating scale answered one item at a time, or a list of plain numbers.
class TFFspruch : public TFrage {
  public:
    static constexpr int kMaxItems = 35, kPoints = 7;

    TFFspruch(texts::Texts& texts, std::string_view name, int m);
    void ReadAnswer(AnswerFile& file) override;
    void WriteAnswer(AnswerFile& file) override;
    void ForgetControls() override;

    // The number of scale items, or 0 when the items are plain numbers.
    int ScaleItems() const;

    String Message;
    std::array<uint8_t, kMaxItems + 1> Items{};               // index 0 unused
    std::array<ui::RadioButton*, kPoints + 1> ItemButtons{};  // index 0 unused
    int16_t CurrentItem = 0;
    bool ItemOptional = false;

  private:
    bool IsScale() const;
    bool IsLegacyName() const;
};

// One software product group: thirteen stages of questions about the group's products.
class TFFprod : public TFrage {
  public:
    static constexpr int kStages = 13, kChoiceStage = 4;

    TFFprod(texts::Texts& texts, std::string_view name, int16_t group);
    // As above with the property questions of stages 11 and 12 given instead of loaded.
    TFFprod(texts::Texts& texts, std::string_view name, int16_t group, const String& property11,
            const String& property12);
    // Reading sets Stage from the resume point that the file carries.
    void ReadAnswer(AnswerFile& file) override;
    void WriteAnswer(AnswerFile& file) override;
    void ForgetControls() override;

    // A property stage is asked unless its question text carries the marker "!!isnich!!".
    static bool PropertyAsked(std::string_view questionText);
    bool StageExists(int s) const;
    // The highest stage that exists: 10, 11 or 12.
    int LastStage() const;

    // The multiple-choice list of stage s, any stage but the choice stage. Another s is a
    // program error: a warning, and an empty list without options stands in for the stage.
    TFFqfeld& MultipleStage(int s);
    const TFFqfeld& MultipleStage(int s) const;
    TFFrfeld& ChoiceStage() { return *choice_; }
    const TFFrfeld& ChoiceStage() const { return *choice_; }

    int16_t Stage = 0;
    std::vector<String> Products;
    int16_t Group = 0;
    int16_t ProductCount = 0;
    std::array<std::unique_ptr<TOptionList>, kStages> Stages;
    ui::Panel* Panel = nullptr;

  private:
    TFFqfeld* Multiple(int s) const;

    bool stage11_ = true, stage12_ = true;
    // The stages by their classes, as built.
    std::array<TFFqfeld*, kStages> multiple_{};
    TFFrfeld* choice_ = nullptr;
    // What a wrong stage number gets, made when first needed.
    mutable std::unique_ptr<TFFqfeld> noStage_;
};

}  // namespace questions
