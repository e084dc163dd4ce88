#pragma once
// Form layouts: the design-time controls of a form as a small text file, one component a line,
// nesting by indentation (two spaces a level), properties as key=value:
//
//   form Form1 class=TForm1 client=638,434 border=single caption="Quovena"
//     label Label1 at=0,8,625,24 alignment=center fontsize=19 caption="..."
//     groupbox GroupBox1 at=2,308,625,121 fontsize=12
//       label Label3 at=8,19,600,13 caption="..."
//
// The components are created in file order, which becomes the form's component order.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ui/form.h"

namespace ui {

class LayoutError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Creates the components of layout text on form (and sets the form's own properties).
// Throws LayoutError with the line number for anything it does not understand.
void LoadLayout(Form& form, std::string_view layoutUtf8, std::string_view sourceName = "layout");

// A layout read once and built many times (the embedded layouts are kept this way).
struct LayoutLines;
class ParsedLayout {
  public:
    // Throws LayoutError like LoadLayout for a malformed text.
    ParsedLayout(std::string_view layoutUtf8, std::string_view sourceName = "layout");
    // Creates the components on form.
    void Build(Form& form) const;

  private:
    std::string source_;
    std::shared_ptr<const LayoutLines> lines_;
};

// Embedded resources of the build (generated): form layouts and pictures by name.
std::string_view FindFormLayout(std::string_view name);  // empty when missing
std::string_view FindPicture(std::string_view name);     // PNG bytes, empty when missing
// Names of every embedded layout, so a test can load them all.
std::vector<std::string_view> FormLayoutNames();

// Loads the embedded layout of that name; throws LayoutError when it is missing or malformed.
void LoadFormLayout(Form& form, std::string_view name);

}  // namespace ui
