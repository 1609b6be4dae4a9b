// The auction read in call order, the part of the lesson text a step added, and the page as
// the list of those parts.
#include "core/lesson/SpokenText.h"

#include <QtTest>

using Columns = std::array<QString, 4>;
// Lets addColumn and QFETCH carry the type through QVariant-style storage. The alias is needed
// here as well: the comma in std::array<QString, 4> would split the macro's argument in two.
Q_DECLARE_METATYPE(Columns)

class TestSpokenText : public QObject {
    Q_OBJECT
private slots:
    // Each slot ending in _data fills a table, and Qt Test then runs the slot of the same name
    // without the ending once for each row, where QFETCH takes the values by column name.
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
    void partsWithNews_data();
    void partsWithNews();
    void readings_data();
    void readings();
    void tableChange_data();
    void tableChange();
    void indexAtAGlance_data();
    void indexAtAGlance();
};

namespace {
// A screen with the table as the player leaves it (cells and rows ended by CR); a picture
// named "NAME|words" has words.
LessonScreen shown(const std::array<QString, 4>& hands = {}, const Columns& bids = {},
                   const QString& vulnerability = {}, const QString& picture = {}) {
    LessonScreen screen;
    screen.hands = hands; // South, West, North, East
    screen.bids = bids;
    screen.vulnerability = vulnerability;
    // Visibility follows from the name, so a test cannot show a picture without naming one.
    // "TABLE.BMP|The table from above." splits at the bar into name and words; without a bar the
    // second section is empty, which makes a picture without words.
    screen.pictureVisible = !picture.isEmpty();
    screen.pictureName = picture.section(u'|', 0, 0);
    screen.pictureWords = picture.section(u'|', 1);
    return screen;
}
} // namespace
Q_DECLARE_METATYPE(LessonScreen)
Q_DECLARE_METATYPE(IndexGlance)

void TestSpokenText::auction_data() {
    // The columns are read across, one cell from each seat per round, and each call is spoken with
    // its seat.
    QTest::addColumn<Columns>("bids");
    QTest::addColumn<QString>("spoken");

    // Columns as the player leaves them: South, West, North, East, each cell ending in CR.
    QTest::newRow("South deals")
        << Columns{"1NT\rPass\r", "Pass\rPass\r", "3NT\r", "Pass\r"}
        << "South 1NT, West Pass, North 3NT, East Pass, South Pass, West Pass";
    // The lone CRs hold the places of South and West in the first round, so the reading starts
    // with North. South's question marks belong to the second round and are spoken as a single
    // "?".
    QTest::newRow("North deals: South and West open empty")
        << Columns{"\r???\r", "\r", "1S\r", "Pass\r"} << "North 1S, East Pass, South ?";
    // An empty cell is skipped together with its seat, yet still counts as a place: West's Pass is
    // in the second round and comes after North's 2H.
    QTest::newRow("a dash is an empty cell")
        << Columns{"1H\r\r", "\rPass\r", "2H\r", "\r"} << "South 1H, North 2H, West Pass";
    QTest::newRow("no auction") << Columns{} << "";
    // Question marks are shortened when they fill the cell by themselves. Here they follow a 2 and
    // are part of the call.
    QTest::newRow("question marks inside a call stay")
        << Columns{"2??\r", "", "", ""} << "South 2??";
}

void TestSpokenText::auction() {
    QFETCH(Columns, bids);
    QFETCH(QString, spoken);
    QCOMPARE(AuctionInCallOrder(bids), spoken);
}

// If the new text starts with the old one, the added part is what follows it; otherwise the page
// counts as new and is returned whole. Equal texts therefore leave nothing.
void TestSpokenText::textAdded_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("added");

    QTest::newRow("the page goes on") << "Top.\r"
                                      << "Top.\rQuestion?\r"
                                      << "Question?\r";
    QTest::newRow("a new page") << "Old page.\r"
                                << "New page.\r"
                                << "New page.\r";
    QTest::newRow("first page") << ""
                                << "Page.\r"
                                << "Page.\r";
    QTest::newRow("unchanged") << "Page.\r"
                               << "Page.\r"
                               << "";
    // The old text starts with the new one, not the other way round, so a page that got shorter is
    // treated as a new page.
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

