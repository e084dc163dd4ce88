#pragma once
// The Qt half of the scenario driver's entry: the same commands act on the real widgets.
// Only quovena-script's main and its tests include this.

#include <string>
#include <utility>

#include "app/script/driver.h"
#include "ui/qt/platform.h"

namespace script {

// Acts like a respondent on the real widgets. Sizes come from the headless metrics, so that
// the transcript is the same as a headless run's, unless realMetrics asks for the fonts' own.
class QtActor : public Actor {
  public:
    explicit QtActor(bool realMetrics = false) : realMetrics_(realMetrics) {}
    void InstallServices(ui::Application& app) override {
        platform.SetScripted(true);
        platform.Install(app, realMetrics_);
        // The same system formats as the headless platform's.
        ui::HeadlessPlatform headless;
        platform.DateFormat = headless.DateFormat;
        platform.TimeFormat = headless.TimeFormat;
    }
    void SetPumps(MainPump main, ModalPump modal) override {
        platform.MainPump = std::move(main);
        platform.ModalPump = std::move(modal);
    }
    void SetNow(const ui::DateTime& t) override { platform.SetNow(t); }
    void Advance(long long ms) override { platform.Advance(ms); }
    ui::ViewObserver* InnerView() override { return &platform.View(); }

    void Click(ui::Component& c) override { platform.View().ClickComponent(c); }
    void Type(ui::Edit& e, const std::string& keys) override { platform.View().TypeInto(e, keys); }
    void Clear(ui::Edit& e) override { platform.View().ClearEdit(e); }
    void Scroll(ui::ScrollBox& s, int position) override { platform.View().ScrollTo(s, position); }
    void Hover(ui::Control& c) override { platform.View().HoverOver(c); }
    void Close(ui::Form& f) override { platform.View().CloseWindow(f); }
    ui::BoxResult ShowBox(const ui::MessageBoxRequest& r, ui::BoxResult answer) override {
        platform.BoxAnswers.clear();
        platform.BoxAnswers.push_back(answer);
        return platform.Show(r);
    }
    bool Screenshot(ui::Form& f, const std::string& path, std::string& error) override {
        platform.ProcessEvents();
        if (platform.View().Screenshot(f, path)) return true;
        error = "cannot save a screenshot to " + path;
        return false;
    }
    void Settle() override { platform.ProcessEvents(); }
    bool Key(ui::Form& f, const std::string& name, std::string& error) override {
        static const std::pair<const char*, std::pair<int, Qt::KeyboardModifiers>> kKeys[] = {
            {"Tab", {Qt::Key_Tab, Qt::NoModifier}},
            {"Backtab", {Qt::Key_Backtab, Qt::ShiftModifier}},
            {"Enter", {Qt::Key_Return, Qt::NoModifier}},
            {"Space", {Qt::Key_Space, Qt::NoModifier}},
            {"Up", {Qt::Key_Up, Qt::NoModifier}},
            {"Down", {Qt::Key_Down, Qt::NoModifier}},
            {"Left", {Qt::Key_Left, Qt::NoModifier}},
            {"Right", {Qt::Key_Right, Qt::NoModifier}},
            {"Home", {Qt::Key_Home, Qt::NoModifier}},
            {"End", {Qt::Key_End, Qt::NoModifier}},
            {"Ctrl+Home", {Qt::Key_Home, Qt::ControlModifier}},
            {"Ctrl+End", {Qt::Key_End, Qt::ControlModifier}},
        };
        for (const auto& [n, k] : kKeys)
            if (name == n) {
                if (platform.View().PressKey(f, k.first, k.second)) return true;
                error = "the window is not on the screen";
                return false;
            }
        error = "unknown key " + name;
        return false;
    }
    ui::Component* Focused() override { return platform.View().FocusedComponent(); }

    ui::qt::QtPlatform platform;

  private:
    bool realMetrics_;
};

}  // namespace script
