/*
 * Inserts header, line and footer rows of purchase notes one by one and counts them again. Number
 * and firm together tie the rows of a note, so the same number under another firm is a separate
 * note.
 */
#include "support/PurchaseRows.h"

#include "core/Principal.h"

namespace purchase_rows {

void addNote(const QString& number, const QString& firm, const QVariant& remarks, int closed) {
    Connexio.execute("INSERT INTO ALBCOMPRACAP (NUMALB_ACC, EMPRESA_ACC, DATA_ACC, OBSR_ACC, "
                     "PROVEIDOR_ACC, ESTAT_ACC) VALUES (?, ?, '2026-03-07', ?, 'P1', ?)",
                     {number, firm, remarks, closed});
}

void addLine(const QString& number, int line, const QString& firm) {
    Connexio.execute("INSERT INTO ALBCOMPRALIN (NUMALB_ACL, EMPRESA_ACL, LIN_ACL, ARTICLE_ACL, "
                     "UNITATS_ACL) VALUES (?, ?, ?, 'A1', 2)",
                     {number, firm, line});
}

void addFooter(const QString& number, double vat, const QString& firm) {
    // The amount stays 12.1 whatever percentage is given.
    Connexio.execute("INSERT INTO ALBCOMPRAPEU (NUMALB_ACP, EMPRESA_ACP, TIPUS_IVA_ACP, "
                     "PORC_IVA_ACP, IMPORT_ACP) VALUES (?, ?, 'GN', ?, 12.1)",
                     {number, firm, vat});
}

// Table and column names cannot be bound as values, so they are put into the text: ALBCOMPRALIN
// with suffix ACL filters on NUMALB_ACL and EMPRESA_ACL.
int rows(const char* table, const char* suffix, const QString& number, const QString& firm) {
    return Connexio
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NUMALB_%2 = ? AND EMPRESA_%2 = ?")
                    .arg(table, suffix),
                {number, firm})
        .toInt();
}

} // namespace purchase_rows
