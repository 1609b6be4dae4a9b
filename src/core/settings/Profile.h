// This program's own INI profile functions: the reading and writing of keys of one section, as
// the settings file has always been read and written.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Profile {
// The value of `key` in `section`: the text after its "=" up to the first NUL, cut to
// `bufferSize` - 1 characters (no cut when `bufferSize` is 0), then the blanks around it
// removed; `fallback` when the file, the section or the key is missing, or when the file cannot
// be read (not a regular file, larger than 16 MB).
// Section and key names match in any letter case; the first of duplicates counts. Lines end with
// CR LF, LF or CR alone; each line is read as UTF-8 when it is valid UTF-8, else as
// Windows-1252.
QString GetPrivateProfileString(const QString& section, const QString& key, const QString& fallback,
                                int bufferSize, const QString& file);

struct Read {
    QString key;
    QString fallback;
    int bufferSize;
};
// The values of several keys of `section`, in the order asked, each as GetPrivateProfileString
// gives it, from one reading of the file.
QStringList GetPrivateProfileStrings(const QString& section, const QList<Read>& reads,
                                     const QString& file);

// What a write did: done, or why not, naming the file or folder concerned.
struct Written {
    QString problem;   // empty when written
    bool busy = false; // not written because another program held the lock
    explicit operator bool() const { return problem.isEmpty(); }
};

// How long a write waits while another program holds the lock: a quit waits for it (at most
// 10 s, a stopped holder's limit); a save made as the student goes waits not at all, and is
// done at its next chance instead.
enum class LockWait { WhileHeld, Never };

// Sets `key` in `section` to `value`: its line is replaced in place, or added at the end of the
// section; the file, its folder and the section are created when missing. Every other byte of
// the file stays as it was, and the file is replaced whole or not at all: where no temporary
// file can be made beside it (a folder that cannot be written), it is not written. A value
// holding a line break, or any failure to write, gives false.
// The written line is Windows-1252 when the file's lines are and the line reads back the same
// that way, else UTF-8. Only a regular file, or a path where nothing is, is written; a file
// without write permission is not written, whoever runs the program.
Written WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                                  const QString& file);

struct Write {
    QString key;
    QString value;
    bool operator==(const Write& other) const { return key == other.key && value == other.value; }
};
// Sets the keys of `section` in order, byte for byte as that many WritePrivateProfileString
// calls would, but reads and replaces the file once, holding the lock beside it (`file` +
// ".lock", a file that is kept) meanwhile, so that two programs writing at once leave one's
// whole set or the other's. A value holding a line break is passed over and gives false; the
// others are written.
Written WritePrivateProfileStrings(const QString& section, const QList<Write>& writes,
                                   const QString& file, LockWait wait = LockWait::WhileHeld);
} // namespace Profile
