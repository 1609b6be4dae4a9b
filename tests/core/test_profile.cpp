// The INI profile functions: reading keys, and writes that keep every other byte.
#include "TestFiles.h"
#include "core/settings/Profile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

// Checks the INI functions byte for byte against files in a temporary folder. Each data function
// fills a table, and the slot of the same name runs once per row: it puts the starting bytes on
// disk, calls the Profile functions on the "Parameters" section, and compares the returned value
// or the whole file. The batch test has no fixed result to compare with; it takes the outcome of
// single writes as its measure. The remaining slots cover paths that are missing, refused or not
// regular files.
class TestProfile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void reads_data();
    void reads();
    void writes_data();
    void writes();
    void batchWritesAsOneByOne_data();
    void batchWritesAsOneByOne();
    void missingFileGivesDefault();
    void createsFileAndFolder();
    void refusesLineBreaks();
    void unwritableFolderFails();
    void onlyRegularFilesAreReplaced();
    void readOnlyFileIsKept();

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString file;
};

// Qt Test calls this before each slot and again for each data row. Replacing the pointer deletes
// the previous folder with its contents, so a row starts with a path at which no file exists yet.
void TestProfile::init() {
    dir = std::make_unique<QTemporaryDir>();
    file = dir->filePath("Lumetrix.INI");
}

void TestProfile::reads_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("value");

    // Most rows share this text. It holds the key in an earlier section, twice in the wanted one,
    // a line without an equals sign, and a second section whose name differs only in case.
    const QByteArray ini = "; comment\r\n[Other]\r\nLesson Top=99\r\n[Parameters]\r\n"
                           "Lesson Top= 57\r\nCourse Path=  /home/a b/  \r\nno equals here\r\n"
                           "Lesson Top=12\r\n[parameters]\r\nCurrent Course=SECOND\r\n";
    QTest::newRow("value with blanks removed") << ini << "Course Path" << 0 << "/home/a b/";
    QTest::newRow("first of duplicate keys") << ini << "Lesson Top" << 12 << "57";
    QTest::newRow("key in any case") << ini << "LESSON TOP" << 12 << "57";
    // The second section matches by name but is not searched: the lookup ends with the first
    // [Parameters], so the default comes back instead of SECOND.
    QTest::newRow("key only in a duplicate section") << ini << "Current Course" << 12 << "0";
    QTest::newRow("missing key") << ini << "Lesson Caption" << 50 << "0";
    // The order of the two steps shows here. Size 7 leaves six characters, two blanks and "/hom";
    // trimming first would have given "/home/".
    QTest::newRow("cut to size - 1, then trimmed") << ini << "Course Path" << 7 << "/hom";
    QTest::newRow("missing section")
        << QByteArray("[Else]\nLesson Top=3\n") << "Lesson Top" << 12 << "0";
    QTest::newRow("LF file, section in other case")
        << QByteArray("[PARAMETERS]\nLesson Top = 7\n") << "lesson top" << 12 << "7";
    // The mark sits directly before the bracket, so unless it is skipped the first line does not
    // match as a section and the default is returned.
    QTest::newRow("UTF-8 with BOM")
        << QByteArray("\xEF\xBB\xBF[Parameters]\r\nLesson Caption=Caf\xC3\xA9\r\n")
        << "Lesson Caption" << 50 << QString::fromUtf8("Caf\u00E9");
    // A lone E9 before the line end is not valid UTF-8, which is what makes the line read as
    // Windows-1252.
    QTest::newRow("Windows-1252") << QByteArray("[Parameters]\r\nLesson Caption=Caf\xE9\r\n")
                                  << "Lesson Caption" << 50 << QString::fromUtf8("Caf\u00E9");
    // The length is passed because the first byte is NUL, at which the constructor would otherwise
    // stop and give an empty array.
    QTest::newRow("binary junk") << QByteArray("\x00\xff\x01[\x02=\x03\n", 9) << "Lesson Top" << 12
                                 << "0";
    // The E9 in the caption makes the file as a whole invalid UTF-8. Judged as a whole, the path
    // would come out with two wrong characters in place of the accented one.
    QTest::newRow("each line in its own encoding")
        << QByteArray(
               "[Parameters]\r\nLesson Caption=Caf\xE9\r\nCourse Path=/home/Jos\xC3\xA9/\r\n")
        << "Course Path" << 0 << QString::fromUtf8("/home/Jos\u00E9/");
    QTest::newRow("a NUL ends the value")
        << QByteArray("[Parameters]\r\nLesson Caption= Opening\0Bids\r\n", 41) << "Lesson Caption"
        << 50 << "Opening";
    QTest::newRow("lines ended by CR alone")
        << QByteArray("[Other]\rLesson Top=1\r[Parameters]\rLesson Top= 57\r") << "Lesson Top" << 12
        << "57";
}

