// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// A document of every kind is created with 0 in each of its yes/no columns,
// never Null: the lists ask for 0, and a new quote is an open quote.
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/rules/M_Factures.h"
#include "orders/rules/M_Comandes.h"
#include "platform/db.h"
#include "purchases/rules/M_AlbCompres.h"
#include "quotes/rules/M_Pressupostos.h"
#include "stock/rules/M_AlbMag.h"
#include "support/ProgramFolder.h"

#include <QTest>
#include <functional>

using Creation = std::function<QVariant()>;
// The test table stores its cells by meta-type, so this function type is declared to Qt before
// addColumn and QFETCH use it.
Q_DECLARE_METATYPE(Creation)

class TestDocumentsNous : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = QStringLiteral("0000000001");
        NomEmpresaActual = QStringLiteral("Firma U");
    }
    // Runs after each row, so the old folder is gone before init() builds the next; the assignment
    // there would otherwise construct the new one while the old still lived.
    void cleanup() { folder_.reset(); }

    // Qt Test calls this before init(), so the rows hold the creating functions uncalled; each is
    // called only in its own row's run, once the folder is open.
    void yesNoColumnsStartAtZero_data() {
        QTest::addColumn<Creation>("create");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("columns");
        // The wrapping in Creation is needed: a bare lambda has its own type, which would not
        // match the column's.
        QTest::newRow("quote") << Creation([] { return Crear_Pressupost(); }) << "PRESSUPOSTCAP"
                               << "NUMALB_PC" << QStringList{"IVA_PC", "RE_PC", "ESTAT_PC"};
        QTest::newRow("order") << Creation([] { return Crear_Comanda(); }) << "COMANDACAP"
                               << "NUMALB_CC"
                               << QStringList{"IVA_CC", "RE_CC", "ESTAT_CC", "PAGAMENT_CC"};
        QTest::newRow("delivery note")
            << Creation([] { return Crear_Albara(); }) << "ALBARACAP"
            << "NUMALB_AC" << QStringList{"IVA_AC", "RE_AC", "ESTAT_AC", "PAGAMENT_AC"};
        QTest::newRow("invoice") << Creation([] { return Crear_Factura(); }) << "FACTURACAP"
                                 << "NUMALB_FC" << QStringList{"IVA_FC", "RE_FC", "PAGAMENT_FC"};
        QTest::newRow("purchase note")
            << Creation([] { return Crear_AlbCompra(); }) << "ALBCOMPRACAP"
            << "NUMALB_ACC" << QStringList{"IVA_ACC", "RE_ACC", "ESTAT_ACC"};
        QTest::newRow("transfer note") << Creation([] { return Crear_AlbMag(); }) << "ALBALMCAP"
                                       << "NUMALB_AAC" << QStringList{"ESTAT_AAC"};
    }
    void yesNoColumnsStartAtZero() {
        QFETCH(Creation, create);
        QFETCH(QString, table);
        QFETCH(QString, number);
        QFETCH(QStringList, columns);
        Transaccio transaccio;
        const QVariant created = create();
        transaccio.commit();
        for (const QString& column : columns) {
            // Names cannot be bound as parameters, so they are put into the text: the quote's
            // first pass reads SELECT IVA_PC FROM PRESSUPOSTCAP WHERE NUMALB_PC = ?, with only the
            // number bound.
            const QVariant value = Connexio.scalar(
                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, number),
                {created});
            // Must come before the comparison: toInt() turns a Null into 0, so the comparison
            // alone would pass a column left Null.
            QVERIFY2(!value.isNull(), qPrintable(column));
            QCOMPARE(value.toInt(), 0);
        }
    }
};

QTEST_MAIN(TestDocumentsNous)
#include "tst_documentsnous.moc"
