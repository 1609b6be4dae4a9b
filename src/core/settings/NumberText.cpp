// Number text both ways.
#include "core/settings/NumberText.h"

QString NumberText(int value) {
    return (value >= 0 ? QStringLiteral(" ") : QString()) + QString::number(value);
}

QString NumberText(double value) {
    return (value >= 0 ? QStringLiteral(" ") : QString()) + QString::number(value, 'g', 7);
}

namespace {
bool isDigit(const QString& text, qsizetype at) {
    return at < text.size() && text[at] >= u'0' && text[at] <= u'9';
}

// Moves `at` past the digits there; whether there were any.
bool skipDigits(const QString& text, qsizetype& at) {
    const qsizetype from = at;
    while (isDigit(text, at)) ++at;
    return at > from;
}
} // namespace

double LeadingNumber(const QString& text) {
    // Blanks, a sign, digits with a point among or before them, an exponent.
    qsizetype at = 0;
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t')) ++at;
    const qsizetype from = at;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) ++at;
    bool digits = skipDigits(text, at);
    if (at < text.size() && text[at] == u'.') {
        ++at;
        digits = skipDigits(text, at) || digits;
    }
    if (!digits) return 0;
    if (at + 1 < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        qsizetype exponent = at + 1;
        if (text[exponent] == u'+' || text[exponent] == u'-') ++exponent;
        if (skipDigits(text, exponent)) at = exponent;
    }
    return QStringView(text).sliced(from, at - from).toDouble();
}
