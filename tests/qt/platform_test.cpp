// The Qt platform: message boxes, file dialogs, clock, timers and message loops; and the
// conversions between the classic notations and Qt's.
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "qt/qt_fixture.h"
#include "support/test_support.h"
#include "ui/qt/desktop.h"
#include "ui/qt/fonts.h"
#include "ui/qt/text.h"

namespace {

using ui::BoxButtons;
using ui::BoxIcon;
using ui::BoxResult;

// Drives an application through the Qt platform and compares what the calls return with what the
// real boxes, dialogs, labels and windows show. The tests on QtFixture start in scripted mode, so
// answers are queued before a call and logged after it; those that want a real box or dialog
// switch scripting off first. Hooks such as OnBoxShown run while a box or dialog is up. Where a
// call blocks in a loop of its own, whatever ends that loop is arranged beforehand, by a hook, a
// zero timer or a timer handler. The conversion tests call plain functions and need no
// application.
TEST_F(QtFixture, ScriptedBoxesAreAnsweredOnTheirRealButtons) {
    struct Case {
        BoxButtons buttons;
        BoxIcon icon;
        BoxResult defaultButton;
        // Without a value nothing is queued, and the box is answered with its default button: the
        // second row expects Yes, the third No, from the same pair of buttons.
        std::optional<BoxResult> queued;
        BoxResult expected;
        QMessageBox::Icon qtIcon;
        QStringList texts;
    };
    // The fourth row queues Yes for a box that has just an OK button; the result is still Ok, so a
    // queued answer without a matching button does not leak out to the caller.
    const Case cases[] = {
        {BoxButtons::YesNo,
         BoxIcon::Question,
         BoxResult::Yes,
         BoxResult::No,
         BoxResult::No,
         QMessageBox::Question,
         {"&Ja", "&Nein"}},
        {BoxButtons::YesNo,
         BoxIcon::Question,
         BoxResult::Yes,
         std::nullopt,
         BoxResult::Yes,
         QMessageBox::Question,
         {"&Ja", "&Nein"}},
        {BoxButtons::YesNo,
         BoxIcon::Question,
         BoxResult::No,
         std::nullopt,
         BoxResult::No,
         QMessageBox::Question,
         {"&Ja", "&Nein"}},
        {BoxButtons::Ok,
         BoxIcon::Information,
         BoxResult::Ok,
         BoxResult::Yes,
         BoxResult::Ok,
         QMessageBox::Information,
         {"OK"}},
        {BoxButtons::Ok,
         BoxIcon::Warning,
         BoxResult::Ok,
         std::nullopt,
         BoxResult::Ok,
         QMessageBox::Warning,
         {"OK"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        if (c.queued) qt.BoxAnswers.push_back(*c.queued);
        bool shown = false;
        // Set anew in each round before MessageBox runs, because the expectations in it refer to
        // the current row.
        qt.OnBoxShown = [&](QMessageBox& box) {
            shown = true;
            EXPECT_TRUE(box.isVisible());
            EXPECT_EQ(box.windowTitle(), QString("Quovena"));
            EXPECT_EQ(box.text(), QString::fromUtf8("Möchten Sie \"weiter\"?"));
            EXPECT_EQ(box.icon(), c.qtIcon);
            QStringList texts;
            for (QAbstractButton* b : box.buttons()) texts << b->text();
            // The order of the buttons depends on the platform's dialog layout, so the texts are
            // compared sorted: "&Ja" before "&Nein".
            texts.sort();
            EXPECT_EQ(texts, c.texts);
            QPushButton* def = box.defaultButton();
            // A failed assertion leaves the lambda here, before def is used; the test body itself
            // goes on.
            ASSERT_NE(def, nullptr);
            EXPECT_EQ(def->text(), c.defaultButton == BoxResult::No ? "&Nein"
                                   : c.buttons == BoxButtons::Ok    ? "OK"
                                                                    : "&Ja");
        };
        // The byte F6 is "ö" in Windows-1252. The literal is split behind it because the "c" that
        // follows is a hex digit and would be read as part of the escape.
        ui::MessageBoxRequest r{"Quovena",
                                "M\xF6"
                                "chten Sie \"weiter\"?",
                                c.buttons, c.icon, c.defaultButton};
        EXPECT_EQ(app.MessageBox(r), c.expected);
        // Without this check a box that was not shown would pass unnoticed, as the expectations in
        // the hook would not run.
        EXPECT_TRUE(shown);
        ASSERT_FALSE(qt.Boxes.empty());
        EXPECT_EQ(qt.Boxes.back().result, c.expected);
    }
    EXPECT_TRUE(qt.BoxAnswers.empty());
}

// The default is Yes and the click goes to No, so the result can't come from the default button.
TEST_F(QtFixture, UnscriptedBoxRunsUntilTheRespondentAnswers) {
    qt.SetScripted(false);
    qt.OnBoxShown = [](QMessageBox& box) {
        QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
    };
    ui::MessageBoxRequest r{"Quovena", "Beenden?", BoxButtons::YesNo, BoxIcon::Question,
                            BoxResult::Yes};
    EXPECT_EQ(app.MessageBox(r), BoxResult::No);
}

TEST_F(QtFixture, FileDialogs) {
    // One request serves both halves of the test, so the scripted and the real dialog are asked
    // for the same thing.
    ui::FileDialogRequest r;
    r.save = true;
    r.title = "Fragebogen speichern";
    r.defaultExt = "bto";
    r.filter = "Fragebogen (*.bto)|*.bto|Alle Dateien|*.*";
    r.overwritePrompt = true;

    // Scripted: the queued results, then cancel, and no dialog on the screen.
    qt.DialogAnswers = {std::string("/tmp/a.bto"), std::nullopt};
    EXPECT_EQ(app.Dialogs->Run(r), std::optional<std::string>("/tmp/a.bto"));
    EXPECT_EQ(app.Dialogs->Run(r), std::nullopt);
    // The queue is empty by now, and an empty queue counts as cancelled, like the queued nullopt
    // before it.
    EXPECT_EQ(app.Dialogs->Run(r), std::nullopt);
    // Cancelled runs are logged as well: one with a file and two without make three.
    EXPECT_EQ(qt.Dialogs.size(), 3u);

    // The real dialog: the filter, the default extension and the overwrite prompt.
    qt.SetScripted(false);
    testing_support::TempDir dir;
    qt.OnDialogShown = [&](QFileDialog& d) {
        EXPECT_EQ(d.windowTitle(), QString("Fragebogen speichern"));
        // The first name already carries its pattern and stays as it is; "Alle Dateien" has none,
        // so "(*.*)" is added.
        EXPECT_EQ(d.nameFilters(), (QStringList{"Fragebogen (*.bto)", "Alle Dateien (*.*)"}));
        EXPECT_EQ(d.defaultSuffix(), QString("bto"));
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_FALSE(d.testOption(QFileDialog::DontConfirmOverwrite));
        // Chosen without an extension, so that the ".bto" of the result has to come from the
        // default suffix.
        d.selectFile(QString::fromStdString(dir.file("antwort")));
        // Called by name because accept is a protected member of QFileDialog.
        QMetaObject::invokeMethod(&d, "accept");
    };
    EXPECT_EQ(app.Dialogs->Run(r), std::optional<std::string>(dir.file("antwort.bto")));
}

TEST(QtConversions, FileFiltersAndDatePatterns) {
    // The classic filter alternates names and patterns between bars. Several patterns are parted
    // by semicolons there and by spaces in Qt, so "*.txt;*.doc" becomes "(*.txt *.doc)".
    const std::pair<const char*, const char*> filters[] = {
        {"Fragebogen (*.bto)|*.bto|Alle Dateien|*.*", "Fragebogen (*.bto);;Alle Dateien (*.*)"},
        {"Texte|*.txt;*.doc", "Texte (*.txt *.doc)"},
        {"", ""},
    };
    for (auto [classic, qt] : filters)
        EXPECT_EQ(ui::qt::QtFileFilter(classic), QString(qt)) << classic;

    // What the classic side does not take over falls away with its separators: the time zone,
    // AM/PM, the weekday and quoted text. Month names become numbers, so "dddd, d. MMMM yyyy"
    // gives "d. MM yyyy".
    const std::pair<const char*, const char*> patterns[] = {
        {"dd.MM.yy", "dd.MM.yy"},
        {"d/M/yyyy", "d/M/yyyy"},
        {"HH:mm:ss t", "HH:mm:ss"},
        {"h:mm:ss AP", "h:mm:ss"},
        {"dddd, d. MMMM yyyy", "d. MM yyyy"},
        {"hh 'Uhr' mm", "hh mm"},
    };
    for (auto [qt, classic] : patterns)
        EXPECT_EQ(ui::qt::ClassicDateTimePattern(QString(qt)), ui::String(classic)) << qt;

    // In Windows-1252 the bytes 80 and 9F are "€" and "Ÿ", while in Latin-1 they are control
    // characters; a Latin-1 conversion would fail here.
    EXPECT_EQ(ui::qt::ToQString("Gr\xF6\xDF"
                                "e \x80\x9F"),
              QString::fromUtf8("Größe €Ÿ"));
    // The check mark has no place in Windows-1252 and becomes a question mark.
    EXPECT_EQ(ui::qt::FromQString(QString::fromUtf8("Größe € ✓")), ui::String("Gr\xF6\xDF"
                                                                              "e \x80 ?"));
}

TEST_F(QtFixture, RealFontMetricsSizeTheLabels) {
    // L is laid out 10 pixels wide and has to grow to its caption; W wraps and has to grow in
    // height instead.
    auto* f = Load(
        "form F client=300,100\n  label L at=0,0,10,13 caption=\"Elektronischer Fragebogen\"\n"
        "  label W at=0,20,60,13 wordwrap=1 caption=\"eins zwei drei vier\"\n");
    auto& label = f->Get<ui::Label>("L");
    // As wide as the drawn text, or a pixel more: measured text always fits.
    const int drawn = QFontMetrics(ui::qt::ToQFont(label.GetFont()))
                          .horizontalAdvance("Elektronischer Fragebogen");
    EXPECT_GE(label.Width(), drawn);
    EXPECT_LE(label.Width(), drawn + 1);
    EXPECT_EQ(label.Height(), 13);
    ui::Font big = label.GetFont();
    big.height = 19;
    // The line may come out up to two pixels lower than the 19 asked for, but not higher, or lines
    // would outgrow their place.
    EXPECT_LE(qt.Metrics().LineHeight(big), 19);
    EXPECT_GE(qt.Metrics().LineHeight(big), 17);
    // Wrapped, the label is as tall as its lines, and the view draws those lines.
    auto& wrapped = f->Get<ui::Label>("W");
    EXPECT_GT(wrapped.Lines().size(), 1u);
    // Each line takes 13 pixels, so two lines make 26.
    EXPECT_EQ(wrapped.Height(), 13 * static_cast<int>(wrapped.Lines().size()));
    f->ShowForm();
    // The view joins the lines with newlines, one fewer than there are lines.
    EXPECT_EQ(widget<QLabel>(wrapped)->text().count('\n') + 1,
              static_cast<int>(wrapped.Lines().size()));
}

TEST_F(QtFixture, FixedClockFiresTimersInTimeOrder) {
    // Starting at a full minute makes second * 1000 + msec the time passed since the start.
    qt.SetNow({1998, 9, 1, 10, 0, 0, 0});
    auto* f = Load("form F client=100,100\n  timer Fast interval=100\n  timer Slow interval=260\n");
    std::vector<std::string> fired;
    for (const char* name : {"Fast", "Slow"})
        f->Get<ui::Timer>(name).OnTimer = [&](ui::Component* c) {
            const ui::DateTime now = qt.Now();
            fired.push_back(c->Name() + "@" + std::to_string(now.second * 1000 + now.msec));
        };
    qt.Advance(500);
    // Slow fires at 260, between two ticks of Fast; its next turn at 520 lies beyond the 500
    // advanced.
    EXPECT_EQ(fired, (std::vector<std::string>{"Fast@100", "Fast@200", "Slow@260", "Fast@300",
                                               "Fast@400", "Fast@500"}));
    f->Get<ui::Timer>("Fast").SetEnabled(false);
    fired.clear();
    qt.Advance(250);
    // The advance runs from 500 to 750. Slow keeps its rhythm across the two calls: 520 is due,
    // 780 is not.
    EXPECT_EQ(fired, (std::vector<std::string>{"Slow@520"}));

    qt.DateFormat = "dd.MM.yyyy";
    EXPECT_EQ(ui::FormatDateTime(app.Clock->ShortDateFormat(), app.Clock->Now()), "01.09.1998");
    // With no format set the clock has to supply one of its own, which may not be empty.
    qt.DateFormat.clear();
    EXPECT_FALSE(app.Clock->ShortDateFormat().empty());
    EXPECT_FALSE(app.Clock->LongTimeFormat().empty());
}

TEST_F(QtFixture, ModalFormRunsItsOwnLoopUntilItHasAResult) {
    auto* main = Load("form Main client=200,100\n");
    auto* dialog = Load(
        "form About client=200,100 border=dialog\n  bitbtn OK at=60,60,75,25 caption=\"OK\"\n");
    main->ShowForm();
    bool modalWindow = false;
    // A zero timer fires once an event loop runs, which here is the loop inside ShowModal, so the
    // lambda finds the dialog up.
    QTimer::singleShot(0, [&] {
        modalWindow = view().WindowFor(*dialog)->windowModality() == Qt::ApplicationModal;
        // The main window is out of reach while the dialog is up.
        EXPECT_FALSE(view().CloseWindow(*main));
        view().ClickComponent(dialog->Get<ui::BitBtn>("OK"));
    });
    EXPECT_EQ(dialog->ShowModal(), ui::mrOk);
    EXPECT_TRUE(modalWindow);
    EXPECT_FALSE(view().WindowFor(*dialog)->isVisible());

    // Closed by its window instead of a button, the same dialog gives mrCancel, and the mrOk of
    // the first run does not linger.
    QTimer::singleShot(0, [&] { view().CloseWindow(*dialog); });
    EXPECT_EQ(dialog->ShowModal(), ui::mrCancel);
}

TEST_F(QtFixture, MainLoopRunsTimersUntilTheMainWindowCloses) {
    auto* main = Load("form Main client=200,100\n  timer Tick interval=5\n");
    int ticks = 0;
    main->Get<ui::Timer>("Tick").OnTimer = [&](ui::Component*) {
        if (++ticks == 3) view().CloseWindow(*main);
    };
    QTimer failsafe;
    failsafe.setSingleShot(true);
    // Ends the loop after five seconds if closing the window does not, so a failure shows in the
    // tick count instead of a hanging run.
    QObject::connect(&failsafe, &QTimer::timeout, [&] { app.Terminate(); });
    failsafe.start(5000);
    app.Run();
    EXPECT_TRUE(app.Terminated());
    // Closing on the third tick has to stop the timer too, or the count would run on.
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(main->IsShown());
}

}  // namespace

namespace {

// While both live, the shown form is a visible window with its controls and its timer runs;
// once both are gone, in either order, its window is gone and its timer fires no more.
TEST(QtPlatformLifetime, EitherThePlatformOrTheApplicationMayGoFirst) {
    const char* layout =
        "form F client=100,100 caption=\"Lebensdauer\"\n"
        "  timer T interval=5\n"
        "  label L at=0,0,50,13 caption=\"x\"\n";
    for (bool platformFirst : {true, false}) {
        SCOPED_TRACE(platformFirst);
        // Other top-level widgets may exist already, so the end is compared with this count, not
        // with zero.
        const auto windowsBefore = QApplication::topLevelWidgets().size();
        auto app = std::make_unique<ui::Application>();
        // Held by pointers instead of the fixture, whose member order fixes which of the two is
        // destroyed first.
        auto qt = std::make_unique<ui::qt::QtPlatform>();
        qt->Install(*app);
        auto* f = app->CreateForm<ui::Form>();
        ui::LoadLayout(*f, layout, "test");
        int ticks = 0;
        f->Get<ui::Timer>("T").OnTimer = [&ticks](ui::Component*) { ++ticks; };
        f->ShowForm();
        qt->ProcessEvents();

        // The window the form appears in.
        QPointer<QWidget> window = qt->View().WidgetFor(*f)->window();
        QPointer<QLabel> label =
            qobject_cast<QLabel*>(qt->View().WidgetFor(f->Get<ui::Label>("L")));
        ASSERT_NE(window, nullptr);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isWindow());
        EXPECT_EQ(window->windowTitle(), QString("Lebensdauer"));
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->window(), window.data());
        EXPECT_EQ(label->text(), QString("x"));
        // Two ticks show that the timer runs; without them an unchanged count after the teardown
        // would prove nothing.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 5000));

        if (platformFirst) {
            qt.reset();
            app.reset();
        } else {
            app.reset();
            qt.reset();
        }
        const int ticksAtEnd = ticks;
        QTest::qWait(50);  // a timer left running would fire into freed memory here
        EXPECT_EQ(ticks, ticksAtEnd);
        EXPECT_TRUE(window.isNull());
        EXPECT_TRUE(label.isNull());
        EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
    }
}

}  // namespace

TEST(QtDesktop, QtsOwnTextsSpeakGermanAndFiltersHaveNames) {
    if (!ui::qt::InstallGermanQtTexts()) GTEST_SKIP() << "Qt's German texts are not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QString("Speichern"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Abbrechen"));
    // The wording is left open, as it belongs to Qt's translation; it just has to differ from the
    // English.
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "File &name:"), QString("File &name:"));
    const std::map<QString, QString> names{{"*.bto", "Fragebogen"}, {"*.*", "Alle Dateien"}};
    // The names step in where the classic name is nothing but the pattern: "*.bto|*.bto" is shown
    // as "Fragebogen (*.bto)".
    EXPECT_EQ(ui::qt::QtFileFilter("*.bto|*.bto|*.*|*.*", names),
              QString("Fragebogen (*.bto);;Alle Dateien (*.*)"));
    // A pattern without an entry keeps itself as its name.
    EXPECT_EQ(ui::qt::QtFileFilter("*.txt|*.txt", names), QString("*.txt (*.txt)"));
}
