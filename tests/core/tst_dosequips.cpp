// Engines: SQLite and PostgreSQL
// Two workstations on one main database: this one on Connexio as "EQUIP-A",
// the other through its own connection as "EQUIP-B".
#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/IdEquip.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "platform_ui/dialogs.h"
#include "setup/Installer.h"
#include "shell/rules/M_Usuaris.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"

#include <QTest>
#include <memory>

using platform::AppError;
using platform::Recordset;
namespace dialogs = platform::dialogs;
namespace err = platform::err;

class TestDosEquips : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> equips_;
    platform::Connection* other_ = nullptr;
    Estacio b_;

    // A user action that writes, with the outer error routine of a window.
    static void action(const std::function<void()>& writes) {
        try {
            Transaccio transaccio;
            writes();
            transaccio.commit();
        } catch (const AppError& e) {
            MostrarFallada(e, dialogs::Icon::Critical);
        }
    }

private slots:
    void init() {
        equips_ = std::make_unique<TwoWorkstations>();
        other_ = &equips_->other();
        b_ = equips_->b();
        UsuariActual = "ADMIN";
    }
    void cleanup() {
        QVERIFY(!TransaccioOberta());
        equips_.reset();
    }

    void documentOpenElsewhereShowsTheLockBox() {
        QVERIFY(Bloquejar_Document("AC", EmpresaActual, "5", b_));
        ScriptedDialogs boxes;
        try {
            BloquejarPerTipus_Document(TipusAlbara, "5");
            QFAIL("both workstations hold the lock");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrDocument);
            MostrarErrorBloqueig(e);
        }
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("1010-Document en ús!"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(Connexio.scalar("SELECT EQUIP_LCK FROM LOCKS").toString(), QString("EQUIP-B"));

        // Released by its holder, it opens here and is refused there.
        QVERIFY(Desbloquejar_Document("AC", EmpresaActual, "5", b_));
        BloquejarPerTipus_Document(TipusAlbara, "5");
        QVERIFY(!Bloquejar_Document("ac", EmpresaActual, "5", b_));
    }

    // A row read here and changed or deleted there is not written over; the
    // box says so in the user's language.
    void rowChangedByTheOtherWorkstation_data() {
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        const QString ca = "-2147217864 - No es troba la fila per actualitzar-la: un altre equip "
                           "pot haver-ne canviat o esborrat els valors des que es va llegir.";
        QTest::newRow("changed, Catalan") << false << 0 << ca;
        QTest::newRow("deleted, Catalan") << true << 0 << ca;
        QTest::newRow("changed, Spanish")
            << false << 1
            << "-2147217864 - No se encuentra la fila para actualizarla: otro equipo puede haber "
               "cambiado o eliminado sus valores desde que se leyó.";
        QTest::newRow("deleted, English")
            << true << 2
            << "-2147217864 - Row cannot be located for updating. Some values may have been "
               "changed since it was last read.";
    }
    void rowChangedByTheOtherWorkstation() {
        QFETCH(bool, deleted);
        QFETCH(int, language);
        QFETCH(QString, text);
        const QString codi = Crear_Usuari();
        Recordset aqui(Connexio, "SELECT * FROM USUARIS WHERE CODI_USU = ?", {codi});
        aqui.setUpdateTable("USUARIS");
        aqui.open();

        Recordset alla(*other_, "SELECT * FROM USUARIS WHERE CODI_USU = ?", {codi});
        alla.setUpdateTable("USUARIS");
        alla.open();
        if (deleted) {
            alla.deleteCurrent();
        } else {
            alla.setValue("DESCRIPCIO_USU", "Anna");
            alla.update();
        }

        ScriptedDialogs boxes;
        IdiomaActual = language;
        action([&] {
            aqui.setValue("DESCRIPCIO_USU", "Joan");
            aqui.update();
        });
        IdiomaActual = 0;
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, text);
        QCOMPARE(
            other_->scalar("SELECT COUNT(*) FROM USUARIS WHERE DESCRIPCIO_USU = 'Joan'").toInt(),
            0);
        if (!deleted)
            QCOMPARE(
                Connexio.scalar("SELECT DESCRIPCIO_USU FROM USUARIS WHERE CODI_USU = ?", {codi})
                    .toString(),
                QString("Anna"));
    }

    // Two program folders on one machine that share the main database are two
    // workstations: each has its own identifier, and the log-in clean-up of
    // one leaves the other's locks.
    void twoProgramFoldersAreTwoWorkstations() {
        QTemporaryDir second;
        {
            QFile ini(second.filePath("Pelvanor.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("\"" + equips_->folder().mainDatabase().toUtf8() + "\"\n");
        }
        setup::InstallProgramFolder(second.path());
        platform::Connection local("second-local");
        local.open(second.filePath("dadeslocals.db"));
        const Estacio segona{other_, IdentificadorEquip(local)};
        local.close();
        IdEquip = IdentificadorEquip(ConnexioLocal);
        QVERIFY(IdEquip != segona.equip);

        QVERIFY(Bloquejar_Document("AC", EmpresaActual, "7", segona));
        QVERIFY(Bloquejar_Document("AC", EmpresaActual, "8"));
        EsborrarBloquejos_Equip();
        QVERIFY(!Bloquejar_Document("AC", EmpresaActual, "7")); // still the second folder's
        QVERIFY(Bloquejar_Document("AC", EmpresaActual, "8"));  // this folder's was cleared
        EsborrarBloquejos_Equip(segona);
        QVERIFY(Bloquejar_Document("AC", EmpresaActual, "7"));
    }

    // The server ends this workstation's connection while the program runs:
    // the write that meets it shows the box of a server that did not answer
    // and leaves every committed row in place; the next command connects
    // again, and the lock the workstation held is still its own.
    void serverGoneGivesTheErrorBoxOnTheNextWrite() {
        if (!ProgramFolder::onServer())
            QSKIP("needs the PostgreSQL test server");
        const QString codi = Crear_Usuari();
        QVERIFY(Bloquejar_Document("F", EmpresaActual, "7"));
        const QVariant backend = Connexio.scalar("SELECT pg_backend_pid()");
        QVERIFY(other_->scalar("SELECT pg_terminate_backend(?)", {backend}).toBool());

        ScriptedDialogs boxes;
        action([] { Crear_Usuari(); });
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().text.startsWith(
                     "-2147467259 - El servidor de la base de dades no ha respost"),
                 qPrintable(boxes.last().text));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(!TransaccioOberta());

        BloquejarPerTipus_Document(TipusAlbara, "8");
        QCOMPARE(boxes.count(), 1);

        QCOMPARE(other_->scalar("SELECT COUNT(*) FROM USUARIS WHERE CODI_USU = ?", {codi}).toInt(),
                 1);
        QCOMPARE(other_->scalar("SELECT COUNT(*) FROM USUARIS").toInt(), 2);
        QCOMPARE(other_->selectRows("SELECT NUMERO_LCK, EQUIP_LCK FROM LOCKS ORDER BY NUMERO_LCK"),
                 (QVector<QVariantList>{{"7", IdEquip}, {"8", IdEquip}}));
    }
};

QTEST_MAIN(TestDosEquips)
#include "tst_dosequips.moc"
