// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// Entries apart: everyRuleHolds aKilledDesksNextLogIn
// Two desks, each on a program folder of its own, work customer C1's order
// chains at the same time, free-running, each from a seed of its own: orders
// made, served into delivery notes from the pending lines, note lines typed
// and deleted, notes deleted, notes invoiced under the number proposed,
// invoices deleted, payments typed into and deleted from the document that
// carries them. Whatever meets what, once both have ended every rule of
// the chain holds on the stored rows; a desk killed in the middle of its run
// leaves its locks and its empty documents to its next log-in, which frees
// them and nothing of the other desk's. A failure names the seed that
// reproduces the desks' choices.
#include "core/Bloquejos.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/rules/M_Factures.h"
#include "orders/rules/M_Comandes.h"
#include "payments/rules/M_Pagaments.h"
#include "platform/db.h"
#include "sales_lines/rules/DocumentVenda.h"
#include "support/ChainDesk.h"
#include "support/TwoWorkstations.h"
#include "support/WorkstationProcess.h"

#include <QTest>
#include <memory>

namespace {

constexpr int kSteps = 30;

// Desk B's seed beside desk A's.
QString SeedOfB(quint32 seed) {
    return QString::number(seed + 1000);
}

// Whether nothing went wrong; else every step each desk took is logged with
// the faults, and the message names the seed and the faults.
bool Holds(quint32 seed, const QStringList& faults, const QStringList& saidA,
           const QStringList& saidB, QByteArray& message) {
    if (faults.isEmpty())
        return true;
    message =
        QStringLiteral("seed %1: %2").arg(seed).arg(faults.join(QStringLiteral("; "))).toUtf8();
    qWarning().noquote() << QStringLiteral("seed %1\n  %2\ndesk A:\n  %3\ndesk B:\n  %4")
                                .arg(seed)
                                .arg(faults.join(QStringLiteral("\n  ")),
                                     saidA.join(QStringLiteral("\n  ")),
                                     saidB.join(QStringLiteral("\n  ")));
    return false;
}

#define CHECK_HOLDS(seed, faults, saidA, saidB)                                                    \
    do {                                                                                           \
        QByteArray message;                                                                        \
        QVERIFY2(Holds(seed, faults, saidA, saidB, message), message.constData());                 \
    } while (false)

QStringList Failures(const QStringList& said) {
    QStringList failures;
    for (const QString& line : said)
        if (chain_desk::Failed(line))
            failures << line;
    return failures;
}

// The locks of workstations other than this one: kind|number.
QStringList OthersLocks() {
    QStringList locks;
    for (const QVariantList& row : Connexio.selectRows(
             QStringLiteral("SELECT DOCUMENT_LCK, NUMERO_LCK FROM LOCKS WHERE EQUIP_LCK <> ? "
                            "ORDER BY 1, 2"),
             {IdEquip}))
        locks << row.at(0).toString() + '|' + row.at(1).toString();
    return locks;
}

const TaulesDocument* KindOfLock(const QString& code) {
    for (const TaulesDocument* t : {&TaulesComanda, &TaulesAlbara, &TaulesFactura})
        if (code == QLatin1String(t->tipus.bloqueig))
            return t;
    return nullptr;
}

} // namespace

class TestCadenaDosEquips : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    static void seeds() {
        QTest::addColumn<quint32>("seed");
        for (const quint32 seed : {11u, 23u, 37u, 41u})
            QTest::addRow("seed %u", seed) << seed;
    }

