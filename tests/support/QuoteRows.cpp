/*
 * Writes the header, line and footer rows of a quote through the shared connection and counts rows
 * back. The three writers don't work on each other's rows: a footer holds the total its caller
 * passes, not a sum of the lines, so a test can store parts that disagree.
 */
#include "support/QuoteRows.h"

#include "core/Principal.h"

namespace quote_rows {

void addQuote(int number, const QString& firm, int closed) {
    Connexio.execute("INSERT INTO PRESSUPOSTCAP (NUMALB_PC, EMPRESA_PC, DATA_PC, ESTAT_PC) "
                     "VALUES (?, ?, '2026-03-01', ?)",
                     {number, firm, closed});
}

void addLine(int number, int line, double vat, double surcharge, double net, int accepted,
             const QString& firm, double discount) {
    Connexio.execute("INSERT INTO PRESSUPOSTLIN (NUMALB_PL, EMPRESA_PL, LIN_PL, ARTICLE_PL, "
                     "PORC_IVA_PL, PORC_RE_PL, IMPORT_NET_PL, DTE_PL, ESTAT_PL, COMANDA_PL, "
                     "COMANDA_LIN_PL) VALUES (?, ?, ?, 'VAR', ?, ?, ?, ?, ?, ?, ?)",
                     {number, firm, line, vat, surcharge, net, discount, accepted ? -1 : 0,
                      accepted ? 7 : 0, accepted ? line : 0});
}

void addFooter(int number, double vat, double surcharge, double total, const QString& firm) {
    Connexio.execute("INSERT INTO PRESSUPOSTPEU (NUMALB_PP, EMPRESA_PP, TIPUS_IVA_PP, "
                     "DESC_IVA_PP, PORC_IVA_PP, PORC_RE_PP, BASE_PP, IVA_PP, RE_PP, IMPORT_PP) "
                     "VALUES (?, ?, 'OL', 'Old', ?, ?, 0, 0, 0, ?)",
                     {number, firm, vat, surcharge, total});
}

int count(const QString& table, const QString& column, int number) {
    // Names can't be bound as values, so table and column are joined into the text.
    return Connexio.scalar("SELECT COUNT(*) FROM " + table + " WHERE " + column + " = ?", {number})
        .toInt();
}

} // namespace quote_rows
