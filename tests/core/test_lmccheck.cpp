// `lmc check`: each finding at the line of the file that causes it.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {
// Result of one finished lmc check run, handed from check() to the comparisons. Standard error is
// not kept here, so a test that needs it starts its own QProcess.
struct Run {
    int status = -1;
    // Standard output line by line with empty lines dropped. When a course has loaded, the last
    // entry is the summary, such as "0 errors, 1 warnings", and the entries before it are the
    // findings.
    QStringList lines;
};

// Runs the program as a separate process and blocks until it ends, so a course file must be
// closed, and with that flushed, before this is called. The arguments follow the word "check", so
// options such as "--werror" pass through the same list as file names.
Run check(const QStringList& arguments) {
    QProcess lmc;
    lmc.start(LMC_PATH, QStringList{"check"} + arguments);
    // False comes back both on a timeout of 60 seconds and when the program could not be started.
    // Either way qFatal ends the whole test program, since no later row could give a meaningful
    // result.
    if (!lmc.waitForFinished(60000)) qFatal("lmc did not finish");
    return {lmc.exitCode(),
            QString::fromUtf8(lmc.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)};
}

// A hand block: its tag, its rows and the empty line that ends it.
QStringList block(const QString& tag, const QStringList& rows) {
    // The trailing empty line matters to the line arithmetic: a tag with four rows takes six
    // lines, so a second block begins six lines after the first. Rows that test a missing end cut
    // it off again with mid(0, 5).
    return QStringList{tag} + rows + QStringList{""};
}

// A full deal in four blocks, North's first (tag at body line 1, West 7, East 13, South 19).
QStringList fullDeal(const QStringList& southRows = {"S AJ5", "H KQ1084", "D 73", "C A62"}) {
    return block("[N", {"S KQ74", "H A63", "D K82", "C 953"}) +
           block("[W", {"S 10986", "H J9", "D AQJ95", "C K7"}) +
           block("[E", {"S 32", "H 752", "D 1064", "C QJ1084"}) + block("[S", southRows);
}

// A black 24-bit BMP file of this size.
QByteArray bitmap(int width, int height) {
    // BMP rows are padded to a multiple of four bytes. A width of 5 needs 15 bytes and gives (15 +
    // 3) / 4 * 4 = 16; a width of 300 needs 900, which is a multiple already and stays 900.
    const int row = (width * 3 + 3) / 4 * 4;
    // The two headers take 14 + 40 = 54 bytes, and filling with zeros makes every pixel black and
    // leaves the header fields not set below at zero. For 300 by 200 the size is 54 + 900 * 200 =
    // 180054 bytes.
    QByteArray file(54 + row * height, '\0');
    // Writes a number with its lowest byte first, as BMP headers need on any machine. The file
    // size 180054 is 0x2BF56 and becomes the bytes 56 BF 02 00. The byte count has to match the
    // width of the field, or the next field is overwritten.
    const auto put = [&](int at, quint32 value, int bytes) {
        for (int n = 0; n < bytes; ++n) file[at + n] = char((value >> (8 * n)) & 0xFF);
    };
    file[0] = 'B';
    file[1] = 'M';
    put(2, quint32(file.size()), 4);
    put(10, 54, 4); // where the pixels begin
    put(14, 40, 4); // the size of the information header
    put(18, quint32(width), 4);
    put(22, quint32(height), 4);
    put(26, 1, 2);  // planes
    put(28, 24, 2); // bits a pixel
    put(34, quint32(row * height), 4);
    return file;
}

// A course with one lesson; `body` goes after the title page's spacer.
QStringList course(const QStringList& body, const QStringList& titles = {"Lesson"}) {
    return QStringList{"Course", "x"} + titles + QStringList{"//", "", "Lesson:", ""} + body +
           QStringList{"//", "", "[End]"};
}
} // namespace

// Qt Test runs the private slots in the order they are declared and calls a test once for each row
// that its _data slot adds. Most tests follow one path: write a course into the shared folder, run
// lmc on it, and compare the output lines and the exit status with the row.
class TestLmcCheck : public QObject {
    Q_OBJECT
private slots:
    void findings_data();
    void findings();
    void teachersMistakes_data();
    void teachersMistakes();
    void otherTextNamed_data();
    void otherTextNamed();
    void strayBytesNamedByLine();
    void pbnPrintAndCheckAgree_data();
    void pbnPrintAndCheckAgree();
    void cleanCourseAndSummary();
    void unloadableCourse_data();
    void unloadableCourse();
    void werrorAndUnreadable();
    void brokenPlatformIsReported();
    void answerGroupFindings_data();
    void answerGroupFindings();

private:
    // Writes the lines as a course in the temporary folder, with the pictures that rows refer to
    // beside it, and returns the full path, which is also the prefix that findings are expected to
    // carry.
    QString writeCourse(const QString& name, const QStringList& lines);
    void compareFindings(const QString& file, const Run& run, const QStringList& expected);
    // One folder for the whole run, deleted with its contents when the test object goes. The
    // pictures stay in it from row to row, while courses are written under fixed names that later
    // rows use again.
    QTemporaryDir dir;
};

