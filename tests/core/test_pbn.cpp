// `lmc pbn` and `lmc new`: a course's deals out as PBN and PBN deals in as a course, checked
// against deals from the bridge hand generator and tables from the double-dummy solver.
#include "TestFiles.h"

#include <dds/dll.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The standard output stays as bytes, so tests can check its line ends and compare it exactly with
// a file. Only the error text is decoded, as UTF-8.
struct Run {
    int status = -1;
    QByteArray out;
    QString errors;
};

// lmc run with `input` on its standard input, and `environment` added to its own.
Run lmc(const QStringList& arguments, const QByteArray& input = {},
        const QStringList& environment = {}) {
    QProcess process;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    // The name is what stands before the first "=", and the value is everything after it, so a
    // value may hold "=" itself. A variable lmc would inherit under the same name is replaced.
    for (const QString& variable : environment)
        variables.insert(variable.section('=', 0, 0), variable.section('=', 1));
    process.setProcessEnvironment(variables);
    process.start(LMC_PATH, arguments);
    process.write(input);
    // Closing the channel gives lmc the end of its input. Without it, a run that reads "-" would
    // wait for more until the time limit below. It is closed even when `input` is empty.
    process.closeWriteChannel();
    // False means that lmc could not be started or ran longer than 60 seconds. qFatal ends the
    // whole test program, so no caller ever sees a Run without a finished process behind it.
    if (!process.waitForFinished(60000)) qFatal("lmc did not finish");
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

// One game of a PBN text: its tags, and the lines of the section after each.
struct Game {
    QMap<QString, QString> tags;
    QMap<QString, QStringList> sections;
};

// A blank line ends a game, and the next line that is kept begins another. Carriage returns are
// dropped first, so the generator's output and lmc's CR LF text can be compared game by game.
QList<Game> games(const QByteArray& pbn) {
    // The pattern must match a whole line. The value is taken as it stands, with its backslashes,
    // which is why compareAnalysis expects "\2R" in the table's heading.
    static const QRegularExpression tag(R"re(^\[(\w+) "(.*)"\]$)re");
    QList<Game> found;
    bool open = false;
    QString last;
    for (const QString& line : QString::fromUtf8(pbn).remove('\r').split('\n')) {
        if (line.isEmpty()) {
            open = false;
            continue;
        }
        // These lines neither open nor close a game. The text "% PBN 2.1" alone therefore gives an
        // empty list, and a comment line before the tags does not become a game of its own.
        if (line.startsWith('%') || line.startsWith('{')) continue;
        // A game is added at its first kept line, not at the blank line, so several blank lines in
        // a row or at the end of the text add no empty games.
        if (!open) found.append(Game());
        open = true;
        const QRegularExpressionMatch match = tag.match(line);
        if (match.hasMatch()) {
            last = match.captured(1);
            // If a tag comes twice in one game, the later value replaces the earlier.
            found.last().tags[last] = match.captured(2);
        } else {
            found.last().sections[last] << line;
        }
    }
    return found;
}

// What the solver gives straight from a Deal tag, in PBN's forms: DoubleDummyTricks, the rows
// of OptimumResultTable, and OptimumScore for `dealer` and `vulnerable` as PBN writes them.
struct Solved {
    QString tricks;
    QStringList table;
    QString score;
};

// The three lists run in parallel: entry n of `dealers` and of `vulnerable` belongs to deal n, so
// neither may be shorter than `deals`. The results come back in the same order. A deal the solver
// refuses ends the test program.
QList<Solved> solve(const QStringList& deals, const QStringList& dealers,
                    const QStringList& vulnerable) {
    QList<Solved> solved;
    auto batch = std::make_unique<ddTableDealsPBN>();
    auto results = std::make_unique<ddTablesRes>();
    auto pars = std::make_unique<allParResults>();
    // A zero asks the solver for that strain, so all five are worked out. DealerPar needs the full
    // table.
    int allStrains[DDS_STRAINS] = {0, 0, 0, 0, 0};
    // The solver takes at most MAXNOOFTABLES deals in one call. With a limit of 40, for example,
    // the 50 deals of dealerRoundTrip go as 40 and then 10, and `first + n` leads from a place in
    // the batch back to the caller's lists.
    for (int first = 0; first < deals.size(); first += MAXNOOFTABLES) {
        batch->noOfTables = qMin(MAXNOOFTABLES, int(deals.size()) - first);
        // A full deal is 69 characters: the seat and its colon, 52 cards, 12 dots and 3 spaces. It
        // fits the 80 bytes with its closing NUL, which qstrncpy always writes.
        for (int n = 0; n < batch->noOfTables; ++n)
            qstrncpy(batch->deals[n].cards, deals[first + n].toLatin1().constData(), 80);
        // Mode -1 leaves par out of this call. One mode would hold for the whole batch, while each
        // deal here has its own vulnerability, so par comes from DealerPar below. The solver
        // returns 1 for success.
        if (CalcAllTablesPBN(batch.get(), -1, allStrains, results.get(), pars.get()) != 1)
            qFatal("the solver refused a deal");
        for (int n = 0; n < batch->noOfTables; ++n) {
            ddTableResults& table = results->results[n];
            Solved one;
            // The solver's hands are N E S W and its strains S H D C NT.
            const int hands[] = {0, 2, 1, 3};
            // These two arrays turn the order in which PBN lists seats and strains into the
            // solver's indexes. South's notrump tricks, at h = 1 and s = 0, are read from
            // resTable[4][2].
            const int strains[] = {4, 0, 1, 2, 3};
            const char* const names[] = {"NT", "S", "H", "D", "C"};
            for (int h = 0; h < 4; ++h) {
                for (int s = 0; s < 5; ++s) {
                    const int tricks = table.resTable[strains[s]][hands[h]];
                    // Base 16 keeps each count to one character, 10 to 13 becoming a to d, so the
                    // string is 20 characters long. The sample's first deal, with 11 11 11 6 7 for
                    // North and South and 2 2 2 7 5 for East and West, gives
                    // "bbb67bbb672227522275".
                    one.tricks += QString::number(tricks, 16);
                    // Strain and tricks are set right in two columns each, as the "\2R" of the
                    // tag's heading says: "N NT 11", but "E  S  2".
                    one.table << QString("%1 %2 %3")
                                     .arg(QChar("NSEW"[h]))
                                     .arg(names[s], 2)
                                     .arg(tricks, 2);
                }
            }
            parResultsDealer par;
            // The place in "NESW" is the solver's number for the seat: West is 3.
            const int dealer = int(QString("NESW").indexOf(dealers[first + n]));
            const int vulnerability =
                QStringList{"None", "All", "NS", "EW"}.indexOf(vulnerable[first + n]);
            // The order None, All, NS, EW gives the solver's codes 0 to 3. A value outside the
            // list is found at -1, and qMax makes it 0, so it is scored as nobody vulnerable.
            if (DealerPar(&table, &par, dealer, qMax(vulnerability, 0)) != 1)
                qFatal("no par score");
            one.score = QString("NS %1").arg(par.score);
            solved << one;
        }
    }
    return solved;
}

// A game without the tag gives an empty string and is not left out. The list thus has one entry
// for each game, and a missing tag shows up at its own place in a comparison.
QStringList tagValues(const QList<Game>& list, const QString& name) {
    QStringList values;
    for (const Game& game : list) values << game.tags.value(name);
    return values;
}

// The sizes are compared first because the loop indexes both lists. A QCOMPARE that fails here
// marks the test as failed but returns only from this function: the calling test goes on with its
// next line.
void compareAnalysis(const QList<Game>& written, const QList<Solved>& solved) {
    QCOMPARE(written.size(), solved.size());
    for (int n = 0; n < written.size(); ++n) {
        QCOMPARE(written[n].tags["DoubleDummyTricks"], solved[n].tricks);
        QCOMPARE(written[n].tags["OptimumResultTable"], "Declarer;Denomination\\2R;Result\\2R");
        QCOMPARE(written[n].sections["OptimumResultTable"], solved[n].table);
        QCOMPARE(written[n].tags["OptimumScore"], solved[n].score);
    }
}

// Latin-1 text as UTF-16 in the machine's order, without a byte order mark.
QByteArray utf16(const QByteArray& text) {
    const QString wide = QString::fromLatin1(text);
    // The size is in bytes, two for each UTF-16 unit. The array copies them, so it stays valid
    // after `wide` is gone. ASCII text becomes pairs in which one byte is zero.
    return QByteArray(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2);
}

// The tests rely on this course in detail: its two deals, the lessons they stand in, its title and
// the line numbers 88 and 272. A change to the course has to be followed in the expected values
// here.
const QString sample = QStringLiteral(SOURCE_DIR "/courses/L1START.lmc");
const QByteArray
    faultyCourse("C\r\nx\r\nOne\r\n//\r\n\r\nOne:\r\n\r\n[N\r\nS AKK\r\nH\r\nD\r\nC\r\n"
                 "\r\n//\r\n\r\n[End]\r\n");
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test: it fills the table for the slot of the same name, which then runs once for each
// row.
class TestPbn : public QObject {
    Q_OBJECT
private slots:
    void sampleCourseExported();
    void sampleCourseNotes();
    void dealerRoundTrip();
    void auctionsAndEventsRoundTrip();
    void longEventIsTheTitle();
    void hostilePbn_data();
    void hostilePbn();
    void faultyCourseWritesNothing();
    void notesPastAPageDropped();
    void standardInputAndExitCodes_data();
    void standardInputAndExitCodes();
    void outputFileWholeOrNot();

private:
    // One folder serves nearly all the tests and is removed with the object, so file names must
    // not clash between tests. GONE.LMC in particular must never be written, as
    // faultyCourseWritesNothing needs it to be missing.
    QTemporaryDir dir;
};

void TestPbn::sampleCourseExported() {
    const Run run = lmc({"pbn", "--dd", sample});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.errors, QString());
    QVERIFY(run.out.startsWith("% PBN 2.1\r\n"));
    // With the CR LF pairs taken out, a line feed that is left had no carriage return before it.
    // The copy is needed because replace() changes the array it is called on.
    QVERIFY(!QByteArray(run.out).replace("\r\n", "").contains('\n')); // every line ends CR LF
    const QList<Game> written = games(run.out);
    const QStringList deals{
        "N:KQ74.A63.K82.953 32.752.T64.QJT84 AJ5.KQT84.73.A62 T986.J9.AQJ95.K7",
        "N:K53.864.KQJT.A72 762.732.7542.Q53 AQ4.AK5.983.KJ64 JT98.QJT9.A6.T98"};
    QCOMPARE(tagValues(written, "Deal"), deals);
    QCOMPARE(tagValues(written, "Board"), (QStringList{"1", "2"}));
    QCOMPARE(tagValues(written, "Event"),
             QStringList(2, "Lumetrix Essentials: A First Course in Bridge"));
    // The first board's vulnerability is not known and is written "?". Its par is still expected,
    // reckoned with nobody vulnerable, which is why solve() gets "None" for it below.
    QCOMPARE(tagValues(written, "Vulnerable"), (QStringList{"?", "NS"}));
    QCOMPARE(tagValues(written, "Dealer"), (QStringList{"S", "S"}));
    QCOMPARE(written[1].tags["Auction"], "S");
    QCOMPARE(written[1].sections["Auction"], (QStringList{"1NT Pass 3NT Pass", "Pass Pass"}));
    compareAnalysis(written, solve(deals, {"S", "S"}, {"None", "NS"}));

    // The comments are looked for in the raw text because games() passes over lines that begin
    // with a brace.
    const QString text = QString::fromUtf8(run.out);
    QVERIFY(text.contains("{Lesson 2 \"Valuing Your Hand\": Here is a whole deal."));
    QVERIFY(text.contains("{Lesson 5 \"Playing the Hand\": South opens 1NT"));
    // One lesson alone.
    const QList<Game> fifth = games(lmc({"pbn", sample, "--lesson", "5"}).out);
    QCOMPARE(tagValues(fifth, "Deal"), QStringList{deals[1]});
    QVERIFY(!fifth[0].tags.contains("DoubleDummyTricks"));
    // A lesson without deals gives the header line alone, while a lesson number the course does
    // not have ends with status 2.
    QCOMPARE(lmc({"pbn", sample, "--lesson", "3"}).out, QByteArray("% PBN 2.1\r\n"));
    QCOMPARE(lmc({"pbn", sample, "--lesson", "99"}).status, 2);
}

