// Engines: SQLite and PostgreSQL
// The windows below the document kinds open an order, a delivery note or an
// invoice through the kind's own editor routine, registered at start-up.
#include "core/Principal.h"
#include "core_ui/Formulari.h"
#include "orders/rules/M_Comandes.h"
#include "payments/ObrirDocument.h"
#include "platform/presence.h"
#include "sales_lines/FinestraDocumentBase.h"
#include "shell/F_Principal.h"
#include "support/DocumentWindows.h"
#include "support/PaymentChains.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"
#include "support/WorkstationProcess.h"

#include <QTest>

class TestObrirDocument : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = std::make_unique<TwoWorkstations>();
        EmpresaActual = kChainFirm;
        UsuariActual = "ADMIN";
        SetEveryRight("M");
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() {
        ScriptedDialogs boxes;
        CloseEveryWindow();
        stations_.reset();
    }

    void eachKindOpensItsEditor_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("window");
        QTest::newRow("order") << "P"
                               << "F_Comanda";
        QTest::newRow("delivery note") << "A"
                                       << "F_Albara";
        QTest::newRow("invoice") << "F"
                                 << "F_Factura";
    }
    void eachKindOpensItsEditor() {
        QFETCH(QString, kind);
        QFETCH(QString, window);
        AddOrder(7);
        AddNote(7);
        AddInvoice(7);
        QVERIFY(ObrirDocument_Pagament(kind, 7));
        auto* editor = qobject_cast<FinestraDocumentBase*>(FormulariObert(window));
        QVERIFY(editor);
        QVERIFY(editor->ModeObertura() == Obertura::Edicio);
        QCOMPARE(LockHolders(kind == "A" ? "AC" : kind, kChainFirm, 7), QStringList{"EQUIP-A"});
    }

    // Another workstation, a process on a program folder of its own, holds
    // the invoice open: the lock box here. Once that process has been ended
    // without closing anything, its lock is stale and the invoice opens here.
    void aLockOfAWorkstationThatEndedIsTakenOver() {
        AddInvoice(7);
        WorkstationProcess other;
        other.start(stations_->secondFolder(), {"open", "F", "7"});
        QVERIFY(other.waitForLine());
        QCOMPARE(other.lines(), QStringList{"open"});
        const QStringList holders = LockHolders("F", kChainFirm, 7);
        QCOMPARE(holders.size(), 1);
        QVERIFY(holders.first() != IdEquip);
        ScriptedDialogs boxes;
        ObrirDocumentLlista_Pagament("F", 7);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("1010-Document en ús!"));
        QVERIFY(!FormulariObert("F_Factura"));

        other.kill();
        // The server sees the connection go a moment after the process.
        QTRY_VERIFY(!platform::presence::held(Connexio, holders.first()));
        ObrirDocumentLlista_Pagament("F", 7);
        QCOMPARE(boxes.count(), 1);
        QVERIFY(FormulariObert("F_Factura"));
        QCOMPARE(LockHolders("F", kChainFirm, 7), QStringList{"EQUIP-A"});
    }

    void aKindWithoutEditorOpensNothing() {
        QVERIFY(!ObrirDocument_Pagament("X", 7));
        FixarEditor_Document(TipusComanda, {});
        QVERIFY(!ObrirDocument_Pagament("P", 7));
        QVERIFY(!FormulariObert("F_Comanda"));
    }
};

QTEST_MAIN(TestObrirDocument)
#include "tst_obrirdocument.moc"
