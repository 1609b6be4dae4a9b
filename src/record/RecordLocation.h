// Where the student's record is kept: lumetrix/record.sqlite in the user's data folder.
#pragma once

#include <QString>

struct RecordLocation {
    QString path;    // the record file; empty when no folder can be named
    QString message; // why there is none
};

// The data folder is $XDG_DATA_HOME when it is an absolute path (a relative one is ignored, as
// the XDG rules say), else $HOME/.local/share.
RecordLocation FindRecordLocation(const QString& xdgDataHome, const QString& home);
// The same from this process's environment.
RecordLocation FindRecordLocation();
