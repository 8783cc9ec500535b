#pragma once

// Purchase delivery notes: a header (ALBCOMPRACAP), numbered lines
// (ALBCOMPRALIN) and a VAT footer (ALBCOMPRAPEU) of the current firm. Unlike
// the sales documents, a note's number is text: queries compare it as text,
// and only numbers made of digits alone take part in numbering new notes.

#include "core/Consultes.h"
#include "sales_lines/DocumentVenda.h"

#include <QDate>
#include <QString>
#include <array>

extern const TaulesDocument TaulesAlbCompra;

// The lock kind of a purchase note open for editing.
inline constexpr const char* BloqueigAlbCompra = "C";

// The number of the note that the purchase note window shows: set by the
// list before it opens the window and by an accepted change of number.
inline QString AlbCompraActual;

// Inserts a header for the current firm, dated that day, with the firm's next
// number (taking the next one when another workstation took it meanwhile),
// and returns the number; error 1010 "Empresa" when there is no current firm.
// No lock is taken.
QString Crear_AlbCompra(const QDate& avui = QDate::currentDate());
// 1 + the greatest of the firm's numbers made of digits alone ("007" counts as
// 7), in plain digits however long; "1" when the firm has none.
QString SeguentNumero_AlbCompra(const QString& empresa);

// Deletes a whole note from the list: asks, then under the note's lock
// deletes footer, lines and header (Esborrar_Document). The stock the lines
// brought in stays.
bool Esborrar_AlbCompra(const QString& numero, const QString& empresa);

bool TeLinies_AlbCompra(const QString& numero, const QString& empresa);
bool Existeix_AlbCompra(const QString& numero, const QString& empresa);
// Whether the note is marked OK (closed); false when it does not exist.
bool Tancat_AlbCompra(const QString& numero, const QString& empresa);

// The header as the print reads it: 0 number, 1 firm, 2 date in the short
// numeric form, 3 supplier's tax number, 4 remarks trimmed; Null gives an
// empty text, and a note that does not exist five empty texts.
using DadesAlbCompra = std::array<QString, 5>;
DadesAlbCompra DadesCapcalera_AlbCompra(const QString& numero, const QString& empresa);

// The queries of the note window, on AlbCompraActual and EmpresaActual as
// they stand: the header row, the lines by line number, the footer by VAT
// type.
ConsultaSql SqlCapcalera_AlbCompra();
ConsultaSql SqlLinies_AlbCompra();
ConsultaSql SqlPeu_AlbCompra();
