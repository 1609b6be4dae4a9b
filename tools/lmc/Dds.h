// The double-dummy solver: the tricks each declarer takes in each strain with all cards in
// view, and the par result. Only full deals go to the solver: it misjudges one-card endings,
// and a faulty deal after a good one can bring it down.
#pragma once

#include "lesson/Deal.h"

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

// One answer per question, in order: nothing for a deal that is not full or that the solver
// refused.
std::vector<std::optional<DoubleDummy>>
SolveDoubleDummy(const std::vector<DoubleDummyQuestion>& questions);

// Whether the solver's library was loaded. Once it is, the program must end with _Exit: the
// library, which cannot be unloaded, frees its tables at exit after its own objects have gone.
bool DoubleDummySolverLoaded();

// One line for an author: the par contract and score, then the tricks by strain and declarer.
QString DoubleDummyNote(const DoubleDummy& dd, const DoubleDummyQuestion& question);