void TestProfile::reads() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, key);
    QFETCH(int, size);
    QFETCH(QString, value);
    put(file, ini);
    QCOMPARE(Profile::GetPrivateProfileString("Parameters", key, "0", size, file), value);
}

void TestProfile::writes_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // The line takes the caller's spelling of the key and keeps the blank before 57. The second
    // Lesson Top stays, and y=2 at the end gains no line end.
    QTest::newRow("replaced in place, all else kept")
        << QByteArray(
               "; mine\r\n[Other]\r\nx=1\r\n\r\n[Parameters]\r\nLesson Top= 5\r\nodd line\r\n"
               "Lesson Top=6\r\n\r\n[Tail]\r\ny=2")
        << "lesson top"
        << " 57"
        << QByteArray(
               "; mine\r\n[Other]\r\nx=1\r\n\r\n[Parameters]\r\nlesson top= 57\r\nodd line\r\n"
               "Lesson Top=6\r\n\r\n[Tail]\r\ny=2");
    // The new line goes above the blank line that separates the sections, and ends in LF like the
    // rest of the file.
    QTest::newRow("added after the section's last line")
        << QByteArray("[Parameters]\nA=1\n\n[Tail]\nB=2\n") << "Lesson Top"
        << " 3" << QByteArray("[Parameters]\nA=1\nLesson Top= 3\n\n[Tail]\nB=2\n");
    // The last line has no end, so one is written first; otherwise the section header would be
    // joined to A=1.
    QTest::newRow("section added at the end")
        << QByteArray("[Other]\r\nA=1") << "Current Course"
        << "X.LMC" << QByteArray("[Other]\r\nA=1\r\n[Parameters]\r\nCurrent Course=X.LMC\r\n");
    // The key stays with nothing after the equals sign, and the read back in writes() must then
    // give an empty string, not the default "0".
    QTest::newRow("empty value") << QByteArray("[Parameters]\r\nLesson Caption=Old\r\n")
                                 << "Lesson Caption"
                                 << "" << QByteArray("[Parameters]\r\nLesson Caption=\r\n");
    QTest::newRow("Windows-1252 file stays Windows-1252")
        << QByteArray("[Parameters]\r\nA=\xE9\r\n") << "Lesson Caption"
        << QString::fromUtf8("\u00C0 \u20AC")
        << QByteArray("[Parameters]\r\nA=\xE9\r\nLesson Caption=\xC0 \x80\r\n");
    // Cyrillic letters have no Windows-1252 bytes. Only the new line becomes UTF-8; the E9 above
    // keeps its byte, which works because reading decodes line by line.
    QTest::newRow("Windows-1252 file, value beyond it: UTF-8")
        << QByteArray("[Parameters]\r\nA=\xE9\r\n") << "Course Path"
        << QString::fromUtf8("/home/\u043A\u0443\u0440\u0441/")
        << QByteArray(
               "[Parameters]\r\nA=\xE9\r\nCourse Path=/home/\xD0\xBA\xD1\x83\xD1\x80\xD1\x81/\r\n");
    // In Windows-1252 this value would be the bytes C3 A9, which are valid UTF-8 for a single
    // accented e. Writing it as UTF-8 keeps the two characters apart.
    QTest::newRow("Windows-1252 file, value that would read back as UTF-8: UTF-8")
        << QByteArray("[Parameters]\r\nA=\xE9\r\n") << "Lesson Caption"
        << QString::fromUtf8("\u00C3\u00A9")
        << QByteArray("[Parameters]\r\nA=\xE9\r\nLesson Caption=\xC3\x83\xC2\xA9\r\n");
    // The value would fit Windows-1252 as E9, but one UTF-8 line already in the file is enough to
    // choose UTF-8.
    QTest::newRow("UTF-8 and Windows-1252 lines: UTF-8")
        << QByteArray("[Parameters]\r\nA=\xE9\r\nB=\xC3\xA9\r\n") << "Lesson Caption"
        << QString::fromUtf8("\u00E9")
        << QByteArray("[Parameters]\r\nA=\xE9\r\nB=\xC3\xA9\r\nLesson Caption=\xC3\xA9\r\n");
    QTest::newRow("lines ended by CR alone")
        << QByteArray("[Parameters]\rA=1\r[Tail]\r") << "Lesson Top"
        << " 3" << QByteArray("[Parameters]\rA=1\rLesson Top= 3\r[Tail]\r");
    // A bare CR followed by the LF of the empty line would read as one CRLF and swallow that line.
    // The added line therefore ends in CRLF, and the empty line keeps its own LF.
    QTest::newRow("added CR kept apart from an empty LF line after it")
        << QByteArray("[Parameters]\rA=1\n\n[Tail]\r") << "Lesson Top"
        << " 3" << QByteArray("[Parameters]\rA=1\nLesson Top= 3\r\n\n[Tail]\r");
}

