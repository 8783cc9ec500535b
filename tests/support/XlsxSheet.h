#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

// The first sheet of an .xlsx file as unzip reads it: its name and its cells,
// each with its shared string resolved and its style's number format, bold
// font and horizontal alignment.
struct XlsxCell {
    QString type;  // "s" text, "n" number
    QString value; // the text, or the number as the file writes it
    QString numberFormat;
    bool bold = false;
    QString horizontal; // "right", "left", or empty for general
};

class XlsxSheet {
public:
    // Reads the file; a file unzip cannot read leaves the sheet empty and
    // ok() false.
    explicit XlsxSheet(const QString& path);

    bool ok() const { return ok_; }
    const QString& name() const { return name_; }
    // The addresses of the cells that hold a value, "A1", in sheet order.
    const QStringList& filled() const { return filled_; }
    bool has(const QString& ref) const { return cells_.contains(ref); }
    XlsxCell cell(const QString& ref) const { return cells_.value(ref); }
    // A number cell read as the day the sheet counts.
    QDate date(const QString& ref) const;
    // The rows from the first to the last, each "A|B|C" of its filled cells'
    // values from column A to the last column given.
    QStringList rows(int first, int last, int columns) const;

private:
    bool ok_ = false;
    QString name_;
    QStringList filled_;
    QHash<QString, XlsxCell> cells_;
};
