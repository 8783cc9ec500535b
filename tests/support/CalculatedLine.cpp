/*
 * Formats a calculated line so that doubles that differ also print differently.
 */
#include "support/CalculatedLine.h"

#include <QStringList>

QString ShowLine(const LiniaCalculada& line) {
    QStringList texts;
    for (double x : line)
        texts << QString::number(x, 'g', 17);
    return texts.join(QStringLiteral(", "));
}