// Builds on the same rule as textAdded(): text that goes on adds a part to the list, and text that
// does not start with the old one replaces the list.
void TestSpokenText::partsAfterStep_data() {
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("expected");

    // Line breaks inside a part do not divide it: the page and its last line stay one part, with
    // the blank line between them.
    QTest::newRow("a first page") << QStringList{} << ""
                                  << "Page.\n\n<continued>" << QStringList{"Page.\n\n<continued>"};
    // The text added is a line break, "Question?" and another break. The outer breaks go, so the
    // part can be read by itself.
    QTest::newRow("the page goes on: the added part, its line breaks left out")
        << QStringList{"Top."} << "Top.\n"
        << "Top.\n\nQuestion?\n" << QStringList{"Top.", "Question?"};
    QTest::newRow("feedback after a question, a part of several lines kept whole")
        << QStringList{"Top.", "Question?"} << "Top.\nQuestion?\n"
        << "Top.\nQuestion?\nRight.\nThe answer.\n"
        << QStringList{"Top.", "Question?", "Right.\nThe answer."};
    QTest::newRow("a new page starts afresh")
        << QStringList{"Old.", "More."} << "Old.\nMore.\n"
        << "New.\n" << QStringList{"New."};
    // What was added is a break, a blank and a break. Without the check for blank text the list
    // would gain a part with nothing to read.
    QTest::newRow("only line breaks added: no blank part")
        << QStringList{"Top."} << "Top." << "Top.\n \n" << QStringList{"Top."};
    // The empty page does not start with "Old.", so it counts as new, but it must give an empty
    // list and not a list holding one empty text.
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

// A row is a suit letter, a blank and the cards. The cards are spaced out one by one, except that
// 10 stays together: KQJ10 becomes K Q J 10.
void TestSpokenText::handInWords_data() {
    QTest::addColumn<QString>("hand");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("four suits, a ten") << "S K53\nH 864\nD KQJ10\nC A72\n"
                                       << "North: spades K 5 3, hearts 8 6 4, diamonds K Q J 10, "
                                          "clubs A 7 2";
    // Blanks already between the cards are not doubled. Hearts stand there without cards and are
    // read as "no hearts", whereas the clubs, which have no row at all, are not mentioned. T is
    // kept as T and not turned into 10.
    QTest::newRow("blanks between the cards, a void")
        << "S A K 2\nH\nD T9\n" << "North: spades A K 2, no hearts, diamonds T 9";
    // The row does not begin with a suit letter standing alone, so it is passed on unchanged
    // instead of being split into cards.
    QTest::newRow("a row of its own read as it stands")
        << "S AK\nany 4 cards" << "North: spades A K, any 4 cards";
    // With no rows to read the seat is left out too; the result is empty and not "North: ".
    QTest::newRow("an empty hand is nothing") << "\n\n" << "";
}

void TestSpokenText::handInWords() {
    QFETCH(QString, hand);
    QFETCH(QString, spoken);
    QCOMPARE(HandInWords("North", hand), spoken);
}

// The pairs are recognized with or without the hyphen, but only as whole words: NEWS contains EW
// and must not become "NEast-WestS".
void TestSpokenText::vulnerabilityInWords_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("N-S") << "Vulnerability: N-S" << "Vulnerability: North-South";
    QTest::newRow("EW") << "Vulnerability: EW" << "Vulnerability: East-West";
    QTest::newRow("words stay") << "Vulnerability: None" << "Vulnerability: None";
    QTest::newRow("inside a word stays") << "Vulnerability: NEWS" << "Vulnerability: NEWS";
}

void TestSpokenText::vulnerabilityInWords() {
    QFETCH(QString, line);
    QFETCH(QString, spoken);
    QCOMPARE(VulnerabilityInWords(line), spoken);
}