// Each row is a small course and the findings it must give, complete and in order, so an empty
// list means that nothing but the summary may be printed. Line numbers count from the top of the
// file: in a course with one title, the first body line is 8.
void TestLmcCheck::findings_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected"); // "LINE: kind: words of the message"

    const QString longNoDot = "A: 4S because ten tricks are easy to count here";
    QTest::newRow("title never found")
        << "C.LMC" << course({"Text."}, {"Lesson", "Missing", "Later"})
        << QStringList{"4: error: never begins a body line"};
    // "Intro text" begins with the title "Intro", so the lesson is found there, but the line is
    // not "Intro:" and earns a warning rather than the error for a title never found.
    QTest::newRow("start line not a title line")
        << "C.LMC" << QStringList{"C", "x", "Intro", "//", "Intro text", "//", "", "[End]"}
        << QStringList{"5: warning: not a lesson title line"};
    QTest::newRow("unlisted lesson")
        << "C.LMC" << course({"Text.", "//", "", "Other:", "", "More."})
        << QStringList{"11: warning: does not list"};
    QTest::newRow("missing picture") << "C.LMC" << course({"[BMP:GONE.BMP]"})
                                     << QStringList{"8: error: not in the course folder"};
    // The file in the folder is PIC.BMP, so this row needs a file system that tells capitals from
    // small letters.
    QTest::newRow("picture in another case")
        << "C.LMC" << course({"[BMP:pic.BMP]"})
        << QStringList{"8: warning: found only as \"PIC.BMP\""};
    // One line can carry two findings: the path leaves the course folder, and no such file is
    // found. Their order is part of the expectation, since the comparison goes by position.
    QTest::newRow("picture above the course folder")
        << "C.LMC" << course({"[BMP:..\\PIC.BMP]"})
        << QStringList{"8: warning: outside the course folder",
                       "8: error: not in the course folder"};
    // Only the warning is expected here, with no second finding for a missing file, unlike the
    // path with ".." above.
    QTest::newRow("picture by an absolute path")
        << "C.LMC" << course({"[BMP:/PIC.BMP]"}) << QStringList{"8: warning: outside the course"};
    // Quoted as lmc play quotes text: a course cannot set the terminal's title.
    QTest::newRow("control characters in a title")
        << "C.LMC" << course({"Text."}, {"Lesson", "\x1B]0;owned\x07Gone"})
        << QStringList{"4: error: title \"\\u001b]0;owned\\u0007Gone\" never begins"};
    QTest::newRow("malformed picture") << "C.LMC" << course({"See [BMP:PIC.BMP]"})
                                       << QStringList{"8: warning: malformed picture line"};
    QTest::newRow("picture with its words")
        << "C.LMC" << course({"[BMP:PIC.BMP|The four seats around the table]"}) << QStringList{};
    QTest::newRow("picture with a mark and no words")
        << "C.LMC" << course({"[BMP:PIC.BMP|]"})
        << QStringList{"8: warning: picture \"PIC.BMP\" has a \"|\" but no words"};
    QTest::newRow("picture with blanks for words")
        << "C.LMC" << course({"[BMP:PIC.BMP|  ]"})
        << QStringList{"8: warning: has a \"|\" but no words"};
    QTest::newRow("missing picture with its words")
        << "C.LMC" << course({"[BMP:GONE.BMP|A chart]"})
        << QStringList{"8: error: picture file \"GONE.BMP\" is not in the course folder"};
    QTest::newRow("long answer without a dot")
        << "C.LMC" << course({"Q?", longNoDot}) << QStringList{"9: warning: without \".\""};
    QTest::newRow("empty answer key")
        << "C.LMC" << course({"Q?", "A: . nothing"}) << QStringList{"9: warning: empty answer key"};
    QTest::newRow("dot before the key")
        << "C.LMC" << course({"Q?", "A:.x"}) << QStringList{"9: warning: empty answer key"};
    // The first dot ends the key and the rest of the line is the explanation, so "2.5" leaves "2"
    // as the answer.
    QTest::newRow("decimal cut short") << "C.LMC" << course({"Q?", "A: 2.5"})
                                       << QStringList{"9: warning: cuts the answer to \"2\""};
    QTest::newRow("auction without a seat")
        << "C.LMC" << course({"[B", "1H", ""}) << QStringList{"8: warning: without a seat"};
    QTest::newRow("continuation without auction")
        << "C.LMC" << course({"[Bid+S", "1H", ""})
        << QStringList{"8: warning: no auction before it"};
    QTest::newRow("hand swallows the page break")
        << "C.LMC" << course({"[N", "S AK", "//", "", "Next."})
        << QStringList{"8: warning: reach the \"//\" at line 10"};
    // The blank after the bracket is the whole mistake. Since no empty line follows before the
    // course's closing "//", the block also takes in the page break, which makes a second finding
    // on the same line.
    QTest::newRow("erase with extra characters")
        << "C.LMC" << course({"[Erase] ", "Text."})
        << QStringList{"8: warning: \"[Erase]\" followed", "8: warning: swallows the page break"};
    QTest::newRow("longer separator") << "C.LMC" << course({"Text.", "// end", "", "More."})
                                      << QStringList{"9: warning: write \"//\" alone"};
    QTest::newRow("[+] too low") << "C.LMC" << course({"Text.", "More.", "[+]"})
                                 << QStringList{"10: warning: last three lines"};
    QTest::newRow("vulnerability too wide")
        << "C.LMC" << course({"[V", "Neither side vulnerable", "[V", "North-South"})
        << QStringList{"9: warning: too wide for its line"};
    QTest::newRow("vulnerability without its line")
        << "C.LMC" << course({"[V", ""}) << QStringList{"8: warning: no line after it"};
    // Comment lines are not shown but still count: the picture is the third body line, so its
    // finding must say 10 and not 8.
    QTest::newRow("comment lines counted")
        << "C.LMC" << course({";note", ";more", "[BMP:GONE.BMP]"})
        << QStringList{"10: error: not in the course folder"};
    QStringList tooLong;
    for (int n = 0; n < 40; ++n)
        tooLong << QString("Line %1 of a page far too long for the panel.").arg(n);
    QTest::newRow("page too long")
        << "C.LMC" << course(tooLong) << QStringList{"6: warning: page at line 6 is"};
    // Deal faults, at the line of the hand tag (body line 1 is file line 8).
    QTest::newRow("a full deal") << "C.LMC" << course(fullDeal() + QStringList{"Text."})
                                 << QStringList{};
    // Hands need not hold 13 cards, only equally many: here each seat has two, and "-" stands for
    // a suit with none.
    QTest::newRow("an ending of equal hands")
        << "C.LMC"
        << course(block("[N", {"S K", "H A", "-", "-"}) + block("[W", {"-", "-", "D A", "C K"}) +
                  block("[E", {"S Q", "-", "D K", "-"}) + block("[S", {"S A", "H K", "-", "-"}))
        << QStringList{};
    // Rows with "x" for small cards are not read as a hand of cards, so the checks for count and
    // duplicates do not apply and nothing is reported.
    QTest::newRow("a text block") << "C.LMC" << course(block("[N", {"Kxx", "AQx", "xxxx", "xxx"}))
                                  << QStringList{};
    // The suits hold 4 + 3 + 3 + 4 = 14 cards. A hand alone on the table is still checked against
    // the limit of 13, with no other hand to compare it with.
    QTest::newRow("hand of 14 cards")
        << "C.LMC" << course(block("[W", {"S AKQJ", "H AKQ", "D AKQ", "C AKQJ"}))
        << QStringList{"8: error: West's hand holds 14 cards"};
    QTest::newRow("card twice in one hand")
        << "C.LMC" << course(block("[N", {"S AK", "H K", "D K", "C KJK"}))
        << QStringList{"8: error: the king of clubs is written twice in North's hand"};
    // South keeps 13 cards (3 + 5 + 2 + 3), so the count raises nothing and the two cards shared
    // with North's "C 953" are the only faults. Each shared card gets its own finding, at the
    // later hand's tag: 7 + 19 = 26.
    QTest::newRow("card in two hands")
        << "C.LMC" << course(fullDeal({"S AJ5", "H KQ1084", "D 73", "C A93"}))
        << QStringList{"26: error: the 9 of clubs is in North's hand (line 8) and in South's",
                       "26: error: the 3 of clubs is in North's hand (line 8) and in South's"};
    // Dropping the 2 of clubs leaves 3 + 5 + 2 + 2 = 12 cards. The finding goes to the hand that
    // differs from the other three.
    QTest::newRow("hands of unequal size")
        << "C.LMC" << course(fullDeal({"S AJ5", "H KQ1084", "D 73", "C A6"}))
        << QStringList{"26: error: South's hand holds 12 cards and the other hands 13"};
    QTest::newRow("suit rows out of order")
        << "C.LMC" << course(block("[E", {"H 752", "S 32", "D 1064", "C QJ1084"}))
        << QStringList{"8: warning: East's suit rows are not in the order"};
    QTest::newRow("five rows") << "C.LMC"
                               << course(block("[S", {"S AJ5", "H KQ10", "D 73", "C A62", "12"}))
                               << QStringList{"8: warning: South's hand block has 5 rows"};
    QTest::newRow("the table across pages")
        << "C.LMC"
        << course(block("[N", {"S KQ74", "H A63", "D K82", "C 953"}) +
                  QStringList{"Text.", "//", ""} + block("[S", {"S KQ", "H", "D", "C"}))
        << QStringList{"17: error: the king of spades is in North's hand (line 8)",
                       "17: error: the queen of spades is in North's hand (line 8)"};
    // A second block for the same seat replaces the first one, so the cards that both hold are not
    // duplicates, and 12 cards after 13 is no fault.
    QTest::newRow("a hand shown again as its cards go")
        << "C.LMC"
        << course(block("[S", {"S AJ5", "H KQ1084", "D 73", "C A62"}) +
                  QStringList{"South leads the ace of spades.", "[Pause]"} +
                  block("[S", {"S J5", "H KQ1084", "D 73", "C A62"}) + QStringList{"Text."})
        << QStringList{};
    // The counterpart of the row with the table across pages: with "[Erase]" before South's block
    // North's hand is gone, and the same two spades are no longer held twice.
    QTest::newRow("erased between pages")
        << "C.LMC"
        << course(block("[N", {"S KQ74", "H A63", "D K82", "C 953"}) +
                  QStringList{"Text.", "//", "", "[Erase]"} + block("[S", {"S KQ", "H", "D", "C"}))
        << QStringList{};
    QStringList noEnd{"Course", "x", "Lesson", "//", "", "Lesson:", "", "Text."};
    QTest::newRow("no [End]") << "C.LMC" << noEnd << QStringList{"8: warning: no \"[End]\""};

    // Answer keys as a student types them (body line 2 is file line 9).
    const auto answer = [](const QString& line) { return course({"Q?", line}); };
    // The character after "A:" is dropped as if it were the blank, so "A:small." loses its "s" and
    // the key becomes "mall".
    QTest::newRow("key without its blank")
        << "C.LMC" << answer("A:small.")
        << QStringList{"9: warning: the key is \"mall\"; write a blank there, as in \"A: small.\""};
    QTest::newRow("key after two blanks")
        << "C.LMC" << answer("A:  Pass")
        << QStringList{"9: warning: the key \" Pass\" begins with a blank"};
    // The blank stands inside the key "2C " because the key runs up to the dot. An answer typed
    // without it does not match.
    QTest::newRow("blank before the dot")
        << "C.LMC" << answer("A: 2C . text")
        << QStringList{"9: warning: the key \"2C \" ends with a blank, which a student does not "
                       "type, so the answer is judged wrong; write \"A: 2C. text\""};
    QTest::newRow("yes in small letters")
        << "C.LMC" << answer("A: yes")
        << QStringList{"9: warning: the letter \"Y\" is taken for \"Yes\" written exactly so; "
                       "write \"A: Yes\""};
    QTest::newRow("PASS in capitals")
        << "C.LMC" << answer("A: PASS. x") << QStringList{"9: warning: write \"A: Pass. x\""};
    QTest::newRow("a clause with no dot")
        << "C.LMC" << answer("A: No, because partner is weak")
        << QStringList{"9: warning: the whole clause \"No, because partner is weak\" is the key, "
                       "which no student types, and \"N\" is not taken for it; put \".\" after "
                       "the answer, as in \"A: No. because partner is weak\""};
    QTest::newRow("an exclamation with no dot")
        << "C.LMC" << answer("A: 3NT! game is the goal")
        << QStringList{"9: warning: the whole clause \"3NT! game is the goal\" is the key"};
    QTest::newRow("a comma before the dot")
        << "C.LMC" << answer("A: Pass, then double later.")
        << QStringList{"9: warning: the key \"Pass, then double later\" holds \",\", so it is a "
                       "clause"};
    QTest::newRow("a suit symbol in the key")
        << "C.LMC" << answer("A: 1\u2660. text")
        << QStringList{"9: warning: holds a suit symbol, which a student cannot type: write the "
                       "suit's letter, as in \"A: 1S. text\""};
    // Guards against warnings on sound keys: a word, a number, a call, a seat, a call in small
    // letters and a "No" with its explanation after the dot.
    QTest::newRow("keys typed as written")
        << "C.LMC"
        << course({"Q?", "A: Yes", "Q?", "A: 12", "Q?", "A: 1S", "Q?", "A: West", "Q?",
                   "A: 1nt. Keys are compared in capitals.", "Q?", "A: No. Partner is weak."})
        << QStringList{};

    // What the player drops or turns into text.
    const QStringList north{"S KQ74", "H A63", "D K82"};
    QTest::newRow("a ten written 1O")
        << "C.LMC" << course(block("[N", north + QStringList{"C AK1O"}))
        << QStringList{"12: warning: North's hand row \"C AK1O\" holds \"1O\", which is not a "
                       "card, so the block is taken as text"};
    QTest::newRow("a lone 1 for the ten")
        << "C.LMC" << course(block("[W", {"1987", "AQJ", "K5", "AK7"}))
        << QStringList{"9: warning: West's hand row \"1987\" holds \"1\", which is not a card"};
    QTest::newRow("cards in small letters")
        << "C.LMC" << course(block("[E", {"S 32", "H akq", "D 1064", "C QJ1084"}))
        << QStringList{"10: warning: East's hand row \"H akq\" holds \"a\""};
    // Five mistakes in five lines give five findings, which also pins their order by line.
    // "[Comment]" is close to no known tag, so its message makes no suggestion.
    QTest::newRow("misspelt markup")
        << "C.LMC" << course({"[Pasue]", "[pause]", "[erase]", "[Comment]", "[bid N", "1S", ""})
        << QStringList{"8: warning: \"[Pasue]\" is taken as a line that no rule reads, and it "
                       "shows nothing: did you mean \"[Pause]\"?",
                       "9: warning: did you mean \"[Pause]\"?",
                       "10: warning: did you mean \"[Erase]\"?",
                       "11: warning: \"[Comment]\" begins with \"[\", so it is markup, but no rule "
                       "reads it",
                       "12: warning: did you mean \"[Bid N\"?"};
    // A line that starts like "[E" is read as East's hand tag unless it is exactly one of the
    // known markup lines. The empty line after each ends the block at once, so there is no further
    // finding about rows that run on.
    QTest::newRow("erase read as East's hand")
        << "C.LMC" << course({"[Erase", "", "[Erase ]", "", "[End", ""})
        << QStringList{"8: warning: \"[Erase\" is taken as East's hand tag: did you mean "
                       "\"[Erase]\"?",
                       "10: warning: \"[Erase ]\" is taken as East's hand tag: did you mean "
                       "\"[Erase]\"?",
                       "12: warning: did you mean \"[End]\"?"};
    QTest::newRow("a line after the separator")
        << "C.LMC" << course({"Text.", "//", "Shown?", "More."})
        << QStringList{"10: warning: the line right after \"//\" is never shown"};
    // The line after a lesson title is a spacer that the player skips, so text placed there is
    // lost. Such a course cannot come from course(), which puts an empty line there.
    QTest::newRow("a line after the title")
        << "C.LMC"
        << QStringList{"C", "x", "Lesson", "//", "", "Lesson:", "Shown?", "//", "", "[End]"}
        << QStringList{"7: warning: the line right after a lesson title line is never shown"};
    QTest::newRow("the end right after the separator")
        << "C.LMC"
        << QStringList{"C", "x", "Lesson", "//", "", "Lesson:", "", "Text.", "//", "[End]"}
        << QStringList{"10: warning: \"[End]\" right after \"//\" is never read"};
    // A "[+]" may stand in the line after "//" without being reported as lost text. Four lines
    // follow it, so it is also clear of the last three lines of its page, where it would be
    // reported.
    QTest::newRow("a mark kept for Go Back after the separator")
        << "C.LMC" << course({"Text.", "//", "[+]", "Next.", "Line.", "More.", "And more."})
        << QStringList{};

    // What does not fit its place.
    QTest::newRow("a picture larger than its place")
        << "C.LMC" << course({"[BMP:WIDE.BMP]", "Text."})
        << QStringList{"8: warning: picture \"WIDE.BMP\" is 300 by 200 pixels, larger than its "
                       "place below South's hand, and is cut off at the window's left edge and "
                       "covers \"Enter Answers:\": a picture there may be at most 183 by 168 "
                       "pixels"};
    // Only the first line, the course title, is changed, so the line numbers of the rest stay as
    // course() gives them.
    QStringList longTitle = course({"Text."});
    longTitle[0] = "Bridge for beginners: the first steps at the table, with many deals to play "
                   "and the answers to every question";
    // Where the box cuts the title depends on the font; that it does, not.
    QTest::newRow("a course title longer than its box")
        << "C.LMC" << longTitle
        << QStringList{"1: warning: the course title is too long for the index window's course "
                       "box, which shows only \"C - Bridge for beginners: the first"};

    // Each finding at its cause.
    QTest::newRow("a missing title and the lessons after it")
        << "C.LMC"
        << QStringList{"C",  "x", "Lesson", "Missing", "Later", "//", "", "Lesson:", "", "Text.",
                       "//", "",  "Later:", "",        "Text.", "//", "", "[End]"}
        << QStringList{"4: error: never begins a body line"};
    QTest::newRow("a hand that swallows the end")
        << "C.LMC"
        << QStringList{"C", "x", "Lesson", "//", "", "Lesson:", ""} +
               block("[N", {"S KQ74", "H A63", "D K82", "C 953"}).mid(0, 5) + QStringList{"[End]"}
        << QStringList{"8: warning: the hand's rows run into \"[End]\" at line 13"};
    QTest::newRow("a hand that runs into an auction")
        << "C.LMC"
        << course(block("[N", {"S KQ74", "H A63", "D K82", "C 953"}).mid(0, 5) +
                  QStringList{"[Bid S", "1S", "Pass", ""})
        << QStringList{"8: warning: the hand's rows run into \"[Bid S\" at line 13: it is shown "
                       "as a row of the hand, as are the lines after it up to an empty line; end "
                       "the hand with an empty line after its last row"};
    QTest::newRow("an auction that runs into a tag")
        << "C.LMC" << course({"[Bid S", "1S", "[V", "None", ""})
        << QStringList{"8: warning: the auction's calls run into \"[V\" at line 10"};
    // The tag takes the next line as its text whatever it holds, so "[N" is shown as the
    // vulnerability and no longer opens a hand.
    QTest::newRow("a vulnerability tag before markup")
        << "C.LMC" << course({"[V", "[N", "S AK", ""})
        << QStringList{"8: warning: vulnerability tag with no line after it: \"[N\" on the next "
                       "line is shown as the vulnerability"};
}

