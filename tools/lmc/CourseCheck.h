// The course check: a course loaded as the program loads it, every line read as the player would
// read it, and what the player would do wrong reported at the line of the file to fix.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

struct CheckFinding {
    int line; // of the file
    bool error;
    QString message;
    bool note = false; // told, not counted
};

struct CourseCheck {
    bool loaded = true;
    QString reason;                     // when it does not load: why, in the loader's words
    int reasonLine = 0;                 // the line of the file where the load stopped; 0 for none
    std::vector<CheckFinding> findings; // in the order of their lines
};

// The check of a course file of these bytes, with a note of each full deal's double-dummy
// results when `doubleDummy` is set. Needs a QGuiApplication: pages are measured with the
// lesson window's font.
CourseCheck CheckCourse(QByteArray bytes, const QString& file, bool doubleDummy = false);
