// Engines: SQLite and PostgreSQL
// An invoice's deletion from its list: the question in the three languages,
// the refusal of an invoice with payments, the lock box while it is open on
// another workstation, the refusal box of a failed deletion and the box of
// its own payment flags' failure, and what each leaves of the invoice and the
// delivery notes it was made from.
#include "core/Bloquejos.h"
#include "core/Principal.h"
#include "invoices/EsborrarFactura.h"
#include "invoices/rules/M_Factures.h"
#include "platform_ui/dialogs.h"
#include "support/InvoiceRows.h"
#include "support/ListDeletion.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"

#include <QtTest>
#include <memory>

namespace dialogs = platform::dialogs;
using namespace invoice_rows;

class TestEsborrarFactura : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void init() {
        stations_ = std::make_unique<TwoWorkstations>();
        NomEmpresaActual = "Firma U";
    }
    void cleanup() {
        stations_.reset();
        IdiomaActual = 0;
    }

    void deletion_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("blocker"); // "", "payment", "lock", "busy"
        QTest::addColumn<QStringList>("boxes");
        const QString question = "Segur d'esborrar la Factura 6 ?";
        QTest::newRow("OK") << 0 << int(dialogs::Ok) << "" << QStringList{question};
        QTest::newRow("Cancel, in Spanish")
            << 1 << int(dialogs::Cancel) << "" << QStringList{"¿Seguro de eliminar la Factura 6 ?"};
        QTest::newRow("a payment") << 2 << int(dialogs::Ok) << "payment"
                                   << QStringList{"Are you sure to delete Invoice 6 ?",
                                                  "No es pot esborrar. Hi ha pagaments!"};
        QTest::newRow("open on another workstation")
            << 0 << int(dialogs::Ok) << "lock" << QStringList{question, "1010-Document en ús!"};
        QTest::newRow("open on another workstation, in English")
            << 2 << int(dialogs::Ok) << "lock"
            << QStringList{"Are you sure to delete Invoice 6 ?", "1010-Document is locked!"};
        QTest::newRow("busy database")
            << 0 << int(dialogs::Ok) << "busy"
            << QStringList{question, "No es pot esborrar la Factura 6 !!!"};
        QTest::newRow("busy database, in Spanish")
            << 1 << int(dialogs::Ok) << "busy"
            << QStringList{"¿Seguro de eliminar la Factura 6 ?",
                           "¡¡¡ No se puede eliminar la Factura 6 !!!"};
        QTest::newRow("busy database, in English")
            << 2 << int(dialogs::Ok) << "busy"
            << QStringList{"Are you sure to delete Invoice 6 ?", "Unable to delete Invoice 6 !!!"};
    }
    // Invoice 6 was made from notes 3 and 7. OK removes footer, lines and
    // header and opens both notes again; another firm's note naming invoice 6,
    // and a note of another invoice, keep theirs. Refusals and failures leave
    // everything as it was and no lock of this workstation behind.
    void deletion() {
        QFETCH(int, language);
        QFETCH(int, answer);
        QFETCH(QString, blocker);
        QFETCH(QStringList, boxes);
        IdiomaActual = language;
        for (const QString& firm : {kFirm, kOther}) {
            addInvoice(6, firm);
            addLine(6, 1, firm);
            addLine(6, 2, firm);
            addFooterRow(6, firm);
        }
        addNote(3, "6");
        addNote(7, "6");
        addNote(5, "16");
        addNote(4, "");
        addNote(3, "6", kOther);
        AddPayment("A", 6, 10, "C1", kFirm); // a note's payment is no payment of the invoice
        ListDeletion run;
        DeleteFromList(
            TaulesFactura, BloqueigFactura, PagamentFactura, 6, blocker, dialogs::Button(answer),
            stations_->b(), [] { return Esborrar_Factura(6, kFirm); }, run);
        if (QTest::currentTestFailed())
            return;
        const bool deleted = answer == dialogs::Ok && blocker.isEmpty();
        QCOMPARE(run.deleted, deleted);
        QCOMPARE(run.boxes, boxes);
        for (const QString& firm : {kFirm, kOther}) {
            const bool gone = deleted && firm == kFirm;
            QCOMPARE(CountRows("FACTURACAP", "NUMALB_FC = 6 AND EMPRESA_FC = ?", {firm}),
                     gone ? 0 : 1);
            QCOMPARE(CountRows("FACTURALIN", "NUMALB_FL = 6 AND EMPRESA_FL = ?", {firm}),
                     gone ? 0 : 2);
            QCOMPARE(CountRows("FACTURAPEU", "NUMALB_FP = 6 AND EMPRESA_FP = ?", {firm}),
                     gone ? 0 : 1);
        }
        const QString notes = "SELECT NUMALB_AC, ESTAT_AC, NUMFAC_AC FROM ALBARACAP WHERE "
                              "EMPRESA_AC = ? ORDER BY NUMALB_AC";
        const int closed = deleted ? 0 : -1;
        const QString invoice = deleted ? "" : "6";
        QCOMPARE(Connexio.selectRows(notes, {kFirm}),
                 QVector<QVariantList>(
                     {{3, closed, invoice}, {4, 0, ""}, {5, -1, "16"}, {7, closed, invoice}}));
        QCOMPARE(Connexio.selectRows(notes, {kOther}), QVector<QVariantList>({{3, -1, "6"}}));
        QCOMPARE(CountRows("LOCKS", "EQUIP_LCK = 'EQUIP-A'"), 0);
        QCOMPARE(CountRows("LOCKS", "EQUIP_LCK = 'EQUIP-B'"), blocker == "lock" ? 1 : 0);
    }

    // The flags of a freed note cannot be settled: the whole deletion is
    // undone. Those of the invoice itself, after the commit: the failure is
    // shown as itself and the invoice stays deleted.
    void aFailedFlagRefresh_data() {
        QTest::addColumn<bool>("fromNotes");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("a freed note's, before the commit") << true << false;
        QTest::newRow("the invoice's, after the commit") << false << true;
    }
    void aFailedFlagRefresh() {
        QFETCH(bool, fromNotes);
        QFETCH(bool, deleted);
        addInvoice(6);
        addLine(6, 1);
        if (fromNotes)
            addNote(3, "6");
        ConnexioLocal.execute("DROP TABLE FLAG_PAGAMENTS_TEMP");
        ScriptedDialogs boxes;
        QCOMPARE(Esborrar_Factura(6, kFirm), deleted);
        QCOMPARE(boxes.count(), 2);
        if (deleted) {
            QVERIFY2(boxes.last().text.contains(" - "), qPrintable(boxes.last().text));
            QVERIFY(!boxes.last().text.contains("No es pot esborrar"));
            QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        } else {
            QCOMPARE(boxes.last().text, QString("No es pot esborrar la Factura 6 !!!"));
        }
        QCOMPARE(CountRows("FACTURACAP", "NUMALB_FC = 6"), deleted ? 0 : 1);
        QCOMPARE(CountRows("FACTURALIN", "NUMALB_FL = 6"), deleted ? 0 : 1);
        if (fromNotes)
            QCOMPARE(Connexio.firstRow("SELECT ESTAT_AC, NUMFAC_AC FROM ALBARACAP"),
                     QVariantList({-1, "6"}));
        QCOMPARE(CountRows("LOCKS", "1 = 1"), 0);
    }
};

QTEST_MAIN(TestEsborrarFactura)
#include "tst_esborrarfactura.moc"
