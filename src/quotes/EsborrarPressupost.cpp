/*
 * Puts the user's confirmation in front of the quote's deletions. A line goes through the shared
 * line question and then the conditional delete in the quote rules; a whole quote is left to
 * Esborrar_Document, which gets the quote's tables and texts.
 */
#include "quotes/EsborrarPressupost.h"

#include "quotes/rules/M_Pressupostos.h"
#include "sales_lines/EsborrarDocument.h"

bool PreguntarEsborrarLinia_Pressupost(int linia) {
    return PreguntarEsborrarLinia_Document(linia);
}

void EsborrarLinia_Pressupost(int numero, const QString& empresa, int linia) {
    if (PreguntarEsborrarLinia_Pressupost(linia))
        EsborrarLiniaNoAcceptada_Pressupost(numero, empresa, linia);
}

bool Esborrar_Pressupost(int numero, const QString& empresa) {
    // Question first, then refusal, each in Catalan, Spanish and English. The texts end in a space
    // or lead-in for the quote's number.
    return Esborrar_Document(
        TaulesPressupost, numero, empresa,
        {"Segur d'esborrar el Pressupost ", "¿Seguro de eliminar el Presupuesto ",
         "Are you sure to delete Proposal ", "No es pot esborrar el Pressupost ",
         "¡¡¡ No se puede eliminar el Presupuesto ", "Unable to delete Proposal "});
}
