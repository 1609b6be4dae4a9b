// The places of the index window's controls that the course check measures, in window twips.
// INDEXFRM lays them out from the same values.
#pragma once

#include <QRect>

namespace IndexLayout {
constexpr QRect CourseBox{165, 930, 2430, 480}; // L_LessonDir: the file's name and course title
} // namespace IndexLayout
