// Reading and writing the settings file through the profile functions.
#include "Settings.h"

#include "shared/NumberText.h"
#include "shared/Profile.h"
#include "shared/ProgramState.h"

#include <QStandardPaths>
#include <cmath>

namespace {
// Keeps the open course, the place in it and the font sizes in one section of an INI file.
// ReadSettings turns an entry that is absent, too short or out of range into an empty text or 0,
// so a damaged file does not stop the program from starting. WriteSettings puts the same items
// back, with one more for the lesson window. Both work on state.SettingsFile, which has to be set
// before either is called.
const QString Section = QStringLiteral("Parameters");
const QString CoursePathKey = QStringLiteral("Course Path");
const QString CurrentCourseKey = QStringLiteral("Current Course");
const QString LessonTopKey = QStringLiteral("Lesson Top");
const QString LessonNumberKey = QStringLiteral("Lesson Number");
const QString LessonCaptionKey = QStringLiteral("Lesson Caption");
const QString LessonFontSizeKey = QStringLiteral("Lesson FontSize");
const QString GlossaryFontSizeKey = QStringLiteral("Glossary FontSize");
const QString NumberRightKey = QStringLiteral("Number Right");

// Read sizes, terminator included. The course's folder and file name are read whole: cut
// short, they would name a course that cannot be found.
constexpr int Whole = 0;
constexpr int NumberSize = 12;
constexpr int CaptionSize = 50;
// Leaves five characters beside the terminator, enough for a size such as 11.25.
constexpr int FontSizeSize = 6;
constexpr double LargestFontSize = 72;

QString read(const ProgramState& state, const QString& key, int size) {
    // The default "0" serves both kinds of entry: readText takes it as empty, readNumber as 0.
    return Profile::GetPrivateProfileString(Section, key, QStringLiteral("0"), size,
                                            state.SettingsFile);
}

// A text of fewer than two characters, the default "0" among them, counts as empty.
QString readText(const ProgramState& state, const QString& key, int size) {
    const QString value = read(state, key, size);
    return value.size() >= 2 ? value : QString();
}

// A stored number outside [0, largest] is taken as nothing stored.
double readNumber(const ProgramState& state, const QString& key, int size, double largest) {
    const double value = LeadingNumber(read(state, key, size));
    // Values are dropped, not clamped: with a largest of 72, both 80 and -3 give 0, while 72 is
    // kept.
    return (value >= 0 && value <= largest) ? value : 0;
}

int readInteger(const ProgramState& state, const QString& key, int largest) {
    // The range is checked before rounding, so the result fits an int and stays within `largest`;
    // 2.5 becomes 3.
    return int(std::lround(readNumber(state, key, NumberSize, largest)));
}
} // namespace

QString SettingsFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/lumetrix/Lumetrix.INI");
}

void ReadSettings(ProgramState& state) {
    state.CoursePath = readText(state, CoursePathKey, Whole);
    state.CourseName = readText(state, CurrentCourseKey, Whole);
    state.LessonTop = readInteger(state, LessonTopKey, ProgramState::MaxLines);
    state.LessonNumber = readInteger(state, LessonNumberKey, ProgramState::MaxTitles);
    state.LessonCaption = readText(state, LessonCaptionKey, CaptionSize);
    state.LessonFontSize = readNumber(state, LessonFontSizeKey, FontSizeSize, LargestFontSize);
    state.GlossaryFontSize = readNumber(state, GlossaryFontSizeKey, FontSizeSize, LargestFontSize);
}

bool WriteSettings(const ProgramState& state, SettingsWriter writer) {
    const std::pair<QString, QString> entries[] = {
        {LessonFontSizeKey, NumberText(state.LessonFontSize)},
        {GlossaryFontSizeKey, NumberText(state.GlossaryFontSize)},
        {CoursePathKey, state.CoursePath},
        {CurrentCourseKey, state.CourseName},
        {LessonTopKey, NumberText(state.LessonTop)},
        {LessonNumberKey, NumberText(state.LessonNumber)},
        {LessonCaptionKey, state.LessonCaption},
        {NumberRightKey, NumberText(state.RightCount)},
    };
    // The count cuts the table from its end, so "Number Right" must stay the last entry. A new key
    // for both windows goes before it and raises both counts.
    const int count = writer == SettingsWriter::LessonWindow ? 8 : 7;
    bool all = true;
    for (int n = 0; n < count; ++n) {
        // The write stands to the left of && so that it runs even after an earlier one failed.
        all = Profile::WritePrivateProfileString(Section, entries[n].first, entries[n].second,
                                                 state.SettingsFile) &&
              all;
    }
    return all;
}
