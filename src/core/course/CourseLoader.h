// Reads a course file: the course text, the lesson titles and where each lesson starts, or why
// the file is no course.
#pragma once

#include "core/course/CourseText.h"
#include "core/course/TextFile.h"

#include <QByteArray>
#include <functional>
#include <memory>
#include <vector>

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
    // What was read, when ok; a reader that only asks whether a course loads can leave it.
    std::shared_ptr<CourseText> course;
    // How the text was decoded, when ok: the checker names the lines of stray bytes.
    TextFile::Encoding encoding = TextFile::Encoding::Utf8;
};

// Called now and then while a load reads (after the file's bytes, then every thousand lines or
// so), so that a window can show the hourglass once the load has lasted long enough to be
// seen: no timer can fire inside the load.
using LoadProgress = std::function<void()>;

// Reads the course file `name` in `folder` (which ends with '/').
LoadResult ReadCourseFile(const QString& folder, const QString& name,
                          const LoadProgress& progress = {});
// The reading itself, on the file's bytes, for the file `name` in `folder`. With `fileLines`,
// also where each stored line stands in the file: entry 0 is the line of the header's closing
// "//", entry n the line, from 1, of body position n.
LoadResult ReadCourseText(const QString& folder, const QString& name, const QByteArray& fileBytes,
                          std::vector<int>* fileLines = nullptr, const LoadProgress& progress = {});
