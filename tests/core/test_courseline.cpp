// The markup reader: every kind of course line and the parts it carries.
#include "core/course/CourseLine.h"

#include <QtTest>

// Checks how single lines of a course are read and written. CourseLine::read sorts a line into its
// kind and fills in the seat, the name or the key, and the first table covers this with tags that
// are short, misspelled or followed by more. Other tests take the limits of length, the lines that
// make a lesson's title, and a picture's words. The writers of CourseMarkup are held to the
// reader: a line they spell must read back as the same thing, so a change to one side needs the
// other.
Q_DECLARE_METATYPE(CourseLine::Kind)

class TestCourseLine : public QObject {
    Q_OBJECT
private slots:
    void reading_data();
    void reading();
    void lengthsCountCharacters_data();
    void lengthsCountCharacters();
    void titleLines();
    void writtenLinesReadBack_data();
    void writtenLinesReadBack();
    void pictureWords_data();
    void pictureWords();
};

void TestCourseLine::reading_data() {
    using Kind = CourseLine::Kind;
    QTest::addColumn<QString>("line");
    QTest::addColumn<Kind>("kind");
    // 1 to 4 for South, West, North and East; 0 when the line has no seat or an unknown one.
    QTest::addColumn<int>("seat");
    QTest::addColumn<bool>("continuation");
    QTest::addColumn<QString>("part"); // the picture name or the answer key

    QTest::newRow("empty") << "" << Kind::Empty << 0 << false << "";
    // One character alone is a break and not text. The last row shows the same for an emoji.
    QTest::newRow("one character") << "x" << Kind::Break << 0 << false << "";
    QTest::newRow("text") << "Hello." << Kind::Text << 0 << false << "";
    QTest::newRow("page end") << "//" << Kind::PageEnd << 0 << false << "";
    QTest::newRow("longer page end") << "// note" << Kind::PageEnd << 0 << false << "";
    QTest::newRow("end") << "[End]" << Kind::End << 0 << false << "";
    // The end mark must be the whole line. With a blank after it the line falls through to the
    // hands, where "[E" is East, seat 4.
    QTest::newRow("end with more is East's hand") << "[End] " << Kind::Hand << 4 << false << "";
    QTest::newRow("picture") << "[BMP:TABLE.BMP]" << Kind::Picture << 0 << false << "TABLE.BMP";
    // The name is cut out by position: five characters off the front, the length of "[BMP:", and
    // the bracket off the end. Here the five are "See [", which leaves BMP:X.BMP.
    QTest::newRow("picture inside text")
        << "See [BMP:X.BMP]" << Kind::Picture << 0 << false << "BMP:X.BMP";
    QTest::newRow("picture too short") << "[BMP:]" << Kind::Picture << 0 << false << "";
    QTest::newRow("picture done") << "[BMP:DONE]" << Kind::PictureDone << 0 << false << "";
    QTest::newRow("plus") << "[+]" << Kind::Plus << 0 << false << "";
    QTest::newRow("pause") << "[Pause]" << Kind::Pause << 0 << false << "";
    // The pause too must match exactly, but no hand begins with P, so the line ends as other
    // markup.
    QTest::newRow("pause with more") << "[Pause] " << Kind::OtherMarkup << 0 << false << "";
    QTest::newRow("erase") << "[Erase]" << Kind::Erase << 0 << false << "";
    // The opening letters are enough for this tag and the hands; no closing bracket is needed.
    QTest::newRow("vulnerability") << "[Vul" << Kind::Vulnerability << 0 << false << "";
    QTest::newRow("hand of South") << "[S" << Kind::Hand << 1 << false << "";
    QTest::newRow("hand of West") << "[West]" << Kind::Hand << 2 << false << "";
    QTest::newRow("hand of North") << "[N" << Kind::Hand << 3 << false << "";
    QTest::newRow("lower case is no hand") << "[n" << Kind::OtherMarkup << 0 << false << "";
    QTest::newRow("auction from West") << "[Bid W" << Kind::Auction << 2 << false << "";
    // The seat is the sixth character. A tag too short to have one counts as South, while a sixth
    // character that names no seat, as in the next row, gives 0.
    QTest::newRow("auction, short tag") << "[B" << Kind::Auction << 1 << false << "";
    QTest::newRow("auction, unknown seat") << "[Bid X" << Kind::Auction << 0 << false << "";
    // A plus as the fifth character marks a continuation, and the seat follows it.
    QTest::newRow("continuation") << "[Bid+N" << Kind::Auction << 3 << true << "";
    QTest::newRow("continuation too short") << "[Bid+" << Kind::Auction << 1 << true << "";
    QTest::newRow("answer") << "A: 1NT. Balanced." << Kind::Answer << 0 << false << "1NT";
    QTest::newRow("answer without dot") << "A: Yes" << Kind::Answer << 0 << false << "Yes";
    // The key starts at the fourth character, after "A: ". Without the blank, the Y falls in its
    // place and is lost.
    QTest::newRow("answer without space") << "A:Yes" << Kind::Answer << 0 << false << "es";
    QTest::newRow("dot before the key") << "A:.x" << Kind::Answer << 0 << false << "";
    // The first dot ends the key whatever follows it, so a decimal number cannot be a key: 2.5 is
    // cut to 2.
    QTest::newRow("decimal") << "A: 2.5" << Kind::Answer << 0 << false << "2";
    QTest::newRow("answer mark alone") << "A:" << Kind::Answer << 0 << false << "";
    // Emoji are one character each, two UTF-16 units.
    QTest::newRow("emoji shortens an auction tag")
        << QString::fromUtf8("[B\U0001F600+N") << Kind::Auction << 1 << false << "";
    // Counted in UTF-16 units the plus would be fifth, as in a real continuation; counted in
    // characters it is fourth. Either way the second character is no B, so the line is no auction.
    QTest::newRow("emoji in a continuation tag")
        << QString::fromUtf8("[\U0001F600d+N") << Kind::OtherMarkup << 0 << false << "";
    QTest::newRow("emoji in a key")
        << QString::fromUtf8("A: \U0001F600\U0001F601. Why") << Kind::Answer << 0 << false
        << QString::fromUtf8("\U0001F600\U0001F601");
    QTest::newRow("emoji picture name") << QString::fromUtf8("[BMP:\U0001F600]") << Kind::Picture
                                        << 0 << false << QString::fromUtf8("\U0001F600");
    QTest::newRow("one emoji is one character")
        << QString::fromUtf8("\U0001F600") << Kind::Break << 0 << false << "";
}

