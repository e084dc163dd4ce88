// Ends a Qt program as soon as its first window has been painted, so that a benchmark can time
// the whole way from exec to a window on the screen. Linked into the bare dialog, and loaded
// into the program through LD_PRELOAD by the start-up benchmark, so that both stop at the
// same point and the program itself carries nothing for it.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace {

class ExitAfterFirstPaint : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Every widget of a window paints in one pass; the timer fires once that pass, and
        // with it the flush of the window, is over. A hidden widget never paints.
        if (!armed_ && event->type() == QEvent::Paint && qobject_cast<QWidget*>(watched)) {
            armed_ = true;
            // Teardown is no part of the start-up, and leaving at once keeps both programs'
            // ends alike.
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }

  private:
    bool armed_ = false;
};

// Runs inside the QApplication constructor, before the program's main goes on.
void Install() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new ExitAfterFirstPaint(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
