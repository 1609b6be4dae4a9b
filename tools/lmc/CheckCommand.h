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
};
// The findings for a course file of these bytes, in the order of their lines. Needs a
// QGuiApplication: pages are measured with the lesson window's font.
std::vector<CheckFinding> CheckCourse(QByteArray bytes, const QString& file);

extern const char* const CheckUsage;
