// The places of the lesson window's controls that the player and the page measuring need, in
// window twips. TBLFORM lays its controls out from the same values.
#pragma once

#include "core/lesson/Twips.h"

#include <QRect>
#include <QSize>

namespace LessonLayout {
constexpr QRect SouthHand{705, 2490, 1395, 810};     // L_Hands(1): its bottom bounds the pictures
constexpr QRect AnswerBox{780, 6390, 1215, 315};     // t_Answer: pictures are centred above it
constexpr QRect AnswerLabel{405, 6120, 2040, 210};   // L_Answer, "Enter Answers:"
constexpr QRect Picture2{9660, 3870, 1230, 2430};    // as designed, before any picture is loaded
constexpr QRect Vulnerability{195, 3465, 2400, 225}; // L_Vul: one line of the window's font
constexpr QRect LessonFrame{2985, 195, 6420, 5805};  // p_LessonFrame
constexpr QRect LessonText{45, 45, 6345, 5790};      // L_Text, inside the frame's border
constexpr int PanelBorder = 1;                       // pixels: the bordered panels' single line
constexpr int PictureBorder = 1;   // pixels: Picture2's single line, around the whole picture
constexpr int LabelBorder = 1;     // pixels: a bordered label's single line (both windows)
constexpr int LabelSideMargin = 2; // pixels between that line and the text, left and right

// The part of L_Text that shows, in pixels: the label as wide as it is, as high as the inside
// of the frame's border below the label's top.
constexpr QSize LessonTextVisible() {
    const QRect frame = Twips::toPixels(LessonFrame);
    const QRect text = Twips::toPixels(LessonText);
    return {text.width(), frame.height() - 2 * PanelBorder - text.top()};
}

// The largest picture, in pixels without its border, that the window shows whole where the
// player centres it: from the window's left edge, and between South's hand and "Enter Answers:".
constexpr QSize PictureRoom() {
    const int below = SouthHand.top() + SouthHand.height();
    const int wide = AnswerBox.width() + 2 * AnswerBox.left();
    const int high = 2 * (AnswerLabel.top() - below) - (AnswerBox.top() - below);
    return QSize(wide / Twips::PerPixel - 2 * PictureBorder,
                 high / Twips::PerPixel - 2 * PictureBorder);
}
} // namespace LessonLayout
