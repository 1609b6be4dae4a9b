// Faulty input from outside: damaged settings, courses and pictures. Each gives a clear result
// and loses nothing.
#include "ChildProcess.h"
#include "TestFiles.h"
#include "core/lesson/CourseInstall.h"
#include "core/course/TextFile.h"
#include "core/settings/Profile.h"
#include "core/lesson/ProgramState.h"
#include "core/lesson/SavedState.h"
#include "gui/LessonPicture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Random input comes from seeded generators, the seed in the row's name, so that a failure can
// be run again as it was.
constexpr quint32 JunkSeed = 1729;
constexpr quint32 KillSeed = 4242;

QByteArray junkBytes(quint32 seed, int size) {
    QRandomGenerator random(seed);
    QByteArray junk(size, '\0');
    for (char& byte : junk) byte = char(random.bounded(256));
    return junk;
}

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

quint32 crc32(QByteArrayView bytes) {
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= static_cast<uchar>(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

QByteArray bigEndian(quint32 n) {
    QByteArray bytes(4, '\0');
    qToBigEndian(n, bytes.data());
    return bytes;
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    return bigEndian(quint32(data.size())) + type + data + bigEndian(crc32(type + data));
}

// A 16 x 16 grey PNG whose image data holds `extra` bytes more than its pixels need, with
// `texts` compressed text chunks of `textBytes` each.
QByteArray png(int extra, int textBytes, int texts = 1) {
    const auto zlib = [](const QByteArray& data) { return qCompress(data, 9).mid(4); };
    QByteArray rows;
    for (int row = 0; row < 16; ++row) rows += '\0' + QByteArray(16, '\x80');
    QByteArray file = "\x89PNG\r\n\x1A\n" + pngChunk("IHDR", bigEndian(16) + bigEndian(16) +
                                                                 QByteArray("\x08\0\0\0\0", 5));
    if (textBytes > 0) {
        const QByteArray text = zlib(QByteArray(textBytes, 't'));
        for (int n = 0; n < texts; ++n)
            file +=
                pngChunk("zTXt", "Comment" + QByteArray::number(n) + QByteArray(2, '\0') + text);
    }
    return file + pngChunk("IDAT", zlib(rows + QByteArray(extra, '\0'))) + pngChunk("IEND", {});
}

// A 16-bit PNG of `colour` type (2: RGB, 4: grey and alpha), every sample 0, interlaced or not.
QByteArray png16(quint32 width, quint32 height, char colour, bool interlaced) {
    const int channels = colour == 2 ? 3 : 2;
    const auto rows = [&](qint64 columns, qint64 count) {
        return columns > 0 && count > 0 ? count * (1 + columns * channels * 2) : 0;
    };
    qint64 size = 0;
    if (!interlaced) size = rows(width, height);
    static constexpr int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& p : passes)
        if (interlaced)
            size += rows((width - p[0] + p[2] - 1) / p[2], (height - p[1] + p[3] - 1) / p[3]);
    const QByteArray header = bigEndian(width) + bigEndian(height) + QByteArray(1, 16) +
                              QByteArray(1, colour) + QByteArray(2, '\0') +
                              QByteArray(1, interlaced);
    return "\x89PNG\r\n\x1A\n" + pngChunk("IHDR", header) +
           pngChunk("IDAT", qCompress(QByteArray(size, '\0'), 1).mid(4)) + pngChunk("IEND", {});
}

QByteArray jpeg(bool progressive) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// The JPEG with its last scan repeated until it has `scans` of them.
QByteArray jpegWithScans(const QByteArray& jpeg, int scans) {
    const qsizetype last = jpeg.lastIndexOf("\xFF\xDA"), end = jpeg.size() - 2;
    const QByteArray scan = jpeg.mid(last, end - last);
    return jpeg.left(end) + scan.repeated(scans - jpeg.count("\xFF\xDA")) + jpeg.mid(end);
}

QByteArray jpegSized(QByteArray jpeg, quint16 width, quint16 height) {
    const qsizetype frame = jpeg.indexOf("\xFF\xC2");
    qToBigEndian(height, jpeg.data() + frame + 5);
    qToBigEndian(width, jpeg.data() + frame + 7);
    return jpeg;
}

QByteArray jpegWithComment(const QByteArray& jpeg) {
    const QByteArray comment = "a comment";
    return jpeg.left(2) + "\xFF\xFE" + QByteArray(1, '\0') + char(comment.size() + 2) + comment +
           jpeg.mid(2);
}

const QByteArray caption(int n, char c) {
    return "[Parameters]\r\nLesson Caption=" + QByteArray(n, c) + "\r\n";
}
constexpr int CaptionLength = 2 * 1024 * 1024;

// What a program that quits for the `round`-th time as instance `id` holds.
ProgramState quitState(const QString& file, const QString& id, int round) {
    ProgramState state;
    state.SettingsFile = file;
    state.CoursePath = '/' + id + '/';
    state.CourseName = id + ".LMC";
    state.LessonTop = round;
    state.LessonNumber = round;
    state.LessonCaption = id + ' ' + QString::number(round);
    state.RightCount = round;
    return state;
}

// The instance whose complete set of keys the file holds, and the round; none for a mix.
std::pair<QString, int> wholeSetIn(const QString& file) {
    const QString fallback = "?";
    const QStringList v = Profile::GetPrivateProfileStrings("Parameters",
                                                            {{"Course Path", fallback, 0},
                                                             {"Current Course", fallback, 0},
                                                             {"Lesson Top", fallback, 0},
                                                             {"Lesson Number", fallback, 0},
                                                             {"Lesson Caption", fallback, 0},
                                                             {"Number Right", fallback, 0}},
                                                            file);
    const QString id = v[1].section('.', 0, 0);
    const int round = v[2].toInt();
    const bool whole = v[0] == '/' + id + '/' && v[3].toInt() == round && v[4] == id + ' ' + v[2] &&
                       v[5].toInt() == round;
    return whole ? std::pair{id, round} : std::pair{QString(), 0};
}

} // namespace

