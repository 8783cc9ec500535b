// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
#include "core/Principal.h"
#include "stock/rules/M_Magatzems.h"
#include "support/ProgramFolder.h"
#include "support/ReferringRows.h"
#include "support/rules/CaughtNotices.h"

#include <QTest>
#include <memory>

namespace {

int rows(const QString& code) {
    return Connexio.scalar("SELECT COUNT(*) FROM ALMACENES WHERE CODI_ALM = ?", {code}).toInt();
}

} // namespace

// The warehouses' records: what keeps one from being deleted, the delete
// question, the codes the table takes.
class TestCodisMagatzems : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        IdiomaActual = 0;
        Connexio.execute("INSERT INTO ALMACENES (CODI_ALM, DESC_ALM, STOCK_NEG_ALM) VALUES "
                         "('M1', 'Central', 0), ('M2', 'Botiga', -1)");
    }
    void cleanup() { folder_.reset(); }

    // A warehouse named in any of the five columns, in any firm, is asked
    // about and kept without a message; a free one is deleted.
    void deletion_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("free") << ""
                              << "";
        QTest::newRow("transfer origin") << "ALBALMCAP"
                                         << "ORI_AAC";
        QTest::newRow("transfer destination") << "ALBALMCAP"
                                              << "DEST_AAC";
        QTest::newRow("article's own") << "ARTICLES"
                                       << "MAGATZEM_ART";
        QTest::newRow("movement") << "MOVIMIENTOS"
                                  << "ALMACEN_MOV";
        QTest::newRow("stock") << "STOCK"
                               << "ALMACEN_ST";
    }
    void deletion() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        if (table == "ARTICLES")
            Connexio.execute("INSERT INTO ARTICLES (CODI_ART, MAGATZEM_ART) VALUES ('A1', 'm1')");
        else if (!table.isEmpty())
            AddReferringRow(table, column, "M1");
        QCOMPARE(EnUs_Magatzem("M1"), !table.isEmpty());
        // Once the user has said OK (the window asks), without a box.
        QCOMPARE(PreguntaEsborrar_Magatzem("M1"), QString("Segur d'esborrar el magatzem M1 ?"));
        CaughtNotices told;
        Esborrar_Magatzem("M1");
        QCOMPARE(told.count(), 0);
        QCOMPARE(rows("M1"), table.isEmpty() ? 0 : 1);
    }

    void questionByLanguage() {
        IdiomaActual = 1;
        QCOMPARE(PreguntaEsborrar_Magatzem("M2"), QString("¿Seguro de eliminar el almacén M2 ?"));
        IdiomaActual = 2;
        QCOMPARE(PreguntaEsborrar_Magatzem("M2"), QString("Are you sure to delete the store M2 ?"));
    }

    // Codes are unique whatever their letter case, never empty, at most 10.
    void codes() {
        const QString insert = "INSERT INTO ALMACENES (CODI_ALM) VALUES (?)";
        for (const QVariant& code :
             {QVariant("m1"), QVariant(""), QVariant("  "), QVariant(), QVariant("12345678901")})
            QVERIFY_THROWS_EXCEPTION(platform::AppError, Connexio.execute(insert, {code}));
    }
};

QTEST_GUILESS_MAIN(TestCodisMagatzems)
#include "tst_codismagatzems.moc"
