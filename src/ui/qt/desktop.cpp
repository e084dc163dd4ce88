#include "ui/qt/desktop.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTranslator>
#include <deque>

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

namespace {

// Fusion keeps what it draws in the pixmap cache under a key that includes the palette's
// identity, and every window of every page resolves a palette of its own: the same pictures
// would go into the cache again for each page, until the cache is full. Drawing with one
// palette for each set of colours keeps the keys the same from page to page.
const QPalette& CanonicalPalette(const QPalette& p) {
    static auto* known = new std::deque<QPalette>;
    for (const QPalette& k : *known)
        if (k.cacheKey() == p.cacheKey() || k == p) return k;
    // The program draws with a handful of colour sets; a stranger one is drawn as it is.
    constexpr std::size_t kMost = 32;
    if (known->size() >= kMost) return p;
    known->push_back(p);
    return known->back();
}

// Puts the canonical palette into a style option for one drawing call.
class CanonicalOption {
  public:
    explicit CanonicalOption(const QStyleOption* option)
        : option_(const_cast<QStyleOption*>(option)) {
        if (!option_) return;
        saved_ = option_->palette;
        option_->palette = CanonicalPalette(saved_);
    }
    ~CanonicalOption() {
        if (option_) option_->palette = saved_;
    }
    CanonicalOption(const CanonicalOption&) = delete;
    CanonicalOption& operator=(const CanonicalOption&) = delete;

  private:
    QStyleOption* option_;
    QPalette saved_;
};

// Fusion, without the picture files it reads for the tool bar extension arrows (every menu bar
// asks for them when it is made) and for the group box frame: reading a picture file opens
// every image format plugin to ask whether the file is theirs, which costs the start-up more
// than the rest of the main window's pictures. The program's menu bars never overflow, so the
// arrow never shows; the group box gets the classic etched frame.
class ClassicStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon == SP_ToolBarHorizontalExtensionButton ||
            icon == SP_ToolBarVerticalExtensionButton)
            return QIcon();
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameGroupBox) {
            qDrawShadeRect(painter, option->rect, option->palette, true, 1, 0);
            return;
        }
        CanonicalOption canonical(option);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        CanonicalOption canonical(option);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        CanonicalOption canonical(option);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
};

}  // namespace

void UseClassicLook() {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(new ClassicStyle(fusion));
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

QPixmap PngPixmap(std::string_view bytes) {
    if (bytes.empty()) return QPixmap();
    QBuffer buffer;
    buffer.setData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace ui::qt