class TestFaults : public QObject {
    Q_OBJECT
private slots:
    void init();
    void settingsJunkAndSizeKeepOtherBytes_data();
    void settingsJunkAndSizeKeepOtherBytes();
    void settingsKilledDuringWrite_data();
    void settingsKilledDuringWrite();
    void fullDiskLeavesSettingsWhole_data();
    void fullDiskLeavesSettingsWhole();
    void twoProgramsQuittingAtOnce();
    void leftoverLockIsTakenOver();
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

    QByteArray junk = junkBytes(JunkSeed, 4096);
    junk.replace('\n', 'x').replace('\r', 'y');
    QTest::addRow("binary junk, seed %u", JunkSeed)
        << junk << "0" << junk + "\r\n[Parameters]\r\nLesson Number= 5\r\n";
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

void TestFaults::settingsKilledDuringWrite_data() {
    QTest::addColumn<quint32>("seed"); // of the moments the writer is killed
    QTest::addRow("seed %u", KillSeed) << KillSeed;
}

void TestFaults::settingsKilledDuringWrite() {
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    const QString file = dir->filePath("Lumetrix.INI");
    put(file, caption(CaptionLength, 'a'));
    for (int round = 0; round < 12; ++round) {
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(), {"--write-forever", file});
        QVERIFY(writer.waitForStarted());
        QTest::qWait(int(random.bounded(20, 120)));
        writer.kill();
        writer.waitForFinished();
        const QByteArray now = contents(file);
        QVERIFY2(now == caption(CaptionLength, 'a') || now == caption(CaptionLength, 'b'),
                 "the settings file is neither the old nor the new one");
    }
}

void TestFaults::fullDiskLeavesSettingsWhole_data() {
    QTest::addColumn<int>("ownLines");
    // Small enough that only the final flush fails, then large enough for a write to fail.
    QTest::newRow("the flush fails") << 150;
    QTest::newRow("a write fails") << 3000;
}