// The lesson's title comes first, the table's change last, each on a line of its own.
void TestSpokenText::partsWithNews_data() {
    // The three columns title, table and more are passed together as the fourth argument of
    // PartsAfterStep, in that order. Rows that leave them empty must behave as the call without it
    // does.
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("more");
    QTest::addColumn<QStringList>("expected");

    // The old page is gone, so its part is dropped, and title, page and table change form one
    // part. The page's own closing line break does not leave a blank line before the table's
    // sentence.
    QTest::newRow("a new lesson's first page with its deal")
        << QStringList{"Old."} << "Old."
        << "First page.\n"
        << "Lesson: Two."
        << "All four hands are shown."
        << "" << QStringList{"Lesson: Two.\nFirst page.\nAll four hands are shown."};
    QTest::newRow("the page goes on and a hand appears")
        << QStringList{"Top."} << "Top.\n"
        << "Top.\nMore.\n"
        << ""
        << "North's hand is shown."
        << "" << QStringList{"Top.", "More.\nNorth's hand is shown."};
    // The text gained just a line break, which alone would add no part; the table's news makes one
    // without a blank line in front.
    QTest::newRow("only the table changed: its change is the new part")
        << QStringList{"Top."} << "Top.\n"
        << "Top.\n\n"
        << ""
        << "The table is cleared."
        << "" << QStringList{"Top.", "The table is cleared."};
    // The text is the same before and after, so the new part comes from the extra news alone and
    // the score is not repeated.
    QTest::newRow("the same page, told something more: a new part")
        << QStringList{"Score."} << "Score."
        << "Score."
        << ""
        << ""
        << "The end." << QStringList{"Score.", "The end."};
    QTest::newRow("no news: as before") << QStringList{"Top."} << "Top."
                                        << "Top.\n"
                                        << ""
                                        << ""
                                        << "" << QStringList{"Top."};
}

void TestSpokenText::partsWithNews() {
    QFETCH(QStringList, parts);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, title);
    QFETCH(QString, table);
    QFETCH(QString, more);
    QFETCH(QStringList, expected);
    QCOMPARE(PartsAfterStep(parts, before, after, {title, table, more}), expected);
}

// What the table's keys read, an empty reading included.
void TestSpokenText::readings_data() {
    // The readings are made while the table is filled, because the functions take different
    // arguments; readings() itself compares two finished texts.
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("a hand") << HandReading(Seat::East, "S AK\rH Q\r\r")
                            << "East: spades A K, hearts Q";
    // A lone CR is a hand without cards and is answered in words, so that a key press gets a reply
    // even when there is nothing to show. The auction of a single empty cell below works the same
    // way.
    QTest::newRow("no hand") << HandReading(Seat::West, "\r") << "No hand shown at West";
    QTest::newRow("a vulnerability")
        << VulnerabilityReading("Vulnerability: N-S") << "Vulnerability: North-South";
    QTest::newRow("no vulnerability") << VulnerabilityReading("") << "No vulnerability shown";
    QTest::newRow("an auction") << AuctionReading({"1NT\r", "Pass\r", "???\r", ""})
                                << "Auction: South 1NT, West Pass, North ?";
    QTest::newRow("no auction") << AuctionReading({"\r", "", "", ""}) << "No auction yet";
    // The blanks around the words are trimmed. In the next row there are no words, so the file
    // name is read instead, without the colon.
    QTest::newRow("a picture with words")
        << PictureReading("POINTS.BMP", " A bar chart ") << "Picture: A bar chart";
    QTest::newRow("a picture without words")
        << PictureReading("POINTS.BMP", "") << "Picture POINTS.BMP";
    QTest::newRow("a lesson's title")
        << LessonTitleInWords("Valuing Your Hand") << "Lesson: Valuing Your Hand.";
}

void TestSpokenText::readings() {
    QFETCH(QString, reading);
    QFETCH(QString, spoken);
    QCOMPARE(reading, spoken);
}

