// Answers as players write them: the reading of keys and typed answers, the matching of one
// against the other, and the lines of an answer's group.
#include "core/bridge/AnswerReading.h"
#include "core/course/CourseLine.h"

#include <QtTest>

// Checks how a player's answer is judged against a course's key, in tables run by Qt Test: a slot
// whose name ends in _data fills the rows, and the slot of the same name then runs once for each
// row, fetching the columns by name. One table sets keys against typed answers, one gives the kind
// and normal form a text is read as, and one the calls, cards and numbers found in looser wording.
// The last test takes apart the choice lines under an answer. The macros let the enums be held in
// table columns.
Q_DECLARE_METATYPE(AnswerReading::Kind)
Q_DECLARE_METATYPE(AnswerChoice::Kind)

class TestAnswerReading : public QObject {
    Q_OBJECT
private slots:
    void matching_data();
    void matching();
    void reading_data();
    void reading();
    void looseReadings_data();
    void looseReadings();
    void groupLines();
};

void TestAnswerReading::matching_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");

    // Calls.
    QTest::newRow("1N for 1NT") << "1NT"
                                << "1N" << true;
    // Case, blanks and a closing dot do not count in a call, so this row and the next few all come
    // down to 1NT.
    QTest::newRow("1 nt for 1NT") << "1NT"
                                  << "1 nt" << true;
    QTest::newRow("blank after it") << "1NT"
                                    << "1NT " << true;
    QTest::newRow("dot after it") << "1NT"
                                  << "1NT." << true;
    QTest::newRow("blanks anywhere") << "1NT"
                                     << " 1 n t " << true;
    QTest::newRow("2 s for 2S") << "2S"
                                << "2 s" << true;
    QTest::newRow("suit symbol") << "2S" << u8"2\u2660" << true;
    QTest::newRow("outlined symbol") << "1D" << u8"1\u2662" << true;
    QTest::newRow("3N for 3NT") << "3NT"
                                << "3N" << true;
    // A symbol counts as its letter in the key too, not just in what the player types.
    QTest::newRow("symbol in the key") << u8"4\u2665" << "4h" << true;
    QTest::newRow("X for Double") << "Double"
                                  << "X" << true;
    QTest::newRow("dbl for Double") << "Double"
                                    << "dbl" << true;
    QTest::newRow("double for X") << "X"
                                  << "double" << true;
    QTest::newRow("XX for Redouble") << "Redouble"
                                     << "xx" << true;
    QTest::newRow("redouble for Rdbl") << "Rdbl"
                                       << "Redouble" << true;
    QTest::newRow("p for Pass") << "Pass"
                                << "p" << true;
    QTest::newRow("P for lower-case pass") << "pass"
                                           << "P" << true;
    QTest::newRow("PASS. for Pass") << "Pass"
                                    << "PASS." << true;
    QTest::newRow("1NT is not 2NT") << "1NT"
                                    << "2NT" << false;
    QTest::newRow("X is not XX") << "X"
                                 << "XX" << false;
    // The whole text has to be the answer. LooseReadings finds both calls in these same words, but
    // naming the right call among others does not make a match.
    QTest::newRow("two answers are no call") << "1NT"
                                             << "1NT or 2NT" << false;
    QTest::newRow("a level past seven") << "1NT"
                                        << "8NT" << false;
    // Cards.
    QTest::newRow("KS for SK") << "SK"
                               << "KS" << true;
    QTest::newRow("symbol first") << "SK" << u8"\u2660K" << true;
    QTest::newRow("symbol after") << "SK" << u8"K\u2660" << true;
    QTest::newRow("small letters, blank between") << "SK"
                                                  << "s k" << true;
    QTest::newRow("T for 10") << "S10"
                              << "st" << true;
    // Ten is no level of a bid, so the digits before the suit can be read as a rank here: 10 and a
    // spade give the card S10.
    QTest::newRow("10 before its suit") << "S10" << u8"10\u2660" << true;
    QTest::newRow("SK is not HK") << "SK"
                                  << "HK" << false;
    // Cards may be written in either order, but a digit from 1 to 7 before a suit is taken as a
    // bid. The key H2 is the two of hearts, the typed 2H a call of two hearts, and the two do not
    // match.
    QTest::newRow("a digit and a suit are a call") << "H2"
                                                   << "2H" << false;
    // Numbers.
    QTest::newRow("10") << "10"
                        << "10" << true;
    // The second character typed is the letter O. It is not taken for a zero, so the text is no
    // number.
    QTest::newRow("1O is not 10") << "10"
                                  << "1O" << false;
    QTest::newRow("blanks around a number") << "13"
                                            << " 13 " << true;
    QTest::newRow("number with a dot") << "7"
                                       << "7." << true;
    QTest::newRow("leading zero") << "13"
                                  << "013" << true;
    // Number words are not turned into digits for a match, though LooseReadings does so for the
    // level in "two spades".
    QTest::newRow("number in words") << "4"
                                     << "four" << false;
    // Words.
    QTest::newRow("y for Yes") << "Yes"
                               << "y" << true;
    QTest::newRow("Yse is not Yes") << "Yes"
                                    << "Yse" << false;
    QTest::newRow("blank before yes") << "Yes"
                                      << " yes" << true;
    QTest::newRow("n for No") << "No"
                              << "N" << true;
    // The one-letter form goes with a key spelled "Yes", as in the first row of these words. With
    // "yes" as the key, case matters for once and "y" is refused.
    QTest::newRow("y only for Yes as written") << "yes"
                                               << "y" << false;
    QTest::newRow("any case") << "West"
                              << "wEST" << true;
    QTest::newRow("runs of blanks") << "Balanced hand"
                                    << "balanced   hand" << true;
    // A key that is itself more than one call is compared as words, without regard to case.
    QTest::newRow("words are words") << "1NT or 2NT"
                                     << "1nt or 2nt" << true;
    // An empty answer is right only where the key is empty too; the next row has a key and refuses
    // it.
    QTest::newRow("nothing for nothing") << ""
                                         << "" << true;
    QTest::newRow("nothing typed") << "1NT"
                                   << "" << false;
}

