// Faulty input from outside: damaged settings, courses and pictures. Each gives a clear result
// and loses nothing.
#include "TestFiles.h"
#include "index/CourseLoader.h"
#include "lesson/LessonPicture.h"
#include "shared/Profile.h"
#include "shared/ProgramState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {

// A 24-bit BMP header for `width` x `height` pixels, without the pixels.
QByteArray bmpHeader(qint32 width, qint32 height) {
    QByteArray h("BM");
    QDataStream out(&h, QIODevice::Append);
    out.setByteOrder(QDataStream::LittleEndian);
    // The size field of a hostile header need not be right; it only has to be there.
    const quint32 pixels = quint32((qint64(width) * 3 + 3) / 4 * 4 * qint64(height));
    out << quint32(54 + pixels) << quint32(0) << quint32(54) << quint32(40) << width << height
        << quint16(1) << quint16(24) << quint32(0) << pixels << qint32(2835) << qint32(2835)
        << quint32(0) << quint32(0);
    return h;
}

const QByteArray caption(int n, char c) {
    return "[Parameters]\r\nLesson Caption=" + QByteArray(n, c) + "\r\n";
}
constexpr int CaptionLength = 2 * 1024 * 1024;
} // namespace

class TestFaults : public QObject {
    Q_OBJECT
private slots:
    void init();
    void settingsJunkAndSizeKeepOtherBytes_data();
    void settingsJunkAndSizeKeepOtherBytes();
    void settingsKilledDuringWrite();
    void badCourses_data();
    void badCourses();
    void courseVanishesOrTurnsUnreadable();
    void badPictures_data();
    void badPictures();

private:
    std::unique_ptr<QTemporaryDir> dir;
};

void TestFaults::init() {
    dir = std::make_unique<QTemporaryDir>();
}

void TestFaults::settingsJunkAndSizeKeepOtherBytes_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("read"); // Lesson Top as read before the write
    QTest::addColumn<QByteArray>("after");

    QByteArray junk(4096, '\0');
    for (int n = 0; n < junk.size(); ++n) junk[n] = char(QRandomGenerator::global()->bounded(256));
    junk.replace('\n', 'x').replace('\r', 'y');
    QTest::newRow("binary junk") << junk << "0" << junk + "\n[Parameters]\nLesson Number= 5\n";
    const QByteArray big = "[Big]\r\n" + QByteArray(10 * 1024 * 1024, 'z') + "\r\n";
    QTest::newRow("10 MB") << "[Parameters]\r\nLesson Top= 9\r\n" + big << "9"
                           << "[Parameters]\r\nLesson Top= 9\r\nLesson Number= 5\r\n" + big;
    QTest::newRow("duplicate keys and sections")
        << QByteArray("[Parameters]\r\nLesson Top= 1\r\nLesson Top= 2\r\n[Parameters]\r\nLesson "
                      "Top= 3\r\n")
        << "1"
        << QByteArray("[Parameters]\r\nLesson Top= 1\r\nLesson Top= 2\r\nLesson Number= 5\r\n"
                      "[Parameters]\r\nLesson Top= 3\r\n");
    QTest::newRow("key line without =")
        << QByteArray("[Parameters]\r\nLesson Top\r\nLesson Top = 4\r\n") << "4"
        << QByteArray("[Parameters]\r\nLesson Top\r\nLesson Top = 4\r\nLesson Number= 5\r\n");
}

void TestFaults::settingsJunkAndSizeKeepOtherBytes() {
    QFETCH(QByteArray, before);
    QFETCH(QString, read);
    QFETCH(QByteArray, after);
    const QString file = dir->filePath("Lumetrix.INI");
    put(file, before);
    QCOMPARE(Profile::GetPrivateProfileString("Parameters", "Lesson Top", "0", 12, file), read);
    QVERIFY(Profile::WritePrivateProfileString("Parameters", "Lesson Number", " 5", file));
    QVERIFY(contents(file) == after); // QCOMPARE would print 10 MB
}

void TestFaults::settingsKilledDuringWrite() {
    const QString file = dir->filePath("Lumetrix.INI");
    put(file, caption(CaptionLength, 'a'));
    for (int round = 0; round < 12; ++round) {
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(), {"--write-forever", file});
        QVERIFY(writer.waitForStarted());
        QTest::qWait(QRandomGenerator::global()->bounded(20, 120));
        writer.kill();
        writer.waitForFinished();
        const QByteArray now = contents(file);
        QVERIFY2(now == caption(CaptionLength, 'a') || now == caption(CaptionLength, 'b'),
                 "the settings file is neither the old nor the new one");
    }
}

