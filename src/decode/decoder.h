#pragma once
// Decodes one coded block with the program's own reader into the catalogue, and takes the
// answers out as a row of the data set. A decoder holds its own catalogue and texts, so each
// thread uses one of its own.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "decode/scanner.h"
#include "decode/variables.h"

namespace decode {

// The page entries of the questionnaire run from 0 to this one, the end page. The answer file
// that the end page writes carries it; a save file carries a question page.
inline constexpr std::int16_t kEndPage = 83;

// The values of the file itself, besides the answers.
struct FileValues {
    std::int32_t Page = 0;
    std::int32_t ResumePoint = 0;
    std::int32_t GridLevel = 0;
    std::int32_t Elapsed = 0;  // seconds
    std::string Edition;       // "213" or "014"
    bool EndFile() const { return Page == kEndPage; }
};

struct Decoded {
    Damage Why = Damage::None;
    std::string Detail;
    FileValues Values;
    Row Answers;
    // The variables whose values were outside their range: kept as missing.
    std::vector<std::string> Quality;
};

class Decoder {
  public:
    // A decoder for the threads needs no labels; the one whose variables describe the data
    // set has them.
    explicit Decoder(bool labels = true);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Decodes a block that the scanner found whole. A damaged block is handed back with its
    // damage and without answers.
    Decoded Decode(const Block& block);

    const Variables& Vars() const { return *vars_; }
    // The number of fields the catalogue's answers fill.
    int AnswerFields() const { return answerFields_; }

    // The program's own writer, for tests and benchmarks: the file of the answers that fill()
    // puts into a fresh catalogue.
    struct Internals;
    Internals& Inside() { return *in_; }

  private:
    void PlaceFields();

    std::unique_ptr<Internals> in_;
    std::unique_ptr<Variables> vars_;
    int answerFields_ = 0;
};

}  // namespace decode
