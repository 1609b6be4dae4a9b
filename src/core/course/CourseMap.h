// Where each stored line of a course stands in its file, for messages an author can follow.
#pragma once

#include <vector>

class CourseMap {
public:
    // The file lines of the stored lines, as the course loader reports them.
    explicit CourseMap(std::vector<int> fileLines) : lines(std::move(fileLines)) {}
    // The file line, from 1, of stored body line `position` (0: the header's closing "//").
    int fileLine(int position) const;
    // The file line of lesson title `lesson`.
    int titleLine(int lesson) const { return lesson + 2; }

private:
    std::vector<int> lines; // index: position in the course text
};
