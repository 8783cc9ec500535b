// Engines: SQLite and PostgreSQL
#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "platform_ui/dialogs.h"
#include "support/DocumentWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"

#include <QTest>
#include <memory>

using platform::AppError;
namespace dialogs = platform::dialogs;

// This workstation is "EQUIP-A" on Connexio; a second workstation, "EQUIP-B",
// works on the same main database through its own connection.
class TestBloquejos : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> equips_;
    // A connection pointer paired with a workstation identifier. init() takes it again from each
    // new fixture, so it belongs to the pair the running test uses.
    Estacio b_;

    // Counts through this workstation's connection. The condition goes into the SQL as it stands,
    // so pass only fixed text and bind anything else through values. Left out, "1 = 1" counts the
    // locks of both workstations.
    static int locks(const QString& where = "1 = 1", const QVariantList& values = {}) {
        return Connexio.scalar("SELECT COUNT(*) FROM LOCKS WHERE " + where, values).toInt();
    }

    // The refusal this workstation meets, or an empty text when the lock is taken.
    static QString refusal(const QString& tipus, const QString& numero) {
        // A successful call leaves its row in LOCKS. That is why tests call this helper twice with
        // the same arguments: the first call takes the lock and gives an empty text, the second
        // meets it.
        try {
            BloquejarPerTipus_Document(DocumentKind(qPrintable(tipus)), numero);
            return {};
        } catch (const AppError& e) {
            // Another error number is returned as text instead of being thrown again, so the
            // caller's comparison fails and shows the number.
            if (e.number() != ErrDocument)
                return "wrong number " + QString::number(e.number());
            // Window name and message are joined, so one comparison checks both, as in "F_Albara:
            // Document en ús!".
            return e.source() + ": " + e.description();
        }
    }

