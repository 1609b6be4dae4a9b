// Dialogs answered by the test: the next file chosen, and the messages shown.
#pragma once

#include "shared/Messages.h"

#include <QStringList>

class FakeDialogs : public Dialogs {
public:
    QString chooseCourseFile(QWidget*) override { return nextFile; }
    void showMessage(QWidget*, const QString& text) override { messages << text; }
    bool viewTextFile(const QString& path) override {
        viewed << path;
        return viewerStarts;
    }

    QString nextFile;
    QStringList messages;
    QStringList viewed;
    bool viewerStarts = true;
};
