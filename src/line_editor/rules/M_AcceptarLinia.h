#pragma once

// Moving a quote or order line one step along the sales chain, and back: a
// quote line accepted into the customer's order of the day (or delivery note
// of the day with orders switched off), an order line served whole into the
// customer's delivery note of the day; "Descartar" takes that copy away
// again. The line editor asks first and shows what comes back.

#include "sales_lines/rules/LiniaVenda.h"

#include <QString>
#include <optional>

// The source line and its document as the document's window holds them.
struct OrigenLinia {
    const TaulesDocument* document = nullptr; // its kind: a quote or an order
    int numero = 0;
    QString empresa;
    QString client;
    QString nomClient;
    bool iva = false;
    bool recarrec = false;
    int linia = 0;
    LiniaVenda valors; // as the editor shows it, copied into the next document
};

// The question asked before "Acceptar" (acceptar) or "Descartar" on a line
// of that kind, a quote or an order.
QString Pregunta_DetallLinia(bool acceptar, const TaulesDocument& document);

// "Acceptar" (acceptar) or "Descartar" on the line: every write in one
// transaction, run again when another workstation's meets it (EnTransaccio).
// The refusal to show once it has ended, none when done or when there was
// nothing to do. A failure is rolled back and raised; an existing order or
// delivery note that it would write lines into or delete lines from
// while an editor holds it, here or on another workstation, is such a
// failure: the lock's error 1010, and nothing is written.
std::optional<QString> Ordre_DetallLinia(const OrigenLinia& origen, bool acceptar);
