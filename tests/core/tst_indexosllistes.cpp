// Engines: SQLite and PostgreSQL
// Every list opens on its firm's rows of the last month, and the search
// windows filter on firm and date every day: the database finds those rows
// through an index of the firm and the date instead of reading the whole
// table, however many years of documents it holds.
#include "core/Consultes.h"
#include "core/Principal.h"
#include "payments/SeleccioPagaments.h"
#include "stock/M_Moviments.h"
#include "support/ProgramFolder.h"

#include <QtTest>

namespace {

// The query with its values written in, for the server's EXPLAIN, which a
// prepared statement cannot hold. The values are this test's own: a firm's
// code, dates and numbers.
QString WithLiterals(const ConsultaSql& consulta) {
    QString text;
    qsizetype next = 0;
    for (const QChar c : consulta.text) {
        if (c != '?') {
            text += c;
            continue;
        }
        const QVariant& value = consulta.valors.at(next++);
        if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::Double)
            text += value.toString();
        else if (value.typeId() == QMetaType::QDate)
            text += "'" + value.toDate().toString(Qt::ISODate) + "'";
        else
            text += "'" + value.toString().replace("'", "''") + "'";
    }
    return text;
}

// The plan the database makes for a query, as text. PostgreSQL is told to
// read a table whole only when no index serves, as it would for a table of
// many rows (an empty table is read whole: it costs nothing).
QString Plan(const ConsultaSql& consulta) {
    if (Connexio.engine() == platform::Connection::Engine::PostgreSQL) {
        Connexio.execute("SET enable_seqscan = off");
        QString plan;
        for (const QVariantList& row : Connexio.selectRows("EXPLAIN " + WithLiterals(consulta)))
            plan += row.at(0).toString() + '\n';
        Connexio.execute("SET enable_seqscan = on");
        return plan;
    }
    QString plan;
    for (const QVariantList& row :
         Connexio.selectRows("EXPLAIN QUERY PLAN " + consulta.text, consulta.valors))
        plan += row.last().toString() + '\n';
    return plan;
}

FiltresAlbMag LastMonthsTransfers(const QDate& today) {
    FiltresAlbMag filtres;
    filtres.dataDesde = today.addMonths(-1);
    filtres.dataFins = today;
    return filtres;
}

} // namespace

Q_DECLARE_METATYPE(ConsultaSql)

class TestIndexosLlistes : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = "0000000001";
    }
    void cleanup() { folder_.reset(); }

    // Each list's query as its window opens it, sorted as the window sorts it.
    void defaultListsReadThroughTheFirmAndDateIndex_data() {
        QTest::addColumn<ConsultaSql>("consulta");
        QTest::addColumn<QString>("index");
        const QDate today = QDate::currentDate();
        const FiltresDocument month = FiltresInicials_Document(today);
        QTest::newRow("quotes") << OrdenarPer(SqlLlista_Pressupostos(month), "NUMALB_PC")
                                << "PRESSUPOSTCAP_EMPRESA_DATA";
        QTest::newRow("orders") << OrdenarPer(SqlLlista_Comandes(month), "NUMALB_CC")
                                << "COMANDACAP_EMPRESA_DATA";
        QTest::newRow("delivery notes") << OrdenarPer(SqlLlista_Albarans(month, false), "NUMALB_AC")
                                        << "ALBARACAP_EMPRESA_DATA";
        QTest::newRow("invoices") << OrdenarPer(SqlLlista_Factures(month), "NUMALB_FC")
                                  << "FACTURACAP_EMPRESA_DATA";
        QTest::newRow("purchase notes")
            << OrdenarPer(SqlLlista_AlbCompra(month), "DATA_ACC, NUMALB_ACC")
            << "ALBCOMPRACAP_EMPRESA_DATA";
        QTest::newRow("transfer notes")
            << OrdenarPer(ConsultaLlistat_AlbMag(LastMonthsTransfers(today)), "NUMALB_AAC")
            << "ALBALMCAP_EMPRESA_DATA";
        QTest::newRow("payments") << SqlSeleccio_Pagament(FiltresInicials_Pagament(today))
                                  << "PAGAMENTS_EMPRESA_DATA";
        QTest::newRow("movements") << SqlLlista_Moviments({}, FiltresInicials_Moviments(today))
                                   << "MOVIMIENTOS_EMPRESA_FECHA";
    }
    // With the dates cleared a list is the firm's documents in number order,
    // which an index hands over in that order: the first screen comes without
    // every row sorted first.
    void everyDateListsReadInNumberOrder_data() {
        QTest::addColumn<ConsultaSql>("consulta");
        QTest::addColumn<QString>("index");
        const FiltresDocument every;
        QTest::newRow("quotes") << OrdenarPer(SqlLlista_Pressupostos(every), "NUMALB_PC")
                                << "PRESSUPOSTCAP_EMPRESA_NUMALB";
        QTest::newRow("orders") << OrdenarPer(SqlLlista_Comandes(every), "NUMALB_CC")
                                << "COMANDACAP_EMPRESA_NUMALB";
        QTest::newRow("delivery notes") << OrdenarPer(SqlLlista_Albarans(every, false), "NUMALB_AC")
                                        << "ALBARACAP_EMPRESA_NUMALB";
        QTest::newRow("invoices") << OrdenarPer(SqlLlista_Factures(every), "NUMALB_FC")
                                  << "FACTURACAP_EMPRESA_NUMALB";
        QTest::newRow("transfer notes")
            << OrdenarPer(ConsultaLlistat_AlbMag({}), "NUMALB_AAC") << "ALBALMCAP_EMPRESA_NUMALB";
    }
    void everyDateListsReadInNumberOrder() { planUsesTheIndex(); }

    void defaultListsReadThroughTheFirmAndDateIndex() { planUsesTheIndex(); }

private:
    void planUsesTheIndex() {
        QFETCH(ConsultaSql, consulta);
        QFETCH(QString, index);
        const QString plan = Plan(consulta);
        QVERIFY2(plan.contains(index, Qt::CaseInsensitive), qPrintable(plan));
    }
};

QTEST_MAIN(TestIndexosLlistes)
#include "tst_indexosllistes.moc"
