#pragma once
// The shortest answers that the question pages' checks accept, given through the pages'
// controls, so that a test can walk the sequence with Weiter as a respondent would.

#include <string_view>

#include "ui/form.h"
#include "ui/headless.h"

namespace testing_support {

// Answers the page when it is one that refuses Weiter without answers; any other page is left
// as it is. The grid pages that must be read to their end are scrolled down and the timer is
// given its tick; the platform is any that lets time pass (the headless one, the Qt one).
template <class Platform = ui::HeadlessPlatform>
void AnswerBriefly(ui::Form& page, Platform& platform) {
    auto click = [&](std::string_view name) {
        if (auto* c = page.Find<ui::Control>(name)) c->Click();
    };
    auto type = [&](std::string_view name, std::string_view text) {
        if (auto* e = page.Find<ui::Edit>(name)) e->TypeText(text);
    };
    const std::string_view cls = page.ClassName();
    if (cls == "TFF1") {
        click("CheckBox1");
    } else if (cls == "TFF23") {
        click("CheckBox1");
        type("Edit2", "10");
    } else if (cls == "TBr1") {
        click("compinter_0");
        click("beschft_0");
    } else if (cls == "TBr2") {
        click("stellg_0");
        click("abt_0");
    } else if (cls == "TBr3") {
        click("branche__0");
    } else if (cls == "TBr4") {
        type("Edit1", "50");
        click("RadioButton1");
    } else if (cls == "TBr5") {
        for (const char* n : {"entschphas_1", "entschphas_2", "entschphas_3", "entschphas_4",
                              "entschphas_5", "entschphas_6"})
            click(n);
    } else if (cls == "TBr6") {
        if (auto* s = page.Find<ui::ScrollBox>("ScrollBox1")) s->SetScrollPosition(600);
        platform.Advance(250);
    } else if (cls == "TBr7") {
        // The brand of whichever computer the variant asks about.
        click("bmarke_0");
        click("pmarke_0");
    } else if (cls == "TBr11") {
        click("RadioButton1");
    } else if (cls == "TBr8") {
        // Only the sponsoring magazine of the edition must be answered.
        const auto* name = page.Find<ui::Label>("Label1");
        if (name && (name->Caption() == "Bitora" || name->Caption() == "Ludora"))
            click("RadioButton1");
    } else if (cls == "TBr15") {
        click("RadioButton1");
        click("RadioButton3");
    }
}

}  // namespace testing_support
