// Window positions between the forms and their windows, and label captions with accelerators.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyleOption>
#include <QTest>
#include <QWindow>

#include "qt/qt_fixture.h"

namespace {

// Counts the model's changes of one form on their way to the Qt view.
class CountingView : public ui::ViewObserver {
  public:
    explicit CountingView(ui::ViewObserver& inner) : inner_(inner) {}
    void ComponentChanged(ui::Component& c) override {
        if (&c == watched) ++changes;
        inner_.ComponentChanged(c);
    }
    void ComponentDestroyed(ui::Component& c) override { inner_.ComponentDestroyed(c); }
    void FormShown(ui::Form& f) override { inner_.FormShown(f); }
    void FormHidden(ui::Form& f) override { inner_.FormHidden(f); }
    void CursorChanged(ui::Cursor c) override { inner_.CursorChanged(c); }
    void HintChanged(const ui::String& h) override { inner_.HintChanged(h); }

    const ui::Component* watched = nullptr;
    int changes = 0;

  private:
    ui::ViewObserver& inner_;
};

class WindowPlaceTest : public QtFixture {
  protected:
    WindowPlaceTest() : counting(view()) { app.View = &counting; }
    ~WindowPlaceTest() override { app.View = &view(); }

    ui::Form* Watch(ui::Form* f) {
        counting.watched = f;
        counting.changes = 0;
        return f;
    }
    // The client place (menu bar included) of the window the form appears in, which the form's
    // Left and Top name.
    QPoint WindowAt(const ui::Form& f) {
        return view().WindowFor(f)->window()->geometry().topLeft();
    }
    // A move made by the window system, as when the respondent drags the title bar: it reaches
    // the widget as a move event, not through QWidget::move.
    void MoveByTitleBar(const ui::Form& f, QPoint to) {
        QWindow* handle = view().WindowFor(f)->window()->windowHandle();
        ASSERT_NE(handle, nullptr);
        handle->setFramePosition(to);
        qt.ProcessEvents();
    }

    CountingView counting;
};

TEST_F(WindowPlaceTest, CentredFormIsCentredOnceAndTheModelHoldsThePlace) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* layout;
        int outerWidth, outerHeight;
    };
    const Case cases[] = {
        {"form Plain client=400,260 position=center\n", 408, 287},
        {"form WithMenu client=638,434 position=center\n  mainmenu M\n    menuitem F "
         "caption=\"&Datei\"\n",
         646, 480},
        // Larger than the screen: the title bar stays on the screen.
        {"form Huge client=3000,2000 position=center\n", 3008, 2027},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        ui::Form* f = Watch(Load(c.layout));
        ASSERT_EQ(f->Width(), c.outerWidth);
        ASSERT_EQ(f->Height(), c.outerHeight);
        const int clientW = f->ClientW(), clientH = f->ClientH();
        f->SetBounds(5, 5, f->Width(), f->Height());
        counting.changes = 0;
        f->ShowForm();
        qt.ProcessEvents();
        // The frame is centred; before the window was first shown that is the model's frame
        // allowance around the window (4 a side, 23 above the client area with the caption).
        const QSize outer = view().WindowFor(*f)->size() + QSize(8, 27);
        const QPoint expected(
            std::max(area.left(), area.left() + (area.width() - outer.width()) / 2) + 4,
            std::max(area.top(), area.top() + (area.height() - outer.height()) / 2) + 23);
        EXPECT_EQ(QPoint(f->Left(), f->Top()), expected);
        EXPECT_EQ(f->Width(), c.outerWidth);
        EXPECT_EQ(f->Height(), c.outerHeight);
        EXPECT_EQ(f->ClientW(), clientW);
        EXPECT_EQ(f->ClientH(), clientH);
        EXPECT_EQ(WindowAt(*f), expected);
        EXPECT_EQ(view().WindowFor(*f)->Client()->size(), QSize(clientW, clientH));
        EXPECT_EQ(counting.changes, 1);  // the centring, and nothing echoing it

        // Shown again after code moved it: it stays where the code put it.
        f->HideForm();
        f->SetBounds(10, 20, f->Width(), f->Height());
        f->ShowForm();
        qt.ProcessEvents();
        EXPECT_EQ(QPoint(f->Left(), f->Top()), QPoint(10, 20));
        EXPECT_EQ(WindowAt(*f), QPoint(10, 20));
        f->HideForm();
    }
}

