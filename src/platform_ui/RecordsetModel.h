#pragma once

#include "platform/db.h"
#include "platform/numbers.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QVector>
#include <functional>

namespace platform {

// A table model over a recordset: one model row per row of the recordset, one
// column per column set by the window (every field of the query when none is
// set). Read-only unless updates are allowed. With adding allowed, one more
// row at the bottom, the new-row line, takes a new row.
//
// Edits go to the recordset's current row and stay pending there until the
// row is written: by write(), which the grid calls when the user leaves the
// row or the window closes. Moving to another row goes through the grid too.
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Kind {
        Text,   // shown and stored as typed; an empty text is stored as Null
        Number, // shown and typed in the notation in force (platform/notation.h)
        Whole,  // a number without decimals, as an INTEGER column holds it
        YesNo,  // a check box; stored as -1 and 0, centred when the column is
        Date,   // stored as ISO text, shown and typed in the notation's short date;
                // a stored time of day shows after it
    };
    // A cell that drops down the rows of a list: a choice stores the value
    // field of the chosen row, and the cell shows the text field of the row
    // that holds the stored value, or the stored value when no row holds it.
    struct DropDown {
        QPointer<Recordset> list;
        QString valueField;
        QString textField;
        QString name = {}; // the list's own name, its editor's objectName
        // The headings of the list's two columns (value, text) and their
        // widths in twips; none: no headings, each column fits its contents.
        QStringList captions = {};
        QVector<int> widthsTwips = {};
        explicit operator bool() const { return !list.isNull(); }
    };
    struct Column {
        QString field;
        QString caption;
        Kind kind = Kind::Text;
        bool editable = true;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        int maxLength = 0;   // 0: no limit on what is typed
        QString format = {}; // the display format of a number ("0.00"); none: as it reads
        DropDown dropDown = {};
        // The point keys type the notation's decimal separator in the cell's editor.
        bool pointAsDecimalSeparator = false;
    };

    explicit RecordsetModel(QObject* parent = nullptr);

    void setRecordset(Recordset* recordset);
    Recordset* recordset() const { return recordset_; }

    void setColumns(const QVector<Column>& columns);
    const Column& column(int index) const;
    int columnOf(const QString& field) const; // -1 when no column shows it

    void setAllowAddNew(bool allow);
    bool allowAddNew() const { return allowAddNew_; }
    void setAllowUpdate(bool allow);
    bool allowUpdate() const { return allowUpdate_; }

    // The row of the new-row line; -1 when adding is not allowed.
    int newRow() const;
    bool isNewRow(int row) const { return row >= 0 && row == newRow(); }
    // The background of a row drawn apart from the others (the logged-in
    // user's row, an inactive row); an invalid colour leaves the row as it is.
    using RowColour = std::function<QColor(int row)>;
    void setRowColour(RowColour colour);
    // Fills a new row as it begins, before the first value typed into it is
    // set: that value then replaces the default of its own column.
    using RowDefaults = std::function<void(Recordset& row)>;
    void setNewRowDefaults(RowDefaults defaults) { newRowDefaults_ = std::move(defaults); }

    // True while the current row holds edits not written yet.
    bool hasPendingEdit() const;

    // Makes the row current in the recordset; a pending edit of another row
    // must have been written or cancelled first. The new-row line starts a new
    // row there.
    void makeCurrent(int row);
    // Writes the pending edit of the current row. A failure reaches the caller
    // with the edit still pending.
    void write();
    // Drops the pending edit of the current row.
    void cancel();

    // The rows the recordset has read; a list reading on demand reads more
    // as the grid scrolls down to its last row.
    int rowCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Horizontal captions can be replaced (the translation of a window).
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

    // The stored value of a cell: the pending value of the current row included.
    QVariant value(int row, int column) const;

    // A typed text as the value stored for that column; ok false when the
    // text is no value of that kind (platform::textToNumber for numbers, kept
    // to that many decimals).
    static QVariant fromText(Kind kind, const QString& text, bool* ok,
                             int decimals = kFinestDecimals);
    static QString toText(Kind kind, const QVariant& value);
    // What a drop-down cell shows for the stored value.
    static QString dropDownText(const Column& column, const QVariant& stored);

signals:
    // An edit that the recordset refused.
    void failed(const platform::AppError& error);

private:
    int fieldIndex(int column) const;
    bool pendingNew() const;
    void reset();
    void readFieldColumns();

    QPointer<Recordset> recordset_;
    QVector<Column> columns_;
    QVector<Column> fieldColumns_;
    bool allowAddNew_ = false;
    bool allowUpdate_ = false;
    bool writing_ = false;
    RowColour rowColour_;
    RowDefaults newRowDefaults_;
};

} // namespace platform
