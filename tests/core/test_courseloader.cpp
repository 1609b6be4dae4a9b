// The course reader: titles, body lines, lesson starts, limits and failures.
#include "TestFiles.h"
#include "core/lesson/CourseInstall.h"
#include "core/lesson/ProgramState.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes small course files into a temporary folder, loads them into a ProgramState and an
// IndexScreen, and compares the stored titles, lines, counts and messages with the text that was
// written. A course here is a title line, a second line that is passed over, the lesson titles, a
// "//" line and then the body. The write helper also names the new file in the state, so a
// following LoadCourse reads what was just written. Several tests load a good course first and
// then a bad one, to see that the first is still whole.
QString notFound(const QString& path) {
    return path + " not found.";
}
// The program's two lines, then what really happened.
QString cannotOpen(const QString& path, const QString& why) {
    return "Error trying to open " + path + "\rMake sure the path and file exist.\r" + why;
}

// Starts at 1 because slot 0 is not part of the loaded body; a load leaves it alone.
QStringList bodyTail(const ProgramState& s) {
    QStringList lines;
    for (int n = 1; n <= s.LineCount; ++n) lines << s.line(n);
    return lines;
}
} // namespace

// Qt Test calls init before each test function and each data row, so no course, count or selection
// carries over from one to the next.
class TestCourseLoader : public QObject {
    Q_OBJECT
private slots:
    void init();
    void loadsHeaderAndBody();
    void findsLessonStarts_data();
    void findsLessonStarts();
    void failures_data();
    void failures();
    void missingFileChangesNothing();
    void largeCourseLimits();
    void shorterCourseLeavesNothingOfTheLonger();
    void emptyTitleSectionLoadsEmptyList();
    void splitsDialogPath();
    void progressAsTheLoadReads();

private:
    QString write(const QString& name, const QByteArray& bytes);
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ProgramState> state;
    IndexScreen index;
};

// The old folder and its files are deleted when dir is replaced. CoursePath must end in a slash,
// because path and name are joined as they stand.
void TestCourseLoader::init() {
    dir = std::make_unique<QTemporaryDir>();
    state = std::make_unique<ProgramState>();
    index = {};
    state->CoursePath = dir->path() + '/';
}

// Sets CourseName as a side effect, so a test that wants to keep another course in use must put
// that name back. The file is closed on return, which flushes the bytes before a load reads them.
QString TestCourseLoader::write(const QString& name, const QByteArray& bytes) {
    QFile file(dir->filePath(name));
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write fixture");
    file.write(bytes);
    state->CourseName = name;
    return file.fileName();
}

void TestCourseLoader::loadsHeaderAndBody() {
    // Windows-1252, CR LF, comments in header and body, an empty body line.
    write("L1BASIC.LMC", QByteArray("Caf\xE9"
                                    " Bridge\r\nignored\r\n;Not a comment\r\nOpening\r\n//\r\n"
                                    "\r\nOpening bids:\r\n;dropped\r\n\r\nText\r\n"));
    const LoadResult result = LoadCourse(*state, index);
    QVERIFY(result.ok);
    // The label is the file name without its extension, then the title line decoded from
    // Windows-1252, where byte E9 is é.
    QCOMPARE(index.LessonDirCaption, QString::fromUtf8("L1BASIC - Caf\u00E9 Bridge"));
    // A leading semicolon marks a comment only in the body; among the titles it is ordinary text.
    QCOMPARE(index.Lessons, QStringList({";Not a comment", "Opening"}));
    QCOMPARE(index.Selected, 0);
    QCOMPARE(state->LessonCount, 2);
    QCOMPARE(state->title(1), QString(";Not a comment"));
    QCOMPARE(bodyTail(*state), QStringList({"", "Opening bids:", "", "Text"}));
    QCOMPARE(state->LessonStarts[1], 0); // never begins a body line...
    QCOMPARE(state->LessonStarts[2], 0); // ...so neither does any lesson after it
    QCOMPARE(state->line(0), QString());
}

// Expected starts are body line numbers counted from 1, in lesson order, with 0 for a lesson that
// was not found.
void TestCourseLoader::findsLessonStarts_data() {
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<QList<int>>("starts");

    QTest::newRow("prefix match") << QStringList{"Bids", "Play"}
                                  << QStringList{"", "Bids and more:", "", "Play:"}
                                  << QList<int>{2, 4};
    QTest::newRow("strict order") << QStringList{"A", "B"}
                                  << QStringList{"B first", "A then", "B again"}
                                  << QList<int>{2, 3};
    QTest::newRow("one start per line")
        << QStringList{"Same", "Same"} << QStringList{"Same:", "x", "Same:"} << QList<int>{1, 3};
    QTest::newRow("an early line with the title counts")
        << QStringList{"One", "Two"} << QStringList{"One:", "Two is mentioned", "Two:"}
        << QList<int>{1, 2};
    QTest::newRow("exact case") << QStringList{"Trumps"}
                                << QStringList{"trumps:", "TRUMPS:", "Trumps:"} << QList<int>{3};
    QTest::newRow("empty title matches the next line")
        << QStringList{"A", ""} << QStringList{"A:", "x"} << QList<int>{1, 2};
    QTest::newRow("lost title stops the search")
        << QStringList{"A", "Missing", "C"} << QStringList{"A:", "C:"} << QList<int>{1, 0, 0};
}

