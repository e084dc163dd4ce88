#pragma once
// The Win32 half of the scenario driver's entry: the same commands act on the real Windows
// controls. Only quovena-script's main and its tests include this.

#include <iostream>
#include <string>

#include "app/script/driver.h"
#include "ui/win32/platform.h"

namespace script {

// Acts like a respondent on the real controls. Sizes come from the headless metrics, so that
// the transcript is the same as a headless run's, unless realMetrics asks for the fonts' own.
class Win32Actor : public Actor {
  public:
    explicit Win32Actor(bool realMetrics = false) : realMetrics_(realMetrics) {
        // A failed call of the view is the run's fault, not silence.
        platform.OnFailure = [](const std::string& what) {
            std::cerr << "quovena-script: " << what << "\n";
        };
    }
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
        return platform.View().Screenshot(f, path, error);
    }
    void Settle() override { platform.ProcessEvents(); }

    ui::win32::Win32Platform platform;

  private:
    bool realMetrics_;
};

}  // namespace script
