/*
 * Fits the shared document deletion to transfer notes: it supplies their tables, the question and
 * failure texts in three languages, and the rule that removes the note, which Esborrar_Document
 * runs after the question.
 */
#include "stock/EsborrarAlbMag.h"

#include "core/Errors.h"
#include "sales_lines/EsborrarDocument.h"
#include "stock/rules/M_AlbMag.h"

bool Esborrar_AlbMag(int numero, const QString& empresa) {
    // The lines' units go back from the destination to the origin.
    return Esborrar_Document(
        TaulesAlbMag, numero, empresa,
        {"Segur d'esborrar l'Albarà ", "¿Seguro de eliminar el Albarán ",
         "Are you sure to delete Delivery Note ", "No es pot esborrar l'Albarà ",
         "¡¡¡ No se puede eliminar el Albarán ", "Unable to delete Delivery Note "},
        [&] { EsborrarNota_AlbMag(numero, empresa); });
}

bool PreguntarEsborrarLinia_AlbMag(int linia) {
    return PreguntarEsborrarLinia_Document(linia);
}
