// Finding the program's own files.
#include "core/settings/Startup.h"

#include "core/course/TextFile.h"
#include "core/settings/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QStringList OwnFiles{QStringLiteral("LUMETRIX.TXT"), QStringLiteral("INTRO.NFO"),
                           QStringLiteral("lmx-glos.txt")};

// One file is enough. Names are appended as they stand, so `folder` must end with '/'.
bool holdsOwnFiles(const QString& folder) {
    for (const QString& name : OwnFiles)
        if (QFileInfo::exists(folder + name)) return true;
    return false;
}
} // namespace

QString InstalledDataFolder() {
    return QStringLiteral(LUMETRIX_DATA_FOLDER);
}

QString FindProgramFolder(const QString& executableFolder, const QString& dataFolder) {
    const QString beside = executableFolder + u'/';
    if (holdsOwnFiles(beside)) return beside;
    // cleanPath folds the ".." and drops a closing slash, so one is added: "/usr/bin" with
    // "../share/lumetrix" gives "/usr/share/lumetrix/". A full path in `dataFolder` is taken as it
    // is.
    const QString installed = QDir::cleanPath(QDir(executableFolder).filePath(dataFolder)) + u'/';
    return holdsOwnFiles(installed) ? installed : beside;
}

ProgramFiles LocateProgramFiles(const QString& executableFolder) {
    // Having no settings folder stops nothing here: the reason travels on in the result.
    const UserFolder settings = SettingsFileLocation();
    return {settings.path, settings.problem, FindProgramFolder(executableFolder)};
}

QStringList ReadIntroduction(const QString& programFolder) {
    return TextFile::read(programFolder + QStringLiteral("INTRO.NFO")).lines;
}
