#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

namespace platform {

// The short numeric date of the notation in force (14/12/2026 in Catalan,
// Spanish and British English); see platform/notation.h.
QString shortDateFormat();

// How many decimals a display format shows at most ("#,##0.00" shows 2).
int formatDecimals(const QString& pattern);

// Formats a value with a display format of the kind the layouts and print
// routines give ("#,##0.00", "#,##0.00;; "), in the locale's number form.
//
// A format has up to three sections separated by ";": positive, negative and
// zero. An empty or missing negative section prints a negative value with the
// positive section and a minus sign; an empty or missing zero section prints
// zero with the positive section. The zero section is chosen for a value that
// rounds to zero at the format's decimals. In a number section "0" is a digit
// that always prints, "#" one that prints only when significant, "." the
// decimal separator, "," between digits the grouping, "%" multiplies by 100;
// any other character, text between double quotes and a character after "\"
// print as they are. The locale gives the decimal and grouping characters.
//
// Without a format a number prints as numberToText writes it (plain digits,
// up to 15 significant digits), a date in the short numeric form, a date and time
// followed by its time of day, and anything else as text; a
// Null or invalid value prints as empty text. A value that is not a number
// ignores the format.
QString format(const QVariant& value, const QString& pattern = {},
               const QLocale& locale = QLocale());

} // namespace platform
