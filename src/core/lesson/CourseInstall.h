// A course read from its file becomes the course in use: its text, its lesson list and label,
// CoursePath and CourseName replace the old ones together. A course that fails to load changes
// nothing, so the course in use stays, in the list and in the settings.
#pragma once

#include "core/course/CourseLoader.h"
#include "core/lesson/IndexScreen.h"

struct ProgramState;

// Puts the course read into the state and the index; the list's first entry is selected.
void InstallCourse(ProgramState& state, IndexScreen& index, CourseText&& course);

// Sets CoursePath and CourseName from the full path the file dialog returned.
void SetCourseFromPath(ProgramState& state, const QString& path);

// Loads CoursePath + CourseName: the course in use read again, or the one the settings name.
LoadResult LoadCourse(ProgramState& state, IndexScreen& index, const LoadProgress& progress = {});
// Loads the course file at `path` (the full path the file dialog returned).
LoadResult LoadCourseFile(ProgramState& state, IndexScreen& index, const QString& path,
                          const LoadProgress& progress = {});
// Loads the file's bytes as the course CoursePath + CourseName (see ReadCourseText).
LoadResult LoadCourseText(ProgramState& state, IndexScreen& index, const QByteArray& fileBytes,
                          std::vector<int>* fileLines = nullptr);
