// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// What a log-in does to what this workstation's last run left when it ended
// without closing its windows: one table over the six kinds of document. A
// document left under the workstation's lock that has no line (nor payment)
// is deleted with its lock, as its editor's closing would have deleted it; a
// document with a line or a payment keeps its rows and loses the lock; another
// workstation's lock and document stay. An empty invoice the invoicing run
// made from notes without lines frees its notes as it goes, in its own firm.
#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/rules/M_Factures.h"
#include "orders/rules/M_Comandes.h"
#include "platform/db.h"
#include "purchases/rules/M_AlbCompres.h"
#include "quotes/rules/M_Pressupostos.h"
#include "sales_lines/rules/DocumentVenda.h"
#include "shell/rules/M_Inici.h"
#include "stock/rules/M_AlbMag.h"
#include "support/PaymentChains.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"
#include "support/rules/OtherClient.h"

#include <QDate>
#include <QProcess>
#include <QTest>
#include <memory>

namespace {

const QString kFirm = QStringLiteral("0000000001");
const QString kOther = QStringLiteral("0000000002");

const TaulesDocument& tablesOf(const QString& lockKind) {
    static const QList<const TaulesDocument*> tables{&TaulesPressupost, &TaulesComanda,
                                                     &TaulesAlbara,     &TaulesFactura,
                                                     &TaulesAlbCompra,  &TaulesAlbMag};
    for (const TaulesDocument* t : tables)
        if (lockKind == QLatin1String(t->tipus.bloqueig))
            return *t;
    qFatal("no kind locks as %s", qPrintable(lockKind));
}

// A document of the kind as "Crear" leaves it, number 5 (text for a purchase
// note).
QVariant number(const TaulesDocument& t) {
    return &t == &TaulesAlbCompra ? QVariant(QStringLiteral("5")) : QVariant(5);
}

void addDocument(const TaulesDocument& t, const QString& firm) {
    Connexio.execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                         .arg(QString::fromLatin1(t.capcalera), t.cap("NUMALB"), t.cap("EMPRESA")),
                     {number(t), firm});
}

void addLine(const TaulesDocument& t, const QString& firm) {
    Connexio.execute(
        QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, 1)")
            .arg(QString::fromLatin1(t.linies), t.lin("NUMALB"), t.lin("EMPRESA"), t.lin("LIN")),
        {number(t), firm});
}

int documents(const TaulesDocument& t, const QString& firm) {
    return CountRows(QString::fromLatin1(t.capcalera),
                     QStringLiteral("%1 = ?").arg(t.cap("EMPRESA")), {firm});
}

QStringList locks() {
    QStringList rows;
    for (const QVariantList& row :
         Connexio.selectRows("SELECT DOCUMENT_LCK, EMPRESA_LCK, NUMERO_LCK, EQUIP_LCK FROM LOCKS "
                             "ORDER BY EQUIP_LCK, EMPRESA_LCK"))
        rows << QStringList{row.at(0).toString(), row.at(1).toString(), row.at(2).toString(),
                            row.at(3).toString()}
                    .join('|');
    return rows;
}

// "Crear" of the kind's list: the new document and its lock.
QString createLocked(const TaulesDocument& t) {
    return CrearBloquejat_Document(t.tipus, [&t] {
        if (&t == &TaulesAlbCompra)
            return Crear_AlbCompra();
        if (&t == &TaulesAlbMag)
            return QString::number(Crear_AlbMag());
        return QString::number(Crear_Document(t, QDate::currentDate()));
    });
}

} // namespace