void TestLmcCheck::findings() {
    QFETCH(QString, name);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    const QString file = writeCourse(name, lines);
    // A failed check inside compareFindings() returns from that function only, so the course is
    // removed in either case.
    compareFindings(file, check({file}), expected);
    QFile::remove(file);
}

QString TestLmcCheck::writeCourse(const QString& name, const QStringList& lines) {
    QFile pic(dir.filePath("PIC.BMP"));
    // The picture is copied for the first course and found in place after that. QFile::copy does
    // not overwrite, so without the test for existence the second call would end the run. FIXTURES
    // is joined straight to the file name and must end with a slash.
    if (!pic.exists() && !QFile::copy(FIXTURES "PIC.BMP", pic.fileName())) qFatal("no picture");
    QFile wide(dir.filePath("WIDE.BMP"));
    if (!wide.exists() && (!wide.open(QIODevice::WriteOnly) || !wide.write(bitmap(300, 200))))
        qFatal("cannot write a picture");
    wide.close();
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the course");
    // The lines are joined with CR LF and the last one gets its line end too, in UTF-8, so that
    // suit symbols in a row survive. Opening for writing empties an older file of the same name
    // first.
    file.write((lines.join("\r\n") + "\r\n").toUtf8());
    // The path is returned while the file object is still open; its destructor then closes and
    // flushes it, before the caller starts lmc on the path.
    return file.fileName();
}