void TestSpokenText::tableChange_data() {
    QTest::addColumn<LessonScreen>("before");
    QTest::addColumn<LessonScreen>("after");
    QTest::addColumn<QString>("spoken");

    // Two different hands, so that a hand that changed can be told from one that was shown or
    // taken away.
    const QString hand = "S AK\rH Q\rD J\rC 2\r\r", other = "S 2\rH 3\rD 4\rC 5\r\r";
    const Columns opened{"1H\r", "???\r", "", ""};
    const Columns goneOn{"1H\r", "2H\r", "???\r", ""};
    QTest::newRow("nothing changed") << shown({hand}, opened) << shown({hand}, opened) << "";
    // West's question marks give way to 2H, which must count as the auction going on although the
    // cell differs. South's 1H was read before and is not repeated.
    QTest::newRow("a hand shown, the auction goes on")
        << shown({hand}, opened) << shown({hand, "", other}, goneOn)
        << "North's hand is shown. The auction goes on: West 2H, North ?";
    QTest::newRow("a new auction is read whole")
        << shown() << shown({}, opened) << "Auction: South 1H, West ?";
    // The calls read earlier are no longer there, so this is not a continuation, and the new
    // auction is read from its start.
    QTest::newRow("an auction replaced is read whole")
        << shown({hand}, goneOn) << shown({hand}, {"", "", "1S\r", ""}) << "Auction: North 1S.";
    // The array runs South, West, North, East, but the sentence starts with East. One sentence
    // covers the three hands, with the verb in the plural.
    QTest::newRow("the hands in the order of their keys")
        << shown() << shown({hand, hand, "", hand})
        << "East's, South's and West's hands are shown.";
    QTest::newRow("all four") << shown() << shown({hand, hand, hand, hand})
                              << "All four hands are shown.";
    // West goes from a hand to a lone CR, which counts as no hand at all and not as a changed one.
    QTest::newRow("hands changed and taken away")
        << shown({hand, hand}) << shown({other, "\r"})
        << "South's hand changes. West's hand is taken away.";
    QTest::newRow("the vulnerability")
        << shown() << shown({}, {}, "Vulnerability: E-W") << "Vulnerability: East-West.";
    // When everything goes, one sentence replaces those for the hand, the auction and the
    // vulnerability. In the last row a hand arrives as the picture goes, so the two are told
    // separately.
    QTest::newRow("the table cleared")
        << shown({hand}, opened, "Vulnerability: None") << shown() << "The table is cleared.";
    // The words already end in a full stop and must not get a second one; the picture's file name
    // in the next row gets its own.
    QTest::newRow("a described picture shown")
        << shown() << shown({}, {}, "", "TABLE.BMP|The table from above.")
        << "Picture: The table from above.";
    QTest::newRow("a picture without words")
        << shown() << shown({}, {}, "", "TABLE.BMP") << "Picture TABLE.BMP.";
    QTest::newRow("the picture taken away by a hand")
        << shown({}, {}, "", "TABLE.BMP") << shown({hand})
        << "South's hand is shown. The picture is taken away.";
}

void TestSpokenText::tableChange() {
    QFETCH(LessonScreen, before);
    QFETCH(LessonScreen, after);
    QFETCH(QString, spoken);
    QCOMPARE(TableChangeInWords(before, after), spoken);
}

void TestSpokenText::indexAtAGlance_data() {
    QTest::addColumn<IndexGlance>("glance");
    QTest::addColumn<QString>("spoken");
    // The selected lesson is counted from 0, so 1 is spoken as "Lesson 2". The last value is the
    // number of questions due.
    const IndexGlance course{"L1START - Essentials",
                             5,
                             false,
                             1,
                             "Valuing Your Hand",
                             "3 of 4 questions right, 1 to review",
                             2};
    QTest::newRow("the course, the lesson with its progress, the questions due")
        << course
        << "Course L1START - Essentials, 5 lessons. Lesson 2 selected: Valuing Your Hand, 3 of 4 "
           "questions right, 1 to review. 2 questions due for review.";
    // Copied from the course above, so the row differs in three things: the opening words change,
    // the empty progress leaves no stray comma, and -1 for the questions due drops that sentence.
    IndexGlance loaded = course;
    loaded.loaded = true;
    loaded.progress.clear();
    loaded.due = -1;
    QTest::newRow("just loaded, no record")
        << loaded
        << "Course loaded: L1START - Essentials, 5 lessons. Lesson 2 selected: Valuing "
           "Your Hand.";
    // With -1 selected the lesson is left out, even though its title and progress are still filled
    // in. A due count of 0 is spoken as "No questions due", unlike -1, which says nothing.
    IndexGlance none = course;
    none.selected = -1;
    none.due = 0;
    QTest::newRow("nothing selected, nothing due")
        << none << "Course L1START - Essentials, 5 lessons. No questions due for review.";
    QTest::newRow("no course") << IndexGlance{} << "No course loaded.";
}

void TestSpokenText::indexAtAGlance() {
    QFETCH(IndexGlance, glance);
    QFETCH(QString, spoken);
    QCOMPARE(IndexInWords(glance), spoken);
}

// No application object is created, which suits functions that turn values into text. The moc file
// below is needed because the test class is declared in this source file.
QTEST_APPLESS_MAIN(TestSpokenText)
#include "test_spokentext.moc"
