// `lmc print`: the PDF's pages rendered and compared with golden pictures, its text read back
// for every card in its seat's hand, its fonts, its page count, and its failures, which write
// nothing. After an intended change to the pages, scripts/golden.sh renders them anew.
#include "TestFiles.h"
#include "PdfRead.h"
#include "ToolRun.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>

namespace {
// Points into the source tree, so pictures rendered anew land beside the sources rather than in
// the build folder. pages() appends the file's name directly, hence the slash at the end.
const QString GoldenDir = QStringLiteral(SOURCE_DIR "/tests/golden/");

using Run = ToolRun;

Run run(const QString& program, const QStringList& arguments) {
    return RunTool(program, arguments, 60'000);
}

// Inherits the test's own environment and working folder. failures() has to change both and so
// starts its own QProcess.
Run lmc(const QStringList& arguments) {
    return run(LMC_PATH, arguments);
}

int pageCount(const QString& pdf) {
    const QString info = QString::fromUtf8(run(Poppler("pdfinfo"), {pdf}).out);
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
}

// Page `page` of `pdf` as the printer would put it on paper, at 60 dots to the inch.
QImage rendered(const QString& pdf, int page, const QString& folder) {
    const QString base = QDir(folder).filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    run(Poppler("pdftoppm"),
        {"-r", "60", "-png", "-singlefile", "-f", number, "-l", number, pdf, base});
    return QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
}

// Compares channel by channel and ignores alpha. White (255) and a grey of 200 are 55 apart and
// alike; black (0) and a grey of 65 are not.
bool near(QRgb a, QRgb b) {
    constexpr int Tolerance = 64;
    return std::abs(qRed(a) - qRed(b)) <= Tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= Tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= Tolerance;
}

// The pixels of `actual` unlike their place in `expected` and every pixel beside it, and the
// reverse: edges that anti-aliasing draws a pixel lighter or darker, or half a pixel on, are
// alike. A size difference counts every pixel.
int differences(const QImage& expected, const QImage& actual) {
    // The neighbour search below assumes equal sizes. qMax keeps the answer above 0 even when
    // `actual` has no pixels, since 0 would mean that the pictures agree.
    if (expected.size() != actual.size()) return qMax(1, actual.width() * actual.height());
    // True when pixel (x, y) of `a` has no near match among the nine pixels of `b` around the same
    // place. At the picture's edge some of the nine lie outside, and valid() passes over them.
    const auto unmatched = [](const QImage& a, const QImage& b, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (b.valid(x + dx, y + dy) && near(a.pixel(x, y), b.pixel(x + dx, y + dy)))
                    return false;
        return true;
    };
    // Both directions are needed. If a line one pixel wide is missing from `actual`, the white
    // pixel there still finds white beside the line in `expected`; only the line's dark pixel,
    // looking for a dark one in `actual`, finds none. A place that fails both ways counts once.
    int count = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (unmatched(actual, expected, x, y) || unmatched(expected, actual, x, y)) ++count;
    return count;
}

// The cards of each seat as a PBN deal ("N:AK73.842.AQ5.K62 ..."), read from the words of one
// hand record page: a card belongs to the suit symbol nearest left of it on its line, and to
// the seat on that side of the compass box, whose letters stand inside its edges.
QString dealOnPage(const QList<PdfWord>& words) {
    const QString symbols = QStringLiteral("♠♥♦♣");
    QMap<QString, QRectF> compass;
    for (const PdfWord& word : words)
        if (word.text.size() == 1 && QString("NESW").contains(word.text) &&
            !compass.contains(word.text))
            compass[word.text] = word.box;
    if (compass.size() < 4) return {};
    const double centre = (compass["W"].right() + compass["E"].left()) / 2;
    QMap<QChar, QStringList> holdings; // "N" -> the ranks of each suit
    for (const QChar seat : QStringLiteral("NESW")) holdings[seat] = QStringList(4);
    for (const PdfWord& card : words) {
        static const QRegularExpression rank(QStringLiteral("^(10|[2-9AKQJ])$"));
        if (!rank.match(card.text).hasMatch()) continue;
        const PdfWord* suit = nullptr;
        for (const PdfWord& symbol : words) {
            if (symbol.text.size() != 1 || !symbols.contains(symbol.text)) continue;
            const bool sameLine =
                std::abs(symbol.box.center().y() - card.box.center().y()) < card.box.height() / 2;
            if (sameLine && symbol.box.right() <= card.box.left() &&
                (!suit || symbol.box.left() > suit->box.left()))
                suit = &symbol;
        }
        if (!suit) continue; // the board's number, the lesson and page
        // West's and East's rows stand beside the box, North's above and South's below it.
        const double y = suit->box.center().y(), line = compass["N"].height();
        const QChar seat = y < compass["N"].center().y() - line   ? u'N'
                           : y > compass["S"].center().y() + line ? u'S'
                           : suit->box.center().x() < centre      ? u'W'
                                                                  : u'E';
        holdings[seat][symbols.indexOf(suit->text)] += card.text == "10" ? "T" : card.text;
    }
    QStringList hands;
    for (const QChar seat : QStringLiteral("NESW")) hands << holdings[seat].join(u'.');
    return "N:" + hands.join(u' ');
}

// The words of each page of `pdf`, with their boxes.
QStringList dealTags(const QByteArray& pbn) {
    QStringList deals;
    static const QRegularExpression tag(QStringLiteral("\\[Deal \"([^\"]+)\"\\]"));
    for (const QRegularExpressionMatch& m : tag.globalMatch(QString::fromUtf8(pbn)))
        deals << m.captured(1);
    return deals;
}
} // namespace

class TestLmcPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pages_data();
    void pages();
    void cardsInTheirSeats_data();
    void cardsInTheirSeats();
    void boardsAndDealersAsTheCourseKeeps();
    void pageCountFollowsPerPage_data();
    void pageCountFollowsPerPage();
    void auctionAsTheLessonCompletesIt();
    void fontsEmbedded();
    void paper_data();
    void paper();
    void pictureThatDoesNotRead();
    void pictureWithItsCaption();
    void handoutText();
    void handoutListsOtherAnswers();
    void questionKeepsItsAnswerLine();
    void standardOutput();
    void longWordsAndCharactersNoFontHas();
    void failures_data();
    void failures();

private:
    QString print(const QStringList& arguments, const QString& name);

