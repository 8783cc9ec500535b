/*
 * Checks how a table view on screen becomes a printed report: gridReport turns the view into a
 * report definition, and layOut then places it on pages. The tests read the resulting items by key
 * suffix, ".2" for column captions and ".3" for cells, or read a saved PDF back. They cover the
 * choice of paper orientation, the narrowing of columns, the colour, order and hiding of columns,
 * and page breaks.
 */
#include "platform_ui/report/render.h"
#include "platform_ui/report/screen.h"
#include "support/PdfText.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace report = platform::report;

namespace {

// A grid of the given column widths in pixels, captions "Col0", "Col1" ...,
// and rows "r<row>c<column>".
struct Grid {
    // The model is declared before the view, so the view is destroyed first and never refers to a
    // model that is gone.
    QStandardItemModel model;
    QTableView view;
    Grid(const QList<int>& widths, int rows) {
        // The columns must exist before their captions are set, since header data for a column out
        // of range is refused.
        model.setColumnCount(int(widths.size()));
        for (int c = 0; c < widths.size(); ++c)
            model.setHeaderData(c, Qt::Horizontal, QString("Col%1").arg(c));
        for (int r = 0; r < rows; ++r) {
            QList<QStandardItem*> line;
            for (int c = 0; c < widths.size(); ++c)
                line << new QStandardItem(QString("r%1c%2").arg(r).arg(c));
            // The model takes ownership of the items in the row.
            model.appendRow(line);
        }
        view.setObjectName("G_Prova");
        view.setModel(&model);
        // Widths can be set only now, because the header gets its columns from the model.
        for (int c = 0; c < widths.size(); ++c)
            view.setColumnWidth(c, widths[c]);
    }
    // Converts by the view's own resolution: at 96 dots per inch, 100 pixels are 1500 twips.
    double twips(int pixels) const { return pixels * 1440.0 / view.logicalDpiX(); }
};

QList<const report::Item*> Items(const report::Document& document, const QString& suffix) {
    // The pointers lead into the document, so the document has to outlive the list. Items keep
    // page order and, within a page, layout order.
    QList<const report::Item*> items;
    for (const report::Page& page : document.pages)
        for (const report::Item& item : page.items)
            if (item.key.endsWith(suffix))
                items << &item;
    return items;
}

} // namespace

class TestScreenPrint : public QObject {
    Q_OBJECT

private slots:
    void columnsFitThePaper_data() {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("narrowed");
        // At 96 dots per inch the three cases are 6750, 13500 and 24000 twips wide. The first fits
        // upright, the second needs the paper on its side, and the third is too wide even then and
        // has to be narrowed.
        QTest::newRow("fits upright") << QList<int>{100, 200, 150} << false << false;
        QTest::newRow("fits lying") << QList<int>{300, 300, 300} << true << false;
        QTest::newRow("narrowed on its side") << QList<int>{400, 400, 400, 400} << true << true;
    }
    void columnsFitThePaper() {
        QFETCH(QList<int>, widths);
        QFETCH(bool, landscape);
        QFETCH(bool, narrowed);
        // Three rows stay on one page, so each caption appears once and the count can be compared
        // with the number of columns.
        Grid grid(widths, 3);
        const report::Document document = report::layOut(report::gridReport(grid.view, "Llista"));
        QCOMPARE(document.setup.landscape, landscape);
        const QList<const report::Item*> captions = Items(document, ".2");
        QCOMPARE(captions.size(), widths.size());
        double total = 0;
        for (int c = 0; c < widths.size(); ++c) {
            QCOMPARE(captions[c]->lines, QStringList{QString("Col%1").arg(c)});
            total += grid.twips(widths[c]);
            // Each column keeps its share of the whole.
            QVERIFY(qAbs(captions[c]->rect.width() / captions[0]->rect.width() -
                         double(widths[c]) / widths[0]) < 0.01);
        }
        const double printed = captions.last()->rect.right() - captions.first()->rect.left();
        // The last column must end 600 twips before the paper's edge; the extra 1 allows for
        // rounding.
        QVERIFY(captions.last()->rect.right() <= document.paperTwips.width() - 600 + 1);
        if (narrowed)
            QVERIFY(printed < total - 100);
        else
            QVERIFY(qAbs(printed - total) < widths.size() + 1);
    }

    void linesTakeTheGridsColourAndColumnOrder() {
        Grid grid({100, 100, 100}, 2);
        QPalette palette = grid.view.palette();
        palette.setColor(QPalette::Base, Qt::yellow);
        grid.view.setPalette(palette);
        // The move puts column 2 first, giving the order 2, 0, 1. Hiding goes by the column's own
        // index and not by its place, so column 1 drops out and 2, 0 remain.
        grid.view.horizontalHeader()->moveSection(2, 0);
        grid.view.setColumnHidden(1, true);
        const report::Document document = report::layOut(report::gridReport(grid.view, "Llista"));
        const QList<const report::Item*> captions = Items(document, ".2");
        QCOMPARE(captions.size(), 2);
        QCOMPARE(captions[0]->lines, QStringList{"Col2"});
        QCOMPARE(captions[1]->lines, QStringList{"Col0"});
        const QList<const report::Item*> cells = Items(document, ".3");
        QCOMPARE(cells.size(), 2 * 2);
        // Cells come row by row, so the first two belong to row 0 in the order shown on screen.
        QCOMPARE(cells[0]->lines, QStringList{"r0c2"});
        QCOMPARE(cells[1]->lines, QStringList{"r0c0"});
        for (const report::Item* cell : cells)
            QCOMPARE(cell->background, std::optional<QColor>(QColor(Qt::yellow)));
    }

    void aLongListRunsOverPagesWithItsCaptionsOnEach() {
        Grid grid({100, 100}, 150);
        QTemporaryDir dir;
        const QString path = dir.filePath("llista.pdf");
        report::savePdf(report::layOut(report::gridReport(grid.view, "Llista llarga")), path);
        const QStringList pages = pdfPages(path);
        QVERIFY(pages.size() >= 2);
        for (int p = 0; p < pages.size(); ++p) {
            QVERIFY(pages[p].contains("Col0"));
            // The page count is taken from the file, so the test holds for any paper or row height
            // that needs at least two pages. The title is expected on the first page only.
            QVERIFY(pages[p].contains(QString("%1/%2").arg(p + 1).arg(pages.size())));
            QCOMPARE(pages[p].contains("Llista llarga"), p == 0);
        }
        const QString all = pages.join('\f');
        QVERIFY(all.contains("r0c0"));
        // Rows count from 0, so r149c1 is the last cell of the 150 rows.
        QVERIFY(all.contains("r149c1"));
    }
};

QTEST_MAIN(TestScreenPrint)
#include "tst_screenprint.moc"