private slots:
    void init() {
        stations_ = std::make_unique<TwoWorkstations>();
        Permis_Comandes = Permis_Albarans = Permis_Factures = QStringLiteral("M");
        chain_desk::AddGoods();
    }
    void cleanup() { stations_.reset(); }

    void everyRuleHolds_data() { seeds(); }
    void everyRuleHolds() {
        QFETCH(quint32, seed);
        WorkstationProcess b;
        b.start(stations_->secondFolder(), {"chain", SeedOfB(seed), QString::number(kSteps)});
        QVERIFY(b.waitForLine());
        QCOMPARE(b.lines().first(), QStringLiteral("ready"));
        chain_desk::Desk a(seed);
        QStringList saidA;
        for (int i = 1; i <= kSteps; ++i)
            saidA << QStringLiteral("%1 %2").arg(i).arg(a.step());
        QVERIFY(b.waitForEnd());
        const QStringList saidB = b.lines();
        if (saidB.size() != kSteps + 2 || saidB.last() != QLatin1String("done"))
            CHECK_HOLDS(seed, {"desk B did not end its run"}, saidA, saidB);
        CHECK_HOLDS(seed, Failures(saidA) + Failures(saidB), saidA, saidB);
        CHECK_HOLDS(seed, chain_desk::Faults(), saidA, saidB);
    }

    // Desk B is killed in the middle of its run while A goes on; then A
    // opens a new note of its own, and B's next log-in deletes the empty
    // documents B left under its locks, and the locks, but neither A's note
    // nor A's lock.
    void aKilledDesksNextLogIn_data() { seeds(); }
    void aKilledDesksNextLogIn() {
        QFETCH(quint32, seed);
        const int killAfter = 3 + int(seed % 7);
        WorkstationProcess b;
        // B would go on well past A's last step.
        b.start(stations_->secondFolder(), {"chain", SeedOfB(seed), QString::number(10 * kSteps)});
        QVERIFY(b.waitForLine());
        chain_desk::Desk a(seed);
        QStringList saidA;
        bool killed = false;
        for (int i = 1; i <= kSteps; ++i) {
            saidA << QStringLiteral("%1 %2").arg(i).arg(a.step());
            QCoreApplication::processEvents();
            if (!killed && b.lines().size() > killAfter) {
                b.kill();
                killed = true;
            }
        }
        while (!killed && b.lines().size() <= killAfter && b.waitForLine()) {
        }
        b.kill();
        const QStringList saidB = b.lines();
        if (saidB.contains(QStringLiteral("done")))
            CHECK_HOLDS(seed, {"desk B ended before it was killed"}, saidA, saidB);
        CHECK_HOLDS(seed, Failures(saidA) + Failures(saidB), saidA, saidB);

        // What B left under its locks, and a new note of A's.
        QStringList emptyOfB;
        QStringList keptOfB;
        for (const QString& lock : OthersLocks()) {
            const TaulesDocument* t = KindOfLock(lock.section('|', 0, 0));
            QVERIFY2(t, qPrintable(lock));
            const int number = lock.section('|', 1).toInt();
            if (!Existeix_Document(*t, number, EmpresaActual))
                continue;
            const bool empty =
                !TeLinies_Document(*t, number, EmpresaActual) &&
                !TePagaments_Document(QString::fromLatin1(t->tipus.pagament), number);
            (empty ? emptyOfB : keptOfB) << lock;
        }
        const int noteOfA = Crear_Albara();
        BloquejarPerTipus_Document(TipusAlbara, QString::number(noteOfA));

        WorkstationProcess next;
        next.start(stations_->secondFolder(), {"start"});
        QVERIFY(next.waitForEnd());
        QCOMPARE(next.lines(), QStringList{"logged in"});
        const QByteArray said = QStringLiteral("seed %1: B left empty %2, kept %3")
                                    .arg(seed)
                                    .arg(emptyOfB.join(' '), keptOfB.join(' '))
                                    .toUtf8();
        QVERIFY2(OthersLocks().isEmpty(), said.constData());
        for (const QString& lock : emptyOfB)
            QVERIFY2(!Existeix_Document(*KindOfLock(lock.section('|', 0, 0)),
                                        lock.section('|', 1).toInt(), EmpresaActual),
                     said.constData());
        for (const QString& lock : keptOfB)
            QVERIFY2(Existeix_Document(*KindOfLock(lock.section('|', 0, 0)),
                                       lock.section('|', 1).toInt(), EmpresaActual),
                     said.constData());
        QVERIFY2(Existeix_Albara(noteOfA, EmpresaActual), said.constData());
        QVERIFY2(!Bloquejar_Document(QStringLiteral("AC"), EmpresaActual, QString::number(noteOfA),
                                     stations_->b()),
                 said.constData());

        // A closes its note, which its closing deletes.
        EsborrarBuitEnTancar_Document(TaulesAlbara, noteOfA, EmpresaActual);
        QVERIFY(
            Desbloquejar_Document(QStringLiteral("AC"), EmpresaActual, QString::number(noteOfA)));
        CHECK_HOLDS(seed, chain_desk::Faults(), saidA, saidB);
    }
};

QTEST_MAIN(TestCadenaDosEquips)
#include "tst_cadenadosequips.moc"
