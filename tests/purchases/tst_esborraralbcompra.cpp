// Engines: SQLite and PostgreSQL
// A purchase note's deletion from its list: the question in the three
// languages, the lock box while the note is open on another workstation, the
// refusal box of a failed deletion, and what each leaves.
#include "core/Bloquejos.h"
#include "core/Principal.h"
#include "platform_ui/dialogs.h"
#include "purchases/EsborrarAlbCompra.h"
#include "support/PurchaseRows.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"

#include <QtTest>
#include <memory>

namespace dialogs = platform::dialogs;
using namespace purchase_rows;

class TestEsborrarAlbCompra : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> equips_;

private slots:
    void init() { equips_ = std::make_unique<TwoWorkstations>(); }
    void cleanup() {
        equips_.reset();
        IdiomaActual = 0;
    }

    void deleteNote_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::newRow("Catalan, OK")
            << 0 << int(dialogs::Ok) << "Segur d'esborrar l'Albarà de compra 3 ?";
        QTest::newRow("Spanish, OK")
            << 1 << int(dialogs::Ok) << "¿Seguro de eliminar el Albarán de compra 3 ?";
        QTest::newRow("English, Cancel")
            << 2 << int(dialogs::Cancel) << "Are you sure to delete Purchase Note 3 ?";
    }
    // OK deletes the footer, the lines and the header of that note only; the
    // stock its lines brought in and their movements stay. The lock taken for
    // the deletion is gone afterwards.
    void deleteNote() {
        QFETCH(int, language);
        QFETCH(int, answer);
        QFETCH(QString, question);
        IdiomaActual = language;
        for (const QString& firm : {kFirm, kOther}) {
            addNote("3", firm);
            addLine("3", 1, firm);
            addLine("3", 2, firm);
            addFooter("3", 21, firm);
            addFooter("3", 10, firm);
        }
        addNote("30");
        addLine("30", 1);
        Connexio.execute("INSERT INTO STOCK (EMPRESA_ST, CODI_ART_ST, ALMACEN_ST, UNIDADES_ST) "
                         "VALUES (?, 'A1', 'M1', 4)",
                         {kFirm});
        Connexio.execute("INSERT INTO MOVIMIENTOS (EMPRESA_MOV, ARTICULO_MOV, FECHA_MOV, "
                         "TIPO_MOV, ALMACEN_MOV, DOCUMENTO_MOV, UNIDADES_MOV) VALUES "
                         "(?, 'A1', '2026-03-07 10:00:00', 'C', 'M1', '3', 4)",
                         {kFirm});
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Button(answer));
        const bool ok = answer == dialogs::Ok;
        QCOMPARE(Esborrar_AlbCompra("3", kFirm), ok);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, question);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().buttons, dialogs::Ok | dialogs::Cancel);
        QCOMPARE(boxes.last().icon, dialogs::Icon::None);
        QCOMPARE(rows("ALBCOMPRACAP", "ACC", "3"), ok ? 0 : 1);
        QCOMPARE(rows("ALBCOMPRALIN", "ACL", "3"), ok ? 0 : 2);
        QCOMPARE(rows("ALBCOMPRAPEU", "ACP", "3"), ok ? 0 : 2);
        QCOMPARE(rows("ALBCOMPRACAP", "ACC", "3", kOther), 1);
        QCOMPARE(rows("ALBCOMPRALIN", "ACL", "3", kOther), 2);
        QCOMPARE(rows("ALBCOMPRAPEU", "ACP", "3", kOther), 2);
        QCOMPARE(rows("ALBCOMPRALIN", "ACL", "30"), 1);
        QCOMPARE(Connexio.scalar("SELECT UNIDADES_ST FROM STOCK").toDouble(), 4.0);
        QCOMPARE(CountRows("MOVIMIENTOS"), 1);
        QCOMPARE(CountRows("LOCKS"), 0);
    }

    // A note open on another workstation is not deleted: after the question,
    // the lock box; the other workstation keeps its lock.
    void deleteRefusedWhileOpenElsewhere() {
        addNote("3");
        addLine("3", 1);
        QVERIFY(Bloquejar_Document("C", kFirm, "3", equips_->b()));
        ScriptedDialogs boxes;
        QVERIFY(!Esborrar_AlbCompra("3", kFirm));
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, QString("1010-Document en ús!"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(rows("ALBCOMPRACAP", "ACC", "3"), 1);
        QCOMPARE(rows("ALBCOMPRALIN", "ACL", "3"), 1);
        QCOMPARE(Connexio.scalar("SELECT EQUIP_LCK FROM LOCKS").toString(), QString("EQUIP-B"));
        // Once the other workstation lets go, the note can be deleted.
        QVERIFY(Desbloquejar_Document("C", kFirm, "3", equips_->b()));
        QVERIFY(Esborrar_AlbCompra("3", kFirm));
    }

    // A deletion the database refuses is undone whole and reported; the lock
    // is released all the same.
    void failedDeletionKeepsTheNote_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("Catalan") << 0 << "No es pot esborrar l'Albarà de compra 3 !!!";
        QTest::newRow("Spanish") << 1 << "¡¡¡ No se puede eliminar el Albarán de compra 3 !!!";
        QTest::newRow("English") << 2 << "Unable to delete Purchase Note 3 !!!";
    }
    void failedDeletionKeepsTheNote() {
        QFETCH(int, language);
        QFETCH(QString, refusal);
        IdiomaActual = language;
        addNote("3");
        addLine("3", 1);
        Connexio.execute("DROP TABLE ALBCOMPRAPEU");
        ScriptedDialogs boxes;
        QVERIFY(!Esborrar_AlbCompra("3", kFirm));
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, refusal);
        QCOMPARE(boxes.last().icon, dialogs::Icon::None);
        QCOMPARE(rows("ALBCOMPRACAP", "ACC", "3"), 1);
        QCOMPARE(rows("ALBCOMPRALIN", "ACL", "3"), 1);
        QCOMPARE(CountRows("LOCKS"), 0);
    }
};

QTEST_MAIN(TestEsborrarAlbCompra)
#include "tst_esborraralbcompra.moc"
