#pragma once

#include <QDate>
#include <QString>
#include <map>
#include <set>
#include <utility>
#include <variant>

// A workbook of one sheet written to an .xlsx file. Cells are addressed as a
// sheet shows them, row and column counted from 1. Formats follow the sheet's
// own precedence: a cell takes its column's number format and alignment, a
// bold row makes its cells bold, and a number format given to the cell itself
// wins over its column's, whichever was set first.
namespace platform::spreadsheet {

enum class Alignment { General, Left, Right };

class Sheet {
public:
    // The number format of a whole column ("@" text, "0.00"); empty: General.
    void setColumnFormat(int column, const QString& numberFormat);
    void setColumnAlignment(int column, Alignment alignment);
    void setRowBold(int row);

    void setText(int row, int column, const QString& text);
    void setNumber(int row, int column, double value);
    // A date cell: the day as the sheet counts days, shown in the cell's
    // number format ("dd/mm/yyyy").
    void setDate(int row, int column, const QDate& date);
    void setCellFormat(int row, int column, const QString& numberFormat);

    // Writes the workbook to that file, replacing it; the first sheet keeps
    // the library's own name. A file that cannot be written is error 75 with
    // the library's reason and the path.
    void save(const QString& path) const;

private:
    struct Cell {
        std::variant<std::monostate, QString, double, QDate> value;
        QString numberFormat; // empty: the column's
    };
    struct Column {
        QString numberFormat;
        Alignment alignment = Alignment::General;
    };
    using Position = std::pair<int, int>;

    std::map<Position, Cell> cells_;
    std::map<int, Column> columns_;
    std::set<int> boldRows_;
};

} // namespace platform::spreadsheet
