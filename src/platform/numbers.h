#pragma once

#include <QString>
#include <optional>

namespace platform {

// A number in the workstation's notation (QLocale()), without group
// separators, in the shortest form that reads back as the same double.
QString numberToText(double value);

// The value as it reads in decimal at 15 significant digits: a product a
// hair away from a decimal number becomes that number (1.005 * 100 gives
// 100.5, not 100.49999999999999).
double asDecimal(double value);

// A number typed in the workstation's notation or with a point; none for an
// empty text or one that is not a number.
std::optional<double> textToNumber(const QString& text);

} // namespace platform
