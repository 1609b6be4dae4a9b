// The remembered items between the program's state and the settings file.
#include "core/lesson/SavedState.h"

#include "core/lesson/ProgramState.h"

RememberedItems RememberedOf(const ProgramState& state) {
    // The values go in by position, so this order must match the fields of RememberedItems;
    // swapping neighbours of one type, such as the two font sizes, would still compile. The place
    // is saved as LessonTop, not CurrentLine, since Resume works out the line again from it.
    return {state.LessonFontSize, state.GlossaryFontSize, state.CoursePath,    state.CourseName,
            state.LessonTop,      state.LessonNumber,     state.LessonCaption, state.RightCount};
}

// CurrentLine is left alone here: the lesson's line is set only by Resume or StartLesson.
void ApplyRemembered(ProgramState& state, const RememberedItems& items) {
    state.LessonFontSize = items.LessonFontSize;
    state.GlossaryFontSize = items.GlossaryFontSize;
    state.CoursePath = items.CoursePath;
    state.CourseName = items.CourseName;
    state.LessonTop = items.LessonTop;
    state.LessonNumber = items.LessonNumber;
    state.LessonCaption = items.LessonCaption;
}

void ReadSettings(ProgramState& state) {
    ApplyRemembered(state, ReadSettings(state.SettingsFile));
}

Profile::Written WriteSettings(const ProgramState& state, SettingsWriter writer) {
    // The braces make a list of one, which picks the overload below with its default wait.
    return WriteSettings(state, {writer});
}

Profile::Written WriteSettings(const ProgramState& state,
                               std::initializer_list<SettingsWriter> writers,
                               Profile::LockWait wait) {
    // The reason for a missing settings file travels with the path.
    return WriteSettings(RememberedOf(state), writers, {state.SettingsFile, state.SettingsProblem},
                         wait);
}

void LocateProgramFiles(ProgramState& state, const QString& executableFolder) {
    const ProgramFiles files = LocateProgramFiles(executableFolder);
    state.SettingsFile = files.settingsFile;
    state.SettingsProblem = files.settingsProblem;
    state.ProgramFolder = files.programFolder;
}
