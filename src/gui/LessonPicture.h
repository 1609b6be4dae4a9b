// Reading a lesson picture file, shared by the lesson window and `lmc play`.
#pragma once

#include <QImage>
#include <QString>

// The picture, or a null image when the file is missing, not a picture, damaged, or would cost
// more to read than a picture may: BMP, PNG, JPEG and GIF files of at most 64 MB and 16 million
// pixels are read, within 64 MB for the pixels. Only what is shown is decoded (a PNG's text and
// other ancillary chunks, a JPEG's metadata segments, a GIF's comments and later frames are
// passed over), and the work is bounded: a PNG whose image data inflates to more than its
// pixels need, a JPEG of more scans than its size allows, or a GIF whose data is more than twice
// its pixels fails to load. A 16-bit PNG is decoded to 8 bits a channel, within the same
// memory.
QImage LoadLessonPicture(const QString& path);
