// The first course on paper: each lesson's handout and the hand records of L1BASIC1 and
// L1BASIC2, printed by lmc print, rendered at 60 dots to the inch as the printer puts them on
// paper and read back with poppler's tools: nothing drawn outside the margins, no two words on
// top of each other, every question with its answer line, every picture with its words.
#include "PdfRead.h"
#include "ToolRun.h"
#include "core/course/CourseLine.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {
// Ends in a slash because course file names are appended to it directly.
const QString CourseFolder = QStringLiteral(SOURCE_DIR "/courses/");
// Both data functions number lessons from 1 up to this, for both courses, so a lesson added to a
// course goes untested until this number grows.
constexpr int LessonsInEach = 6;
// About 42.5 points, the unit in which PDF page sizes and word boxes are compared below.
constexpr double MarginPoints = 15 / 25.4 * 72; // the printed pages' margins, 15 mm
constexpr int Dpi = 60;

using Run = ToolRun;

Run run(const QString& program, const QStringList& arguments) {
    return RunTool(program, arguments);
}

// Words whose boxes share more than a sliver: a fifth of the smaller one's height and width.
QStringList overlaps(const PdfPage& page) {
    QStringList found;
    // Starting b after a takes each pair once and never compares a word with itself.
    for (qsizetype a = 0; a < page.words.size(); ++a)
        for (qsizetype b = a + 1; b < page.words.size(); ++b) {
            const QRectF &one = page.words[a].box, &two = page.words[b].box;
            const QRectF common = one.intersected(two);
            // Both directions must exceed the fifth. Two lines of text with boxes 12 points high
            // may share 2 points of height, since 2 is less than 2.4, however wide the common
            // strip is. Boxes that do not meet have an empty intersection and so never count.
            if (common.width() > 0.2 * qMin(one.width(), two.width()) &&
                common.height() > 0.2 * qMin(one.height(), two.height()))
                found << page.words[a].text + " / " + page.words[b].text;
        }
    return found;
}

// The pixels of a rendered page that are not paper-white and lie outside its margins.
int inkOutside(const QImage& page) {
    // 42.5 points at 60 dots to the inch is 35.4 pixels, rounded down to 35. One more is taken
    // off, so ink may stray a pixel or so past the margin through rounding: the border searched is
    // 34 pixels wide.
    const int margin = int(std::floor(MarginPoints / 72 * Dpi)) - 1;
    const QRect inside(margin, margin, page.width() - 2 * margin, page.height() - 2 * margin);
    int count = 0;
    // Grey runs from 0 for black to 255 for white. Only values below 224 count, so the faint edge
    // of a smoothed line is let through.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (!inside.contains(x, y) && qGray(page.pixel(x, y)) < 224) ++count;
    return count;
}

// Turns every run of spaces, line ends and page breaks into one space, so a phrase wrapped over
// two lines on paper still matches. It works on a copy because replace changes the string in
// place.
QString normalised(const QString& text) {
    return QString(text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// What a lesson's handout must hold: its questions' answer lines and its pictures' words.
struct LessonParts {
    int questions = 0;
    QStringList words;
};

// Reads the course file directly, without lmc, so the handout is checked against its source.
// Lessons count from 1; a number past the last lesson gives an empty result.
LessonParts partsOf(const QString& course, int lesson) {
    QFile file(course);
    // Stops the whole test program, as the checking macros of Qt Test cannot be used in a function
    // that returns a value.
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(course));
    // The line ends must go completely: a carriage return left behind would spoil both the
    // comparison with the separator and the test for a final colon.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    const int header = int(lines.indexOf(CourseMarkup::Separator));
    LessonParts parts;
    int current = 0;
    for (int n = header + 1; n < lines.size(); ++n) {
        const CourseLine read = CourseLine::read(lines[n]);
        // A lesson opens with a separator, one line of any content, then a title ending in a
        // colon. The counter rises before the line is judged, so the title already belongs to the
        // new lesson. The check on n keeps the look two lines back inside the list.
        if (n >= 2 && lines[n - 2] == CourseMarkup::Separator && lines[n].endsWith(u':')) ++current;
        if (current != lesson) continue;
        if (read.kind == CourseLine::Kind::Answer) ++parts.questions;
        // A picture without a description adds nothing to look for.
        if (read.kind == CourseLine::Kind::Picture && read.described) parts.words << read.words;
    }
    return parts;
}
} // namespace

class TestFoundationsPrint : public QObject {
    Q_OBJECT
private slots:
    void laidOut_data();
    void laidOut();
    void handoutHoldsItsLesson_data();
    void handoutHoldsItsLesson();

private:
    // Shared by all rows of both tests. The file names are fixed, so each row overwrites the
    // output of the one before.
    QTemporaryDir dir;
};