private slots:
    // QtTest calls this before every data row. The row counts in the tests are absolute, so each
    // one relies on starting with no locks.
    void init() {
        equips_ = std::make_unique<TwoWorkstations>();
        b_ = equips_->b();
    }
    // Runs after a failed test as well, so its fixture does not reach the next one.
    void cleanup() { equips_.reset(); }

    void lockedByThisWorkstationIsRefused_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("catalan") << 0 << "Document en ús!";
        QTest::newRow("spanish") << 1 << "Documento en uso!";
        QTest::newRow("english") << 2 << "Document is locked!";
        // A language without a text of its own still refuses the lock. Only the message is empty,
        // so the expected result is "F_Albara: " with nothing after it.
        QTest::newRow("other") << 7 << "";
    }
    void lockedByThisWorkstationIsRefused() {
        QFETCH(int, language);
        QFETCH(QString, text);
        IdiomaActual = language;
        // A lock is not re-entrant: the workstation that holds the document is refused its own
        // second request too.
        QCOMPARE(refusal("AC", "5"), QString());
        QCOMPARE(refusal("AC", "5"), "F_Albara: " + text);
        QCOMPARE(locks(), 1);
        // The firm is not an argument of BloquejarPerTipus_Document; it comes from EmpresaActual.
        // The row also records who holds the lock, which releasing and the log-in clean-up depend
        // on.
        QCOMPARE(locks("EQUIP_LCK = ? AND EMPRESA_LCK = ? AND DOCUMENT_LCK = 'AC' AND "
                       "NUMERO_LCK = '5'",
                       {"EQUIP-A", "0000000001"}),
                 1);
    }

    // The box the callers show for a refused lock.
    void refusalBox_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("catalan") << 0 << "1010-Document en ús!";
        QTest::newRow("spanish") << 1 << "1010-Documento en uso!";
        QTest::newRow("english") << 2 << "1010-Document is locked!";
    }
    void refusalBox() {
        QFETCH(int, language);
        QFETCH(QString, text);
        IdiomaActual = language;
        // The last argument chooses the workstation that locks; left out, it is this one. Here
        // EQUIP-B takes the invoice first, so this workstation meets a foreign lock.
        QVERIFY(Bloquejar_Document("F", EmpresaActual, "12", b_));
        // Has to exist before MostrarErrorBloqueig runs, since it records the boxes that are
        // shown.
        ScriptedDialogs boxes;
        try {
            BloquejarPerTipus_Document(DocumentKind("F"), "12");
            QFAIL("lock taken twice");
        } catch (const AppError& e) {
            QCOMPARE(e.source(), QString("F_Factura"));
            // The box carries "1010-" and the error's description. The window name stays in
            // source() and does not appear in the text.
            MostrarErrorBloqueig(e);
        }
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, text);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(boxes.last().buttons, int(dialogs::Ok));
    }

    void eachKindNamesItsWindow_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("window");
        QTest::newRow("quote") << "PR"
                               << "F_Pressupost";
        QTest::newRow("order") << "P"
                               << "F_Comanda";
        QTest::newRow("delivery note") << "AC"
                                       << "F_Albara";
        QTest::newRow("invoice") << "F"
                                 << "F_Factura";
        QTest::newRow("purchase note") << "C"
                                       << "F_AlbCompra";
        QTest::newRow("transfer note") << "AM"
                                       << "F_AlbMag";
    }
    void eachKindNamesItsWindow() {
        QFETCH(QString, kind);
        QFETCH(QString, window);
        QCOMPARE(refusal(kind, "A-7"), QString());
        // The language is not set here, so the Catalan text relies on a new fixture starting with
        // it, even after a test that left IdiomaActual at 2.
        QCOMPARE(refusal(kind, "A-7"), window + ": Document en ús!");
    }

    // Only the key refuses a lock: another failed insert is an error of its
    // own, never the refusal box.
    void anotherFailureIsNotARefusal() {
        // BloquejarPerTipus_Document takes the firm from this global, so its insert now has none.
        // The value is not put back here; later tests rely on their own fixture for it.
        EmpresaActual.clear();
        try {
            BloquejarPerTipus_Document(DocumentKind("AC"), "5");
            QFAIL("a lock without a firm was taken");
        } catch (const AppError& e) {
            // Callers tell the two cases apart by number. If this failure came as ErrDocument, the
            // user would be told that the document is in use when nobody holds it.
            QCOMPARE(e.number(), platform::err::DatabaseFailure);
            QVERIFY2(!e.description().contains("Document en"), qPrintable(e.description()));
        }
        // The function that returns a bool keeps the same rule: false stands for a lock already
        // held, and any other failed insert throws.
        QVERIFY_THROWS_EXCEPTION(AppError, Bloquejar_Document("F", QString(), "12"));
        QCOMPARE(locks(), 0);
    }

    void otherWorkstationHoldsTheLock() {
        QVERIFY(Bloquejar_Document("AC", EmpresaActual, "5", b_));
        QCOMPARE(refusal("AC", "5"), QString("F_Albara: Document en ús!"));
        // The same held row is reported in two ways: BloquejarPerTipus_Document throws,
        // Bloquejar_Document returns false.
        QVERIFY(!Bloquejar_Document("AC", EmpresaActual, "5"));

        // This workstation cannot release the other's lock.
        QVERIFY(Desbloquejar_Document("AC", EmpresaActual, "5"));
        // The release above returned true although it removed nothing, so its result does not tell
        // whether the document is free.
        QCOMPARE(locks("EQUIP_LCK = 'EQUIP-B'"), 1);
        QCOMPARE(refusal("AC", "5"), QString("F_Albara: Document en ús!"));

        // Once released by its holder the document opens here, and the other
        // workstation is refused in turn.
        QVERIFY(Desbloquejar_Document("AC", EmpresaActual, "5", b_));
        QCOMPARE(locks(), 0);
        QCOMPARE(refusal("AC", "5"), QString());
        QVERIFY(!Bloquejar_Document("AC", EmpresaActual, "5", b_));
        QCOMPARE(locks("EQUIP_LCK = 'EQUIP-A'"), 1);
    }

    void firmKindAndNumberMakeTheLock() {
        // The first four locks differ from one another in firm, kind or number, so all are taken.
        // "50" shows that the number is compared whole, not by its beginning. The workstation is
        // not part of the key, which is why EQUIP-B is refused on the first one.
        QVERIFY(Bloquejar_Document("AC", "0000000001", "5"));
        QVERIFY(Bloquejar_Document("AC", "0000000002", "5"));
        QVERIFY(Bloquejar_Document("F", "0000000001", "5"));
        QVERIFY(Bloquejar_Document("AC", "0000000001", "50"));
        QVERIFY(!Bloquejar_Document("AC", "0000000001", "5", b_));
        // The key ignores letter case, as every key of the database does.
        QVERIFY(!Bloquejar_Document("ac", "0000000001", "5", b_));
        QCOMPARE(locks(), 4);
    }

    void releasingAMissingLockChangesNothing() {
        QVERIFY(Bloquejar_Document("P", EmpresaActual, "3"));
        // Number 4 was never locked. The release succeeds and must leave the lock on number 3
        // alone.
        QVERIFY(Desbloquejar_Document("P", EmpresaActual, "4"));
        QCOMPARE(locks(), 1);
        QVERIFY(Desbloquejar_Document("P", EmpresaActual, "3"));
        // Releasing twice is allowed, so a caller need not know whether the lock is still there.
        QVERIFY(Desbloquejar_Document("P", EmpresaActual, "3"));
        QCOMPARE(locks(), 0);
    }

    void logInCleanUpRemovesOnlyThisWorkstation() {
        QVERIFY(Bloquejar_Document("AC", EmpresaActual, "1"));
        // Another firm than the current one: the clean-up goes by workstation and ignores the
        // firm.
        QVERIFY(Bloquejar_Document("F", "0000000009", "2"));
        QVERIFY(Bloquejar_Document("AC", EmpresaActual, "3", b_));
        // An identifier that merely begins like ours is another workstation.
        QVERIFY(Bloquejar_Document("AC", EmpresaActual, "4", {&equips_->other(), "EQUIP-AB"}));
        EsborrarBloquejos_Equip();
        // Of the four locks, 1 and 2 belonged to EQUIP-A and are gone; those of EQUIP-B and
        // EQUIP-AB stay.
        QCOMPARE(locks(), 2);
        QCOMPARE(locks("EQUIP_LCK = 'EQUIP-A'"), 0);
        QCOMPARE(refusal("AC", "1"), QString());
        QCOMPARE(refusal("AC", "3"), QString("F_Albara: Document en ús!"));
    }

    // A lock taken while the main transaction is open is undone with it.
    void lockInsideATransaction() {
        {
            // The inner braces matter: this object goes out of scope without commit(), and its
            // destructor rolls the lock back before the count below.
            Transaccio transaccio;
            QVERIFY(Bloquejar_Document("AC", EmpresaActual, "8"));
            QVERIFY(!Bloquejar_Document("AC", EmpresaActual, "8"));
        }
        QVERIFY(!TransaccioOberta());
        QCOMPARE(locks(), 0);
        {
            Transaccio transaccio;
            QVERIFY(Bloquejar_Document("AC", EmpresaActual, "8"));
            // In PostgreSQL a failed statement blocks the whole transaction unless it is rolled
            // back to a savepoint. The refusal must therefore leave the transaction usable, or the
            // commit that follows would keep nothing and the count would be 0.
            QVERIFY(!Bloquejar_Document("AC", EmpresaActual, "8"));
            transaccio.commit();
        }
        QCOMPARE(locks(), 1);
    }

    // After a reconnection, the documents whose locks another workstation
    // took meanwhile are named in one box, each by its kind's name in the
    // interface language.
    void reconnectionNamesTheDocumentsLetGo_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("catalan")
            << 0
            << "Mentre el servidor no responia, un altre equip ha obert aquests documents, que "
               "aquest equip tenia oberts: Pressupost 7, Comanda 7, Albarà 7, Factura 7, Albarà "
               "de compra 7, Albarà entre magatzems 7. Tanqueu-ne les finestres sense fer-hi més "
               "canvis.";
        QTest::newRow("spanish")
            << 1
            << "Mientras el servidor no respondía, otro equipo ha abierto estos documentos, que "
               "este equipo tenía abiertos: Presupuesto 7, Pedido 7, Albarán 7, Factura 7, "
               "Albarán de compra 7, Albarán entre almacenes 7. Cierre sus ventanas sin hacer "
               "más cambios.";
        QTest::newRow("english")
            << 2
            << "While the server did not answer, another workstation opened these documents, "
               "which this workstation had open: Quote 7, Order 7, Delivery note 7, Invoice 7, "
               "Purchase note 7, Transfer note 7. Close their windows without changing them "
               "further.";
    }
    void reconnectionNamesTheDocumentsLetGo() {
        QFETCH(int, language);
        QFETCH(QString, text);
        IdiomaActual = language;
        // The same order as in the expected texts, since the box lists the documents in the order
        // in which they were locked.
        const QStringList kinds{"PR", "P", "AC", "F", "C", "AM"};
        for (const QString& kind : kinds)
            BloquejarPerTipus_Document(DocumentKind(qPrintable(kind)), "7");
        // Imitates locks lost while the server was away. The rows have to go first, because the
        // key would otherwise refuse EQUIP-B the same six documents.
        b_.connexio->execute("DELETE FROM LOCKS");
        for (const QString& kind : kinds)
            QVERIFY(Bloquejar_Document(kind, EmpresaActual, "7", b_));
        ScriptedDialogs boxes;
        // LOCKS no longer shows what this workstation held, so the list of its documents has to
        // come from what the program itself remembers of the locks it took.
        RestaurarBloquejos_Equip();
        // Keeps the event loop running until the box appears, so the box may also come after the
        // call has returned.
        QTRY_COMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, text);
        QCOMPARE(boxes.last().icon, dialogs::Icon::Warning);
        // Restoring does not take a document back from its new holder.
        QCOMPARE(locks("EQUIP_LCK = 'EQUIP-A'"), 0);
    }
};

QTEST_GUILESS_MAIN(TestBloquejos)
#include "tst_bloquejos.moc"