void TestCourseLoader::findsLessonStarts() {
    QFETCH(QStringList, titles);
    QFETCH(QStringList, body);
    QFETCH(QList<int>, starts);
    write("C.LMC", crlf(QStringList{"Course", "x"} + titles + QStringList{"//"} + body));
    QVERIFY(LoadCourse(*state, index).ok);
    for (int n = 0; n < starts.size(); ++n) QCOMPARE(state->LessonStarts[n + 1], starts[n]);
}

void TestCourseLoader::failures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    QTest::newRow("empty file") << "E.LMC" << QByteArray() << "the file is empty";
    QTest::newRow("only a byte order mark")
        << "E.LMC" << QByteArray("\xEF\xBB\xBF") << "the file is empty";
    // The titles are properly closed here, so the name alone makes the load fail.
    QTest::newRow("no dot in the name")
        << "COURSE" << crlf({"T", "x", "A", "//"}) << "the file name has no \".\"";
    const QString noList = "no lesson list: no \"//\" line closes the lesson titles";
    QTest::newRow("only a title line") << "E.LMC" << crlf({"T"}) << noList;
    QTest::newRow("no // closing the titles") << "E.LMC" << crlf({"T", "x", "A", "B"}) << noList;
}

// A course chosen that fails to load leaves the course in use: its text, list, label and
// names, so the settings go on naming it.
void TestCourseLoader::failures() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    // This good course is the one in use; the checks after the failed load expect its values.
    write("GOOD.LMC", crlf({"Good", "x", "Lesson", "//", "Lesson:", "text"}));
    QVERIFY(LoadCourse(*state, index).ok);
    const IndexScreen inUse = index;
    const QString path = write(name, bytes);
    // The write above put the bad name into the state. LoadCourseFile gets its path as an
    // argument, so the state can go on naming the good course.
    state->CourseName = "GOOD.LMC";

    const LoadResult result = LoadCourseFile(*state, index, path);
    QVERIFY(!result.ok);
    QCOMPARE(result.reason, reason);
    // The message shows the reason as a sentence: "the file is empty" becomes "The file is empty."
    QCOMPARE(result.message, cannotOpen(path, reason[0].toUpper() + reason.mid(1) + "."));
    QCOMPARE(index.LessonDirCaption, inUse.LessonDirCaption);
    QCOMPARE(index.Lessons, inUse.Lessons);
    QCOMPARE(index.Selected, inUse.Selected);
    QCOMPARE(state->CourseName, QString("GOOD.LMC"));
    QCOMPARE(state->CoursePath, dir->path() + '/');
    QCOMPARE(bodyTail(*state), QStringList({"Lesson:", "text"}));
    QCOMPARE(state->LessonCount, 1);
    QCOMPARE(state->LessonStarts[1], 1);
}

void TestCourseLoader::missingFileChangesNothing() {
    state->CourseName = "GONE.LMC";
    index.Lessons = {"kept"};
    const LoadResult result = LoadCourse(*state, index);
    QVERIFY(!result.ok);
    // A file that is absent gets this short message; one that exists but cannot be used gets the
    // longer one, as the folder below does.
    QCOMPARE(result.message, notFound(dir->filePath("GONE.LMC")));
    QCOMPARE(result.reason, QString("not found"));
    QCOMPARE(index.Lessons, QStringList{"kept"});

    // A folder of that name is there, and is no course.
    QVERIFY(QDir(dir->path()).mkdir("FOLDER.LMC"));
    state->CourseName = "FOLDER.LMC";
    const LoadResult folder = LoadCourse(*state, index);
    QCOMPARE(folder.reason, QString("not a regular file"));
    QCOMPARE(folder.message, cannotOpen(dir->filePath("FOLDER.LMC"), "Not a regular file."));
    QCOMPARE(index.Lessons, QStringList{"kept"});
}

