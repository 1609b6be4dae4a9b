// `lmc pbn`: the deals a course shows, written as a PBN file.
#pragma once

#include <QStringList>
#include <iosfwd>

int PbnCommand(const QStringList& arguments, std::ostream& out, std::ostream& err);
