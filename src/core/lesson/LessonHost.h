// What only the window around the player can do. TBLFORM implements it; tests and `lmc play`
// implement it without a window.
#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class LessonHost {
public:
    virtual ~LessonHost() = default;

    // Flashes `title` in the caption ten times, ending with it shown, then calls `over`, which
    // runs the rest of the step: at once, or from the event loop when the flash takes time.
    virtual void flashCaption(const QString& title, std::function<void()> over) = 0;
    // Loads the picture file at `path` to show it; its size in pixels, or nothing on failure,
    // in which case the picture shown before stays.
    virtual std::optional<QSize> loadPicture(const QString& path) = 0;
    // A modal message box with an OK button; the screen is rendered before it shows.
    virtual void showMessage(const QString& text) = 0;
    // Renders the screen at once (a picture shown or taken away mid-step).
    virtual void redrawNow() = 0;
};
