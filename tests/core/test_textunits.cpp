// The units a screen reader reads a text by, at every offset, clamped, and found at once.
#include "core/lesson/TextUnits.h"

#include <QtTest>

// Lets a TextUnit be a column of the test table, which keeps its values in QVariants.
Q_DECLARE_METATYPE(TextUnit)

namespace {
// A span's end is exclusive, so its length is end minus start, and an empty span gives an empty
// string.
QString unitText(const QString& text, TextSpan span) {
    return text.mid(span.start, span.end - span.start);
}
} // namespace

class TestTextUnits : public QObject {
    Q_OBJECT
private slots:
    void units_data();
    void units();
    void everyOffsetOfAnOddText_data();
    void everyOffsetOfAnOddText();
    void nulIsOneReadableCharacter();
};

// A row asks about one offset and names the text of the unit before it, at it and after it. An
// empty string stands for no unit on that side.
void TestTextUnits::units_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextUnit>("unit");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("after");

    const QString two = QStringLiteral("One short sentence. And a second one.");
    // The offset is the text's size, one past its last character. It counts as being in the last
    // unit, so there is still a unit there to read.
    QTest::newRow("the sentence at the end") << two << TextUnit::Sentence << int(two.size())
                                             << "One short sentence. "
                                             << "And a second one."
                                             << "";
    QTest::newRow("the first sentence") << two << TextUnit::Sentence << 3 << ""
                                        << "One short sentence. "
                                        << "And a second one.";
    // Offset 5 is the h of "short", which starts at 4; the blank after a word belongs to that
    // word.
    QTest::newRow("a word with its blank") << two << TextUnit::Word << 5 << "One "
                                           << "short "
                                           << "sentence. ";
    // An offset beyond the text is clamped to its end and finds the last word.
    QTest::newRow("an offset far past the end") << two << TextUnit::Word << 1000000000
                                                << "second "
                                                << "one."
                                                << "";
    // Clamped to 0, so the unit is the first character and the next is the second.
    QTest::newRow("a negative offset") << two << TextUnit::Character << -5 << ""
                                       << "O"
                                       << "n";
    // "First line\n" takes offsets 0 to 10, so 14 lies in the second line. A line keeps its own
    // line break.
    QTest::newRow("lines") << "First line\nSecond line\nThird" << TextUnit::Line << 14
                           << "First line\n"
                           << "Second line\n"
                           << "Third";
    // The blank line is a paragraph of its own, made of its line break, and lies between "Top."
    // and "Next.".
    QTest::newRow("paragraphs") << "Top.\n\nNext." << TextUnit::Paragraph << 0 << ""
                                << "Top.\n"
                                << "\n";
    QTest::newRow("a line break ends a sentence") << "Heading\nText. More" << TextUnit::Sentence
                                                  << 2 << ""
                                                  << "Heading\n"
                                                  << "Text. ";
    QTest::newRow("the whole") << "Any text." << TextUnit::Whole << 4 << ""
                               << "Any text."
                               << "";
    QTest::newRow("an empty text") << "" << TextUnit::Sentence << 3 << ""
                                   << ""
                                   << "";
    // The two values are the surrogate halves of a single character, at offsets 1 and 2. Asking at
    // 2, in the middle of the pair, must still give both halves and must find "a" and "b" as the
    // neighbours.
    const QString pair = QStringLiteral("a") + QChar(0xD83C) + QChar(0xDCA1) + u'b';
    QTest::newRow("a character beyond the basic plane is whole")
        << pair << TextUnit::Character << 2 << "a" << pair.mid(1, 2) << "b";
}

void TestTextUnits::units() {
    QFETCH(QString, text);
    QFETCH(TextUnit, unit);
    QFETCH(int, offset);
    QFETCH(QString, before);
    QFETCH(QString, at);
    QFETCH(QString, after);
    QCOMPARE(unitText(text, UnitBefore(text, offset, unit)), before);
    QCOMPARE(unitText(text, UnitAt(text, offset, unit)), at);
    QCOMPARE(unitText(text, UnitAfter(text, offset, unit)), after);
}

// These texts have hardly any ordinary word or sentence boundaries: marks with no letter to sit
// on, direction marks beside punctuation, and long runs of one character. None is empty, which the
// test's demand for a non-empty unit relies on.
void TestTextUnits::everyOffsetOfAnOddText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("60 combining marks first") << QString(60, QChar(0x0301)) + "word and more";
    QTest::newRow("right-to-left marks") << QString(QChar(0x200F)) + "abc " + QChar(0x200F) +
                                                ". ! ?  \n\n x";
    QTest::newRow("only blanks") << QString(500, u' ');
    QTest::newRow("only end marks") << QString(300, u'.');
}

// Every offset and unit gives a span inside the text that holds the offset's neighbourhood in
// order: the unit before ends where the unit at the offset begins, which is where the unit
// after begins when it is not empty.
void TestTextUnits::everyOffsetOfAnOddText() {
    QFETCH(QString, text);
    const int size = int(text.size());
    for (TextUnit unit : {TextUnit::Character, TextUnit::Word, TextUnit::Sentence, TextUnit::Line,
                          TextUnit::Paragraph, TextUnit::Whole}) {
        // Starts and stops two places outside the text, so clamping at both ends is tried with all
        // six units.
        for (int offset = -2; offset <= size + 2; ++offset) {
            const TextSpan at = UnitAt(text, offset, unit);
            const TextSpan before = UnitBefore(text, offset, unit);
            const TextSpan after = UnitAfter(text, offset, unit);
            // The strict comparison demands at least one character in the unit at the offset; a
            // reader moving by units could not get on past an empty one.
            QVERIFY(0 <= at.start && at.start < at.end && at.end <= size);
            QVERIFY(before.start <= before.end && before.end <= at.start);
            // A unit before that has content must touch the current one with no gap or overlap. An
            // empty span marks the start of the text and may lie anywhere up to it.
            QVERIFY(before.start == before.end || before.end == at.start);
            QVERIFY(after.start >= at.end && after.end <= size);
            QVERIFY(after.start == after.end || after.start == at.end);
        }
    }
}

void TestTextUnits::nulIsOneReadableCharacter() {
    // The null is added as a QChar, because inside a C string literal it would end the text early.
    const QString text = ReadableText(QString("before") + QChar(0) + "after");
    // Six characters, one replacement and five more make 12: the null is exchanged one for one, so
    // offsets into the text stay valid.
    QCOMPARE(text.size(), 12);
    QCOMPARE(text[6], QChar(QChar::ReplacementCharacter));
    QCOMPARE(unitText(text, UnitAfter(text, 6, TextUnit::Character)), QString("a"));
}

QTEST_APPLESS_MAIN(TestTextUnits)
#include "test_textunits.moc"