    QTemporaryDir dir;
    QString course; // PRINT.LMC with its picture
    QString dealt;  // nine deals from the hand generator, made a course by lmc new
};

// If a check fails here, Qt Test runs none of the tests, so they can rely on `course` and `dealt`
// being in place.
void TestLmcPrint::initTestCase() {
    QVERIFY(dir.isValid());
    course = dir.filePath("PRINT.LMC");
    QVERIFY(QFile::copy(FIXTURES "PRINT.LMC", course));
    // Lies beside the course, where lmc finds it by name; pictureThatDoesNotRead() puts a damaged
    // file in the same position to provoke the warning.
    QVERIFY(QFile::copy(FIXTURES "PIC.BMP", dir.filePath("PIC.BMP")));

    QVERIFY2(QFile::exists(DEALER), "the bridge hand generator is not installed; "
                                    "scripts/install-deps.sh dealer installs it");
    // The script sets no condition, so the first nine hands generated are the nine produced.
    // pageCountFollowsPerPage_data() counts on the nine.
    put(dir.filePath("deals.in"), "generate 9\nproduce 9\naction printpbn\n");
    // The fixed seed makes the generator deal the same hands on each run, so a failure can be
    // repeated.
    const Run deals = run(DEALER, {"-s", "27", dir.filePath("deals.in")});
    QCOMPARE(deals.status, 0);
    QByteArray pbn; // without the generator's lines of statistics
    // Blank lines stay because they part one PBN game from the next; of the other lines only the
    // tags, which open with a bracket, are kept.
    for (const QByteArray& line : deals.out.split('\n'))
        if (line.isEmpty() || line.startsWith('[')) pbn += line + '\n';
    put(dir.filePath("DEALT.pbn"), pbn);
    const Run made = lmc({"new", dir.filePath("DEALT.pbn")});
    QCOMPARE(made.status, 0);
    dealt = dir.filePath("DEALT.lmc");
    put(dealt, made.out);
}

