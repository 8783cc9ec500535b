/*
 * Fills the main database with a customer, a firm and a document, and checks the rows of the print
 * table in the local one. TaulesDocument supplies the table and column names, so the same code
 * serves different document kinds. AddPrintLine() keeps the footer in step with the lines.
 * AddPrintTableLines() writes the two lines CheckPrintTable() expects to find printed, so those
 * two must change together.
 */
#include "support/PrintRows.h"

#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "invoices/rules/M_Factures.h"
#include "platform/db.h"
#include "sales_lines/rules/DocumentVenda.h"
#include "support/StoredRows.h"

#include <QTest>

// An empty address is stored as Null, not as an empty text.
void AddPrintCustomer(const QString& nif, const QString& email) {
    Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, NOM_COMERCIAL_CLI, "
                     "ADREÇA_CLI, CP_CLI, LOCALITAT_CLI, EMAIL_CLI, IVA_CLI, RE_CLI) VALUES "
                     "(?, 'Costa i Fills SL', 'Cal Costa', 'Plaça Nova 8', '08001', 'Barcelona', "
                     "?, -1, 0)",
                     {nif, email.isEmpty() ? QVariant() : QVariant(email)});
}

void AddPrintFirm(const QString& firm) {
    Connexio.execute("INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP, ADREÇA_EMP, TELEFON_EMP, "
                     "CP_EMP, LOCALITAT_EMP, ACTIU_EMP) VALUES (?, 'Fusteria Pons', "
                     "'Carrer Major 3', '972000111', '17001', 'Girona', -1)",
                     {firm});
}

// Without a customer both the code and the name are Null. Invoices are recognised by the address
// of TaulesFactura, so a copy of that object would be given a state as well.
void AddPrintHeader(const TaulesDocument& t, const QString& firm, int number,
                    const QString& customer, const QString& remarks) {
    const bool none = customer.isEmpty();
    QList<HeaderCell> cells{
        {"CLIENT", none ? QVariant() : QVariant(customer)},
        {"CLIENT_DESC", none ? QVariant() : QVariant(QStringLiteral("Costa i Fills SL"))},
        {"IVA", -1},
        {"RE", 0},
        {"OBSR", remarks}};
    // An invoice has no state.
    if (&t != &TaulesFactura)
        cells.append({"ESTAT", 0});
    AddHeaderRow(t, firm, number, cells);
}

void AddPrintLine(const TaulesDocument& t, const QString& firm, int number, int line,
                  const PrintLine& l) {
    // VAT is taken on the net amount already rounded: 3 units at 2.5 less 10 % give 6.75, and 21 %
    // of that, 1.4175, becomes 1.42.
    const double net = Arrodonir(l.units * l.price * (1 - l.discount / 100), 2);
    const double vat = Arrodonir(net * l.vat / 100, 2);
    // The first arg() call fills %1 to %9 and the second the markers left, %10 to %12. The gross
    // column holds net plus VAT, 8.17 in the example above.
    Connexio.execute(
        QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11, "
                       "%12) VALUES (?, ?, ?, 'VAR', ?, ?, ?, ?, ?, ?, ?)")
            .arg(QString::fromLatin1(t.linies), t.lin("NUMALB"), t.lin("EMPRESA"), t.lin("LIN"),
                 t.lin("ARTICLE"), t.lin("DESCRIPCIO"), t.lin("PREU_UNITARI"), t.lin("UNITATS"),
                 t.lin("PORC_IVA"))
            .arg(t.lin("IMPORT_NET"), t.lin("DTE"), t.lin("IMPORT_BRUT")),
        {number, firm, line, l.description, l.price, l.units, l.vat, net, l.discount, net + vat});
    const QString peu = QString::fromLatin1(t.peu);
    const QString onRow = QStringLiteral(" WHERE %1 = ? AND %2 = ? AND %3 = ?")
                              .arg(t.colPeu("NUMALB"), t.colPeu("EMPRESA"), t.colPeu("PORC_IVA"));
    // The footer has one row per VAT percentage: the first line at a rate inserts it, later ones
    // add to it. The lines of AddPrintTableLines() leave one row at 21 % with base 11.75, VAT 2.47
    // and total 14.22. A new row's type is the whole percentage padded to two digits, so 4 gives
    // "04".
    if (Connexio
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(peu) + onRow,
                    {number, firm, l.vat})
            .toInt() > 0)
        Connexio.execute(QStringLiteral("UPDATE %1 SET %2 = %2 + ?, %3 = %3 + ?, %4 = %4 + ?")
                                 .arg(peu, t.colPeu("BASE"), t.colPeu("IVA"), t.colPeu("IMPORT")) +
                             onRow,
                         {net, vat, net + vat, number, firm, l.vat});
    else
        Connexio.execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11) "
                                        "VALUES (?, ?, ?, 'IVA', ?, 0, ?, ?, 0, ?)")
                             .arg(peu, t.colPeu("NUMALB"), t.colPeu("EMPRESA"),
                                  t.colPeu("TIPUS_IVA"), t.colPeu("DESC_IVA"), t.colPeu("PORC_IVA"),
                                  t.colPeu("PORC_RE"), t.colPeu("BASE"), t.colPeu("IVA"))
                             .arg(t.colPeu("RE"), t.colPeu("IMPORT")),
                         {number, firm, QString::number(int(l.vat)).rightJustified(2, '0'), l.vat,
                          net, vat, net + vat});
}

void AddPrintTableLines(const TaulesDocument& t, const QString& firm, int number) {
    AddPrintLine(t, firm, number, 2, {"Segona\r\nde dues línies", 1, 5, 0, 21});
    AddPrintLine(t, firm, number, 1, {"Primera", 3, 2.5, 10, 21});
}

void CheckPrintTable(const TaulesDocument& t) {
    const auto rows = ConnexioLocal.selectRows(
        QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8_VALORAT_IMPR ORDER BY %1")
            .arg(t.lin("LIN"), t.lin("ARTICLE"), t.lin("DESCRIPCIO"), t.lin("UNITATS"),
                 t.lin("PREU_UNITARI"), t.lin("TOTAL_IMPORT"), t.lin("DTE"),
                 QString::fromLatin1(t.linies)));
    // Comes before the rows are indexed, since a failed comparison returns from the function.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0], (QVariantList{1, "VAR", "Primera", 3.0, 2.5, 6.75, 10.0}));
    // The two-line description is expected with a no-break space (character 160) at its end, which
    // the stored line does not have; "Primera" is expected without one.
    QCOMPARE(rows[1][2].toString(), QString("Segona\r\nde dues línies") + QChar(160));
}

// Counts the whole print table, whatever the firm or document number.
int StoredPrintRows(const TaulesDocument& t) {
    return ConnexioLocal
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1_VALORAT_IMPR").arg(t.linies))
        .toInt();
}