void TestFaults::fullDiskLeavesSettingsWhole() {
    QFETCH(int, ownLines);
    const QString file = dir->filePath("Lumetrix.INI");
    QByteArray before = "[Parameters]\r\nCourse Path=/old/\r\nLesson Top= 9\r\n";
    for (int n = 0; n < ownLines; ++n)
        before += "My Own Key " + QByteArray::number(n) + "=kept\r\n";
    put(file, before);
    // The child may write files of half the size: the new settings file does not fit.
    QVERIFY(!runChild({"--quit-on-full-disk", QString::number(before.size() / 2), file}));
    QVERIFY(contents(file) == before); // QCOMPARE would print it all
    // Nothing else is left but the lock file, which is kept.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"Lumetrix.INI", "Lumetrix.INI.lock"}));
}

void TestFaults::twoProgramsQuittingAtOnce() {
    const QString file = dir->filePath("Lumetrix.INI");
    put(file, "[Parameters]\r\n");
    constexpr int Rounds = 60;
    QProcess first, second;
    first.start(QCoreApplication::applicationFilePath(),
                {"--quit-repeatedly", "A", QString::number(Rounds), file});
    second.start(QCoreApplication::applicationFilePath(),
                 {"--quit-repeatedly", "B", QString::number(Rounds), file});
    QVERIFY(first.waitForStarted() && second.waitForStarted());
    // Whenever it is looked at, the file holds one quit's keys, never a mix.
    while (first.state() != QProcess::NotRunning || second.state() != QProcess::NotRunning) {
        const QByteArray now = contents(file);
        if (now.contains("Course Path")) QVERIFY2(!wholeSetIn(file).first.isEmpty(), now);
        first.waitForFinished(1);
        second.waitForFinished(1);
    }
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(wholeSetIn(file).second, Rounds);
    // Each program's own last key is there: neither read-modify-write undid the other's.
    const QString fallback = "0";
    QCOMPARE(Profile::GetPrivateProfileStrings(
                 "Parameters", {{"Quits A", fallback, 0}, {"Quits B", fallback, 0}}, file),
             QStringList({QString::number(Rounds), QString::number(Rounds)}));
}

void TestFaults::leftoverLockIsTakenOver() {
    // An older version that ended during its write left its lock file behind.
    const QString file = dir->filePath("Lumetrix.INI");
    QVERIFY(runChild({"--leave-lock", file}));
    QVERIFY(QFileInfo::exists(file + ".lock"));
    QVERIFY(Profile::WritePrivateProfileString("Parameters", "Lesson Top", " 1", file));
    QCOMPARE(contents(file), QByteArray("[Parameters]\r\nLesson Top= 1\r\n"));
    QVERIFY(QFileInfo(file + ".lock").isFile()); // kept: the lock is the kernel's, not the file
}

void TestFaults::badCourses_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("size");     // grow the file to this size; 0 to leave it
    QTest::addColumn<QString>("reason");  // empty when it loads
    QTest::addColumn<QString>("caption"); // the label afterwards: kept when it does not load
    QTest::addColumn<int>("entries");     // list entries afterwards

    QByteArray junk = junkBytes(JunkSeed, 4096);
    junk.replace('\n', '\x01');
    QTest::addRow("binary file, seed %u", JunkSeed)
        << junk << qint64(0) << "no lesson list: no \"//\" line closes the lesson titles"
        << "old" << 1;
    QTest::newRow("50 MB") << QByteArray() << qint64(50) * 1024 * 1024
                           << "the file is larger than 16 MB"
                           << "old" << 1;
    QTest::newRow("one line of 1 MB")
        << crlf({"Big", "x", "Lesson", "//", "", "Lesson:", "", QString(1024 * 1024, 'w'), "//"})
        << qint64(0) << ""
        << "BAD - Big" << 1;
    QStringList many{"Many", "x", "Lesson", "//"};
    for (int n = 0; n < 100000; ++n) many << QString("line %1").arg(n);
    QTest::newRow("100 000 lines")
        << crlf(many) << qint64(0) << "too large: more than 2500 body lines, comments not counted"
        << "old" << 1;
}

