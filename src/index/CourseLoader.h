// Reads a course file into the program-wide course text and fills the lesson list.
#pragma once

#include "IndexScreen.h"

struct ProgramState;

struct LoadResult {
    bool ok = true;
    QString message; // for the message box, when !ok
};

// Sets CoursePath and CourseName from the full path the file dialog returned.
void SetCourseFromPath(ProgramState& state, const QString& path);

// Loads CoursePath + CourseName. On a failure the message says what went wrong, and whatever
// was read before it stays, as in the original reader.
LoadResult LoadCourse(ProgramState& state, IndexScreen& index);
