// Engines: SQLite and PostgreSQL
// The payments list's "Excel" as the user exports it from the list: the
// totals per payment form of the listed payments, with the criteria of the
// selection, written into a new workbook in the Temp folder and handed to the
// desktop; read back from the file.
#include "core/Principal.h"
#include "payments/ExportarPagaments.h"
#include "payments/F_PagamentsM.h"
#include "platform_ui/desktop.h"
#include "platform_ui/dialogs.h"
#include "support/PaymentChains.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"
#include "support/XlsxSheet.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

namespace {

// The desktop as the export reaches it: every file it was asked to open.
class FakeDesktop {
public:
    FakeDesktop() {
        platform::desktop::setUrlOpener([this](const QUrl& url) {
            opened << url;
            return answer;
        });
    }
    ~FakeDesktop() { platform::desktop::setUrlOpener({}); }
    QList<QUrl> opened;
    bool answer = true;
};

// The criteria of May 2026 for customer C1, every amount.
CriterisPagaments MayCriteria() {
    return {QDate(2026, 5, 1), QDate(2026, 5, 31), "Nom de C1", "", "0", "999999999"};
}

ConsultaSql MayPayments() {
    return PaymentsList(QDate(2026, 5, 1), QDate(2026, 5, 31));
}

QString Serial(const QDate& date) {
    return QString::number(QDate(1899, 12, 30).daysTo(date));
}

QStringList Workbooks() {
    return QDir(CarpetaTemp).entryList({"*.xlsx"}, QDir::Files, QDir::Name);
}

// The data rows from row 8 on, "description|total", sorted: the summary has
// no order of its own.
QStringList DataRows(const XlsxSheet& sheet, int count) {
    QStringList rows = sheet.rows(8, 7 + count, 2);
    rows.sort();
    return rows;
}

} // namespace

