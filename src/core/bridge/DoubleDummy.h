// A double-dummy analysis: the tricks each declarer takes in each strain with all cards in
// view, and the par result; the question asked of the solver and the note that answers it.
#pragma once

#include "core/bridge/Deal.h"

#include <QStringList>

struct DoubleDummy {
    BySeat<ByStrain<int>> tricks;
    int parScore = 0;                                             // for North-South
    QStringList parContracts; // "NS 4S", "EW 5DX-2", "NS 3NT+1"; none when the deal is passed out
};

struct DoubleDummyQuestion {
    Deal deal; // full
    Seat dealer = Seat::South;
    Vulnerability vulnerable = Vulnerability::None; // Unknown counts as None
};

// One line for an author: the par contract and score, then the tricks by strain and declarer.
QString DoubleDummyNote(const DoubleDummy& dd, const DoubleDummyQuestion& question);
