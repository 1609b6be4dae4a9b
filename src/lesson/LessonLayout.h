// The places of the lesson window's controls that the player itself needs, in window twips.
// TBLFORM lays its controls out from the same values.
#pragma once

#include <QRect>

namespace LessonLayout {
constexpr QRect SouthHand{705, 2490, 1395, 810};  // L_Hands(1): its bottom bounds the pictures
constexpr QRect AnswerBox{780, 6390, 1215, 315};  // t_Answer: pictures are centred above it
constexpr QRect Picture2{9660, 3870, 1230, 2430}; // as designed, before any picture is loaded
constexpr int TwipsPerPixel = 15;
} // namespace LessonLayout
