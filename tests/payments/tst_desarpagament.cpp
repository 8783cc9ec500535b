// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// A payment written as the payments window hands it: what makes a payment,
// the amount in cents, only the fields changed, the document that carries
// its chain's payments as stored, and the payment with its chain's flags in
// one transaction, a refusal or a failure leaving neither; a payment deleted
// likewise.
#include "core/Principal.h"
#include "orders/rules/M_Comandes.h"
#include "payments/rules/DesarPagament.h"
#include "payments/rules/M_Pagaments.h"
#include "payments/rules/PortadorPagaments.h"
#include "platform/error.h"
#include "support/PaymentChains.h"
#include "support/ProgramFolder.h"
#include "support/StoredRows.h"
#include "support/ToldEditor.h"

#include <QTest>

namespace {

const QString kForm = QStringLiteral("PAGAMENT_PAG");
const QString kDate = QStringLiteral("DATA_PAG");
const QString kAmount = QStringLiteral("IMPORT_PAG");

// The document's stored payments: "form date amount" each, by ID_PAG.
QStringList Stored(const QString& kind, int number) {
    QStringList rows;
    for (const QVariantList& row : Connexio.selectRows(
             "SELECT PAGAMENT_PAG, DATA_PAG, IMPORT_PAG, CLIENT_PAG FROM PAGAMENTS WHERE "
             "DOCUMENT_PAG = ? AND NUMALB_PAG = ? AND EMPRESA_PAG = ? ORDER BY ID_PAG",
             {kind, number, kChainFirm}))
        rows << row.at(0).toString() + " " + row.at(1).toString().left(10) + " " +
                    QString::number(row.at(2).toDouble()) + " " + row.at(3).toString();
    return rows;
}

// What the rule ended with: "" or the error's number and text.
template <class F> QString Outcome(F&& run) {
    try {
        run();
        return {};
    } catch (const platform::AppError& error) {
        return QString::number(error.number()) + " " + error.description();
    }
}

// A new payment as the payments window hands it: its own fields as typed.
platform::RowWrite Fields(const QVariant& form, const QVariant& date, const QVariant& amount) {
    platform::RowWrite row;
    row.table = "PAGAMENTS";
    row.isNew = true;
    row.columns = {{kForm, {}, form}, {kDate, {}, date}, {kAmount, {}, amount}};
    return row;
}

// A change of the payment whose fields were read as "EF", 2026-05-02 and 10:
// the fields changed, as typed.
platform::RowWrite Changed(int id, const QVariantMap& changed) {
    const QVariantMap read{{kForm, "EF"}, {kDate, "2026-05-02"}, {kAmount, 10.0}};
    platform::RowWrite row;
    row.table = "PAGAMENTS";
    row.key = {{"ID_PAG", id}};
    for (auto field = changed.cbegin(); field != changed.cend(); ++field)
        row.columns.append({field.key(), read.value(field.key()), field.value()});
    return row;
}

} // namespace