void TestAnswerReading::matching() {
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(bool, right);
    // The typed text goes first and the key second, the reverse of the table's columns. Both are
    // strings, so a swap would still compile, and rows such as "y" for "Yes" depend on which is
    // which.
    QCOMPARE(CourseMarkup::Answers(typed, key), right);
}

void TestAnswerReading::reading_data() {
    using Kind = AnswerReading::Kind;
    QTest::addColumn<QString>("text");
    QTest::addColumn<Kind>("kind");
    // The normal form: a call in capitals with a double as X, a card with its suit first and its
    // ten as 10, a number without leading zeros, other text in capitals.
    QTest::addColumn<QString>("value");
    QTest::newRow("call") << "1 nt" << Kind::Call << "1NT";
    QTest::newRow("pass") << "p" << Kind::Call << "PASS";
    QTest::newRow("double") << "Dbl" << Kind::Call << "X";
    QTest::newRow("digit and symbol") << u8"2\u2660" << Kind::Call << "2S";
    QTest::newRow("card, rank first") << u8"K\u2660" << Kind::Card << "SK";
    QTest::newRow("card, ten") << u8"T\u2660" << Kind::Card << "S10";
    // Levels end at 7, so a digit and a suit with an 8 in front stay plain text instead of
    // becoming a call.
    QTest::newRow("no eighth level") << "8S" << Kind::Text << "8S";
    QTest::newRow("number") << "007" << Kind::Number << "7";
    // Leading zeros are dropped, 007 becoming 7, but a lone zero has to survive as a digit and not
    // end up empty.
    QTest::newRow("zero") << "0" << Kind::Number << "0";
    // The outer blanks go, the two inner ones become one, and the letters become capitals.
    QTest::newRow("words") << " Yes  sir " << Kind::Text << "YES SIR";
    QTest::newRow("letter O") << "1O" << Kind::Text << "1O";
}

