/*
 * Inserts single report rows into the main database with the amounts exactly as given. The margin
 * is not worked out from cost and net amount, so a test can store whatever combination it needs.
 */
#include "support/MarginRows.h"

#include "core/Principal.h"
#include "platform/db.h"

void AddMarginLine(const char* kind, const QString& firm, int number, int line,
                   const QString& article, double cost, double units, double net, double margin) {
    // Any kind other than "AL" goes to FACTURALIN, and the kind is also the suffix of every
    // column.
    const bool note = QLatin1String(kind) == QLatin1String("AL");
    Connexio.execute(QStringLiteral("INSERT INTO %1 (NUMALB_%2, EMPRESA_%2, LIN_%2, ARTICLE_%2, "
                                    "DESCRIPCIO_%2, COST_%2, UNITATS_%2, IMPORT_NET_%2, "
                                    "MARGE_%2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                         .arg(note ? QStringLiteral("ALBARALIN") : QStringLiteral("FACTURALIN"),
                              QString::fromLatin1(kind)),
                     {number, firm, line, article, QStringLiteral("Article ") + article, cost,
                      units, net, margin});
}

void AddInvoiceFooterRow(const QString& firm, int number, const QString& type, double base,
                         double vat, double surcharge) {
    // The type's text doubles as the percentage: "21" stores 21. Base 100, VAT 21 and surcharge
    // 5.2 give a total of 126.2.
    Connexio.execute(
        QStringLiteral("INSERT INTO FACTURAPEU (NUMALB_FP, EMPRESA_FP, TIPUS_IVA_FP, "
                       "PORC_IVA_FP, BASE_FP, IVA_FP, RE_FP, IMPORT_FP) VALUES "
                       "(?, ?, ?, ?, ?, ?, ?, ?)"),
        {number, firm, type, type.toDouble(), base, vat, surcharge, base + vat + surcharge});
}
