// A course read for one of lmc's commands: loaded as the tutor loads it, with the file lines of
// its stored lines, and the faults of the deals it shows told as the checker tells them.
#pragma once

#include "core/course/CourseMap.h"
#include "core/lesson/CourseDeals.h"
#include "core/lesson/ProgramState.h"

#include <QString>
#include <iosfwd>
#include <memory>
#include <optional>

struct CourseInput {
    QString file;  // as findings name it: the path, or "<stdin>"
    QString event; // the course's first line
    std::unique_ptr<ProgramState> state;
    CourseMap map{{}};
};

// The course of `file`, whose lesson `lesson` (0: none asked for) must exist; nothing, with the
// reason on `err` (led by "lmc COMMAND:" or the file and line), when it cannot be read.
std::optional<CourseInput> ReadCourseInput(const char* command, const QString& file, int lesson,
                                           std::ostream& err);

// Tells each fault of `deals` as FILE:LINE: error|warning: message; the number of errors. A
// table that cannot be a deal is told as a warning that its board is left out of `output`
// ("the PBN file"), when one is named.
int ReportDealFaults(const CourseInput& course, const CourseDeals& deals, std::ostream& err,
                     const QString& output = {});
