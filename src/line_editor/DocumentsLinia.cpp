/*
 * Tells the line editor how each sales document treats its lines: when a line is read-only, which
 * stock movement it makes and which lines made one. The functions above the table adapt each
 * document's own rule to one signature, and DocumentLinia_Tipus picks the row.
 */
#include "line_editor/DocumentsLinia.h"

#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/rules/M_Factures.h"
#include "orders/rules/M_Comandes.h"
#include "platform/db.h"
#include "quotes/rules/M_Pressupostos.h"
#include "sales_lines/FinestraDocument.h"
#include "stock/rules/M_Stock.h"

namespace {

bool PressupostNomesLectura(FinestraDocument&, int numero, const QString& empresa, int linia) {
    return EstatLinia_Pressupost(numero, empresa, linia);
}

bool ComandaNomesLectura(FinestraDocument&, int numero, const QString& empresa, int linia) {
    return LiniaAmbServides_Comanda(numero, empresa, linia);
}

// A line served from an order, or any line of a closed note. A Null order
// link counts as none.
bool AlbaraNomesLectura(FinestraDocument& finestra, int numero, const QString& empresa, int) {
    // Read from the window's current row, so the record must stand on the line being edited; the
    // number and firm given serve only for the note's state.
    const QVariant comanda = finestra.RecordsetLinies()->value(QStringLiteral("COMANDA_AL"));
    return comanda.toInt() != 0 || Estat_Albara(numero, empresa);
}

bool FacturaNomesLectura(FinestraDocument&, int numero, const QString& empresa, int) {
    return TeAlbarans_Factura(numero, empresa);
}

const DocumentLinia kDocuments[] = {
    {&TaulesPressupost, true, PressupostNomesLectura, nullptr},
    {&TaulesComanda, true, ComandaNomesLectura, nullptr},
    {&TaulesAlbara, false, AlbaraNomesLectura, MovimentStock_Albara},
    {&TaulesFactura, false, FacturaNomesLectura, MovimentStock_Factura, LiniaMouStock_Factura},
};

} // namespace

// Matches by address, not content: a copy of a TaulesDocument finds nothing and gives nullptr. The
// row returned is static and is not to be freed.
const DocumentLinia* DocumentLinia_Tipus(const TaulesDocument& taules) {
    for (const DocumentLinia& document : kDocuments)
        if (document.taules == &taules)
            return &document;
    return nullptr;
}
