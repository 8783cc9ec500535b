/*
 * Collects cells, column formats and bold rows in sorted maps and writes nothing until save(),
 * which builds the whole workbook with libxlsxwriter in one pass. Because formats are combined
 * only then, the setters can be called in any order. Saving leaves the collected data unchanged,
 * so the same sheet can be saved again. Errors from the library are gathered during the pass and
 * thrown once the workbook is closed.
 */
#include "platform/spreadsheet.h"

#include "platform/error.h"

#include <xlsxwriter.h>

#include <clocale>
#include <string>
#include <tuple>

namespace platform::spreadsheet {

namespace {

// The library writes its numbers (cell values, page margins) with the C
// library's formatting, which follows the workstation's notation: on a
// workstation that writes decimals with a comma the file would hold "12,5",
// which no spreadsheet program reads. The file format's own notation is in
// force while a workbook is written.
class NumbersAsTheFileWritesThem {
public:
    NumbersAsTheFileWritesThem() {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        // Copied into a string of its own, because the text setlocale returns may be overwritten
        // by the next call to it.
        previous_ = current ? current : "C";
        std::setlocale(LC_NUMERIC, "C");
    }
    ~NumbersAsTheFileWritesThem() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    NumbersAsTheFileWritesThem(const NumbersAsTheFileWritesThem&) = delete;
    NumbersAsTheFileWritesThem& operator=(const NumbersAsTheFileWritesThem&) = delete;

private:
    std::string previous_;
};

// The formats of one workbook, each made once for its combination.
class Formats {
public:
    explicit Formats(lxw_workbook* workbook) : workbook_(workbook) {}

    // The number format, alignment and bold together form the key, so cells that look alike share
    // one format. The formats belong to the workbook and go with it when it is closed.
    lxw_format* get(const QString& numberFormat, Alignment alignment, bool bold) {
        const auto key = std::make_tuple(numberFormat, int(alignment), bold);
        if (auto found = made_.find(key); found != made_.end())
            return found->second;
        lxw_format* format = workbook_add_format(workbook_);
        if (!numberFormat.isEmpty())
            format_set_num_format(format, numberFormat.toUtf8().constData());
        if (alignment == Alignment::Left)
            format_set_align(format, LXW_ALIGN_LEFT);
        else if (alignment == Alignment::Right)
            format_set_align(format, LXW_ALIGN_RIGHT);
        if (bold)
            format_set_bold(format);
        made_.emplace(key, format);
        return format;
    }

private:
    lxw_workbook* workbook_;
    std::map<std::tuple<QString, int, bool>, lxw_format*> made_;
};

void Check(lxw_error result, const QString& path) {
    if (result != LXW_NO_ERROR)
        throw AppError(err::FileAccess,
                       QString::fromUtf8(lxw_strerror(result)) + QStringLiteral(": ") + path);
}

} // namespace

void Sheet::setColumnFormat(int column, const QString& numberFormat) {
    // The entry is created on first use, so a column given only a format keeps General alignment,
    // and one given only an alignment keeps an empty number format.
    columns_[column].numberFormat = numberFormat;
}

void Sheet::setColumnAlignment(int column, Alignment alignment) {
    columns_[column].alignment = alignment;
}

void Sheet::setRowBold(int row) {
    boldRows_.insert(row);
}

void Sheet::setText(int row, int column, const QString& text) {
    cells_[{row, column}].value = text;
}

void Sheet::setNumber(int row, int column, double value) {
    cells_[{row, column}].value = value;
}

void Sheet::setDate(int row, int column, const QDate& date) {
    cells_[{row, column}].value = date;
}

void Sheet::setCellFormat(int row, int column, const QString& numberFormat) {
    // Touches only the format: a value set before or after stays, and a cell that never gets one
    // is written as a formatted blank.
    cells_[{row, column}].numberFormat = numberFormat;
}

void Sheet::save(const QString& path) const {
    // Declared first so that it lasts until the function is left, past workbook_close, which is
    // where the numbers are put into the file.
    const NumbersAsTheFileWritesThem notation;
    lxw_workbook* workbook = workbook_new(path.toUtf8().constData());
    if (!workbook)
        throw AppError(err::FileAccess, QStringLiteral("Cannot create the workbook: ") + path);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    Formats formats(workbook);
    lxw_error result = LXW_NO_ERROR;
    // Keeps the first error and lets the pass go on: throwing midway would skip workbook_close,
    // which also frees the workbook.
    auto keep = [&result](lxw_error step) {
        if (result == LXW_NO_ERROR)
            result = step;
    };
    for (const auto& [column, format] : columns_)
        keep(worksheet_set_column(sheet, lxw_col_t(column - 1), lxw_col_t(column - 1),
                                  LXW_DEF_COL_WIDTH,
                                  formats.get(format.numberFormat, format.alignment, false)));
    for (int row : boldRows_)
        keep(worksheet_set_row(sheet, lxw_row_t(row - 1), LXW_DEF_ROW_HEIGHT,
                               formats.get({}, Alignment::General, true)));
    for (const auto& [position, cell] : cells_) {
        const auto [row, column] = position;
        const auto found = columns_.find(column);
        const Column own = found != columns_.end() ? found->second : Column{};
        // In the file a cell's own format replaces those of its column and row, so everything is
        // combined here. In a right-aligned "0.00" column, a cell of a bold row gets all three; a
        // cell format of "0" would replace only the "0.00".
        lxw_format* format =
            formats.get(cell.numberFormat.isEmpty() ? own.numberFormat : cell.numberFormat,
                        own.alignment, boldRows_.count(row) > 0);
        const auto r = lxw_row_t(row - 1);
        const auto c = lxw_col_t(column - 1);
        if (const auto* text = std::get_if<QString>(&cell.value)) {
            keep(worksheet_write_string(sheet, r, c, text->toUtf8().constData(), format));
        } else if (const auto* number = std::get_if<double>(&cell.value)) {
            keep(worksheet_write_number(sheet, r, c, *number, format));
        } else if (const auto* date = std::get_if<QDate>(&cell.value)) {
            lxw_datetime day{date->year(), date->month(), date->day(), 0, 0, 0};
            keep(worksheet_write_datetime(sheet, r, c, &day, format));
        } else {
            keep(worksheet_write_blank(sheet, r, c, format));
        }
    }
    const lxw_error closed = workbook_close(workbook);
    // An error from writing the cells comes before one from closing, as it is the earlier cause.
    Check(result, path);
    Check(closed, path);
}

} // namespace platform::spreadsheet
