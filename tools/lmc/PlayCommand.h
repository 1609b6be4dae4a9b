// `lmc play`: plays a course as the lesson window would, one JSON line per action.
#pragma once

#include <QStringList>
#include <iosfwd>

int PlayCommand(const QStringList& arguments, std::istream& in, std::ostream& out,
                std::ostream& err);

extern const char* const PlayUsage;
