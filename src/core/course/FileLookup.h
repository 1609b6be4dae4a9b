// Finds a file that a Windows-made course names: in any letter case, with '\' between folders.
#pragma once

#include <QString>

// `folder` ends with '/'. Returns the path of the file as found, or folder + name (with '/')
// when no such file exists in any letter case.
QString FindFile(const QString& folder, const QString& name);
