// Decoding of outside text files: encodings and line ends.
#include "core/course/TextFile.h"

#include <QTemporaryDir>
#include <QtTest>

class TestTextFile : public QObject {
    Q_OBJECT
private slots:
    void decodesLines_data();
    void decodesLines();
    void missingFileIsAnError();
};

void TestTextFile::decodesLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("empty") << QByteArray() << QStringList();
    // The final line end closes the last line and does not open another, empty one; the next rows
    // hold the same for LF and for a file without a final line end.
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("no final line end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("empty lines kept") << QByteArray("\r\n\r\nx\r\n") << QStringList{"", "", "x"};
    QTest::newRow("lone CR stays in its line") << QByteArray("a\rb\r\n") << QStringList{"a\rb"};
    // The literal is split after \x93 because a hex escape takes in all the hex digits that
    // follow, and C, a and f would be read as part of it.
    QTest::newRow("Windows-1252") << QByteArray("\x93"
                                                "Caf\xE9\x94 \x80\x85\r\n")
                                  << QStringList{
                                         QString::fromUtf8("\u201CCaf\u00E9\u201D \u20AC\u2026")};
    // The three mark bytes select UTF-8 and must not show up at the start of the first line.
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF\xE2\x99\xA0 A K\r\n")
                                    << QStringList{QString::fromUtf8("\u2660 A K")};
    QTest::newRow("UTF-8 without BOM")
        << QByteArray("\xC3\xA9t\xC3\xA9\n") << QStringList{QString::fromUtf8("\u00E9t\u00E9")};
    // The first two bytes alone would be a valid UTF-8 é, but the lone \xE9 is not valid. The
    // whole text then falls back to Windows-1252, so the pair becomes two characters.
    QTest::newRow("invalid UTF-8 read as Windows-1252")
        << QByteArray("\xC3\xA9 and \xE9\n")
        << QStringList{QString::fromUtf8("\u00C3\u00A9 and \u00E9")};
}

void TestTextFile::decodesLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(TextFile::decodeLines(bytes), lines);
}

// The new temporary folder is empty, so the file is sure to be missing; the failure must come with
// a message.
void TestTextFile::missingFileIsAnError() {
    QTemporaryDir dir;
    const TextFile file = TextFile::read(dir.filePath("nothing.txt"));
    QVERIFY(!file.ok);
    QVERIFY(!file.error.isEmpty());
}

QTEST_APPLESS_MAIN(TestTextFile)
#include "test_textfile.moc"
