#pragma once

// The questions and boxes of a quote's deletion, asked and shown by the quote
// windows around its rules (quotes/rules/M_Pressupostos.h).

#include <QString>

// The question before a line is deleted, in the interface language; true on OK.
bool PreguntarEsborrarLinia_Pressupost(int linia);
// Both: asks, then deletes the line unless it is accepted.
void EsborrarLinia_Pressupost(int numero, const QString& empresa, int linia);

// Asks, then, under the quote's lock, deletes the footer, the lines (accepted
// ones too) and the header in one transaction (Esborrar_Document). A quote
// open for editing anywhere is refused with the lock box; a failure is rolled
// back and reported in a box. True when the quote was deleted.
bool Esborrar_Pressupost(int numero, const QString& empresa);
