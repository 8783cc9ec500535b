// A delivery note deleted from its list while the disk of the main database
// (a SQLite file) is full: the deletion fails whole, its lock goes with it
// instead of staying until the next log-in, and the box says that the disk
// is full, in the interface language; once room is made the note deletes.
// The invoicing run on a full disk says so as well.
#include "core/Principal.h"
#include "delivery_notes/EsborrarAlbara.h"
#include "delivery_notes/rules/LlistaAlbarans.h"
#include "invoices/F_Facturar.h"
#include "platform_ui/dialogs.h"
#include "support/DeletionKinds.h"
#include "support/FullDisk.h"
#include "support/InvoicingNotes.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QPushButton>
#include <QTest>
#include <memory>
#include <utility>

namespace dialogs = platform::dialogs;

namespace {

const QString kFirm = QStringLiteral("0000000001");

int NoteRows() {
    return CountRows("ALBARACAP", "NUMALB_AC = 6") + CountRows("ALBARALIN", "NUMALB_AL = 6") +
           CountRows("ALBARAPEU", "NUMALB_AP = 6");
}

} // namespace

class TestDiscPle : public QObject {
    Q_OBJECT
    std::unique_ptr<FullDisk> disk_;
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    // The folder every later one copies stays on the system's disk.
    void initTestCase() { ProgramFolder laidOut; }
    void init() {
        disk_ = std::make_unique<FullDisk>(64);
        if (!disk_->mounted())
            QSKIP("no memory file system can be mounted here (it takes the rights to)");
        TemporaryFolderOn onDisk(disk_->path());
        stations_ = std::make_unique<TwoWorkstations>();
    }
    void cleanup() {
        dialogs::setResponder({});
        if (disk_)
            disk_->makeRoom();
        {
            ScriptedDialogs boxes;
            CloseEveryWindow();
        }
        stations_.reset();
        disk_.reset();
        IdiomaActual = 0;
    }

    void aNoteDeletedOnAFullDisk_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("boxes");
        const QString full = "\r\n(database or disk is full)";
        QTest::newRow("Catalan") << 0
                                 << QStringList{"Segur d'esborrar l'Albarà 6 ?",
                                                "No es pot esborrar l'Albarà 6 !!!\r\nEl disc de "
                                                "la base de dades és ple: el que aquesta ordre "
                                                "havia de desar no s'ha desat. Feu-hi lloc i "
                                                "torneu-la a fer." +
                                                    full};
        QTest::newRow("Spanish") << 1
                                 << QStringList{"¿Seguro de eliminar el Albarán 6 ?",
                                                "¡¡¡ No se puede eliminar el Albarán 6 !!!\r\nEl "
                                                "disco de la base de datos está lleno: lo que "
                                                "esta orden debía guardar no se ha guardado. "
                                                "Libere espacio y repítala." +
                                                    full};
        QTest::newRow("English") << 2
                                 << QStringList{"Are you sure to delete Delivery Note 6 ?",
                                                "Unable to delete Delivery Note 6 !!!\r\nThe "
                                                "database's disk is full: what this command was "
                                                "to save was not saved. Make room on it and do it "
                                                "again." +
                                                    full};
    }
    void aNoteDeletedOnAFullDisk() {
        QFETCH(int, language);
        QFETCH(QStringList, boxes);
        IdiomaActual = language;
        DeletionKindNamed("delivery note").write(kFirm);
        const int rows = NoteRows();
        Connexio.scalar("PRAGMA wal_checkpoint(TRUNCATE)");
        // The disk fills up while the question waits for its answer.
        QStringList shown;
        bool filled = false;
        dialogs::setResponder([&](const dialogs::Message& box) {
            shown << box.text;
            if (!std::exchange(filled, true))
                disk_->fill();
            return dialogs::Ok;
        });
        QVERIFY(!Esborrar_Albara(6, kFirm));
        QCOMPARE(shown, boxes);
        QCOMPARE(NoteRows(), rows);
        QCOMPARE(CountRows("LOCKS"), 0);

        // Once there is room, another workstation opens it at once.
        disk_->makeRoom();
        QVERIFY(Bloquejar_Document("AC", kFirm, "6", stations_->b()));
        QVERIFY(Desbloquejar_Document("AC", kFirm, "6", stations_->b()));
        shown.clear();
        QVERIFY(Esborrar_Albara(6, kFirm));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(NoteRows(), 0);
        QCOMPARE(CountRows("LOCKS"), 0);
    }

    // "Continuar" of the invoicing run on a full disk writes nothing, locks
    // nothing, and its one box says that the disk is full.
    void theInvoicingRunOnAFullDisk() {
        AddInvoicingCustomers();
        AddInvoicingNotes();
        ShowMainWindow();
        Obrir_Facturar(SqlSeleccio_Facturacio(InvoicingCustomerC1(), {}));
        auto* run = qobject_cast<F_Facturar*>(FormulariObert("F_Facturar"));
        QVERIFY(run);
        Connexio.scalar("PRAGMA wal_checkpoint(TRUNCATE)");
        disk_->fill();
        ScriptedDialogs boxes;
        run->findChild<QPushButton*>("B_CONTINUAR")->click();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text,
                 QString("-2147467259 - El disc de la base de dades és ple: el que aquesta ordre "
                         "havia de desar no s'ha desat. Feu-hi lloc i torneu-la a fer.\r\n"
                         "(database or disk is full)"));
        QCOMPARE(InvoicingRows(), 0);
        QCOMPARE(CountRows("LOCKS"), 0);
    }
};

QTEST_MAIN(TestDiscPle)
#include "tst_discple.moc"
