// Engines: SQLite and PostgreSQL
// Copies of the program as processes of their own: a second copy started from
// a program folder where the program runs already ends with the start-up box
// instead of logging in and freeing the first copy's locks; a request from
// the system to end (SIGTERM) closes the program as its main window's exit
// does, its locks released and a document it created and never gave a line
// deleted, and so does an interrupt (SIGINT) or a hang-up (SIGHUP), whatever
// dialog is open; and after a run that was killed, the next log-in of that
// workstation deletes the empty documents the run left under its locks, and
// the locks. A copy of a program folder made while its program runs starts
// under an identifier of its own and frees nothing of the first copy's.
#include "core/Bloquejos.h"
#include "core/Principal.h"
#include "platform/db.h"
#include "platform/presence.h"
#include "support/InvoicingNotes.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"
#include "support/WorkstationProcess.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <utility>

namespace {

const QString kFirm = QStringLiteral("0000000001");

// Delivery note 26 of the firm with one line.
void addNote26() {
    Connexio.execute("INSERT INTO ALBARACAP (NUMALB_AC, EMPRESA_AC, DATA_AC, CLIENT_AC, "
                     "ESTAT_AC, PAGAMENT_AC) VALUES (26, ?, '2026-05-14', 'C1', 0, 0)",
                     {kFirm});
    Connexio.execute("INSERT INTO ALBARALIN (NUMALB_AL, EMPRESA_AL, LIN_AL, ARTICLE_AL, "
                     "DESCRIPCIO_AL, UNITATS_AL) VALUES (26, ?, 1, 'VAR', 'Taula', 1)",
                     {kFirm});
}

// The locks of the firm's delivery notes: number|workstation.
QStringList noteLocks() {
    QStringList locks;
    for (const QVariantList& row :
         Connexio.selectRows("SELECT NUMERO_LCK, EQUIP_LCK FROM LOCKS WHERE DOCUMENT_LCK = 'AC' "
                             "ORDER BY NUMERO_LCK"))
        locks << row.at(0).toString() + '|' + row.at(1).toString();
    return locks;
}

QString workstationOf(const QString& folder) {
    platform::Connection local(QStringLiteral("LocalOfSecond"));
    local.open(QDir(folder).filePath("dadeslocals.db"));
    const QString id = local.scalar("SELECT Identificador FROM EQUIP").toString();
    local.close();
    return id;
}

} // namespace

class TestCopiesPrograma : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;
    QString second_; // workstation B's folder
    QString b_;      // and its identifier