void TestFaults::badCourses() {
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    QFETCH(QString, reason);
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
    QCOMPARE(result.ok, reason.isEmpty());
    QCOMPARE(result.reason, reason);
    if (!result.ok)
        QVERIFY(result.message.startsWith("Error trying to open " + path +
                                          "\rMake sure the path and file exist.\r"));
    QCOMPARE(index.LessonDirCaption, caption);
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
    QCOMPARE(result.message, "Error trying to open " + path +
                                 "\rMake sure the path and file exist.\rPermission denied.");
    QCOMPARE(index.LessonDirCaption, QString("old"));
}

void TestFaults::badPictures_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kind");   // "file", "folder" or "pipe" with the picture's name
    QTest::addColumn<qint64>("grownTo"); // the file's size when grown past its bytes, or 0
    QTest::addColumn<QSize>("size");     // of the picture shown; invalid when it fails to load
    QByteArray whole = bmpHeader(40, 40);
    whole += QByteArray(40 * 120, '\x7f');
    // Qt's reader shows what it could read of a truncated picture, at the size it declares.
    QTest::newRow("truncated BMP") << whole.left(54 + 500) << "file" << qint64(0) << QSize(40, 40);
    QTest::newRow("50 000 x 50 000 header")
        << bmpHeader(50000, 50000) + QByteArray(4096, '\0') << "file" << qint64(0) << QSize();
    QTest::newRow("taller than 65535 pixels")
        << bmpHeader(1, 70000) + QByteArray(4 * 70000, '\0') << "file" << qint64(0) << QSize();
    QTest::newRow("larger than 64 MB")
        << bmpHeader(4000, 4000) << "file" << qint64(65) * 1024 * 1024 << QSize();
    QTest::newRow("a folder with the picture's name")
        << QByteArray() << "folder" << qint64(0) << QSize();
    QTest::newRow("a pipe with the picture's name")
        << QByteArray() << "pipe" << qint64(0) << QSize();
    QTest::newRow("not a picture") << QByteArray("just text") << "file" << qint64(0) << QSize();
    // A GIF of one pixel: its screen, two colours, the image and its data, the trailer.
    const QByteArray gifScreen("GIF89a\1\0\1\0\x80\0\0\xFF\xFF\xFF\0\0\0", 19);
    const QByteArray gifImage(",\0\0\0\0\1\0\1\0\0\2\2D\1\0", 15);
    const QByteArray comment("!\xFE\x05hello\0", 9);
    QTest::newRow("GIF") << gifScreen + gifImage + ";"
                         << "file" << qint64(0) << QSize(1, 1);
    QTest::newRow("GIF with a comment and a second frame")
        << gifScreen + comment + gifImage + comment + gifImage + ";"
        << "file" << qint64(0) << QSize(1, 1);
    QByteArray gifBomb = gifScreen + gifImage.left(11);
    for (int n = 0; n < 40; ++n) gifBomb += '\xFF' + QByteArray(255, '\0');
    QTest::newRow("GIF whose data outgrows its pixels")
        << gifBomb + QByteArray("\0;", 2) << "file" << qint64(0) << QSize();
    QByteArray gifHuge = gifScreen + gifImage + ";";
    gifHuge[6] = gifHuge[8] = '\xFF'; // a screen of 65535 x 65535
    gifHuge[7] = gifHuge[9] = '\xFF';
    QTest::newRow("GIF screen larger than 16 M pixels")
        << gifHuge << "file" << qint64(0) << QSize();

    QTest::newRow("PNG") << png(0, 0) << "file" << qint64(0) << QSize(16, 16);
    // Text chunks are passed over, not inflated: the picture holds no text.
    QTest::newRow("PNG with 200 text chunks")
        << png(0, 1000, 200) << "file" << qint64(0) << QSize(16, 16);
    QTest::newRow("PNG whose image data inflates beyond its pixels")
        << png(4 * 1024 * 1024, 0) << "file" << qint64(0) << QSize();
    // 16 bits a channel, shown in 8: 64 MB for 16 million pixels, where 16 bits would take 128.
    QTest::newRow("16-bit PNG of 16 M pixels")
        << png16(4000, 4000, 2, false) << "file" << qint64(0) << QSize(4000, 4000);
    QTest::newRow("16-bit interlaced grey and alpha PNG")
        << png16(5, 3, 4, true) << "file" << qint64(0) << QSize(5, 3);

    const QByteArray progressive = jpeg(true);
    QTest::newRow("JPEG with a comment")
        << jpegWithComment(jpeg(false)) << "file" << qint64(0) << QSize(64, 48);
    QTest::newRow("progressive JPEG") << progressive << "file" << qint64(0) << QSize(64, 48);
    QTest::newRow("progressive JPEG of 65 scans")
        << jpegWithScans(progressive, 65) << "file" << qint64(0) << QSize();
    // Decoded in several passes, its coefficients and pixels would need 112 MB.
    QTest::newRow("progressive JPEG of 4000 x 4000")
        << jpegSized(progressive, 4000, 4000) << "file" << qint64(0) << QSize();
}

