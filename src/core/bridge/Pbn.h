// PBN, the file format bridge programs exchange deals in: writing the deals of a course, and
// reading a file of deals to make a course from.
#pragma once

#include "core/bridge/Deal.h"
#include "core/bridge/DoubleDummy.h"

#include <QByteArray>
#include <QStringList>
#include <optional>
#include <vector>

struct PbnGame {
    int line = 0; // where its first tag stands in the file it was read from
    QString event;
    QString board;
    std::optional<Seat> dealer; // none when not known
    Vulnerability vulnerable = Vulnerability::Unknown;
    Deal deal;
    std::optional<Seat> auctionSeat; // the seat of the first call; none without an auction
    QStringList calls;  // "1NT", "Pass", "X", "XX", "AP", "-", and "{...}" comments among them
    QString commentary; // written as a comment after the game's tags
    // Read, not written: the Note tags' texts ("1:Stayman"), and the Contract, Declarer and
    // Result tags as the file gives them.
    QStringList notes;
    QString contract;
    QString declarer;
    QString result;
    std::optional<DoubleDummy> analysis;
};

// The Deal tag's value: "N:" and the hands from North round to West, "AKQ.JT9..5432" each.
QString PbnDeal(const Deal& deal);
// The call a course's bid line makes, as PBN writes it ("1S" for "1♠" or "1 Spade", "X" for
// "Dbl", "AP" for "All Pass"); nothing when the line is not a call.
std::optional<QString> PbnCall(const QString& bid);
// `text` as a PBN comment, "{...}".
QString PbnComment(const QString& text);
// A PBN call as a course's bid line.
QString CourseBid(const QString& call);

// The games as a PBN file, each line ended by CR LF.
QByteArray WritePbn(const std::vector<PbnGame>& games);

struct PbnProblem {
    int line = 0;
    QString message;
};

struct PbnReading {
    std::vector<PbnGame> games;           // the games that have a Deal tag, in file order
    std::optional<PbnProblem> unreadable; // what stopped the reading: not PBN, not UTF-8, ...
    std::vector<PbnProblem> faultyDeals;  // deals that do not hold equal hands of distinct cards
    std::vector<PbnProblem> dropped;      // what was read and could not be kept
};

// Reads PBN text (UTF-8). Stops at the first line it cannot read, or at the first game with a
// deal past `maxGames`. The hand generator's statistics after its games are passed over.
PbnReading ReadPbn(QByteArrayView text, int maxGames);
