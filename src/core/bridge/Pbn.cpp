// Writing and reading PBN: tags [Name "value"], each game ended by an empty line, the auction
// as the section after its tag, comments in braces or after ";", lines starting with "%"
// escaped.
#include "core/bridge/Pbn.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <map>

namespace {
const char* const CRLF = "\r\n";
// The index is the rank less two, for writing and reading alike: "T" stands at index 8 and is rank
// 10, "A" at 12 is rank 14.
const char RankLetters[] = "23456789TJQKA"; // from rank 2
// Counted in bytes of the raw line, before it is decoded.
constexpr qint64 MaxLineBytes = 64 * 1024;

// Takes what follows the level of a bid, already in upper case and without blanks, as PbnCall
// leaves it. Only a whole match counts, so "SP" finds nothing; an empty result means no strain.
QString strainOfBid(const QString& rest) {
    static const std::pair<const char*, const char*> strains[] = {
        {"NT", "NT"},      {"N", "NT"},     {"NOTRUMP", "NT"}, {"NOTRUMPS", "NT"},
        {"S", "S"},        {"SPADE", "S"},  {"SPADES", "S"},   {"H", "H"},
        {"HEART", "H"},    {"HEARTS", "H"}, {"D", "D"},        {"DIAMOND", "D"},
        {"DIAMONDS", "D"}, {"C", "C"},      {"CLUB", "C"},     {"CLUBS", "C"}};
    for (const auto& [written, strain] : strains)
        if (rest == QLatin1String(written)) return QLatin1String(strain);
    static const std::pair<char16_t, const char*> symbols[] = {
        {u'♠', "S"}, {u'♤', "S"}, {u'♥', "H"}, {u'♡', "H"},
        {u'♦', "D"}, {u'♢', "D"}, {u'♣', "C"}, {u'♧', "C"}};
    for (const auto& [symbol, strain] : symbols)
        if (rest == QChar(symbol)) return QLatin1String(strain);
    return {};
}

// Dropping control characters keeps the tag on one line, since a line break inside the quotes
// would leave it unclosed. Quotes and backslashes get a backslash before them, which readTag takes
// away again.
QString tagValue(const QString& value) {
    QString escaped;
    for (const QChar c : value) {
        if (c.category() == QChar::Other_Control) continue;
        if (c == u'\\' || c == u'"') escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

// Puts the value in as it is, so the caller answers for quotes and backslashes in it. The header
// of the result table needs this: tag() would double the backslash in "\2R".
QByteArray rawTag(const char* name, const QByteArray& value) {
    return QByteArray("[") + name + " \"" + value + "\"]" + CRLF;
}

QByteArray tag(const char* name, const QString& value) {
    return rawTag(name, tagValue(value).toUtf8());
}

QString vulnerabilityValue(Vulnerability vulnerable) {
    switch (vulnerable) {
    case Vulnerability::None:
        return QStringLiteral("None");
    case Vulnerability::NorthSouth:
        return QStringLiteral("NS");
    case Vulnerability::EastWest:
        return QStringLiteral("EW");
    case Vulnerability::Both:
        return QStringLiteral("All");
    default:
        return QStringLiteral("?");
    }
}

// Writes the same tricks twice, as a compact string and as a table, both by declarer first and
// strain second, so the two stay in step.
QByteArray analysisTags(const DoubleDummy& dd) {
    QString digits;
    QString table;
    for (const Seat seat : PbnDeclarers) {
        for (const Strain strain : Strains) {
            const int tricks = dd.tricks[seat][strain];
            // Base 16 keeps each result to one character, so a position in the string tells its
            // seat and strain: 9 is "9", 10 is "a", 13 is "d".
            digits += QString::number(tricks, 16);
            // The widths of 2 pad on the left, to agree with the "2R" columns the table's header
            // declares: 9 tricks are written " 9".
            table += QStringLiteral("%1 %2 %3")
                         .arg(SeatLetter(seat))
                         .arg(StrainText(strain), 2)
                         .arg(tricks, 2) +
                     QLatin1String(CRLF);
        }
    }
    QByteArray tags = tag("DoubleDummyTricks", digits);
    tags += rawTag("OptimumResultTable", "Declarer;Denomination\\2R;Result\\2R");
    tags += table.toUtf8();
    tags += tag("OptimumScore", QStringLiteral("NS %1").arg(dd.parScore));
    if (!dd.parContracts.isEmpty()) {
        // The contract without its result: "NS 4S+1" bids "NS 4S".
        QString contract = dd.parContracts.first();
        // The later of the two signs marks the result: in "EW 5DX-2" the minus is at 6, and the
        // first six characters give "EW 5DX". Without a sign both searches give -1 and the whole
        // text is kept.
        const qsizetype result = std::max(contract.lastIndexOf(u'+'), contract.lastIndexOf(u'-'));
        tags += tag("ParContract", result > 0 ? contract.left(result) : contract);
    }
    return tags;
}

// Needs game.auctionSeat to be set, which WritePbn checks before the call. The entries go out
// unescaped, so they must already be in PBN form.
QByteArray auctionSection(const PbnGame& game) {
    QByteArray section = tag("Auction", QString(SeatLetter(*game.auctionSeat)));
    int onLine = 0;
    for (const QString& call : game.calls) {
        section += (onLine == 0 ? "" : " ") + call.toUtf8();
        // Each entry counts towards the four on a line, comments among the calls included.
        if (++onLine == 4) {
            section += CRLF;
            onLine = 0;
        }
    }
    // Closes a line begun but not filled. After exactly four or eight entries the line is closed
    // already, and a second CR LF would make an empty line, which ends the game for a reader.
    if (onLine > 0) section += CRLF;
    return section;
}
} // namespace

// Control characters are left out, line breaks among them, so the comment stays on one line and
// cannot bring an empty line into the game.
QString PbnComment(const QString& text) {
    QString comment = QStringLiteral("{");
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control) continue;
        comment += c == u'}' ? u')' : c; // a "}" would end the comment
    }
    return comment + u'}';
}

