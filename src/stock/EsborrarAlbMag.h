#pragma once

// The questions and boxes of a transfer note's deletion, asked and shown by
// the transfer-note windows around its rules (stock/rules/M_AlbMag.h).

#include <QString>

// Asks in the interface language, then, under the note's lock, deletes its
// lines and its header and moves every line's units back from the destination
// to the origin, in one transaction. A note open for editing anywhere is
// refused with the lock box. Any failure leaves note, lines and stock whole
// and is reported in a box ("No es pot esborrar l'Albarà ..."), after the
// stock engine's own box when it refused a move. Raises nothing. True when the
// note was deleted.
bool Esborrar_AlbMag(int numero, const QString& empresa);

// The question before a line is deleted, in the interface language; true on
// OK. Asked before the transaction of the delete begins.
bool PreguntarEsborrarLinia_AlbMag(int linia);
