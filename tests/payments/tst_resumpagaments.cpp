// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// The payments list's summary workbook as the rules write it: the totals per
// payment form of the list's query, the criteria of the selection, and what
// stops it.
#include "core/Errors.h"
#include "core/Principal.h"
#include "payments/rules/ExportarPagaments.h"
#include "platform/db.h"
#include "support/PaymentChains.h"
#include "support/ProgramFolder.h"
#include "support/XlsxSheet.h"

#include <QDir>
#include <QTest>

namespace {

// The criteria of May 2026 for customer C1, every amount.
CriterisPagaments MayCriteria() {
    return {QDate(2026, 5, 1), QDate(2026, 5, 31), "Nom de C1", "", "0", "999999999"};
}

// The workbook of the summary of May's payments under those criteria.
QString Workbook(const CriterisPagaments& criteria) {
    const ConsultaSql summary =
        SqlResum_Pagaments(PaymentsList(QDate(2026, 5, 1), QDate(2026, 5, 31)));
    platform::Recordset rows(Connexio, summary.text, summary.valors);
    rows.open();
    return LlibreResum_Pagaments(rows, criteria);
}

QStringList Workbooks() {
    return QDir(CarpetaTemp).entryList({"*.xlsx"}, QDir::Files, QDir::Name);
}

} // namespace

class TestResumPagaments : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kChainFirm;
    }
    void cleanup() { folder_.reset(); }

    // Criteria without dates, customer or payment form show "-".
    void missingCriteriaShowADash() {
        AddPaymentsOfMay();
        const XlsxSheet sheet(Workbook({{}, {}, "", "", "0", "999999999"}));
        QCOMPARE(sheet.rows(2, 4, 3),
                 QStringList({"Dates entre :|-|-", "Client :|-|", "Forma Pagament :|-|"}));
        QCOMPARE(sheet.cell("B2").type, QString("s"));
        QCOMPARE(sheet.cell("C2").numberFormat, QString("dd/mm/yyyy"));
    }

    // The amount boxes' texts become whole numbers, halves to the even one;
    // one that is no number or beyond a 32-bit number stops the workbook.
    void amountsAsWholeNumbers_data() {
        QTest::addColumn<QString>("lowest");
        QTest::addColumn<QString>("highest");
        QTest::addColumn<QString>("cells"); // or the error's number
        QTest::newRow("halves to even") << "2,5"
                                        << "3,5"
                                        << "Imports entre :|2|4";
        QTest::newRow("nearest") << "2,51"
                                 << "3,49"
                                 << "Imports entre :|3|3";
        QTest::newRow("negative half") << "-1,5"
                                       << "0,5"
                                       << "Imports entre :|-2|0";
        QTest::newRow("blanks around") << " 7 "
                                       << "999999999"
                                       << "Imports entre :|7|999999999";
        QTest::newRow("no number") << "abc"
                                   << "0"
                                   << "13";
        QTest::newRow("beyond 32 bits") << "0"
                                        << "3000000000"
                                        << "6";
    }
    void amountsAsWholeNumbers() {
        QFETCH(QString, lowest);
        QFETCH(QString, highest);
        AddPaymentsOfMay();
        CriterisPagaments criteria = MayCriteria();
        criteria.importEntre = lowest;
        criteria.importY = highest;
        try {
            const XlsxSheet sheet(Workbook(criteria));
            QTEST(sheet.rows(5, 5, 3).join(QString()), "cells");
        } catch (const platform::AppError& error) {
            QTEST(QString::number(error.number()), "cells");
            QVERIFY(Workbooks().isEmpty());
        }
    }

    // A summary without rows writes nothing.
    void anEmptySummaryWritesNothing() {
        QCOMPARE(Workbook(MayCriteria()), QString());
        QVERIFY(Workbooks().isEmpty());
    }

    // Each workbook is a new file beside the earlier ones.
    void aWorkbookNeverReplacesAnEarlierOne() {
        AddPaymentsOfMay();
        const QString first = Workbook(MayCriteria());
        const QString second = Workbook(MayCriteria());
        QVERIFY(first != second);
        QCOMPARE(Workbooks().size(), 2);
    }

    // The summary wraps the list's query with its values: the payments of
    // another customer's selection only.
    void theSummaryKeepsTheListsValues() {
        AddPaymentsOfMay();
        const ConsultaSql summary =
            SqlResum_Pagaments(PaymentsList(QDate(2026, 5, 1), QDate(2026, 5, 31), "C2"));
        QCOMPARE(Connexio.selectRows(summary.text, summary.valors),
                 QVector<QVariantList>({{"Transferència", 20.0}}));
    }

    void transposeRows() {
        const QVector<QVariantList> fields{{"a", QVariant(), "c"}, {1.5, 2, QVariant()}};
        QCOMPARE(TransposarFiles(fields),
                 QVector<QVariantList>({{"a", 1.5}, {" ", 2}, {"c", " "}}));
        QVERIFY(TransposarFiles({}).isEmpty());
    }
};

QTEST_MAIN(TestResumPagaments)
#include "tst_resumpagaments.moc"
