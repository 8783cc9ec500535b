/*
 * Writes invoice and delivery note rows with plain INSERTs on Connexio, filling only the columns
 * named. The number and firm passed in tie an invoice's header, lines and footer together.
 * Deletion goes through the program's own rules instead.
 */
#include "support/InvoiceRows.h"

#include "core/Principal.h"
#include "core/Transaccio.h"
#include "invoices/rules/M_Factures.h"

namespace invoice_rows {

void addInvoice(int number, const QString& firm, const QDate& date) {
    Connexio.execute("INSERT INTO FACTURACAP (NUMALB_FC, EMPRESA_FC, DATA_FC, CLIENT_FC) "
                     "VALUES (?, ?, ?, 'C1')",
                     {number, firm, date.toString(Qt::ISODate)});
}

void addLine(int invoice, int line, const QString& firm, const QString& article) {
    Connexio.execute("INSERT INTO FACTURALIN (NUMALB_FL, EMPRESA_FL, LIN_FL, ARTICLE_FL) "
                     "VALUES (?, ?, ?, ?)",
                     {invoice, firm, line, article});
}

void addFooterRow(int invoice, const QString& firm) {
    Connexio.execute("INSERT INTO FACTURAPEU (NUMALB_FP, EMPRESA_FP, PORC_IVA_FP, IMPORT_FP) "
                     "VALUES (?, ?, 21, 12.1)",
                     {invoice, firm});
}

void addNote(int number, const QString& invoice, const QString& firm) {
    // The state follows from the invoice: -1 with a number, 0 when it is empty.
    Connexio.execute(
        "INSERT INTO ALBARACAP (NUMALB_AC, EMPRESA_AC, DATA_AC, CLIENT_AC, "
        "ESTAT_AC, NUMFAC_AC) VALUES (?, ?, ?, 'C1', ?, ?)",
        {number, firm, kToday.toString(Qt::ISODate), invoice.isEmpty() ? 0 : -1, invoice});
}

void deleteInvoice(int number) {
    {
        // The inner block ends the transaction object after its commit, so the flags are updated
        // outside that transaction.
        Transaccio transaccio;
        EsborrarFiles_Factura(number, EmpresaActual);
        transaccio.commit();
    }
    ActualitzarFlagsEsborrada_Factura(number);
}

} // namespace invoice_rows