// Returns the path of the PDF, or a null string when lmc fails, after putting its message in the
// test log; callers check isEmpty() before reading on. `name` becomes the file's name in the
// shared folder, so rows that use the same name overwrite one another's PDF.
QString TestLmcPrint::print(const QStringList& arguments, const QString& name) {
    const QString pdf = dir.filePath(name + ".pdf");
    const Run printed = lmc(QStringList{"print"} + arguments + QStringList{"-o", pdf});
    if (printed.status != 0) qWarning("%s", qPrintable(printed.errors));
    return printed.status == 0 ? pdf : QString();
}

void TestLmcPrint::pages_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("page");
    QTest::newRow("print-deals") << QStringList{"--deals", "--dd"} << 1;
    QTest::newRow("print-deals-6")
        << QStringList{"--deals", "--per-page", "6", "--four-colour", "--paper", "letter"} << 1;
    QTest::newRow("print-seat") << QStringList{"--deals", "--seat", "E", "--per-page", "2"} << 1;
    QTest::newRow("print-handout") << QStringList{"--lesson", "1"} << 1;
    QTest::newRow("print-answers") << QStringList{"--lesson", "1"} << 2;
}

void TestLmcPrint::pages() {
    QFETCH(QStringList, arguments);
    QFETCH(int, page);
    const QString pdf = print(QStringList{course} + arguments, QTest::currentDataTag());
    QVERIFY(!pdf.isEmpty());
    const QImage actual = rendered(pdf, page, dir.path());
    QVERIFY(!actual.isNull());
    const QString golden = GoldenDir + QTest::currentDataTag() + ".png";
    if (qEnvironmentVariableIsSet("LUMETRIX_RENDER_GOLDEN")) {
        QVERIFY(actual.save(golden));
        return;
    }
    const QImage expected(golden);
    QVERIFY2(!expected.isNull(), qPrintable("no golden picture " + golden));
    const int count = differences(expected.convertToFormat(QImage::Format_RGB32), actual);
    if (count > 0) {
        QDir().mkpath("golden-failures");
        const QString saved =
            QDir("golden-failures").absoluteFilePath(QTest::currentDataTag() + QString(".png"));
        actual.save(saved);
        QFAIL(qPrintable(
            QString("%1 pixels differ from %2; rendered: %3").arg(count).arg(golden, saved)));
    }
}

void TestLmcPrint::cardsInTheirSeats_data() {
    QTest::addColumn<bool>("generated");
    QTest::newRow("the fixture's deals, with auctions") << false;
    QTest::newRow("the hand generator's deals") << true;
}

void TestLmcPrint::cardsInTheirSeats() {
    QFETCH(bool, generated);
    const QString from = generated ? dealt : course;
    const QStringList expected = dealTags(lmc({"pbn", from}).out);
    QVERIFY(!expected.isEmpty());
    const QString pdf = print({from, "--deals", "--per-page", "1"}, "cards");
    QVERIFY(!pdf.isEmpty());
    QStringList found;
    for (const PdfPage& page : PdfPagesOf(pdf)) found << dealOnPage(page.words);
    QCOMPARE(found, expected);
}

void TestLmcPrint::boardsAndDealersAsTheCourseKeeps() {
    // A course made from PBN boards keeps their numbers and dealers, one of them without an
    // auction to show it; each page names them as lmc pbn gives them back.
    const Run made = lmc({"new", FIXTURES "AUCTIONS.PBN"});
    QCOMPARE(made.status, 0);
    const QString boards = dir.filePath("AUCTIONS.lmc");
    put(boards, made.out);
    const QString pbn = QString::fromUtf8(lmc({"pbn", boards}).out);
    static const QRegularExpression tags(
        QStringLiteral("\\[Board \"([^\"]+)\"\\][\\s\\S]*?\\[Dealer \"([NESW])\"\\]"));
    QStringList expected;
    for (const QRegularExpressionMatch& m : tags.globalMatch(pbn))
        expected << "Board " + m.captured(1) + "|Dealer: " +
                        QStringList{"North", "East", "South",
                                    "West"}[QString("NESW").indexOf(m.captured(2))];
    QCOMPARE(expected.size(), 3);
    const QString pdf = print({boards, "--deals", "--per-page", "1"}, "boards");
    QVERIFY(!pdf.isEmpty());
    QStringList found;
    for (const QString& page :
         QString::fromUtf8(run(Poppler("pdftotext"), {pdf, "-"}).out).split(u'\f')) {
        const QStringList lines = page.split(u'\n');
        const QStringList board = lines.filter(QRegularExpression("^Board ")),
                          dealer = lines.filter(QRegularExpression("^Dealer: "));
        if (!board.isEmpty()) found << board.first() + u'|' + dealer.value(0);
    }
    QCOMPARE(found, expected);
}

