// `lmc check`: finds the faults in a course that the forgiving lesson player would pass over.
#pragma once

#include <QString>
#include <QStringList>
#include <iosfwd>

int CheckCommand(const QStringList& arguments, std::ostream& out, std::ostream& err);

// What `lmc check --help` prints: the command line and every finding.
QString CheckUsage();
