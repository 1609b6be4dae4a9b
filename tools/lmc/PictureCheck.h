// What lmc check says of a picture line's words, which a screen reader speaks and a handout
// prints under the picture.
#pragma once

#include <QString>

struct CourseLine;

// The finding for the picture line `picture`, or an empty text when its words are sound: a
// "|" after the file name with no words after it.
QString PictureWordsFinding(const CourseLine& picture);
