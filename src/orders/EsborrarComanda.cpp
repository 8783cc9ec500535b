/*
 * Gives the shared document deletion what is particular to an order: its texts, its delete step
 * and its payments check.
 */
#include "orders/EsborrarComanda.h"

#include "orders/rules/M_Comandes.h"
#include "payments/rules/M_Pagaments.h"
#include "sales_lines/EsborrarDocument.h"

bool Esborrar_Comanda(int numero, const QString& empresa) {
    // Three questions, then three refusals, each in Catalan, Spanish and English. The lambdas hold
    // the parameters by reference, so they must not outlive this call.
    return Esborrar_Document(
        TaulesComanda, numero, empresa,
        {"Segur d'esborrar la Comanda ", "¿Seguro de eliminar el Pedido ",
         "Are you sure to delete Order ", "No es pot esborrar la Comanda ",
         "¡¡¡ No se puede eliminar el Pedido ", "Unable to delete Order "},
        [&] { EsborrarFiles_Comanda(numero, empresa); },
        [&] { return RefusarPerPagaments_Document(QString::fromLatin1(PagamentComanda), numero); });
}

bool PreguntarEsborrarLinia_Comanda(int linia) {
    return PreguntarEsborrarLinia_Document(linia);
}
