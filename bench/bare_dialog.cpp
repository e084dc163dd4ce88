// The smallest Qt widgets program there is to compare the program's start-up with: a dialog
// with one label, shown, and ended right after its first paint (exit_after_paint.cpp).
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle("Fragebogen");
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("Elektronischer Fragebogen", &dialog));
    dialog.show();
    return app.exec();
}
