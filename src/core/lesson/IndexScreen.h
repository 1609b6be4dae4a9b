// What the index window shows: the course label and the lesson list with its selection.
// The core fills it; INDEXFRM renders it.
#pragma once

#include <QString>
#include <QStringList>

struct IndexScreen {
    QString LessonDirCaption; // L_LessonDir
    QStringList Lessons;      // the entries of the list, in the order they were added
    int Selected = -1;        // row of the selected entry, -1 for none
};
