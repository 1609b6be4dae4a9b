// Reading a lesson picture file, shared by the lesson window and `lmc play`.
#pragma once

#include <QImage>
#include <QString>

// The picture, or a null image when the file is missing, not a picture, damaged, or claims a
// size too large to hold (its header is checked before any pixels are allocated).
QImage LoadLessonPicture(const QString& path);
