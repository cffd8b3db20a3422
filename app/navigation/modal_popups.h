#pragma once

class QObject;
class QQuickWindow;

// The modal popups of a window (dialogs, sheets) as the back gestures see them:
// while one is open, back acts on it and never on the page below.
namespace ModalPopups {

// The open modal popup drawn on top in `window`, or nullptr. Popups are found
// where QML declares them: among the children of the window and of its items.
QObject *topOpen(QQuickWindow *window);

// Back on an open popup: closes it when its close policy lets Escape close it;
// otherwise it stays (an update in progress, a choice that must be made).
void back(QObject *popup);

} // namespace ModalPopups
