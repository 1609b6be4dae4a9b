// The settings file: which course was open, where in it the student was, and the font sizes,
// kept in section "Parameters" of Lumetrix.INI from one run to the next.
#pragma once

#include "core/settings/Profile.h"

#include <QString>
#include <initializer_list>

// The items the settings file remembers from one run to the next.
struct RememberedItems {
    double LessonFontSize = 0;   // points; 0 while nothing is stored
    double GlossaryFontSize = 0; // points; 0 while nothing is stored
    QString CoursePath;          // ends with '/'
    QString CourseName;
    int LessonTop = 0;
    int LessonNumber = 0;
    QString LessonCaption;
    int RightCount = 0; // written by the lesson window, never read back
};

// Where this run keeps its settings: the file, or why there is none.
struct SettingsPlace {
    QString file;    // full path of Lumetrix.INI; empty when there is none
    QString problem; // why there is no settings file, when there is none
};

// A folder of the user's, or why there is none.
struct UserFolder {
    QString path;
    QString problem; // empty when there is a path
};
// A user folder by the XDG base directory rules: `named`, the variable's value, when it is a full
// path (a relative one is ignored, as the rules say), else `underHome` in `home`; empty when
// neither is a full path.
QString XdgFolder(const QString& named, const QString& home, const QString& underHome);
// The user's configuration folder by the XDG base directory rules: $XDG_CONFIG_HOME when it is
// a full path, a relative one ignored as the rules say; else `.config` in $HOME. With no usable
// HOME there is none: nothing is then written outside the user's own space.
UserFolder ConfigurationFolder();

// Where the settings file lives on this platform: `lumetrix/Lumetrix.INI` in the user's
// configuration folder.
UserFolder SettingsFileLocation();

// Reads the seven remembered items from `file`, reading it once; RightCount is never read.
RememberedItems ReadSettings(const QString& file);

enum class SettingsWriter { IndexWindow, LessonWindow };
// Writes the items back: the index window writes seven keys, the lesson window those and
// "Number Right". One call is one change of the file, under its lock; the result says whether
// it was written, and why not. A write that fails leaves the file as it was. With no settings
// file (place.file empty) nothing is written and the result gives place.problem.
// The keys of several writers go in the order given, as one change of the file: a quit from the
// lesson window passes the lesson window's writer, then the index window's, so that two
// programs quitting at once leave one quit's whole set or the other's.
Profile::Written WriteSettings(const RememberedItems& items,
                               std::initializer_list<SettingsWriter> writers,
                               const SettingsPlace& place,
                               Profile::LockWait wait = Profile::LockWait::WhileHeld);
// The keys and values those writers write, in order: what the file would be given.
QList<Profile::Write> SettingsWrites(const RememberedItems& items,
                                     std::initializer_list<SettingsWriter> writers);
