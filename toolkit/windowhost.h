#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QMdiArea;

// Where windows open: child windows inside the main window's MDI area, separate windows
// beside it. Open windows are found by their window name (objectName); window classes use
// the typed calls of windowidentity.h rather than these names.
namespace windowhost {

enum class Placement { Child, Separate };

void setMdiArea(QMdiArea *area);

// Shows 'window' as a child of the main window (top-level when there is none), brought to
// the front. The window and its frame are deleted when the window closes.
QWidget *showChild(QWidget *window);
// Shows 'window' as a separate top-level window owned by the main window (so that it stays in
// front of it), centred on 'centredOn' (a window or a child window inside the main window), or
// on the screen.
QWidget *showSeparate(QWidget *window, const QWidget *centredOn = nullptr);

// Shows 'window' as 'placement' says: showChild or showSeparate.
QWidget *show(QWidget *window, Placement placement, const QWidget *centredOn = nullptr);

// The open window of that name, or nullptr.
QWidget *find(const QString &name);
// Closes the open window of that name; nothing when none is open. False when the window
// stayed open (its user kept unsaved typing).
bool close(const QString &name);
// The program's window holding 'widget': a child window inside the main window or a
// top-level window.
QWidget *windowOf(QWidget *widget);
// Brings an open window to the front.
void raise(QWidget *window);

// The open window of that name comes to the front; otherwise 'create' makes one, shown as
// 'placement' says. 'create' may refuse with nullptr: nothing opens.
QWidget *openOnce(const QString &name, Placement placement,
                  const std::function<QWidget *()> &create, const QWidget *centredOn = nullptr);

// Exclusive windows (the workspaces and the change-password window) are closed together
// whenever the user moves to another workspace.
void markExclusive(QWidget *window);
// Closes every open exclusive window but 'keep'; false when one of them stayed open.
bool closeExclusive(const QString &keep = QString());

} // namespace windowhost
