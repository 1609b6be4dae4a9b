// Dialogs answered by the test: the next file chosen, and the messages shown.
#pragma once

#include "ui/Messages.h"

#include <QStringList>
#include <functional>

class FakeDialogs : public Dialogs {
public:
    QString chooseCourseFile(QWidget*) override {
        ++dialogsShown;
        return nextFile;
    }
    void showMessage(QWidget* owner, const QString& text) override {
        messages << text;
        if (onMessage) onMessage(owner);
    }
    void viewTextFile(QWidget*, const QString& path, ViewFailed failed) override {
        viewed << path;
        if (!viewerStarts) failed("fake-viewer could not show " + path);
    }

    QString nextFile;
    int dialogsShown = 0;
    QStringList messages;
    std::function<void(QWidget* owner)> onMessage; // looks at the window while a message shows
    QStringList viewed;
    bool viewerStarts = true;
};
