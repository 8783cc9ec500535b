// Engines: SQLite and PostgreSQL
// An order's deletion from its list and a line's question from its editor:
// the questions in the three languages, the refusal of an order with
// payments, the lock box while it is open on another workstation, the refusal
// box of a failed deletion, and what each leaves of the order and its links.
#include "core/Bloquejos.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "orders/EsborrarComanda.h"
#include "orders/rules/M_Comandes.h"
#include "platform_ui/dialogs.h"
#include "support/ListDeletion.h"
#include "support/OrderRows.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"

#include <QtTest>
#include <memory>

namespace dialogs = platform::dialogs;
using namespace order_rows;

class TestEsborrarComanda : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void init() {
        stations_ = std::make_unique<TwoWorkstations>();
        NomEmpresaActual = "Firma U";
        Permis_Comandes = "M";
    }
    void cleanup() {
        stations_.reset();
        IdiomaActual = 0;
    }

    void orderDeletion_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("blocker"); // "", "payment", "lock", "busy"
        QTest::addColumn<QStringList>("boxes");
        const QString question = "Segur d'esborrar la Comanda 4 ?";
        QTest::newRow("OK") << 0 << int(dialogs::Ok) << "" << QStringList{question};
        QTest::newRow("Cancel") << 0 << int(dialogs::Cancel) << "" << QStringList{question};
        QTest::newRow("a payment") << 0 << int(dialogs::Ok) << "payment"
                                   << QStringList{question, "No es pot esborrar. Hi ha pagaments!"};
        QTest::newRow("a payment, in Spanish")
            << 1 << int(dialogs::Ok) << "payment"
            << QStringList{"¿Seguro de eliminar el Pedido 4 ?",
                           "No es pot esborrar. Hi ha pagaments!"};
        QTest::newRow("open on another workstation")
            << 0 << int(dialogs::Ok) << "lock" << QStringList{question, "1010-Document en ús!"};
        QTest::newRow("open on another workstation, in English")
            << 2 << int(dialogs::Ok) << "lock"
            << QStringList{"Are you sure to delete Order 4 ?", "1010-Document is locked!"};
        QTest::newRow("busy database")
            << 0 << int(dialogs::Ok) << "busy"
            << QStringList{question, "No es pot esborrar la Comanda 4 !!!"};
        QTest::newRow("busy database, in Spanish")
            << 1 << int(dialogs::Ok) << "busy"
            << QStringList{"¿Seguro de eliminar el Pedido 4 ?",
                           "¡¡¡ No se puede eliminar el Pedido 4 !!!"};
        QTest::newRow("busy database, in English")
            << 2 << int(dialogs::Ok) << "busy"
            << QStringList{"Are you sure to delete Order 4 ?", "Unable to delete Order 4 !!!"};
    }
    // OK deletes the order whole, in one go with its links: the quote line
    // accepted into it is free and its quote open again, the delivery-note
    // line that served it serves nothing. Any refusal or failure leaves the
    // order, its links and the locks as they were.
    void orderDeletion() {
        QFETCH(int, language);
        QFETCH(int, answer);
        QFETCH(QString, blocker);
        QFETCH(QStringList, boxes);
        IdiomaActual = language;
        for (const QString& firm : {kFirm, kOther}) {
            addOrder(4, firm);
            addLine(4, 1, 5, 0, firm);
            addLine(4, 2, 5, 5, firm);
            addFooterRow(4, firm);
            addServingLine(40, 1, 4, 2, firm);
        }
        addQuote(30, {{4, 1}, {9, 1}});
        // Another kind's payment, or another firm's, is no payment of the order.
        AddPayment("A", 4, 10, "C1", kFirm);
        AddPayment("P", 4, 10, "C1", kOther);
        ListDeletion run;
        DeleteFromList(
            TaulesComanda, BloqueigComanda, PagamentComanda, 4, blocker, dialogs::Button(answer),
            stations_->b(), [] { return Esborrar_Comanda(4, kFirm); }, run);
        if (QTest::currentTestFailed())
            return;
        const bool deleted = answer == dialogs::Ok && blocker.isEmpty();
        QCOMPARE(run.deleted, deleted);
        QCOMPARE(run.boxes, boxes);
        const QVariantList kept{kFirm};
        QCOMPARE(CountRows("COMANDACAP", "NUMALB_CC = 4 AND EMPRESA_CC = ?", kept),
                 deleted ? 0 : 1);
        QCOMPARE(CountRows("COMANDALIN", "NUMALB_CL = 4 AND EMPRESA_CL = ?", kept),
                 deleted ? 0 : 2);
        QCOMPARE(CountRows("COMANDAPEU", "NUMALB_CP = 4 AND EMPRESA_CP = ?", kept),
                 deleted ? 0 : 1);
        QCOMPARE(quoteLine(30, 1), deleted ? QVariantList({0, 0, 0}) : QVariantList({4, 1, -1}));
        QCOMPARE(quoteLine(30, 2), QVariantList({9, 1, -1}));
        QCOMPARE(quoteState(30), deleted ? 0 : -1);
        QCOMPARE(servingLink(40, 1), deleted ? QVariantList({0, 0}) : QVariantList({4, 2}));
        // The other firm's order 4 is another order.
        QVERIFY(Existeix_Comanda(4, kOther));
        QCOMPARE(servingLink(40, 1, kOther), QVariantList({4, 2}));
        QCOMPARE(CountRows("COMANDALIN", "NUMALB_CL = 4 AND EMPRESA_CL = ?", {kOther}), 2);
        // This workstation holds no lock afterwards; the other keeps its own.
        QCOMPARE(CountRows("LOCKS", "EQUIP_LCK = 'EQUIP-A'"), 0);
        QCOMPARE(CountRows("LOCKS", "EQUIP_LCK = 'EQUIP-B'"), blocker == "lock" ? 1 : 0);
    }

    // Before delivery notes and payments are installed an order still
    // deletes whole and frees the quote line accepted into it.
    void deletionBeforeNotesAndPayments() {
        addOrder(4);
        addLine(4, 1, 5, 0);
        addFooterRow(4);
        addQuote(30, {{4, 1}});
        ScriptedDialogs shown;
        QVERIFY(Esborrar_Comanda(4, kFirm));
        QCOMPARE(shown.shown().size(), 1); // the question alone
        QCOMPARE(CountRows("COMANDACAP", "NUMALB_CC = 4"), 0);
        QCOMPARE(CountRows("COMANDALIN", "NUMALB_CL = 4"), 0);
        QCOMPARE(CountRows("COMANDAPEU", "NUMALB_CP = 4"), 0);
        QCOMPARE(quoteLine(30, 1), QVariantList({0, 0, 0}));
        QCOMPARE(quoteState(30), 0);
    }

    void lineDeletionQuestion_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("question");
        QTest::newRow("Catalan") << 0 << "Segur d'esborrar la línia 3 ?";
        QTest::newRow("Spanish") << 1 << "¿Seguro de eliminar la línea 3 ?";
        QTest::newRow("English") << 2 << "Are you sure to delete line 3 ?";
    }
    void lineDeletionQuestion() {
        QFETCH(int, language);
        QFETCH(QString, question);
        IdiomaActual = language;
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Cancel);
        boxes.answer(dialogs::Ok);
        QVERIFY(!PreguntarEsborrarLinia_Comanda(3));
        QVERIFY(PreguntarEsborrarLinia_Comanda(3));
        QCOMPARE(boxes.last().text, question);
        QCOMPARE(boxes.last().buttons, dialogs::Ok | dialogs::Cancel);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
    }
};

QTEST_MAIN(TestEsborrarComanda)
#include "tst_esborrarcomanda.moc"