void TestAnswerReading::reading() {
    QFETCH(QString, text);
    QFETCH(AnswerReading::Kind, kind);
    QFETCH(QString, value);
    const AnswerReading read = ReadAnswer(text);
    QCOMPARE(read.kind, kind);
    QCOMPARE(read.value, value);
}

void TestAnswerReading::looseReadings_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("readings");
    QTest::newRow("two calls") << "1NT or 2NT" << QStringList{"1NT", "2NT"};
    QTest::newRow("call in words") << "1 no trump" << QStringList{"1NT"};
    QTest::newRow("level in words") << "two spades" << QStringList{"2S"};
    QTest::newRow("number and words") << "13 points" << QStringList{"13"};
    // Readings come in the order they are written, and the comma and the exclamation mark beside
    // them are passed over.
    QTest::newRow("call and card") << "1NT, then SK!" << QStringList{"1NT", "SK"};
    QTest::newRow("plain words") << "Balanced" << QStringList{};
    // Digits joined by hyphens are a hand's shape, not four numbers, so nothing is read out of
    // them.
    QTest::newRow("a shape") << "4-3-3-3" << QStringList{};
    // A text that is a call as a whole gives no loose readings; ReadAnswer already has its
    // meaning.
    QTest::newRow("a call reads as one") << "1NT" << QStringList{};
}

void TestAnswerReading::looseReadings() {
    QFETCH(QString, text);
    QFETCH(QStringList, readings);
    QCOMPARE(LooseReadings(text), readings);
}

// The group runs from the line after the answer line to the first line that is none of its
// kinds; each line's key ends at its first ".", a hint is all its text.
void TestAnswerReading::groupLines() {
    using Kind = AnswerChoice::Kind;
    const QStringList lines{"A: 2NT. Invites game.",        "A+: 3NT. Bold, and right.",
                            "A~: 2C.  Stayman works too. ", "A-: 2S",
                            "A?: Count. Then bid.",         "Text.",
                            "A+: 4NT. Page text here."};
    // QStringList::value gives an empty string for an index outside the list, so the reader may
    // ask for a line past the last one.
    const AnswerGroup group = ReadAnswerGroup(0, [&](int n) { return lines.value(n); });
    QCOMPARE(group.end, 5);
    // This has to come before the loop below: a failed QCOMPARE leaves the test, so the loop
    // cannot index past the choices found.
    QCOMPARE(int(group.choices.size()), 4);
    // Kind, key, shown text and comment. The shown text is what follows the colon with its blanks
    // kept; the comment starts after the first dot and is trimmed. A hint has no key, so its dot
    // splits nothing.
    const std::vector<std::tuple<Kind, QString, QString, QString>> expected{
        {Kind::Right, "3NT", " 3NT. Bold, and right.", "Bold, and right."},
        {Kind::Acceptable, "2C", " 2C.  Stayman works too. ", "Stayman works too."},
        {Kind::Wrong, "2S", " 2S", ""},
        {Kind::Hint, "", " Count. Then bid.", "Count. Then bid."}};
    for (std::size_t n = 0; n < expected.size(); ++n) {
        const AnswerChoice& choice = group.choices[n];
        QCOMPARE(choice.kind, std::get<0>(expected[n]));
        QCOMPARE(choice.key, std::get<1>(expected[n]));
        QCOMPARE(choice.shown, std::get<2>(expected[n]));
        QCOMPARE(choice.comment, std::get<3>(expected[n]));
        QCOMPARE(choice.written, lines[int(n) + 1]);
    }
    // Read alone, every line keeps the kind it has on its own: text, not markup.
    QCOMPARE(CourseLine::read(lines[6]).kind, CourseLine::Kind::Text);
    // The plain answer mark is no choice, and in the next line a choice mark without its colon is
    // none either.
    QVERIFY(!ReadAnswerChoice("A: 2NT"));
    QVERIFY(!ReadAnswerChoice("A+2NT"));
}

// Runs the slots under a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestAnswerReading)
#include "test_answerreading.moc"
