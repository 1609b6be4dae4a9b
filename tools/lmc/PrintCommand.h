// `lmc print`: hand records and lesson handouts as a PDF file.
#pragma once

#include <QStringList>
#include <iosfwd>

int PrintCommand(const QStringList& arguments, std::ostream& out, std::ostream& err);

extern const char* const PrintUsage;
