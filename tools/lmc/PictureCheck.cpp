// The check of a picture's words.
#include "PictureCheck.h"

#include "Quoted.h"
#include "core/course/CourseLine.h"

// Finds a picture line that has the mark for words but only blanks after it; a line without the
// mark passes. The message quotes the name and gives a sample line with words.
QString PictureWordsFinding(const CourseLine& picture) {
    if (!picture.described || !picture.words.trimmed().isEmpty()) return {};
    using namespace CourseMarkup;
    // One arg call with three values fills both places of %2 and leaves a "%2" inside the
    // picture's name alone.
    return QStringLiteral("picture %1 has a %2 but no words after it: a screen reader says only "
                          "\"Picture\" and the file name; write what the picture shows, as in "
                          "%3, or take the %2 away")
        .arg(Quoted(picture.name), Quoted(QString(PictureWordsMark)),
             Quoted(PictureLine(picture.name, QStringLiteral("the four players at the table"))));
}
