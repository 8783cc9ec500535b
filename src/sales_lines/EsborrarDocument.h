#pragma once

// The questions and boxes of a sales document's deletion, asked and shown by
// the windows around the document rules.

#include "sales_lines/rules/DocumentVenda.h"

#include <QString>
#include <QVariant>
#include <functional>

// The delete questions: OK and Cancel, no icon, title "Pelvanor"; true on OK.
bool Preguntar_Document(const QString& text);
// "Segur d'esborrar la línia " and the line number, in the interface language.
bool PreguntarEsborrarLinia_Document(int linia);
// A document that could not be deleted: the text of the interface language,
// the number and " !!!" (empty for a language other than 0, 1 and 2), OK
// button, title "Pelvanor"; pending window events run after it. A reason,
// when given, follows on a line of its own.
void AvisarNoEsborrat_Document(const char* ca, const char* es, const char* en,
                               const QVariant& numero, const QString& motiu = {});

// The texts of a document's deletion from its list, in Catalan, Spanish and
// English: the question and the refusal, each followed by the number and its
// ending ("... 7 ?", "... 7 !!!").
struct TextsEsborrar {
    const char* preguntaCa;
    const char* preguntaEs;
    const char* preguntaEn;
    const char* refusCa;
    const char* refusEs;
    const char* refusEn;
};

// Deletes a whole document from its list: the question (Preguntar_Document);
// on OK the deletion under its lock (EsborrarBloquejat_Document), then its
// box: the lock's while the document is open anywhere, the reason refusat gave
// with the critical icon and title "Pelvanor", or after any other failure
// AvisarNoEsborrat_Document, with the full disk as its reason where that was
// the failure; a failure a routine inside raised in its place (the stock
// engine's refusal) is told first in its own box. True when the document was
// deleted.
bool Esborrar_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa,
                       const TextsEsborrar& texts, const std::function<void()>& esborrar = {},
                       const std::function<QString()>& refusat = {});
