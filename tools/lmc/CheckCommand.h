// `lmc check`: finds the faults in a course that the forgiving lesson player would pass over.
#pragma once

#include <QStringList>
#include <iosfwd>

int CheckCommand(const QStringList& arguments, std::ostream& out, std::ostream& err);

extern const char* const CheckUsage;
