// `lmc record`: prints the student's record, or forgets one course's.
#pragma once

#include <QStringList>
#include <iosfwd>

int RecordCommand(const QStringList& arguments, std::ostream& out, std::ostream& err);

extern const char* const RecordUsage;
