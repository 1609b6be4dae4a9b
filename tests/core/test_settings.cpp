// Number text and the settings file: what is read, what each window writes.
#include "TestFiles.h"
#include "core/settings/NumberText.h"
#include "core/settings/Profile.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/SavedState.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

// Pins down how numbers turn into settings text and back, what a read accepts from the file, the
// exact bytes each window's write leaves, and where the environment places the file. Qt Test calls
// init() before each test or data row and cleanup() after it, so each starts with a fresh
// temporary folder and a default state that names a file inside it. Most tests put raw bytes at
// that path, call the reader or writer, then compare the state or the file's bytes. The folder
// tests change HOME and XDG_CONFIG_HOME for the whole process, which is why cleanup() has to put
// both back.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void init();
    void numberText_data();
    void numberText();
    void leadingNumber_data();
    void leadingNumber();
    void reads_data();
    void reads();
    void lessonWindowWritesEightKeysInOrder();
    void indexWindowLeavesNumberRightAlone();
    void lessonQuitAsOneWrite();
    void writeThenReadGivesTheSameItems();
    void userFolders_data();
    void userFolders();
    void configFolderNamingAFileIsLeftAlone();
    void noHomeWritesNothing();
    void cleanup();

private:
    // Held by pointer so that init() can replace it: assigning a new one destroys the old object,
    // which deletes its folder and everything in it.
    std::unique_ptr<QTemporaryDir> dir;
    ProgramState state;
};

// Names the settings file but does not create it, so a test that writes without calling put()
// first also shows that the file gets created. The state is reset because the one object serves
// all the tests, and a value left from an earlier row could pass for one read from the file.
void TestSettings::init() {
    dir = std::make_unique<QTemporaryDir>();
    state = ProgramState();
    state.SettingsFile = dir->filePath("Lumetrix.INI");
}

// A number that is not negative gets a blank where the minus sign would stand: 57 gives " 57", -3
// gives "-3". The integer column picks the overload, so 0 and 12 can be tried as reals too, which
// must come out without a decimal point.
void TestSettings::numberText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("integer");
    QTest::addColumn<QString>("text");
    QTest::newRow("57") << 57.0 << true << " 57";
    QTest::newRow("0") << 0.0 << true << " 0";
    QTest::newRow("-3") << -3.0 << true << "-3";
    QTest::newRow("13.5") << 13.5 << false << " 13.5";
    QTest::newRow("9.75") << 9.75 << false << " 9.75";
    QTest::newRow("whole real") << 12.0 << false << " 12";
    QTest::newRow("real zero") << 0.0 << false << " 0";
    // Seven digits are counted over the whole number, not after the point: two before it leave
    // five after it, hence 13.33333.
    QTest::newRow("7 significant digits") << 13.3333333333 << false << " 13.33333";
}

void TestSettings::numberText() {
    QFETCH(double, value);
    QFETCH(bool, integer);
    QFETCH(QString, text);
    QCOMPARE(integer ? NumberText(int(value)) : NumberText(value), text);
}

// The number is the longest numeric start of the text, after blanks, tabs and an optional sign;
// what follows is ignored. Text without a number gives 0, so a caller cannot tell "abc" or an
// empty text from a stored "0".
void TestSettings::leadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::newRow("blank first") << " 57" << 57.0;
    QTest::newRow("cut font size") << " 13.7" << 13.7;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("trailing junk") << "12abc" << 12.0;
    QTest::newRow("not a number") << "abc" << 0.0;
    QTest::newRow("default") << "0" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("tab and plus") << "\t+4" << 4.0;
    QTest::newRow("point first") << ".5x" << 0.5;
    QTest::newRow("point last") << "7." << 7.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    // The exponent counts when digits follow the e: 1.5e2 is 150 and "pt" is dropped. In the next
    // two rows no digit follows, so the number ends before the e and stays 2.
    QTest::newRow("exponent") << "1.5e2pt" << 150.0;
    QTest::newRow("no exponent digits") << "2e" << 2.0;
    QTest::newRow("exponent sign only") << "2e-x" << 2.0;
}

void TestSettings::leadingNumber() {
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(LeadingNumber(text), number);
}

