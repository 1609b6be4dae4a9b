// Reading and writing the settings file through the profile functions.
#include "core/settings/Settings.h"

#include "core/course/CourseText.h"
#include "core/settings/NumberText.h"
#include "core/settings/Profile.h"

#include <QDir>
#include <array>
#include <cmath>
#include <type_traits>
#include <variant>

namespace {
const QString Section = QStringLiteral("Parameters");

// Read sizes, terminator included. The course's folder and file name are read whole, up to
// the longest path the system opens: cut short, they would name a course that cannot be found.
constexpr int WholePathSize = 4096 + 1;
// Room for 11 characters, which any int from NumberText fits: " 2147483647" and "-2147483648" are
// both 11 long.
constexpr int NumberSize = 12;
constexpr int CaptionSize = 50;
constexpr int FontSizeSize = 6;
// Marks an item that is written but not read back. ReadSettings has to skip it, because a buffer
// size of 0 passed on to Profile would mean a read without any cut.
constexpr int NeverRead = 0;
constexpr double LargestFontSize = 72;

// One remembered item: its key, where it lives, how much of it is read back, and the largest
// number taken (a stored number outside [0, largest] is taken as nothing stored).
struct SettingsItem {
    QString key;
    // The kind of member pointer held here picks the conversion in both take and valueText, so a
    // member of another type needs a branch in each.
    std::variant<QString RememberedItems::*, int RememberedItems::*, double RememberedItems::*>
        item;
    int readSize;
    // Used for int and double items only; the text items hold 0 here and are not limited by it.
    double largest;
    bool lessonWindowOnly;
};

// Every key, in the order the windows write them; reading and writing both go by this table.
const std::array<SettingsItem, 8> Items{{
    {QStringLiteral("Lesson FontSize"), &RememberedItems::LessonFontSize, FontSizeSize,
     LargestFontSize, false},
    {QStringLiteral("Glossary FontSize"), &RememberedItems::GlossaryFontSize, FontSizeSize,
     LargestFontSize, false},
    {QStringLiteral("Course Path"), &RememberedItems::CoursePath, WholePathSize, 0, false},
    {QStringLiteral("Current Course"), &RememberedItems::CourseName, WholePathSize, 0, false},
    {QStringLiteral("Lesson Top"), &RememberedItems::LessonTop, NumberSize, CourseText::MaxLines,
     false},
    {QStringLiteral("Lesson Number"), &RememberedItems::LessonNumber, NumberSize,
     CourseText::MaxTitles, false},
    {QStringLiteral("Lesson Caption"), &RememberedItems::LessonCaption, CaptionSize, 0, false},
    {QStringLiteral("Number Right"), &RememberedItems::RightCount, NeverRead, 0, true},
}};

// A text of fewer than two characters, the default "0" among them, counts as empty.
QString text(const QString& value) {
    return value.size() >= 2 ? value : QString();
}

// A number out of range becomes 0, not the nearest limit: a stored font size of " 80" gives 0
// rather than 72. Text that begins with no number gives 0 as well.
double number(const QString& value, double largest) {
    const double read = LeadingNumber(value);
    return (read >= 0 && read <= largest) ? read : 0;
}

// Stores one value read from the file into the member the item points to. For an int the range
// check in number comes before the rounding, so a huge stored number turns into 0 instead of
// reaching the conversion to int.
void take(RememberedItems& state, const SettingsItem& item, const QString& value) {
    std::visit(
        [&](auto member) {
            auto& target = state.*member;
            using Kind = std::decay_t<decltype(target)>;
            if constexpr (std::is_same_v<Kind, QString>)
                target = text(value);
            else if constexpr (std::is_same_v<Kind, int>)
                target = int(std::lround(number(value, item.largest)));
            else
                target = number(value, item.largest);
        },
        item.item);
}

QString valueText(const RememberedItems& state, const SettingsItem& item) {
    return std::visit(
        [&](auto member) -> QString {
            const auto& value = state.*member;
            // The decay strips the const and the reference from the type of `value`; without it no
            // member would match QString here.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, QString>)
                return value;
            else
                return NumberText(value);
        },
        item.item);
}

QList<Profile::Write> entries(const RememberedItems& state, SettingsWriter writer) {
    QList<Profile::Write> entries;
    for (const SettingsItem& item : Items)
        if (!item.lessonWindowOnly || writer == SettingsWriter::LessonWindow)
            entries.append({item.key, valueText(state, item)});
    return entries;
}

} // namespace

// A relative `named` is passed over just like an empty one: "conf" with home "/home/a" and
// ".config" gives "/home/a/.config". Empty when neither path is absolute.
QString XdgFolder(const QString& named, const QString& home, const QString& underHome) {
    if (QDir::isAbsolutePath(named)) return QDir::cleanPath(named);
    if (QDir::isAbsolutePath(home)) return QDir::cleanPath(home + u'/' + underHome);
    return {};
}

UserFolder ConfigurationFolder() {
    const QString folder = XdgFolder(qEnvironmentVariable("XDG_CONFIG_HOME"),
                                     qEnvironmentVariable("HOME"), QStringLiteral(".config"));
    if (folder.isEmpty())
        return {{},
                QStringLiteral("HOME is not set to a folder, and XDG_CONFIG_HOME is not set "
                               "to a full path")};
    return {folder, {}};
}

UserFolder SettingsFileLocation() {
    UserFolder location = ConfigurationFolder();
    // Appended only to a folder that was found; otherwise the path stays empty instead of becoming
    // one under the root folder.
    if (location.problem.isEmpty()) location.path += QStringLiteral("/lumetrix/Lumetrix.INI");
    return location;
}

RememberedItems ReadSettings(const QString& file) {
    const QString fallback = QStringLiteral("0");
    QList<Profile::Read> reads;
    // Runs parallel to `reads`: once an item is skipped, positions in the values no longer match
    // those in Items.
    QList<const SettingsItem*> read;
    for (const SettingsItem& item : Items) {
        if (item.readSize == NeverRead) continue;
        reads.append({item.key, fallback, item.readSize});
        read.append(&item);
    }
    const QStringList values = Profile::GetPrivateProfileStrings(Section, reads, file);
    // Items that are not read keep the value they are constructed with.
    RememberedItems items;
    for (qsizetype n = 0; n < read.size(); ++n) take(items, *read[n], values[n]);
    return items;
}

Profile::Written WriteSettings(const RememberedItems& items,
                               std::initializer_list<SettingsWriter> writers,
                               const SettingsPlace& place, Profile::LockWait wait) {
    // The result counts as a failure only through its text, so a place without a file has to bring
    // a problem that is not empty.
    if (place.file.isEmpty()) return {place.problem};
    return Profile::WritePrivateProfileStrings(Section, SettingsWrites(items, writers), place.file,
                                               wait);
}

QList<Profile::Write> SettingsWrites(const RememberedItems& items,
                                     std::initializer_list<SettingsWriter> writers) {
    QList<Profile::Write> all;
    // Keys repeat when there are several writers: LessonWindow and one other give 8 + 7 = 15
    // writes for 8 keys. As all take their values from the same `items`, the repeats agree, and
    // Profile changes the line already there rather than adding a second.
    for (const SettingsWriter writer : writers) all += entries(items, writer);
    return all;
}