// Gives nine rows for each course: six handouts and three forms of the hand record. The arguments
// column is passed to lmc print unchanged, after the course path.
void TestFoundationsPrint::laidOut_data() {
    QTest::addColumn<QString>("course");
    QTest::addColumn<QStringList>("arguments");
    for (const QString course : {"L1BASIC1.lmc", "L1BASIC2.lmc"}) {
        for (int lesson = 1; lesson <= LessonsInEach; ++lesson)
            QTest::addRow("%s handout %d", qPrintable(course), lesson)
                << course << QStringList{"--lesson", QString::number(lesson)};
        QTest::addRow("%s hand record", qPrintable(course)) << course << QStringList{"--deals"};
        QTest::addRow("%s hand record, analysed, letter paper", qPrintable(course))
            << course << QStringList{"--deals", "--dd", "--paper", "letter"};
        QTest::addRow("%s seat sheet", qPrintable(course))
            << course << QStringList{"--deals", "--seat", "S"};
    }
}

void TestFoundationsPrint::laidOut() {
    QFETCH(QString, course);
    QFETCH(QStringList, arguments);
    const QString pdf = dir.filePath("laid-out.pdf");
    const Run printed = run(LMC_PATH, QStringList{"print", CourseFolder + course} + arguments +
                                          QStringList{"-o", pdf});
    // Compared before the status, so that a failing run shows its error text and not just a
    // number.
    QCOMPARE(printed.errors, QString());
    QCOMPARE(printed.status, 0);

    const QList<PdfPage> pages = PdfPagesOf(pdf);
    QVERIFY(!pages.isEmpty());
    const QString base = dir.filePath("page");
    // Faults are gathered over all pages, so one failure lists everything wrong with the print
    // instead of stopping at the first.
    QStringList faults;
    for (int n = 0; n < pages.size(); ++n) {
        const PdfPage& page = pages[n];
        // Shrinks the page by 41.5 points on each side, the margin less one point of tolerance.
        // The right and bottom offsets are negative because adjusted adds to the edges.
        const QRectF inside =
            QRectF(QPointF(0, 0), page.size)
                .adjusted(MarginPoints - 1, MarginPoints - 1, 1 - MarginPoints, 1 - MarginPoints);
        for (const PdfWord& word : page.words)
            if (!inside.contains(word.box))
                faults << QString("page %1: \"%2\" runs into the margin").arg(n + 1).arg(word.text);
        for (const QString& pair : overlaps(page))
            faults << QString("page %1: %2 overlap").arg(n + 1).arg(pair);

        const QString number = QString::number(n + 1);
        // Page numbers start at 1 here. With -singlefile the output is named exactly page.png,
        // without a page number, so the next line can find it.
        run(Poppler("pdftoppm"), {"-r", QString::number(Dpi), "-png", "-singlefile", "-f", number,
                                  "-l", number, pdf, base});
        // A file that cannot be read gives a null image, which stays null through the conversion
        // and is caught by the next check.
        const QImage rendered = QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!rendered.isNull(), qPrintable("page " + number + " does not render"));
        // Catches lines and pictures in the margins, which the word boxes cannot show.
        if (const int ink = inkOutside(rendered))
            faults << QString("page %1: %2 pixels drawn in the margins").arg(n + 1).arg(ink);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestFoundationsPrint::handoutHoldsItsLesson_data() {
    QTest::addColumn<QString>("course");
    QTest::addColumn<int>("lesson");
    for (const QString course : {"L1BASIC1.lmc", "L1BASIC2.lmc"})
        for (int lesson = 1; lesson <= LessonsInEach; ++lesson)
            QTest::addRow("%s lesson %d", qPrintable(course), lesson) << course << lesson;
}

void TestFoundationsPrint::handoutHoldsItsLesson() {
    QFETCH(QString, course);
    QFETCH(int, lesson);
    const QString pdf = dir.filePath("lesson.pdf");
    // Prints without --paper, so the text is that of the default page size.
    const Run printed = run(
        LMC_PATH, {"print", CourseFolder + course, "--lesson", QString::number(lesson), "-o", pdf});
    QCOMPARE(printed.status, 0);
    // The dash sends the text to standard output instead of a file.
    const QString text = normalised(QString::fromUtf8(run(Poppler("pdftotext"), {pdf, "-"}).out));
    const LessonParts parts = partsOf(CourseFolder + course, lesson);
    // Without this a lesson that was not found, or has no questions, would pass with nothing
    // checked.
    QVERIFY(parts.questions > 0);
    // The colon matters: without it, a search for answer 1 would also be met by answer 10.
    for (int question = 1; question <= parts.questions; ++question)
        QVERIFY2(text.contains(QString("Answer %1:").arg(question)), qPrintable(text));
    // Numbering must stop at the last question: with four questions, "Answer 5:" may not appear.
    QVERIFY(!text.contains(QString("Answer %1:").arg(parts.questions + 1)));
    // Both sides are normalised, as the words may wrap differently on paper and in the course
    // file.
    for (const QString& words : parts.words)
        QVERIFY2(text.contains(normalised(words)), qPrintable(words));
}

QTEST_MAIN(TestFoundationsPrint)
#include "test_foundationsprint.moc"
