// `lmc new`: a course skeleton made from the deals of a PBN file.
#pragma once

#include <QStringList>
#include <iosfwd>

int NewCommand(const QStringList& arguments, std::ostream& out, std::ostream& err);
