#include "ui/qt/desktop.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPalette>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

namespace ui::qt {

bool InstallGermanQtTexts() {
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    // Lives as long as the application, which is its parent.
    auto* translator = new QTranslator(app);
    const QString folders[] = {
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quovena/translations"),
    };
    for (const QString& folder : folders) {
        if (translator->load(QStringLiteral("qtbase_de"), folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
    }
    delete translator;
    return false;
}

void UseClassicLook() {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    const QColor face(0xC0, 0xC0, 0xC0), light(0xFF, 0xFF, 0xFF), midlight(0xDF, 0xDF, 0xDF),
        dark(0x80, 0x80, 0x80), mid(0xA0, 0xA0, 0xA0), text(0, 0, 0), grey(0x80, 0x80, 0x80),
        highlight(0x00, 0x00, 0x80);
    QPalette p(text, face, light, dark, mid, text, light, light, face);
    p.setColor(QPalette::Midlight, midlight);
    p.setColor(QPalette::Shadow, text);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, light);
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Link, highlight);
    p.setColor(QPalette::PlaceholderText, grey);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, grey);
    p.setColor(QPalette::Disabled, QPalette::Base, face);
    QApplication::setPalette(p);
}

QString DocumentsFolder() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!docs.isEmpty() && QDir(docs).exists()) return docs;
    return QDir::homePath();
}

}  // namespace ui::qt
