#pragma once
// Qt tests run offscreen: one QApplication for the whole run, and a fixture with an application
// on the Qt platform in scripted mode.

#include <gtest/gtest.h>

#include <string_view>

#include "ui/application.h"
#include "ui/layout.h"
#include "ui/qt/platform.h"

class QtFixture : public ::testing::Test {
  protected:
    QtFixture() {
        qt.Install(app);
        qt.SetScripted(true);
    }
    ui::Form* Load(std::string_view layout) {
        auto* f = app.CreateForm<ui::Form>();
        ui::LoadLayout(*f, layout, "test");
        return f;
    }
    ui::qt::QtView& view() { return qt.View(); }
    template <class W>
    W* widget(const ui::Component& c) {
        return dynamic_cast<W*>(view().WidgetFor(c));
    }

    // The platform outlives the application, as in the program.
    ui::qt::QtPlatform qt;
    ui::Application app;
};
