#pragma once

// The links of a payment chain as the payment routines read them, for the
// current firm.

#include <QVector>
#include <optional>

// The delivery notes whose lines serve the order, ascending.
QVector<int> AlbaransDeComanda(int comanda);
// The invoice that took the note; none while the note is not invoiced. A
// stored invoice number that is no number is error 13.
std::optional<int> FacturaDeAlbara(int albara);