// Asks the hand for each rank from the ace down, so the cards come out in falling order however
// the hand stores them. A void leaves nothing between its dots.
QString PbnDeal(const Deal& deal) {
    QString text = QStringLiteral("N:");
    for (const Seat seat : PbnSeats) {
        if (seat != PbnSeats.front()) text += u' ';
        const Hand& hand = deal.hands[seat];
        for (const Suit suit : Suits) {
            if (suit != Suit::Spades) text += u'.';
            for (int rank = Ace; rank >= 2; --rank)
                if (hand.holds({suit, rank})) text += QLatin1Char(RankLetters[rank - 2]);
        }
    }
    return text;
}

// Brings the text to one form, then tries the fixed words, then a level with a strain: "1 Spade!"
// becomes "1SPADE", is no fixed word, and ends as "1S".
std::optional<QString> PbnCall(const QString& bid) {
    QString call = bid.toUpper();
    call.remove(u' ');
    while (call.endsWith(u'!') || call.endsWith(u'?')) call.chop(1); // alerts and remarks
    static const std::pair<const char*, const char*> words[] = {
        {"PASS", "Pass"},   {"P", "Pass"},   {"NOBID", "Pass"}, {"NB", "Pass"}, {"X", "X"},
        {"DBL", "X"},       {"DOUBLE", "X"}, {"XX", "XX"},      {"RDBL", "XX"}, {"REDBL", "XX"},
        {"REDOUBLE", "XX"}, {"AP", "AP"},    {"ALLPASS", "AP"}};
    for (const auto& [written, pbn] : words)
        if (call == QLatin1String(written)) return QLatin1String(pbn);
    // The size is tested first because the text may be empty by now, as "!" is once its mark is
    // cut off. Levels outside 1 to 7 fall through to no call.
    if (call.size() >= 2 && call[0] >= u'1' && call[0] <= u'7') {
        const QString strain = strainOfBid(call.mid(1));
        if (!strain.isEmpty()) return call.left(1) + strain;
    }
    return std::nullopt;
}

// Only the double and the redouble are spelled differently in a course; other calls come back
// unchanged.
QString CourseBid(const QString& call) {
    if (call == QLatin1String("X")) return QStringLiteral("Dbl");
    if (call == QLatin1String("XX")) return QStringLiteral("Rdbl");
    return call;
}

