#pragma once
// The question catalogue: it owns every question of the questionnaire in the order of the
// answer file, knows the edition and the moment the respondent started, and finds a question
// by its name.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "questions/question.h"
#include "texts/texts.h"

namespace questions {

// The seventeen product groups in the order of the questionnaire (one list for the program).
using texts::kProductGroups;

class TFrageliste {
  public:
    // Builds every question for the edition (0 Bitora, 1 Ludora); any other edition leaves
    // the catalogue empty. Clears the end-reached flag of the run.
    TFrageliste(texts::Texts& texts, uint8_t ausgabe);
    TFrageliste(const TFrageliste&) = delete;
    TFrageliste& operator=(const TFrageliste&) = delete;

    // The first question whose name equals name, letters A-Z compared without regard to case.
    // A name that is not there is a program error: a warning box, and the result is null.
    TFrage* Frage(std::string_view name);

    std::size_t QuestionCount() const { return questions_.size(); }
    TFrage& QuestionAt(std::size_t i) { return *questions_[i]; }
    const TFrage& QuestionAt(std::size_t i) const { return *questions_[i]; }

    // The number of fields that the questions write to the answer file and read back from it.
    // It follows from the questions alone, whatever their answers.
    std::size_t AnswerFieldCount();

    uint8_t Ausgabe = 0;
    // When the respondent started, in days since 1899-12-30.
    double StartTime = 0;

  private:
    void Add(std::unique_ptr<TFrage> q);
    void Build();

    texts::Texts& texts_;
    std::vector<std::unique_ptr<TFrage>> questions_;
    std::size_t answerFields_ = 0;  // counted when first asked for
};

}  // namespace questions
