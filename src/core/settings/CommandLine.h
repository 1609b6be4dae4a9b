// What the tutor's command line asks for: its version, its usage, or the windows, with a
// course file to open. Read before any window exists, so that the version and the usage need
// no display.
#pragma once

#include <QStringList>

struct CommandLine {
    enum class Action { Run, Version, Help, Misuse };
    Action action = Action::Run;
    QString course;  // Run: the course file to open as Load opens it (a full path), or none
    QString problem; // Misuse: what was wrong, in a few words
};

// Reads the arguments after the program's name. The toolkit's own options (-platform NAME,
// -style NAME, ...) are passed over with their values, for the toolkit to read.
CommandLine ReadCommandLine(const QStringList& arguments);

// The usage, as --help prints it.
QString UsageText();
// The version line, as --version prints it.
QString VersionText();
