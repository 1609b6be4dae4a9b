// Course text as lmc prints it, in its JSON lines and its findings alike.
#pragma once

#include <QString>

// `text` in double quotes, with '"', '\' and every control character escaped as in JSON, so that
// nothing a course holds can move the cursor, clear the screen or set a terminal's title.
QString Quoted(const QString& text);