void TestLmcPrint::pageCountFollowsPerPage_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("pages");
    for (const int perPage : {1, 2, 4, 6})
        QTest::addRow("%d a page", perPage)
            << QStringList{"--per-page", QString::number(perPage)} << (9 + perPage - 1) / perPage;
    QTest::newRow("4 a page by default") << QStringList{} << 3;
    // A one-seat sheet is a quarter of a deal: six to a page unless asked otherwise.
    QTest::newRow("one seat, 6 a page by default") << QStringList{"--seat", "S"} << 2;
    QTest::newRow("one seat, 4 a page when asked")
        << QStringList{"--seat", "S", "--per-page", "4"} << 3;
}

void TestLmcPrint::pageCountFollowsPerPage() {
    QFETCH(QStringList, options);
    QFETCH(int, pages);
    const QString pdf = print(QStringList{dealt, "--deals"} + options, "count");
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(pageCount(pdf), pages);
}

// A deal's auction that the lesson's next page goes on with is printed whole, without the
// "???" that stood for the call to come.
void TestLmcPrint::auctionAsTheLessonCompletesIt() {
    const QString teach = dir.filePath("TEACH.LMC");
    QVERIFY(QFile::copy(FIXTURES "TEACH.LMC", teach));
    const QString pdf = print({teach, "--deals", "--per-page", "1"}, "completed");
    QVERIFY(!pdf.isEmpty());
    const QStringList pages =
        QString::fromUtf8(run(Poppler("pdftotext"), {pdf, "-"}).out).split(u'\f');
    QVERIFY(pages.size() >= 3);
    const QString second = pages[1];
    QVERIFY2(second.contains("Board 2") && second.contains("1NT") && second.contains("3NT"),
             qPrintable(second));
    QVERIFY2(!second.contains("???"), qPrintable(second));
    QCOMPARE(second.count("Pass"), 4);
}

void TestLmcPrint::fontsEmbedded() {
    const QString pdf = print({course, "--deals", "--dd"}, "fonts");
    QVERIFY(!pdf.isEmpty());
    const QStringList lines = QString::fromUtf8(run(Poppler("pdffonts"), {pdf}).out).split(u'\n');
    for (const char* face : {"LiberationSans", "DejaVuSans"}) {
        const QStringList rows = lines.filter(QRegularExpression(QString("^\\S*%1\\s").arg(face)));
        QVERIFY2(!rows.isEmpty(), qPrintable(lines.join(u'\n')));
        for (const QString& row : rows) {
            // name, type, encoding, then emb, sub, uni and the object's number and generation
            const QStringList columns = row.split(u' ', Qt::SkipEmptyParts);
            QCOMPARE(columns[columns.size() - 5], "yes");
        }
    }
}

void TestLmcPrint::longWordsAndCharactersNoFontHas() {
    // A word of 20 000 letters, then text; a control character and a character that no font
    // has, beside a suit symbol that only the symbol font has.
    const QString word(20000, u'Q');
    const QString lines = QStringList{"Long words",
                                      "x",
                                      "Words",
                                      "//",
                                      "",
                                      "Words:",
                                      "",
                                      "Before it.",
                                      word + " AFTERWORD and the rest.",
                                      QString("Symbols: \u2660 x\x01y p\ue000q end."),
                                      "//",
                                      "",
                                      "[End]"}
                              .join("\r\n") +
                          "\r\n";
    put(dir.filePath("LONG.LMC"), lines.toUtf8());
    const QString pdf = print({dir.filePath("LONG.LMC")}, "long");
    QVERIFY(!pdf.isEmpty());
    const QString text = QString::fromUtf8(run(Poppler("pdftotext"), {pdf, "-"}).out);
    QCOMPARE(text.count(u'Q'), 20000); // nothing lost at the margin
    QVERIFY(text.contains("AFTERWORD and the rest. Symbols: \u2660"));
    QVERIFY2(text.contains("x\ufffdy") && text.contains("p\ufffdq end."),
             qPrintable(text.right(200)));
    // Every word within the margins (15 mm on A4: 42.5 of 595 points).
    for (const PdfPage& page : PdfPagesOf(pdf))
        for (const PdfWord& w : page.words)
            QVERIFY2(w.box.left() >= 42 && w.box.right() <= 595 - 42, qPrintable(w.text.left(20)));
    // Only the embedded faces are used.
    const QStringList fonts = QString::fromUtf8(run(Poppler("pdffonts"), {pdf}).out)
                                  .split(u'\n', Qt::SkipEmptyParts)
                                  .mid(2);
    for (const QString& row : fonts)
        QVERIFY2(row.startsWith("LiberationSans") || row.startsWith("DejaVuSans"), qPrintable(row));
}

