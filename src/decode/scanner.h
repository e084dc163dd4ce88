#pragma once
// Finds the coded blocks of answer files in any text: a whole file, an attachment or a message
// body into which a respondent pasted the block, perhaps quoted with "> ", with CR LF, LF, CR
// or CR CR LF line ends, trailing blanks, lines re-wrapped or joined, or a signature after it. The
// scanner works line by line on bytes fed in any pieces, so that its memory does not depend on the
// size of the input.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace decode {

// Why a block (or an input without one) cannot be decoded.
enum class Damage {
    None,
    NoStartMark,      // no coded start mark anywhere
    NoHeader,         // the start mark has no coded header line before it
    NotBase64,        // a line between the marks holds bytes outside the BASE64 alphabet
    WrongLineLength,  // a coded line is longer or shorter than the coding writes it
    DataEndEarly,     // the block stops before its end mark
    FieldCountWrong,  // the block holds more or fewer fields than the catalogue
    EditionUnknown,   // the edition code is neither of the two editions'
    NotANumber,       // a number or flag field holds something else
    PageOutOfRange,   // the saved page is not a page of the questionnaire
    TooLarge,         // a block or a message beyond every size an answer file can have
    Unreadable,       // the input cannot be opened or read
    NoAnswerFile,     // a message without any answer file: listed, not damaged
};

// The short code of a damage for report.csv ("no-start-mark") and its text for people.
const char* DamageCode(Damage d);
const char* DamageText(Damage d);

// The coded lines of the start mark and of the end mark, made by the program's own writer.
const std::string& CodedStartMark();
const std::string& CodedEndMark();

// One block as found: its lines in the form the writer made them (header, start mark, body,
// end mark, each ended by carriage return and line feed), or the damage that stopped it.
struct Block {
    std::string Coded;
    Damage Why = Damage::None;
    std::string Detail;  // the line the damage was found in, for people
    long Line = 0;       // the line of the input at which the block starts (1-based)
};

// A line as it counts for the coding: quote marks, leading and trailing blanks and the line
// end removed.
std::string_view NormalizeLine(std::string_view line);

class BlockScanner {
  public:
    // No answer file has more coded lines than this, or more coded bytes (every free text at
    // full length).
    static constexpr long kMaxBlockLines = 20000;
    static constexpr std::size_t kMaxBlockBytes = 20000 * 74;
    // A mail program may have joined a whole block into one line: lines are kept up to a
    // block's size; longer ones are never part of one and are dropped.
    static constexpr std::size_t kMaxBlockLine = kMaxBlockBytes;

    explicit BlockScanner(std::function<void(Block&&)> onBlock);

    // Bytes of the input, in pieces of any size.
    void Feed(std::string_view bytes);
    // The input has ended: a block still open is reported as ending early.
    void Finish();
    // After Finish: ready for a new text, as a new scanner with the same sink would be.
    void Restart();

    // The number of blocks reported so far.
    long Blocks() const { return blocks_; }

  private:
    void Line(std::string_view part);
    std::size_t MaxLine() const;
    void Collect(std::string_view part);
    void EndOfLine();
    void TakeLine(std::string_view line);
    void TakeWhole(std::string_view line);
    void StartBlock();
    void CloseBlock();
    void Emit(Damage why, std::string detail);

    std::function<void(Block&&)> onBlock_;
    const std::string* start_;
    const std::string* end_;
    std::string line_;  // the line being collected
    bool overlong_ = false;
    long lineNumber_ = 0;
    long blocks_ = 0;

    // Outside a block: the last non-empty line, the header of a block that may follow.
    std::string previous_;
    long previousLine_ = 0;

    bool inBlock_ = false;
    Block block_;
    std::string body_;  // coded body lines, each with its line end
    long bodyLines_ = 0;
    Damage firstDamage_ = Damage::None;
    std::string damageDetail_;
    int foreignRun_ = 0;  // consecutive lines that are not coded
};

}  // namespace decode
