// Any bytes as a PBN file, and as hand blocks: every deal read holds equal hands of distinct
// cards and reads back the same once written; every hand read reads back the same once
// written as a course writes it.
#include "core/bridge/Pbn.h"
#include "core/course/TextFile.h"

#include <cstdlib>

namespace {
void checkDeals(const QByteArray& bytes) {
    const PbnReading read = ReadPbn(bytes, 71);
    if (read.games.size() > 71) std::abort();
    for (const PbnGame& game : read.games) {
        const Hand& north = game.deal.hands[Seat::North];
        for (const Hand& hand : game.deal.hands) {
            if (hand.cardCount() != north.cardCount() || !hand.repeated().empty()) std::abort();
        }
    }
    const PbnReading reread = ReadPbn(WritePbn(read.games), 71);
    if (reread.unreadable || !reread.faultyDeals.empty()) std::abort();
    if (reread.games.size() != read.games.size()) std::abort();
    for (std::size_t n = 0; n < read.games.size(); ++n)
        if (PbnDeal(reread.games[n].deal) != PbnDeal(read.games[n].deal)) std::abort();
}

void checkHands(const QStringList& lines) {
    for (qsizetype first = 0; first + HandRows <= lines.size(); first += HandRows) {
        const std::optional<Hand> hand = ReadHand(lines.mid(first, HandRows));
        if (!hand) continue;
        const std::optional<Hand> again = ReadHand(HandBlock(*hand));
        if (!again || again->cards() != hand->cards()) std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    checkDeals(bytes);
    checkHands(TextFile::decodeLines(bytes));
    return 0;
}
