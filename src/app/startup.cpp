/*
 * Sets the title first, so it is already in place while TForm1 is constructed.
 */
#include "app/startup.h"

#include "app/Strtfnst.h"

namespace app {

ui::Form* StartProgram(ui::Application& app, int edition, ProgramHooks hooks) {
    app.Title = "Quovena - Fragebogen";
    return app.CreateForm<TForm1>(edition, std::move(hooks));
}

}  // namespace app
