/*
 * Runs the shared deletion dialogue with the note's messages and two callbacks: one undoes and
 * deletes the rows, the other returns the reason for refusing, empty when there is none.
 */
#include "delivery_notes/EsborrarAlbara.h"

#include "delivery_notes/rules/M_Albarans.h"
#include "sales_lines/EsborrarDocument.h"

bool Esborrar_Albara(int numero, const QString& empresa) {
    return Esborrar_Document(
        TaulesAlbara, numero, empresa,
        {"Segur d'esborrar l'Albarà ", "¿Seguro de eliminar el Albarán ",
         "Are you sure to delete Delivery Note ", "No es pot esborrar l'Albarà ",
         "¡¡¡ No se puede eliminar el Albarán ", "Unable to delete Delivery Note "},
        [&] { EsborrarFiles_Albara(numero, empresa); },
        [&] { return RefusarEsborrar_Albara(numero, empresa); });
}