void TestCourseLoader::largeCourseLimits() {
    const QStringList header{"Big", "x"};
    QStringList titles, starts;
    for (int n = 1; n <= 101; ++n) {
        // The blank after the number keeps one title from being a prefix of another's line: "T1 "
        // does not match "T10 :".
        titles << QString("T%1 ").arg(n);
        starts << QString("T%1 :").arg(n);
    }
    // 100 located lessons and 2500 stored lines load; comment lines are not counted.
    QStringList body = starts.mid(0, 100) + QStringList{";comment"};
    while (body.size() <= ProgramState::MaxLines) body << "line";
    // The loop ends with 2501 body entries; less the one comment, 2500 are stored. All 101 titles
    // are listed, but the body has starts for only 100 of them.
    const QStringList top = header + titles + QStringList{"//"};
    write("BIG.LMC", crlf(top + body));
    QVERIFY(LoadCourse(*state, index).ok);
    QCOMPARE(state->LineCount, ProgramState::MaxLines);
    QCOMPARE(state->LessonStarts[100], 100);

    // One stored line more fails; so does finding the start of a 101st lesson.
    write("BIG.LMC", crlf(top + body + QStringList{"one more"}));
    QCOMPARE(LoadCourse(*state, index).reason,
             QString("too large: more than 2500 body lines, comments not counted"));
    // The last slot still holds the earlier course's text, not "one more".
    QCOMPARE(state->line(ProgramState::MaxLines), QString("line"));
    write("BIG.LMC", crlf(top + starts));
    QCOMPARE(LoadCourse(*state, index).reason,
             QString("too large: the start of a 101st lesson, where 100 can be found"));
    QCOMPARE(state->LessonStarts[100], 100);
    QCOMPARE(state->LineCount, ProgramState::MaxLines);

    // 1000 titles load; a 1001st fails, and the course in use stays.
    QStringList many;
    for (int n = 1; n <= 1001; ++n) many << QString("L%1").arg(n);
    // The body line "x" begins with none of these titles, so no start is found and only the limit
    // on titles is tested.
    write("MANY.LMC", crlf(header + many.mid(0, 1000) + QStringList{"//", "x"}));
    QVERIFY(LoadCourse(*state, index).ok);
    QCOMPARE(state->LessonCount, 1000);
    write("MANY.LMC", crlf(header + many + QStringList{"//", "x"}));
    QCOMPARE(LoadCourse(*state, index).reason, QString("too large: more than 1000 lesson titles"));
    QCOMPARE(index.Lessons.size(), 1000);
    QCOMPARE(state->title(1000), QString("L1000"));
}

void TestCourseLoader::shorterCourseLeavesNothingOfTheLonger() {
    write("LONG.LMC", crlf({"Long", "x", "A", "B", "C", "//", "A:", "B:", "C:", "more", "more"}));
    QVERIFY(LoadCourse(*state, index).ok);
    // A load that fails part way stores more lines than the counts it leaves say.
    QStringList huge{"Huge", "x", "//"};
    while (huge.size() < ProgramState::MaxLines + 10) huge << "huge";
    // The file has 2510 lines, three of them header, so its 2507 body lines pass the limit of 2500
    // and the load fails after many have been read.
    write("HUGE.LMC", crlf(huge));
    QVERIFY(!LoadCourse(*state, index).ok);

    state->CourseLines[0] = "//"; // Go Back's mark above the course's first page
    write("SHORT.LMC", crlf({"Short", "x", "Z", "//", "Z:"}));
    QVERIFY(LoadCourse(*state, index).ok);
    QCOMPARE(state->line(0), QString("//"));
    QCOMPARE(index.Lessons, QStringList{"Z"});
    QCOMPARE(state->LessonCount, 1);
    QCOMPARE(state->title(2), QString());
    QCOMPARE(state->LineCount, 1);
    QCOMPARE(state->LessonStarts[1], 1);
    QCOMPARE(state->LessonStarts[2], 0);
    // Looks at every slot past the one line in use, since text left by either earlier file would
    // lie beyond LineCount, where the counts alone would not show it.
    for (int n = 2; n <= ProgramState::MaxLines; ++n) QVERIFY(state->line(n).isEmpty());
}

// A "//" straight after the second line is a valid, empty list, unlike a file with no "//" at all.
// With nothing to select, Selected is -1 and not 0.
void TestCourseLoader::emptyTitleSectionLoadsEmptyList() {
    write("NONE.LMC", crlf({"Course", "x", "//", "body"}));
    QVERIFY(LoadCourse(*state, index).ok);
    QVERIFY(index.Lessons.isEmpty());
    QCOMPARE(index.Selected, -1);
    QCOMPARE(state->LineCount, 1);
}

// The split is at the last slash, which stays with the path, so a file in the root gets "/" and
// not an empty path.
void TestCourseLoader::splitsDialogPath() {
    SetCourseFromPath(*state, "/home/student/a very/deep/folder/COURSE.LMC");
    QCOMPARE(state->CoursePath, QString("/home/student/a very/deep/folder/"));
    QCOMPARE(state->CourseName, QString("COURSE.LMC"));
    SetCourseFromPath(*state, "/ROOT.LMC");
    QCOMPARE(state->CoursePath, QString("/"));
    QCOMPARE(state->CourseName, QString("ROOT.LMC"));
}

// A window learns how long a load has taken only from these calls: they come after the bytes
// are read and then every 1024 lines, comment lines among them.
void TestCourseLoader::progressAsTheLoadReads() {
    QStringList lines{"Course", "x", "One", "//", "One:"};
    for (int n = 0; n < 5000; ++n) lines << ";a comment";
    write("LONG.LMC", crlf(lines));
    int calls = 0;
    QVERIFY(LoadCourse(*state, index, [&] { ++calls; }).ok);
    QCOMPARE(calls, 1 + 5005 / 1024);
}

// Runs the tests without creating an application object, so the loader has to work without one.
// The moc include after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestCourseLoader)
#include "test_courseloader.moc"
