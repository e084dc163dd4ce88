#pragma once
// The real pages with a few steps of a respondent: the places of the first usage page, Weiter
// and Zurück, and the boxes shown.

#include <string>
#include <vector>

#include "pages_fixture.h"

namespace pagetest {

template <class Base>
class PageSteps : public Base {
  protected:
    template <class T>
    T& Q(const char* name) {
        return *dynamic_cast<T*>(this->catalogue->Frage(name));
    }
    // The places question of the first usage page: 1 at work, 2 at home.
    void UsesPc(bool atWork, bool atHome) {
        auto& pcwo = Q<questions::TFFSOrt>("pcwo");
        pcwo.Flags[1] = atWork;
        pcwo.Flags[2] = atHome;
    }
    // Clicks Weiter (or Zurück) on the shown page and lets the released page go.
    void Next() {
        dynamic_cast<nav::TBr*>(this->seq->Page)->KWeiter->Click();
        this->h->app.ProcessDeferred();
    }
    void Back() {
        dynamic_cast<nav::TBr*>(this->seq->Page)->KVorige->Click();
        this->h->app.ProcessDeferred();
    }
    nav::TBr& Page() { return *dynamic_cast<nav::TBr*>(this->seq->Page); }
    // The texts of the boxes shown since the last call.
    std::vector<std::string> TakeBoxes() {
        std::vector<std::string> r;
        for (const auto& b : this->h->platform.Boxes) r.push_back(b.request.text);
        this->h->platform.Boxes.clear();
        return r;
    }
};

using PersonalTest = PageSteps<PagesTest>;
using PersonalEdition1Test = PageSteps<PagesEdition1Test>;

}  // namespace pagetest
