// The program's dialogs: message boxes, the file-open dialog and the hourglass. Windows reach
// the dialogs through `Dialogs`, so that tests answer them without blocking.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>

class QWidget;

extern const QString ProgramTitle;

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The full path of the chosen course file, or an empty string when cancelled.
    virtual QString chooseCourseFile(QWidget* owner) = 0;
    // A plain message: its text as written (CR breaks lines), an OK button, no icon.
    virtual void showMessage(QWidget* owner, const QString& text) = 0;
    // Shows a text file: in the desktop's viewer, not waited for, or, when the desktop has none
    // that can show it, in the program's own window. `failed` runs, at once or later, when
    // neither can show it, not once `owner` is gone; it is told what happened, naming the
    // viewer tried and the file ("xdg-open could not show ...: ..., nor could ...").
    using ViewFailed = std::function<void(const QString& whatHappened)>;
    virtual void viewTextFile(QWidget* owner, const QString& path, ViewFailed failed) = 0;
};

class StandardDialogs : public Dialogs {
public:
    QString chooseCourseFile(QWidget* owner) override;
    void showMessage(QWidget* owner, const QString& text) override;
    void viewTextFile(QWidget* owner, const QString& path, ViewFailed failed) override;
};

// For the programs that run the windows with nobody at the screen (pictures, benchmarks):
// no dialog waits, messages go to standard error.
class UnattendedDialogs : public Dialogs {
public:
    QString chooseCourseFile(QWidget*) override { return {}; }
    void showMessage(QWidget* owner, const QString& text) override;
    void viewTextFile(QWidget*, const QString& path, ViewFailed failed) override {
        failed(QStringLiteral("no viewer is started for ") + path + QStringLiteral(" unattended"));
    }
};

// Shows the hourglass for its lifetime, and restores the pointer however the scope is left.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Shows the hourglass once a load has lasted long enough to be seen, and restores the pointer
// however the scope is left. A short load shows nothing: on a real display the first busy
// pointer costs more than such a load, as it reads the cursor theme. The load calls `check` as
// it reads, since no timer fires inside it.
class LateBusyCursor {
public:
    LateBusyCursor();
    ~LateBusyCursor();
    LateBusyCursor(const LateBusyCursor&) = delete;
    LateBusyCursor& operator=(const LateBusyCursor&) = delete;
    void check();

private:
    QElapsedTimer clock;
    bool shown = false;
};

// A CR-broken label text in the form Qt's plain-text labels break lines at.
QString DisplayText(QString text);