void TestSettings::reads_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("course");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("lessonFont");
    QTest::addColumn<double>("glossaryFont");

    // 22 characters, 60 more and a slash make 83, longer than the 49 that a caption may keep, so
    // the row shows that a path is not held to the caption's limit.
    const QString longPath = "/home/student/courses/" + QString(60, 'd') + "/";
    // Three items arrive changed or near their limit. The lesson font is cut as text, not rounded:
    // 13.75 becomes 13.7, while 9.75, one character shorter, comes through whole. The caption of
    // 60 characters keeps its first 49.
    QTest::newRow("everything")
        << ("[Parameters]\r\nLesson FontSize= 13.75\r\nGlossary FontSize= 9.75\r\nCourse Path=" +
            longPath.toUtf8() +
            "\r\nCurrent Course=L1BEGINNERS.LMC\r\nLesson Top= 57\r\n"
            "Lesson Number= 3\r\nLesson Caption=" +
            QByteArray(60, 'c') + "\r\n")
        << longPath << "L1BEGINNERS.LMC" << 57 << 3 << QString(49, 'c') << 13.7 << 9.75;
    // The key is there, but under another section, so its 5 must not reach LessonTop.
    QTest::newRow("no section: defaults") << QByteArray("[Other]\r\nLesson Top=5\r\n") << ""
                                          << "" << 0 << 0 << "" << 0.0 << 0.0;
    QTest::newRow("one-character texts are empty")
        << QByteArray("[Parameters]\r\nCourse Path=C\r\nCurrent Course=\r\nLesson Caption=X\r\n")
        << ""
        << "" << 0 << 0 << "" << 0.0 << 0.0;
    // A value outside its range becomes 0 and is not pulled to the nearest limit: a top of 2501
    // does not turn into a slightly smaller one, nor a font of 73 into the largest allowed.
    QTest::newRow("values out of range count as nothing stored")
        << QByteArray("[Parameters]\r\nLesson Top= 2501\r\nLesson Number=-1\r\n"
                      "Lesson FontSize= 73\r\nGlossary FontSize=-2\r\n")
        << ""
        << "" << 0 << 0 << "" << 0.0 << 0.0;
    // A slash, 4094 letters and a slash are exactly 4096 characters, so "tail/" falls just past
    // the limit and is dropped. The 10 MB course name after it is cut to the same length.
    const QString longest = "/" + QString(4094, 'p') + "/";
    QTest::newRow("whole paths up to 4096 characters")
        << ("[Parameters]\r\nCourse Path=" + longest.toUtf8() +
            "tail/\r\nCurrent Course=" + QByteArray(10 * 1024 * 1024, 'n') + "\r\n")
        << longest << QString(4096, 'n') << 0 << 0 << "" << 0.0 << 0.0;
    QTest::newRow("integers rounded") << QByteArray("[Parameters]\r\nLesson Top= 56.6\r\n") << ""
                                      << "" << 57 << 0 << "" << 0.0 << 0.0;
}

// QTEST compares with the current row's column of the given name, so those columns need no QFETCH;
// each must have the same type as the field it is compared with.
void TestSettings::reads() {
    QFETCH(QByteArray, ini);
    put(state.SettingsFile, ini);
    ReadSettings(state);
    QTEST(state.CoursePath, "path");
    QTEST(state.CourseName, "course");
    QTEST(state.LessonTop, "top");
    QTEST(state.LessonNumber, "number");
    QTEST(state.LessonCaption, "caption");
    QTEST(state.LessonFontSize, "lessonFont");
    QTEST(state.GlossaryFontSize, "glossaryFont");
}

// No file exists yet, so the bytes are wholly the writer's own. GlossaryFontSize is left at 0 and
// its key is written all the same. Numbers carry their leading blank, texts do not, and lines end
// in CR LF.
void TestSettings::lessonWindowWritesEightKeysInOrder() {
    state.LessonFontSize = 13.5;
    state.CoursePath = "/c/";
    state.CourseName = "L1.LMC";
    state.LessonTop = 57;
    state.LessonNumber = 2;
    state.LessonCaption = "Opening Bids";
    state.RightCount = 3;
    QVERIFY(WriteSettings(state, SettingsWriter::LessonWindow));
    QCOMPARE(contents(state.SettingsFile),
             QByteArray("[Parameters]\r\nLesson FontSize= 13.5\r\nGlossary FontSize= 0\r\n"
                        "Course Path=/c/\r\nCurrent Course=L1.LMC\r\nLesson Top= 57\r\n"
                        "Lesson Number= 2\r\nLesson Caption=Opening Bids\r\nNumber Right= 3\r\n"));
}

