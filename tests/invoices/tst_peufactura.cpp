// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// The invoice's VAT footer rebuilt from its lines without the editor: one row
// per VAT %, the heading lines of its delivery notes adding nothing, the rows
// of percentages no line has any more deleted, the total stored in the
// header.
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "invoices/rules/M_Factures.h"
#include "platform/db.h"
#include "support/ProgramFolder.h"
#include "support/StoredRows.h"

#include <QTest>

namespace {

const QString kFirm = QStringLiteral("0000000001");

// Lines given as article, VAT %, surcharge %, net amount; an empty article is
// a delivery note's heading line, every amount 0.
struct Line {
    QString article;
    double vat;
    double surcharge;
    double net;
};

void addLines(const QList<Line>& lines) {
    int number = 0;
    for (const Line& l : lines)
        Connexio.execute(
            "INSERT INTO FACTURALIN (NUMALB_FL, EMPRESA_FL, LIN_FL, ARTICLE_FL, "
            "UNITATS_FL, PORC_IVA_FL, PORC_RE_FL, IMPORT_NET_FL) "
            "VALUES (1, ?, ?, ?, ?, ?, ?, ?)",
            {kFirm, ++number, l.article, l.article.isEmpty() ? 0 : 1, l.vat, l.surcharge, l.net});
}

QStringList footer() {
    return StoredRows("SELECT TIPUS_IVA_FP, PORC_IVA_FP, PORC_RE_FP, BASE_FP, IVA_FP, RE_FP, "
                      "IMPORT_FP FROM FACTURAPEU WHERE NUMALB_FP = 1 AND EMPRESA_FP = ? "
                      "ORDER BY PORC_IVA_FP",
                      {kFirm}, 1);
}

} // namespace

Q_DECLARE_METATYPE(QList<Line>)

class TestPeuFactura : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kFirm;
        Connexio.execute("INSERT INTO FACTURACAP (NUMALB_FC, EMPRESA_FC, DATA_FC, IMPORT_FC) "
                         "VALUES (1, ?, '2026-05-14', 999)",
                         {kFirm});
    }
    void cleanup() { folder_.reset(); }

    void rebuild_data() {
        QTest::addColumn<QList<Line>>("lines");
        QTest::addColumn<bool>("surcharge");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<double>("total");
        QTest::newRow("two notes at 21 %, their heading lines add nothing")
            << QList<Line>{{"", 21, 0, 0},
                           {"TAULA", 21, 0, 100},
                           {"", 21, 0, 0},
                           {"VAR", 21, 0, 50}}
            << false << QStringList{"GN|21.00|0.00|150.00|31.50|0.00|181.50"} << 181.5;
        QTest::newRow("with surcharge")
            << QList<Line>{{"", 21, 5.2, 0}, {"TAULA", 21, 5.2, 100}, {"LLIBRE", 4, 0.5, 20}}
            << true
            << QStringList{"SR|4.00|0.50|20.00|0.80|0.10|20.90",
                           "GN|21.00|5.20|100.00|21.00|5.20|126.20"}
            << 147.1;
        QTest::newRow("a percentage no line has any more goes")
            << QList<Line>{{"TAULA", 21, 0, 100}} << false
            << QStringList{"GN|21.00|0.00|100.00|21.00|0.00|121.00"} << 121.0;
    }
    void rebuild() {
        QFETCH(QList<Line>, lines);
        QFETCH(bool, surcharge);
        QFETCH(QStringList, rows);
        QFETCH(double, total);
        addLines(lines);
        // A row of 10 %, which no line has.
        Connexio.execute("INSERT INTO FACTURAPEU (NUMALB_FP, EMPRESA_FP, TIPUS_IVA_FP, "
                         "PORC_IVA_FP, PORC_RE_FP, BASE_FP, IVA_FP, RE_FP, IMPORT_FP) "
                         "VALUES (1, ?, 'RD', 10, 0, 10, 1, 0, 11)",
                         {kFirm});
        Transaccio transaccio;
        RecalcularPeuDirecte_Factura(1, kFirm, surcharge);
        transaccio.commit();
        QCOMPARE(footer(), rows);
        QCOMPARE(TotalBrut_Factura(1, kFirm), total);
        QCOMPARE(Connexio.scalar("SELECT IMPORT_FC FROM FACTURACAP WHERE NUMALB_FC = 1").toDouble(),
                 total);
    }
};

QTEST_MAIN(TestPeuFactura)
#include "tst_peufactura.moc"
