#pragma once

#include <QString>
#include <optional>

class QLocale;

namespace platform {

// A number as text in the notation in force (or the one given): plain decimal
// digits, never an exponent (100000, 0.0000001), without group separators,
// in the shortest form of the number read at 15 significant digits (0.1 + 0.2
// gives 0.3).
QString numberToText(double value);
QString numberToText(double value, const QLocale& locale);

// The value as it reads in decimal at 15 significant digits: a product a
// hair away from a decimal number becomes that number (1.005 * 100 gives
// 100.5, not 100.49999999999999).
double asDecimal(double value);

// How many decimals the program keeps at most (derived percentages, units).
constexpr int kFinestDecimals = 5;
// A column of numbers with decimals is a DOUBLE PRECISION, which keeps 15
// significant digits: a value is kept exactly to its decimals only below
// 10^(15 - decimals), 10,000,000,000 at the finest decimals.
double doublePrecisionBound(int decimals);
// A whole-number column is an INTEGER.
constexpr double kIntegerBound = 2147483647.0;

// Reads a typed text as a number: in the notation in force (a point typed
// where the notation writes a comma is read as the decimal point too). None
// for an empty text and for a text that is no number: not finite (inf, nan),
// or beyond what its column keeps exactly to that many decimals.
std::optional<double> textToNumber(const QString& text, int decimals = kFinestDecimals);

} // namespace platform
