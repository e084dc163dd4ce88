#pragma once
// What a decoder is made of: a headless application whose boxes only count warnings, the run's
// flags and texts, the catalogue and the coding tables.

#include <string>
#include <string_view>
#include <vector>

#include "decode/decoder.h"
#include "questions/answerfile.h"
#include "questions/catalogue.h"
#include "texts/texts.h"
#include "ui/application.h"
#include "ui/services.h"

namespace decode {

// Every warning of the reader counts as damage; nothing is shown.
class CountingBoxes : public ui::MessageBoxService {
  public:
    ui::BoxResult Show(const ui::MessageBoxRequest& r) override {
        if (Warnings++ == 0) First = r.text;
        return r.buttons == ui::BoxButtons::YesNo ? ui::BoxResult::No : ui::BoxResult::Ok;
    }
    int Warnings = 0;
    std::string First;
};

struct Decoder::Internals {
    Internals();
    CountingBoxes Boxes;
    ui::Application App;
    texts::RunFlags Flags;
    texts::Texts Texts;
    questions::TFrageliste Catalogue;
    questions::Base64Tables Tables;
    std::vector<std::string_view> Fields;  // of the block being decoded, kept for its room
};

}  // namespace decode
