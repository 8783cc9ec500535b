#pragma once

// The four sales documents whose lines the line editor edits: their kind,
// when a line may no longer change, and the stock its lines move.

#include "sales_lines/rules/DocumentVenda.h"
#include "stock/rules/M_Stock.h"

#include <QString>

class FinestraDocument;

struct DocumentLinia {
    const TaulesDocument* taules; // the kind, whose editor shows it
    // "Acceptar" and "Descartar" move its lines along the chain.
    bool ambAcceptar;
    // The line has moved on in the chain, or the document is closed.
    bool (*nomesLectura)(FinestraDocument& finestra, int numero, const QString& empresa, int linia);
    // The document's stock routine for a line's units; none moves no stock.
    MovimentDocument moviment;
    // Whether that line's units moved stock when the document has a stock
    // routine; none: every line's did.
    bool (*liniaMouStock)(int numero, const QString& empresa, int linia) = nullptr;
};

// The document of that kind; none for a kind whose lines it does not edit.
const DocumentLinia* DocumentLinia_Tipus(const TaulesDocument& taules);
