// JSON string escapes, applied to the C0 and C1 control characters, DEL and the characters that
// change the direction of text as well.
#include "Quoted.h"

namespace {
// The marks and overrides that reorder the text after them on a terminal that follows them.
bool isDirectionControl(char16_t code) {
    return code == 0x061C || code == 0x200E || code == 0x200F ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

QString escaped(const QString& text, bool quoted) {
    QString out;
    out.reserve(text.size() + 2);
    if (quoted) out += u'"';
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        switch (code) {
        case u'"':
            out += quoted ? QLatin1String("\\\"") : QLatin1String("\"");
            break;
        case u'\\':
            out += quoted ? QLatin1String("\\\\") : QLatin1String("\\");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (code < 0x20 || (code >= 0x7F && code <= 0x9F) || isDirectionControl(code))
                out += QStringLiteral("\\u%1").arg(int(code), 4, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    if (quoted) out += u'"';
    return out;
}
} // namespace

QString Quoted(const QString& text) {
    return escaped(text, true);
}

QString Escaped(const QString& text) {
    return escaped(text, false);
}
