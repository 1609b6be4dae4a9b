// The lesson player's host for lmc's own walks through a course: no window, no pictures, no
// messages, only a note of the course's end.
#pragma once

#include "core/lesson/LessonHost.h"

class SilentHost : public LessonHost {
public:
    void flashCaption(const QString&, std::function<void()> over) override { over(); }
    std::optional<QSize> loadPicture(const QString&) override { return std::nullopt; }
    // The one message the player shows is the course's end.
    void showMessage(const QString&) override { ended = true; }
    void redrawNow() override {}

    bool ended = false; // "[End]" was reached
};
