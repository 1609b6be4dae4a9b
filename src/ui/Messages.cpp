// Message boxes, the course file dialog and the hourglass.
#include "ui/Messages.h"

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
                                                      QStringLiteral("Courses: (*.lmc)"),
                                                      nullptr, QFileDialog::DontUseNativeDialog);
    if (owner) takeBackActivation(owner);
    return path;
}

void StandardDialogs::showMessage(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, ProgramTitle, DisplayText(text), QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void StandardDialogs::viewTextFile(QWidget* owner, const QString& path,
                                   std::function<void()> failed) {
    // The desktop's opener gets the path as its one argument: no shell reads it. The opener
    // ends with a failure status when the desktop has no viewer for the file, which is why it
    // is run here rather than through QDesktopServices, which only tells whether it started.
    // It is not waited for, and it keeps running if the program ends first: no parent, and
    // no pipes that would close under a viewer it started.
    auto* opener = new QProcess;
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::errorOccurred, owner,
                     [opener, failed](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart) return;
                         opener->deleteLater();
                         failed();
                     });
    QObject::connect(opener, &QProcess::finished, owner,
                     [opener, failed](int status, QProcess::ExitStatus exit) {
                         opener->deleteLater();
                         if (exit != QProcess::NormalExit || status != 0) failed();
                     });
    opener->start(QStringLiteral("xdg-open"), {path});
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