void TestProfile::writes() {
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    put(file, before);
    QVERIFY(Profile::WritePrivateProfileString("Parameters", key, value, file));
    QCOMPARE(contents(file), after);
    // Reading removes outer blanks, so " 57" comes back as "57"; size 0 sets no limit on the
    // length.
    QCOMPARE(Profile::GetPrivateProfileString("Parameters", key, "0", 0, file), value.trimmed());
}

void TestProfile::batchWritesAsOneByOne_data() {
    QTest::addColumn<QByteArray>("before"); // "-" for no file

    QTest::newRow("no file") << QByteArray("-");
    // An existing file of zero bytes, as distinct from the "-" row, where neither file nor folder
    // is made.
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("other sections, no final line end") << QByteArray("[Other]\r\nx=1");
    QTest::newRow("keys in place, odd blanks and case")
        << QByteArray("[parameters]\nLESSON TOP = 5\n\n  Course Path=/old/\n;c\n\n[Tail]\ny=2\n");
    QTest::newRow("duplicate sections and keys")
        << QByteArray("[Parameters]\r\nLesson Top=1\r\nLesson Top=2\r\n[Parameters]\r\n"
                      "Number Right=9\r\n");
    // The Course Path write brings a UTF-8 line into this file, so the later caption meets a mix
    // of encodings. A batch judging the encoding once, from the starting bytes, could end with
    // different ones.
    QTest::newRow("Windows-1252 lines") << QByteArray("[Parameters]\r\nLesson Caption=Caf\xE9\r\n");
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF[Parameters]\r\nA=\xC3\xA9\r\n");
    QTest::newRow("CR alone") << QByteArray("[Parameters]\rLesson Number=1\r[Tail]\ry=2");
    // The first write adds a new key, so it has to supply the missing line end before its own
    // line.
    QTest::newRow("last line of the section without line end")
        << QByteArray("[Other]\r\n[Parameters]\r\nCurrent Course=A.LMC");
}

void TestProfile::batchWritesAsOneByOne() {
    QFETCH(QByteArray, before);
    // Order matters: Lesson Top comes twice in different case, and the later 58 must win, as it
    // does with single writes.
    const QList<Profile::Write> writes{
        {"Lesson FontSize", " 13.5"},
        {"Course Path", QString::fromUtf8("/home/\u043A\u0443\u0440\u0441/")},
        {"Current Course", "L1.LMC"},
        {"Lesson Top", " 57"},
        {"Lesson Caption", "two\nlines"}, // refused, the others still written
        {"Lesson Caption", QString::fromUtf8("Caf\u00E9")},
        {"lesson top", " 58"},
        {"Number Right", " 3"},
    };
    // Two folders let both files have the same name. In the "-" row they do not exist, so each way
    // of writing must create its own.
    const QString one = dir->filePath("one/Lumetrix.INI");
    const QString batch = dir->filePath("batch/Lumetrix.INI");
    if (before != "-") {
        QVERIFY(QDir(dir->path()).mkpath("one") && QDir(dir->path()).mkpath("batch"));
        put(one, before);
        put(batch, before);
    }
    // Results are ignored here because the caption with a line break is refused.
    for (const Profile::Write& write : writes)
        Profile::WritePrivateProfileString("Parameters", write.key, write.value, one);
    // One refused entry makes the whole call return false, although the other entries reach the
    // file.
    QVERIFY(!Profile::WritePrivateProfileStrings("Parameters", writes, batch));
    QCOMPARE(contents(batch), contents(one));
    QCOMPARE(Profile::GetPrivateProfileString("Parameters", "Lesson Top", "0", 0, batch),
             QString("58"));
}

void TestProfile::missingFileGivesDefault() {
    QCOMPARE(Profile::GetPrivateProfileString("Parameters", "Lesson Top", "0", 12, file),
             QString("0"));
}

