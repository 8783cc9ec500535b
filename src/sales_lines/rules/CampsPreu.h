#pragma once

// The price fields of a line-entry panel and what leaving each recomputes:
// the cost, the line discount, the margin %, the net and the gross unit price.
// Their boxes are named "TXT_" root "_" and the panel's suffix; the calculator
// knows each by its root and the suffix of the calculator's names (the line
// discount's root is "DTE" there, "DESCOMPTE" in the box's name).

#include "sales_lines/rules/CalcularLinia.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct SortidaPreu {
    linia::Valor element;
    QByteArray caixa;
};

struct CampPreu {
    QByteArray caixa;
    QString clau;                // the field name the calculator is called with
    bool nomesSiCanvia;          // else: whenever an article is in the panel
    QList<SortidaPreu> sortides; // the other four, each from its element
};

// In the order cost, discount, margin %, net price, gross price.
QList<CampPreu> CampsPreu(const char* sufixCaixa, const char* sufixClau);
