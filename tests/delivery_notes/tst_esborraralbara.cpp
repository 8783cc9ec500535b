// Engines: SQLite and PostgreSQL
// A delivery note's deletion from its list: the question in the three
// languages, the refusal of a note with payments, the lock box while it is
// open on another workstation, the refusal box of a failed deletion, and what
// each leaves.
#include "core/Bloquejos.h"
#include "core/Principal.h"
#include "delivery_notes/EsborrarAlbara.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "platform_ui/dialogs.h"
#include "support/DeliveryNoteRows.h"
#include "support/ListDeletion.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"

#include <QtTest>
#include <memory>

namespace dialogs = platform::dialogs;
using namespace delivery_note_rows;

class TestEsborrarAlbara : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void init() { stations_ = std::make_unique<TwoWorkstations>(); }
    void cleanup() {
        stations_.reset();
        IdiomaActual = 0;
    }

    void deletion_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("blocker"); // "", "payment", "lock", "busy"
        QTest::addColumn<QStringList>("boxes");
        const QString question = "Segur d'esborrar l'Albarà 6 ?";
        QTest::newRow("OK") << 0 << int(dialogs::Ok) << "" << QStringList{question};
        QTest::newRow("Cancel, in Spanish")
            << 1 << int(dialogs::Cancel) << "" << QStringList{"¿Seguro de eliminar el Albarán 6 ?"};
        QTest::newRow("a payment") << 2 << int(dialogs::Ok) << "payment"
                                   << QStringList{"Are you sure to delete Delivery Note 6 ?",
                                                  "No es pot esborrar. Hi ha pagaments!"};
        QTest::newRow("open on another workstation")
            << 0 << int(dialogs::Ok) << "lock" << QStringList{question, "1010-Document en ús!"};
        QTest::newRow("busy database")
            << 0 << int(dialogs::Ok) << "busy"
            << QStringList{question, "No es pot esborrar l'Albarà 6 !!!"};
        QTest::newRow("busy database, in Spanish")
            << 1 << int(dialogs::Ok) << "busy"
            << QStringList{"¿Seguro de eliminar el Albarán 6 ?",
                           "¡¡¡ No se puede eliminar el Albarán 6 !!!"};
        QTest::newRow("busy database, in English")
            << 2 << int(dialogs::Ok) << "busy"
            << QStringList{"Are you sure to delete Delivery Note 6 ?",
                           "Unable to delete Delivery Note 6 !!!"};
    }
    // OK removes footer, lines and header and nothing of another firm;
    // refusals and failures leave the note whole and no lock of this
    // workstation behind.
    void deletion() {
        QFETCH(int, language);
        QFETCH(int, answer);
        QFETCH(QString, blocker);
        QFETCH(QStringList, boxes);
        IdiomaActual = language;
        for (const QString& firm : {kFirm, kOther}) {
            addNote(6, firm);
            addLine(6, 1, 0, firm);
            addLine(6, 2, 4, firm);
            addFooterRow(6, firm);
        }
        AddPayment("P", 6, 10, "C1", kFirm); // an order's payment is no payment of the note
        ListDeletion run;
        DeleteFromList(
            TaulesAlbara, BloqueigAlbara, PagamentAlbara, 6, blocker, dialogs::Button(answer),
            stations_->b(), [] { return Esborrar_Albara(6, kFirm); }, run);
        if (QTest::currentTestFailed())
            return;
        const bool deleted = answer == dialogs::Ok && blocker.isEmpty();
        QCOMPARE(run.deleted, deleted);
        QCOMPARE(run.boxes, boxes);
        for (const QString& firm : {kFirm, kOther}) {
            const bool gone = deleted && firm == kFirm;
            QCOMPARE(CountRows("ALBARACAP", "NUMALB_AC = 6 AND EMPRESA_AC = ?", {firm}),
                     gone ? 0 : 1);
            QCOMPARE(CountRows("ALBARALIN", "NUMALB_AL = 6 AND EMPRESA_AL = ?", {firm}),
                     gone ? 0 : 2);
            QCOMPARE(CountRows("ALBARAPEU", "NUMALB_AP = 6 AND EMPRESA_AP = ?", {firm}),
                     gone ? 0 : 1);
        }
        QCOMPARE(CountRows("LOCKS", "EQUIP_LCK = 'EQUIP-A'"), 0);
        QCOMPARE(CountRows("LOCKS", "EQUIP_LCK = 'EQUIP-B'"), blocker == "lock" ? 1 : 0);
    }
};

QTEST_MAIN(TestEsborrarAlbara)
#include "tst_esborraralbara.moc"