// Each expected finding, "LINE: kind: words of the message", in order and alone, and the exit
// status that they make.
void TestLmcCheck::compareFindings(const QString& file, const Run& run,
                                   const QStringList& expected) {
    // Drops the summary, which is the last line of a run whose course has loaded. Courses that do
    // not load print no summary and so cannot be compared with this method.
    QStringList findings = run.lines.mid(0, run.lines.size() - 1);
    for (const QString& finding : findings)
        for (const QChar c : finding) QVERIFY2(c >= u' ', qPrintable(finding));
    // Compared before the loop so that an unexpected extra finding fails the row, and so that the
    // index below stays inside both lists.
    QCOMPARE(findings.size(), expected.size());
    for (int n = 0; n < expected.size(); ++n) {
        // "4: error: title never begins" splits into "4: error" and the words after the second
        // colon. The output line must begin with the file name, ":4: error:", and contain the
        // words somewhere. Further colons belong to the words, because the second section runs to
        // the end.
        const QString where = expected[n].section(':', 0, 1) + ":";
        const QString words = expected[n].section(':', 2).trimmed();
        QVERIFY2(findings[n].startsWith(file + ":" + where), qPrintable(findings[n]));
        QVERIFY2(findings[n].contains(words), qPrintable(findings[n]));
    }
    // Errors give status 1 and warnings alone give 0. The test looks for "error" anywhere in the
    // expected text, so the words expected of a warning must not contain it.
    const bool errors = expected.join(' ').contains("error");
    QCOMPARE(run.status, errors ? 1 : 0);
}

