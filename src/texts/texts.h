#pragma once
// The numbered text table and its loaders, the placeholder code table, the product-group
// phrases and the message-box object. One Texts object lives for the whole run.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/application.h"
#include "ui/str.h"

namespace texts {

using ui::String;

// Run-wide flags that the navigation, the pages and the file writer share.
struct RunFlags {
    bool ValidationOn = true;
    bool ClosingByProgram = false;
    bool EndReached = false;
};

// The raw text table of the build (Windows-1252). A number without a text gives "".
std::string_view RawText(int number);
// Every number of the table, ascending.
const std::vector<int>& TextNumbers();

// The seventeen product groups in the order of the questionnaire.
inline constexpr std::array<int, 17> kProductGroups = {140, 150, 160, 170, 180, 190, 210, 220, 230,
                                                       240, 250, 260, 280, 290, 300, 310, 320};

// A raw text lookup by number; the phrase builder takes one so that it can run on any table.
using RawLookup = std::function<std::string_view(int)>;

// The result of building one product-group phrase.
struct GroupPhrase {
    String text;             // the first part
    String rest;             // what did not fit on the first line
    int templateNumber = 0;  // the template's text number, 0 when the item selects none
    String guardMessage;     // the loop guard's warning, empty when it did not trip
    bool GuardTripped() const { return !guardMessage.empty(); }
};

// The template text number of a phrase item (1..21 and the hints 201..220), 0 for none.
int GroupTemplateNumber(int group, int item);
// Builds the phrase of a template item for a group from the raw texts of lookup, stopping at
// a tripped loop guard. Question numbers (items 100..199) are not templates: see LoadGroupText.
GroupPhrase ComposeGroupPhrase(const RawLookup& raw, int group, int item);

// Yes/No questions, information and warning boxes with their three titles.
class TStandardMessidschbox {
  public:
    // Titles are loaded raw and cut at 50 characters, in the order question, information, warning.
    TStandardMessidschbox(ui::Application& app, int questionTitle = 302, int infoTitle = 300,
                          int warnTitle = 309);
    bool Ask(const String& text);           // Yes default; false when the box cannot be shown
    bool AskNoDefault(const String& text);  // No default; false when the box cannot be shown
    void Inform(const String& text);
    void Warn(const String& text);

    const String& QuestionTitle() const { return questionTitle_; }
    const String& InfoTitle() const { return infoTitle_; }
    const String& WarnTitle() const { return warnTitle_; }

  private:
    ui::Application& app_;
    String questionTitle_, infoTitle_, warnTitle_;
};

// The placeholder code table: "#" followed by one code character 32..126.
class Teinzeichencode {
  public:
    explicit Teinzeichencode(int edition);
    char Escape() const { return '#'; }
    // The replacement of a code character, "" when it has none.
    const String& Entry(unsigned char code) const;

  private:
    std::array<String, 95> entries_;
};

// Everything the loaders need: the application (for boxes and the fatal stop), the flags,
// the message-box object and the code table, created in that order.
class Texts {
  public:
    Texts(ui::Application& app, RunFlags& flags, int edition);

    ui::Application& App() const { return app_; }
    RunFlags& Flags() const { return flags_; }
    int Edition() const { return edition_; }
    TStandardMessidschbox& Boxes() { return *boxes_; }
    const Teinzeichencode& Codes() const { return *codes_; }

    String Raw(int n) const;               // raw load, cut at 255
    String LoadText(int n);                // expanded
    String LoadMessage(int n);             // text 300 + n, expanded
    String LoadHint(int n) const;          // text 6000 + n, raw
    String LoadHintExpanded(int n);        // text 6000 + n, expanded
    String LoadQuestionText(int n) const;  // "" for 0, else text 9000 + n raw
    // Expands placeholders in place, cut at max. Trips the loop guard (warning, flag, fatal
    // stop of the application with code 0) when a pass makes no progress; returns false then.
    bool Expand(String& text, std::size_t max = ui::kMaxString);

    // Product-group phrases: the text of item for group G, the overflow in PhraseRest().
    String LoadGroupText(int group, int item);
    const String& PhraseRest() const { return phraseRest_; }

  private:
    ui::Application& app_;
    RunFlags& flags_;
    int edition_;
    std::unique_ptr<TStandardMessidschbox> boxes_;
    std::unique_ptr<Teinzeichencode> codes_;
    String phraseRest_;
};

}  // namespace texts
