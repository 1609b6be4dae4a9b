// Keeping the student's place in the settings file as the lessons go, not only at Quit, so that
// a kill, a crash or a power cut loses at most the page being shown.
#pragma once

#include "core/settings/Profile.h"

#include <QList>
#include <functional>

struct ProgramState;

class PlaceKeeper {
public:
    explicit PlaceKeeper(const ProgramState& state);

    enum class Outcome {
        Saved,
        Unchanged, // the place saved last: nothing is written
        Review,    // a review's page is never the place: the place before it stays saved
        Busy,      // another program held the lock: the next page saves
        Failed,    // the next page tries again
    };
    // A page has been shown (never call it during a step): the keys that a quit from the lesson
    // window writes are saved, as one locked change of the file, unless they are the ones saved
    // last. The lock is never waited for: a save that finds it held is left to the next page.
    Outcome pageShown(bool reviewing);

    // Told the first save of the run that fails, with its reason; a later failure is not told
    // again (each page still tries), a save that works again is told nothing.
    std::function<void(const QString& problem)> failed;

private:
    const ProgramState& state;
    QList<Profile::Write> lastSaved;
    bool failureTold = false;
};