void TestLmcPrint::paper_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("size");
    QTest::newRow("A4 unless asked") << QStringList{} << "595 x 842 pts (A4)";
    QTest::newRow("letter") << QStringList{"--paper", "letter"} << "612 x 792 pts (letter)";
    QTest::newRow("A4 asked for") << QStringList{"--paper", "A4"} << "595 x 842 pts (A4)";
}

void TestLmcPrint::paper() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, size);
    const QString pdf = print(QStringList{course, "--deals"} + arguments, "paper");
    QVERIFY(!pdf.isEmpty());
    const QString info = QString::fromUtf8(run(Poppler("pdfinfo"), {pdf}).out);
    QVERIFY2(info.contains(QRegularExpression("Page size:\\s+" + QRegularExpression::escape(size))),
             qPrintable(info));
}

void TestLmcPrint::pictureThatDoesNotRead() {
    // The handout is printed without it, and says so.
    QTemporaryDir work;
    // A folder of its own, so that the damaged picture does not replace the good one the other
    // tests print.
    const QString damaged = work.filePath("PRINT.LMC");
    put(damaged, contents(course));
    // Opens with the two letters of a bitmap's signature, so a check of those alone would accept
    // it; what follows is no bitmap.
    put(work.filePath("PIC.BMP"), "BM not a picture");
    const Run printed = lmc({"print", damaged, "--lesson", "1", "-o", work.filePath("out.pdf")});
    QCOMPARE(printed.status, 0);
    // The whole of the error stream is compared, so a second warning would fail the test as well.
    QCOMPARE(printed.errors,
             damaged + ":3: warning: lesson 1: the picture PIC.BMP does not read: left out\n");
    QVERIFY(QFile::exists(work.filePath("out.pdf")));
}

void TestLmcPrint::pictureWithItsCaption() {
    // The words the course gives the picture are printed under it, above the text after it.
    QTemporaryDir work;
    const QString described = work.filePath("PRINT.LMC");
    QByteArray text = contents(course);
    text.replace("[BMP:PIC.BMP]", "[BMP:PIC.BMP|A small chart of the table]");
    put(described, text);
    QVERIFY(QFile::copy(FIXTURES "PIC.BMP", work.filePath("PIC.BMP")));
    const Run printed = lmc({"print", described, "--lesson", "1", "-o", work.filePath("out.pdf")});
    QCOMPARE(printed.status, 0);
    const QList<PdfWord> words = PdfPagesOf(work.filePath("out.pdf")).value(0).words;
    const auto find = [&words](const QString& text) {
        const auto found = std::find_if(words.begin(), words.end(),
                                        [&text](const PdfWord& word) { return word.text == text; });
        return found == words.end() ? QRectF() : found->box;
    };
    const QRectF title = find("leads"), caption = find("chart"), after = find("opening");
    QVERIFY(!title.isNull() && !caption.isNull() && !after.isNull());
    // The picture, 20 pixels high, is 15 points high between the title and its caption.
    QVERIFY2(caption.top() - title.bottom() > 15, qPrintable(QString::number(caption.top())));
    QVERIFY(after.top() > caption.bottom());
}

