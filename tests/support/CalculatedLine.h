#pragma once

#include "sales_lines/rules/CalcularLinia.h"

#include <QMetaType>
#include <QString>

// The inputs of a line calculator in their order: cost, units, margin %,
// article discount %, VAT %, surcharge %, net price, gross price, discount %.
struct LineInput {
    double c, u, m, a, i, r, p, v, d;
};
Q_DECLARE_METATYPE(LineInput)

// The eleven values, each to 17 significant digits, for a failure message.
QString ShowLine(const LiniaCalculada& line);
