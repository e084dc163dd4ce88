#include "app/startup.h"

namespace app {

ui::Form* StartProgram(ui::Application& app, int /*edition*/, ProgramHooks /*hooks*/) {
    app.Title = "Quovena - Fragebogen";
    auto* f = app.CreateForm<ui::Form>();
    f->SetClassName("TForm1");
    f->SetName("Form1");
    f->SetClientSize(638, 434);
    f->SetCaption("Quovena");
    return f;
}

}  // namespace app