void TestCourseLine::reading() {
    QFETCH(QString, line);
    QFETCH(CourseLine::Kind, kind);
    QFETCH(int, seat);
    QFETCH(bool, continuation);
    QFETCH(QString, part);
    const CourseLine read = CourseLine::read(line);
    QCOMPARE(read.kind, kind);
    QCOMPARE(read.seat, seat);
    QCOMPARE(read.continuation, continuation);
    // One column serves two fields: the name for a picture, the key for everything else. Lines
    // that are neither picture nor answer are thereby checked to have an empty key.
    QCOMPARE(read.kind == CourseLine::Kind::Picture ? read.name : read.key, part);
}

void TestCourseLine::lengthsCountCharacters_data() {
    QTest::addColumn<QString>("line");
    // Whether the line reaches 60 characters, the length from which it flows.
    QTest::addColumn<bool>("flows");
    QTest::addColumn<bool>("longAnswer");
    const QString emoji = QString::fromUtf8("\U0001F600");
    QTest::newRow("59 characters") << QString(59, 'x') << false << true;
    QTest::newRow("60 characters") << QString(60, 'x') << true << true;
    // 30 emoji and 29 letters are 59 characters but 89 UTF-16 units, so counting units would
    // wrongly make this line flow.
    QTest::newRow("59 characters, 30 of them emoji")
        << emoji.repeated(30) + QString(29, 'x') << false << true;
    // The mark "A: " counts in the length: 3 + 37 is 40, still short, and one more makes the
    // answer long.
    QTest::newRow("answer of 40") << "A: " + QString(37, 'x') << false << false;
    QTest::newRow("answer of 41") << "A: " + QString(38, 'x') << false << true;
    // 40 characters in 77 UTF-16 units: still a short answer.
    QTest::newRow("answer of 40 with emoji") << "A: " + emoji.repeated(37) << false << false;
}

void TestCourseLine::lengthsCountCharacters() {
    QFETCH(QString, line);
    QFETCH(bool, flows);
    QFETCH(bool, longAnswer);
    const CourseLine read = CourseLine::read(line);
    QCOMPARE(read.flows(), flows);
    QCOMPARE(read.isLongAnswer(), longAnswer);
}

void TestCourseLine::titleLines() {
    QVERIFY(IsLessonTitle("//", "Opening:"));
    // A title needs the bare separator before it. "// x" ends a page for the reader but does not
    // announce a title.
    QVERIFY(!IsLessonTitle("// x", "Opening:"));
    QVERIFY(!IsLessonTitle("//", "Opening"));
    QVERIFY(!IsLessonTitle("", "Opening:"));
    const QString written = CourseMarkup::TitleLine("Opening");
    QVERIFY(IsLessonTitle(CourseMarkup::Separator, written));
    // TitleOf undoes TitleLine: the colon that marks the line as a title is not part of the title.
    QCOMPARE(TitleOf(written), "Opening");
}