void TestProfile::createsFileAndFolder() {
    const QString nested = dir->filePath("config/lumetrix/Lumetrix.INI");
    QVERIFY(Profile::WritePrivateProfileString("Parameters", "Lesson Top", " 57", nested));
    // With no existing line ends to follow, a new file gets CRLF.
    QCOMPARE(contents(nested), QByteArray("[Parameters]\r\nLesson Top= 57\r\n"));
}

void TestProfile::refusesLineBreaks() {
    put(file, "[Parameters]\r\nLesson Caption=Old\r\n");
    // Written as it stands, this value would put "[Evil]" on a line of its own and so open a new
    // section.
    QVERIFY(
        !Profile::WritePrivateProfileString("Parameters", "Lesson Caption", "a\r\n[Evil]", file));
    QVERIFY(!Profile::WritePrivateProfileString("Parameters", "Lesson Caption", "a\nb", file));
    QCOMPARE(contents(file), QByteArray("[Parameters]\r\nLesson Caption=Old\r\n"));
}

void TestProfile::unwritableFolderFails() {
    // A settings path that is a folder cannot be read or written; nothing else is harmed.
    QVERIFY(QDir(dir->path()).mkdir("Lumetrix.INI"));
    QVERIFY(!Profile::WritePrivateProfileString("Parameters", "Lesson Top", " 1", file));
    QCOMPARE(Profile::GetPrivateProfileString("Parameters", "Lesson Top", "0", 12, file),
             QString("0"));
    // The parent is a regular file, so the folder for the settings cannot be created, and the file
    // must survive the attempt.
    const QString underAFile = dir->filePath("plain");
    put(underAFile, "x");
    QVERIFY(
        !Profile::WritePrivateProfileString("Parameters", "A", "1", underAFile + "/Lumetrix.INI"));
    QCOMPARE(contents(underAFile), QByteArray("x"));
}

void TestProfile::onlyRegularFilesAreReplaced() {
    // The common way to keep a program from saving its settings, a link to /dev/null; then a
    // pipe, which no read or write may wait on.
    QVERIFY(QFile::link("/dev/null", file));
    QVERIFY(!Profile::WritePrivateProfileString("Parameters", "Lesson Top", " 1", file));
    QCOMPARE(QFileInfo(file).symLinkTarget(), QString("/dev/null"));
    struct stat null;
    // Run as root, a write that replaced the link's target could turn the device into a plain
    // file, hence the check on its type.
    QVERIFY(::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode));

    QVERIFY(QFile::remove(file));
    // Nobody holds the other end of this pipe, so a plain blocking open would hang the test
    // instead of failing it.
    QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
    QCOMPARE(Profile::GetPrivateProfileString("Parameters", "Lesson Top", "0", 12, file),
             QString("0"));
    QVERIFY(!Profile::WritePrivateProfileString("Parameters", "Lesson Top", " 1", file));
    struct stat fifo;
    // lstat looks at the path itself without opening it, and shows that the pipe was not replaced
    // by a regular file.
    QVERIFY(::lstat(QFile::encodeName(file).constData(), &fifo) == 0 && S_ISFIFO(fifo.st_mode));

    // A link to a regular file is followed: the file is written, the link stays.
    QVERIFY(QFile::remove(file));
    const QString target = dir->filePath("elsewhere.ini");
    put(target, "[Parameters]\r\n");
    QVERIFY(QFile::link(target, file));
    QVERIFY(Profile::WritePrivateProfileString("Parameters", "Lesson Top", " 1", file));
    QCOMPARE(QFileInfo(file).symLinkTarget(), target);
    QCOMPARE(contents(target), QByteArray("[Parameters]\r\nLesson Top= 1\r\n"));
}

void TestProfile::readOnlyFileIsKept() {
    // As the platform the file comes from refuses it; for root too, who could write it.
    put(file, "[Parameters]\r\nLesson Top= 5\r\n");
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup));
    QVERIFY(!Profile::WritePrivateProfileString("Parameters", "Lesson Top", " 1", file));
    QCOMPARE(contents(file), QByteArray("[Parameters]\r\nLesson Top= 5\r\n"));
    struct stat mode;
    QVERIFY(::stat(QFile::encodeName(file).constData(), &mode) == 0);
    // The mask drops the file type bits. What remains must still be 0440, so the refused write has
    // not changed the permissions either.
    QCOMPARE(mode.st_mode & 07777, 0440u);
}

QTEST_APPLESS_MAIN(TestProfile)
#include "test_profile.moc"
