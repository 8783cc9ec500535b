// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// What is still to be collected: the work table of the documents that carry
// their chain's payments, the customer's partly served orders, and the two
// totals the window that asked shows.
#include "core/Consultes.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "payments/rules/M_Pagaments.h"
#include "support/PaymentChains.h"
#include "support/ProgramFolder.h"

#include <QTest>

namespace {

const QString kOther = QStringLiteral("0000000002");

// The work table, one "kind number: total / paid / difference" per row, in
// the order of the view's sort.
QStringList Table() {
    QStringList rows;
    const auto text = [](const QVariant& v) {
        return v.isNull() ? QStringLiteral("Null") : QString::number(v.toDouble());
    };
    for (const QVariantList& row : ConnexioLocal.selectRows(
             "SELECT DOCUMENT, NUMALB, CLIENT, IMPORT, PAGAT, DIFERENCIAL FROM PAGAMENTS_CLIENT "
             "ORDER BY DOCUMENT, NUMALB"))
        rows << row.at(0).toString() + row.at(1).toString() + " " + row.at(2).toString() + ": " +
                    text(row.at(3)) + " / " + text(row.at(4)) + " / " + text(row.at(5));
    return rows;
}

// The documents the pending views show.
QStringList Shown() {
    const ConsultaSql view = SqlPendents_Pagament();
    QStringList rows;
    for (const QVariantList& row : ConnexioLocal.selectRows(view.text, view.valors))
        rows << row.at(0).toString() + row.at(1).toString();
    return rows;
}

void AddOrderLine(int order, double units, double served, double price, double discount,
                  const QString& firm = kChainFirm) {
    const int line = Connexio
                         .scalar("SELECT COALESCE(MAX(LIN_CL), 0) + 1 FROM COMANDALIN WHERE "
                                 "NUMALB_CL = ? AND EMPRESA_CL = ?",
                                 {order, firm})
                         .toInt();
    Connexio.execute("INSERT INTO COMANDALIN (NUMALB_CL, EMPRESA_CL, LIN_CL, UNITATS_CL, "
                     "SERVIDES_CL, PVP_CL, DTE_CL) VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {order, firm, line, units, served, price, discount});
}

QString Text(const TotalsPendents& totals) {
    return totals.facturat + " | " + totals.pendent;
}

} // namespace

class TestPendents : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain));
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kChainFirm;
        Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI) VALUES ('C1', 'Pons')");
    }
    void cleanup() { folder_.reset(); }

    // One document each: its row in the table (none when it is not pending)
    // and whether the views show it.
    void pendingDocuments_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QVariant>("total");
        QTest::addColumn<QString>("firm");
        QTest::addColumn<QStringList>("payments"); // "amount customer"
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("shown");
        QTest::newRow("flagged, unpaid") << "P" << -1 << QVariant(100.0) << kChainFirm
                                         << QStringList() << "P7 Nom de C1: 100 / 0 / 100" << true;
        QTest::newRow("paid in two instalments")
            << "A" << -1 << QVariant(0.3) << kChainFirm << QStringList{"0.1 C1", "0.2 C1"}
            << "A7 Nom de C1: 0.3 / 0.3 / 0" << false;
        QTest::newRow("partly paid")
            << "F" << -1 << QVariant(10.1) << kChainFirm << QStringList{"3.3 C1", "3.3 C1"}
            << "F7 Nom de C1: 10.1 / 6.6 / 3.5" << true;
        QTest::newRow("overpaid") << "F" << -1 << QVariant(50.0) << kChainFirm
                                  << QStringList{"60 C1"} << "F7 Nom de C1: 50 / 60 / -10" << true;
        QTest::newRow("paid a hair more than its total")
            << "A" << -1 << QVariant(0.3) << kChainFirm << QStringList{"0.1 C1", "0.2000001 C1"}
            << "A7 Nom de C1: 0.3 / 0.3 / 0" << false;
        QTest::newRow("without a total")
            << "A" << -1 << QVariant() << kChainFirm << QStringList{"5 C1"}
            << "A7 Nom de C1: Null / 5 / Null" << false;
        QTest::newRow("not carrying, with payments")
            << "P" << 0 << QVariant(100.0) << kChainFirm << QStringList{"10 C1"} << "" << false;
        QTest::newRow("another firm's")
            << "A" << -1 << QVariant(100.0) << kOther << QStringList() << "" << false;
        QTest::newRow("paid by two customer codes")
            << "F" << -1 << QVariant(100.0) << kChainFirm << QStringList{"30 C1", "20 C9"}
            << "F7 Nom de C1: 100 / 50 / 50" << true;
    }
    void pendingDocuments() {
        QFETCH(QString, kind);
        QFETCH(int, flag);
        QFETCH(QVariant, total);
        QFETCH(QString, firm);
        QFETCH(QStringList, payments);
        QFETCH(QString, row);
        QFETCH(bool, shown);
        if (kind == "P")
            AddOrder(7, flag, firm, "C1", total);
        else if (kind == "A")
            AddNote(7, flag, {}, firm, "C1", total);
        else
            AddInvoice(7, flag, firm, "C1", total);
        for (const QString& payment : payments)
            AddPayment(kind, 7, payment.section(' ', 0, 0).toDouble(), payment.section(' ', 1),
                       firm);
        // The same number of the other kinds is another document.
        AddPayment(kind == "P" ? "A" : "P", 7, 1000);
        ConnexioLocal.execute("INSERT INTO PAGAMENTS_CLIENT (DOCUMENT, NUMALB) VALUES ('X', 1)");
        OmplirPendents_Pagament("");
        QCOMPARE(Table(), row.isEmpty() ? QStringList() : QStringList{row});
        QCOMPARE(Shown(), shown ? QStringList{kind + "7"} : QStringList());
    }

    // A customer's fill: that customer's carrying documents, by date in the view.
    void oneCustomersDocuments() {
        AddOrder(1, -1, kChainFirm, "C1", 10.0, QDate(2026, 5, 3));
        AddNote(1, -1, {}, kChainFirm, "C1", 20.0, QDate(2026, 5, 1));
        AddInvoice(1, -1, kChainFirm, "C2", 30.0, QDate(2026, 5, 2));
        OmplirPendents_Pagament("C1");
        QCOMPARE(Shown(), QStringList({"A1", "P1"}));
        OmplirPendents_Pagament("");
        QCOMPARE(Shown(), QStringList({"A1", "F1", "P1"}));
        OmplirPendents_Pagament("C3");
        QCOMPARE(Shown(), QStringList());
    }

    // The fill writes its rows in one transaction of the local database; one
    // that runs while the flag refresh holds that database's transaction (a
    // document closed meanwhile fills the list again) joins it, and both
    // keep what they wrote.
    void aFillJoinsTheLocalWorkUnderWay() {
        AddInvoice(1, -1, kChainFirm, "C1", 10.0);
        AddInvoice(2, -1, kChainFirm, "C1", 20.0);
        {
            TreballLocal worklist;
            ConnexioLocal.execute("INSERT INTO FLAG_PAGAMENTS_TEMP (DOCUMENT, NUMALB, FLAG) "
                                  "VALUES ('F', 1, 0)");
            OmplirPendents_Pagament("");
            worklist.commit();
        }
        OmplirPendents_Pagament("");
        platform::Connection other("other");
        other.open(folder_->file("dadeslocals.db"));
        QCOMPARE(other.scalar("SELECT COUNT(*) FROM PAGAMENTS_CLIENT").toInt(), 2);
        QCOMPARE(other.scalar("SELECT COUNT(*) FROM FLAG_PAGAMENTS_TEMP").toInt(), 1);
        other.close();
    }

    // The customer's orders that do not carry the payments, valued at what
    // is still to serve of their lines with units served.
    void partlyServedOrders() {
        AddOrder(4, 0);
        AddOrderLine(4, 10, 5, 2, 10); // 5 still to serve at 2 less 10 %
        AddOrderLine(4, 3, 0, 7, 0);   // nothing served yet: left out
        AddOrder(5, -1);
        AddOrderLine(5, 10, 5, 2, 0); // carries the payments
        AddOrder(6, 0, kOther);
        AddOrderLine(6, 10, 5, 2, 0, kOther); // another firm's
        AddOrder(7, 0, kChainFirm, "C2");
        AddOrderLine(7, 10, 5, 2, 0); // another customer's
        AddOrder(8, 0);
        AddOrderLine(8, 2, 2, 5, 0); // served completely
        AddNote(1, -1, {}, kChainFirm, "C1", 20.0);
        AddPayment("A", 1, 5);
        const TotalsPendents totals = OmplirComandesPendents_Client("C1");
        QCOMPARE(Table(), QStringList({"P4 Nom de C1: 9 / 0 / 9", "P8 Nom de C1: 0 / 0 / 0"}));
        QCOMPARE(Shown(), QStringList({"P4"}));
        // The totals stay those of the carrying documents: 100 + 20, less 5.
        QCOMPARE(Text(totals), QString("120,00 | 115,00"));
    }

    // The totals of the firm or of one customer, in the workstation's number
    // form with two decimals.
    void totals_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QLocale>("notation");
        QTest::addColumn<QString>("totals");
        const QLocale catalan(QLocale::Catalan, QLocale::Spain);
        QTest::newRow("every customer") << "" << catalan << "1334,50 | 1299,90";
        QTest::newRow("every customer, English notation")
            << "" << QLocale(QLocale::English, QLocale::UnitedStates) << "1334.50 | 1299.90";
        QTest::newRow("one customer") << "C1" << catalan << "1234,50 | 1224,40";
        QTest::newRow("a customer without documents") << "C3" << catalan << "0,00 | 0,00";
    }
    void totals() {
        QFETCH(QString, customer);
        QFETCH(QLocale, notation);
        AddOrder(1, -1, kChainFirm, "C1", 1234.5);
        AddNote(1, -1, {}, kChainFirm, "C2", 100.0);
        AddNote(2, 0, {}, kChainFirm, "C1", 500.0); // not carrying
        AddInvoice(1, -1, kOther, "C1", 900.0);     // another firm's
        AddPayment("P", 1, 10);
        AddPayment("A", 2, 0.1); // every payment counts, carrier or not
        AddPayment("A", 1, 24.5, "C2");
        AddPayment("P", 1, 99, "C1", kOther);
        QLocale::setDefault(notation);
        QTEST(Text(OmplirPendents_Pagament(customer)), "totals");
        QTEST(Text(TotalsPendents_Pagament(customer)), "totals");
    }
};

QTEST_MAIN(TestPendents)
#include "tst_pendents.moc"
