#include "purchases/EsborrarAlbCompra.h"

#include "purchases/rules/M_AlbCompres.h"
#include "sales_lines/EsborrarDocument.h"

bool Esborrar_AlbCompra(const QString& numero, const QString& empresa) {
    return Esborrar_Document(
        TaulesAlbCompra, numero, empresa,
        {"Segur d'esborrar l'Albarà de compra ", "¿Seguro de eliminar el Albarán de compra ",
         "Are you sure to delete Purchase Note ", "No es pot esborrar l'Albarà de compra ",
         "¡¡¡ No se puede eliminar el Albarán de compra ", "Unable to delete Purchase Note "},
        [&] { EsborrarFiles_AlbCompra(numero, empresa); },
        [&] { return RefusarEsborrar_AlbCompra(numero, empresa); });
}
