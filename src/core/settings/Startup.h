// What start-up finds before the index window shows: the program's own folder and, on a first
// run, the introduction text.
#pragma once

#include <QStringList>

// Where an installed program keeps its own files, from its executable's folder: the data
// folder chosen when the build was configured ("../share/lumetrix" in the usual layout).
QString InstalledDataFolder();

// The folder of the program's own files, ending with '/': the executable's folder when it holds
// any of them (the build tree), else `dataFolder` from there (an installed program), else the
// executable's folder.
QString FindProgramFolder(const QString& executableFolder,
                          const QString& dataFolder = InstalledDataFolder());

// Where this run keeps its settings and finds its own files.
struct ProgramFiles {
    QString settingsFile;    // empty when there is none
    QString settingsProblem; // why there is no settings file, when there is none
    QString programFolder;   // ends with '/'
};
ProgramFiles LocateProgramFiles(const QString& executableFolder);

// The lines of INTRO.NFO in `programFolder`; none when it is missing or unreadable.
QStringList ReadIntroduction(const QString& programFolder);