void TestSettings::indexWindowLeavesNumberRightAlone() {
    put(state.SettingsFile, "[Parameters]\r\nNumber Right= 7\r\nMine=kept\r\n[Else]\r\nz=1\r\n");
    // Differs from the stored 7, so a write of Number Right by the index window would show.
    state.RightCount = 2;
    QVERIFY(WriteSettings(state, SettingsWriter::IndexWindow));
    // New keys go to the end of their own section, after the unknown key Mine and before [Else].
    // The end is checked from Lesson Caption on, where a Number Right added by mistake would
    // follow.
    const QByteArray after = contents(state.SettingsFile);
    QVERIFY(
        after.startsWith("[Parameters]\r\nNumber Right= 7\r\nMine=kept\r\nLesson FontSize= 0\r\n"));
    QVERIFY(after.endsWith("Lesson Caption=\r\n[Else]\r\nz=1\r\n"));
}

void TestSettings::lessonQuitAsOneWrite() {
    // The lesson window's keys, then the index window's, in one change of the file: the same
    // bytes as the two writers one after the other.
    const QByteArray before = "[Parameters]\r\nNumber Right= 7\r\nMine=kept\r\n";
    state.CoursePath = "/c/";
    state.LessonTop = 57;
    state.RightCount = 2;
    put(state.SettingsFile, before);
    QVERIFY(WriteSettings(state, SettingsWriter::LessonWindow));
    QVERIFY(WriteSettings(state, SettingsWriter::IndexWindow));
    const QByteArray twice = contents(state.SettingsFile);
    // The starting bytes are put back first; otherwise the combined write would run over a file
    // that already holds its results, and a key it missed would go unnoticed.
    put(state.SettingsFile, before);
    QVERIFY(WriteSettings(state, {SettingsWriter::LessonWindow, SettingsWriter::IndexWindow}));
    QCOMPARE(contents(state.SettingsFile), twice);
}

// The values are chosen to survive the limits on reading: 10.5 is short enough not to be cut, as
// 13.75 would be, and 1999 is within range. The accented path checks that text beyond ASCII comes
// back unchanged.
void TestSettings::writeThenReadGivesTheSameItems() {
    state.LessonFontSize = 14;
    state.GlossaryFontSize = 10.5;
    state.CoursePath = QString::fromUtf8("/home/\u00E9l\u00E8ve/cours/");
    state.CourseName = "A-VERY-LONG-COURSE-NAME.lmc";
    state.LessonTop = 1999;
    state.LessonNumber = 12;
    state.LessonCaption = "Trumps";
    QVERIFY(WriteSettings(state, SettingsWriter::IndexWindow));
    // A second state, so that what is compared can come from the file alone.
    ProgramState read;
    read.SettingsFile = state.SettingsFile;
    ReadSettings(read);
    QCOMPARE(read.LessonFontSize, 14.0);
    QCOMPARE(read.GlossaryFontSize, 10.5);
    QCOMPARE(read.CoursePath, state.CoursePath);
    QCOMPARE(read.CourseName, state.CourseName);
    QCOMPARE(read.LessonTop, 1999);
    QCOMPARE(read.LessonNumber, 12);
    QCOMPARE(read.LessonCaption, QString("Trumps"));
}

