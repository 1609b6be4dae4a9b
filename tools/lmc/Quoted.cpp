// JSON string escapes, applied to the C0 and C1 control characters and DEL as well.
#include "Quoted.h"

QString Quoted(const QString& text) {
    QString out = QStringLiteral("\"");
    out.reserve(text.size() + 2);
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        switch (code) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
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
            if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
                out += QStringLiteral("\\u%1").arg(int(code), 4, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    return out + u'"';
}
