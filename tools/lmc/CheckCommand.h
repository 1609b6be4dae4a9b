// `lmc check`: finds the faults in a course that the forgiving lesson player would pass over.
#pragma once

#include <QStringList>
#include <iosfwd>
#include <vector>

int CheckCommand(const QStringList& arguments, std::ostream& out, std::ostream& err);

struct CheckFinding {
    int line; // of the file
    bool error;
    QString message;
    bool note = false; // told, not counted
};
// The findings for a course file of these bytes, in the order of their lines, with a note of
// each full deal's double-dummy results when `doubleDummy` is set. Needs a QGuiApplication:
// pages are measured with the lesson window's font.
std::vector<CheckFinding> CheckCourse(QByteArray bytes, const QString& file,
                                      bool doubleDummy = false);

extern const char* const CheckUsage;
