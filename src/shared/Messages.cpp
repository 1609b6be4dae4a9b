// Message boxes, the course file dialog and the hourglass.
#include "Messages.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>
#include <cstdio>

const QString ProgramTitle = QStringLiteral("Lumetrix");

QString DisplayText(QString text) {
    return text.replace(u'\r', u'\n');
}

QString StandardDialogs::chooseCourseFile(QWidget* owner) {
    // Qt's own dialog: its filter ignores letter case, so legacy COURSE.LMC files show too.
    return QFileDialog::getOpenFileName(owner, QString(), QString(),
                                        QStringLiteral("Courses: (*.lmc)"), nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

void StandardDialogs::showMessage(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, ProgramTitle, DisplayText(text), QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool StandardDialogs::viewTextFile(const QString& path) {
    // The file itself is handed to the desktop; no command line is ever built from its path.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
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