void TestPbn::sampleCourseNotes() {
    QProcess check;
    check.start(LMC_PATH, {"check", "--dd", sample});
    QVERIFY(check.waitForFinished(60000));
    QCOMPARE(check.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(check.readAllStandardOutput()).split('\n');
    // Two notes, the line of counts, and the empty string that split() leaves after the last line
    // feed.
    QCOMPARE(lines.size(), 4);
    // 3NT making 11 tricks, not vulnerable, is 100 for the tricks bid, 300 for game and 60 for two
    // overtricks: 460.
    QVERIFY2(lines[0].startsWith(sample + ":88: note: double dummy: par NS 3NT+2, NS +460"),
             qPrintable(lines[0]));
    // Here each strain lists its four seats, whereas DoubleDummyTricks lists the five strains seat
    // by seat. Both come from the same table.
    QVERIFY2(lines[0].endsWith("tricks N S E W: NT 11 11 2 2, S 11 11 2 2, H 11 11 2 2, "
                               "D 6 6 7 7, C 7 7 5 5"),
             qPrintable(lines[0]));
    // 6NT made when vulnerable is 190 for the tricks, 500 for game and 750 for the slam: 1440.
    QVERIFY2(lines[1].startsWith(sample + ":272: note: double dummy: par NS 6NT, NS +1440 "
                                          "(dealer South, North-South vulnerable)"),
             qPrintable(lines[1]));
    QCOMPARE(lines[2], "0 errors, 0 warnings"); // notes are not counted
}

// The path is generator, PBN file, `lmc new`, course, `lmc pbn`, and the tags at the end must
// equal those at the start. A missing generator fails the test; it does not skip it.
void TestPbn::dealerRoundTrip() {
    QVERIFY2(QFile::exists(DEALER), "the bridge hand generator is not installed; "
                                    "scripts/install-deps.sh dealer installs it");
    // PerCourse has to stay within the 71 deals that `lmc new` takes for one course, a limit
    // hostilePbn_data tests. The numbers here give 40 courses.
    constexpr int Deals = 2000, PerCourse = 50;
    // The script sets no condition, so every hand generated is also produced, and the two counts
    // can be the same.
    put(dir.filePath("deals.in"),
        QString("generate %1\nproduce %1\ndealer west\naction printpbn\n").arg(Deals).toLatin1());
    // Named from its folder, as an author runs it: the generator puts the name in each event,
    // which becomes the course's title.
    QProcess dealer;
    dealer.setWorkingDirectory(dir.path());
    // The fixed seed makes the generator deal the same hands in each run, so a failure can be
    // repeated.
    dealer.start(DEALER, {"-s", "20241", "deals.in"});
    QVERIFY(dealer.waitForFinished(60000));
    const QByteArray output = dealer.readAllStandardOutput();
    QVERIFY2(output.contains("\nGenerated 2000 hands\n"), "no statistics after the games");
    // Cut the output into files of PerCourse games, each made a course; the generator's
    // statistics stay at the end of the last one.
    QList<QByteArray> files{{}};
    int inFile = 0;
    // Trimming takes off the final line feed, which would otherwise split into an empty last line.
    // The loop puts one back after each line.
    for (const QByteArray& line : output.trimmed().split('\n')) {
        // Only [Event lines are counted, since && stops before the increment on others. The 51st
        // is compared as 50 and begins a new file, and inFile restarts at 1 because that line
        // already belongs to the new file.
        if (line.startsWith("[Event") && inFile++ == PerCourse) {
            files.append(QByteArray());
            inFile = 1;
        }
        files.last() += line + '\n';
    }
    QStringList courses;
    QList<Game> original, returned;
    for (int n = 0; n < files.size(); ++n) {
        const QString pbn = dir.filePath(QString("D%1.pbn").arg(n));
        put(pbn, files[n]);
        // Only the last file holds the statistics. They are cut off for games(), which would read
        // them as part of a game, but lmc gets the file with them in it.
        const qsizetype statistics = files[n].indexOf("\nGenerated");
        original += games(statistics < 0 ? files[n] : files[n].left(statistics));
        // The first through standard input, as from a pipe.
        const Run made = n == 0 ? lmc({"new", "-"}, files[n]) : lmc({"new", pbn});
        QCOMPARE(made.status, 0);
        QCOMPARE(made.errors, QString()); // the statistics are passed over without a word
        courses << dir.filePath(QString("D%1.lmc").arg(n));
        put(courses.last(), made.out);
        const Run back = lmc({"pbn", courses.last()});
        QCOMPARE(back.status, 0);
        returned += games(back.out);
    }
    QCOMPARE(original.size(), Deals);
    // The tags are compared as text and in order, so a deal that moved, or whose cards came back
    // in another order, would fail as well as one that changed.
    QCOMPARE(tagValues(returned, "Deal"), tagValues(original, "Deal"));
    QCOMPARE(tagValues(returned, "Vulnerable"), tagValues(original, "Vulnerable"));
    QCOMPARE(tagValues(returned, "Dealer"), tagValues(original, "Dealer"));
    QCOMPARE(tagValues(returned, "Board"), tagValues(original, "Board"));

    QProcess check;
    check.start(LMC_PATH, QStringList{"check"} + courses);
    QVERIFY(check.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(check.readAllStandardOutput()), "0 errors, 0 warnings\n");

    // The solver's tables and par through the course equal those of the original deals, with
    // their dealer West.
    const QList<Game> analysed = games(lmc({"pbn", "--dd", courses.first()}).out);
    // The first PerCourse games are those of D0.lmc, the course analysed above, so both lists
    // cover the same deals in the same order.
    const QList<Game> first = original.mid(0, PerCourse);
    compareAnalysis(analysed, solve(tagValues(first, "Deal"), tagValues(first, "Dealer"),
                                    tagValues(first, "Vulnerable")));
}

void TestPbn::auctionsAndEventsRoundTrip() {
    const Run made = lmc({"new", FIXTURES "AUCTIONS.PBN"});
    QCOMPARE(made.status, 0);
    const QStringList course = QString::fromUtf8(made.out).split("\r\n");
    // The title comes from the first event and the second line names the source file. Each of the
    // two events has become a lesson, though the file holds three games.
    QCOMPARE(course.mid(0, 5),
             (QStringList{"Club night", "Deals from AUCTIONS.PBN", "Lesson 1: Club night",
                          "Lesson 2: Lesson night", "//"}));
    const QString path = dir.filePath("AUCTIONS.lmc");
    put(path, made.out);
    const QList<Game> back = games(lmc({"pbn", path}).out);
    const QList<Game> original = games(contents(FIXTURES "AUCTIONS.PBN"));
    QCOMPARE(back.size(), 3);
    for (int n = 0; n < 3; ++n) {
        // A deal that begins with another seat comes back from North.
        QCOMPARE(back[n].tags["Deal"].left(2), "N:");
        QCOMPARE(back[n].tags["Vulnerable"], original[n].tags["Vulnerable"]);
        // The dealer as it went in, board 6's without an auction too, and the board numbers.
        QCOMPARE(back[n].tags["Dealer"], original[n].tags["Dealer"]);
        QCOMPARE(back[n].tags["Board"], original[n].tags["Board"]);
    }
    // What the course keeps of a board's other tags: its text lines.
    const qsizetype ninth = course.indexOf("Board 9, dealer East");
    QVERIFY(ninth > 0);
    QCOMPARE(course.mid(ninth, 4),
             (QStringList{"Board 9, dealer East", "Contract 1NTXX, declarer East, result 8",
                          "Note 1: to play", "//"}));
    QVERIFY(course.contains("Board 6, dealer West"));
    QCOMPARE(back[2].tags["Deal"],
             "N:AK62.863.83.Q863 Q954.KQ4.KQJ.K74 T8.AJ2.AT754.JT9 J73.T975.962.A52");
    // "AP" comes back as the passes it stands for; notes and annotations are not kept.
    QCOMPARE(back[0].sections["Auction"],
             (QStringList{"Pass 1H 2C 2S", "Pass 3S Pass 4S", "Pass Pass Pass"}));
    QCOMPARE(back[2].sections["Auction"], (QStringList{"1NT Pass Pass X", "XX Pass Pass Pass"}));
    // A board without an auction does not show the one of the board before.
    QVERIFY(!back[1].tags.contains("Auction"));
}

// The event is the course's title however long; lmc check says where the index window's
// course box cuts it.
void TestPbn::longEventIsTheTitle() {
    const QString event = "The spring series of the Tuesday club, second half, with comments";
    QByteArray pbn = contents(FIXTURES "AUCTIONS.PBN");
    // Only this one event is replaced. The fixture's "Lesson night" stays as it is.
    pbn.replace("[Event \"Club night\"]", "[Event \"" + event.toUtf8() + "\"]");
    const QString source = dir.filePath("LONG.pbn");
    put(source, pbn);
    const Run made = lmc({"new", source});
    QCOMPARE(made.status, 0);
    QCOMPARE(QString::fromUtf8(made.out).section("\r\n", 0, 0), event);
    const QString course = dir.filePath("LONG.lmc");
    put(course, made.out);
    QProcess check;
    check.start(LMC_PATH, {"check", course});
    QVERIFY(check.waitForFinished(60000));
    const QString said = QString::fromUtf8(check.readAllStandardOutput());
    // The box begins with "LONG", the course's file name without its ending, so that name takes up
    // part of the room and decides where the title is cut.
    QVERIFY2(said.startsWith(course + ":1: warning: the course title is too long for the index "
                                      "window's course box, which shows only \"LONG - The "
                                      "spring series"),
             qPrintable(said));
    // A warning does not change the exit code.
    QCOMPARE(check.exitCode(), 0);
}

void TestPbn::hostilePbn_data() {
    QTest::addColumn<QByteArray>("pbn");
    QTest::addColumn<int>("status");
    // Words without a leading line number belong to errors about the file as a whole.
    QTest::addColumn<QString>("said"); // "LINE: words of the message"

    const QByteArray deal = "N:T8542.Q52.J432.8 9.AK643.875.AK75 J3.J7.AT9.QJT643 AKQ76.T98.KQ6.92";
    const auto game = [](const QByteArray& tags) { return "[Event \"E\"]\n" + tags + "\n"; };
    const QByteArray good = game("[Deal \"" + deal + "\"]");
    // In this table status 1 goes with deals that are readable but whose cards do not make up a
    // full pack, and status 2 with input that is refused for other reasons.
    QTest::newRow("not PBN") << QByteArray("Dear students,\nhere are the hands.\n") << 2
                             << "1: \"Dear\" is not PBN";
    QTest::newRow("51 cards") << game("[Deal \"" + QByteArray(deal).replace("QJT643", "QJT64") +
                                      "\"]")
                              << 1 << "2: the deal holds 51 cards";
    QTest::newRow("53 cards") << game("[Deal \"" + QByteArray(deal).replace(".8 ", ".87 ") + "\"]")
                              << 1 << "2: the deal holds 53 cards";
    // North's eight of clubs becomes a ten, which South already holds. The deal still has 52
    // cards, so a count alone would not find it.
    QTest::newRow("a card dealt twice")
        << game("[Deal \"" + QByteArray(deal).replace(".8 ", ".T ") + "\"]") << 1
        << "2: the ten of clubs is dealt more than once (North, South)";
    QTest::newRow("unknown seat") << game("[Deal \"X:" + deal.mid(2) + "\"]") << 2
                                  << "2: must begin with the seat";
    QTest::newRow("not a card") << game("[Deal \"" + QByteArray(deal).replace('Q', 'B') + "\"]")
                                << 2 << "2: \"B\" in North's hand is not a card";
    QTest::newRow("unknown vulnerability")
        << game("[Vulnerable \"Sometimes\"]\n[Deal \"" + deal + "\"]") << 2
        << "2: unknown vulnerability \"Sometimes\"";
    QTest::newRow("unknown dealer")
        << game("[Dealer \"Z\"]\n[Deal \"" + deal + "\"]") << 2 << "2: unknown dealer \"Z\"";
    QTest::newRow("not a call") << game("[Deal \"" + deal + "\"]\n[Auction \"N\"]\n1H 8Z") << 2
                                << "4: \"8Z\" in the auction is not a call";
    QTest::newRow("two deals in one game")
        << game("[Deal \"" + deal + "\"]\n[Deal \"" + deal + "\"]") << 2
        << "3: a second [Deal] tag in one game";
    QTest::newRow("comment never closed") << "{ the hands\n" + good << 2 << "1: never closed";
    QTest::newRow("tag not closed")
        << QByteArray("[Event \"E\"\n") + good << 2 << "1: the tag [Event is not closed";
    // QByteArrayLiteral takes its length from the literal, so the bytes after the NUL are kept. A
    // plain C string would end there.
    QTest::newRow("NUL") << good + QByteArrayLiteral("[Event \"E\0x\"]\n") << 2
                         << "3: NUL character";
    // The byte E9 is an accented letter in Latin-1, but before a quotation mark it is not valid
    // UTF-8.
    QTest::newRow("invalid UTF-8")
        << QByteArray("[Event \"Caf\xe9\"]\n") + good << 2 << "1: not UTF-8";
    QTest::newRow("no deal") << QByteArray("% PBN 2.1\n[Event \"E\"]\n") << 2
                             << "no game with a Deal tag";
    QTest::newRow("empty") << QByteArray() << 2 << "no game with a Deal tag";
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE") + utf16(good) << 2
                            << "1: the file is UTF-16: save it as UTF-8";
    QTest::newRow("UTF-16 without its mark") << utf16(good) << 2 << "1: the file is UTF-16";
    QTest::newRow("CR line ends") << QByteArray(good).replace('\n', '\r') << 2
                                  << "1: the lines end with CR alone";
    QTest::newRow("10 for a ten") << game("[Deal \"" + QByteArray(deal).replace("T85", "1085") +
                                          "\"]")
                                  << 2 << "2: \"10\" in North's hand: PBN writes a ten as T";
    QTest::newRow("hands apart by tabs")
        << game("[Deal \"" + QByteArray(deal).replace(' ', '\t') + "\"]") << 2
        << "2: the hands of the Deal tag are separated by tabs";
    QTest::newRow("no cards") << game("[Deal \"N:... ... ... ...\"]") << 1
                              << "2: the Deal tag holds no cards";
    QTest::newRow("an endless auction") << game("[Deal \"" + deal + "\"]\n[Auction \"N\"]\n" +
                                                QByteArray(1100 * 3, 'X').replace("XXX", "1H "))
                                        << 2 << "4: the auction goes on past 1024 calls";
    QByteArray tooLong;
    for (int n = 0; n < 70; ++n)
        tooLong += game("[Vulnerable \"None\"]\n[Deal \"" + deal + "\"]\n");
    QTest::newRow("boards past line 2000") << tooLong << 2 << "265: past line 2000 at this board";
    QByteArray many;
    for (int n = 0; n < 100000; ++n) many += good + '\n';
    QTest::newRow("100 000 boards") << many << 2 << "214: more than 71 deals";
}

void TestPbn::hostilePbn() {
    QFETCH(QByteArray, pbn);
    QFETCH(int, status);
    QFETCH(QString, said);
    const QString path = dir.filePath("HOSTILE.pbn");
    put(path, pbn);
    const Run run = lmc({"new", path});
    QCOMPARE(run.status, status);
    QCOMPARE(run.out, QByteArray()); // nothing half-written
    // The line number is what stands before the first colon of `said`. A row without a colon
    // expects the path followed directly by the error.
    const QString where = said.contains(':') ? path + ":" + said.section(':', 0, 0) + ": error: "
                                             : path + ": error: ";
    QVERIFY2(run.errors.startsWith(where), qPrintable(run.errors));
    QVERIFY2(run.errors.contains(said.section(':', 1).trimmed()), qPrintable(run.errors));
}

void TestPbn::faultyCourseWritesNothing() {
    const QString path = dir.filePath("FAULTY.LMC");
    put(path, faultyCourse);
    Run run = lmc({"pbn", path});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.errors.startsWith(path + ":8: error: the king of spades is written twice"),
             qPrintable(run.errors));
    QVERIFY2(run.errors.endsWith("\nlmc pbn: no PBN written: 1 deal fault\n"),
             qPrintable(run.errors));
    // A course that cannot be opened gives status 2, apart from the 1 of a course that was read
    // but holds a faulty deal.
    run = lmc({"pbn", dir.filePath("GONE.LMC")});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QByteArray());
}

