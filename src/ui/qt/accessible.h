#pragma once
// What a screen reader finds in the view's windows: the window the main window and the pages
// appear in is the program's window (a frame), a form in a window of its own a dialog, each
// named by its title; panels, group boxes, scroll boxes and client areas list only the children a
// respondent can see and that say something (no hidden controls, no label without text, no bevel);
// a panel marked as the status line is a status bar, and a change of its text is announced.

class QWidget;

namespace ui::qt {

// Installs the accessibility factory once; the view calls it when it is made.
void InstallAccessibility();

// The roles the view gives its containers (a widget property read by the factory).
enum class AccessibleRole { Pane, Grouping, StatusBar, ScrollArea };
void SetAccessibleRole(QWidget* w, AccessibleRole role);

// Tells a screen reader that w's name changed (a status line's new hint).
void AnnounceNameChange(QWidget* w);

}  // namespace ui::qt
