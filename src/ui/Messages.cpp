// Message boxes, the course file dialog and the hourglass.
#include "ui/Messages.h"

#include "ui/TextWindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <cstdio>

const QString ProgramTitle = QStringLiteral("Lumetrix");

QString DisplayText(QString text) {
    return text.replace(u'\r', u'\n');
}

namespace {
// As the dialog closes, the toolkit tells its owner deactivated and, now and then, never active
// again, though the window manager has given it the keyboard: its focus changes are then not
// told to a screen reader and the student hears nothing of the keys. A window that the
// toolkit still sees inactive once the closing is over is made active again.
void takeBackActivation(QWidget* owner) {
    QTimer::singleShot(0, owner, [owner] {
        if (!QApplication::activeWindow() && owner->isVisible()) {
            owner->activateWindow();
            QApplication::setActiveWindow(owner);
        }
    });
}
} // namespace

QString StandardDialogs::chooseCourseFile(QWidget* owner) {
    // Qt's own dialog: its filter ignores letter case, so legacy COURSE.LMC files show too.
    const QString path = QFileDialog::getOpenFileName(owner, QString(), QString(),
                                                      QStringLiteral("Courses: (*.lmc)"), nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    if (owner) takeBackActivation(owner);
    return path;
}

namespace {
constexpr int LongestUnbrokenRun = 30;

// The text with a zero-width break opportunity every 30 characters of a run that has none (a
// long file name): a message box wraps only where it may break a line, and would otherwise grow
// past the screen. Nothing visible is added.
QString wrappable(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / LongestUnbrokenRun);
    int run = 0;
    for (const QChar c : text) {
        const bool breaks = c.isSpace() || c == u'/' || c == u'-' || c == QChar(0x200B);
        run = breaks ? 0 : run + 1;
        if (run > LongestUnbrokenRun) {
            out += QChar(0x200B);
            run = 1;
        }
        out += c;
    }
    return out;
}
} // namespace

void StandardDialogs::showMessage(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, ProgramTitle, wrappable(DisplayText(text)),
                    QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void StandardDialogs::viewTextFile(QWidget* owner, const QString& path, ViewFailed failed) {
    // The desktop's opener gets the path as its one argument: no shell reads it. The opener
    // ends with a failure status when the desktop has no viewer for the file, which is why it
    // is run here rather than through QDesktopServices, which only tells whether it started.
    // It is not waited for, and it keeps running if the program ends first: no parent, and
    // no pipes that would close under a viewer it started.
    const QString openerName = QStringLiteral("xdg-open");
    const QString tried = openerName + QStringLiteral(" could not show ") + path + u':';
    // What the opener could not show, the program's own window shows.
    const auto showOwn = [owner, path, failed, tried](const QString& whatHappened) {
        const QString problem = TextWindow::Show(owner, path);
        if (!problem.isEmpty())
            failed(tried + whatHappened + QStringLiteral(", nor could the program's own window (") +
                   problem + u')');
    };
    auto* opener = new QProcess;
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(
        opener, &QProcess::errorOccurred, owner, [opener, showOwn](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart) return;
            opener->deleteLater();
            showOwn(QStringLiteral(" it could not be started (") + opener->errorString() + u')');
        });
    QObject::connect(opener, &QProcess::finished, owner,
                     [opener, showOwn](int status, QProcess::ExitStatus exit) {
                         opener->deleteLater();
                         if (exit != QProcess::NormalExit)
                             showOwn(QStringLiteral(" it stopped before it ended"));
                         else if (status != 0)
                             showOwn(QStringLiteral(" it ended with status %1").arg(status));
                     });
    opener->start(openerName, {path});
}

void UnattendedDialogs::showMessage(QWidget*, const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(DisplayText(text)));
}

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

namespace {
// How long a load may take before the hourglass shows: about where a wait starts to be seen.
constexpr int LateBusyMilliseconds = 100;
} // namespace

LateBusyCursor::LateBusyCursor() {
    clock.start();
}

LateBusyCursor::~LateBusyCursor() {
    if (shown) QApplication::restoreOverrideCursor();
}

void LateBusyCursor::check() {
    if (shown || clock.elapsed() < LateBusyMilliseconds) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    shown = true;
}