void TestPbn::notesPastAPageDropped() {
    QByteArray pbn = "[Deal \"N:T8542.Q52.J432.8 9.AK643.875.AK75 J3.J7.AT9.QJT643 "
                     "AKQ76.T98.KQ6.92\"]\n";
    for (int n = 1; n <= 20; ++n) pbn += QString("[Note \"%1:note %1\"]\n").arg(n).toLatin1();
    const Run run = lmc({"new", "-"}, pbn);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.errors, "<stdin>:18: warning: more than 16 notes in one game: the notes from "
                         "here on are dropped\n");
    const QStringList course = QString::fromUtf8(run.out).split("\r\n");
    QVERIFY(course.contains("Note 16: note 16"));
    QVERIFY(!course.contains("Note 17: note 17"));
}

void TestPbn::standardInputAndExitCodes_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");    // how standard output begins; empty: nothing on it
    QTest::addColumn<QString>("errors"); // how standard error begins
    const QStringList none;
    // The variable names a library that is not there, so these rows give the same result on a
    // machine with the solver installed.
    const QStringList noSolver{"LMC_SOLVER_LIBRARY=libdds-not-installed.so.2"};
    QTest::newRow("pbn of standard input")
        << QStringList{"pbn", "-"} << faultyCourse << none << 1 << ""
        << "<stdin>:8: error: the king of spades is written twice";
    // `check` reports faults on standard output, as its result, where `pbn` puts them on standard
    // error to keep them out of the PBN.
    QTest::newRow("check of standard input")
        << QStringList{"check", "-"} << faultyCourse << none << 1
        << "<stdin>:8: error: the king of spades is written twice"
        << "";
    QTest::newRow("new of standard input")
        << QStringList{"new", "-"} << QByteArray("Dear students,\n") << none << 2 << ""
        << "<stdin>:1: error: \"Dear\" is not PBN";
    QTest::newRow("play cannot take its course from standard input")
        << QStringList{"play", "-"} << faultyCourse << none << 2 << ""
        << "lmc play: standard input holds the actions";
    // The expected text stops at the bracket, because the reason that follows depends on the
    // system.
    const QString missing = "lmc: the double-dummy solver libdds-not-installed.so.2 cannot be "
                            "loaded, so --dd cannot run here (";
    QTest::newRow("pbn --dd without the solver")
        << QStringList{"pbn", "--dd", sample} << QByteArray() << noSolver << 2 << "" << missing;
    QTest::newRow("check --dd without the solver")
        << QStringList{"check", "--dd", sample} << QByteArray() << noSolver << 2 << "" << missing;
    // This row holds only while lmc loads the solver on demand.
    QTest::newRow("pbn without --dd needs no solver")
        << QStringList{"pbn", sample} << QByteArray() << noSolver << 0 << "% PBN 2.1"
        << "";
}

