/*
 * Builds a small set of customers and delivery notes to invoice, and counts the invoice rows that
 * result. AddInvoicingNotes always writes the same base notes, and the chosen setup changes a
 * single value or adds one thing to them. InvoicingCustomerC1 gives the filter for the customer
 * who has most of the notes.
 */
#include "support/InvoicingNotes.h"

#include "core/Principal.h"
#include "support/StoredRows.h"

// The description follows from the code: C1 is Costa SL and any other code becomes Pons SA.
void AddInvoicingNote(int number, const QString& date, const QString& customer, int re, int closed,
                      const QString& invoice) {
    Connexio.execute(
        "INSERT INTO ALBARACAP (NUMALB_AC, EMPRESA_AC, DATA_AC, CLIENT_AC, CLIENT_DESC_AC, "
        "OBSR_AC, IVA_AC, RE_AC, ESTAT_AC, NUMFAC_AC, PAGAMENT_AC) VALUES (?, ?, ?, ?, ?, "
        "'Obra', -1, ?, ?, ?, -1)",
        {number, kChainFirm, date, customer, customer == "C1" ? "Costa SL" : "Pons SA", re, closed,
         invoice});
}

void AddInvoicingLine(int note, int line, const QString& article, const QString& description,
                      double net, double vat, double re) {
    // Units are fixed at 2 and the other amounts derive from the net. Net 100 at 21 and 5.2 gives
    // unit price 50, PVP 60.5, cost 25, margin 50 and gross 126.2; the surcharge enters the gross
    // but not the PVP.
    Connexio.execute("INSERT INTO ALBARALIN (NUMALB_AL, EMPRESA_AL, LIN_AL, ARTICLE_AL, "
                     "DESCRIPCIO_AL, PREU_UNITARI_AL, UNITATS_AL, PORC_IVA_AL, PORC_RE_AL, "
                     "IMPORT_NET_AL, DTE_AL, PVP_AL, COST_AL, PORC_MARGE_AL, MARGE_AL, "
                     "IMPORT_BRUT_AL, COMANDA_AL, COMANDA_LIN_AL) VALUES (?, ?, ?, ?, ?, ?, 2, "
                     "?, ?, ?, 5, ?, ?, 25, ?, ?, 0, 0)",
                     {note, kChainFirm, line, article, description, net / 2, vat, re, net,
                      net / 2 * (1 + vat / 100), net / 4, net / 2, net * (1 + (vat + re) / 100)});
}

void AddInvoicingCustomers() {
    Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, IVA_CLI, RE_CLI) VALUES "
                     "('C1', 'Costa SL', -1, -1)");
    Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, IVA_CLI, RE_CLI) VALUES "
                     "('C2', 'Pons SA', -1, 0)");
}

void AddInvoicingNotes(InvoicingSetup setup) {
    using S = InvoicingSetup;
    // In the plain setup C1's notes add up to 160 net at 21 % and 50 at 10 %; VatWithoutType moves
    // 10 of the 160 to 7 %.
    AddInvoicingNote(12, "2026-05-10", "C1", -1);
    AddInvoicingLine(12, 1, "A1", "Cargol", 100, 21, 5.2);
    AddInvoicingLine(12, 2, "VAR", "Ports", 20, 21, 5.2);
    AddInvoicingNote(14, "2026-05-12", "C1", -1);
    AddInvoicingLine(14, 1, "A2", "Llibre", 50, 10, setup == S::ZeroSurchargeLine ? 0 : 1.4);
    AddInvoicingLine(14, 2, "A1", "Cargol", 30, 21, 5.2);
    AddInvoicingLine(14, 3, "A3", "Pa", 10, setup == S::VatWithoutType ? 7 : 21, 5.2);
    // Note 15 has no lines, and it is dated before note 14, so order by number and order by date
    // differ.
    AddInvoicingNote(15, "2026-05-11", "C1", -1);
    AddInvoicingNote(30, "2026-05-12", "C2", 0);
    AddInvoicingLine(30, 1, "A1", "Cargol", 70, 21, 0);
    if (setup == S::ClosedNote16) {
        // This note is already closed, into invoice 3.
        AddInvoicingNote(16, "2026-05-13", "C1", -1, -1, "3");
        AddInvoicingLine(16, 1, "A1", "Cargol", 40, 21, 5.2);
    }
    if (setup == S::NoSurchargeNote17) {
        AddInvoicingNote(17, "2026-05-09", "C1", 0);
        AddInvoicingLine(17, 1, "A1", "Cargol", 40, 21, 0);
    }
    if (setup == S::Invoice7Exists)
        Connexio.execute("INSERT INTO FACTURACAP (NUMALB_FC, EMPRESA_FC, CLIENT_FC) VALUES "
                         "(7, ?, 'C9')",
                         {kChainFirm});
    if (setup == S::PaymentOnNote12)
        AddPayment("A", 12, 50);
}

FiltresDocument InvoicingCustomerC1() {
    FiltresDocument filtres;
    filtres.ambClient = true;
    filtres.client = QStringLiteral("C1");
    return filtres;
}

int InvoicingRows() {
    // Customer C9 has only the header of invoice 7, so leaving it out of this one count keeps that
    // setup from adding to the result.
    return CountRows(QStringLiteral("FACTURACAP"), QStringLiteral("CLIENT_FC <> 'C9'")) +
           CountRows(QStringLiteral("FACTURALIN")) + CountRows(QStringLiteral("FACTURAPEU"));
}
