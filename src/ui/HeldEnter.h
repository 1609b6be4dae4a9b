// Enter held down keeps to the window it was pressed in (needs Qt Gui).
#pragma once

#include <QObject>
#include <QPointer>

class QWindow;

// The key's auto-repeat goes to whichever window has the focus: held in the file dialog, it
// would start a lesson in the index list once the dialog has closed, and then step through
// the lesson. A repeat that reaches another window than the first press is dropped there, so
// starting a lesson or pressing a button by Enter takes a fresh press; within its own window
// every repeat is a key press as before. Installed on the application, it sees every key
// event once, as it reaches a window.
class HeldEnter : public QObject {
public:
    explicit HeldEnter(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> pressedIn; // the window of the latest fresh press
    quint64 releasedAt = 0;      // the time of the latest release
};