// What the writers spell, the reader takes for the same thing.
void TestCourseLine::writtenLinesReadBack_data() {
    using namespace CourseMarkup;
    using Kind = CourseLine::Kind;
    QTest::addColumn<QString>("line");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("seat");
    QTest::addColumn<bool>("continuation");
    QTest::addColumn<QString>("name");

    QTest::newRow("separator") << Separator << Kind::PageEnd << 0 << false << "";
    QTest::newRow("end") << EndLine << Kind::End << 0 << false << "";
    QTest::newRow("picture done") << PictureDoneLine << Kind::PictureDone << 0 << false << "";
    QTest::newRow("plus") << PlusLine << Kind::Plus << 0 << false << "";
    QTest::newRow("pause") << PauseLine << Kind::Pause << 0 << false << "";
    QTest::newRow("erase") << EraseLine << Kind::Erase << 0 << false << "";
    QTest::newRow("vulnerability") << VulnerabilityTag << Kind::Vulnerability << 0 << false << "";
    QTest::newRow("picture") << PictureLine("DEAL 1.BMP") << Kind::Picture << 0 << false
                             << "DEAL 1.BMP";
    QTest::newRow("picture with words")
        << PictureLine("DEAL 1.BMP", "The table") << Kind::Picture << 0 << false << "DEAL 1.BMP";
    // Each seat is written in three ways, as a hand, an auction and a continued auction, and its
    // enum value must be the number the reader gives back.
    for (const Seat seat : Seats) {
        // Row names are plain char strings, so the seat's name is turned into bytes to be joined
        // to them.
        const QByteArray n = SeatName(seat).toUtf8();
        const int number = int(seat);
        QTest::newRow("hand of " + n) << HandTag(seat) << Kind::Hand << number << false << "";
        QTest::newRow("auction from " + n)
            << AuctionTag(seat) << Kind::Auction << number << false << "";
        QTest::newRow("continuation from " + n)
            << AuctionTag(seat, true) << Kind::Auction << number << true << "";
    }
}

void TestCourseLine::writtenLinesReadBack() {
    QFETCH(QString, line);
    QFETCH(CourseLine::Kind, kind);
    QFETCH(int, seat);
    QFETCH(bool, continuation);
    QFETCH(QString, name);
    const CourseLine read = CourseLine::read(line);
    QCOMPARE(read.kind, kind);
    QCOMPARE(read.seat, seat);
    QCOMPARE(read.continuation, continuation);
    QCOMPARE(read.name, name);
    // In this table the separator is the only line that ends a page, so IsSeparator must refuse
    // all the others.
    QCOMPARE(CourseMarkup::IsSeparator(line), kind == CourseLine::Kind::PageEnd);
}

// A picture's words follow the first "|" of its name; a course without one reads as before.
void TestCourseLine::pictureWords_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("words");
    // Tells a picture with no mark from one with a mark and nothing after it; the words are empty
    // in both.
    QTest::addColumn<bool>("described");

    QTest::newRow("no words") << "[BMP:TABLE.BMP]"
                              << "TABLE.BMP"
                              << "" << false;
    QTest::newRow("words") << "[BMP:TABLE.BMP|The four players around the table]"
                           << "TABLE.BMP"
                           << "The four players around the table" << true;
    QTest::newRow("a mark with no words") << "[BMP:TABLE.BMP|]"
                                          << "TABLE.BMP"
                                          << "" << true;
    // Only the first mark divides; a later one belongs to the words.
    QTest::newRow("the first mark ends the name") << "[BMP:A.BMP|North | South]"
                                                  << "A.BMP"
                                                  << "North | South" << true;
    QTest::newRow("words kept as written") << "[BMP:A.BMP| x ]"
                                           << "A.BMP"
                                           << " x " << true;
    // Only the bracket that closes the line is taken off, so brackets within the words stay.
    QTest::newRow("words with a bracket") << "[BMP:A.BMP|[1] and [2]]"
                                          << "A.BMP"
                                          << "[1] and [2]" << true;
}

void TestCourseLine::pictureWords() {
    QFETCH(QString, line);
    QFETCH(QString, name);
    QFETCH(QString, words);
    QFETCH(bool, described);
    const CourseLine read = CourseLine::read(line);
    QCOMPARE(read.kind, CourseLine::Kind::Picture);
    QCOMPARE(read.name, name);
    QCOMPARE(read.words, words);
    QCOMPARE(read.described, described);
    // Lines with empty words are left out: the one with a bare mark and the one without any have
    // the same name and words, so one call could not give back both.
    if (!words.isEmpty()) QCOMPARE(CourseMarkup::PictureLine(name, words), line);
}

// A core application is enough, as these tests open no window.
QTEST_GUILESS_MAIN(TestCourseLine)
#include "test_courseline.moc"
