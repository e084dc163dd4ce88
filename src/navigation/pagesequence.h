#pragma once
// The questionnaire as a fixed sequence of page entries, and the navigation between them:
// Next and Back with their skip rules, Save, the answer-file write and the close question.
// One page form is current at a time; the sequence creates it and releases it, and the page
// it leaves is freed once the event that left it has ended.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "navigation/pagefactory.h"
#include "navigation/run.h"
#include "ui/components.h"

namespace nav {

struct PageEntry {
    std::string FormClass;   // the page form class to create
    int16_t TextNumber = 0;  // the window title is text TextNumber + 100
    int16_t SubIndex = 0;    // the variant the page's zeigen shows
};

class TFragefensterliste {
  public:
    static constexpr int kCapacity = 151;

    // Builds the sequence for the catalogue's edition; switches validation on and the
    // closing-by-program flag off.
    TFragefensterliste(RunObjects& run, const PageFactory& factory);
    TFragefensterliste(const TFragefensterliste&) = delete;
    TFragefensterliste& operator=(const TFragefensterliste&) = delete;

    RunObjects& Run() const { return run_; }
    texts::Texts& Texts() const { return *run_.Texts; }
    texts::RunFlags& Flags() const { return *run_.Flags; }
    ui::Application& App() const { return *run_.App; }

    // New: the first entry at the main window's place.
    void Start();
    // Creates the page of entry n at the given outer bounds and shows it.
    void ShowPage(int16_t n, int left, int top, int width, int height);
    int16_t CurrentSubIndex() const;
    void Next();
    void Back();
    // The page has already stored its answers without checks.
    void Save();
    bool SaveWithDialog();
    bool WriteFile(const std::string& fileName);
    // The close question of a page window closed by the respondent.
    void ConfirmQuit(bool& permission);
    // Whether the skip rules show entry k (only the equipment entries are conditional).
    bool IsEntryShown(int k);

    int16_t Count() const { return count_; }
    // Entry k; an empty entry (no form class) for a k outside the sequence.
    const PageEntry& Entry(int k) const;

    int16_t Current = 0;
    ui::Form* Page = nullptr;
    std::array<PageEntry, kCapacity> Entries{};
    ui::Panel* StatusPanel = nullptr;
    int16_t Last = 0;
    int16_t Block2Index = 0;
    int16_t Block3Index = 0;
    int16_t FirstEquipmentIndex = 0;

    // Told after every ShowPage, when the page has its caption and bounds.
    std::function<void(int entry, ui::Form& page)> OnPageShown;

  private:
    struct Bounds {
        int left = 0, top = 0, width = 0, height = 0;
    };
    void Append(std::string formClass, int textNumber, int subIndex);
    void AppendGroups(int from, int to);
    Bounds PageBounds() const;
    bool PcwoTicked(int box);
    int BeschftAnswer();
    int EntschebAnswer();
    void ProgramError(const String& what);

    RunObjects& run_;
    const PageFactory& factory_;
    int16_t count_ = 0;
};

}  // namespace nav
