// Engines: SQLite and PostgreSQL
// Every list opens on its firm's rows of the last month, and the search
// windows filter on firm and date every day: the database finds those rows
// through an index of the firm and the date instead of reading the whole
// table, however many years of documents it holds.
#include "core/Consultes.h"
#include "core/Principal.h"
#include "delivery_notes/rules/LlistaAlbarans.h"
#include "invoices/rules/LlistaFactures.h"
#include "orders/rules/LlistaComandes.h"
#include "payments/rules/SeleccioPagaments.h"
#include "purchases/rules/LlistaAlbCompres.h"
#include "quotes/rules/LlistaPressupostos.h"
#include "stock/rules/LlistaAlbMag.h"
#include "stock/rules/M_Moviments.h"
#include "support/ProgramFolder.h"

#include <QTest>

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

const QString kFirm = "0000000001";

// The documents of the firm, by number, and their dates: two share the first
// date and two the last, and numbers do not follow dates. Another firm has
// documents before and after all of these.
const QVector<std::pair<int, QDate>> kDocuments{
    {1, {2020, 3, 10}},  {2, {2021, 6, 1}},  {3, {2020, 3, 10}},  {4, {2024, 2, 29}},
    {5, {2026, 11, 20}}, {6, {2023, 7, 15}}, {7, {2026, 11, 20}}, {8, {2025, 5, 5}}};

// A document list as its window sorts it: by number, or by date and number.
struct KindOfList {
    const char* name;
    ConsultaSql (*list)(const FiltresDocument&);
    const char* order;
    bool byNumber;
};

const KindOfList kLists[] = {
    {"invoices", SqlLlista_Factures, "NUMALB_FC", true},
    {"quotes", SqlLlista_Pressupostos, "NUMALB_PC", true},
    {"purchase notes", SqlLlista_AlbCompra, "DATA_ACC, NUMALB_ACC", false},
};

void FillDocuments() {
    Connexio.execute("INSERT INTO PROVEIDORS (NIF_PRO, RAO_SOCIAL_PRO) VALUES ('P1', 'Fusta SL')");
    QVector<std::tuple<QString, int, QDate>> rows;
    for (const auto& [number, date] : kDocuments)
        rows.append({kFirm, number, date});
    rows.append({"0000000002", 9, QDate(2019, 1, 1)});
    rows.append({"0000000002", 10, QDate(2027, 1, 1)});
    for (const auto& [firm, number, date] : rows) {
        const QVariantList values{number, firm, date.toString(Qt::ISODate)};
        Connexio.execute("INSERT INTO FACTURACAP (NUMALB_FC, EMPRESA_FC, DATA_FC) VALUES (?, ?, ?)",
                         values);
        Connexio.execute(
            "INSERT INTO PRESSUPOSTCAP (NUMALB_PC, EMPRESA_PC, DATA_PC) VALUES (?, ?, ?)", values);
        Connexio.execute("INSERT INTO ALBCOMPRACAP (NUMALB_ACC, EMPRESA_ACC, DATA_ACC, "
                         "PROVEIDOR_ACC) VALUES (?, ?, ?, 'P1')",
                         {QString::number(number), firm, values.at(2)});
    }
}

// The firm's documents the range holds, in the list's order.
QStringList Expected(const KindOfList& kind, const QString& firm, const QDate& from,
                     const QDate& to) {
    if (firm != kFirm)
        return {};
    QVector<std::pair<int, QDate>> held;
    for (const auto& document : kDocuments)
        if ((!from.isValid() || document.second >= from) &&
            (!to.isValid() || document.second <= to))
            held.append(document);
    std::sort(held.begin(), held.end(), [&](const auto& a, const auto& b) {
        return kind.byNumber ? a.first < b.first
                             : std::tie(a.second, a.first) < std::tie(b.second, b.first);
    });
    QStringList numbers;
    for (const auto& document : held)
        numbers << QString::number(document.first);
    return numbers;
}

QStringList Numbers(const ConsultaSql& consulta) {
    QStringList numbers;
    for (const QVariantList& row : Connexio.selectRows(consulta.text, consulta.valors))
        numbers << row.at(0).toString();
    return numbers;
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

    // A search window always holds both dates: a range that leaves out none
    // of the firm's documents lists them as the list of every date does, in
    // number order without sorting them all first on SQLite; any other range
    // is still read through the dates. Either way the same rows in the same
    // order, the dates bound as values.
    void aDateRangeListsItsDocumentsInOrder_data() {
        QTest::addColumn<QString>("firm");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // The index a list in number order reads on SQLite: NUMALB or DATA.
        QTest::addColumn<QString>("index");
        const QDate before(2015, 1, 1), after(2026, 12, 15), first(2020, 3, 10), last(2026, 11, 20);
        QTest::newRow("from before the first to after the last")
            << kFirm << before << after << "NUMALB";
        QTest::newRow("the first and the last document's dates")
            << kFirm << first << last << "NUMALB";
        QTest::newRow("from before the first only") << kFirm << before << QDate() << "NUMALB";
        QTest::newRow("to after the last only") << kFirm << QDate() << after << "NUMALB";
        QTest::newRow("a firm without documents") << "0000000003" << before << after << "NUMALB";
        QTest::newRow("from before the first to a date between")
            << kFirm << before << QDate(2023, 7, 15) << "DATA";
        QTest::newRow("from a date between to after the last")
            << kFirm << QDate(2023, 7, 15) << after << "DATA";
        QTest::newRow("from the day after the first")
            << kFirm << first.addDays(1) << last << "DATA";
        QTest::newRow("to the day before the last") << kFirm << first << last.addDays(-1) << "DATA";
        QTest::newRow("a month") << kFirm << QDate(2024, 2, 1) << QDate(2024, 2, 29) << "DATA";
        QTest::newRow("a year without documents")
            << kFirm << QDate(2022, 1, 1) << QDate(2022, 12, 31) << "DATA";
        QTest::newRow("the first date after the last") << kFirm << after << before << "DATA";
    }
    void aDateRangeListsItsDocumentsInOrder() {
        QFETCH(QString, firm);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, index);
        FillDocuments();
        EmpresaActual = firm;
        FiltresDocument filters;
        filters.dataDesde = from;
        filters.dataFins = to;
        for (const KindOfList& kind : kLists) {
            const ConsultaSql consulta = OrdenarPer(kind.list(filters), kind.order);
            for (const QDate& date : {from, to})
                if (date.isValid())
                    QVERIFY(consulta.valors.contains(date.toString(Qt::ISODate)));
            QCOMPARE(Numbers(consulta), Expected(kind, firm, from, to));
            if (Connexio.engine() != platform::Connection::Engine::SQLite || !kind.byNumber)
                continue;
            const QString plan = Plan(consulta);
            QVERIFY2(plan.contains("_EMPRESA_" + index),
                     qPrintable(kind.name + ("\n" + consulta.text + "\n" + plan)));
            if (index == "NUMALB")
                QVERIFY2(!plan.contains("ORDER BY"), qPrintable(plan));
        }
    }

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
