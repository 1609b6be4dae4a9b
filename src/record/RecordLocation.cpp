// The record's place from the environment.
#include "record/RecordLocation.h"

#include <QDir>

RecordLocation FindRecordLocation(const QString& xdgDataHome, const QString& home) {
    QString dataFolder;
    if (QDir::isAbsolutePath(xdgDataHome))
        dataFolder = xdgDataHome;
    else if (QDir::isAbsolutePath(home))
        dataFolder = home + QStringLiteral("/.local/share");
    else
        return {{}, QStringLiteral("No record of your answers is kept in this run: neither "
                                   "XDG_DATA_HOME nor HOME names a folder to keep it in.")};
    return {QDir::cleanPath(dataFolder + QStringLiteral("/lumetrix/record.sqlite")), {}};
}

RecordLocation FindRecordLocation() {
    return FindRecordLocation(qEnvironmentVariable("XDG_DATA_HOME"), qEnvironmentVariable("HOME"));
}
