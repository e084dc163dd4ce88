#pragma once
// A small program for driver tests: a main window with a check box in a disabled group, an edit
// for digits with a hint, a button that asks a question and ends the program on Yes, one that
// opens a modal dialog, one that runs an open dialog, and a grid of unnamed check boxes in a
// scroll box.

#include "ui/application.h"
#include "ui/form.h"

namespace probe {

inline ui::Form* Build(ui::Application& app) {
    auto* main = app.CreateForm<ui::Form>();
    main->SetName("Main");
    main->SetClassName("TMain");
    main->SetCaption("Haupt");
    main->SetClientSize(300, 200);
    auto* ask = main->Create<ui::Button>(main);
    ask->SetName("Ask");
    ask->SetBounds(8, 8, 80, 25);
    ask->SetCaption("&Frage");
    ask->OnClick = [&app](ui::Component*) {
        ui::MessageBoxRequest r{"Frage", "Wirklich?\r\nJa?", ui::BoxButtons::YesNo,
                                ui::BoxIcon::Question, ui::BoxResult::No};
        if (app.MessageBox(r) == ui::BoxResult::Yes) app.Terminate();
    };
    auto* group = main->Create<ui::GroupBox>(main);
    group->SetName("Group");
    group->SetBounds(8, 40, 200, 50);
    group->SetEnabled(false);
    auto* box = main->Create<ui::CheckBox>(group);
    box->SetName("Box");
    box->SetBounds(8, 16, 100, 17);
    auto* edit = main->Create<ui::Edit>(main);
    edit->SetName("Zahl");
    edit->SetBounds(8, 100, 60, 21);
    edit->SetMaxLength(3);
    edit->SetHint("Eine Zahl");
    edit->OnKeyPress = [](ui::Component*, char& key) {
        if (!((key >= '0' && key <= '9') || key == 8)) key = 0;
    };
    auto* modal = main->Create<ui::Button>(main);
    modal->SetName("Modal");
    modal->SetBounds(100, 8, 80, 25);
    modal->SetCaption("&Dialog");
    modal->OnClick = [&app](ui::Component*) {
        auto* d = app.CreateForm<ui::Form>();
        d->SetClassName("TDialog");
        d->SetCaption("Dialog");
        d->SetClientSize(200, 100);
        auto* ok = d->Create<ui::BitBtn>(d);
        ok->SetName("OK");
        ok->SetBounds(60, 60, 75, 25);
        ok->SetCaption("OK");
        d->ShowModal();
        d->Release();
    };
    auto* open = main->Create<ui::Button>(main);
    open->SetName("Open");
    open->SetBounds(190, 8, 80, 25);
    open->SetCaption("&Laden");
    open->OnClick = [main](ui::Component*) {
        auto* dlg = main->Create<ui::OpenDialog>();
        dlg->Title =
            "Datei \xF6"
            "ffnen";
        if (dlg->Execute()) main->SetCaption(ui::FromUtf8Lossy(dlg->FileName));
    };
    // A grid of unnamed check boxes, three columns and five rows, in a scroll box that shows
    // two rows at a time; made column by column, so that only their places give their order.
    auto* list = main->Create<ui::ScrollBox>(main);
    list->SetName("Liste");
    list->SetBounds(220, 40, 76, 60);
    list->SetBorderSingle(false);
    auto* grid = main->Create<ui::Panel>(list);
    grid->SetName("Raster");
    grid->SetBounds(0, 0, 60, 150);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 5; ++r) {
            auto* cell = main->Create<ui::CheckBox>(grid);
            cell->SetBounds(4 + 18 * c, 5 + 30 * r, 17, 12);
        }
    list->UpdateScrollRange();
    return main;
}

// Clicks, typing through the key filter, a hint, grid cells by row and column (one out of
// view until the grid is scrolled), a file dialog, a modal window closed by its
// button and one closed by the title bar, a box answered by default and one answered Yes,
// which ends the program.
inline std::vector<std::string> Script() {
    return {"# a comment",
            "",
            "click Box",
            "hover Zahl",
            "type Zahl \"1x2\\b345\"",
            "show Zahl",
            "click Raster[1,2]",
            "click Raster[4,3]",
            "scroll Liste 90",
            "click Raster[4,3]",
            "show Raster[1,2]",
            "show Raster[4,3]",
            "file /tmp/x.bto",
            "click Open",
            "click Modal",
            "click OK",
            "click Modal",
            "close",
            "click Ask",
            "reply yes",
            "click Ask"};
}

inline const char* ExpectedTranscript() {
    return "window TMain \"Haupt\"\n"
           "ignored Box disabled\n"
           "hint \"Eine Zahl\"\n"
           "TEdit Zahl tag=0 at=8,100,60,21 visible=1 enabled=1 text=\"134\" hint=\"Eine Zahl\"\n"
           "ignored Raster[4,3] out of view\n"
           "TCheckBox - tag=0 at=22,5,17,12 visible=1 enabled=1 checked=1\n"
           "TCheckBox - tag=0 at=40,95,17,12 visible=1 enabled=1 checked=1\n"
           "dialog open \"Datei öffnen\" -> /tmp/x.bto\n"
           "window TDialog \"Dialog\"\n"
           "window TDialog \"Dialog\"\n"
           "box ask-no-default \"Frage\" \"Wirklich?\\nJa?\" -> no\n"
           "box ask-no-default \"Frage\" \"Wirklich?\\nJa?\" -> yes\n"
           "end\n";
}

}  // namespace probe
