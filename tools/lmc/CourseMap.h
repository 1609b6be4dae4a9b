// Where each stored line of a course stands in its file, for messages an author can follow.
#pragma once

#include <QStringList>
#include <vector>

class CourseMap {
public:
    // Reads the file's lines as the course loader does: header, titles, then body lines of
    // which comment lines are not stored.
    explicit CourseMap(const QStringList& fileLines);
    // The file line, from 1, of stored body line `position` (0: the header's closing "//").
    int fileLine(int position) const;
    // The file line of lesson title `lesson`.
    int titleLine(int lesson) const { return lesson + 2; }

private:
    std::vector<int> lines; // index: position in the course text
};
