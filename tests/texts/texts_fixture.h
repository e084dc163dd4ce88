#pragma once
// A headless application with the run-wide text objects of one edition.

#include <string>

#include "support/test_support.h"
#include "texts/texts.h"
#include "ui/str.h"

namespace texts_test {

// Windows-1252 bytes of a UTF-8 literal, so that tests can spell umlauts plainly.
inline ui::String W(const std::string& utf8) {
    return ui::FromUtf8Lossy(utf8);
}

inline const ui::String kGuardTail = W("(Bitte OK drücken und auf Systemfehler warten)");

struct TextsEnv {
    explicit TextsEnv(int edition = 0) : texts(h.app, flags, edition) {}
    testing_support::HeadlessApp h;
    texts::RunFlags flags;
    texts::Texts texts;

    const std::vector<ui::BoxRecord>& boxes() const { return h.platform.Boxes; }
};

}  // namespace texts_test
