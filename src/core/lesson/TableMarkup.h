// The table markup of a course walked in the order of its lines, as a student meets it going
// forward: each auction's calls by the laws of bridge, each continuation at the seat that calls
// next, and each page's hand tags, one a seat.
#pragma once

#include "core/lesson/CourseDeals.h"

#include <vector>

struct ProgramState;
class CourseMap;

// The faults of the table markup of lesson `lesson` (0: the whole course), by position.
std::vector<DealFinding> CheckTableMarkup(const ProgramState& course, const CourseMap& map,
                                          int lesson = 0);
