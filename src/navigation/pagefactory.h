#pragma once
// The page forms by class name. The page sequence names the class of every entry; the pages
// layer registers a creator for each class at start-up, so the sequence can make pages
// without knowing them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ui/form.h"

namespace nav {

class TFragefensterliste;

class PageFactory {
  public:
    // Makes the page form; its FormCreate has not run yet (the sequence raises it).
    using Creator = std::function<std::unique_ptr<ui::Form>(TFragefensterliste&)>;

    void Register(std::string className, Creator creator);
    template <class T>
    void Register(std::string className) {
        Register(std::move(className),
                 [](TFragefensterliste& seq) { return std::make_unique<T>(seq); });
    }
    bool Has(std::string_view className) const;
    // Nothing when no creator is registered for the class.
    std::unique_ptr<ui::Form> Create(std::string_view className, TFragefensterliste& seq) const;

  private:
    std::map<std::string, Creator, std::less<>> creators_;
};

}  // namespace nav
