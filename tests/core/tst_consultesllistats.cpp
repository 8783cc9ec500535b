// Engines: SQLite and PostgreSQL
// The queries of the list reports: the margins of delivery notes and invoices
// summed over their lines, and the invoice list summed over its VAT footer;
// their text with every value bound, and the rows they give, one per
// document in number order.
#include "core/Consultes.h"
#include "core/Principal.h"
#include "delivery_notes/rules/LlistaAlbarans.h"
#include "invoices/rules/LlistaFactures.h"
#include "platform/error.h"
#include "support/MarginRows.h"
#include "support/ProgramFolder.h"

#include <QTest>

// The data tables carry whole filter sets: addColumn and QFETCH pass FiltresDocument through a
// QVariant, which takes its metatype. The macro has to stand at global scope, ahead of the first
// use.
Q_DECLARE_METATYPE(FiltresDocument)

namespace {

// Both the current firm and the default firm of the rows inserted below. The builders get no firm
// as an argument, so the rows are found only while init() sets EmpresaActual to this same value.
const QString kFirm = QStringLiteral("0000000001");

// Cast to int in the data tables, so that the column needs no metatype of its own; build() turns
// the number back into a call.
enum Builder { NoteMargins, InvoiceMargins, InvoiceList };

// Any value but the first two gives the invoice list, so a new enumerator needs a case of its own
// or it would quietly run as that list.
ConsultaSql build(int builder, const FiltresDocument& f) {
    switch (builder) {
    case NoteMargins:
        return SqlMarges_Albarans(f);
    case InvoiceMargins:
        return SqlMarges_Factures(f);
    default:
        return ConsultaLlistat_Factures(f);
    }
}

// The amount goes into the header and is independent of the lines: the amount filter reads it,
// while the margin sums come from ALBARALIN. A closed note is written as -1, an open one as 0.
void addNote(int number, const QString& date, const QString& customer, double amount, int closed,
             const QString& firm = kFirm) {
    Connexio.execute("INSERT INTO ALBARACAP (NUMALB_AC, EMPRESA_AC, DATA_AC, CLIENT_AC, "
                     "CLIENT_DESC_AC, IMPORT_AC, ESTAT_AC) VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {number, firm, date, customer, "Client " + customer, amount, closed});
}

// The header amount need not agree with the footer rows. Invoice 8 says 123.4 here while its
// footer adds up to 117.12, which shows where the list takes its total from.
void addInvoice(int number, const QString& date, const QString& customer, double amount) {
    Connexio.execute("INSERT INTO FACTURACAP (NUMALB_FC, EMPRESA_FC, DATA_FC, CLIENT_FC, "
                     "CLIENT_DESC_FC, IMPORT_FC) VALUES (?, ?, ?, ?, ?, ?)",
                     {number, kFirm, date, customer, "Client " + customer, amount});
}

// Only the dates are set. The number and amount limits keep their defaults, which must convert to
// numbers, since most data rows build a query without touching them.
FiltresDocument march() {
    FiltresDocument f;
    f.dataDesde = QDate(2026, 3, 1);
    f.dataFins = QDate(2026, 3, 31);
    return f;
}

} // namespace

// Qt Test runs init() and cleanup() around every data row too, so each row starts from the same
// notes and invoices and none sees what another left behind.
class TestConsultesLlistats : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kFirm;
        // Notes, entered out of their order: 12 closed, 3 with two lines, 7
        // of another customer, 5 without lines, 9 of February, 4 of another
        // firm.
        addNote(12, "2026-03-20", "B2", 50, -1);
        // The lines add up to 13 net but the header says 15.73, and it is the header that the
        // "amount and number ranges" row compares with its limits of 10 and 100.
        addNote(3, "2026-03-02", "B2", 15.73, 0);
        addNote(7, "2026-03-10", "C3", 2000, 0);
        addNote(5, "2026-03-05", "B2", 0, 0);
        addNote(9, "2026-02-27", "B2", 10, 0);
        addNote(4, "2026-03-05", "B2", 10, 0, "0000000002");
        AddMarginLine("AL", kFirm, 3, 1, "TAULA", 2, 3, 10, 4);
        AddMarginLine("AL", kFirm, 3, 2, "CADIRA", 1, 1, 3, 2);
        // A cost of 0 with 2 units: the cost sum must come out as 0 with the note still in the
        // result, net 6 and margin 6.
        AddMarginLine("AL", kFirm, 12, 1, "CADIRA", 0, 2, 6, 6);
        AddMarginLine("AL", kFirm, 7, 1, "TAULA", 100, 10, 1500, 500);
        AddMarginLine("AL", kFirm, 9, 1, "TAULA", 1, 1, 2, 1);
        AddMarginLine("AL", "0000000002", 4, 1, "TAULA", 1, 1, 2, 1);
        // Invoices: 8 with two VAT rows and a note's heading line, 2 with one
        // row, 6 without footer rows, 11 without lines.
        addInvoice(8, "2026-03-15", "B2", 123.4);
        addInvoice(2, "2026-03-03", "C3", 24.2);
        addInvoice(6, "2026-03-04", "B2", 0);
        addInvoice(11, "2026-03-06", "B2", 12.1);
        // The heading line has no article and only zeros. It joins like any other line, so the
        // sums of invoice 8 must come out the same as without it.
        AddMarginLine("FL", kFirm, 8, 1, "", 0, 0, 0, 0);
        AddMarginLine("FL", kFirm, 8, 2, "TAULA", 2, 3, 10, 4);
        AddMarginLine("FL", kFirm, 8, 3, "LLIBRE", 50, 2, 100, 0);
        AddMarginLine("FL", kFirm, 2, 1, "CADIRA", 5, 4, 20, 0);
        // The margin is negative: cost 1 x 1 against a net of 0. The invoice shows up in the
        // margins but, having no footer row, not in the invoice list.
        AddMarginLine("FL", kFirm, 6, 1, "TAULA", 1, 1, 0, -1);
        // The two rows of invoice 8 give base 10 + 100 = 110, VAT 2.1 + 4 = 6.1 and RE 0.52 + 0.5
        // = 1.02, together the 117.12 that the list must show.
        AddInvoiceFooterRow(kFirm, 8, "21", 10, 2.1, 0.52);
        AddInvoiceFooterRow(kFirm, 8, "04", 100, 4, 0.5);
        AddInvoiceFooterRow(kFirm, 2, "21", 20, 4.2, 0);
        AddInvoiceFooterRow(kFirm, 11, "21", 10, 2.1, 0);
    }
    void cleanup() { folder_.reset(); }

    // The text and its values: the firm, the number, dates, customer and
    // amount, then the article filters, all bound; grouped, then sorted.
    void text_data() {
        QTest::addColumn<int>("builder");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("note margins")
            << int(NoteMargins)
            << "SELECT NUMALB_AC, DATA_AC, CLIENT_DESC_AC, SUM(COST_AL * UNITATS_AL) AS "
               "COST_NET_AL, SUM(IMPORT_NET_AL) AS IMPORT_NET_AL, SUM(MARGE_AL) AS MARGE_AL "
               "FROM ALBARACAP, ALBARALIN WHERE ALBARACAP.NUMALB_AC = ALBARALIN.NUMALB_AL AND "
               "ALBARACAP.EMPRESA_AC = ALBARALIN.EMPRESA_AL AND EMPRESA_AC = ? AND NUMALB_AC "
               "BETWEEN ? AND ? AND DATA_AC BETWEEN ? AND ? AND CLIENT_AC = ? AND IMPORT_AC "
               "BETWEEN ? AND ? AND ARTICLE_AL LIKE ? ESCAPE '\\' AND DESCRIPCIO_AL LIKE ? ESCAPE "
               "'\\' GROUP BY "
               "NUMALB_AC, DATA_AC, CLIENT_DESC_AC ORDER BY NUMALB_AC"
            << QVariantList{kFirm,     1.0, 50.0,   "2026-03-01", "2026-03-31",
                            "B2'; --", 0.0, 1000.0, "%A'1%",      "%x%"};
        // Written as SQLite gets it, with the unary plus that keeps a column out of index
        // selection there; text() takes the plus away for the other engine.
        QTest::newRow("invoice margins")
            << int(InvoiceMargins)
            << "SELECT NUMALB_FC, DATA_FC, CLIENT_DESC_FC, SUM(COST_FL * UNITATS_FL) AS "
               "COST_NET_FL, SUM(IMPORT_NET_FL) AS IMPORT_NET_FL, SUM(MARGE_FL) AS MARGE_FL "
               "FROM FACTURACAP, FACTURALIN WHERE FACTURACAP.NUMALB_FC = FACTURALIN.NUMALB_FL "
               "AND FACTURACAP.EMPRESA_FC = FACTURALIN.EMPRESA_FL AND EMPRESA_FC = ? AND "
               "NUMALB_FC BETWEEN ? AND ? AND +DATA_FC BETWEEN ? AND ? AND CLIENT_FC = ? AND "
               "IMPORT_FC BETWEEN ? AND ? AND ARTICLE_FL LIKE ? ESCAPE '\\' AND DESCRIPCIO_FL LIKE "
               "? ESCAPE '\\' GROUP "
               "BY NUMALB_FC, DATA_FC, CLIENT_DESC_FC ORDER BY NUMALB_FC"
            << QVariantList{kFirm,     1.0, 50.0,   "2026-03-01", "2026-03-31",
                            "B2'; --", 0.0, 1000.0, "%A'1%",      "%x%"};
        // Eight values instead of ten: text() sets the article and description filters for this
        // builder as well, and neither may leave a condition or a value behind.
        QTest::newRow("invoice list: no article filter")
            << int(InvoiceList)
            << "SELECT NUMALB_FC, DATA_FC, CLIENT_DESC_FC, SUM(BASE_FP) AS BASE, SUM(IVA_FP) AS "
               "IVA, SUM(RE_FP) AS RE, SUM(IMPORT_FP) AS TOTAL FROM FACTURACAP, FACTURAPEU "
               "WHERE FACTURACAP.NUMALB_FC = FACTURAPEU.NUMALB_FP AND FACTURACAP.EMPRESA_FC = "
               "FACTURAPEU.EMPRESA_FP AND EMPRESA_FC = ? AND NUMALB_FC BETWEEN ? AND ? AND "
               "+DATA_FC BETWEEN ? AND ? AND CLIENT_FC = ? AND IMPORT_FC BETWEEN ? AND ? GROUP BY "
               "NUMALB_FC, DATA_FC, CLIENT_DESC_FC ORDER BY NUMALB_FC"
            << QVariantList{kFirm, 1.0, 50.0, "2026-03-01", "2026-03-31", "B2'; --", 0.0, 1000.0};
    }
    void text() {
        QFETCH(int, builder);
        QFETCH(QString, text);
        QFETCH(QVariantList, values);
        // Every filter is set at once, so each condition a builder knows must appear. The limits
        // are typed as text and bound as numbers, "50" as 50.0; importDesde stays at its default
        // and is bound as 0.0. The open-only flag is set too and must leave no trace in the text.
        FiltresDocument f = march();
        f.numeroDesde = "1";
        f.numeroFins = "50";
        f.ambClient = true;
        f.client = "B2'; --";
        f.importFins = "1000";
        f.article = "A'1";
        f.descripcio = "x";
        f.nomesPendents = true;
        const ConsultaSql query = build(builder, f);
        // Every invoice lies in March: on SQLite that date range is kept out
        // of the choice of index; the notes have one outside it.
        if (Connexio.engine() != platform::Connection::Engine::SQLite)
            text.replace("+DATA_", "DATA_");
        QCOMPARE(query.text, text);
        QCOMPARE(query.valors, values);
        // The rows come on either engine with the quote and the dashes bound.
        QCOMPARE(Connexio.selectRows(query.text, query.valors).size(), 0);
    }

    // Number, date, customer's name and the three or four sums of each row.
    void rows_data() {
        QTest::addColumn<int>("builder");
        QTest::addColumn<FiltresDocument>("filters");
        QTest::addColumn<QList<QVariantList>>("rows");
        // newRow() copies the filters as they stand, so one variable serves all the rows. Whatever
        // is not reset with march() carries over into the next row, in some places on purpose.
        FiltresDocument f = march();
        // 3: cost 2 x 3 + 1 x 1, net 10 + 3, margin 4 + 2. 12 is closed, 5
        // has no lines, 9 is of February, 4 of another firm.
        QTest::newRow("note margins, in number order")
            << int(NoteMargins) << f
            << QList<QVariantList>{{3, "2026-03-02", "Client B2", 7.0, 13.0, 6.0},
                                   {7, "2026-03-10", "Client C3", 1000.0, 1500.0, 500.0},
                                   {12, "2026-03-20", "Client B2", 0.0, 6.0, 6.0}};
        f.nomesPendents = true;
        QTest::newRow("note margins ignore the open-only flag")
            << int(NoteMargins) << f
            << QList<QVariantList>{{3, "2026-03-02", "Client B2", 7.0, 13.0, 6.0},
                                   {7, "2026-03-10", "Client C3", 1000.0, 1500.0, 500.0},
                                   {12, "2026-03-20", "Client B2", 0.0, 6.0, 6.0}};
        f = march();
        // Note 3 keeps only its second line, cost 1 x 1, net 3, margin 2. Note 7 has no such
        // article, so the join leaves it without lines and it drops out altogether.
        f.article = "CADIRA";
        QTest::newRow("an article filter sums its lines only")
            << int(NoteMargins) << f
            << QList<QVariantList>{{3, "2026-03-02", "Client B2", 1.0, 3.0, 2.0},
                                   {12, "2026-03-20", "Client B2", 0.0, 6.0, 6.0}};
        f = march();
        // Part of a description is enough to match. Of customer B2 in March only the first line of
        // note 3 is left: cost 2 x 3 = 6, net 10, margin 4. Note 7 has the same article but
        // another customer.
        f.descripcio = "Article TAU";
        f.ambClient = true;
        f.client = "B2";
        QTest::newRow("description and customer")
            << int(NoteMargins) << f
            << QList<QVariantList>{{3, "2026-03-02", "Client B2", 6.0, 10.0, 4.0}};
        f = march();
        // Each range removes one note: 7 has a number below 11 but an amount of 2000, and 12 has
        // an amount of 50 but too high a number.
        f.importDesde = "10";
        f.importFins = "100";
        f.numeroFins = "11";
        QTest::newRow("amount and number ranges")
            << int(NoteMargins) << f
            << QList<QVariantList>{{3, "2026-03-02", "Client B2", 7.0, 13.0, 6.0}};
        f = march();
        // Invoice 8 adds 0 x 0 + 2 x 3 + 50 x 2 = 106 of cost, 0 + 10 + 100 = 110 net and a margin
        // of 4.
        QTest::newRow("invoice margins: the heading line adds nothing, 11 has no lines")
            << int(InvoiceMargins) << f
            << QList<QVariantList>{{2, "2026-03-03", "Client C3", 20.0, 20.0, 0.0},
                                   {6, "2026-03-04", "Client B2", 1.0, 0.0, -1.0},
                                   {8, "2026-03-15", "Client B2", 106.0, 110.0, 4.0}};
        f.article = "TAULA";
        QTest::newRow("invoice margins of an article")
            << int(InvoiceMargins) << f
            << QList<QVariantList>{{6, "2026-03-04", "Client B2", 1.0, 0.0, -1.0},
                                   {8, "2026-03-15", "Client B2", 6.0, 10.0, 4.0}};
        // The article is still "TAULA" from the row before. Invoice 2 has only a CADIRA line and
        // 11 has none, yet both are listed; 6 is missing because it has no footer rows.
        QTest::newRow("invoice list: two VAT rows are one row, the article not read")
            << int(InvoiceList) << f
            << QList<QVariantList>{{2, "2026-03-03", "Client C3", 20.0, 4.2, 0.0, 24.2},
                                   {8, "2026-03-15", "Client B2", 110.0, 6.1, 1.02, 117.12},
                                   {11, "2026-03-06", "Client B2", 10.0, 2.1, 0.0, 12.1}};
        f = march();
        f.ambClient = true;
        f.client = "B2";
        // The limit is held against the header amount: of the invoices of B2, 8 has 123.4 and
        // stays, while 6 with 0 and 11 with 12.1 go.
        f.importDesde = "100";
        QTest::newRow("invoice list of a customer over an amount")
            << int(InvoiceList) << f
            << QList<QVariantList>{{8, "2026-03-15", "Client B2", 110.0, 6.1, 1.02, 117.12}};
    }
    void rows() {
        QFETCH(int, builder);
        QFETCH(FiltresDocument, filters);
        QFETCH(QList<QVariantList>, rows);
        const ConsultaSql query = build(builder, filters);
        const QVector<QVariantList> found = Connexio.selectRows(query.text, query.valors);
        // The counts are compared first, since the loop indexes the found rows by the expected
        // ones and would otherwise run past their end.
        QCOMPARE(found.size(), rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(found[i][0].toInt(), rows[i][0].toInt());
            QCOMPARE(found[i][1].toString(), rows[i][1].toString());
            QCOMPARE(found[i][2].toString(), rows[i][2].toString());
            // The sums start at column 3, three for the margins and four for the list. They are
            // added in floating point, so 0.52 + 0.5 need not be exactly 1.02 and a small
            // tolerance is allowed.
            for (int c = 3; c < rows[i].size(); ++c)
                QVERIFY2(
                    qAbs(found[i][c].toDouble() - rows[i][c].toDouble()) < 1e-9,
                    qPrintable(
                        QString("row %1 column %2: %3").arg(i).arg(c).arg(found[i][c].toString())));
        }
    }

    // A number or amount that is no number, and for the invoice list a date
    // missing: error 13 before anything is read.
    void conversionErrors_data() {
        QTest::addColumn<int>("builder");
        QTest::addColumn<FiltresDocument>("filters");
        FiltresDocument f = march();
        f.numeroDesde = "";
        QTest::newRow("empty number") << int(NoteMargins) << f;
        f = march();
        f.importFins = "molt";
        QTest::newRow("amount of letters") << int(InvoiceMargins) << f;
        QTest::newRow("amount of letters, list") << int(InvoiceList) << f;
        f = march();
        // A null date is an error for the list only; marginsWithoutDates() shows that the note
        // margins accept it.
        f.dataFins = QDate();
        QTest::newRow("invoice list without an end date") << int(InvoiceList) << f;
        f = march();
        f.dataDesde = QDate();
        QTest::newRow("invoice list without a start date") << int(InvoiceList) << f;
    }
    void conversionErrors() {
        QFETCH(int, builder);
        QFETCH(FiltresDocument, filters);
        // Only the building is tried and no query is run, so the error has to come from converting
        // the filters. Without an exception QFAIL ends the row as failed.
        try {
            build(builder, filters);
            QFAIL("built");
        } catch (const platform::AppError& error) {
            QCOMPARE(error.number(), 13);
        }
    }

    // The margins take a missing date as an open side, as the lists do.
    void marginsWithoutDates() {
        // With no dates the February note 9 joins 3, 7 and 12, which makes four. Note 5 still has
        // no lines and note 4 belongs to the other firm.
        const ConsultaSql query = SqlMarges_Albarans(FiltresDocument{});
        QCOMPARE(Connexio.selectRows(query.text, query.valors).size(), 4);
    }
};

QTEST_MAIN(TestConsultesLlistats)
#include "tst_consultesllistats.moc"