class TestExportarPagaments : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    F_PagamentsM* openList(const CriterisPagaments& criteria = MayCriteria()) {
        return ObrirFormulari<F_PagamentsM>(MayPayments(), criteria);
    }

    // Exports through the list's button; the workbook written, or none.
    QString exportFrom(F_PagamentsM* list) {
        const QStringList before = Workbooks();
        list->botoExcel()->click();
        const QStringList after = Workbooks();
        for (const QString& name : after)
            if (!before.contains(name))
                return QDir(CarpetaTemp).filePath(name);
        return {};
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kChainFirm;
        UsuariActual = "ADMIN";
        IdiomaActual = 0;
        SetEveryRight("M");
    }
    void cleanup() {
        CloseEveryWindow();
        folder_.reset();
    }

    // The whole sheet, cell for cell, and the desktop asked to open it.
    void theSheetCellForCell() {
        AddPaymentsOfMay();
        FakeDesktop desktop;
        ScriptedDialogs boxes;
        const QString path = exportFrom(openList());
        QVERIFY(!path.isEmpty());
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(desktop.opened, QList<QUrl>({QUrl::fromLocalFile(path)}));
        const XlsxSheet sheet(path);
        QVERIFY(sheet.ok());
        QCOMPARE(sheet.name(), QString("Sheet1"));
        QCOMPARE(sheet.rows(1, 7, 3),
                 QStringList({"Dades de Selecció||",
                              "Dates entre :|" + Serial(QDate(2026, 5, 1)) + "|" +
                                  Serial(QDate(2026, 5, 31)),
                              "Client :|Nom de C1|", "Forma Pagament :|-|",
                              "Imports entre :|0|999999999", "||", "FORMA PAGAMENT|IMPORT|"}));
        QCOMPARE(DataRows(sheet, 2), QStringList({"Efectiu|15.25", "Transferència|50.5"}));
        QCOMPARE(sheet.filled().size(), 17);
        // Formats: the dates, the whole amounts, the titles bold over a text
        // column and a right-aligned "0.00" one.
        for (const char* ref : {"B2", "C2"}) {
            QCOMPARE(sheet.cell(ref).type, QString("n"));
            QCOMPARE(sheet.cell(ref).numberFormat, QString("dd/mm/yyyy"));
        }
        QCOMPARE(sheet.cell("B5").numberFormat, QString("0"));
        QCOMPARE(sheet.cell("C5").numberFormat, QString("0"));
        QVERIFY(sheet.cell("A1").bold);
        QVERIFY(!sheet.cell("A2").bold);
        for (const char* ref : {"A7", "B7"})
            QVERIFY2(sheet.cell(ref).bold, qPrintable(ref));
        QCOMPARE(sheet.cell("A8").numberFormat, QString("@"));
        QCOMPARE(sheet.cell("A8").type, QString("s"));
        QVERIFY(!sheet.cell("A8").bold);
        for (const char* ref : {"B7", "B8", "B9"}) {
            QCOMPARE(sheet.cell(ref).numberFormat, QString("0.00"));
            QCOMPARE(sheet.cell(ref).horizontal, QString("right"));
        }
        QCOMPARE(sheet.cell("B8").type, QString("n"));
    }

    // Re-sorted by any column the list sums the same, and each export is a
    // new workbook beside the earlier ones.
    void aResortedListExportsTheSame() {
        AddPaymentsOfMay();
        FakeDesktop desktop;
        F_PagamentsM* list = openList();
        const QString first = exportFrom(list);
        QStringList contents{XlsxSheet(first).rows(1, 9, 3).join('\n')};
        QStringList paths{first};
        for (int column : {5, 9, 8}) {
            list->Reordenar(column);
            QVERIFY(list->Consulta().text.contains(" ORDER BY "));
            paths << exportFrom(list);
            const XlsxSheet sheet(paths.last());
            QCOMPARE(DataRows(sheet, 2), DataRows(XlsxSheet(first), 2));
            QCOMPARE(sheet.rows(1, 7, 3), XlsxSheet(first).rows(1, 7, 3));
        }
        QCOMPARE(QSet<QString>(paths.begin(), paths.end()).size(), 4);
        QCOMPARE(Workbooks().size(), 4);
        QCOMPARE(XlsxSheet(first).rows(1, 9, 3).join('\n'), contents.first());
        QCOMPARE(desktop.opened.size(), 4);
    }

    // An empty list writes no workbook and never reaches the desktop.
    void anEmptyListExportsNothing() {
        FakeDesktop desktop;
        ScriptedDialogs boxes;
        QCOMPARE(exportFrom(openList()), QString());
        QVERIFY(Workbooks().isEmpty());
        QVERIFY(desktop.opened.isEmpty());
        QCOMPARE(boxes.count(), 0);
    }

    // Any failure is one box: number " - " description, OK, no icon; nothing
    // is opened.
    void failuresShowOneBox_data() {
        QTest::addColumn<QString>("lowest");
        QTest::addColumn<bool>("desktopOpens");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("workbooks");
        QTest::newRow("amount that is no number") << "abc" << true << "13 - Type mismatch" << 0;
        QTest::newRow("amount beyond 32 bits") << "3000000000" << true << "6 - Overflow" << 0;
        QTest::newRow("desktop that cannot open it")
            << "0" << false
            << "75 - El llibre s'ha desat a %1, però l'escriptori no té cap programa per "
               "obrir-lo."
            << 1;
    }
    void failuresShowOneBox() {
        QFETCH(QString, lowest);
        QFETCH(bool, desktopOpens);
        QFETCH(QString, text);
        AddPaymentsOfMay();
        FakeDesktop desktop;
        desktop.answer = desktopOpens;
        CriterisPagaments criteria = MayCriteria();
        criteria.importEntre = lowest;
        F_PagamentsM* list = openList(criteria);
        ScriptedDialogs boxes;
        const QString path = exportFrom(list);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, text.arg(path));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().buttons, platform::dialogs::Ok);
        QCOMPARE(boxes.last().icon, platform::dialogs::Icon::None);
        QTEST(int(Workbooks().size()), "workbooks");
        QCOMPARE(desktop.opened.size(), desktopOpens ? 0 : 1);
    }

    // A workbook the desktop cannot open is written all the same, and the box
    // says where, in the user's language.
    void aWorkbookTheDesktopCannotOpenIsNamed_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("Spanish") << 1
                                 << "75 - El libro se ha guardado en %1, pero el escritorio no "
                                    "tiene ningún programa para abrirlo.";
        QTest::newRow("English") << 2
                                 << "75 - The workbook was saved to %1, but the desktop has no "
                                    "program to open it.";
    }
    void aWorkbookTheDesktopCannotOpenIsNamed() {
        QFETCH(int, language);
        QFETCH(QString, text);
        IdiomaActual = language;
        AddPaymentsOfMay();
        FakeDesktop desktop;
        desktop.answer = false;
        F_PagamentsM* list = openList(MayCriteria());
        ScriptedDialogs boxes;
        const QString path = exportFrom(list);
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, text.arg(QDir::toNativeSeparators(path)));
    }
};

QTEST_MAIN(TestExportarPagaments)
#include "tst_exportarpagaments.moc"
