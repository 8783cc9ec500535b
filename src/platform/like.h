#pragma once

#include <QString>

// The LIKE comparison that finds a typed text anywhere in a column, every
// character of the text matching itself ("%", "_" and the backslash too), on
// both engines: "column LIKE ?" + likeEscape, with likeAnywhere(text) bound.
namespace platform {

inline const QString likeEscape = QStringLiteral(" ESCAPE '\\'");

inline QString likeAnywhere(const QString& text) {
    QString pattern = text;
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + pattern + QLatin1Char('%');
}

} // namespace platform
