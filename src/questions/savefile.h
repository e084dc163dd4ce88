#pragma once
// Saving and loading the whole questionnaire: one writer for the save file and the answer
// file, one reader for the save file. The file holds the page, the resume point and the grid
// level, the start mark, the edition code, the elapsed seconds and every question's answer in
// catalogue order.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "questions/answerfile.h"
#include "questions/catalogue.h"

namespace texts {
class TStandardMessidschbox;
}
namespace ui {
class Application;
}

namespace questions {

// The run-wide values of saving and loading. Start-up makes one with these defaults.
struct SaveValues {
    // Where the respondent was in the product-group cycle: 100 x group + stage; groups below
    // ResumePoint div 100 count as finished; -1 when not set.
    std::int32_t ResumePoint = -1;
    // The furthest property grid read to its end: 4 (prodqal4), 3 (prodqal3), 1 (prodqal1), 0.
    std::int16_t ProdqalLevel = 0;
};

// What the writer and the reader use of the running program.
struct SaveContext {
    ui::Application& App;                 // the hourglass cursor and the clock
    texts::TStandardMessidschbox& Boxes;  // warnings of the coding
    const Base64Tables& Tables;
    SaveValues& Values;
};

// Where the page sequence stands when the file is written.
struct PagePlace {
    std::int16_t Current = 0;      // the entry shown
    std::int16_t Block2Index = 0;  // the purchase-decision entry before the second block
    std::int16_t Block3Index = 0;  // the purchase-decision entry before the third block
};

// Shows page entry n of the sequence at the main window's place.
using ShowPageFn = std::function<void(std::int16_t n)>;

// The resume point a save writes when no product-group page set one.
std::int32_t DerivedResumePoint(const PagePlace& place);
// The grid level from the ReadToEnd flags of prodqal4, prodqal3 and prodqal1.
std::int16_t GridLevel(TFrageliste& catalogue);
// Whole seconds from start to now (both in days), ties rounded to even, within 32 bits.
std::int32_t ElapsedSeconds(double start, double now);
// "213" for edition 0, "014" for edition 1, nothing for any other.
String EditionCode(std::uint8_t ausgabe);

// Writes the file. False when it cannot be created or a write failed; an existing file of
// that name then stays as it was.
bool WriteSaveFile(const std::string& fileName, TFrageliste& catalogue, const SaveContext& context,
                   const PagePlace& place);
bool WriteSaveFile(std::unique_ptr<ByteFile> file, TFrageliste& catalogue,
                   const SaveContext& context, const PagePlace& place);

// Reads the file into the catalogue and, on success, shows the stored page. False when the
// file cannot be opened or is not a whole save file: damaged coded lines, no start mark, fewer
// fields than the catalogue reads, no end mark after them, or a page outside 0..lastPage. Then
// no page is shown, no box either, and every answer, stage, the resume point, the grid level
// and the start time are as they were before. A malformed number in a whole file reads as 0,
// with a warning for the first one only.
bool ReadSaveFile(const std::string& fileName, TFrageliste& catalogue, const SaveContext& context,
                  std::int16_t lastPage, const ShowPageFn& showPage);
bool ReadSaveFile(std::unique_ptr<ByteFile> file, TFrageliste& catalogue,
                  const SaveContext& context, std::int16_t lastPage, const ShowPageFn& showPage);

}  // namespace questions