namespace {
// The teacher's course: four lessons, three deals with their auctions, a picture and eleven
// questions, with no finding.
QStringList teachersCourse() {
    QFile file(FIXTURES "TEACH.LMC");
    if (!file.open(QIODevice::ReadOnly)) qFatal("no TEACH.LMC");
    // The fixture must keep its CR LF line ends. With LF alone the split would give a single
    // piece, and removing the last piece would leave no course at all.
    QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    lines.removeLast(); // after the last line end
    return lines;
}

// The teacher's course with line `line` (from 1) written as `written`; a null string drops it.
QStringList teachersCourse(int line, const QString& written) {
    QStringList lines = teachersCourse();
    // Null and empty differ here: QString() removes the line and moves all later ones up by one,
    // while "" leaves an empty line in its place and keeps the numbering.
    if (written.isNull())
        lines.removeAt(line - 1);
    else
        lines[line - 1] = written;
    return lines;
}
} // namespace

// Each row changes one line of a course that is otherwise without findings, so whatever is
// reported comes from that change. The expected line can differ from the changed one, since a
// mistake may only show further on.
void TestLmcCheck::teachersMistakes_data() {
    QTest::addColumn<int>("line"); // of tests/fixtures/TEACH.LMC
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("the course as it is") << 1 << teachersCourse().first() << QStringList{};
    // Auctions by the laws of bridge.
    QTest::newRow("an insufficient bid")
        << 51 << "1D"
        << QStringList{"51: error: North's 1D is not higher than South's 1H before it: a bid "
                       "must name more tricks, or as many in a higher strain (clubs, diamonds, "
                       "hearts, spades, notrump); the lowest bid it may make is 1S"};
    QTest::newRow("a double of partner's bid")
        << 152 << "Dbl"
        << QStringList{"152: error: East's double is not allowed: West's 1S is a bid of East's "
                       "own side; a player doubles only an opponent's last bid, not yet doubled"};
    QTest::newRow("a redouble with no double")
        << 52 << "Rdbl"
        << QStringList{"52: error: East's redouble is not allowed: no double stands to be "
                       "redoubled"};
    QTest::newRow("calls after three passes")
        << 53 << "Pass"
        << QStringList{"55: error: North's Pass comes after the auction has ended (three passes "
                       "after a bid, or four passes): leave out the calls after the last pass"};
    QTest::newRow("a continuation under another seat than the \"???\"")
        << 106 << "[Bid+N"
        << QStringList{"106: error: this continuation names North, but the ??? it goes on from "
                       "stands under South (line 98): its calls stand under the wrong seats and "
                       "the ??? stays; write [Bid+S"};
    QTest::newRow("an auction one pass short")
        << 110 << ""
        << QStringList{"109: warning: the auction stops after \"1NT Pass 3NT Pass Pass\", one "
                       "pass short of its end, and no later page goes on with it: add the last "
                       "pass"};
    // One table, one page.
    QTest::newRow("a seat given twice")
        << 83 << "[E"
        << QStringList{"83: error: West's hand is missing; this block is tagged [E, as is the "
                       "block at line 77, and takes the place of that hand: tag it [W"};
    // Answers a student can type.
    QTest::newRow("a slip in Yes")
        << 60 << "A: Yse. North has three hearts and raises."
        << QStringList{"60: warning: the key \"Yse\" is one letter from \"Yes\", which a "
                       "student types: did you mean \"Yes\"? write \"A: Yes. North has three "
                       "hearts and raises.\""};
    QTest::newRow("a doubled letter in No")
        << 102 << "A: Noo. South has the values for game."
        << QStringList{"102: warning: the key \"Noo\" is one letter from \"No\""};
    QTest::newRow("a call with a blank")
        << 64 << "A: 3 NT. South knew of the fit and had enough for game."
        << QStringList{"64: warning: the key \"3 NT\" holds a blank: it is taken for \"3NT\", "
                       "but the feedback shows it as written; write \"A: 3NT. South knew"};
    QTest::newRow("a number written as words")
        << 114 << "A: 9 points. Enough for game opposite 15 to 17."
        << QStringList{"114: warning: the key \"9 points\" reads as words, not as the call, "
                       "card or number it names, so a student who types \"9\" is judged "
                       "wrong; write \"A: 9. Enough for game opposite 15 to 17.\""};
    QTest::newRow("a question with no answer line")
        << 19 << QString()
        << QStringList{"18: warning: this question has no answer line below it on its page, so "
                       "no answer is asked for"};
    QTest::newRow("an answer line with no question")
        << 63 << ""
        << QStringList{"64: warning: this answer line has no text before it on its page"};
    // Vulnerability and titles.
    QTest::newRow("a misspelt vulnerability")
        << 70 << "Nort-South"
        << QStringList{"70: warning: the vulnerability \"Nort-South\" names no side: lmc pbn "
                       "writes it as \"?\"; write \"None\", \"North-South\", \"East-West\" "
                       "or \"Both\""};
    // One change has three effects: the title is given twice, lesson 3 has no second "Responding:"
    // line to open at, and the title line at 121 that belonged to the old title is now unlisted.
    // Findings come in the order of their lines.
    QTest::newRow("two lessons of one title")
        << 5 << "Responding"
        << QStringList{"5: warning: lessons 2 and 3 have the same title \"Responding\": Resume "
                       "and the student's record find a lesson by its title",
                       "5: error: title \"Responding\" never begins a body line: lesson 3",
                       "121: warning: lesson title line that the header does not list"};
    QTest::newRow("a title with a trailing blank")
        << 4 << "Responding "
        << QStringList{"4: error: title \"Responding \" never begins a body line: lesson 2 and "
                       "every lesson after it open at line 2; it ends with a blank, which the "
                       "line \"Responding:\" at line 67 does not have: remove the blank"};
    // Advice that is right.
    QTest::newRow("a swap in [Pause]")
        << 14 << "[Puase]"
        << QStringList{"14: warning: \"[Puase]\" is taken as a line that no rule reads, and it "
                       "shows nothing: did you mean \"[Pause]\"?"};
    QTest::newRow("the header's \"//\" left out")
        << 7 << QString()
        << QStringList{"7: error: the lesson titles end here, but no \"//\" line ends them: "
                       "they run on to the \"//\" at line 19 and take the lines between for "
                       "titles; insert a \"//\" line before this one"};
    QTest::newRow("[+] too low to be seen")
        << 174 << "[+]"
        << QStringList{"174: warning: \"[+]\" lies in the last three lines of its page, where "
                       "Go Back does not look for it, so going back from the next page shows "
                       "this page again"};
}

