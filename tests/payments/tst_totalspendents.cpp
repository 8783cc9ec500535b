// Engines: SQLite and PostgreSQL
// The pending totals reach the window that asked for them, and only that
// one: for every customer or one, in cents.
#include "core/Principal.h"
#include "payments/FinestraPendents.h"
#include "support/PaymentChains.h"
#include "support/ProgramFolder.h"

#include <QLabel>
#include <QTest>

namespace {

// A window with the four labels of the totals.
class TotalsWindow : public QWidget {
public:
    // The four names under which the labels are later found come from this one call; until totals
    // arrive, each label shows its caption, such as "Import Pendent".
    TotalsWindow() { EtiquetesTotalsPendents(this, {0, 1000, 2000, 3000}, 0, 900, 900, {}); }
    QString shown() const {
        // Finds the labels by object name, so both must already exist under these names; the order
        // of the result is invoiced, then pending.
        return findChild<QLabel*>("L_IMPORT_FACTURAT")->text() + " | " +
               findChild<QLabel*>("L_IMPORT_PENDENT")->text();
    }
};

} // namespace

class TestTotalsPendents : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    // The expected texts are written the Catalan way, with a decimal comma.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        // The current firm has to be the one the documents below are added under.
        EmpresaActual = kChainFirm;
    }
    void cleanup() { folder_.reset(); }

    void totals_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("every customer") << ""
                                        << "1334,50 | 1299,90";
        // C1 has the order of 1234.50, less the payments of 10 and 0.10: 1224.40 pending. With
        // C2's 100.00 and its payment of 24.50, the totals for everyone are 1334.50 and 1299.90.
        QTest::newRow("one customer") << "C1"
                                      << "1234,50 | 1224,40";
        // A customer with nothing to add up gets zeros, not empty labels.
        QTest::newRow("a customer without documents") << "C3"
                                                      << "0,00 | 0,00";
    }
    void totals() {
        QFETCH(QString, customer);
        AddOrder(1, -1, kChainFirm, "C1", 1234.5);
        AddNote(1, -1, {}, kChainFirm, "C2", 100.0);
        AddPayment("P", 1, 10);
        AddPayment("A", 1, 24.5, "C2");
        AddPayment("A", 2, 0.1);
        TotalsWindow asking;
        // Open at the same time as the asking window, it has labels of the same names and must
        // keep its captions.
        TotalsWindow other;
        MostrarTotals_Pendents(&asking, OmplirPendents_Pagament(customer));
        QTEST(asking.shown(), "shown");
        QCOMPARE(other.shown(), QString("Import Facturat | Import Pendent"));
    }
};

QTEST_MAIN(TestTotalsPendents)
#include "tst_totalspendents.moc"
