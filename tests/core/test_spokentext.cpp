// The auction read in call order, the part of the lesson text a step added, and the page as
// the list of those parts.
#include "core/lesson/SpokenText.h"

#include <QtTest>

using Columns = std::array<QString, 4>;
// Makes the array storable in a QVariant, which is how Qt Test carries a Columns value from the
// addColumn and newRow calls to QFETCH.
Q_DECLARE_METATYPE(Columns)

class TestSpokenText : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with its _data slot by name: the _data slot fills a table first, then
    // the test slot runs once per row.
    void auction_data();
    void auction();
    void textAdded_data();
    void textAdded();
    void partsAfterStep_data();
    void partsAfterStep();
    void handInWords_data();
    void handInWords();
    void vulnerabilityInWords_data();
    void vulnerabilityInWords();
};

void TestSpokenText::auction_data() {
    QTest::addColumn<Columns>("bids");
    QTest::addColumn<QString>("spoken");

    // Columns as the player leaves them: South, West, North, East, each cell ending in CR.
    QTest::newRow("South deals")
        << Columns{"1NT\rPass\r", "Pass\rPass\r", "3NT\r", "Pass\r"}
        << "South 1NT, West Pass, North 3NT, East Pass, South Pass, West Pass";
    QTest::newRow("North deals: South and West open empty")
        << Columns{"\r???\r", "\r", "1S\r", "Pass\r"} << "North 1S, East Pass, South ?";
    // The cells are read across the columns round by round: 1H, nothing, 2H, nothing, then nothing
    // and Pass. An empty cell is skipped but still holds its place, so West's Pass comes after
    // North's 2H.
    QTest::newRow("a dash is an empty cell")
        << Columns{"1H\r\r", "\rPass\r", "2H\r", "\r"} << "South 1H, North 2H, West Pass";
    // Four null strings must give an empty text; QCOMPARE treats a null and an empty QString as
    // equal.
    QTest::newRow("no auction") << Columns{} << "";
    // A cell made up of question marks shrinks to "?", but marks that follow a bid belong to the
    // call and are kept.
    QTest::newRow("question marks inside a call stay")
        << Columns{"2??\r", "", "", ""} << "South 2??";
}

void TestSpokenText::auction() {
    QFETCH(Columns, bids);
    QFETCH(QString, spoken);
    QCOMPARE(AuctionInCallOrder(bids), spoken);
}

void TestSpokenText::textAdded_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("added");

    // The old text is the start of the new one, so the rest is what was added, with its closing
    // CR.
    QTest::newRow("the page goes on") << "Top.\r"
                                      << "Top.\rQuestion?\r"
                                      << "Question?\r";
    // The new text does not start with the old one, so all of it counts as added.
    QTest::newRow("a new page") << "Old page.\r"
                                << "New page.\r"
                                << "New page.\r";
    QTest::newRow("first page") << ""
                                << "Page.\r"
                                << "Page.\r";
    QTest::newRow("unchanged") << "Page.\r"
                               << "Page.\r"
                               << "";
    // Here the new text is the start of the old one, not the reverse. That is a changed page and
    // comes back whole, unlike the unchanged page above, which adds nothing.
    QTest::newRow("shorter") << "Page and more.\r"
                             << "Page"
                             << "Page";
}

void TestSpokenText::textAdded() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, added);
    QCOMPARE(TextAdded(before, after), added);
}

void TestSpokenText::partsAfterStep_data() {
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("a first page") << QStringList{} << ""
                                  << "Page.\n\n<continued>" << QStringList{"Page.\n\n<continued>"};
    // What was added is "\nQuestion?\n"; the line breaks at both ends go and "Question?" joins the
    // list as its second part.
    QTest::newRow("the page goes on: the added part, its line breaks left out")
        << QStringList{"Top."} << "Top.\n"
        << "Top.\n\nQuestion?\n" << QStringList{"Top.", "Question?"};
    // Breaks are taken from the ends of a part, while the one between its two lines stays.
    QTest::newRow("feedback after a question, a part of several lines kept whole")
        << QStringList{"Top.", "Question?"} << "Top.\nQuestion?\n"
        << "Top.\nQuestion?\nRight.\nThe answer.\n"
        << QStringList{"Top.", "Question?", "Right.\nThe answer."};
    // Text that does not continue the old page discards the parts gathered so far.
    QTest::newRow("a new page starts afresh")
        << QStringList{"Old.", "More."} << "Old.\nMore.\n"
        << "New.\n" << QStringList{"New."};
    // The addition "\n \n" is blank once trimmed, so the list must come back as it was.
    QTest::newRow("only line breaks added: no blank part")
        << QStringList{"Top."} << "Top." << "Top.\n \n" << QStringList{"Top."};
    QTest::newRow("a page emptied has no parts") << QStringList{"Old."} << "Old." << ""
                                                 << QStringList{};
}

void TestSpokenText::partsAfterStep() {
    QFETCH(QStringList, parts);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QStringList, expected);
    QCOMPARE(PartsAfterStep(parts, before, after), expected);
}

void TestSpokenText::handInWords_data() {
    QTest::addColumn<QString>("hand");
    QTest::addColumn<QString>("spoken");

    // The cards are spaced out singly, but "10" stays one card and must not become "1 0".
    QTest::newRow("four suits, a ten") << "S K53\nH 864\nD KQJ10\nC A72\n"
                                       << "North: spades K 5 3, hearts 8 6 4, diamonds K Q J 10, "
                                          "clubs A 7 2";
    // A suit letter with no cards is spoken as "no hearts", whereas the clubs, which have no row
    // here, are not mentioned. T is kept as written.
    QTest::newRow("blanks between the cards, a void")
        << "S A K 2\nH\nD T9\n" << "North: spades A K 2, no hearts, diamonds T 9";
    QTest::newRow("a row of its own read as it stands")
        << "S AK\nany 4 cards" << "North: spades A K, any 4 cards";
    // Without cards the player's name is left out too, so the result is empty and not "North: ".
    QTest::newRow("an empty hand is nothing") << "\n\n" << "";
}

void TestSpokenText::handInWords() {
    QFETCH(QString, hand);
    QFETCH(QString, spoken);
    QCOMPARE(HandInWords("North", hand), spoken);
}

void TestSpokenText::vulnerabilityInWords_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("N-S") << "Vulnerability: N-S" << "Vulnerability: North-South";
    QTest::newRow("EW") << "Vulnerability: EW" << "Vulnerability: East-West";
    QTest::newRow("words stay") << "Vulnerability: None" << "Vulnerability: None";
    // NEWS contains EW, so a plain search and replace would spoil it; the sides are replaced as
    // whole words.
    QTest::newRow("inside a word stays") << "Vulnerability: NEWS" << "Vulnerability: NEWS";
}

void TestSpokenText::vulnerabilityInWords() {
    QFETCH(QString, line);
    QFETCH(QString, spoken);
    QCOMPARE(VulnerabilityInWords(line), spoken);
}

// No application object is created, which is enough for functions that work on strings. The moc
// file is included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestSpokenText)
#include "test_spokentext.moc"
