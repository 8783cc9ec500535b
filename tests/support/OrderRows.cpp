/*
 * Writes order, quote and delivery-note rows one by one and reads back the columns that link them.
 * Headers, lines and footers come from separate calls, and no helper here checks that a linked row
 * exists or that amounts agree, so a test adds each row it needs. The quote helpers work on kFirm
 * alone.
 */
#include "support/OrderRows.h"

#include "core/Principal.h"
#include "support/ReferringRows.h"

namespace order_rows {

void addOrder(int number, const QString& firm, const QString& customer, const QDate& date,
              int complete) {
    Connexio.execute("INSERT INTO COMANDACAP (NUMALB_CC, EMPRESA_CC, DATA_CC, CLIENT_CC, "
                     "ESTAT_CC) VALUES (?, ?, ?, ?, ?)",
                     {number, firm, date.toString(Qt::ISODate), customer, complete});
}

// Units and served are variants so that a test can also store Null. The net amount is 10 whatever
// the units.
void addLine(int order, int line, QVariant units, QVariant served, const QString& firm) {
    Connexio.execute("INSERT INTO COMANDALIN (NUMALB_CL, EMPRESA_CL, LIN_CL, ARTICLE_CL, "
                     "UNITATS_CL, SERVIDES_CL, PORC_IVA_CL, PORC_RE_CL, IMPORT_NET_CL) "
                     "VALUES (?, ?, ?, 'VAR', ?, ?, 21, 0, 10)",
                     {order, firm, line, units, served});
}

// The amounts are fixed, not summed from the order's lines: 10 plus 2.1 VAT makes 12.1, which
// matches an order with one line from addLine().
void addFooterRow(int order, const QString& firm) {
    Connexio.execute("INSERT INTO COMANDAPEU (NUMALB_CP, EMPRESA_CP, TIPUS_IVA_CP, PORC_IVA_CP, "
                     "PORC_RE_CP, BASE_CP, IVA_CP, RE_CP, IMPORT_CP) "
                     "VALUES (?, ?, 'GN', 21, 0, 10, 2.1, 0, 12.1)",
                     {order, firm});
}

void addQuote(int number, const QList<QPair<int, int>>& accepted, int closed) {
    Connexio.execute("INSERT INTO PRESSUPOSTCAP (NUMALB_PC, EMPRESA_PC, ESTAT_PC) "
                     "VALUES (?, ?, ?)",
                     {number, kFirm, closed});
    for (int i = 0; i < accepted.size(); ++i)
        Connexio.execute("INSERT INTO PRESSUPOSTLIN (NUMALB_PL, EMPRESA_PL, LIN_PL, ESTAT_PL, "
                         "COMANDA_PL, COMANDA_LIN_PL) VALUES (?, ?, ?, ?, ?, ?)",
                         {number, kFirm, i + 1, accepted[i].first ? -1 : 0, accepted[i].first,
                          accepted[i].second});
}

QVariantList quoteLine(int quote, int line) {
    return Connexio.firstRow("SELECT COMANDA_PL, COMANDA_LIN_PL, ESTAT_PL FROM PRESSUPOSTLIN "
                             "WHERE NUMALB_PL = ? AND LIN_PL = ? AND EMPRESA_PL = ?",
                             {quote, line, kFirm});
}

// A Null state reads as 0, the same as a stored 0.
int quoteState(int quote) {
    return Connexio
        .scalar("SELECT ESTAT_PC FROM PRESSUPOSTCAP WHERE NUMALB_PC = ? AND EMPRESA_PC = ?",
                {quote, kFirm})
        .toInt();
}

// Serves one unit, and leaves the order line's own served count as it was.
void addServingLine(int note, int line, int order, int orderLine, const QString& firm) {
    AddReferringRow("ALBARALIN", {{"NUMALB_AL", note},
                                  {"EMPRESA_AL", firm},
                                  {"LIN_AL", line},
                                  {"COMANDA_AL", order},
                                  {"COMANDA_LIN_AL", orderLine},
                                  {"UNITATS_AL", 1}});
}

QVariantList servingLink(int note, int line, const QString& firm) {
    return Connexio.firstRow("SELECT COMANDA_AL, COMANDA_LIN_AL FROM ALBARALIN WHERE "
                             "NUMALB_AL = ? AND LIN_AL = ? AND EMPRESA_AL = ?",
                             {note, line, firm});
}

} // namespace order_rows