// The order within a game matters: the calls must follow their Auction tag directly, and the
// analysis tags come after them, or their table rows would be read as calls.
QByteArray WritePbn(const std::vector<PbnGame>& games) {
    QByteArray text = QByteArray("% PBN 2.1") + CRLF;
    for (const PbnGame& game : games) {
        // This empty line closes the game before it, so the last game is ended by the end of the
        // text alone.
        text += CRLF;
        text += tag("Event", game.event);
        text += tag("Site", QStringLiteral("?"));
        text += tag("Date", QStringLiteral("????.??.??"));
        text += tag("Board", game.board);
        for (const char* player : {"West", "North", "East", "South"})
            text += tag(player, QStringLiteral("?"));
        text +=
            tag("Dealer", game.dealer ? QString(SeatLetter(*game.dealer)) : QStringLiteral("?"));
        text += tag("Vulnerable", vulnerabilityValue(game.vulnerable));
        text += tag("Deal", PbnDeal(game.deal));
        // These stay "?" even when the game carries a contract, declarer or result from a file it
        // was read from.
        for (const char* unknown : {"Scoring", "Declarer", "Contract", "Result"})
            text += tag(unknown, QStringLiteral("?"));
        if (game.auctionSeat) text += auctionSection(game);
        if (game.analysis) text += analysisTags(*game.analysis);
        if (!game.commentary.isEmpty()) text += PbnComment(game.commentary).toUtf8() + CRLF;
    }
    return text;
}

