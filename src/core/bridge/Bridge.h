// The names of the game every part of the program shares: seats, suits and strains, tables
// kept by them, and the orders PBN and the solver use, converted here and nowhere else.
#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <optional>

// Seats as a course numbers them: the hand labels and the bidding columns, clockwise in the
// order of bidding.
enum class Seat { South = 1, West, North, East };
// The order of a hand's rows.
enum class Suit { Spades, Hearts, Diamonds, Clubs };
// The order PBN lists strains in.
enum class Strain { NoTrump, Spades, Hearts, Diamonds, Clubs };

constexpr int SeatCount = 4, SuitCount = 4, StrainCount = 5;
constexpr std::array<Seat, SeatCount> Seats{Seat::South, Seat::West, Seat::North, Seat::East};
constexpr std::array<Suit, SuitCount> Suits{Suit::Spades, Suit::Hearts, Suit::Diamonds,
                                            Suit::Clubs};
constexpr std::array<Strain, StrainCount> Strains{Strain::NoTrump, Strain::Spades, Strain::Hearts,
                                                  Strain::Diamonds, Strain::Clubs};
// PBN's orders: the hands of a Deal tag after "N:" (clockwise from North), and the declarers
// of its double-dummy table.
constexpr std::array<Seat, SeatCount> PbnSeats{Seat::North, Seat::East, Seat::South, Seat::West};
constexpr std::array<Seat, SeatCount> PbnDeclarers{Seat::North, Seat::South, Seat::East,
                                                   Seat::West};

// The double-dummy solver's orders: hands as PBN's deal, strains spades to clubs, then notrump.
constexpr std::array<Seat, SeatCount> SolverHands = PbnSeats;
constexpr std::array<Strain, StrainCount> SolverStrains{Strain::Spades, Strain::Hearts,
                                                        Strain::Diamonds, Strain::Clubs,
                                                        Strain::NoTrump};
// Where `item` stands in `order`.
template <class T, std::size_t Size>
constexpr int PlaceIn(const std::array<T, Size>& order, T item) {
    for (std::size_t n = 0; n < Size; ++n)
        if (order[n] == item) return int(n);
    return -1;
}

// Where each stands in a table kept by it.
constexpr int Index(Seat seat) {
    return int(seat) - 1;
}
constexpr int Index(Suit suit) {
    return int(suit);
}
constexpr int Index(Strain strain) {
    return int(strain);
}
// The seat `steps` places on clockwise.
constexpr Seat NextSeat(Seat seat, int steps = 1) {
    return Seats[std::size_t((Index(seat) + steps) % SeatCount)];
}
// The strain of a suit's contract.
constexpr Strain StrainOf(Suit suit) {
    return Strain(Index(suit) + 1);
}

QString SeatName(Seat seat); // "South"
QChar SeatLetter(Seat seat); // 'S'
// The seat of "S", "W", "N" or "E" in any case.
std::optional<Seat> SeatOfLetter(QChar letter);
QString StrainText(Strain strain); // "NT", "S", "H", "D", "C"

// A table of T kept by seat, suit or strain, indexed by the enum itself.
template <class Key, class T, int Size> struct Table {
    std::array<T, Size> items{};

    T& operator[](Key key) { return items[std::size_t(Index(key))]; }
    const T& operator[](Key key) const { return items[std::size_t(Index(key))]; }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    bool operator==(const Table& other) const { return items == other.items; }
};
template <class T> using BySeat = Table<Seat, T, SeatCount>;
template <class T> using BySuit = Table<Suit, T, SuitCount>;
template <class T> using ByStrain = Table<Strain, T, StrainCount>;
