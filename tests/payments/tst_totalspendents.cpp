// Engines: SQLite and PostgreSQL
// Where the pending totals are shown: the window named, or the one the
// opening context names, when it is loaded.
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/Formulari.h"
#include "payments/FinestraPendents.h"
#include "support/PaymentChains.h"
#include "support/ProgramFolder.h"

#include <QtTest>

namespace {

// A window that shows the totals, loaded under the name given.
class TotalsWindow : public QWidget, public FinestraPendents {
public:
    explicit TotalsWindow(const QString& name) {
        setObjectName(name);
        RegistrarFormulari(this);
    }
    ~TotalsWindow() override { DesregistrarFormulari(this); }
    void MostrarTotalsPendents(const QString& invoiced, const QString& pending) override {
        shown << invoiced + " | " + pending;
    }
    QStringList shown;
};

} // namespace

class TestTotalsPendents : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kChainFirm;
        ContextObertura.clear();
    }
    void cleanup() { folder_.reset(); }

    // The totals go to the window the opening context names, when loaded,
    // unless the caller names the window.
    void totals_data() {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QStringList>("list");   // what F_PagPendM shows
        QTest::addColumn<QStringList>("client"); // what F_Client shows
        QTest::newRow("the pending list")
            << "F_PAGPENDM"
            << ""
            << "" << QStringList{"1334,50 | 1299,90"} << QStringList();
        QTest::newRow("the customer window")
            << "F_CLIENT;EDIT"
            << ""
            << "C1" << QStringList() << QStringList{"1234,50 | 1224,40"};
        QTest::newRow("a customer without documents")
            << "F_CLIENT"
            << ""
            << "C3" << QStringList() << QStringList{"0,00 | 0,00"};
        QTest::newRow("another window") << "F_COMANDESM;EDIT"
                                        << ""
                                        << "" << QStringList() << QStringList();
        QTest::newRow("the list named, opened from the customer")
            << "F_CLIENT;EDIT"
            << "F_PagPendM"
            << "" << QStringList{"1334,50 | 1299,90"} << QStringList();
        QTest::newRow("a window named that is not loaded") << "F_CLIENT"
                                                           << "F_PagamentsM"
                                                           << "" << QStringList() << QStringList();
    }
    void totals() {
        QFETCH(QString, context);
        QFETCH(QString, named);
        QFETCH(QString, customer);
        AddOrder(1, -1, kChainFirm, "C1", 1234.5);
        AddNote(1, -1, {}, kChainFirm, "C2", 100.0);
        AddPayment("P", 1, 10);
        AddPayment("A", 1, 24.5, "C2");
        AddPayment("A", 2, 0.1);
        TotalsWindow pending("F_PagPendM");
        TotalsWindow customerWindow("F_Client");
        ContextObertura = context;
        MostrarTotals_Pendents(OmplirPendents_Pagament(customer), named);
        QTEST(pending.shown, "list");
        QTEST(customerWindow.shown, "client");
    }
};

QTEST_MAIN(TestTotalsPendents)
#include "tst_totalspendents.moc"
