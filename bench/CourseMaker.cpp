// Writers of the benchmark inputs.
#include "CourseMaker.h"

#include "core/course/TextFile.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <random>

namespace {
// Replaces the file at `path`, and ends the program if it can't be opened. Latin-1 gives one byte
// per character, so \x93 and \x94 above reach the file as the Windows-1252 quotes, and
// WriteCourseAtSizeCap can count bytes from string lengths.
void write(const QString& path, const QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    for (const QString& line : lines) file.write(line.toLatin1() + "\r\n");
}

const QString Prose = QStringLiteral(
    "With twelve points and a five-card major, open one of that suit and let partner answer.");

QStringList largeCourse() {
    QStringList lines{QStringLiteral("Benchmark course at the limits"), QStringLiteral("x")};
    // Padded to four digits with a space after, as in "Lesson 0007 ", so that a title equals the
    // text before the colon in its lesson's heading.
    for (int n = 1; n <= 1000; ++n)
        lines << QStringLiteral("Lesson %1 ").arg(n, 4, 10, QChar(u'0'));
    lines << QStringLiteral("//");
    // 100 lessons of 25 body lines, cut to 2500 in all. The player stops at line 2000, so the
    // "[End]" page stands after lesson 79, and the lessons after it are loaded but never shown.
    QStringList body;
    for (int lesson = 1; lesson <= 100; ++lesson) {
        body << QString()
             << QStringLiteral("Lesson %1 : caf\xe9 and \x93quotes\x94:")
                    .arg(lesson, 4, 10, QChar(u'0'))
             << QString() << Prose << Prose.left(50) << QStringLiteral("[N")
             << QStringLiteral("S AKQ2") << QStringLiteral("H J104") << QStringLiteral("D 983")
             << QStringLiteral("C K75") << QString() << QStringLiteral("[Bid N")
             << QStringLiteral("1S") << QStringLiteral("Pass") << QStringLiteral("???") << QString()
             << QStringLiteral("What do you respond?")
             << QStringLiteral("A: 2S. Three-card support and 6 to 10 points raise.")
             << QStringLiteral("//") << QString() << QStringLiteral("[+]")
             << QStringLiteral("[Bid+S") << QStringLiteral("2S") << QString()
             << QStringLiteral("//");
        if (lesson == 79) body << QString() << QStringLiteral("[End]") << QStringLiteral("//");
    }
    // The three lines of the "[End]" page make 2503, so the cut takes the last three of lesson
    // 100, its closing "//" among them.
    lines += body.mid(0, 2500);
    return lines;
}
} // namespace

void WriteLargeCourse(const QString& path) {
    write(path, largeCourse());
}

// Both divisions round down: the file never passes the cap and ends less than one comment line
// short of it.
void WriteCourseAtSizeCap(const QString& path) {
    const QStringList course = largeCourse();
    // The first "//" closes the titles: 2 + 1000 + 1 gives 1003. Comments go only after it, since
    // a line put among the titles would shift them.
    const int header = int(course.indexOf(QStringLiteral("//"))) + 1;
    qint64 size = 0;
    for (const QString& line : course) size += line.size() + 2;
    const QString comment = QStringLiteral("; ") + Prose + u' ' + Prose.left(40);
    const qint64 comments = (TextFile::MaxBytes - size) / (comment.size() + 2);
    const qint64 perLine = comments / (course.size() - header);
    QStringList lines = course.mid(0, header);
    for (int n = header; n < course.size(); ++n) {
        lines << course[n];
        for (qint64 c = 0; c < perLine; ++c) lines << comment;
    }
    // The comments left over by the division, fewer than there are body lines, go at the end.
    for (qint64 c = perLine * (course.size() - header); c < comments; ++c) lines << comment;
    write(path, lines);
}

void WriteDealCourse(const QString& path, int deals) {
    // Rounded up, so a last lesson may be partly filled: 40 deals give 5 lessons, 41 give 6.
    const int lessons = (deals + 7) / 8;
    QStringList lines{QStringLiteral("Benchmark deals"), QStringLiteral("x")};
    for (int lesson = 1; lesson <= lessons; ++lesson) lines << QStringLiteral("Deals %1").arg(lesson);
    lines << QStringLiteral("//");
    std::mt19937 random(27);
    // A card is suit * 13 + rank, both counted from the highest: 0 is the spade ace, 17 the heart
    // ten (17 / 13 = 1, 17 % 13 = 4).
    std::vector<int> pack(52);
    for (int card = 0; card < 52; ++card) pack[std::size_t(card)] = card;
    const char* const vulnerable[] = {"None", "North-South", "East-West", "Both"};
    for (int deal = 0; deal < deals; ++deal) {
        if (deal % 8 == 0) lines << QString() << QStringLiteral("Deals %1:").arg(deal / 8 + 1);
        // The pack is not put back in order between deals, so each deal depends on those before
        // it, and a shorter course has the same first deals as a longer one.
        std::shuffle(pack.begin(), pack.end(), random);
        lines << QString() << QStringLiteral("[V") << QLatin1String(vulnerable[deal % 4]);
        for (int seat = 0; seat < 4; ++seat) {
            std::vector<int> hand(pack.begin() + seat * 13, pack.begin() + seat * 13 + 13);
            // Ascending numbers put each suit's cards from the ace down.
            std::sort(hand.begin(), hand.end());
            lines << QStringLiteral("[") + QLatin1Char("NESW"[seat]);
            for (int suit = 0; suit < 4; ++suit) {
                // A void still gets its row, with the suit letter alone.
                QString row = QLatin1Char("SHDC"[suit]) + QStringLiteral(" ");
                for (const int card : hand)
                    if (card / 13 == suit) row += QLatin1Char("AKQJT98765432"[card % 13]);
                lines << row;
            }
            lines << QString();
        }
        lines << QStringLiteral("[Bid N") << QStringLiteral("1NT") << QStringLiteral("Pass")
              << QStringLiteral("3NT") << QStringLiteral("Pass") << QStringLiteral("Pass")
              << QStringLiteral("Pass") << QString() << Prose << QStringLiteral("//");
    }
    lines << QString() << QStringLiteral("[End]") << QStringLiteral("//");
    write(path, lines);
}

// Terms count from 0. The last entry is cut short unless `lines` is a multiple of 3: 10000 lines
// end with the bare first line of Term 3333.
void WriteGlossary(const QString& path, int lines) {
    QStringList glossary;
    for (int n = 0; n < lines; ++n) {
        if (n % 3 == 0)
            glossary << QStringLiteral("Term %1: a word of the game, explained in a plain sentence")
                            .arg(n / 3);
        else
            glossary << (n % 3 == 1 ? QStringLiteral("     that goes on over a second line")
                                    : QStringLiteral("     and a third."));
    }
    write(path, glossary);
}

// `coursePath` is written as given, so the caller adds the closing slash.
void WriteSettingsFile(const QString& path, const QString& coursePath, int foreignKeys) {
    QStringList lines{QStringLiteral("[Other Program]")};
    for (int n = 0; n < foreignKeys; ++n) lines << QStringLiteral("Key %1=value %1").arg(n);
    lines << QStringLiteral("[Parameters]") << QStringLiteral("Lesson FontSize= 13")
          << QStringLiteral("Glossary FontSize= 10") << QStringLiteral("Course Path=") + coursePath
          << QStringLiteral("Current Course=BENCH.LMC") << QStringLiteral("Lesson Top= 57")
          << QStringLiteral("Lesson Number= 3") << QStringLiteral("Lesson Caption=Lesson 0003");
    write(path, lines);
}
