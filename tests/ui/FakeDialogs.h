// Dialogs answered by the test: the next file chosen, and the messages shown.
#pragma once

#include "shared/Messages.h"

#include <QStringList>
#include <functional>

class FakeDialogs : public Dialogs {
public:
    QString chooseCourseFile(QWidget*) override { return nextFile; }
    void showMessage(QWidget* owner, const QString& text) override {
        messages << text;
        if (onMessage) onMessage(owner);
    }
    bool viewTextFile(const QString& path) override {
        viewed << path;
        return viewerStarts;
    }

    QString nextFile;
    QStringList messages;
    std::function<void(QWidget* owner)> onMessage; // looks at the window while a message shows
    QStringList viewed;
    bool viewerStarts = true;
};
