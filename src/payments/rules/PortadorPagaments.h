#pragma once

// Which document of a chain carries its payments, as the stored flags say:
// read when a payments button is pressed and before a payment is written,
// never from what a window showed when it opened.

#include <QString>
#include <QStringList>

// Whether the document carries its chain's payments, as its stored flag says;
// inside a transaction on a server its header row is held until the end.
bool PortaPagaments_Document(const QString& tipus, int numero);
// The documents of the document's chain whose stored flag says they carry
// its payments, by name and number ("Albarà 12").
QStringList Portadors_Pagaments(const QString& tipus, int numero);
// The sentence that names them ("Els pagaments els porta: Albarà 12.") in the
// interface language; empty for none.
QString TextPortadors_Pagaments(const QStringList& portadors);
// The refusal of a payment on a document that does not carry them: "<kind>
// <number> no pot tenir pagaments!" and the sentence that names the carriers,
// in the interface language.
QString RefusDocument_Pagaments(const QString& tipus, int numero);
