// The one program-wide state: the course text, the place in it, the score and the font sizes.
// One instance lives in main; every window and the lesson player work on it by reference.
#pragma once

#include "core/course/CourseText.h"

#include <QString>
#include <array>
#include <map>

struct ProgramState {
    static constexpr int MaxLines = CourseText::MaxLines;
    static constexpr int MaxTitles = CourseText::MaxTitles;
    static constexpr int MaxLessons = CourseText::MaxLessons;
    static constexpr int LastPlayedLine = 2000; // the player never walks past this line

    std::array<QString, MaxLines + 1> CourseLines;
    int LineCount = 0;
    std::array<QString, MaxTitles + 1> LessonTitles;
    int LessonCount = 0;
    std::array<int, MaxLessons + 1> LessonStarts{};

    QString CoursePath; // ends with '/'
    QString CourseName; // bare file name with extension
    int LessonNumber = 0;
    int CurrentLine = 0;
    int LessonTop = 0;
    QString LessonCaption;
    bool AnswerPending = false;
    bool CameBack = false;
    // The score of the lesson shown (LessonJudgements of LessonNumber), kept beside it.
    int QuestionCount = 0;
    int RightCount = 0;
    // Each lesson's questions judged since the lesson was last started (a start from the list
    // or a step forward over its title line), by lesson: each answer line with whether it was
    // right at its latest judgement. A review's answers are none of them.
    std::map<int, std::map<int, bool>> LessonJudgements;

    double LessonFontSize = 0;   // points; 0 while nothing is stored
    double GlossaryFontSize = 0; // points; 0 while nothing is stored
    QString ProgramFolder;       // ends with '/'
    QString SettingsFile;        // full path of Lumetrix.INI; empty when there is none
    QString SettingsProblem;     // why there is no settings file, when there is none

    // Reads outside the tables yield an empty line or 0, so no walk can leave them.
    const QString& line(int position) const;
    const QString& title(int lesson) const;
    int lessonStart(int lesson) const;
    // The lesson, from 1, that holds course line `line`: the one whose start is the nearest at
    // or above it, else the first; 0 while no lesson is listed.
    int lessonHolding(int line) const;
    // The lesson, from 1, whose start is the nearest at or above `line`; 0 above the first.
    int lessonOfLine(int line) const;
    struct Score {
        int questions = 0, right = 0;
    };
    Score scoreOf(int lesson) const;
};
