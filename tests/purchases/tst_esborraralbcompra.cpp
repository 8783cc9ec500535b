// Engines: SQLite and PostgreSQL
// A purchase note's deletion from its list where it is the note's own: the
// lock box while the note is open on another workstation (its lock row, and
// its editor in the other workstation's running program) and the deletion
// once it is let go, taking the goods its lines brought in back out of
// stock, the refusal box of a failed deletion, and what each leaves. The
// question and what OK and Cancel leave are tested with the other kinds in
// tst_esborrardocument, what the deletion gives back with the kinds that
// move stock in tst_desferdocuments.
#include "core/Bloquejos.h"
#include "core/Principal.h"
#include "platform_ui/dialogs.h"
#include "purchases/EsborrarAlbCompra.h"
#include "purchases/F_AlbCompresM.h"
#include "purchases/F_AlbCompresS.h"
#include "shell/F_Principal.h"
#include "support/DocumentLists.h"
#include "support/PurchaseRows.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"
#include "support/UndoChains.h"
#include "support/Windows.h"
#include "support/WorkstationProcess.h"

#include <QTest>
#include <memory>

namespace dialogs = platform::dialogs;
using namespace purchase_rows;

class TestEsborrarAlbCompra : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> equips_;

private slots:
    void init() { equips_ = std::make_unique<TwoWorkstations>(); }
    void cleanup() {
        {
            ScriptedDialogs boxes;
            CloseEveryWindow();
        }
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

    // The note open in the editor of the other workstation's running
    // program: "Eliminar" on its row of the list asks, then shows the lock
    // box, and the note, its lines and the goods they brought in stay. Once
    // that program has ended, the same click deletes the note and takes its
    // goods back out of stock with their movements.
    void theListRefusesANoteOpenOnAnotherWorkstation() {
        UsuariActual = "ADMIN";
        SetEveryRight("M");
        undo_chain::AddGoods();
        undo_chain::Purchase("3", {{"A1", 4}});
        Connexio.execute("UPDATE ALBCOMPRACAP SET DATA_ACC = ?",
                         {QDate::currentDate().toString(Qt::ISODate)});
        Connexio.execute("INSERT INTO PROVEIDORS (NIF_PRO, RAO_SOCIAL_PRO) VALUES ('P1', 'Ferros')");
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
        WorkstationProcess other;
        other.start(equips_->secondFolder(), {"open", "C", "3"});
        QVERIFY(other.waitForLine());
        QCOMPARE(other.lines().last(), QString("open"));
        auto* list = OpenDocumentList<F_AlbCompresS, F_AlbCompresM>("M_Compres", "B_Albarans");
        QVERIFY(list);
        QCOMPARE(list->RecordsetLlista()->recordCount(), 1);
        QVERIFY(list->findChild<QPushButton*>("B_EsborrarAlbara")->isEnabled());
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Ok);
        OpenOrDeleteRow(list, 0, false, "B_EsborrarAlbara");
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.shown().first().text, QString("Segur d'esborrar l'Albarà de compra 3 ?"));
        QCOMPARE(boxes.last().text, QString("1010-Document en ús!"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(rows("ALBCOMPRACAP", "ACC", "3"), 1);
        QCOMPARE(rows("ALBCOMPRALIN", "ACL", "3"), 1);
        QCOMPARE(undo_chain::Stock("A1"), 14.0);

        other.kill();
        QVERIFY(other.waitForEnd());
        boxes.clear();
        boxes.answer(dialogs::Ok);
        OpenOrDeleteRow(list, 0, false, "B_EsborrarAlbara");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(rows("ALBCOMPRACAP", "ACC", "3"), 0);
        QCOMPARE(rows("ALBCOMPRALIN", "ACL", "3"), 0);
        QCOMPARE(undo_chain::Stock("A1"), 10.0);
        QCOMPARE(undo_chain::StockApartFromMovements(), QStringList{});
        QCOMPARE(list->RecordsetLlista()->recordCount(), 0);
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