namespace {
// The order matters: OwnEnvironment holds its values at the same positions. This list must also
// stand above it, since objects in one source file are initialized from top to bottom and the
// lambda below reads it.
const QList<QByteArray> Environment{"HOME", "XDG_CONFIG_HOME"};
// The environment as the test found it, put back after each test.
const auto OwnEnvironment = [] {
    // An optional keeps "not set" apart from "set to empty", which qgetenv alone returns as the
    // same empty array.
    QList<std::optional<QByteArray>> values;
    for (const QByteArray& name : Environment)
        values << (qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    return values;
}();

// The word "unset" stands for removing the variable, because an empty text is a case of its own in
// the rows: set, but to nothing.
void setOrUnset(const char* name, const QString& value) {
    if (value == "unset")
        qunsetenv(name);
    else
        qputenv(name, QFile::encodeName(value));
}
} // namespace

void TestSettings::cleanup() {
    for (qsizetype n = 0; n < Environment.size(); ++n)
        if (OwnEnvironment[n])
            qputenv(Environment[n], *OwnEnvironment[n]);
        else
            qunsetenv(Environment[n]);
}

// An absolute XDG_CONFIG_HOME wins, its closing slash removed, and then HOME is not needed. An
// empty or relative one is passed over for HOME plus "/.config", and HOME must be absolute too:
// "h" gives no folder, not "h/.config".
void TestSettings::userFolders_data() {
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("xdg");    // XDG_CONFIG_HOME
    QTest::addColumn<QString>("config"); // the folder found; empty for none
    QTest::newRow("HOME alone") << "/h"
                                << "unset"
                                << "/h/.config";
    QTest::newRow("full XDG path") << "/h"
                                   << "/x/"
                                   << "/x";
    QTest::newRow("relative XDG path ignored") << "/h"
                                               << "x"
                                               << "/h/.config";
    QTest::newRow("empty XDG path ignored") << "/h"
                                            << ""
                                            << "/h/.config";
    QTest::newRow("no HOME") << "unset"
                             << "unset"
                             << "";
    QTest::newRow("relative HOME") << "h"
                                   << "unset"
                                   << "";
    QTest::newRow("no HOME, full XDG path") << "unset"
                                            << "/x"
                                            << "/x";
}

void TestSettings::userFolders() {
    QFETCH(QString, home);
    QFETCH(QString, xdg);
    QFETCH(QString, config);
    setOrUnset("HOME", home);
    setOrUnset("XDG_CONFIG_HOME", xdg);
    const UserFolder found = ConfigurationFolder();
    QCOMPARE(found.path, config);
    // A problem is told exactly when no folder is found. The file's path is then empty as well,
    // rather than "/lumetrix/Lumetrix.INI" in the root folder.
    QCOMPARE(found.problem.isEmpty(), !config.isEmpty());
    QCOMPARE(SettingsFileLocation().path,
             config.isEmpty() ? QString() : config + "/lumetrix/Lumetrix.INI");
}

void TestSettings::configFolderNamingAFileIsLeftAlone() {
    const QString named = dir->filePath("notes.txt");
    put(named, "my notes\n");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(named));
    // Asked for after the variable is set, and replaces the path from init(). It leads through
    // notes.txt as if that were a folder, so the folders for the settings cannot be made.
    state.SettingsFile = SettingsFileLocation().path;
    state.LessonTop = 5;
    const Profile::Written written = WriteSettings(state, SettingsWriter::IndexWindow);
    QVERIFY(!written);
    QCOMPARE(written.problem, named + " is not a folder");
    QCOMPARE(contents(named), QByteArray("my notes\n"));
}

// Without a home there is no settings file: the quit says why, and nothing is written where
// a home would have been looked for (the root folder, as "" + "/.config").
void TestSettings::noHomeWritesNothing() {
    qunsetenv("HOME");
    qunsetenv("XDG_CONFIG_HOME");
    // Compared with its state afterwards instead of being expected missing, since the machine
    // running the test may already have such a folder.
    const bool before = QFileInfo::exists("/.config/lumetrix");
    ProgramState located;
    const UserFolder settings = SettingsFileLocation();
    located.SettingsFile = settings.path;
    // The reason found while locating the file travels in the state, so that the later write,
    // which has no path to try, can report it.
    located.SettingsProblem = settings.problem;
    const Profile::Written written = WriteSettings(located, SettingsWriter::IndexWindow);
    QVERIFY(!written);
    QVERIFY2(written.problem.contains("HOME"), qPrintable(written.problem));
    QCOMPARE(QFileInfo::exists("/.config/lumetrix"), before);
}

// Runs the tests without creating an application object. The moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_APPLESS_MAIN(TestSettings)
#include "test_settings.moc"
