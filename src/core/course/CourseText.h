// What a course file holds once read: its text, its lesson titles and where each lesson starts,
// with the label and list entries the index window shows for it.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

struct CourseText {
    static constexpr int MaxLines = 2500;  // stored body lines, positions 1..2500
    static constexpr int MaxTitles = 1000; // lesson titles, positions 1..1000
    static constexpr int MaxLessons = 100; // lesson starts that can be recorded

    QString CoursePath;                            // ends with '/'
    QString CourseName;                            // bare file name with extension
    std::array<QString, MaxLines + 1> CourseLines; // position 0 is no line of the course
    int LineCount = 0;
    std::array<QString, MaxTitles + 1> LessonTitles;
    int LessonCount = 0;
    std::array<int, MaxLessons + 1> LessonStarts{};
    QString LessonDirCaption; // the course label: file name and course title
    QStringList Lessons;      // the lesson list's entries
};

// The folder and file name of the full path the file dialog returned; a path without a folder
// leaves `folder` as it is.
void SplitCoursePath(const QString& path, QString& folder, QString& name);
