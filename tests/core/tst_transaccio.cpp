// Engines: SQLite and PostgreSQL
#include "core/Errors.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/EntradaBloquejada.h"
#include "platform/notices.h"
#include "platform_ui/dialogs.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/rules/OtherClient.h"

#include <QProcess>
#include <QTest>
#include <memory>

using platform::AppError;
namespace dialogs = platform::dialogs;

namespace {

// The process has ended, now or within the wait.
bool ended(QProcess& process) {
    return process.state() == QProcess::NotRunning || process.waitForFinished(30000);
}

void write(int id) {
    Connexio.execute("INSERT INTO PROVA (ID) VALUES (?)", {id});
}

// An inner routine that writes inside the caller's transaction, then fails.
void innerFails(int id) {
    Transaccio transaccio;
    QVERIFY(!transaccio.propietaria());
    write(id);
    throw AppError(ErrStock, TextError::Stock);
}

} // namespace

class TestTransaccio : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<platform::Connection> other_;

    // Another workstation's transaction, in a client process of its own,
    // that takes row 2 of CRUILLA and then waits for row 1; back once it
    // waits.
    std::unique_ptr<QProcess> waitingForRowOne() const {
        auto process = StartOtherClient(folder_->mainDatabase(),
                                        "SET deadlock_timeout = '60s';\n"
                                        "BEGIN;\n"
                                        "UPDATE CRUILLA SET N = N + 100 WHERE ID = 2;\n"
                                        "UPDATE CRUILLA SET N = N + 100 WHERE ID = 1;\n"
                                        "COMMIT;\n");
        const auto waits = [this] {
            return other_
                       ->scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = "
                                "current_database() AND wait_event_type = 'Lock'")
                       .toInt() > 0;
        };
        if (!QTest::qWaitFor(waits, 30000))
            qWarning() << process->readAllStandardError();
        return process;
    }

    // What another workstation sees: committed rows only.
    QList<int> committed() const {
        platform::Recordset rs(*other_, "SELECT ID FROM PROVA ORDER BY ID");
        rs.open();
        QList<int> ids;
        for (; !rs.eof(); rs.moveNext())
            ids << rs.value("ID").toInt();
        return ids;
    }

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        Connexio.execute("CREATE TABLE PROVA (ID INTEGER PRIMARY KEY)");
        other_ = std::make_unique<platform::Connection>("Altre");
        other_->open(folder_->mainDatabase());
    }
    void cleanup() {
        QVERIFY(!TransaccioOberta());
        other_->close();
        other_.reset();
        folder_.reset();
    }

    void ownerCommits() {
        {
            Transaccio transaccio;
            QVERIFY(transaccio.propietaria());
            QVERIFY(TransaccioOberta());
            write(1);
            write(2);
            QCOMPARE(committed(), QList<int>{});
            transaccio.commit();
            QVERIFY(!TransaccioOberta());
        }
        QCOMPARE(committed(), (QList<int>{1, 2}));
    }

    void ownerLeavingWithoutCommitRollsBack() {
        try {
            Transaccio transaccio;
            write(1);
            write(1);
            transaccio.commit();
            QFAIL("duplicate accepted");
        } catch (const AppError& e) {
            QCOMPARE(e.cause(), AppError::Cause::DuplicateKey);
        }
        QVERIFY(!TransaccioOberta());
        QCOMPARE(committed(), QList<int>{});
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM PROVA").toInt(), 0);
    }

    void innerRoutineJoinsAndCommitsNothing() {
        Transaccio outer;
        write(1);
        {
            Transaccio inner;
            QVERIFY(!inner.propietaria());
            write(2);
            inner.commit();
        }
        QVERIFY(TransaccioOberta());
        QCOMPARE(committed(), QList<int>{});
        write(3);
        outer.commit();
        QCOMPARE(committed(), (QList<int>{1, 2, 3}));
    }

    void innerFailureUndoesTheOuterWrites() {
        try {
            Transaccio outer;
            write(1);
            innerFails(2);
            write(3);
            outer.commit();
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrStock);
        }
        QVERIFY(!TransaccioOberta());
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM PROVA").toInt(), 0);
        // The next action starts a transaction of its own.
        Transaccio next;
        QVERIFY(next.propietaria());
        write(4);
        next.commit();
        QCOMPARE(committed(), QList<int>{4});
    }

    // An owner that catches an inner failure and goes on cannot commit half of it.
    void innerFailureCaughtByTheOwnerStillRollsBack() {
        Transaccio outer;
        write(1);
        try {
            innerFails(2);
        } catch (const AppError&) {
        }
        write(3);
        try {
            outer.commit();
            QFAIL("half a transaction committed");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), platform::err::DatabaseFailure);
        }
        QVERIFY(!TransaccioOberta());
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM PROVA").toInt(), 0);
    }

    // A failure caught inside the joined routine itself is its own business.
    void failureHandledInsideTheInnerRoutine() {
        Transaccio outer;
        write(1);
        {
            Transaccio inner;
            try {
                Connexio.undoAlone([] { write(1); });
            } catch (const AppError&) {
            }
            inner.commit();
        }
        outer.commit();
        QCOMPARE(committed(), QList<int>{1});
    }

    void refusedCommitRollsBack() {
        Connexio.execute("CREATE TABLE PARE (ID INTEGER PRIMARY KEY)");
        Connexio.execute("CREATE TABLE FILL (ID INTEGER PRIMARY KEY, PARE INTEGER REFERENCES "
                         "PARE (ID) DEFERRABLE INITIALLY DEFERRED)");
        if (Connexio.engine() == platform::Connection::Engine::SQLite)
            Connexio.execute("PRAGMA foreign_keys = ON");
        try {
            Transaccio transaccio;
            write(1);
            Connexio.execute("INSERT INTO FILL (ID, PARE) VALUES (1, 99)");
            transaccio.commit();
            QFAIL("commit refused silently");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), platform::err::DatabaseFailure);
        }
        QVERIFY(!TransaccioOberta());
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM PROVA").toInt(), 0);
        Transaccio again;
        write(2);
        again.commit();
        QCOMPARE(committed(), QList<int>{2});
    }

    // One failure passes three handlers: the inner two raise 1010 in its
    // place and show nothing; the outer handler shows it once, in the box of
    // the failure met, not in its own.
    void failureShownOnceAndRaisedAs1010() {
        ScriptedDialogs boxes;
        try {
            BlocEntrada bloc;
            Transaccio transaccio;
            write(1);
            AmbError1010(TextError::ActualitzarMovimentsEs, [] {
                write(2);
                AmbError1010(TextError::Moviments, [] { innerFails(3); });
            });
            transaccio.commit();
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrDocument);
            QCOMPARE(e.description(), TextError::ActualitzarMovimentsEs);
            QCOMPARE(e.told().number(), ErrStock);
            QCOMPARE(boxes.count(), 0);
            MostrarFallada(e, dialogs::Icon::None);
        }
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("1001 - Operació fallida. No hi ha prou STOCK!"));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(boxes.last().buttons, int(dialogs::Ok));
        QVERIFY(!EntradaBloquejada());
        QVERIFY(!TransaccioOberta());
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM PROVA").toInt(), 0);

        // A failure of the outer handler's own is shown in its box.
        MostrarFallada(AppError(ErrDocument, TextError::SenseEmpresa), dialogs::Icon::None);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, QString("1010 - Empresa"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::None);
    }

    // The inner routine releases blocked input and raises; it shows nothing.
    void innerFailureReleasesInputAndShowsNothing() {
        ScriptedDialogs boxes;
        BloquejarEntrada();
        try {
            RellancarError1010(AppError(ErrStock, TextError::Stock), TextError::Moviments,
                               TextError::FontFlagPagament);
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrDocument);
            QCOMPARE(e.source(), TextError::FontFlagPagament);
            QCOMPARE(e.told().description(), TextError::Stock);
        }
        QVERIFY(!EntradaBloquejada());
        QCOMPARE(boxes.count(), 0);
    }

    // No box waits inside the transaction: a warning or a failure shown
    // while it is open, by a window or handed over by a rule, comes once it
    // has ended, committed or rolled back, all in the order they were told,
    // and the other workstation has been able to write meanwhile.
    void boxesComeOnceTheTransactionHasEnded_data() {
        QTest::addColumn<bool>("commit");
        QTest::newRow("committed") << true;
        QTest::newRow("rolled back") << false;
    }
    void boxesComeOnceTheTransactionHasEnded() {
        QFETCH(bool, commit);
        ScriptedDialogs boxes;
        {
            Transaccio transaccio;
            write(1);
            dialogs::show("A1: Article sota mínims.", "Pelvanor", dialogs::Ok,
                          dialogs::Icon::Critical);
            platform::notices::post({"Regla", "Avís", dialogs::Icon::Warning});
            dialogs::show("Segon", "Pelvanor");
            QCOMPARE(boxes.count(), 0);
            if (commit)
                transaccio.commit();
        }
        QCOMPARE(boxes.count(), 3);
        QCOMPARE(boxes.shown().at(0).text, QString("A1: Article sota mínims."));
        QCOMPARE(boxes.shown().at(0).icon, dialogs::Icon::Critical);
        QCOMPARE(boxes.shown().at(1).text, QString("Regla"));
        QCOMPARE(boxes.shown().at(1).title, QString("Avís"));
        QCOMPARE(boxes.shown().at(1).icon, dialogs::Icon::Warning);
        QCOMPARE(boxes.shown().at(1).buttons, int(dialogs::Ok));
        QCOMPARE(boxes.shown().at(2).text, QString("Segon"));
        other_->execute("INSERT INTO PROVA (ID) VALUES (2)");
        QCOMPARE(committed(), commit ? QList<int>({1, 2}) : QList<int>({2}));
    }

    // Another workstation's transaction takes row 2 and waits for row 1,
    // which this one holds; this one then waits for row 2. The server ends
    // this one, the one that waited first (the other waits far longer before
    // it looks for a deadlock): its work runs again from its start, the box it
    // held dropped, and commits once the other has. When every run meets
    // such a transaction, one box tells the user in the interface language,
    // and nothing of it is written.
    void aDeadlockRunsTheWorkAgain_data() {
        QTest::addColumn<int>("deadlocks");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("box");
        QTest::newRow("once") << 1 << 0 << QString();
        QTest::newRow("every time, Catalan")
            << kIntentsTransaccio << 0
            << "1010 - Un altre equip està canviant aquests documents; torneu-ho a provar.";
        QTest::newRow("every time, English")
            << kIntentsTransaccio << 2
            << "1010 - Another workstation is changing these documents; try again.";
    }
    void aDeadlockRunsTheWorkAgain() {
        QFETCH(int, deadlocks);
        QFETCH(int, language);
        QFETCH(QString, box);
        if (!ProgramFolder::onServer())
            QSKIP("A SQLite transaction holds the whole file: two never wait for each other's "
                  "rows.");
        Connexio.execute("CREATE TABLE CRUILLA (ID INTEGER PRIMARY KEY, N INTEGER)");
        Connexio.execute("INSERT INTO CRUILLA (ID, N) VALUES (1, 0), (2, 0)");
        IdiomaActual = language;
        ScriptedDialogs boxes;
        std::unique_ptr<QProcess> opposite;
        int runs = 0;
        try {
            EnTransaccio([&] {
                ++runs;
                if (opposite)
                    QVERIFY(ended(*opposite));
                Connexio.execute("UPDATE CRUILLA SET N = N + 1 WHERE ID = 1");
                platform::notices::post({"Dins", "Pelvanor"});
                if (runs <= deadlocks)
                    opposite = waitingForRowOne();
                Connexio.execute("UPDATE CRUILLA SET N = N + 10 WHERE ID = 2");
            });
            QVERIFY(box.isEmpty());
        } catch (const AppError& e) {
            QCOMPARE(e.cause(), AppError::Cause::Conflict);
            QVERIFY(e.mayRetry());
            MostrarFallada(e, dialogs::Icon::Critical);
        }
        IdiomaActual = 0;
        QVERIFY(ended(*opposite));
        QCOMPARE(opposite->exitCode(), 0);
        QCOMPARE(runs, std::min(deadlocks + 1, kIntentsTransaccio));
        QVERIFY(!TransaccioOberta());
        // The other's updates add 100 to each row.
        const int ours = box.isEmpty() ? 1 : 0;
        QCOMPARE(Connexio.scalar("SELECT N FROM CRUILLA WHERE ID = 1").toInt(),
                 100 * deadlocks + ours);
        QCOMPARE(Connexio.scalar("SELECT N FROM CRUILLA WHERE ID = 2").toInt(),
                 100 * deadlocks + 10 * ours);
        if (box.isEmpty()) {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().text, QString("Dins"));
            return;
        }
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, box);
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
    }

    // A question inside a transaction is a fault: the dialogs layer reports
    // it (a test fails) before it asks.
    void aQuestionInsideIsReported() {
        QStringList faults;
        dialogs::setFaultHandler([&](const dialogs::Message& m) { faults << m.text; });
        ScriptedDialogs boxes;
        dialogs::show("Fora?", "Pelvanor", dialogs::Yes | dialogs::No);
        {
            Transaccio transaccio;
            QCOMPARE(dialogs::show("Dins?", "Pelvanor", dialogs::Yes | dialogs::No), dialogs::Yes);
        }
        dialogs::setFaultHandler({});
        QCOMPARE(faults, QStringList{"Dins?"});
        QCOMPARE(boxes.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestTransaccio)
#include "tst_transaccio.moc"
