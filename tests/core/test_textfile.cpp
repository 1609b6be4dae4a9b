// Decoding of outside text files: encodings and line ends.
#include "core/course/TextFile.h"

#include <QTemporaryDir>
#include <QtTest>

// Feeds byte strings to TextFile and compares the lines, the reason for refusal and the stray
// bytes it finds. Two slots are driven by tables: a slot ending in _data fills the rows, and Qt
// Test runs the slot of the same name once per row. Decoding is checked in memory with
// decodeLines, while refusal is checked twice, on the bytes and on a file holding them, since both
// ways must give the same reason.
class TestTextFile : public QObject {
    Q_OBJECT
private slots:
    void decodesLines_data();
    void decodesLines();
    void missingFileIsAnError();
    void otherTextIsNamed_data();
    void otherTextIsNamed();
    void strayBytesAreFoundByLine();
};

void TestTextFile::decodesLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("empty") << QByteArray() << QStringList();
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("no final line end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("empty lines kept") << QByteArray("\r\n\r\nx\r\n") << QStringList{"", "", "x"};
    QTest::newRow("lone CR stays in its line") << QByteArray("a\rb\r\n") << QStringList{"a\rb"};
    // The literal is split after \x93 because a hex escape takes every hex digit that follows it,
    // and the C and a that come next are hex digits.
    QTest::newRow("Windows-1252") << QByteArray("\x93"
                                                "Caf\xE9\x94 \x80\x85\r\n")
                                  << QStringList{
                                         QString::fromUtf8("\u201CCaf\u00E9\u201D \u20AC\u2026")};
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF\xE2\x99\xA0 A K\r\n")
                                    << QStringList{QString::fromUtf8("\u2660 A K")};
    QTest::newRow("UTF-8 without BOM")
        << QByteArray("\xC3\xA9t\xC3\xA9\n") << QStringList{QString::fromUtf8("\u00E9t\u00E9")};
    // The lone \xE9 before the line end is no UTF-8 sequence and is one of only three bytes above
    // 127, so the whole text falls to Windows-1252 and \xC3\xA9 becomes two characters.
    QTest::newRow("invalid UTF-8 read as Windows-1252")
        << QByteArray("\xC3\xA9 and \xE9\n")
        << QStringList{QString::fromUtf8("\u00C3\u00A9 and \u00E9")};
    // A stray byte among UTF-8: fewer than one in a hundred of the bytes above 127.
    const QByteArray fifty = QByteArray("\xC3\xA9").repeated(50);
    const QString fiftyRead = QString(50, QChar(0xE9));
    // One stray among 104 bytes above 127: 100 in fifty, three in the real dash and \x96 itself.
    // That is under one in a hundred, so only \x96 is read as Windows-1252.
    QTest::newRow("UTF-8 with a stray byte")
        << fifty + "\r\nan \x96 dash, \xE2\x80\x93 too\r\n"
        << QStringList{fiftyRead, QString::fromUtf8("an \u2013 dash, \u2013 too")};
    // Without the last pair there are 98 bytes and the stray, one in 99, which is too many: each
    // of the 49 pairs now reads as two characters.
    QTest::newRow("one stray byte in a hundred is Windows-1252")
        << fifty.chopped(2) + "\x96\n"
        << QStringList{QString(49, QChar(0xC3))
                           .replace(QString(QChar(0xC3)), QString::fromUtf8("\u00C3\u00A9")) +
                       QChar(0x2013)};
}

void TestTextFile::otherTextIsNamed_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("named"); // words of the reason; empty for text that is read

    QByteArray wide("\xFF\xFE");
    for (const char c : QByteArray("Title\r\nx\r\n")) wide += QByteArray(1, c) + '\0';
    QTest::newRow("UTF-16 with a byte order mark") << wide << "UTF-16";
    QTest::newRow("UTF-16 without one") << wide.mid(2) << "UTF-16";
    // Starting at the fourth byte drops the mark and the T, so each character now has its zero
    // byte before it.
    QTest::newRow("big-endian UTF-16") << wide.mid(3) << "UTF-16";
    QTest::newRow("CR alone") << QByteArray("Title\rx\r//\r") << "carriage return (CR) alone";
    QTest::newRow("CR LF") << QByteArray("Title\r\nx\r\n") << "";
    QTest::newRow("a lone CR among LFs") << QByteArray("a\rb\nc\n") << "";
    QTest::newRow("Windows-1252") << QByteArray("Caf\xE9\r\n") << "";
}

void TestTextFile::otherTextIsNamed() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, named);
    const QString reason = TextFile::unreadableText(bytes);
    QCOMPARE(reason.isEmpty(), named.isEmpty());
    // contains() is true for empty words, so rows of readable text rest on the comparison above.
    QVERIFY2(reason.contains(named) && (named.isEmpty() || reason.contains("save it")),
             qPrintable(reason));
    // A glossary, help or introduction file of such text is refused with the same reason.
    QTemporaryDir dir;
    QFile file(dir.filePath("text.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const TextFile read = TextFile::read(file.fileName());
    QCOMPARE(read.ok, named.isEmpty());
    QCOMPARE(read.error, reason);
    QCOMPARE(read.lines.isEmpty(), !named.isEmpty());
}

void TestTextFile::strayBytesAreFoundByLine() {
    // The 120 dashes make 360 bytes above 127, so the three strays stay below one in a hundred (3
    // of 363).
    const QByteArray bytes =
        QByteArray("\xE2\x80\x93").repeated(120) + "\r\nfine\r\na \x96\x97\r\n" + "\xE9\n";
    QCOMPARE(TextFile::encodingOf(bytes), TextFile::Encoding::Utf8WithStrays);
    const std::vector<TextFile::StrayLine> lines = TextFile::strayLines(bytes);
    QCOMPARE(lines.size(), std::size_t(2));
    QCOMPARE(lines[0].line, 3);
    QCOMPARE(lines[0].characters, QString::fromUtf8("\u2013\u2014"));
    QCOMPARE(lines[1].line, 4);
    QCOMPARE(lines[1].characters, QString::fromUtf8("\u00E9"));
}

void TestTextFile::decodesLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(TextFile::decodeLines(bytes), lines);
}

void TestTextFile::missingFileIsAnError() {
    QTemporaryDir dir;
    const TextFile file = TextFile::read(dir.filePath("nothing.txt"));
    QVERIFY(!file.ok);
    QVERIFY(!file.error.isEmpty());
}

QTEST_APPLESS_MAIN(TestTextFile)
#include "test_textfile.moc"