TEST_F(WindowPlaceTest, RespondentMovesReachTheModelAndModelMovesReachTheWindow) {
    ui::Form* f = Watch(Load("form Page client=400,260\n"));
    f->SetBounds(30, 40, f->Width(), f->Height());
    f->ShowForm();
    qt.ProcessEvents();
    EXPECT_EQ(WindowAt(*f), QPoint(30, 40));
    const int width = f->Width(), height = f->Height();

    // The window system moves the frame; the form takes the client area's new place.
    counting.changes = 0;
    QWidget* w = view().WindowFor(*f)->window();
    const QPoint frameToClient = w->geometry().topLeft() - w->frameGeometry().topLeft();
    MoveByTitleBar(*f, QPoint(120, 90));
    EXPECT_EQ(QPoint(f->Left(), f->Top()), QPoint(120, 90) + frameToClient);
    EXPECT_EQ(f->Width(), width);
    EXPECT_EQ(f->Height(), height);
    EXPECT_EQ(WindowAt(*f), QPoint(120, 90) + frameToClient);
    EXPECT_EQ(counting.changes, 1);

    // The model's move: the window follows, and its move event does not come back as a change.
    counting.changes = 0;
    f->SetBounds(200, 150, width, height);
    qt.ProcessEvents();
    EXPECT_EQ(WindowAt(*f), QPoint(200, 150));
    EXPECT_EQ(QPoint(f->Left(), f->Top()), QPoint(200, 150));
    EXPECT_EQ(counting.changes, 1);

    // The next page takes the bounds of the page before it, before it is shown.
    ui::Form* next = Load("form Next client=300,200\n");
    next->SetBounds(f->Left(), f->Top(), f->Width(), f->Height());
    f->HideForm();
    next->ShowForm();
    qt.ProcessEvents();
    EXPECT_EQ(WindowAt(*next), QPoint(200, 150));
    EXPECT_EQ(view().WindowFor(*next)->Client()->size(), QSize(next->ClientW(), next->ClientH()));

    // A hidden window keeps the form's place: shown again, it is where the model says.
    f->SetBounds(60, 70, width, height);
    f->ShowForm();
    qt.ProcessEvents();
    EXPECT_EQ(WindowAt(*f), QPoint(60, 70));
}

class LabelTest : public QtFixture {
  protected:
    // Draws a label of the given caption and gives its picture.
    QImage DrawLabel(ui::Form& f, const char* name, const ui::String& caption) {
        auto* l = f.Create<ui::Label>(&f);
        l->SetName(name);
        l->SetBounds(8, 8, 200, 13);
        l->SetCaption(caption);
        QWidget* w = view().WidgetFor(*l);
        w->resize(200, 13);  // the same picture size, whatever the caption measures
        return w->grab().toImage();
    }
    // The picture of a plain Qt label with the same font and place that shows text as it is.
    QImage DrawLiterally(ui::Form& f, const char* like, const char* text) {
        auto* model = dynamic_cast<QLabel*>(view().WidgetFor(*f.FindComponent(like)));
        QLabel plain(QString::fromUtf8(text), model->parentWidget());
        plain.setTextFormat(Qt::PlainText);
        plain.setFont(model->font());
        plain.setPalette(model->palette());
        plain.setAlignment(model->alignment());
        plain.setGeometry(model->geometry());
        return plain.grab().toImage();
    }
};

TEST_F(LabelTest, AcceleratorsAreDrawnAsMarks) {
    auto* f =
        Load("form Form1 client=400,200\n  button Weiter at=8,150,75,25 caption=\"&Weiter\"\n");
    f->ShowForm();
    qt.ProcessEvents();
    const QImage marked = DrawLabel(*f, "Marked", "&Ja && Nein");
    const QImage plain = DrawLiterally(*f, "Marked", "Ja & Nein");
    ASSERT_EQ(marked.size(), plain.size());

    // The caption stays as it was set; the picture shows "Ja & Nein", with J underlined where
    // the style underlines accelerators.
    auto* label = dynamic_cast<QLabel*>(view().WidgetFor(f->Get<ui::Label>("Marked")));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString("&Ja && Nein"));
    QStyleOption option;
    option.initFrom(label);
    const bool underlines = label->style()->styleHint(QStyle::SH_UnderlineShortcut, &option, label);
    const QFontMetrics fm(label->font());
    const int dpr = static_cast<int>(marked.devicePixelRatio());
    int differing = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x) {
            if (marked.pixel(x, y) == plain.pixel(x, y)) continue;
            ++differing;
            // Only the underline of the J differs: below the baseline, under the letter.
            EXPECT_GE(y / dpr, fm.ascent()) << x << "," << y;
            EXPECT_LE(x / dpr, fm.horizontalAdvance(QLatin1Char('J')) + 1) << x << "," << y;
        }
    EXPECT_EQ(differing > 0, underlines);

    // The label takes no shortcut: Alt and W still press the button.
    DrawLabel(*f, "Other", "&Weiter lesen");
    int clicks = 0;
    f->Get<ui::Button>("Weiter").OnClick = [&clicks](ui::Component*) { ++clicks; };
    ui::qt::FormWindow* window = view().WindowFor(*f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }, 2000));
}

}  // namespace
