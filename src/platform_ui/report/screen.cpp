/*
 * Builds reports from what is on screen: a table view becomes a title, a heading row, detail lines
 * and a page footer, and an image becomes one picture filling the page. Both measure the paper in
 * twips from the page setup, so the orientation is settled before any control gets its width. Cell
 * texts are copied into a RowList, so the finished report does not read the view again.
 */
#include "platform_ui/report/screen.h"

#include "platform/twips.h"
#include "platform_ui/DataGrid.h"

#include <QHeaderView>
#include <QTableView>

namespace platform::report {

namespace {

// Controls stand this far in from the paper's left and right edges.
constexpr int kSideMargin = 600;
constexpr int kHeaderHeight = 300;
constexpr int kLineHeight = 255;
const QColor kHeaderGrey(0xC0, 0xC0, 0xC0);

// Landscape swaps the sides: A4, 595 by 842 points, is 11900 twips wide upright and 16840 turned.
int paperWidth(const PageSetup& page) {
    const QSizeF points = page.size.size(QPageSize::Point);
    return int((page.landscape ? points.height() : points.width()) * TwipsPerPoint);
}

int paperHeight(const PageSetup& page) {
    const QSizeF points = page.size.size(QPageSize::Point);
    return int((page.landscape ? points.width() : points.height()) * TwipsPerPoint);
}

Alignment alignmentOf(const QVariant& role) {
    // A missing role counts as left, and so do flags that hold neither right nor horizontal
    // centre, such as justified text.
    const Qt::Alignment alignment = role.isValid() ? Qt::Alignment(role.toInt()) : Qt::AlignLeft;
    if (alignment & Qt::AlignRight)
        return Alignment::Right;
    if (alignment & Qt::AlignHCenter)
        return Alignment::Center;
    return Alignment::Left;
}

} // namespace

Report gridReport(const QTableView& grid, const QString& title) {
    Report report(grid.objectName(), title);
    const QAbstractItemModel* model = grid.model();
    const QHeaderView* header = grid.horizontalHeader();

    // The visible columns as the grid shows them, widths in twips.
    QList<int> columns;
    QList<double> widths;
    double total = 0;
    for (int visual = 0; model && visual < model->columnCount(); ++visual) {
        // Goes by visual position, so columns moved in the header print where the user sees them;
        // the logical index collected is the one the model understands.
        const int column = header->logicalIndex(visual);
        if (column < 0 || grid.isColumnHidden(column))
            continue;
        columns << column;
        widths << platform::twips(grid.columnWidth(column));
        total += widths.last();
    }
    int room = paperWidth(report.page) - 2 * kSideMargin;
    if (total > room) {
        report.page.landscape = true;
        room = paperWidth(report.page) - 2 * kSideMargin;
    }
    // Shrinks but never widens. On A4 the room is 10700 upright and 15640 in landscape: columns
    // totalling 31280 get a scale of 0.5, and one of 3000 prints at 1500.
    const double scale = total > room ? room / total : 1.0;

    Font bold = report.defaultFont;
    bold.bold = true;
    Font heading = bold;
    heading.pointSize = 10;
    report.section(1).height = 480;
    report.add(1, {.name = QStringLiteral("L_Titol"),
                   .left = kSideMargin,
                   .top = 60,
                   .width = room,
                   .height = 300,
                   .font = heading,
                   .caption = title});

    const auto* dataGrid = qobject_cast<const DataGrid*>(&grid);
    const QColor rows = grid.palette().color(QPalette::Base);
    QStringList fields;
    double left = kSideMargin;
    for (int i = 0; i < columns.size(); ++i) {
        // Cut to whole twips, and left advances by the same number, so neighbouring cells meet
        // without gaps.
        const int width = int(widths[i] * scale);
        // Built from the logical index, so it is unique even where two columns share a caption;
        // add() would refuse a repeated name.
        const QString field = QStringLiteral("C%1").arg(columns[i]);
        fields << field;
        report.add(2, {.name = QStringLiteral("L_") + field,
                       .left = int(left),
                       .top = 0,
                       .width = width,
                       .height = kHeaderHeight,
                       .background = kHeaderGrey,
                       .border = true,
                       .font = bold,
                       .caption = model->headerData(columns[i], Qt::Horizontal).toString()});
        // In a model without rows the index asked for the alignment is invalid and yields no role,
        // so the column goes left.
        report.add(
            3, {.name = QStringLiteral("TXT_") + field,
                .kind = ControlKind::TextBox,
                .left = int(left),
                .top = 0,
                .width = width,
                .height = kLineHeight,
                // A column's cells share its alignment.
                .alignment = alignmentOf(model->index(0, columns[i]).data(Qt::TextAlignmentRole)),
                .canGrow = true,
                .background = rows,
                .dataField = field});
        left += width;
    }
    report.section(2).height = kHeaderHeight;
    report.section(3).height = kLineHeight;

    auto lines = std::make_shared<RowList>(fields, QList<QVariantList>{});
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (dataGrid && dataGrid->recordsetModel()->isNewRow(row))
            continue;
        QVariantList values;
        // The same order as fields, because RowList matches values to fields by position.
        for (int column : std::as_const(columns)) {
            const QModelIndex index = model->index(row, column);
            const QVariant check = index.data(Qt::CheckStateRole);
            // A cell with a check state prints that alone and its text is ignored; a partially
            // checked one comes out blank, like an unchecked one.
            if (check.isValid())
                values << (check.toInt() == Qt::Checked ? QStringLiteral("X") : QString());
            else
                values << index.data(Qt::DisplayRole).toString();
        }
        lines->append(values);
    }
    report.setDataSource(lines);

    report.section(4).height = 400;
    report.add(4, {.name = QStringLiteral("L_Pagina"),
                   .left = kSideMargin,
                   .top = 100,
                   .width = room,
                   .height = 255,
                   .alignment = Alignment::Right,
                   .caption = QStringLiteral("%p/%P")});
    return report;
}

Report imageReport(const QImage& image, const QString& name, const QString& title) {
    Report report(name, title);
    // Set before the sizes below, which depend on it; a square image stays upright.
    report.page.landscape = image.width() > image.height();
    const int width = paperWidth(report.page) - 2 * kSideMargin;
    // On upright A4 this is 16840 - 567 - 567 - 60 = 15646; the 60 keeps the section a little
    // shorter than the space between the margins.
    const int height =
        paperHeight(report.page) - report.page.topMargin - report.page.bottomMargin - 60;
    report.section(1).height = height;
    report.add(1, {.name = QStringLiteral("P_Imatge"),
                   .kind = ControlKind::Image,
                   .left = kSideMargin,
                   .top = 0,
                   .width = width,
                   .height = height,
                   .picture = image,
                   .pictureSize = PictureSize::Zoom});
    return report;
}

} // namespace platform::report