void TestLmcPrint::handoutText() {
    // Every lesson's handout, each with its answers on its last page; the text is real text.
    const QString pdf = print({course}, "handouts");
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(pageCount(pdf), 4);
    const QStringList pages =
        QString::fromUtf8(run(Poppler("pdftotext"), {pdf, "-"}).out).split(u'\f');
    QVERIFY(pages[0].contains("Opening leads"));
    QVERIFY(pages[0].contains("Which player makes the opening lead?"));
    QCOMPARE(pages[0].count("Answer 1:"), 1);
    QCOMPARE(pages[0].count("Answer 2:"), 1);
    QVERIFY2(!pages[0].contains("declarer's left, when South") && !pages[0].contains("<"),
             qPrintable(pages[0]));
    QVERIFY(pages[1].contains("Answers"));
    QVERIFY(pages[1].contains("1. West — The player on the declarer's left, when South declares."));
    QVERIFY(pages[1].contains("2. 9"));
    QVERIFY(pages[2].contains("Playing a game"));
    QVERIFY(pages[2].contains("12 points")); // words at a seat stand in its hand's place
    QVERIFY(pages[3].contains("1. Yes — The hearts and diamonds fit well"));
    QVERIFY(pages[3].contains("2. 3NT — Twelve points and partner's 15 to 17 make game."));
}

// The answers page gives each question's other right answers and its acceptable ones, each
// with its words, under the best one; the wrong ones and the hints stay off the paper.
void TestLmcPrint::handoutListsOtherAnswers() {
    const QString pdf = print({FIXTURES "GRADES.LMC"}, "grades");
    QVERIFY(!pdf.isEmpty());
    const QStringList pages =
        QString::fromUtf8(run(Poppler("pdftotext"), {pdf, "-"}).out).split(u'\f');
    QVERIFY2(!pages[0].contains("A?:") && !pages[0].contains("Count your points"),
             qPrintable(pages[0]));
    const QString answers = pages[1];
    QVERIFY(answers.contains("1. 3S — A limit raise shows 10 to 12 points with support.\n"
                             "Also right: 2NT — In some partnerships 2NT shows this raise.\n"
                             "Acceptable: 4S — Game may make, but 3S lets partner decide.\n"
                             "2. 4\nAlso right: four"));
    QVERIFY2(!answers.contains("2S") && !answers.contains("king"), qPrintable(answers));
}

// However much text comes before it, a question is never parted from the line its answer is
// written on: lessons whose question falls ever lower on the page, one at the page's foot.
void TestLmcPrint::questionKeepsItsAnswerLine() {
    constexpr int lessons = 16;
    QString header = "Long pages\r\n\r\n", body;
    for (int lesson = 1; lesson <= lessons; ++lesson) {
        header += QString("Lesson %1\r\n").arg(lesson);
        body += QString("\r\nLesson %1:\r\n\r\n").arg(lesson);
        for (int line = 0; line < 28 + lesson; ++line) body += "A line of the page.\r\n\r\n";
        body += QString("The question of lesson %1?\r\nA: Yes\r\n//\r\n").arg(lesson);
    }
    const QString longCourse = dir.filePath("LONG.LMC");
    put(longCourse, (header + "//\r\n" + body + "\r\n[End]\r\n").toUtf8());
    const QString pdf = print({longCourse}, "long");
    QVERIFY(!pdf.isEmpty());
    const QStringList pages =
        QString::fromUtf8(run(Poppler("pdftotext"), {pdf, "-"}).out).split(u'\f');
    int questions = 0;
    for (const QString& page : pages) {
        if (!page.contains("Answer 1:")) continue;
        ++questions;
        QVERIFY2(page.contains("The question of lesson"), qPrintable(page));
    }
    QCOMPARE(questions, lessons);
}

// The PDF shares the stream with nothing else: a message before it would displace the header, and
// one after it the end marker. trimmed() allows for a line end after the marker.
void TestLmcPrint::standardOutput() {
    const Run printed = lmc({"print", course, "--deals", "-o", "-"});
    QCOMPARE(printed.status, 0);
    QVERIFY(printed.out.startsWith("%PDF-"));
    QVERIFY(printed.out.trimmed().endsWith("%%EOF"));
}

