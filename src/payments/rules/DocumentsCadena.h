#pragma once

// The links of a payment chain as the payment routines read them, for the
// current firm.

#include <QString>
#include <QVector>
#include <optional>
#include <utility>

// The delivery notes whose lines serve the order, ascending.
QVector<int> AlbaransDeComanda(int comanda);
// The invoice that took the note; none while the note is not invoiced. A
// stored invoice number that is no number is error 13.
std::optional<int> FacturaDeAlbara(int albara);
// Every document of the document's chain, itself first: the orders, delivery
// notes and invoices linked to it and, through them, to each other, by kind
// letter ("P", "A", "F") and number.
QVector<std::pair<QString, int>> DocumentsCadena(const QString& tipus, int numero);