void TestFaults::badPictures() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kind);
    QFETCH(qint64, grownTo);
    QFETCH(QSize, size);
    const QString path = dir->filePath("PIC.BMP");
    if (kind == "folder")
        QVERIFY(QDir(dir->path()).mkdir("PIC.BMP"));
    else if (kind == "pipe")
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    else
        put(path, bytes);
    if (grownTo > 0) QVERIFY(QFile::resize(path, grownTo));
    const QImage picture = LoadLessonPicture(path);
    QCOMPARE(picture.isNull() ? QSize() : picture.size(), size);
    QCOMPARE(picture.textKeys(), QStringList()); // metadata is never decoded
}

// The jobs of the child processes that the tests start.
int child(const QByteArray& job, const QStringList& arguments) {
    const QString file = arguments.last();
    if (job == "--write-forever") // killed during a write
        for (int n = 0;; ++n)
            Profile::WritePrivateProfileString("Parameters", "Lesson Caption",
                                               QString(CaptionLength, n % 2 ? 'a' : 'b'), file);
    if (job == "--quit-on-full-disk") {
        const rlimit limit{rlim_t(arguments[0].toLongLong()), rlim_t(arguments[0].toLongLong())};
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of ending us
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        const ProgramState state = quitState(file, "A", 1);
        return WriteSettings(state, {SettingsWriter::LessonWindow, SettingsWriter::IndexWindow})
                   ? 0
                   : 1;
    }
    if (job == "--quit-repeatedly") {
        for (int round = 1; round <= arguments[1].toInt(); ++round) {
            const ProgramState state = quitState(file, arguments[0], round);
            if (!WriteSettings(state,
                               {SettingsWriter::LessonWindow, SettingsWriter::IndexWindow}) ||
                !Profile::WritePrivateProfileString("Parameters", "Quits " + arguments[0],
                                                    QString::number(round), file))
                return 1;
        }
        return 0;
    }
    if (job == "--leave-lock") {
        QLockFile lock(file + ".lock");
        if (!lock.lock()) return 1;
        _exit(0); // without unlocking
    }
    return 2;
}

int main(int argc, char* argv[]) {
    if (argc >= 3 && QByteArray(argv[1]).startsWith("--")) {
        QStringList arguments;
        for (int n = 2; n < argc; ++n) arguments << QString::fromLocal8Bit(argv[n]);
        return child(argv[1], arguments);
    }
    QCoreApplication app(argc, argv);
    TestFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_faults.moc"
