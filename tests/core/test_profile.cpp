// The INI profile functions: reading one key, and writes that keep every other byte.
#include "TestFiles.h"
#include "shared/Profile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestProfile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void reads_data();
    void reads();
    void writes_data();
    void writes();
    void missingFileGivesDefault();
    void createsFileAndFolder();
    void refusesLineBreaks();
    void unwritableFolderFails();

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString file;
};

void TestProfile::init() {
    dir = std::make_unique<QTemporaryDir>();
    file = dir->filePath("Lumetrix.INI");
}

void TestProfile::reads_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("value");

    const QByteArray ini = "; comment\r\n[Other]\r\nLesson Top=99\r\n[Parameters]\r\n"
                           "Lesson Top= 57\r\nCourse Path=  /home/a b/  \r\nno equals here\r\n"
                           "Lesson Top=12\r\n[parameters]\r\nCurrent Course=SECOND\r\n";
    QTest::newRow("value with blanks removed") << ini << "Course Path" << 0 << "/home/a b/";
    QTest::newRow("first of duplicate keys") << ini << "Lesson Top" << 12 << "57";
    QTest::newRow("key in any case") << ini << "LESSON TOP" << 12 << "57";
    QTest::newRow("key only in a duplicate section") << ini << "Current Course" << 12 << "0";
    QTest::newRow("missing key") << ini << "Lesson Caption" << 50 << "0";
    QTest::newRow("cut to size - 1, then trimmed") << ini << "Course Path" << 7 << "/hom";
    QTest::newRow("missing section")
        << QByteArray("[Else]\nLesson Top=3\n") << "Lesson Top" << 12 << "0";
    QTest::newRow("LF file, section in other case")
        << QByteArray("[PARAMETERS]\nLesson Top = 7\n") << "lesson top" << 12 << "7";
    QTest::newRow("UTF-8 with BOM")
        << QByteArray("\xEF\xBB\xBF[Parameters]\r\nLesson Caption=Caf\xC3\xA9\r\n")
        << "Lesson Caption" << 50 << QString::fromUtf8("Caf\u00E9");
    QTest::newRow("Windows-1252") << QByteArray("[Parameters]\r\nLesson Caption=Caf\xE9\r\n")
                                  << "Lesson Caption" << 50 << QString::fromUtf8("Caf\u00E9");
    QTest::newRow("binary junk") << QByteArray("\x00\xff\x01[\x02=\x03\n", 9) << "Lesson Top" << 12
                                 << "0";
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

    QTest::newRow("replaced in place, all else kept")
        << QByteArray(
               "; mine\r\n[Other]\r\nx=1\r\n\r\n[Parameters]\r\nLesson Top= 5\r\nodd line\r\n"
               "Lesson Top=6\r\n\r\n[Tail]\r\ny=2")
        << "lesson top"
        << " 57"
        << QByteArray(
               "; mine\r\n[Other]\r\nx=1\r\n\r\n[Parameters]\r\nlesson top= 57\r\nodd line\r\n"
               "Lesson Top=6\r\n\r\n[Tail]\r\ny=2");
    QTest::newRow("added after the section's last line")
        << QByteArray("[Parameters]\nA=1\n\n[Tail]\nB=2\n") << "Lesson Top"
        << " 3" << QByteArray("[Parameters]\nA=1\nLesson Top= 3\n\n[Tail]\nB=2\n");
    QTest::newRow("section added at the end")
        << QByteArray("[Other]\r\nA=1") << "Current Course"
        << "X.LMC" << QByteArray("[Other]\r\nA=1\r\n[Parameters]\r\nCurrent Course=X.LMC\r\n");
    QTest::newRow("empty value") << QByteArray("[Parameters]\r\nLesson Caption=Old\r\n")
                                 << "Lesson Caption"
                                 << "" << QByteArray("[Parameters]\r\nLesson Caption=\r\n");
    QTest::newRow("Windows-1252 file stays Windows-1252")
        << QByteArray("[Parameters]\r\nA=\xE9\r\n") << "Lesson Caption"
        << QString::fromUtf8("\u00C0 \u20AC")
        << QByteArray("[Parameters]\r\nA=\xE9\r\nLesson Caption=\xC0 \x80\r\n");
}

void TestProfile::writes() {
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    put(file, before);
    QVERIFY(Profile::WritePrivateProfileString("Parameters", key, value, file));
    QCOMPARE(contents(file), after);
    QCOMPARE(Profile::GetPrivateProfileString("Parameters", key, "0", 0, file), value.trimmed());
}

void TestProfile::missingFileGivesDefault() {
    QCOMPARE(Profile::GetPrivateProfileString("Parameters", "Lesson Top", "0", 12, file),
             QString("0"));
}

void TestProfile::createsFileAndFolder() {
    const QString nested = dir->filePath("config/lumetrix/Lumetrix.INI");
    QVERIFY(Profile::WritePrivateProfileString("Parameters", "Lesson Top", " 57", nested));
    QCOMPARE(contents(nested), QByteArray("[Parameters]\r\nLesson Top= 57\r\n"));
}

void TestProfile::refusesLineBreaks() {
    put(file, "[Parameters]\r\nLesson Caption=Old\r\n");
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
    const QString underAFile = dir->filePath("plain");
    put(underAFile, "x");
    QVERIFY(
        !Profile::WritePrivateProfileString("Parameters", "A", "1", underAFile + "/Lumetrix.INI"));
    QCOMPARE(contents(underAFile), QByteArray("x"));
}

QTEST_APPLESS_MAIN(TestProfile)
#include "test_profile.moc"
