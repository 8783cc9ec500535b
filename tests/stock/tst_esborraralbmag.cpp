// Engines: SQLite and PostgreSQL
// A transfer note's deletion from its list: the question, the lock box and
// the failure boxes, and what each answer leaves of the note and the stock.
// The question before a line's deletion is tested with the other kinds in
// tst_esborrardocument.
#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/EntradaBloquejada.h"
#include "platform_ui/dialogs.h"
#include "stock/EsborrarAlbMag.h"
#include "stock/rules/M_AlbMag.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/StockRows.h"
#include "support/StoredRows.h"
#include "support/TransferNotes.h"
#include "support/TwoWorkstations.h"

#include <QTest>
#include <memory>

namespace dialogs = platform::dialogs;

namespace {

const QString kFirm = QStringLiteral("0000000001");

} // namespace

class TestEsborrarAlbMag : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        if (QByteArray(QTest::currentTestFunction()) == "lockedNoteIsNotDeleted")
            return;
        folder_ = OpenTransferFolder();
    }
    void cleanup() {
        QVERIFY(!TransaccioOberta());
        QVERIFY(!EntradaBloquejada());
        IdiomaActual = 0;
        folder_.reset();
    }

    // The note goes with its lines, and each line's units go back.
    void deletingANote_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("question");
        QTest::newRow("ca") << 0 << "Segur d'esborrar l'Albarà 4 ?";
        QTest::newRow("es") << 1 << "¿Seguro de eliminar el Albarán 4 ?";
        QTest::newRow("en") << 2 << "Are you sure to delete Delivery Note 4 ?";
    }
    void deletingANote() {
        QFETCH(int, language);
        IdiomaActual = language;
        SetLoggedUnits("A", "M1", 5);
        AddTransferNote(3, "2026-03-05", "M1", "M2");
        AddTransferNote(4, "2026-03-05", "M1", "M2");
        QVERIFY(WriteTransferLine(4, "A", 3));
        QVERIFY(WriteTransferLine(4, "VAR", 1));
        QVERIFY(WriteTransferLine(3, "A", 1));
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Ok);
        QVERIFY(Esborrar_AlbMag(4, kFirm));
        QCOMPARE(boxes.count(), 1);
        QTEST(boxes.last().text, "question");
        QCOMPARE(boxes.last().buttons, dialogs::Ok | dialogs::Cancel);
        QCOMPARE(SortedRows("SELECT NUMALB_AAC FROM ALBALMCAP"), QStringList{"3"});
        QCOMPARE(SortedRows("SELECT NUMALB_AAL FROM ALBALMLIN"), QStringList{"3"});
        QCOMPARE(StoredStock("A", "M1").toDouble(), 4.0);
        QCOMPARE(StoredStock("A", "M2").toDouble(), 1.0);
        QCOMPARE(CountRows("LOCKS"), 0);
        QVERIFY(StockMatchesMovements());
        // The next note takes the number again, without the old lines.
        QCOMPARE(Crear_AlbMag(), 4);
        QVERIFY(!TeLinies_AlbMag(4, kFirm));
    }

    void cancelDeletesNothing() {
        SetLoggedUnits("A", "M1", 5);
        AddTransferNote(4, "2026-03-05", "M1", "M2");
        QVERIFY(WriteTransferLine(4, "A", 3));
        const QStringList before = TransferSnapshot();
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Cancel);
        QVERIFY(!Esborrar_AlbMag(4, kFirm));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(TransferSnapshot(), before);
    }

    // A line whose units cannot come back keeps the whole note: every line,
    // the header and the stock; the engine's box, then the note's failure.
    void refusedMoveBackKeepsTheNote_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("failure");
        QTest::newRow("ca") << 0 << "No es pot esborrar l'Albarà 4 !!!";
        QTest::newRow("es") << 1 << "¡¡¡ No se puede eliminar el Albarán 4 !!!";
        QTest::newRow("en") << 2 << "Unable to delete Delivery Note 4 !!!";
    }
    void refusedMoveBackKeepsTheNote() {
        QFETCH(int, language);
        IdiomaActual = language;
        SetLoggedUnits("A", "M1", 5);
        AddTransferNote(4, "2026-03-05", "M1", "M2");
        QVERIFY(WriteTransferLine(4, "A", 1));
        QVERIFY(WriteTransferLine(4, "A", 3));
        Connexio.execute("UPDATE STOCK SET UNIDADES_ST = 2 WHERE ALMACEN_ST = 'M2'");
        const QStringList before = TransferSnapshot();
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Ok);
        QVERIFY(!Esborrar_AlbMag(4, kFirm));
        QCOMPARE(TransferSnapshot(), before);
        QCOMPARE(boxes.count(), 3);
        QCOMPARE(boxes.shown()[1].text.left(5), QString("1001 "));
        QTEST(boxes.last().text, "failure");
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(CountRows("LOCKS"), 0);
    }

    // A note open on another workstation is not deleted: the lock box.
    void lockedNoteIsNotDeleted() {
        TwoWorkstations stations;
        EmpresaActual = kFirm;
        IdiomaActual = 0;
        AddTransferWarehouses();
        AddTransferArticle("A", true);
        SetLoggedUnits("A", "M1", 5);
        AddTransferNote(4, "2026-03-05", "M1", "M2");
        QVERIFY(WriteTransferLine(4, "A", 3));
        QVERIFY(Bloquejar_Document("AM", kFirm, "4", stations.b()));
        const QStringList before = TransferSnapshot();
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Ok);
        QVERIFY(!Esborrar_AlbMag(4, kFirm));
        QCOMPARE(TransferSnapshot(), before);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, QString("1010-Document en ús!"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(CountRows("LOCKS"), 1);
    }

    // After line writes, refused writes, line deletes and a note delete, the
    // stock still equals the sum of the movements everywhere.
    void stockFollowsTheMovements() {
        SetLoggedUnits("A", "M1", 4);
        SetLoggedUnits("A", "NEG", -2);
        AddTransferNote(1, "2026-03-05", "M1", "M2");
        AddTransferNote(2, "2026-03-05", "M2", "NEG");
        AddTransferNote(3, "2026-03-05", "NEG", "M1");
        ScriptedDialogs boxes;
        QVERIFY(WriteTransferLine(1, "A", 3));
        QVERIFY(!WriteTransferLine(1, "A", 3));
        QVERIFY(WriteTransferLine(2, "A", 2.5));
        QVERIFY(WriteTransferLine(3, "A", 1.25));
        QVERIFY(WriteTransferLine(3, "N", 7));
        QVERIFY(!WriteTransferLine(2, "A", 1));
        QVERIFY(!DeleteTransferLine(1, 1)); // M2 passed 2.5 of its 3 units on
        QVERIFY(DeleteTransferLine(2, 1));
        QVERIFY(WriteTransferLine(1, "A", 0.5));
        boxes.answer(dialogs::Ok);
        QVERIFY(Esborrar_AlbMag(3, kFirm));
        QVERIFY(StockMatchesMovements());
        QCOMPARE(StoredStock("A", "M1").toDouble(), 0.5);
        QCOMPARE(StoredStock("A", "M2").toDouble(), 3.5);
        QCOMPARE(StoredStock("A", "NEG").toDouble(), -2.0);
    }
};

QTEST_MAIN(TestEsborrarAlbMag)
#include "tst_esborraralbmag.moc"
