// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// The payment-carrier flag: the rule that settles one document of a chain,
// the propagation along the chain, and the flag of a document shown in its
// editor written through that editor.
#include "core/Errors.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "orders/rules/M_Comandes.h"
#include "payments/rules/M_Pagaments.h"
#include "support/PaymentChains.h"
#include "support/ProgramFolder.h"
#include "support/ToldEditor.h"

#include <QTest>

namespace {

// The worklist as queued: "A10 P5", a visited document marked "+".
QString Worklist() {
    QStringList rows;
    for (const QVariantList& row :
         ConnexioLocal.selectRows("SELECT DOCUMENT, NUMALB, FLAG FROM FLAG_PAGAMENTS_TEMP"))
        rows << row.at(0).toString() + row.at(1).toString() + (row.at(2).toInt() ? "+" : "");
    return rows.join(' ');
}

// What a rule or a propagation ended with: "" or the error's text.
template <class F> QString Outcome(F&& run) {
    try {
        run();
        return {};
    } catch (const platform::AppError& error) {
        return QString::number(error.number()) + " " + error.source() + ": " + error.description();
    }
}

QString Conflict(const char* text) {
    return "1010 Flag Pagament: " + QString::fromUtf8(text);
}

} // namespace

class TestFlagPagament : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kChainFirm;
    }
    void cleanup() { folder_.reset(); }

    // One visit of the rule: the flags it leaves, what it queued, its error.
    void rule_data() {
        QTest::addColumn<QString>("chain");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("flagged");
        QTest::addColumn<QString>("queued");
        QTest::addColumn<QString>("error");
        // Orders.
        QTest::newRow("order alone") << "P5"
                                     << "P" << 5 << "P5"
                                     << ""
                                     << "";
        QTest::newRow("order alone with payments") << "P5$"
                                                   << "P" << 5 << "P5"
                                                   << ""
                                                   << "";
        QTest::newRow("order whose note does not carry") << "P5* A10<5"
                                                         << "P" << 5 << "P5"
                                                         << "A10"
                                                         << "";
        QTest::newRow("order whose note carries") << "P5* A10*<5"
                                                  << "P" << 5 << "A10"
                                                  << "A10"
                                                  << "";
        QTest::newRow("order with payments whose note carries")
            << "P5*$ A10*<5"
            << "P" << 5 << "P5 A10"
            << "A10" << Conflict("Error: La comanda té pagaments i no en pot tenir!");
        QTest::newRow("order with two notes, only the first carrying")
            << "P5 A10*<5 A11<5"
            << "P" << 5 << "A10"
            << "A10" << Conflict("Error: Hi ha albarans marcats amb pagaments i altres no!");
        // Delivery notes.
        QTest::newRow("note without orders") << "A10"
                                             << "A" << 10 << "A10"
                                             << ""
                                             << "";
        QTest::newRow("note takes the flag from its order") << "P5* A10<5"
                                                            << "A" << 10 << "A10"
                                                            << "P5"
                                                            << "";
        QTest::newRow("note of an order without the flag") << "P5 A10<5"
                                                           << "A" << 10 << "A10"
                                                           << "P5"
                                                           << "";
        QTest::newRow("note of two orders that carry without payments") << "P5* P6* A10<5<6"
                                                                        << "A" << 10 << "A10"
                                                                        << "P5 P6"
                                                                        << "";
        QTest::newRow("note of an order that keeps its payments") << "P5*$ A10<5"
                                                                  << "A" << 10 << "P5"
                                                                  << "P5"
                                                                  << "";
        QTest::newRow("note with payments of an order that keeps its payments")
            << "P5*$ A10*<5$"
            << "A" << 10 << "P5 A10"
            << "P5" << Conflict("Error: l'albarà té pagaments i no en pot tenir!");
        QTest::newRow("note of orders that disagree")
            << "P5* P6 A10<5<6"
            << "A" << 10 << "P5"
            << "P5" << Conflict("Error: hi ha comandes amb pagaments i altres no!");
        QTest::newRow("note of carrying orders, only one with payments")
            << "P5*$ P6* A10<5<6"
            << "A" << 10 << "P5 P6"
            << "P5 P6" << Conflict("Error: hi ha comandes amb pagaments i altres no!");
        // Orders and notes of invoices.
        QTest::newRow("order whose invoice carries") << "P5* A10<5>3 F3*"
                                                     << "P" << 5 << "F3"
                                                     << "A10 F3"
                                                     << "";
        QTest::newRow("order with payments whose invoice carries")
            << "P5$ A10<5>3 F3*"
            << "P" << 5 << "F3"
            << "A10 F3" << Conflict("Error: La comanda té pagaments i no en pot tenir!");
        QTest::newRow("order with two notes, the other one's invoice carrying")
            << "P5 A10*<5 A11<5>3 F3*"
            << "P" << 5 << "A10 F3"
            << "A10 F3"
            << "";
        QTest::newRow("order whose invoices disagree")
            << "P5 A10<5>3 A11<5>4 F3* F4"
            << "P" << 5 << "F3"
            << "A10 A11 F3"
            << Conflict("Error: Hi ha factures marcades amb pagaments i altres no!");
        QTest::newRow("invoiced note, its invoice carrying") << "A10>3 F3*"
                                                             << "A" << 10 << "F3"
                                                             << "F3"
                                                             << "";
        QTest::newRow("invoiced note whose invoice does not carry") << "A10>3 F3"
                                                                    << "A" << 10 << "A10"
                                                                    << "F3"
                                                                    << "";
        QTest::newRow("invoiced note carrying beside its carrying invoice")
            << "A10*>3 F3*"
            << "A" << 10 << "A10 F3"
            << "F3" << Conflict("Error: l'albarà té pagaments i no en pot tenir!");
        // Invoices.
        QTest::newRow("invoice without notes") << "F3"
                                               << "F" << 3 << "F3"
                                               << ""
                                               << "";
        QTest::newRow("invoice takes the flag from its notes") << "P5 A10*<5>3 A11*>3 F3"
                                                               << "F" << 3 << "F3"
                                                               << "A10 A11 P5"
                                                               << "";
        QTest::newRow("invoice of notes that keep their payments")
            << "A10*>3$ A11*>3$ F3*"
            << "F" << 3 << "A10 A11 F3"
            << "A10 A11" << Conflict("Error: hi ha albarans amb pagaments!");
        QTest::newRow("invoice without the flag of notes that keep their payments")
            << "A10*>3$ A11*>3$ F3"
            << "F" << 3 << "A10 A11"
            << "A10 A11"
            << "";
        QTest::newRow("invoice of notes, only one with payments")
            << "A10*>3$ A11*>3 F3"
            << "F" << 3 << "A10 A11"
            << "A10 A11" << Conflict("Error: hi ha albarans amb pagaments i altres no!");
        QTest::newRow("invoice of notes that disagree")
            << "A10*>3 A11>3 F3*"
            << "F" << 3 << "A10 F3"
            << "A10" << Conflict("Error: hi ha albarans amb pagaments i altres no!");
        QTest::newRow("carrying invoice whose order carries too")
            << "P5* A10<5>3 F3*"
            << "F" << 3 << "P5 F3"
            << "A10 P5" << Conflict("Error: hi ha comandes amb pagaments!");
        QTest::newRow("carrying invoice whose orders disagree")
            << "P5* P6 A10<5<6>3 F3*"
            << "F" << 3 << "P5 F3"
            << "A10 P5" << Conflict("Error: hi ha comandes amb pagaments i altres no!");
        QTest::newRow("invoice whose order keeps its payments") << "P5*$ A10<5>3 F3"
                                                                << "F" << 3 << "P5"
                                                                << "A10 P5"
                                                                << "";
        QTest::newRow("invoice whose notes and orders keep their payments")
            << "P5*$ A10*<5>3$ F3"
            << "F" << 3 << "P5 A10"
            << "A10 P5" << Conflict("Error: hi ha comandes amb pagaments!");
        QTest::newRow("invoice whose orders disagree")
            << "P5* P6 A10<5<6>3 F3"
            << "F" << 3 << "P5"
            << "A10 P5" << Conflict("Error: hi ha comandes amb pagaments i altres no!");
    }
    void rule() {
        QFETCH(QString, chain);
        QFETCH(QString, kind);
        QFETCH(int, number);
        QFETCH(QString, flagged);
        QFETCH(QString, queued);
        QFETCH(QString, error);
        WriteChain(chain);
        QCOMPARE(Outcome([&] { RevisarFlag_Pagament(kind, number); }), error);
        QCOMPARE(Flagged(), flagged);
        QCOMPARE(Worklist(), queued);
    }

    // Another firm's note serving an order of the same number is no link.
    void anotherFirmsNoteIsNoLink() {
        const QString other = "0000000002";
        AddOrder(5, -1);
        AddNote(10, -1, "3", other);
        AddNoteLine(10, 5, other);
        RevisarFlag_Pagament("P", 5);
        QCOMPARE(Flagged(), QString("P5"));
        QCOMPARE(Worklist(), QString());
        RevisarFlag_Pagament("A", 10);
        QCOMPARE(Flagged(), QString("P5"));
        QCOMPARE(StoredFlag("A", 10, other).toInt(), -1);
    }

    // An invoice number that is no number is a type mismatch, not "not invoiced".
    void anInvoiceNumberThatIsNoNumberIsAnError() {
        AddNote(10, 0, "X7");
        QCOMPARE(Outcome([] { RevisarFlag_Pagament("A", 10); }),
                 QString::number(platform::err::TypeMismatch) + " : Type mismatch");
        QCOMPARE(Flagged(), QString());
    }

    // A document already queued is not queued again, and says nothing.
    void aQueuedDocumentIsQueuedOnce() {
        WriteChain("P5 P6 A10<5<6 A11<5");
        QCOMPARE(EstatFlagComandes_Albara("A", 10), EstatCap);
        QCOMPARE(EstatFlagAlbarans_Comanda(5), EstatCap);
        QCOMPARE(EstatFlagComandes_Albara("A", 11), EstatCap);
        QCOMPARE(Worklist(), QString("P5 P6 A10 A11"));
    }

    // A status stops at the first differing answer, which it does not queue.
    void aStatusStopsAtTheFirstDifference_data() {
        QTest::addColumn<QString>("chain");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("queued");
        QTest::newRow("none") << "P5" << EstatSenseDocuments << "";
        QTest::newRow("all carry") << "P5 A10*<5 A11*<5" << EstatTots << "A10 A11";
        QTest::newRow("none carries") << "P5 A10<5 A11<5" << EstatCap << "A10 A11";
        QTest::newRow("the second differs") << "P5 A10<5 A11*<5 A12<5" << EstatBarrejat << "A10";
    }
    void aStatusStopsAtTheFirstDifference() {
        QFETCH(QString, chain);
        QFETCH(int, status);
        QFETCH(QString, queued);
        WriteChain(chain);
        QCOMPARE(EstatFlagAlbarans_Comanda(5), status);
        QCOMPARE(Worklist(), queued);
    }

    // Order 5 gets its first line; a line is served into note 10; note 10 is
    // invoiced on invoice 3, which takes the flag, unless the note has a
    // payment by then and keeps it.
    void theOrdinaryCourse_data() {
        QTest::addColumn<bool>("notePaid");
        QTest::addColumn<QString>("carrier");
        QTest::newRow("steps 1 to 3") << false << "F3";
        QTest::newRow("step 4: the note paid before") << true << "A10";
    }
    void theOrdinaryCourse() {
        QFETCH(bool, notePaid);
        QFETCH(QString, carrier);
        WriteChain("P5");
        ActualitzarFlags_Pagament("P", 5);
        QCOMPARE(Flagged(), QString("P5"));
        QCOMPARE(Worklist(), QString("P5+"));
        WriteChain("A10<5");
        ActualitzarFlags_Pagament("A", 10);
        QCOMPARE(Flagged(), QString("A10"));
        QCOMPARE(Worklist(), QString("A10+ P5+"));
        if (notePaid)
            AddPayment("A", 10, 10);
        Connexio.execute("UPDATE ALBARACAP SET NUMFAC_AC = '3'");
        WriteChain("F3");
        ActualitzarFlags_Pagament("F", 3);
        QCOMPARE(Flagged(), carrier);
        QCOMPARE(Worklist(), QString("F3+ A10+ P5+"));
    }

    // Both notes of the order are on one invoice: it is queued and visited once.
    void anInvoiceOfTwoNotesIsVisitedOnce() {
        WriteChain("P5 A10<5>3 A11<5>3 F3*");
        ActualitzarFlags_Pagament("P", 5);
        QCOMPARE(Flagged(), QString("F3"));
        QCOMPARE(Worklist(), QString("P5+ A10+ A11+ F3+"));
        // A new invoice over the two notes, which carry: pass 1 visits the
        // invoice, pass 2 the notes and the order.
        Connexio.execute("UPDATE FACTURACAP SET PAGAMENT_FC = 0");
        Connexio.execute("UPDATE ALBARACAP SET PAGAMENT_AC = -1");
        ActualitzarFlags_Pagament("F", 3);
        QCOMPARE(Flagged(), QString("F3"));
        QCOMPARE(Worklist(), QString("F3+ A10+ A11+ P5+"));
    }

    // From an order with two notes: the order first takes the flag, the first
    // note then takes it from the order, the second finds the order without it.
    void anOrderWithTwoNotesSettlesInTwoPasses() {
        WriteChain("P5 A10<5 A11<5");
        ActualitzarFlags_Pagament("P", 5);
        QCOMPARE(Flagged(), QString("A10 A11"));
        QCOMPARE(Worklist(), QString("P5+ A10+ A11+"));
    }

    // Whatever an earlier propagation left in the worklist goes first.
    void theWorklistStartsEmpty() {
        WriteChain("P5 P6");
        ConnexioLocal.execute("INSERT INTO FLAG_PAGAMENTS_TEMP VALUES ('P', 6, 0)");
        ConnexioLocal.execute("INSERT INTO FLAG_PAGAMENTS_TEMP VALUES ('P', 5, -1)");
        ActualitzarFlags_Pagament("P", 5);
        QCOMPARE(Worklist(), QString("P5+"));
        QCOMPARE(Flagged(), QString("P5"));
    }

    // A conflict on the second document: the first one's flag stays written,
    // unless the caller rolls its transaction back.
    void aConflictEndsThePropagation_data() {
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("without transaction") << false;
        QTest::newRow("under the caller's transaction") << true;
    }
    void aConflictEndsThePropagation() {
        QFETCH(bool, inTransaction);
        WriteChain("P5 A10<5 A11<5");
        QString error;
        {
            std::optional<Transaccio> transaccio;
            if (inTransaction)
                transaccio.emplace();
            error = Outcome([] { ActualitzarFlags_Pagament("A", 10); });
        }
        QCOMPARE(error, Conflict("Error: Hi ha albarans marcats amb pagaments i altres no!"));
        QCOMPARE(Worklist(), QString("A10+ P5"));
        QCOMPARE(Flagged(), inTransaction ? QString() : QString("A10"));
        QVERIFY(!TransaccioOberta());
    }

    // A header write the database refuses ends the propagation with its own
    // error: the caller learns that the chain is not settled.
    void aRefusedFlagWriteReachesTheCaller() {
        WriteChain("P5* A10<5");
        RefuseNoteFlagWrites();
        const QString error = Outcome([] { ActualitzarFlags_Pagament("A", 10); });
        QVERIFY2(error.startsWith(QString::number(platform::err::DatabaseFailure) + " "),
                 qPrintable(error));
        QVERIFY2(error.contains("flag refused"), qPrintable(error));
        QCOMPARE(Worklist(), QString("A10 P5"));
    }

    // The editor shows note 10: settling the chain of its order inside a
    // transaction writes notes 8 and 10 in their rows, and the editor hears
    // of note 10 once, after the commit, when the row holds the flag. A flag
    // written again tells it again, at once outside a transaction; note 8's
    // tells it nothing.
    void theEditorOfAWrittenFlagIsToldAfterTheCommit() {
        WriteChain("P5 A8<5 A10<5");
        ToldEditor window(TaulesAlbara, 10, "PAGAMENT");
        {
            Transaccio transaccio;
            ActualitzarFlags_Pagament("P", 5);
            QCOMPARE(window.told, 0);
            transaccio.commit();
        }
        QCOMPARE(Flagged(), QString("A8 A10"));
        QCOMPARE(window.seen, QStringList{"-1"});
        // Written every time, also when the flag does not change.
        FixarFlag_Pagament("A", 10, -1);
        QCOMPARE(window.told, 2);
        FixarFlag_Pagament("A", 8, 0);
        QCOMPARE(window.told, 2);
        QCOMPARE(Flagged(), QString("A10"));
        QVERIFY(!window.toldInside);
    }

    // A propagation that fails after it cleared the order's flag is rolled
    // back by its caller: the order's editor hears nothing, and the order
    // carries the payments as before.
    void aRolledBackPropagationTellsNoEditor() {
        WriteChain("P5* A10<5");
        RefuseNoteFlagWrites();
        ToldEditor window(TaulesComanda, 5, "PAGAMENT");
        const QString error = Outcome([] {
            Transaccio transaccio;
            ActualitzarFlags_Pagament("A", 10);
            transaccio.commit();
        });
        QVERIFY2(error.contains("flag refused"), qPrintable(error));
        QCOMPARE(window.told, 0);
        QCOMPARE(Flagged(), QString("P5"));
    }
};

QTEST_MAIN(TestFlagPagament)
#include "tst_flagpagament.moc"