// One realistic mistake a row in the teacher's course, found at its line with its fix.
void TestLmcCheck::teachersMistakes() {
    QFETCH(int, line);
    QFETCH(QString, written);
    QFETCH(QStringList, expected);
    const QString file = writeCourse("TEACH.LMC", teachersCourse(line, written));
    compareFindings(file, check({file}), expected);
    QFile::remove(file);
}

// These rows hold raw bytes and not lines, because their faults lie in the file as a whole or in
// its name. The second column is the complete rest of the output line after the file's path,
// compared exactly.
void TestLmcCheck::unloadableCourse_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("said"); // after the file's name

    QTest::newRow("empty") << "C.LMC" << QByteArray() << ": the file is empty";
    QTest::newRow("titles never closed")
        << "C.LMC" << QByteArray("Course\r\nx\r\nLesson\r\n")
        << ":3: no lesson list: no \"//\" line closes the lesson titles";
    QTest::newRow("no dot in the name") << "COURSE" << QByteArray("Course\r\nx\r\nLesson\r\n//\r\n")
                                        << ": the file name has no \".\"";
}

// Such a course is named with the loader's reason, counts in no summary and ends with status 2,
// after the courses that do load have been checked.
void TestLmcCheck::unloadableCourse() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, said);
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    // The bad course alone: its reason is the only output line, with no summary after it.
    Run run = check({file.fileName()});
    QCOMPARE(run.lines, QStringList{file.fileName() + said});
    QCOMPARE(run.status, 2);
    // With a sound course after it, the summary appears and counts that course alone, yet the
    // status stays 2: a course that cannot be loaded outweighs a clean result for the others.
    run = check({file.fileName(), SOURCE_DIR "/courses/L1START.lmc"});
    QCOMPARE(run.lines, (QStringList{file.fileName() + said, "0 errors, 0 warnings"}));
    QCOMPARE(run.status, 2);
    file.remove();
}

// The summary is printed even when there is nothing to report, so a run that has checked a course
// always leaves a line to read.
void TestLmcCheck::cleanCourseAndSummary() {
    const Run run = check({SOURCE_DIR "/courses/L1START.lmc"});
    QCOMPARE(run.lines, QStringList{"0 errors, 0 warnings"});
    QCOMPARE(run.status, 0);
}

