// Reads a course file into the program-wide course text and fills the lesson list.
#pragma once

#include "core/lesson/IndexScreen.h"

#include <functional>
#include <vector>

struct ProgramState;

// Why a load failed.
enum class LoadFailure {
    None,
    NotFound,
    Unreadable,    // not a regular file, larger than the reader takes, or refused by the system
    NotText,       // UTF-16, or lines ended by CR alone: text of another kind
    Empty,         // not even a course title
    EndsInHeader,  // no "//" line closes the title section
    NoDotInName,   // the file name has no "."
    TooManyTitles, // more than 1000 lesson titles
    TooManyLines,  // more than 2500 stored body lines
    TooManyLessons // the start of a 101st lesson
};

struct LoadResult {
    bool ok = true;
    QString message; // for the message box, when !ok: the program's lines, then the reason
    QString reason;  // what made the course unusable, in a few words ("the file is empty")
    LoadFailure failure = LoadFailure::None;
    int fileLine = 0; // the line of the file, from 1, at which the load failed
};

// Sets CoursePath and CourseName from the full path the file dialog returned.
void SetCourseFromPath(ProgramState& state, const QString& path);

// A course becomes the course in use only when it loads: its text, its lesson list and label,
// CoursePath and CourseName then replace the old ones together. A course that fails to load
// changes nothing, so the course in use stays, in the list and in the settings.

// Called now and then while a load reads (after the file's bytes, then every thousand lines or
// so), so that a window can show the hourglass once the load has lasted long enough to be
// seen: no timer can fire inside the load.
using LoadProgress = std::function<void()>;

// Loads CoursePath + CourseName: the course in use read again, or the one the settings name.
LoadResult LoadCourse(ProgramState& state, IndexScreen& index, const LoadProgress& progress = {});
// Loads the course file at `path` (the full path the file dialog returned).
LoadResult LoadCourseFile(ProgramState& state, IndexScreen& index, const QString& path,
                          const LoadProgress& progress = {});

// The reading itself, on the file's bytes, for CoursePath + CourseName: what LoadCourse does
// once the file is read. With `fileLines`, also where each stored line stands in the file:
// entry 0 is the line of the header's closing "//", entry n the line, from 1, of body
// position n.
LoadResult LoadCourseText(ProgramState& state, IndexScreen& index, const QByteArray& fileBytes,
                          std::vector<int>* fileLines = nullptr);
