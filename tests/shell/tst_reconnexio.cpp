// The PostgreSQL server restarts under a running workstation (on a server of
// this test's own, which it stops and starts as an administrator does): the
// command that meets the restart shows one box and keeps what was typed, the
// next one after the server is back works, and the workstation's locks are
// its own again, its presence claimed anew. An idle workstation's first
// command after a restart runs as if nothing had happened.
#include "core/Bloquejos.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "platform_ui/dialogs.h"
#include "quotes/F_Pressupost.h"
#include "quotes/F_PressupostosM.h"
#include "quotes/F_PressupostosS.h"
#include "quotes/rules/M_Pressupostos.h"
#include "shell/F_Principal.h"
#include "support/DocumentLists.h"
#include "support/DocumentWindows.h"
#include "support/OwnServer.h"
#include "support/RecordWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const QString kFirm = QStringLiteral("0000000001");
const QString kNoAnswer = QStringLiteral(
    "-2147467259 - El servidor de la base de dades no ha respost (s'ha reiniciat o aturat, o la "
    "xarxa ha fallat): el que aquesta ordre havia de desar no s'ha desat. El programa s'hi torna "
    "a connectar tot sol a la propera ordre, quan el servidor respongui; llavors torneu-la a "
    "fer.\r\n(");

F_Pressupost* editor() {
    return qobject_cast<F_Pressupost*>(FormulariObert("F_Pressupost"));
}

} // namespace

class TestReconnexio : public QObject {
    Q_OBJECT
    std::unique_ptr<OwnServer> server_;
    std::unique_ptr<TwoWorkstations> stations_;

    static void closeEditor() {
        QTest::mouseClick(editor()->findChild<QPushButton*>("B_Exit"), Qt::LeftButton);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The program waits for the user's next command.
    static void idle() {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // A workstation's first statement after the restart meets it.
    static void meetRestart(const platform::Connection& connection) {
        QVERIFY_THROWS_EXCEPTION(platform::AppError, connection.scalar("SELECT 1"));
    }

private slots:
    void initTestCase() { server_ = std::make_unique<OwnServer>(); }
    void cleanupTestCase() { server_.reset(); }
    void init() {
        stations_ = StartEditorDesk();
        AddEditorCustomers();
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() {
        server_->resume(); // after a test that failed while it was stopped
        CloseEditorDesk(stations_);
    }

    // Remarks typed while the server is away: closing keeps them in the open
    // window with one box, and so does each try while the server stays away;
    // the first close after it is back saves them and lets the lock go.
    void aRestartCostsOneBoxAndNoTypedText() {
        AddEditorHeader(TaulesPressupost, kFirm, 7, "A0001");
        // A quote with a line, which closing keeps.
        Connexio.execute("INSERT INTO PRESSUPOSTLIN (NUMALB_PL, EMPRESA_PL, LIN_PL, ARTICLE_PL, "
                         "DESCRIPCIO_PL) VALUES (7, ?, 1, 'VAR', 'Taula')",
                         {kFirm});
        OpenEditor<F_Pressupost>("PR", 7, Obertura::Edicio);
        server_->pause();
        TypeInto(editor()->findChild<QLineEdit*>("TXT_OBSR_PC"), "Portar-ho dimarts");

        for (int attempt = 0; attempt < 2; ++attempt) {
            ScriptedDialogs boxes;
            closeEditor();
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.last().text.startsWith(kNoAnswer), qPrintable(boxes.last().text));
            QCOMPARE(boxes.last().icon, platform::dialogs::Icon::Critical);
            QVERIFY(editor());
            QCOMPARE(editor()->findChild<QLineEdit*>("TXT_OBSR_PC")->text(),
                     QString("Portar-ho dimarts"));
        }

        server_->resume();
        ScriptedDialogs boxes;
        closeEditor();
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!editor());
        QCOMPARE(StoredHeader(TaulesPressupost, kFirm, 7, "OBSR_PC").toString(),
                 QString("Portar-ho dimarts"));
        QCOMPARE(LockHolders("PR", kFirm, 7), QStringList());
    }

    // The server restarts while the workstation waits for the user: the
    // command that follows (the list from the menu, a double-click on its
    // row) connects again and runs, without a box; a command begun while
    // the server is still away shows the box, as before.
    void anIdleWorkstationsFirstCommandRuns() {
        AddEditorHeader(TaulesPressupost, kFirm, 7, "A0001");
        // Within the dates the list shows.
        Connexio.execute("UPDATE PRESSUPOSTCAP SET DATA_PC = ?", {DataSQL(QDate::currentDate())});
        const auto restart = [this] {
            server_->pause();
            server_->resume();
            idle();
        };
        ScriptedDialogs boxes;
        restart();
        auto* list =
            OpenDocumentList<F_PressupostosS, F_PressupostosM>("M_Pressupostos", "B_Pressupostos");
        QVERIFY(list);
        QCOMPARE(list->RecordsetLlista()->recordCount(), 1);
        restart();
        DoubleClickGridRow(list->graella(), 0);
        QVERIFY(editor());
        QCOMPARE(LockHolders("PR", kFirm, 7), QStringList{IdEquip});
        QCOMPARE(boxes.count(), 0);

        server_->pause();
        idle();
        closeEditor();
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().text.startsWith(kNoAnswer), qPrintable(boxes.last().text));
        QVERIFY(editor());
        server_->resume();
        idle();
        closeEditor();
        QVERIFY(!editor());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(LockHolders("PR", kFirm, 7), QStringList());
    }

