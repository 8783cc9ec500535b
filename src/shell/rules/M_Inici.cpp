/*
 * Hands core the six document kinds and, after a log-in, clears what an earlier run left behind
 * for the kinds TipusDocuments returns, so FixarTipus_Documents has to run before
 * AlliberarSessioAnterior.
 */
#include "shell/rules/M_Inici.h"

#include "core/Bloquejos.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/rules/M_Factures.h"
#include "orders/rules/M_Comandes.h"
#include "purchases/rules/M_AlbCompres.h"
#include "quotes/rules/M_Pressupostos.h"
#include "stock/rules/M_AlbMag.h"

void FixarTipus_Documents() {
    FixarTipusDocuments({&TipusPressupost, &TipusComanda, &TipusAlbara, &TipusFactura,
                         &TipusAlbCompra, &TipusAlbMag});
}

void AlliberarSessioAnterior() {
    EsborrarBloquejosIBuits_Equip(TipusDocuments());
}
