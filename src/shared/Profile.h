// This program's own INI profile functions: the reading and writing of one key of one section,
// as the settings file has always been read and written.
#pragma once

#include <QString>

namespace Profile {
// The value of `key` in `section`: the text after its "=" cut to `bufferSize` - 1 characters
// (no cut when `bufferSize` is 0), then the blanks around it removed; `fallback` when the file,
// the section or the key is missing.
// Section and key names match in any letter case; the first of duplicates counts.
QString GetPrivateProfileString(const QString& section, const QString& key, const QString& fallback,
                                int bufferSize, const QString& file);

// Sets `key` in `section` to `value`: its line is replaced in place, or added at the end of the
// section; the file, its folder and the section are created when missing. Every other byte of
// the file stays as it was, and the file is replaced whole or not at all. A value holding a line
// break, or any failure to write, returns false.
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file);
} // namespace Profile
