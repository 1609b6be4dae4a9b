// Number text both ways.
#include "NumberText.h"

#include <QRegularExpression>

// Writes numbers with a blank where a plus sign would stand, and reads the number a text starts
// with: 5 gives " 5", -5 gives "-5".
QString NumberText(int value) {
    return (value >= 0 ? QStringLiteral(" ") : QString()) + QString::number(value);
}

QString NumberText(double value) {
    return (value >= 0 ? QStringLiteral(" ") : QString()) + QString::number(value, 'g', 7);
}

// Text after the number is ignored: "12abc" gives 12, "3e" gives 3, "abc" gives 0.
double LeadingNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral(R"(^[ \t]*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}
