// A lesson read for its handout: each text once, in order, the tables and pictures where the
// pages show them, the questions with their answers kept apart.
#include "core/lesson/CourseInstall.h"
#include "core/lesson/Handout.h"
#include "core/lesson/IndexScreen.h"
#include "core/lesson/ProgramState.h"

#include <QtTest>
#include <memory>

namespace {
using Kind = HandoutBlock::Kind;

// The blocks as one letter each: t text, d table, p picture, q question, / page end.
QString shape(const Handout& handout) {
    QString letters;
    for (const HandoutBlock& block : handout.blocks)
        letters += QString("tdpq/").at(qsizetype(block.kind));
    return letters;
}

QString allText(const Handout& handout) {
    QString text;
    for (const HandoutBlock& block : handout.blocks)
        if (block.kind == Kind::Text) text += block.text + u'\n';
    return text;
}
} // namespace

class TestHandout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void lessonInOrder();
    void tableAsShown();
    void pageAfterErase();
    void otherAnswersKept();

private:
    std::unique_ptr<ProgramState> course = std::make_unique<ProgramState>();
};

void TestHandout::initTestCase() {
    IndexScreen index;
    SetCourseFromPath(*course, FIXTURES "PRINT.LMC");
    QVERIFY(LoadCourse(*course, index).ok);
}

void TestHandout::lessonInOrder() {
    const Handout handout = ReadHandout(*course, 1);
    QCOMPARE(handout.title, "Opening leads");
    // The picture, the text to the pause and after it, the question; the deal's page, which
    // its auction ends; the page about it, with its question.
    QCOMPARE(shape(handout), "pttq/d/tq");
    QCOMPARE(handout.blocks[0].picture, FIXTURES "PIC.BMP"); // found in its letter case
    QVERIFY(handout.blocks[1].text.startsWith("The opening lead is the first card"));
    QVERIFY(handout.blocks[2].text.startsWith("Against a notrump contract"));
    QVERIFY(handout.blocks[2].text.endsWith("Which player makes the opening lead?"));
    QCOMPARE(handout.blocks[3].question, 1);
    QCOMPARE(handout.blocks[8].question, 2);
    const QString text = allText(handout);
    QCOMPARE(text.count("The opening lead is the first card"), 1);
    // Neither the answers nor the window's marks of a page's end are page text.
    QVERIFY2(!text.contains("A:") && !text.contains("<"), qPrintable(text));
    QCOMPARE(handout.answers.size(), 2u);
    QCOMPARE(handout.answers[0].key, "West");
    QCOMPARE(handout.answers[0].comment, "The player on the declarer's left, when South declares.");
    QCOMPARE(handout.answers[1].key, "9");
    QCOMPARE(handout.answers[1].comment, "");
}

void TestHandout::tableAsShown() {
    const Handout handout = ReadHandout(*course, 1);
    const HandoutBlock& table = handout.blocks[5];
    QCOMPARE(table.kind, Kind::Table);
    for (const Seat seat : Seats) {
        QVERIFY(table.hands[seat].has_value());
        QCOMPARE(table.hands[seat]->cardCount(), 13);
    }
    QCOMPARE(table.hands[Seat::North]->ranks[Suit::Spades], (std::vector<int>{Ace, King, 7, 3}));
    QCOMPARE(table.vulnerability, "North-South");
    QCOMPARE(table.bids[std::size_t(Index(Seat::North))], "\r3NT\r"); // after East's first call
    QCOMPARE(table.bids[std::size_t(Index(Seat::East))], "Pass\rPass\r");
}

void TestHandout::pageAfterErase() {
    // The second lesson starts on a cleared table: its first table is its own deal. After the
    // next erase the table shows words beside North and an auction alone.
    const Handout handout = ReadHandout(*course, 2);
    QCOMPARE(handout.title, "Playing a game");
    QCOMPARE(shape(handout), "t/d/tq/dtq");
    QCOMPARE(handout.blocks[2].hands[Seat::North]->ranks[Suit::Spades], std::vector<int>{Ace});
    const HandoutBlock& words = handout.blocks[7];
    QVERIFY(!words.hands[Seat::North]);
    QCOMPARE(words.words[Seat::North], (QStringList{"12 points", "balanced"}));
    for (const Seat seat : {Seat::South, Seat::West, Seat::East})
        QVERIFY(!words.hands[seat] && words.words[seat].isEmpty());
    QCOMPARE(words.bids[std::size_t(Index(Seat::North))], "1NT\r");
    QCOMPARE(words.bids[std::size_t(Index(Seat::South))], "\r???\r");
    QCOMPARE(handout.answers.size(), 2u);
    QCOMPARE(handout.answers[0].key, "Yes");
    QCOMPARE(handout.answers[1].key, "3NT");
}

// The other right answers and the acceptable ones go with the answer; the foreseen wrong ones
// and the hints are for the screen only. No line of a group is page text.
void TestHandout::otherAnswersKept() {
    ProgramState grades;
    IndexScreen index;
    SetCourseFromPath(grades, FIXTURES "GRADES.LMC");
    QVERIFY(LoadCourse(grades, index).ok);
    const Handout handout = ReadHandout(grades, 1);
    QCOMPARE(shape(handout), "tqt/tqt");
    QCOMPARE(handout.blocks[2].text, "Partner bids again.");
    QVERIFY(allText(handout).endsWith("Next.\rA+: after a text line, this is page text.\n"));
    QCOMPARE(handout.answers.size(), 2u);
    const std::vector<HandoutAlternative>& raise = handout.answers[0].alternatives;
    QCOMPARE(raise.size(), 2u);
    QCOMPARE(raise[0].key, "2NT");
    QCOMPARE(raise[0].comment, "In some partnerships 2NT shows this raise.");
    QVERIFY(!raise[0].acceptable);
    QCOMPARE(raise[1].key, "4S");
    QCOMPARE(raise[1].comment, "Game may make, but 3S lets partner decide.");
    QVERIFY(raise[1].acceptable);
    const std::vector<HandoutAlternative>& ace = handout.answers[1].alternatives;
    QCOMPARE(ace.size(), 1u);
    QCOMPARE(ace[0].key, "four");
    QCOMPARE(ace[0].comment, "");
}

QTEST_APPLESS_MAIN(TestHandout)
#include "test_handout.moc"