void TestFaults::badCourses_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("size"); // grow the file to this size; 0 to leave it
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("caption"); // the label afterwards
    QTest::addColumn<int>("entries");     // list entries afterwards

    QByteArray junk(4096, '\0');
    for (int n = 0; n < junk.size(); ++n) junk[n] = char(QRandomGenerator::global()->bounded(256));
    junk.replace('\n', '\x01');
    QTest::newRow("binary file") << junk << qint64(0) << false << "" << 0;
    QTest::newRow("50 MB") << QByteArray() << qint64(50) * 1024 * 1024 << false << "old" << 1;
    QTest::newRow("one line of 1 MB")
        << crlf({"Big", "x", "Lesson", "//", "", "Lesson:", "", QString(1024 * 1024, 'w'), "//"})
        << qint64(0) << true << "BAD - Big" << 1;
    QStringList many{"Many", "x", "Lesson", "//"};
    for (int n = 0; n < 100000; ++n) many << QString("line %1").arg(n);
    QTest::newRow("100 000 lines") << crlf(many) << qint64(0) << false << "BAD - Many" << 1;
}

void TestFaults::badCourses() {
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    QFETCH(bool, loads);
    QFETCH(QString, caption);
    QFETCH(int, entries);
    const QString path = dir->filePath("BAD.LMC");
    put(path, bytes);
    if (size > 0) QVERIFY(QFile::resize(path, size));

    ProgramState state;
    IndexScreen index{"old", {"old entry"}, 0};
    state.CoursePath = dir->path() + '/';
    state.CourseName = "BAD.LMC";
    const LoadResult result = LoadCourse(state, index);
    QCOMPARE(result.ok, loads);
    if (!loads)
        QCOMPARE(result.message,
                 "Error trying to open " + path + "\rMake sure the path and file exist.");
    if (!caption.isEmpty()) QCOMPARE(index.LessonDirCaption, caption);
    QCOMPARE(index.Lessons.size(), entries);
    QVERIFY(state.LineCount <= ProgramState::MaxLines);
}

void TestFaults::courseVanishesOrTurnsUnreadable() {
    const QString path = dir->filePath("GONE.LMC");
    put(path, crlf({"Course", "x", "Lesson", "//", "Lesson:"}));
    ProgramState state;
    IndexScreen index{"old", {"old entry"}, 0};
    state.CoursePath = dir->path() + '/';
    state.CourseName = "GONE.LMC";
    QVERIFY(QFile::remove(path)); // between the dialog and the load
    QCOMPARE(LoadCourse(state, index).message, path + " not found.");
    QCOMPARE(index.Lessons, QStringList{"old entry"});

    if (geteuid() == 0) QSKIP("permissions do not stop root from reading");
    put(path, crlf({"Course", "x", "Lesson", "//", "Lesson:"}));
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    const LoadResult result = LoadCourse(state, index);
    QCOMPARE(result.message,
             "Error trying to open " + path + "\rMake sure the path and file exist.");
    QCOMPARE(index.LessonDirCaption, QString("old"));
}

void TestFaults::badPictures_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("directory");
    QTest::addColumn<QSize>("size"); // of the picture shown; invalid when it fails to load
    QByteArray whole = bmpHeader(40, 40);
    whole += QByteArray(40 * 120, '\x7f');
    // Qt's reader shows what it could read of a truncated picture, at the size it declares.
    QTest::newRow("truncated BMP") << whole.left(54 + 500) << false << QSize(40, 40);
    QTest::newRow("50 000 x 50 000 header")
        << bmpHeader(50000, 50000) + QByteArray(4096, '\0') << false << QSize();
    QTest::newRow("a directory with the picture's name") << QByteArray() << true << QSize();
    QTest::newRow("not a picture") << QByteArray("just text") << false << QSize();
}

void TestFaults::badPictures() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, directory);
    QFETCH(QSize, size);
    const QString path = dir->filePath("PIC.BMP");
    if (directory)
        QVERIFY(QDir(dir->path()).mkdir("PIC.BMP"));
    else
        put(path, bytes);
    const QImage picture = LoadLessonPicture(path);
    QCOMPARE(picture.isNull() ? QSize() : picture.size(), size);
}

// The writer that the killed-during-a-write test kills: it rewrites the settings for ever.
int main(int argc, char* argv[]) {
    if (argc == 3 && QByteArray(argv[1]) == "--write-forever") {
        const QString file = QString::fromLocal8Bit(argv[2]);
        for (int n = 0;; ++n)
            Profile::WritePrivateProfileString("Parameters", "Lesson Caption",
                                               QString(CaptionLength, n % 2 ? 'a' : 'b'), file);
    }
    QCoreApplication app(argc, argv);
    TestFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_faults.moc"
