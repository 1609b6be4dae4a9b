// Reading and writing the settings file through the profile functions.
#include "core/settings/Settings.h"

#include "core/settings/NumberText.h"
#include "core/settings/Profile.h"
#include "core/settings/ProgramState.h"

#include <QStandardPaths>
#include <cmath>

namespace {
const QString Section = QStringLiteral("Parameters");
const QString CoursePathKey = QStringLiteral("Course Path");
const QString CurrentCourseKey = QStringLiteral("Current Course");
const QString LessonTopKey = QStringLiteral("Lesson Top");
const QString LessonNumberKey = QStringLiteral("Lesson Number");
const QString LessonCaptionKey = QStringLiteral("Lesson Caption");
const QString LessonFontSizeKey = QStringLiteral("Lesson FontSize");
const QString GlossaryFontSizeKey = QStringLiteral("Glossary FontSize");
const QString NumberRightKey = QStringLiteral("Number Right");

// Read sizes, terminator included. The course's folder and file name are read whole, up to
// the longest path the system opens: cut short, they would name a course that cannot be found.
constexpr int WholePathSize = 4096 + 1;
constexpr int NumberSize = 12;
constexpr int CaptionSize = 50;
constexpr int FontSizeSize = 6;
constexpr double LargestFontSize = 72;

// A text of fewer than two characters, the default "0" among them, counts as empty.
QString text(const QString& value) {
    return value.size() >= 2 ? value : QString();
}

// A stored number outside [0, largest] is taken as nothing stored.
double number(const QString& value, double largest) {
    const double read = LeadingNumber(value);
    return (read >= 0 && read <= largest) ? read : 0;
}

int integer(const QString& value, int largest) {
    return int(std::lround(number(value, largest)));
}

QList<Profile::Write> entries(const ProgramState& state, SettingsWriter writer) {
    QList<Profile::Write> entries{
        {LessonFontSizeKey, NumberText(state.LessonFontSize)},
        {GlossaryFontSizeKey, NumberText(state.GlossaryFontSize)},
        {CoursePathKey, state.CoursePath},
        {CurrentCourseKey, state.CourseName},
        {LessonTopKey, NumberText(state.LessonTop)},
        {LessonNumberKey, NumberText(state.LessonNumber)},
        {LessonCaptionKey, state.LessonCaption},
    };
    if (writer == SettingsWriter::LessonWindow)
        entries.append({NumberRightKey, NumberText(state.RightCount)});
    return entries;
}
} // namespace

QString SettingsFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/lumetrix/Lumetrix.INI");
}

void ReadSettings(ProgramState& state) {
    const QString fallback = QStringLiteral("0");
    const QStringList values =
        Profile::GetPrivateProfileStrings(Section,
                                          {{CoursePathKey, fallback, WholePathSize},
                                           {CurrentCourseKey, fallback, WholePathSize},
                                           {LessonTopKey, fallback, NumberSize},
                                           {LessonNumberKey, fallback, NumberSize},
                                           {LessonCaptionKey, fallback, CaptionSize},
                                           {LessonFontSizeKey, fallback, FontSizeSize},
                                           {GlossaryFontSizeKey, fallback, FontSizeSize}},
                                          state.SettingsFile);
    state.CoursePath = text(values[0]);
    state.CourseName = text(values[1]);
    state.LessonTop = integer(values[2], ProgramState::MaxLines);
    state.LessonNumber = integer(values[3], ProgramState::MaxTitles);
    state.LessonCaption = text(values[4]);
    state.LessonFontSize = number(values[5], LargestFontSize);
    state.GlossaryFontSize = number(values[6], LargestFontSize);
}

bool WriteSettings(const ProgramState& state, SettingsWriter writer) {
    return WriteSettings(state, {writer});
}

bool WriteSettings(const ProgramState& state, std::initializer_list<SettingsWriter> writers) {
    QList<Profile::Write> all;
    for (const SettingsWriter writer : writers) all += entries(state, writer);
    return Profile::WritePrivateProfileStrings(Section, all, state.SettingsFile);
}