private slots:
    void init() {
        stations_ = std::make_unique<TwoWorkstations>();
        second_ = stations_->secondFolder();
        b_ = workstationOf(second_);
        Connexio.execute("INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP, ACTIU_EMP) VALUES "
                         "(?, 'Fusteria Pons', -1)",
                         {kFirm});
        Connexio.execute("UPDATE USUARIS SET EMPRESA_USU = ? WHERE CODI_USU = 'ADMIN'", {kFirm});
    }
    void cleanup() { stations_.reset(); }

    // Workstation B edits note 26; a second copy started from B's folder
    // says the program runs there already and ends, its log-in never run: B
    // keeps the lock and workstation A is refused. Once the first copy has
    // ended, a copy started from the folder logs in.
    void aSecondCopyInOneFolderEnds() {
        addNote26();
        WorkstationProcess first;
        first.start(second_, {"open", "A", "26"});
        QVERIFY(first.waitForLine());
        QCOMPARE(first.lines(), QStringList{"open"});
        QCOMPARE(noteLocks(), QStringList{"26|" + b_});

        WorkstationProcess copy;
        copy.start(second_, {"start"});
        QVERIFY(copy.waitForEnd());
        QCOMPARE(copy.exitCode(), 1);
        const QString folder = QDir::toNativeSeparators(second_);
        QCOMPARE(copy.lines(),
                 QStringList({"Avui no estàs de sort !!!, 1010/El programa ja s'està executant "
                              "des de la carpeta " +
                                  folder + ": tanqueu-lo abans d'obrir-lo una altra vegada.",
                              "ended"}));
        QCOMPARE(noteLocks(), QStringList{"26|" + b_});
        QVERIFY(!Bloquejar_Document("AC", kFirm, "26"));

        first.kill();
        WorkstationProcess next;
        next.start(second_, {"start"});
        QVERIFY(next.waitForEnd());
        QCOMPARE(next.lines(), QStringList{"logged in"});
        QCOMPARE(next.exitCode(), 0);
        QCOMPARE(noteLocks(), QStringList{});
        QVERIFY(Bloquejar_Document("AC", kFirm, "26"));
    }

    // Folder B copied ("cp -a") while its program runs with a new note open
    // under its lock: the copy starts under an identifier of its own, kept in
    // its local database, and its log-in frees nothing of B's: the note and
    // its lock stay, and workstation A is refused the note.
    void aCopiedFolderTakesAnIdentifierOfItsOwn() {
        WorkstationProcess first;
        first.start(second_, {"create", "A"});
        QVERIFY(first.waitForLine());
        QCOMPARE(first.lines(), QStringList{"open 1"});
        QTemporaryDir under;
        const QString copy = QDir(under.path()).filePath("copy");
        QCOMPARE(QProcess::execute("cp", {"-a", second_, copy}), 0);

        WorkstationProcess copied;
        copied.start(copy, {"start"});
        QVERIFY(copied.waitForEnd());
        QCOMPARE(copied.lines(), QStringList{"logged in"});
        QCOMPARE(noteLocks(), QStringList{"1|" + b_});
        QCOMPARE(CountRows("ALBARACAP", "NUMALB_AC = 1"), 1);
        QVERIFY(!Bloquejar_Document("AC", kFirm, "1"));
        const QString own = workstationOf(copy);
        QVERIFY(!own.isEmpty());
        QVERIFY(own.compare(b_, Qt::CaseInsensitive) != 0);
        QCOMPARE(workstationOf(second_), b_);

        // B's own folder, started again once B has ended, keeps its
        // identifier and frees what B left.
        first.kill();
        WorkstationProcess next;
        next.start(second_, {"start"});
        QVERIFY(next.waitForEnd());
        QCOMPARE(next.lines(), QStringList{"logged in"});
        QCOMPARE(workstationOf(second_), b_);
        QCOMPARE(noteLocks(), QStringList{});
    }

    // Asked to end, the copy closes its editor as "Sortir" does: the header
    // saved, the lock released, a note it created and gave no line deleted;
    // the process ends by itself.
    void aRequestToEndClosesTheProgram_data() {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<int>("notesLeft");
        QTest::newRow("a note with a line") << QStringList{"open", "A", "26"} << 1;
        QTest::newRow("a new note without lines") << QStringList{"create", "A"} << 1;
    }
    void aRequestToEndClosesTheProgram() {
        QFETCH(QStringList, command);
        QFETCH(int, notesLeft);
        addNote26();
        WorkstationProcess copy;
        copy.start(second_, command);
        QVERIFY(copy.waitForLine());
        QVERIFY(copy.lines().first().startsWith("open"));
        QCOMPARE(noteLocks().size(), 1);
        QCOMPARE(CountRows("ALBARACAP"), command.first() == "create" ? 2 : 1);
        copy.terminate();
        QVERIFY(copy.waitForEnd());
        QVERIFY(copy.endedNormally());
        QCOMPARE(copy.exitCode(), 0);
        QCOMPARE(noteLocks(), QStringList{});
        QCOMPARE(CountRows("ALBARACAP"), notesLeft);
        QCOMPARE(CountRows("ALBARACAP", "NUMALB_AC = 26"), 1);
        QVERIFY(!platform::presence::held(Connexio, b_));
    }

    // Each request to end (SIGTERM, SIGINT, SIGHUP) that comes with a dialog
    // open over an editor whose remarks hold what was typed: a message box,
    // the invoicing run's print question, its print dialog. The dialog is
    // closed as its close button closes it, then the program closes as
    // "Sortir" does: the remarks saved, every lock released, the invoice the
    // run wrote kept; the process ends by itself.
    void everyRequestToEndClosesWhateverDialogIsOpen_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("dialog");
        const std::pair<const char*, int> requests[] = {
            {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
        for (const auto& [name, number] : requests)
            for (const char* dialog : {"box", "question", "print"})
                QTest::addRow("%s, %s", name, dialog) << number << dialog;
    }
    void everyRequestToEndClosesWhateverDialogIsOpen() {
        QFETCH(int, signal);
        QFETCH(QString, dialog);
        AddInvoicingCustomers();
        AddInvoicingNotes();
        const QString typed = "Porta-ho dilluns";
        WorkstationProcess copy;
        copy.start(second_, {"ending", "30", typed, dialog});
        QVERIFY(copy.waitForLine());
        QCOMPARE(copy.lines(), QStringList{"dialog"});
        QCOMPARE(noteLocks(), QStringList{"30|" + b_});
        copy.signal(signal);
        QVERIFY(copy.waitForEnd());
        QVERIFY(copy.endedNormally());
        QCOMPARE(copy.exitCode(), 0);
        QCOMPARE(noteLocks(), QStringList{});
        QCOMPARE(Connexio.scalar("SELECT OBSR_AC FROM ALBARACAP WHERE NUMALB_AC = 30").toString(),
                 typed);
        QCOMPARE(CountRows("FACTURACAP"), dialog == "box" ? 0 : 1);
        QVERIFY(!platform::presence::held(Connexio, b_));
    }

    // A copy killed after "Crear" leaves the new note and its lock; the next
    // log-in on that workstation deletes both, and the lock of a note with a
    // line it had open, whose note stays.
    void theNextLogInDeletesWhatAKilledRunLeft() {
        addNote26();
        WorkstationProcess open;
        open.start(second_, {"open", "A", "26"});
        QVERIFY(open.waitForLine());
        open.kill();
        WorkstationProcess created;
        created.start(second_, {"create", "A"});
        QVERIFY(created.waitForLine());
        QCOMPARE(created.lines(), QStringList{"open 27"});
        created.kill();
        QCOMPARE(noteLocks(), (QStringList{"26|" + b_, "27|" + b_}));
        QCOMPARE(CountRows("ALBARACAP"), 2);

        WorkstationProcess next;
        next.start(second_, {"start"});
        QVERIFY(next.waitForEnd());
        QCOMPARE(next.lines(), QStringList{"logged in"});
        QCOMPARE(noteLocks(), QStringList{});
        QCOMPARE(CountRows("ALBARACAP"), 1);
        QCOMPARE(CountRows("ALBARALIN", "NUMALB_AL = 26"), 1);
    }
};

QTEST_MAIN(TestCopiesPrograma)
#include "tst_copiesprograma.moc"
