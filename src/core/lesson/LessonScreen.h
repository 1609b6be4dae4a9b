// What the lesson window shows. The player changes it; TBLFORM renders it after each call.
// Line breaks in its texts are CR characters, as in the course text.
#pragma once

#include "core/bridge/Bridge.h"
#include "core/lesson/LessonLayout.h"

#include <QRect>
#include <QString>
#include <array>
#include <vector>

struct LessonScreen {
    enum class Focus { Unchanged, Continue, Answer };

    QString caption;              // the window caption
    QString text;                 // L_Text
    // By Index(Seat): L_Hands(1..4) and L_Bids(1..4) are South, West, North, East.
    std::array<QString, SeatCount> hands;
    std::array<QString, SeatCount> bids;
    QString vulnerability;        // L_Vul
    QString answer;               // t_Answer
    bool pictureVisible = false;  // Picture2 shown, p_BidBox hidden; the reverse when false
    QString pictureName;          // as written in the latest picture line
    QString pictureWords;         // what that line says the picture shows; may be empty
    QRect pictureRect = LessonLayout::Picture2; // Picture2 in window twips
    Focus focus = Focus::Unchanged;             // where the last step asked the focus to go
    // Where each hand's tag stands in the course text (0 while the hand is empty): not shown,
    // the author's tool names the line of a faulty hand with it.
    std::array<int, SeatCount> handTags{};

    bool bidBoxVisible() const { return !pictureVisible; }
};

struct TableCall {
    Seat seat;
    QString bid; // as the course writes it
};

// The auction in the bidding columns (cells ended by CR), cell by cell in the order of
// bidding; empty cells (the course's "-" and the cells before the first call) are left out.
std::vector<TableCall> AuctionOnTable(const std::array<QString, SeatCount>& bids);

// L_Vul's caption: the course's vulnerability text after the label "Vulnerability: ".
QString VulnerabilityCaption(const QString& text);
// The course's text in a caption of L_Vul; a caption without the label is taken whole.
QString VulnerabilityInCaption(const QString& caption);
