/*
 * Turns seats and strains into text through tables ordered like their enums, and a letter back
 * into a seat by comparing it with SeatLetter, so both directions share one table.
 */
#include "core/bridge/Bridge.h"

namespace {
const char SeatLetters[] = "SWNE"; // by Index(Seat)
}

QString SeatName(Seat seat) {
    static const char* const names[SeatCount] = {"South", "West", "North", "East"};
    return QLatin1String(names[Index(seat)]);
}

QChar SeatLetter(Seat seat) {
    return QLatin1Char(SeatLetters[Index(seat)]);
}

std::optional<Seat> SeatOfLetter(QChar letter) {
    for (const Seat seat : Seats) {
        if (letter.toUpper() == SeatLetter(seat)) return seat;
    }
    return std::nullopt;
}

QString StrainText(Strain strain) {
    static const char* const names[StrainCount] = {"NT", "S", "H", "D", "C"};
    return QLatin1String(names[Index(strain)]);
}
