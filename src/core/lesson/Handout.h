// A lesson as a handout on paper: its pages' text in order, the table where a page shows a
// deal, the pictures, a blank line for each question's answer and the answers apart.
#pragma once

#include "core/bridge/Deal.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

struct ProgramState;

struct HandoutBlock {
    enum class Kind {
        Text,     // `text`: lines ended by CR, an empty line between paragraphs
        Table,    // the table as the page shows it
        Picture,  // `picture`: the path of the picture file
        Question, // a blank line for the answer to question `question`
        PageEnd   // the course's page ends here
    };
    Kind kind = Kind::Text;
    QString text;
    // Table: each seat's hand when its block reads as a hand, its rows as written when it is
    // words; the bidding columns (as the screen's) and the vulnerability line's words.
    BySeat<std::optional<Hand>> hands;
    BySeat<QStringList> words;
    std::array<QString, SeatCount> bids;
    std::optional<Seat> dealer; // when the page or the auction names one
    QString vulnerability;
    QString picture;
    QString caption;  // Picture: the words the course gives it, printed under it; may be empty
    int question = 0; // from 1
};

// Another answer the question takes: right as well, or acceptable but not the best.
struct HandoutAlternative {
    QString key;
    QString comment; // may be empty
    bool acceptable = false;
};

struct HandoutAnswer {
    QString key;     // what the student is to answer
    QString comment; // the explanation after the key; may be empty
    std::vector<HandoutAlternative> alternatives; // in the order the course gives them
};

struct Handout {
    QString title; // the lesson's title
    std::vector<HandoutBlock> blocks;
    std::vector<HandoutAnswer> answers; // answers[n - 1] answers question n
};

// Plays lesson `lesson` (from 1) forward as a student pressing Continue does, without
// answering, and keeps what each step shows.
Handout ReadHandout(const ProgramState& course, int lesson);
