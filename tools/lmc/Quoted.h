// Course text as lmc prints it, in its JSON lines and its findings alike.
#pragma once

#include <QString>

// `text` in double quotes, with '"', '\' and every control character escaped as in JSON, so that
// nothing a course holds can move the cursor, clear the screen, set a terminal's title or turn
// the rest of a line around.
QString Quoted(const QString& text);
// The same escapes of control and direction characters in a message, without the quotes.
QString Escaped(const QString& text);
