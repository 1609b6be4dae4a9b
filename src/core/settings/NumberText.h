// Numbers as the settings file holds them: a blank before a number that is not negative.
#pragma once

#include <QString>

QString NumberText(int value);
// The shortest form with at most 7 significant digits, without a point when whole.
QString NumberText(double value);
// The decimal number the text begins with, blanks before it skipped; 0 when there is none.
double LeadingNumber(const QString& text);
