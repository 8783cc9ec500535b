// Engines: SQLite and PostgreSQL
// A purchase note's deletion from its list where it is the note's own: the
// lock box while the note is open on another workstation and the deletion
// once it is let go, the refusal box of a failed deletion, and what each
// leaves. The question and what OK and Cancel leave are tested with the other
// kinds in tst_esborrardocument.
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
