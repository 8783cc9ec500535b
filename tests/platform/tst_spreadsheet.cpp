// The workbook writer: what a sheet holds once written, read back from the
// .xlsx file itself.
#include "platform/error.h"
#include "platform/spreadsheet.h"
#include "support/XlsxSheet.h"

#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <string>

using platform::spreadsheet::Alignment;
using platform::spreadsheet::Sheet;

class TestSpreadsheet : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    // A sheet laid out as an export lays one out: a text column A, a number
    // column B right-aligned, bold rows 1 and 3, then values and cell formats
    // in the order an export writes them.
    static Sheet Sample() {
        Sheet sheet;
        sheet.setColumnFormat(1, "@");
        sheet.setColumnFormat(2, "0.00");
        sheet.setColumnAlignment(2, Alignment::Right);
        sheet.setRowBold(1);
        sheet.setRowBold(3);
        sheet.setText(1, 1, "Títol àèò");
        sheet.setDate(2, 2, QDate(2026, 3, 1));
        sheet.setCellFormat(2, 2, "dd/mm/yyyy");
        sheet.setText(2, 3, "-");
        sheet.setCellFormat(2, 3, "dd/mm/yyyy");
        sheet.setNumber(3, 2, 12.5);
        sheet.setText(3, 1, "FORMA");
        sheet.setNumber(4, 2, -1234.125);
        sheet.setText(4, 1, " ");
        sheet.setCellFormat(5, 2, "0");
        sheet.setNumber(5, 2, 4);
        return sheet;
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void cells_data() {
        QTest::addColumn<QString>("ref");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("horizontal");
        // Row 1 bold over the text column.
        QTest::newRow("bold text") << "A1"
                                   << "s"
                                   << "Títol àèò"
                                   << "@" << true << "";
        // The cell's own format wins over its column's, the column's
        // alignment stays.
        QTest::newRow("date") << "B2"
                              << "n"
                              << "46082"
                              << "dd/mm/yyyy" << false << "right";
        QTest::newRow("dash in a date cell") << "C2"
                                             << "s"
                                             << "-"
                                             << "dd/mm/yyyy" << false << "";
        QTest::newRow("bold number") << "B3"
                                     << "n"
                                     << "12.5"
                                     << "0.00" << true << "right";
        QTest::newRow("bold title") << "A3"
                                    << "s"
                                    << "FORMA"
                                    << "@" << true << "";
        QTest::newRow("number") << "B4"
                                << "n"
                                << "-1234.125"
                                << "0.00" << false << "right";
        QTest::newRow("blank text") << "A4"
                                    << "s"
                                    << " "
                                    << "@" << false << "";
        // Format given before the value.
        QTest::newRow("format first") << "B5"
                                      << "n"
                                      << "4"
                                      << "0" << false << "right";
    }
    void cells() {
        QFETCH(QString, ref);
        const QString path = dir_.filePath("cells.xlsx");
        Sample().save(path);
        const XlsxSheet sheet(path);
        QVERIFY(sheet.ok());
        QVERIFY2(sheet.has(ref), qPrintable(ref));
        const XlsxCell cell = sheet.cell(ref);
        QTEST(cell.type, "type");
        QTEST(cell.value, "value");
        QTEST(cell.numberFormat, "format");
        QTEST(cell.bold, "bold");
        QTEST(cell.horizontal, "horizontal");
    }

    // On a workstation that writes decimals with a comma the file still
    // holds its numbers as every spreadsheet program reads them.
    void numbersWhateverTheWorkstationsNotation() {
        const std::string before = std::setlocale(LC_NUMERIC, nullptr);
        if (!std::setlocale(LC_NUMERIC, "ca_ES.UTF-8"))
            QSKIP("no Catalan locale on this machine");
        const QString path = dir_.filePath("comma.xlsx");
        Sample().save(path);
        const bool commaAfter = QString::fromLatin1(std::localeconv()->decimal_point) == ",";
        std::setlocale(LC_NUMERIC, before.c_str());
        QVERIFY(commaAfter); // the workstation's notation comes back
        const XlsxSheet sheet(path);
        QCOMPARE(sheet.cell("B3").value, QString("12.5"));
        QCOMPARE(sheet.cell("B4").value, QString("-1234.125"));
    }

    void wholeSheet() {
        const QString path = dir_.filePath("whole.xlsx");
        Sample().save(path);
        const XlsxSheet sheet(path);
        QCOMPARE(sheet.name(), QString("Sheet1"));
        QCOMPARE(sheet.filled(), QStringList({"A1", "B2", "C2", "A3", "B3", "A4", "B4", "B5"}));
        QCOMPARE(sheet.date("B2"), QDate(2026, 3, 1));
    }

    // Saving again replaces the file with the new sheet.
    void saveReplaces() {
        const QString path = dir_.filePath("again.xlsx");
        Sample().save(path);
        Sheet other;
        other.setText(1, 1, "altre");
        other.save(path);
        const XlsxSheet sheet(path);
        QCOMPARE(sheet.filled(), QStringList({"A1"}));
        QCOMPARE(sheet.cell("A1").value, QString("altre"));
    }

    void unwritableFile() {
        const QString path = dir_.filePath("missing/folder/book.xlsx");
        try {
            Sample().save(path);
            QFAIL("saved");
        } catch (const platform::AppError& error) {
            QCOMPARE(error.number(), platform::err::FileAccess);
            QVERIFY2(error.description().endsWith(": " + path), qPrintable(error.description()));
        }
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