class TestSessioAnterior : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void init() { stations_ = std::make_unique<TwoWorkstations>(); }
    void cleanup() { stations_.reset(); }

    void whatAKilledRunLeft_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("left"); // what the document holds, or whose lock it is
        QTest::addColumn<bool>("deleted");
        const QStringList kinds{"PR", "P", "AC", "F", "C", "AM"};
        for (const QString& kind : kinds) {
            QTest::addRow("%s: empty", qPrintable(kind)) << kind << "" << true;
            QTest::addRow("%s: empty, of another firm", qPrintable(kind))
                << kind << "other firm" << true;
            QTest::addRow("%s: a line", qPrintable(kind)) << kind << "line" << false;
            QTest::addRow("%s: empty, another workstation's lock", qPrintable(kind))
                << kind << "other workstation" << false;
        }
        for (const QString kind : {"P", "AC", "F"})
            QTest::addRow("%s: a payment", qPrintable(kind)) << kind << "payment" << false;
        QTest::newRow("F: empty, made from notes") << "F"
                                                   << "notes" << true;
        QTest::newRow("F: empty, made from notes, of another firm") << "F"
                                                                    << "notes, other firm" << true;
    }
    void whatAKilledRunLeft() {
        QFETCH(QString, kind);
        QFETCH(QString, left);
        QFETCH(bool, deleted);
        const TaulesDocument& t = tablesOf(kind);
        const QString firm = left.endsWith("other firm") ? kOther : kFirm;
        addDocument(t, firm);
        if (left.startsWith("notes")) {
            // The run's notes of invoice 5, and a note of each firm in
            // another invoice.
            for (const QString& f : {kFirm, kOther}) {
                AddNote(3, 0, f == firm ? "5" : "8", f);
                AddNote(4, 0, "8", f);
            }
            AddNote(6, 0, "5", firm);
            Connexio.execute("UPDATE ALBARACAP SET ESTAT_AC = -1");
        }
        if (left == "line")
            addLine(t, firm);
        if (left == "payment")
            AddPayment(QString::fromLatin1(t.tipus.pagament), 5, 10, "C1", firm);
        const Estacio holder = left == "other workstation" ? stations_->b() : AquestaEstacio();
        QVERIFY(Bloquejar_Document(kind, firm, "5", holder));
        // Another of this workstation's locks, on a document that is not there.
        QVERIFY(Bloquejar_Document(kind, firm, "9"));
        OblidarBloquejos_Equip(); // the run that took them is gone

        AlliberarSessioAnterior();
        QCOMPARE(documents(t, firm), deleted ? 0 : 1);
        QCOMPARE(CountRows(QString::fromLatin1(t.linies)), left == "line" ? 1 : 0);
        if (left.startsWith("notes")) {
            const QString o = firm == kFirm ? kOther : kFirm;
            // Number, state, payment flag.
            const QString notes = "SELECT EMPRESA_AC, NUMFAC_AC, NUMALB_AC, ESTAT_AC, "
                                  "PAGAMENT_AC FROM ALBARACAP WHERE EMPRESA_AC = ? ORDER BY "
                                  "NUMALB_AC";
            QCOMPARE(StoredRows(notes, {firm}, 2),
                     (QStringList{firm + "||3.00|0.00|-1.00", firm + "|8|4.00|-1.00|0.00",
                                  firm + "||6.00|0.00|-1.00"}));
            QCOMPARE(StoredRows(notes, {o}, 2),
                     (QStringList{o + "|8|3.00|-1.00|0.00", o + "|8|4.00|-1.00|0.00"}));
        }
        QCOMPARE(locks(), left == "other workstation"
                              ? QStringList{kind + '|' + firm + "|5|EQUIP-B"}
                              : QStringList{});
    }

    // On a server, another workstation's transaction takes note 5's header,
    // writes a line and its footer row, and commits a moment later, while
    // this workstation deletes the note: the log-in's and the closing's
    // delete of an empty note read its lines once they hold the header, and
    // keep the note; a delete from its list takes the line with it. No line
    // or footer row stays without its header.
    void aLineWrittenWhileTheNoteIsDeleted_data() {
        QTest::addColumn<QString>("deletion");
        QTest::addColumn<bool>("kept");
        QTest::newRow("log-in") << "log-in" << true;
        QTest::newRow("closing") << "closing" << true;
        QTest::newRow("list") << "list" << false;
    }
    void aLineWrittenWhileTheNoteIsDeleted() {
        QFETCH(QString, deletion);
        QFETCH(bool, kept);
        if (Connexio.engine() != platform::Connection::Engine::PostgreSQL)
            QSKIP("a SQLite writer holds the whole file: two never meet inside a document");
        const TaulesDocument& t = TaulesAlbara;
        addDocument(t, kFirm);
        QVERIFY(Bloquejar_Document("AC", kFirm, "5"));
        const std::unique_ptr<QProcess> writer =
            StartOtherClient(stations_->folder().mainDatabase(),
                             "BEGIN;\n"
                             "SELECT NUMALB_AC FROM ALBARACAP WHERE NUMALB_AC = 5 FOR UPDATE;\n"
                             "INSERT INTO ALBARALIN (NUMALB_AL, EMPRESA_AL, LIN_AL) VALUES "
                             "(5, '0000000001', 1);\n"
                             "INSERT INTO ALBARAPEU (NUMALB_AP, EMPRESA_AP, PORC_IVA_AP) VALUES "
                             "(5, '0000000001', 21);\n"
                             "SELECT pg_sleep(1);\n"
                             "COMMIT;\n");
        // Once the line is written and the transaction waits to commit.
        QVERIFY(WaitForOtherClient(stations_->other(), "SELECT pg_sleep"));
        if (deletion == "log-in") {
            OblidarBloquejos_Equip();
            AlliberarSessioAnterior();
        } else if (deletion == "closing") {
            Permis_Albarans = QStringLiteral("M");
            EsborrarBuitEnTancar_Document(t, 5, kFirm);
        } else {
            Transaccio transaccio;
            EsborrarFiles_Document(t, 5, kFirm);
            transaccio.commit();
        }
        QVERIFY(writer->waitForFinished(30000));
        QCOMPARE(writer->exitCode(), 0);
        QCOMPARE(documents(t, kFirm), kept ? 1 : 0);
        QCOMPARE(CountRows("ALBARALIN"), kept ? 1 : 0);
        QCOMPARE(CountRows("ALBARAPEU"), kept ? 1 : 0);
    }

    // "Crear" writes a document and its lock in one transaction: the editor
    // that opens it takes the lock; a run stopped before that (killed right
    // after the write) leaves the lock, and the next log-in deletes the empty
    // document with it; a number another running workstation holds the lock
    // of writes nothing.
    void aNewDocumentsLock_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("then");
        for (const QString kind : {"PR", "P", "AC", "F", "C", "AM"})
            for (const QString then : {"editor opens", "run stopped", "number held"})
                QTest::addRow("%s: %s", qPrintable(kind), qPrintable(then)) << kind << then;
    }
    void aNewDocumentsLock() {
        QFETCH(QString, kind);
        QFETCH(QString, then);
        const TaulesDocument& t = tablesOf(kind);
        if (then == "number held") {
            const QString next = &t == &TaulesAlbCompra
                                     ? SeguentNumero_AlbCompra(EmpresaActual)
                                     : QString::number(SeguentNumero_Document(t, EmpresaActual));
            QVERIFY(Bloquejar_Document(kind, EmpresaActual, next, stations_->b()));
            try {
                createLocked(t);
                QFAIL("the lock held by another workstation was taken");
            } catch (const platform::AppError& error) {
                QCOMPARE(error.number(), ErrDocument);
            }
            QCOMPARE(documents(t, EmpresaActual), 0);
            QCOMPARE(locks(), QStringList{kind + '|' + EmpresaActual + '|' + next + "|EQUIP-B"});
            return;
        }
        const QString numero = createLocked(t);
        QCOMPARE(documents(t, EmpresaActual), 1);
        QCOMPARE(locks(), QStringList{kind + '|' + EmpresaActual + '|' + numero + '|' + IdEquip});
        if (then == "editor opens") {
            QVERIFY(Bloquejar_Document(kind, EmpresaActual, numero));
            QVERIFY(!Bloquejar_Document(kind, EmpresaActual, numero, stations_->b()));
            QVERIFY(Desbloquejar_Document(kind, EmpresaActual, numero));
            QCOMPARE(locks(), QStringList{});
            QCOMPARE(documents(t, EmpresaActual), 1);
            return;
        }
        OblidarBloquejos_Equip();
        AlliberarSessioAnterior();
        QCOMPARE(documents(t, EmpresaActual), 0);
        QCOMPARE(locks(), QStringList{});
    }
};

QTEST_MAIN(TestSessioAnterior)
#include "tst_sessioanterior.moc"