void TestPbn::standardInputAndExitCodes() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QStringList, environment);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, errors);
    const Run run = lmc(arguments, input, environment);
    QCOMPARE(run.status, status);
    // An empty expectation means that the stream must be empty, not that it goes unchecked.
    QVERIFY2(out.isEmpty() ? run.out.isEmpty() : run.out.startsWith(out.toUtf8()), run.out);
    QVERIFY2(errors.isEmpty() ? run.errors.isEmpty() : run.errors.startsWith(errors),
             qPrintable(run.errors));
    if (run.errors.startsWith("lmc: ")) QCOMPARE(run.errors.count('\n'), 1); // one clear line
}

void TestPbn::outputFileWholeOrNot() {
    // The course as written to standard output is the measure: with -o the file must hold the same
    // bytes.
    const QByteArray course = lmc({"new", FIXTURES "AUCTIONS.PBN"}).out;
    QTemporaryDir folder;
    const QString target = folder.filePath("CLUB.lmc");
    Run run = lmc({"new", "-o", target, FIXTURES "AUCTIONS.PBN"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(contents(target), course);

    // A failure leaves the file there as it was, and nothing beside it: a PBN file that does
    // not read, a folder that does not exist, a write that fails half-way (the file size
    // limit, with its signal ignored, makes write() fail as a full disk does).
    put(target, "the old course\n");
    put(folder.filePath("BAD.pbn"), "Dear students,\n");
    QCOMPARE(lmc({"new", "-o", target, folder.filePath("BAD.pbn")}).status, 2);
    run = lmc({"new", "-o", folder.filePath("NONE/X.lmc"), FIXTURES "AUCTIONS.PBN"});
    QCOMPARE(run.status, 2);
    QVERIFY2(run.errors.startsWith("lmc new: cannot write " + folder.filePath("NONE/X.lmc")),
             qPrintable(run.errors));
    QProcess limited;
    // The shell takes LMC_PATH as $0 and the rest as $@. Since exec replaces the shell, lmc keeps
    // both the limit and the ignored signal, and the exit code is its own. The course must be
    // larger than one block of the limit, or the write would succeed.
    limited.start("/bin/sh", {"-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"", LMC_PATH,
                              "new", "-o", target, FIXTURES "AUCTIONS.PBN"});
    QVERIFY(limited.waitForFinished(60000));
    QCOMPARE(limited.exitCode(), 2);
    QVERIFY2(limited.readAllStandardError().startsWith("lmc new: cannot write"), "no message");
    QCOMPARE(contents(target), QByteArray("the old course\n"));
    // The list is sorted by name. It is exact, which is why this test has a folder of its own and
    // does not use `dir`.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), (QStringList{"BAD.pbn", "CLUB.lmc"}));
}

// This main sets up a QCoreApplication, enough for QProcess, and needs no display. The moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPbn)
#include "test_pbn.moc"
