#include "ui/qt/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>

#include "ui/qt/widgets.h"

namespace ui::qt {

namespace {

constexpr const char* kRoleProperty = "quovenaAccessibleRole";

// A child a respondent sees and that has something to say.
bool Exposed(const QWidget* w) {
    // isHidden, unlike !isVisible, stays false for a child whose window is merely not shown yet,
    // so such a child is still listed.
    if (w->isWindow() || w->isHidden()) return false;
    if (dynamic_cast<const BevelWidget*>(w)) return false;
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().isEmpty() || !l->pixmap().isNull() || !l->accessibleName().isEmpty();
    return true;
}

// A container that lists only its exposed child widgets.
class Container : public QAccessibleWidget {
  public:
    Container(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    // The role may change after the interface was made (a panel becomes the status line).
    QAccessible::Role role() const override {
        // The shell, where the main window and the pages appear, is the program's window (a
        // frame); a form inside it is a pane of it; a form in a window of its own (the about
        // box, the dispatch message) is a dialog.
        if (dynamic_cast<const ShellWindow*>(widget())) return QAccessible::Window;
        if (auto* fw = dynamic_cast<const FormWindow*>(widget()))
            return fw->Hosted() ? QAccessible::Pane : QAccessible::Dialog;
        const QVariant r = widget()->property(kRoleProperty);
        if (!r.isValid()) return QAccessibleWidget::role();
        switch (static_cast<AccessibleRole>(r.toInt())) {
            case AccessibleRole::Grouping:
                return QAccessible::Grouping;
            case AccessibleRole::StatusBar:
                return QAccessible::StatusBar;
            case AccessibleRole::Pane:
            case AccessibleRole::ScrollArea:
                break;
        }
        return QAccessible::Pane;
    }
    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> list = Children();
        if (index < 0 || index >= list.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(list.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        return static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object())));
    }
    QString text(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            if (auto* g = qobject_cast<QGroupBox*>(widget())) s = g->title();
        return s;
    }

  private:
    QList<QWidget*> Children() const {
        QList<QWidget*> list;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || !Exposed(w)) continue;
            // A plain widget between (a scroll box's viewport) is passed through.
            if (w->objectName() == QLatin1String("viewport")) {
                // Only one level is passed through, and a hidden viewport takes its contents out
                // of the list with it.
                for (QObject* inner : w->children())
                    if (auto* iw = qobject_cast<QWidget*>(inner); iw && Exposed(iw))
                        list.append(iw);
                continue;
            }
            list.append(w);
        }
        return list;
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (dynamic_cast<FormWindow*>(w) || dynamic_cast<ShellWindow*>(w))
        return new Container(w, QAccessible::Dialog);
    // Null lets Qt ask its other factories. The test is for validity, not value: Pane is stored as
    // 0 and still counts as marked.
    if (!w->property(kRoleProperty).isValid()) return nullptr;
    return new Container(w, QAccessible::Pane);
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

void SetAccessibleRole(QWidget* w, AccessibleRole role) {
    const QVariant v(static_cast<int>(role));
    if (w->property(kRoleProperty) != v) w->setProperty(kRoleProperty, v);
}

void AnnounceNameChange(QWidget* w) {
    // With no assistive tool listening, the event is not even built.
    if (!QAccessible::isActive()) return;
    QAccessibleEvent e(w, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&e);
}

}  // namespace ui::qt
