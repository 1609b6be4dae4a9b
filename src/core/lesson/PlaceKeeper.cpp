// Saving the place after each page, without waiting for another program.
#include "core/lesson/PlaceKeeper.h"

#include "core/lesson/ProgramState.h"
#include "core/lesson/SavedState.h"

namespace {
// The keys of a quit from the lesson window, in its order: a kill then leaves the file as that
// quit would have, one page earlier at most.
constexpr std::initializer_list<SettingsWriter> QuitWriters{SettingsWriter::LessonWindow,
                                                            SettingsWriter::IndexWindow};
} // namespace

PlaceKeeper::PlaceKeeper(const ProgramState& state) : state(state) {}

PlaceKeeper::Outcome PlaceKeeper::pageShown(bool reviewing) {
    if (reviewing) return Outcome::Review;
    QList<Profile::Write> writes = SettingsWrites(RememberedOf(state), QuitWriters);
    if (writes == lastSaved) return Outcome::Unchanged;
    const Profile::Written written = WriteSettings(state, QuitWriters, Profile::LockWait::Never);
    if (written) {
        lastSaved = std::move(writes);
        return Outcome::Saved;
    }
    if (written.busy) return Outcome::Busy;
    if (!failureTold && failed) {
        failureTold = true;
        failed(written.problem);
    }
    return Outcome::Failed;
}