namespace {
// The tags this reader takes; every other tag, and the section after it, is passed over.
const char* const KeptTags[] = {"Event",   "Board",    "Dealer",   "Vulnerable", "Deal",
                                "Auction", "Contract", "Declarer", "Result",     "Note"};
// A game may give many notes; no page holds more than these.
constexpr int MaxNotes = 16;
// The longest auction has 319 calls; with a note and an annotation for each it stays below.
constexpr int MaxAuctionTokens = 1024;

// A tag as it was parsed: the name in the file's own spelling, the value with its escapes resolved
// but not yet trimmed or checked.
struct RawTag {
    QString name;
    QString value;
    // Kept so that a problem found only at the end of the game can still point to its place in the
    // file.
    int line = 0;
    std::vector<std::pair<QString, int>> section; // Auction: its tokens, with their lines
};

// Tag names match in either case, so "[deal ...]" and "[Deal ...]" are the same tag, also when
// looking for one given twice.
bool isTag(const QString& name, const char* tag) {
    return name.compare(QLatin1String(tag), Qt::CaseInsensitive) == 0;
}

// No result means a word outside this table, and readGame then stops the reading instead of
// guessing a vulnerability.
std::optional<Vulnerability> vulnerabilityOf(const QString& value) {
    static const std::pair<const char*, Vulnerability> values[] = {
        {"None", Vulnerability::None},   {"Love", Vulnerability::None},
        {"-", Vulnerability::None},      {"NS", Vulnerability::NorthSouth},
        {"EW", Vulnerability::EastWest}, {"All", Vulnerability::Both},
        {"Both", Vulnerability::Both},   {"?", Vulnerability::Unknown},
        {"", Vulnerability::Unknown}};
    for (const auto& [name, vulnerable] : values)
        if (value.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return vulnerable;
    return std::nullopt;
}

// The lines the hand generator `dealer` writes after its last game: "Generated 40 hands",
// "Produced 40 hands", "Initial random seed 7", "Time needed    0.001 sec".
bool isGeneratorStatistics(const QString& line) {
    // Anchored at both ends, so a line with anything more in it is not passed over but goes on to
    // be scanned as PBN.
    static const QRegularExpression statistics(
        QStringLiteral(R"(^(Generated \d+ hands|Produced \d+ hands|Initial random seed \d+|)"
                       R"(Time needed\s+[\d.]+ sec)\s*$)"));
    return statistics.match(line).hasMatch();
}

// Text saved as UTF-16: a byte order mark, or a zero byte beside the first character.
bool isUtf16(QByteArrayView text) {
    // Exactly one of the first two bytes must be zero: an ASCII character in UTF-16 has its zero
    // byte after it or before it, depending on the byte order.
    return text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF") ||
           (text.size() >= 2 && (text[0] == '\0') != (text[1] == '\0'));
}

// Reads the tags and sections of a PBN text into games, then each game into a PbnGame. It
// keeps only the tags it reads and the auction's tokens, so what it holds stays within a small
// multiple of the games it returns, and it reads each byte a fixed number of times.
class Reader {
public:
    // The text is a view, not a copy, so the caller's bytes must outlive the reader.
    Reader(QByteArrayView text, int maxGames) : text(text), maxGames(maxGames) {}

    // Makes one pass: nextLine cuts and checks a line, scan splits it into tags and tokens, and
    // endGame turns what was collected into a PbnGame. result.unreadable ends each stage. The
    // result is moved out at the end, so a Reader serves for one call.
    PbnReading read() {
        // Tested before any line is cut, because the zero bytes would otherwise be reported as a
        // NUL character, which tells the user less about what to do.
        if (isUtf16(text))
            stop(1, QStringLiteral("the file is UTF-16: save it as UTF-8"));
        else if (text.startsWith("\xEF\xBB\xBF"))
            at = 3; // the byte order mark
        QString line;
        while (!result.unreadable && nextLine(line)) scan(line);
        // An unclosed comment swallows everything after it, so the problem is reported where it
        // opened, not at the end of the file.
        if (!result.unreadable && inComment)
            stop(commentLine, QStringLiteral("a \"{\" comment opened here is never closed"));
        // The last game may have no empty line after it. After a stop, the game in progress is
        // given up, while those finished before it stay in the result.
        if (!result.unreadable) endGame();
        return std::move(result);
    }

private:
    // Keeps the first problem only; a later one is ignored.
    void stop(int line, const QString& message) {
        if (!result.unreadable) result.unreadable = PbnProblem{line, message};
    }

    // The next line to read, decoded, without its line end; lines that cannot hold a tag or
    // a token (escaped, or blank) are passed as empty without being decoded.
    bool nextLine(QString& line) {
        // False means either the end of the text or a stop, which read() tells apart by
        // result.unreadable. Since `at` may be one past the end after a last line without "\n",
        // the test is ">=".
        if (at >= text.size()) return false;
        qsizetype end = text.indexOf('\n', at);
        if (end < 0) end = text.size();
        QByteArrayView bytes = text.sliced(at, end - at);
        at = end + 1;
        ++lineNumber;
        // One CR belongs to the line end. Any other left in the line is refused, and this is
        // tested before the length, as a file with CR alone is a single, often very long, line.
        if (bytes.endsWith('\r')) bytes.chop(1);
        if (bytes.contains('\r')) {
            stop(lineNumber, QStringLiteral("the lines end with CR alone: save the file with "
                                            "LF or CR LF line ends"));
            return false;
        }
        // Comes before the searches and the decoding below, so an overlong line is not copied. A
        // line of exactly 65536 bytes still passes.
        if (bytes.size() > MaxLineBytes) {
            stop(lineNumber,
                 QStringLiteral("the line is longer than 64 KB: this is not a PBN file"));
            return false;
        }
        if (bytes.contains('\0')) {
            stop(lineNumber, QStringLiteral("the line holds a NUL character: this is not a text "
                                            "file"));
            return false;
        }
        // Must come before the decoding, since fromUtf8 would put replacement characters for bad
        // bytes without reporting them.
        if (!bytes.isValidUtf8()) {
            stop(lineNumber, QStringLiteral("the line is not UTF-8 text; convert the file to "
                                            "UTF-8 (for example with iconv -f latin1 -t utf-8)"));
            return false;
        }
        // Inside a comment "%" is ordinary text, and the line must be decoded because it may hold
        // the closing brace.
        line = !inComment && bytes.startsWith('%') ? QString() : QString::fromUtf8(bytes);
        return true;
    }

    // Handles one line; inComment and inGame carry over to the next. An empty line ends the game
    // only outside a comment, so a comment may hold empty lines.
    void scan(const QString& line) {
        if (!inComment && line.trimmed().isEmpty()) {
            endGame();
            return;
        }
        // Tested only between games. There the words would otherwise reach addToken and stop the
        // reading as not PBN.
        if (!inComment && !inGame && isGeneratorStatistics(line)) return;
        // readTag and addToken can stop the reading in mid-line, so the loop looks at the flag at
        // each step.
        for (int i = 0; i < line.size() && !result.unreadable;) {
            const QChar c = line[i];
            if (inComment) {
                // Comments do not nest: the first "}" ends one, however many "{" came before it.
                if (c == u'}') inComment = false;
                ++i;
            } else if (c.isSpace()) {
                ++i;
            } else if (c == u'{') {
                inComment = true;
                commentLine = lineNumber;
                ++i;
            } else if (c == u';') {
                return;
            } else if (c == u'[') {
                // readTag returns the place after the "]", so several tags may stand on one line.
                i = readTag(line, i);
            } else {
                // The token ends at a blank or where a comment or tag begins, so "1S{strong}"
                // gives "1S". The character at i is none of these, so the token has at least one
                // character and the loop moves on.
                int end = i;
                while (end < line.size() && !line[end].isSpace() && line[end] != u'{' &&
                       line[end] != u'[' && line[end] != u';')
                    ++end;
                addToken(line.mid(i, end - i));
                i = end;
            }
        }
    }

    // Here `at` is the index of the "[" in the line and hides the member of that name, which
    // counts bytes in the text. Returns the index to go on from, or the line's end after a stop.
    int readTag(const QString& line, int at) {
        const QString shape = QStringLiteral(": a tag is written [Name \"value\"]");
        int i = at + 1;
        while (i < line.size() && (line[i].isLetterOrNumber() || line[i] == u'_')) ++i;
        RawTag tag;
        tag.name = line.mid(at + 1, i - at - 1);
        tag.line = lineNumber;
        while (i < line.size() && line[i].isSpace()) ++i;
        if (tag.name.isEmpty() || i >= line.size() || line[i] != u'"') {
            stop(lineNumber, QStringLiteral("a tag without a name and a quoted value") + shape);
            return int(line.size());
        }
        for (++i; i < line.size() && line[i] != u'"'; ++i) {
            if (line[i] == u'\\' && i + 1 < line.size() &&
                (line[i + 1] == u'"' || line[i + 1] == u'\\'))
                ++i;
            tag.value += line[i];
        }
        // Without a closing quote, i is already at the end of the line and the test below reports
        // the tag as not closed. A tag therefore cannot run over two lines.
        if (i < line.size()) ++i; // the closing quote
        while (i < line.size() && line[i].isSpace()) ++i;
        if (i >= line.size() || line[i] != u']') {
            stop(lineNumber, QStringLiteral("the tag [%1 is not closed").arg(tag.name) + shape);
            return int(line.size());
        }
        keep(std::move(tag));
        return i + 1;
    }

    // Any tag opens a game, also one that is not kept, so that the tokens after it are accepted as
    // its section.
    void keep(RawTag&& tag) {
        if (!inGame) gameLine = tag.line;
        inGame = true;
        const auto kept = std::find_if(std::begin(KeptTags), std::end(KeptTags),
                                       [&](const char* name) { return isTag(tag.name, name); });
        if (isTag(tag.name, "Note")) { // notes may stand inside the auction
            // The first note past the limit is reported and the later ones are only counted: the
            // 17th adds one entry to result.dropped, the 18th none.
            if (notes.size() < MaxNotes)
                notes.push_back(tag.value.trimmed());
            else if (notes.size() == MaxNotes && !notesDropped++)
                result.dropped.push_back({tag.line, QStringLiteral("more than %1 notes in one "
                                                                   "game: the notes from here "
                                                                   "on are dropped")
                                                        .arg(MaxNotes)});
            return;
        }
        // Set before unknown tags are passed over, so such a tag also ends the auction and its
        // section is not taken for calls. Notes have returned above, so the calls after a note
        // still belong to the auction.
        inAuction = isTag(tag.name, "Auction");
        if (kept == std::end(KeptTags)) return;
        // A tag this reader takes given twice: two games without the empty line between them.
        if (find(*kept)) {
            stop(tag.line, QStringLiteral("a second [%1] tag in one game: games are separated "
                                          "by an empty line")
                               .arg(QLatin1String(*kept)));
            return;
        }
        game.push_back(std::move(tag));
    }

    void addToken(const QString& token) {
        if (!inGame) {
            stop(lineNumber, QStringLiteral("\"%1\" is not PBN: a game is made of tags such as "
                                            "[Deal \"N:...\"]")
                                 .arg(token.left(40)));
            return;
        }
        if (!inAuction) return; // the section of a tag not read
        // While inAuction is set, the last tag kept is the Auction tag: any other tag but Note
        // clears the flag before it could be added.
        auto& section = game.back().section;
        // Tested before adding, so 1024 tokens are held and the next one stops the reading.
        if (section.size() == MaxAuctionTokens) {
            stop(lineNumber, QStringLiteral("the auction goes on past %1 calls and notes: no "
                                            "auction is that long")
                                 .arg(MaxAuctionTokens));
            return;
        }
        section.emplace_back(token, lineNumber);
    }

    // The pointer leads into `game`, so it holds only until a tag is added or the game is cleared;
    // null when the game has no such tag.
    const RawTag* find(const char* name) const {
        for (const RawTag& tag : game)
            if (isTag(tag.name, name)) return &tag;
        return nullptr;
    }

    // The tag's value; "#" takes the value of the game before.
    QString value(const char* name) {
        // The resolved text is stored, not the "#", so a chain works: Board "4", then "#" and "#"
        // give "4" each time. A missing tag is stored as empty, so a "#" in the game after it
        // gives nothing.
        const RawTag* tag = find(name);
        QString text = tag ? tag->value.trimmed() : QString();
        if (text == QLatin1String("#")) text = previous[QLatin1String(name)];
        previous[QLatin1String(name)] = text;
        return text;
    }

    // Does nothing when no game is open, so several empty lines in a row do no harm. `previous`
    // and `deals` outlive the game; the rest of its state is reset.
    void endGame() {
        if (!inGame) return;
        if (const RawTag* deal = find("Deal")) {
            // Faulty deals count towards the limit too, as the count goes up before the deal is
            // read.
            if (++deals > maxGames) {
                stop(gameLine,
                     QStringLiteral("more than %1 deals: a course holds no more; split the file")
                         .arg(maxGames));
            } else {
                readGame(*deal);
            }
        }
        game.clear();
        notes.clear();
        notesDropped = 0;
        inGame = inAuction = false;
    }

    // Adds the game only when all of it could be read. The plain values are taken before the deal
    // is checked, so that a "#" in the next game finds them even if this deal is faulty.
    void readGame(const RawTag& dealTag) {
        PbnGame read;
        read.line = gameLine;
        read.event = value("Event");
        read.board = value("Board");
        const QString dealer = value("Dealer");
        // One letter only: "North" is refused below, while "?" or no tag leaves the dealer
        // unknown.
        read.dealer = dealer.size() == 1 ? SeatOfLetter(dealer[0]) : std::nullopt;
        if (!read.dealer && !dealer.isEmpty() && dealer != QLatin1String("?")) {
            // find cannot give null here: without the tag the value would be empty, and the test
            // above has excluded that.
            stop(find("Dealer")->line,
                 QStringLiteral("unknown dealer \"%1\": write N, E, S or W").arg(dealer));
            return;
        }
        const QString vulnerable = value("Vulnerable");
        const std::optional<Vulnerability> vulnerability = vulnerabilityOf(vulnerable);
        if (!vulnerability) {
            stop(find("Vulnerable")->line,
                 QStringLiteral("unknown vulnerability \"%1\": write None, NS, EW or All")
                     .arg(vulnerable));
            return;
        }
        read.vulnerable = *vulnerability;
        read.contract = value("Contract");
        read.declarer = value("Declarer");
        read.result = value("Result");
        read.notes = notes;
        // False covers both kinds of failure. After a fault this game is left out and the next is
        // read; after a stop the reading ends.
        if (!readDeal(dealTag, read.deal)) return;
        if (const RawTag* auction = find("Auction"); auction && !readAuction(*auction, read))
            return;
        result.games.push_back(std::move(read));
    }

    // Text that is not in the form of a deal stops the reading, while a deal in proper form with
    // the wrong cards or number of hands is a fault of that game alone.
    bool readDeal(const RawTag& tag, Deal& deal) {
        QString text = tag.value.trimmed();
        if (text == QLatin1String("#")) text = previous[QStringLiteral("Deal")];
        // Stored before any check, so "#" after a faulty deal repeats that deal and is reported at
        // its own line.
        previous[QStringLiteral("Deal")] = text;
        const std::optional<Seat> first = text.isEmpty() ? std::nullopt : SeatOfLetter(text[0]);
        if (text.size() < 2 || text[1] != u':' || !first) {
            stop(tag.line, QStringLiteral("the Deal tag must begin with the seat of its first "
                                          "hand, N, E, S or W, and \":\", as in \"N:AKQ...\""));
            return false;
        }
        // Must precede the split, which knows only blanks: hands parted by tabs would come out as
        // one and be reported as a wrong number of hands.
        if (text.contains(u'\t')) {
            stop(tag.line, QStringLiteral("the hands of the Deal tag are separated by tabs: "
                                          "separate them by one blank"));
            return false;
        }
        const QStringList hands = text.mid(2).split(u' ', Qt::SkipEmptyParts);
        if (hands.size() != SeatCount) {
            fault(tag.line,
                  QStringLiteral("the Deal tag holds %1 hands; a deal has four").arg(hands.size()));
            return false;
        }
        for (int n = 0; n < SeatCount; ++n) {
            const Seat seat = NextSeat(*first, n); // clockwise
            if (!readPbnHand(tag.line, hands[n], seat, deal.hands[seat])) return false;
        }
        return checkDeal(tag.line, deal);
    }

    bool readPbnHand(int line, const QString& text, Seat seat, Hand& hand) {
        // Tested before the split, as "-" is not four suits and would stop the reading instead of
        // marking this deal alone.
        if (text == QLatin1String("-")) {
            fault(line, QStringLiteral("%1's hand is not given (\"-\")").arg(SeatName(seat)));
            return false;
        }
        // Empty parts are kept, so a void still counts as a suit: "AKQ.JT9..5432" gives four
        // parts, the third empty.
        const QStringList suits = text.split(u'.');
        if (suits.size() != SuitCount) {
            stop(line, QStringLiteral("%1's hand \"%2\" is not four suits separated by \".\"")
                           .arg(SeatName(seat), text.left(40)));
            return false;
        }
        for (const Suit suit : Suits) {
            const QString& cards = suits[Index(suit)];
            for (int n = 0; n < cards.size(); ++n) {
                const QChar c = cards[n];
                // strchr also finds the terminating zero, so code 0 must be kept out; codes from
                // 128 up could turn into a card letter when cut down to a char. Small letters are
                // accepted.
                const char* letter =
                    c.unicode() > 0 && c.unicode() < 128
                        ? std::strchr(RankLetters, char(QChar(c).toUpper().unicode()))
                        : nullptr;
                // Tested before the general message, since "1" is not a card letter and would be
                // reported without the hint to write T.
                if (c == u'1' && n + 1 < cards.size() && cards[n + 1] == u'0') {
                    stop(line, QStringLiteral("\"10\" in %1's hand: PBN writes a ten as T")
                                   .arg(SeatName(seat)));
                    return false;
                }
                if (!letter) {
                    stop(line, QStringLiteral("\"%1\" in %2's hand is not a card: cards are A K "
                                              "Q J T 9 8 7 6 5 4 3 2")
                                   .arg(c)
                                   .arg(SeatName(seat)));
                    return false;
                }
                // "T" at index 8 gives rank 10. A card written twice is added twice here, which
                // lets checkDeal find it.
                hand.ranks[suit].push_back(int(letter - RankLetters) + 2);
            }
        }
        return true;
    }

    // Reports only the first fault it meets. The hands need not be full: four hands of five
    // distinct cards pass, 13, 13, 13 and 12 do not.
    bool checkDeal(int line, const Deal& deal) {
        int total = 0;
        bool equal = true;
        QStringList counts;
        for (const Seat seat : PbnSeats) {
            const int cards = deal.hands[seat].cardCount();
            total += cards;
            equal = equal && cards == deal.hands[Seat::North].cardCount();
            counts << QStringLiteral("%1 %2").arg(SeatName(seat)).arg(cards);
        }
        if (total == 0) {
            fault(line, QStringLiteral("the Deal tag holds no cards: write the four hands"));
            return false;
        }
        if (!equal) {
            fault(line, QStringLiteral("the deal holds %1 cards (%2): every hand must hold as "
                                       "many, 13 in a full deal")
                            .arg(total)
                            .arg(counts.join(QStringLiteral(", "))));
            return false;
        }
        for (const Suit suit : Suits) {
            for (int rank = 2; rank <= Ace; ++rank) {
                QStringList holders;
                for (const Seat seat : PbnSeats) {
                    const auto& ranks = deal.hands[seat].ranks[suit];
                    // One name for each copy, so a card held twice by one hand shows up as well,
                    // with that seat named twice.
                    for (int n = int(std::count(ranks.begin(), ranks.end(), rank)); n > 0; --n)
                        holders << SeatName(seat);
                }
                if (holders.size() > 1) {
                    fault(line,
                          QStringLiteral("%1 is dealt more than once (%2)")
                              .arg(CardName({suit, rank}), holders.join(QStringLiteral(", "))));
                    return false;
                }
            }
        }
        return true;
    }

    // Comments are already gone, as scan drops them. The seat is required even when no call
    // follows.
    bool readAuction(const RawTag& tag, PbnGame& read) {
        const QString seat = tag.value.trimmed();
        read.auctionSeat = seat.size() == 1 ? SeatOfLetter(seat[0]) : std::nullopt;
        if (!read.auctionSeat) {
            stop(tag.line, QStringLiteral("the Auction tag must name the seat of the first call: "
                                          "N, E, S or W"));
            return false;
        }
        for (const auto& [token, line] : tag.section) {
            // Notes "=1=", annotations "$1", and the marks of an unfinished auction.
            if (token.startsWith(u'=') || token.startsWith(u'$') || token == QLatin1String("*") ||
                token == QLatin1String("+"))
                continue;
            // PbnCall does not know "-" and would stop the reading, so it is kept here as an entry
            // of its own.
            if (token == QLatin1String("-")) {
                read.calls << token;
                continue;
            }
            // Takes the spellings of a course as well, so "Dbl" in a file is stored as "X".
            const std::optional<QString> call = PbnCall(token);
            if (!call) {
                stop(line,
                     QStringLiteral("\"%1\" in the auction is not a call").arg(token.left(40)));
                return false;
            }
            // Whatever follows in the section is not looked at. The "AP" itself is not stored but
            // written out as passes.
            if (*call == QLatin1String("AP")) {
                endAuction(read.calls);
                break;
            }
            read.calls << *call;
        }
        return true;
    }

    // "AP": the passes that end the auction.
    static void endAuction(QStringList& calls) {
        int passes = 0;
        while (passes < calls.size() && calls[calls.size() - 1 - passes] == QLatin1String("Pass"))
            ++passes;
        const bool bid = std::any_of(calls.begin(), calls.end(), [](const QString& call) {
            return call != QLatin1String("Pass") && call != QLatin1String("-");
        });
        for (int n = passes; n < (bid ? 3 : 4); ++n) calls << QStringLiteral("Pass");
    }

    // Unlike stop, leaves the reading running, so one file can report many faulty deals.
    void fault(int line, const QString& message) { result.faultyDeals.push_back({line, message}); }

    const QByteArrayView text;
    const int maxGames;
    qsizetype at = 0; // where the next line begins
    int lineNumber = 0;
    int deals = 0; // games with a Deal tag so far
    bool inComment = false;
    int commentLine = 0;
    bool inGame = false;      // a tag has been read since the last empty line
    int gameLine = 0;         // the line of the game's first tag
    bool inAuction = false;   // the tokens read belong to the auction
    std::vector<RawTag> game; // the tags read of the game, Note apart
    QStringList notes;
    int notesDropped = 0;
    // Written only by games with a Deal tag, as the others are not read into a PbnGame.
    std::map<QString, QString> previous; // the values of the game before, for "#"
    PbnReading result;
};
} // namespace

// A new Reader for each call, so no "#" value or deal count passes from one text to another.
PbnReading ReadPbn(QByteArrayView text, int maxGames) {
    return Reader(text, maxGames).read();
}
