// A double-dummy analysis: the tricks each declarer takes in each strain with all cards in
// view, and the par result; the question asked of the solver and the note that answers it.
#pragma once

#include "core/bridge/Deal.h"

#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// Strains in the order PBN lists them.
enum Strain { NoTrumpStrain, SpadeStrain, HeartStrain, DiamondStrain, ClubStrain };
constexpr int StrainCount = 5;
// "NT", "S", "H", "D", "C"
inline QString StrainText(int strain) {
    static const char* const names[] = {"NT", "S", "H", "D", "C"};
    return QLatin1String(names[strain]);
}

struct DoubleDummy {
    std::array<std::array<int, StrainCount>, SeatCount> tricks{}; // [Seat][Strain]
    int parScore = 0;                                             // for North-South
    QStringList parContracts; // "NS 4S", "EW 5DX-2", "NS 3NT+1"; none when the deal is passed out
};

struct DoubleDummyQuestion {
    Deal deal; // full
    int dealer = South;
    Vulnerability vulnerable = Vulnerability::None; // Unknown counts as None
};

// One line for an author: the par contract and score, then the tricks by strain and declarer.
QString DoubleDummyNote(const DoubleDummy& dd, const DoubleDummyQuestion& question);
