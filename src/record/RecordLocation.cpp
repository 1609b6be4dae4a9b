// The record's place from the environment.
#include "record/RecordLocation.h"

#include "core/settings/Settings.h"

#include <QDir>

// Turns two folder settings into either a record path or a message for the student, never both;
// the overload without arguments feeds it the environment.
RecordLocation FindRecordLocation(const QString& xdgDataHome, const QString& home) {
    const QString dataFolder = XdgFolder(xdgDataHome, home, QStringLiteral(".local/share"));
    if (dataFolder.isEmpty())
        return {{},
                QStringLiteral("No record of your answers is kept in this run: neither "
                               "XDG_DATA_HOME nor HOME names a folder to keep it in.")};
    // cleanPath folds doubled slashes: a data folder of "/data/" gives
    // "/data/lumetrix/record.sqlite".
    return {QDir::cleanPath(dataFolder + QStringLiteral("/lumetrix/record.sqlite")), {}};
}

// An unset variable arrives as a null string, which also counts as empty.
RecordLocation FindRecordLocation() {
    return FindRecordLocation(qEnvironmentVariable("XDG_DATA_HOME"), qEnvironmentVariable("HOME"));
}