void TestLmcCheck::werrorAndUnreadable() {
    QFile file(dir.filePath("W.LMC"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // "// x" is a separator with extra characters, which is one warning. The same file serves both
    // runs below, so the difference between them comes from the options and the other file.
    file.write((course({"// x", "", "y"}).join("\r\n") + "\r\n").toLatin1());
    file.close();
    Run run = check({"--werror", file.fileName()});
    QCOMPARE(run.status, 1);
    // --werror counts the warning as an error in the summary as well as in the status.
    QVERIFY(run.lines.last() == "1 errors, 0 warnings");
    // A file that does not exist gives status 2, while the warning of the other course is still
    // counted and the summary is still the last line of standard output.
    run = check({file.fileName(), dir.filePath("GONE.LMC")});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.lines.last(), QString("0 errors, 1 warnings"));
    // A pipe is refused, not waited on.
    const QString pipe = dir.filePath("PIPE.LMC");
    // Opening a pipe for reading blocks until someone opens it for writing, which nobody does
    // here. If lmc tried, check() would run into its time limit and end the test program.
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    run = check({pipe});
    QCOMPARE(run.status, 2);
}

// When Qt cannot load its platform plugin it normally aborts the process. The test asks for an
// orderly end instead: a normal exit with status 2 and a message on standard error that begins
// with the program's name.
void TestLmcCheck::brokenPlatformIsReported() {
    QProcess lmc;
    // Starts from a copy of the current environment, so that only the platform's name differs from
    // an ordinary run.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "bogus");
    lmc.setProcessEnvironment(environment);
    lmc.start(LMC_PATH, {"check", SOURCE_DIR "/courses/L1START.lmc"});
    QVERIFY(lmc.waitForFinished(60000));
    QCOMPARE(lmc.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lmc.exitCode(), 2);
    const QString said = QString::fromLocal8Bit(lmc.readAllStandardError());
    QVERIFY2(said.startsWith("lmc: ") && said.contains("platform plugin"), qPrintable(said));
}

void TestLmcCheck::otherTextNamed_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("said"); // after the file's name

    QByteArray course = teachersCourse().join("\r\n").toLatin1() + "\r\n";
    const QString utf16 = ": the file is UTF-16 text (two bytes a character), which is not read: "
                          "save it as UTF-8 or as Windows-1252 (ANSI) text";
    QByteArray little("\xFF\xFE"), big;
    // Every byte becomes a two-byte unit. The letter "C", 0x43, is written as 43 00 in the first
    // file, low byte first after its mark FF FE, and as 00 43 in the second, which has no mark and
    // must be recognised by its zero bytes.
    for (const char c : course) {
        little += QByteArray(1, c) + '\0';
        big += QByteArray(1, '\0') + c;
    }
    QTest::newRow("UTF-16 with a byte order mark") << little << utf16;
    QTest::newRow("UTF-16 without one") << big << utf16;
    // replace() changes the byte array itself, so this row has to come after the loop that reads
    // it with its CR LF ends.
    QTest::newRow("CR alone") << course.replace("\r\n", "\r")
                              << ": the file's lines end with a carriage return (CR) alone, so it "
                                 "reads as one line: save it with CR LF or LF line ends";
}