void TestLmcPrint::failures_data() {
    QTest::addColumn<QByteArray>("courseText"); // empty: PRINT.LMC
    // OUT stands for the output's path; NAME=VALUE is set in the environment.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QByteArray repeated =
        crlf({"Faulty", "x",     "One",   "//",    "",   "One:", "",     "[N",
              "S AKQJ", "H AKQ", "D AKQ", "C AKQ", "",   "[S",   "S A",  "H 2",
              "D 2",    "C 2",   "",      "Deal.", "//", "",     "[End]"});
    QTest::newRow("a deal that does not check")
        << repeated << QStringList{"--deals", "-o", "OUT"} << 1
        << "error: the ace of spades is in North's hand";
    QTest::newRow("a handout of a course with a faulty deal")
        << repeated << QStringList{"-o", "OUT"} << 1 << "nothing printed: 1 deal fault\n";
    const QByteArray noDeal = crlf({"Plain", "x", "One", "Two", "//", "", "One:", "", "Words.",
                                    "//", "", "Two:", "", "More words.", "//", "", "[End]"});
    QTest::newRow("a hand record of a course with no full deal")
        << noDeal << QStringList{"--deals", "-o", "OUT"} << 1
        << "no page shows four complete hands: the hand record is empty";
    QTest::newRow("a hand record of a lesson with no full deal")
        << noDeal << QStringList{"--deals", "--lesson", "2", "-o", "OUT"} << 1
        << "no page of lesson 2 shows four complete hands: the hand record is empty";
    QTest::newRow("no course") << QByteArray() << QStringList{"missing.lmc", "-o", "OUT"} << 2
                               << "cannot read missing.lmc";
    QTest::newRow("a folder to write into that is not there")
        << QByteArray() << QStringList{"-o", "nowhere/out.pdf"} << 2 << "cannot write nowhere/";
    QTest::newRow("no lesson 3") << QByteArray() << QStringList{"--lesson", "3", "-o", "OUT"} << 2
                                 << "the course has no lesson 3";
    QTest::newRow("three a page") << QByteArray()
                                  << QStringList{"--deals", "--per-page", "3", "-o", "OUT"} << 2
                                  << "--per-page takes 1, 2, 4 or 6";
    QTest::newRow("seat X") << QByteArray() << QStringList{"--deals", "--seat", "X", "-o", "OUT"}
                            << 2 << "--seat takes N, E, S or W";
    QTest::newRow("analysis of a handout") << QByteArray() << QStringList{"--dd", "-o", "OUT"} << 2
                                           << "--per-page, --seat and --dd go with --deals";
    QTest::newRow("no output") << QByteArray() << QStringList{"--deals"} << 2 << "no output given";
    QTest::newRow("the course as the output")
        << repeated << QStringList{"-o", "FAULTY.LMC"} << 2 << "is the course itself";
    QTest::newRow("no solver for --dd")
        << QByteArray()
        << QStringList{"--deals", "--dd", "-o", "OUT",
                       "LMC_SOLVER_LIBRARY=libdds-not-installed.so.2"}
        << 2 << "lmc: the double-dummy solver libdds-not-installed.so.2 cannot be loaded";
}

void TestLmcPrint::failures() {
    QFETCH(QByteArray, courseText);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    QTemporaryDir work;
    const QString out = work.filePath("out.pdf");
    put(out, "what was there"); // a file written before stays as it was
    QString from = course;
    if (!courseText.isEmpty()) {
        from = work.filePath("FAULTY.LMC");
        put(from, courseText);
    }
    // missing.lmc takes the place of the course, which otherwise comes first.
    QStringList all = arguments.contains("missing.lmc") ? QStringList{} : QStringList{from};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Anything with an equals sign goes to the environment, so a row cannot pass an option in the
    // form --name=value; it has to give name and value as two arguments.
    for (const QString& argument : arguments) {
        if (argument.contains(u'='))
            environment.insert(argument.section(u'=', 0, 0), argument.section(u'=', 1));
        else
            all << (argument == "OUT" ? out : argument);
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    // Relative names in the rows, such as nowhere/out.pdf, are resolved here, and a stray file
    // written to the current folder is caught by the count below.
    process.setWorkingDirectory(work.path());
    process.start(LMC_PATH, QStringList{"print"} + all);
    QVERIFY(process.waitForFinished(60000));
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), status);
    QVERIFY2(errors.contains(message), qPrintable(errors));
    // Holds for each row, also those whose -o names something else or is absent.
    QCOMPARE(contents(out), QByteArray("what was there"));
    if (!courseText.isEmpty()) QCOMPARE(contents(from), courseText);
    // Hidden files are counted too, so a temporary file under a dotted name would show. One file
    // is out.pdf; the second is FAULTY.LMC, where the row has a text of its own.
    QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden).size(),
             courseText.isEmpty() ? 1 : 2); // nothing left beside it
    QVERIFY(process.readAllStandardOutput().isEmpty());
}

QTEST_MAIN(TestLmcPrint)
#include "test_lmcprint.moc"
