#pragma once

#include <QString>
#include <optional>

namespace platform {

// A number in the workstation's notation (QLocale()), without group
// separators, in the shortest form that reads back as the same double.
QString numberToText(double value);

// A number typed in the workstation's notation or with a point; none for an
// empty text or one that is not a number.
std::optional<double> textToNumber(const QString& text);

} // namespace platform