class TestDesarPagament : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kChainFirm;
        IdiomaActual = 0;
    }
    void cleanup() { folder_.reset(); }

    // A new payment of a note that carries its chain's payments: the fields
    // as given, stored or refused with the line that says why.
    void newPayment_data() {
        QTest::addColumn<QVariant>("form");
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QString>("stored"); // "" refused
        QTest::addColumn<QString>("refusal");
        const QVariant none;
        QTest::newRow("a payment")
            << QVariant("TR") << QVariant("2026-05-02") << QVariant(40.0) << "TR 2026-05-02 40 C1"
            << "";
        QTest::newRow("three decimals, rounded to cents")
            << QVariant("TR") << QVariant("2026-05-02") << QVariant(12.345)
            << "TR 2026-05-02 12.35 C1"
            << "";
        QTest::newRow("a negative one") << QVariant("EF") << QVariant("2026-05-02")
                                        << QVariant(-10.005) << "EF 2026-05-02 -10.01 C1"
                                        << "";
        QTest::newRow("no form") << none << QVariant("2026-05-02") << QVariant(40.0) << ""
                                 << "1010 Tria la forma de pagament.";
        QTest::newRow("no date") << QVariant("TR") << none << QVariant(40.0) << ""
                                 << "1010 Escriu la data del pagament.";
        QTest::newRow("an empty date") << QVariant("TR") << QVariant("") << QVariant(40.0) << ""
                                       << "1010 Escriu la data del pagament.";
        QTest::newRow("no amount") << QVariant("TR") << QVariant("2026-05-02") << none << ""
                                   << "1010 Escriu l'import del pagament.";
        QTest::newRow("minus zero")
            << QVariant("TR") << QVariant("2026-05-02") << QVariant(-0.0) << ""
            << "1010 Un pagament de 0,00 no és cap pagament.";
        QTest::newRow("1e-20") << QVariant("TR") << QVariant("2026-05-02") << QVariant(1e-20) << ""
                               << "1010 Un pagament de 0,00 no és cap pagament.";
        QTest::newRow("less than half a cent")
            << QVariant("TR") << QVariant("2026-05-02") << QVariant(0.004) << ""
            << "1010 Un pagament de 0,00 no és cap pagament.";
    }
    void newPayment() {
        QFETCH(QVariant, form);
        QFETCH(QVariant, date);
        QFETCH(QVariant, amount);
        QFETCH(QString, stored);
        QFETCH(QString, refusal);
        WriteChain("A1*");
        QVariantMap answer;
        QCOMPARE(
            Outcome([&] { answer = Desar_Pagament("A", 1, "C1", Fields(form, date, amount)); }),
            refusal);
        QCOMPARE(Stored("A", 1), stored.isEmpty() ? QStringList() : QStringList{stored});
        if (!stored.isEmpty()) {
            QCOMPARE(answer.value("ID_PAG").toInt(),
                     Connexio.scalar("SELECT MAX(ID_PAG) FROM PAGAMENTS").toInt());
            QCOMPARE(QString::number(answer.value(kAmount).toDouble()), stored.section(' ', 2, 2));
        }
    }

    // A change writes only the fields changed, as given: what another
    // workstation changed meanwhile in the others stays. A change that makes
    // no payment, of a payment deleted meanwhile or of a field changed
    // meanwhile writes nothing.
    void aChangeWritesOnlyWhatChanged_data() {
        QTest::addColumn<QVariantMap>("changed");
        QTest::addColumn<bool>("gone");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("the amount")
            << QVariantMap{{kAmount, 25.555}} << false << "EF 2026-05-03 25.56 C1"
            << "";
        QTest::newRow("the form") << QVariantMap{{kForm, "TR"}} << false << "TR 2026-05-03 10 C1"
                                  << "";
        QTest::newRow("the amount cleared")
            << QVariantMap{{kAmount, QVariant()}} << false << "EF 2026-05-03 10 C1"
            << "1010 Escriu l'import del pagament.";
        QTest::newRow("the date cleared")
            << QVariantMap{{kDate, QVariant()}} << false << "EF 2026-05-03 10 C1"
            << "1010 Escriu la data del pagament.";
        QTest::newRow("the amount to 0")
            << QVariantMap{{kAmount, 0.0}} << false << "EF 2026-05-03 10 C1"
            << "1010 Un pagament de 0,00 no és cap pagament.";
        QTest::newRow("deleted meanwhile")
            << QVariantMap{{kAmount, 20.0}} << true << ""
            << QString::number(platform::err::RowChanged) + " El pagament ja no existeix.";
        QTest::newRow("the date, changed meanwhile")
            << QVariantMap{{kDate, "2026-05-09"}} << false << "EF 2026-05-03 10 C1"
            << QString::number(platform::err::RowChanged);
    }
    void aChangeWritesOnlyWhatChanged() {
        QFETCH(QVariantMap, changed);
        QFETCH(bool, gone);
        QFETCH(QString, stored);
        QFETCH(QString, refusal);
        WriteChain("A1*");
        const int id = AddPayment("A", 1, 10, "C1", kChainFirm, QDate(2026, 5, 2), "EF");
        // The other workstation's change.
        Connexio.execute("UPDATE PAGAMENTS SET DATA_PAG = '2026-05-03' WHERE ID_PAG = ?", {id});
        if (gone)
            Connexio.execute("DELETE FROM PAGAMENTS WHERE ID_PAG = ?", {id});
        const QString outcome =
            Outcome([&] { Desar_Pagament("A", 1, "C1", Changed(id, changed)); });
        // A row changed meanwhile is told by its number and the database's text.
        QCOMPARE(outcome.left(refusal.size()), refusal);
        QCOMPARE(outcome.isEmpty(), refusal.isEmpty());
        QCOMPARE(Stored("A", 1), stored.isEmpty() ? QStringList() : QStringList{stored});
    }

    // Only a document whose stored flag says it carries its chain's payments
    // takes one; the refusal names the documents that carry them.
    void onlyTheCarrierTakesPayments_data() {
        QTest::addColumn<QString>("chain");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("order served into a note")
            << "P1 A5*<1"
            << "P" << 1 << 0
            << "1010 Comanda 1 no pot tenir pagaments! Els pagaments els porta: Albarà 5.";
        QTest::newRow("note invoiced, in Spanish")
            << "P1 A5<1>7 F7*"
            << "A" << 5 << 1
            << "1010 ¡Albarán 5 no puede tener pagos! Los pagos los lleva: Factura 7.";
        QTest::newRow("order of two notes, in English")
            << "P1 A5*<1 A6*<1"
            << "P" << 1 << 2
            << "1010 Order 1 cannot have payments! The payments are carried by: Delivery note 5, "
               "Delivery note 6.";
        QTest::newRow("a lone order whose flag is not set")
            << "P1"
            << "P" << 1 << 0 << "1010 Comanda 1 no pot tenir pagaments!";
        QTest::newRow("the carrier") << "P1 A5*<1"
                                     << "A" << 5 << 0 << "";
    }
    void onlyTheCarrierTakesPayments() {
        QFETCH(QString, chain);
        QFETCH(QString, kind);
        QFETCH(int, number);
        QFETCH(int, language);
        QFETCH(QString, refusal);
        IdiomaActual = language;
        WriteChain(chain);
        const QString flagged = Flagged();
        QCOMPARE(
            Outcome([&] { Desar_Pagament(kind, number, "C1", Fields("EF", "2026-05-02", 10.0)); }),
            refusal);
        QCOMPARE(Stored(kind, number).size(), refusal.isEmpty() ? 1 : 0);
        QCOMPARE(Flagged(), flagged);
        QCOMPARE(PortaPagaments_Document(kind, number), refusal.isEmpty());
    }

    // The payment and its chain's flags in one transaction: the flags settle
    // with the payment and the open editors are told once it is stored; a
    // chain in conflict or a flag that cannot be written leaves neither the
    // payment nor any flag changed, and tells nobody.
    void thePaymentAndItsFlagsTogether_data() {
        QTest::addColumn<QString>("chain");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("refuseNoteFlags");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("flagged");
        QTest::newRow("stored, the flags settled") << "P1*$ A5<1"
                                                   << "P" << 1 << false << ""
                                                   << "P1";
        QTest::newRow("a chain in conflict")
            << "P1* A5*<1"
            << "P" << 1 << false << "1010 Error: La comanda té pagaments i no en pot tenir!"
            << "P1 A5";
        QTest::newRow("a flag that cannot be written") << "P1*$ A5<1"
                                                       << "P" << 1 << true << "flag refused"
                                                       << "P1";
    }
    void thePaymentAndItsFlagsTogether() {
        QFETCH(QString, chain);
        QFETCH(QString, kind);
        QFETCH(int, number);
        QFETCH(bool, refuseNoteFlags);
        QFETCH(QString, outcome);
        QFETCH(QString, flagged);
        WriteChain(chain);
        if (refuseNoteFlags)
            RefuseNoteFlagWrites();
        const QStringList before = Stored(kind, number);
        ToldEditor editor(TaulesComanda, 1);
        const QString result =
            Outcome([&] { Desar_Pagament(kind, number, "C1", Fields("EF", "2026-05-02", 5.0)); });
        if (refuseNoteFlags)
            QVERIFY2(result.contains(outcome), qPrintable(result));
        else
            QCOMPARE(result, outcome);
        QCOMPARE(Stored(kind, number).size(), before.size() + (outcome.isEmpty() ? 1 : 0));
        QCOMPARE(Flagged(), flagged);
        QCOMPARE(editor.told, outcome.isEmpty() ? 1 : 0);
        QVERIFY(!editor.toldInside);
    }

    // A payment deleted with its chain's flags: the order's last payment gone,
    // the note that serves it carries the payments; a flag that cannot be
    // written keeps the payment and the flags.
    void aDeletionAndItsFlagsTogether_data() {
        QTest::addColumn<bool>("refuseNoteFlags");
        QTest::addColumn<int>("payments");
        QTest::addColumn<QString>("flagged");
        QTest::newRow("deleted") << false << 0 << "A5";
        QTest::newRow("a flag that cannot be written") << true << 1 << "P1";
    }
    void aDeletionAndItsFlagsTogether() {
        QFETCH(bool, refuseNoteFlags);
        QFETCH(int, payments);
        QFETCH(QString, flagged);
        WriteChain("P1*$ A5<1");
        const int id = Connexio.scalar("SELECT MAX(ID_PAG) FROM PAGAMENTS").toInt();
        if (refuseNoteFlags)
            RefuseNoteFlagWrites();
        if (refuseNoteFlags)
            QVERIFY_THROWS_EXCEPTION(platform::AppError, Esborrar_Pagament("P", 1, id));
        else
            Esborrar_Pagament("P", 1, id);
        QCOMPARE(CountRows("PAGAMENTS"), payments);
        QCOMPARE(Flagged(), flagged);
    }
};

QTEST_MAIN(TestDesarPagament)
#include "tst_desarpagament.moc"
