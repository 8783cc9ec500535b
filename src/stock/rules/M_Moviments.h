#pragma once

// The movement history's query.

#include "core/Consultes.h"

#include <QDate>
#include <QString>

// What the movement search window filters by. A text of exactly "%" filters
// nothing; any other, the empty text included, must be contained. A null date
// gives no bound.
struct FiltresMoviments {
    QString article = QStringLiteral("%");
    QString descripcio = QStringLiteral("%");
    QDate desde;
    QDate fins;
};

// The search window's defaults on that day: any article and description,
// from the same day of the previous month (its last day when that month is
// shorter) to the day itself.
FiltresMoviments FiltresInicials_Moviments(const QDate& avui);

// The current firm's movements with their article's and warehouse's
// descriptions (rows whose article or warehouse is missing are left out),
// from the first day 00:00 up to, not including, the day after the last day,
// sorted by date and article. The list's own filter, when not empty, must be
// contained in the article code too.
ConsultaSql SqlLlista_Moviments(const QString& filtreArticle, const FiltresMoviments& filtres);