// Text of another kind is told as what it is, with the fix, by lmc check and lmc play alike.
void TestLmcCheck::otherTextNamed() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, said);
    QFile file(dir.filePath("OTHER.LMC"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const Run run = check({file.fileName()});
    QCOMPARE(run.lines, QStringList{file.fileName() + said});
    QCOMPARE(run.status, 2);
    QProcess play;
    play.start(LMC_PATH, {"play", file.fileName()});
    // Closes the standard input of lmc play, so a read there meets the end of input and does not
    // wait for keys that never come.
    play.closeWriteChannel();
    QVERIFY(play.waitForFinished(60000));
    // lmc play writes to standard error the same sentence that lmc check writes to standard
    // output, which is why one expected text serves both.
    QCOMPARE(QString::fromUtf8(play.readAllStandardError()).trimmed(), file.fileName() + said);
    QVERIFY(play.exitCode() != 0);
    file.remove();
}

// A UTF-8 course with a byte of another encoding loads as UTF-8; the lines of such bytes are
// named, with the characters they are shown as.
void TestLmcCheck::strayBytesNamedByLine() {
    QStringList lines = teachersCourse();
    // The course in UTF-8 with a hundred dashes; a pasted one in Windows-1252 at line 12.
    lines[15] = QString(100, QChar(0x2013));
    QByteArray bytes = (lines.join("\r\n") + "\r\n").toUtf8();
    bytes.replace("opens the bidding.", "opens the bidding \x96 always.");
    QFile file(dir.filePath("STRAY.LMC"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const Run run = check({file.fileName()});
    QCOMPARE(run.lines,
             (QStringList{file.fileName() + ":12: warning: this line holds bytes that are not "
                                            "UTF-8, in a file that is UTF-8 elsewhere: they are "
                                            "shown as \"\u2013\"; type the characters again and "
                                            "save the file as UTF-8",
                          "0 errors, 1 warnings"}));
    // The other dashes read as UTF-8: the page shows them as written.
    QProcess play;
    play.start(LMC_PATH, {"play", file.fileName()});
    play.closeWriteChannel();
    QVERIFY(play.waitForFinished(60000));
    const QString shown = QString::fromUtf8(play.readAllStandardOutput());
    // The stray byte is shown as the dash it stands for in Windows-1252, in agreement with the
    // character that the warning names.
    QVERIFY2(shown.contains("opens the bidding \u2013 always."), qPrintable(shown));
    file.remove();
}

void TestLmcCheck::pbnPrintAndCheckAgree_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("found"); // LINE: error: words, as lmc check tells it
    // Chooses between two outcomes of lmc pbn and lmc print: false means an error, status 1 and no
    // PDF; true means a warning, status 0 and a PDF without that deal. lmc check reports an error
    // in both cases.
    QTest::addColumn<bool>("leftOut");  // the deal is left out rather than nothing written

    QTest::newRow("an insufficient bid")
        << 51 << "1D"
        << "51: error: North's 1D is not higher than South's 1H" << false;
    QTest::newRow("a call after the end")
        << 53 << "Pass"
        << "55: error: North's Pass comes after the auction has ended" << false;
    QTest::newRow("a double of partner's bid")
        << 152 << "Dbl"
        << "152: error: East's double is not allowed" << false;
    QTest::newRow("a seat given twice")
        << 83 << "[E"
        << "83: error: West's hand is missing; this block is tagged [E" << true;
}

// The three commands read the course's deals and auctions through one reader: each tells the
// same fault at the same line; a seat given twice leaves its board out of the PBN file and the
// hand record, with the reason, and the rest is written.
void TestLmcCheck::pbnPrintAndCheckAgree() {
    QFETCH(int, line);
    QFETCH(QString, written);
    QFETCH(QString, found);
    QFETCH(bool, leftOut);
    const QString file = writeCourse("AGREE.LMC", teachersCourse(line, written));
    compareFindings(file, check({file}), {found});

    // "51: error: North's 1D ..." gives the prefix file:51: and the words after the second colon.
    // The kind is left out of the prefix because lmc pbn and lmc print may tell as a warning what
    // lmc check calls an error.
    const QString at = file + ":" + found.section(':', 0, 0) + ": ";
    const QString words = found.section(':', 2).trimmed();
    // Like check(), but for any command and with standard error in place of standard output, where
    // these two commands tell their faults.
    const auto run = [](const QStringList& arguments) {
        QProcess lmc;
        lmc.start(LMC_PATH, arguments);
        if (!lmc.waitForFinished(60000)) qFatal("lmc did not finish");
        return std::make_pair(lmc.exitCode(), QString::fromUtf8(lmc.readAllStandardError()));
    };
    const QString pdf = dir.filePath("AGREE.pdf");
    const auto [pbnStatus, pbnSaid] = run({"pbn", file});
    const auto [printStatus, printSaid] = run({"print", file, "--deals", "-o", pdf});
    for (const QString& said : {pbnSaid, printSaid}) {
        const QStringList told = said.split('\n', Qt::SkipEmptyParts).filter(at);
        // Exactly one message may name the line, so a fault told twice fails as well as one not
        // told.
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(words), qPrintable(told[0]));
        QVERIFY2(
            told[0].contains(leftOut ? "warning: the deal of this page is left out of" : "error: "),
            qPrintable(told[0]));
    }
    QCOMPARE(pbnStatus, leftOut ? 0 : 1);
    QCOMPARE(printStatus, leftOut ? 0 : 1);
    // The PDF exists only if the rest of the deals could be written. It is removed afterwards, so
    // that a following row does not find it and take it for its own.
    QCOMPARE(QFile::exists(pdf), leftOut);
    QFile::remove(pdf);
    QFile::remove(file);
}

void TestLmcCheck::answerGroupFindings_data() {
    QTest::addColumn<QStringList>("body");     // after the title page: body line 1 is file line 8
    QTest::addColumn<QStringList>("expected"); // "LINE: words of the warning"

    QTest::newRow("a group line after page text")
        << QStringList{"Text.", "A+: 2NT"}
        << QStringList{"9: \"A+: 2NT\" does not follow an answer"};
    QTest::newRow("page text ends the group")
        << QStringList{"Q?", "A: 1NT", "Text.", "A~: 3NT"}
        << QStringList{"11: \"A~: 3NT\" does not follow an answer line or the lines of its group"};
    // Answers are compared by the call they mean and not by their spelling: "1N" is the same as
    // "1NT", so the later line could never be chosen.
    QTest::newRow("the best answer again")
        << QStringList{"Q?", "A: 1NT", "A+: 1N. The same."}
        << QStringList{"10: the answer \"1N\" is already taken for \"1NT\" on the line 1 above, "
                       "so this line is never reached"};
    QTest::newRow("another answer of the group again")
        << QStringList{"Q?", "A: 1NT", "A~: 3NT", "A?: Count.", "A-: 3 nt. No."}
        << QStringList{"11: a hint after the group's other answers",
                       "12: the answer \"3 nt\" is already taken for \"3NT\" on the line 2 above"};
    QTest::newRow("a call in words")
        << QStringList{"Q?", "A: 2NT", "A+: 1 no trump. Also fine."}
        << QStringList{
               "10: the answer \"1 no trump\" reads as words, not as the call, card or "
               "number it names, so a student who types \"1NT\" is not taken; write \"1NT\""};
    QTest::newRow("two answers on one line")
        << QStringList{"Q?", "A: 3NT", "A+: 1NT or 2NT"}
        << QStringList{"10: holds more than one answer (1NT, 2NT)"};
    QTest::newRow("a near miss of Yes") << QStringList{"Q?", "A: No", "A-: Yse. Not so."}
                                        << QStringList{"10: the answer \"Yse\" is not \"Yes\""};
    QTest::newRow("no answer before the dot")
        << QStringList{"Q?", "A: 1NT", "A+: . Anything."}
        << QStringList{"10: gives no answer before its \".\""};
    // Shows an order that raises nothing: the answer, its hints, then the other answers. Lines
    // without a dot or an explanation are allowed, and page text may follow the group.
    QTest::newRow("a sound group") << QStringList{"Q?",
                                                  "A: 1NT",
                                                  "A?: Count.",
                                                  "A?: Then count again.",
                                                  "A+: 2NT. Fine.",
                                                  "A~: 3NT",
                                                  "A-: 2S. Too weak.",
                                                  "A-: X",
                                                  "Text."}
                                   << QStringList{};
}

// The group's findings are warnings, at the group line to mend.
void TestLmcCheck::answerGroupFindings() {
    QFETCH(QStringList, body);
    QFETCH(QStringList, expected);
    QFile file(dir.filePath("GROUP.LMC"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write((course(body).join("\r\n") + "\r\n").toUtf8());
    file.close();
    const Run run = check({file.fileName()});
    const QStringList findings = run.lines.mid(0, run.lines.size() - 1);
    QCOMPARE(findings.size(), expected.size());
    for (int n = 0; n < expected.size(); ++n) {
        // The number is the part before the first colon, and everything after it is the words.
        // Colons inside the words, as in "A+: 2NT", are kept because the section has no end.
        const QString where =
            file.fileName() + ":" + expected[n].section(':', 0, 0) + ": warning: ";
        QVERIFY2(findings[n].startsWith(where), qPrintable(findings[n]));
        QVERIFY2(findings[n].contains(expected[n].section(':', 1).trimmed()),
                 qPrintable(findings[n]));
    }
    // However many findings a row has, they are all warnings, so the status stays 0.
    QCOMPARE(run.status, 0);
}

// The test itself needs no window system, only a QCoreApplication, because lmc runs as a process
// of its own. The include below brings in the code that moc makes for a Q_OBJECT class defined in
// a source file.
QTEST_GUILESS_MAIN(TestLmcCheck)
#include "test_lmccheck.moc"