    // A record window closed while the server is away keeps what was typed,
    // with one box at each try; the first close after the server is back
    // stores it.
    void aRecordWindowKeepsWhatWasTyped_data() {
        QTest::addColumn<int>("window");
        for (int i = 0; i < RecordWindows().size(); ++i)
            QTest::newRow(RecordWindows()[i].name) << i;
    }
    void aRecordWindowKeepsWhatWasTyped() {
        QFETCH(int, window);
        const RecordWindow& record = RecordWindows()[window];
        const QString key = record.create();
        QWidget* shown = record.open(key);
        QVERIFY(shown);
        TypeRecordFields(record, shown);
        server_->pause();

        for (int attempt = 0; attempt < 2; ++attempt) {
            ScriptedDialogs boxes;
            ClickSortir(shown);
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.last().text.startsWith(kNoAnswer), qPrintable(boxes.last().text));
            QCOMPARE(FormulariObert(record.name), shown);
            CheckTypedRecordFields(record, shown);
        }

        server_->resume();
        ScriptedDialogs boxes;
        ClickSortir(shown);
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.count() ? boxes.last().text : QString()));
        QVERIFY(!FormulariObert(record.name));
        CheckStoredRecordFields(record, key);
    }

    // After the reconnection each lock of the workstation is its own again: a
    // row that went meanwhile is written again, one another workstation took
    // meanwhile is let go and named in one box once the command has ended.
    void theLocksAreRestoredOrLetGo() {
        BloquejarPerTipus_Document(TipusPressupost, "7");
        BloquejarPerTipus_Document(TipusPressupost, "8");
        server_->pause();
        server_->resume();
        // What the others did while this workstation was away.
        const platform::Connection& other = stations_->other();
        meetRestart(other);
        other.execute("DELETE FROM LOCKS WHERE NUMERO_LCK IN ('7', '8')");
        QVERIFY(Bloquejar_Document("PR", kFirm, "8", stations_->b()));

        ScriptedDialogs boxes;
        meetRestart(Connexio);
        QCOMPARE(Connexio.scalar("SELECT 1").toInt(), 1);
        QCOMPARE(LockHolders("PR", kFirm, 7), QStringList{IdEquip});
        QCOMPARE(LockHolders("PR", kFirm, 8), QStringList{stations_->b().equip});
        // This workstation runs again: its lock is not taken for stale.
        QVERIFY(!Bloquejar_Document("PR", kFirm, "7", stations_->b()));
        QTRY_COMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text,
                 QString("Mentre el servidor no responia, un altre equip ha obert aquests "
                         "documents, que aquest equip tenia oberts: Pressupost 8. Tanqueu-ne les "
                         "finestres sense fer-hi més canvis."));
        // Closing the quote that was taken leaves the other's lock alone.
        QVERIFY(Desbloquejar_Document("PR", kFirm, "8"));
        QCOMPARE(LockHolders("PR", kFirm, 8), QStringList{stations_->b().equip});
        QVERIFY(Desbloquejar_Document("PR", kFirm, "7"));
    }
};

QTEST_MAIN(TestReconnexio)
#include "tst_reconnexio.moc"
