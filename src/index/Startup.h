// What start-up finds before the index window shows: the program's own folder and, on a first
// run, the introduction text.
#pragma once

#include <QStringList>

// The folder of the program's own files, ending with '/': the executable's folder, or for an
// installed program, whose executable's folder holds none of them, ../share/lumetrix/ beside it.
QString FindProgramFolder(const QString& executableFolder);

struct ProgramState;
// Where this run keeps its settings and finds its own files.
void LocateProgramFiles(ProgramState& state, const QString& executableFolder);

// The lines of INTRO.NFO in `programFolder`; none when it is missing or unreadable.
QStringList ReadIntroduction(const QString& programFolder);
