/*
 * Turns a recordset into rows and cells for a Qt view, and turns what is typed or ticked back into
 * stored values. Reading goes from data() through value() to the recordset, then through toText(),
 * a column's format or its drop-down list. Writing goes from setData() through fromText() and
 * makeCurrent() to setValue(), and the change stays pending in the recordset until write() or
 * cancel(). Rows are zero-based here while the recordset's absolutePosition is used as row + 1, so
 * conversions happen at that border.
 */
#include "platform_ui/RecordsetModel.h"

#include "platform/format.h"
#include "platform/notation.h"
#include "platform/numbers.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace platform {

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {
    // Every cell is shown anew in the notation that comes in.
    notation::onChange(this, [this](const QLocale&) {
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
}

// The old recordset's signals are cut first, so setting the same one again does not connect the
// handlers twice. The model keeps only a QPointer, which turns null when the recordset is
// destroyed; hence the null checks throughout.
void RecordsetModel::setRecordset(Recordset* recordset) {
    if (recordset_)
        disconnect(recordset_, nullptr, this, nullptr);
    beginResetModel();
    recordset_ = recordset;
    readFieldColumns();
    if (recordset_) {
        // While write() runs, a rowsReset caused by its own update() is ignored, because write()
        // itself tells the views what changed.
        connect(recordset_, &Recordset::rowsReset, this, [this] {
            if (!writing_)
                reset();
        });
        // The two append signals must come as a pair around the growth of the recordset, as Qt
        // requires of beginInsertRows and endInsertRows.
        connect(recordset_, &Recordset::rowsAboutToBeAppended, this,
                [this](int first, int last) { beginInsertRows({}, first, last); });
        connect(recordset_, &Recordset::rowsAppended, this, [this] { endInsertRows(); });
    }
    endResetModel();
}

void RecordsetModel::setColumns(const QVector<Column>& columns) {
    beginResetModel();
    columns_ = columns;
    endResetModel();
}

int RecordsetModel::columnOf(const QString& field) const {
    for (int i = 0; i < columnCount(); ++i)
        if (column(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The index is not checked here: callers keep it between 0 and columnCount() - 1. The reference
// lasts only until the column lists are next replaced.
const RecordsetModel::Column& RecordsetModel::column(int index) const {
    return columns_.isEmpty() ? fieldColumns_[index] : columns_[index];
}

void RecordsetModel::reset() {
    beginResetModel();
    readFieldColumns();
    endResetModel();
}

void RecordsetModel::readFieldColumns() {
    // Without columns set, each field of the query is a text column.
    fieldColumns_.clear();
    if (!recordset_)
        return;
    for (const QString& field : recordset_->fieldNames()) {
        Column c;
        c.field = field;
        c.caption = field;
        fieldColumns_.push_back(c);
    }
}

// The new-row line comes or goes with this setting, so the row count changes and views must start
// afresh; setAllowUpdate() leaves the count alone and only has cells redrawn.
void RecordsetModel::setAllowAddNew(bool allow) {
    if (allow == allowAddNew_)
        return;
    beginResetModel();
    allowAddNew_ = allow;
    endResetModel();
}

void RecordsetModel::setAllowUpdate(bool allow) {
    allowUpdate_ = allow;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Rows count from 0, so the line's row equals the record count: with 5 records they take rows 0 to
// 4 and the line is row 5.
int RecordsetModel::newRow() const {
    if (!allowAddNew_ || !recordset_ || !recordset_->isOpen())
        return -1;
    return recordset_->recordCount();
}

bool RecordsetModel::pendingNew() const {
    return recordset_ && recordset_->editMode() == Recordset::EditMode::AddNew;
}

bool RecordsetModel::hasPendingEdit() const {
    return recordset_ && recordset_->editMode() != Recordset::EditMode::None;
}

// Gives -1 also when the query lacks the column's field; value() then yields an empty cell and
// flags() keeps it read-only.
int RecordsetModel::fieldIndex(int col) const {
    if (!recordset_ || col < 0 || col >= columnCount())
        return -1;
    return recordset_->fieldIndex(column(col).field);
}

// With adding allowed the count rests on recordCount() rather than rowsRead(), which keeps the
// last row equal to newRow().
int RecordsetModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !recordset_ || !recordset_->isOpen())
        return 0;
    // The new-row line stands after every row.
    if (allowAddNew_)
        return recordset_->recordCount() + 1;
    return recordset_->rowsRead();
}

bool RecordsetModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && recordset_ && recordset_->isOpen() && recordset_->canReadMore();
}

void RecordsetModel::fetchMore(const QModelIndex& parent) {
    // A few screens at a time.
    constexpr int kRows = 500;
    if (canFetchMore(parent))
        recordset_->readMore(kRows);
}

int RecordsetModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return int(columns_.isEmpty() ? fieldColumns_.size() : columns_.size());
}

QVariant RecordsetModel::value(int row, int col) const {
    const int field = fieldIndex(col);
    if (field < 0 || row < 0 || row >= rowCount())
        return {};
    // Until a new row has been begun its line has no values behind it; once begun, they are read
    // from the recordset's current row by field name.
    if (isNewRow(row))
        return pendingNew() ? recordset_->value(column(col).field) : QVariant();
    return recordset_->valueAt(row, field);
}

QString RecordsetModel::toText(Kind kind, const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    switch (kind) {
    case Kind::Number:
    case Kind::Whole: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? numberToText(number) : value.toString();
    }
    // A yes/no cell has no text; data() shows it through the check state.
    case Kind::YesNo:
        return {};
    case Kind::Date: {
        // The time of day shows only where the stored text holds one.
        const QString text = value.toString();
        // "2026-12-16T14:30:00" is 19 characters; anything after that, such as fractions of a
        // second, is cut off. Text that reads neither as a moment nor as a date is shown as
        // stored.
        if (text.size() >= 19) {
            const QDateTime moment = QDateTime::fromString(text.left(19), Qt::ISODate);
            if (moment.isValid())
                return moment.toString(notation::dateTimeFormat());
        }
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        return date.isValid() ? date.toString(shortDateFormat()) : text;
    }
    case Kind::Text:
        break;
    }
    return value.toString();
}

// An emptied cell gives a null value with ok still true, which is how a caller tells clearing a
// cell from text that cannot be read.
QVariant RecordsetModel::fromText(Kind kind, const QString& text, bool* ok, int decimals) {
    *ok = true;
    switch (kind) {
    case Kind::Number: {
        if (text.trimmed().isEmpty())
            return QVariant();
        const std::optional<double> number = textToNumber(text, decimals);
        *ok = number.has_value();
        return number ? QVariant(*number) : QVariant();
    }
    case Kind::Whole: {
        if (text.trimmed().isEmpty())
            return QVariant();
        // The bound is checked before the conversion to qint64, since converting a double outside
        // that type's range is undefined.
        const std::optional<double> number = textToNumber(text, 0);
        *ok = number && std::trunc(*number) == *number && std::abs(*number) <= kIntegerBound;
        return *ok ? QVariant(qint64(*number)) : QVariant();
    }
    case Kind::YesNo:
        // Blank or "0" gives 0 and other text gives -1; no text is refused for this kind.
        return text.trimmed().isEmpty() || text.trimmed() == QLatin1String("0") ? 0 : -1;
    case Kind::Date: {
        if (text.trimmed().isEmpty())
            return QVariant();
        const QDate date = notation::readDate(text);
        *ok = date.isValid();
        return *ok ? QVariant(date.toString(Qt::ISODate)) : QVariant();
    }
    case Kind::Text:
        break;
    }
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Column& c = column(index.column());
    const QVariant stored = value(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (c.dropDown)
            return dropDownText(c, stored);
        if (!c.format.isEmpty() && c.kind != Kind::YesNo)
            return format(stored, c.format);
        return toText(c.kind, stored);
    case Qt::EditRole:
        return toText(c.kind, stored);
    case Qt::CheckStateRole:
        if (c.kind != Kind::YesNo)
            return {};
        return !stored.isNull() && stored.toInt() != 0 ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c.alignment);
    case Qt::BackgroundRole:
        if (rowColour_ && !isNewRow(index.row()))
            if (const QColor colour = rowColour_(index.row()); colour.isValid())
                return colour;
        return {};
    }
    return {};
}

// The list must not be null: data() tests the drop-down before calling. When several rows hold the
// same code, the first one gives the text.
QString RecordsetModel::dropDownText(const Column& c, const QVariant& stored) {
    const Recordset* list = c.dropDown.list;
    const QString text = toText(c.kind, stored);
    const int value = list->fieldIndex(c.dropDown.valueField);
    const int shown = list->fieldIndex(c.dropDown.textField);
    if (stored.isNull() || value < 0 || shown < 0)
        return text;
    // The list's codes compare as the database compares them: letter case aside.
    for (int row = 0; row < list->recordCount(); ++row)
        if (list->valueAt(row, value).toString().compare(text, Qt::CaseInsensitive) == 0)
            return list->valueAt(row, shown).toString();
    return text;
}

void RecordsetModel::setRowColour(RowColour colour) {
    beginResetModel();
    rowColour_ = std::move(colour);
    endResetModel();
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Column& c = column(index.column());
    const bool writable = isNewRow(index.row()) ? allowAddNew_ : allowUpdate_;
    // A yes/no cell is made checkable instead of editable, so a view ticks it and opens no text
    // editor.
    if (writable && c.editable && fieldIndex(index.column()) >= 0)
        flags |= c.kind == Kind::YesNo ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    // The column is copied, not referenced: makeCurrent() may write a pending row and reset the
    // model, which rebuilds fieldColumns_ and would leave a reference dangling.
    const Column c = column(index.column());
    QVariant stored;
    if (c.kind == Kind::YesNo) {
        if (role != Qt::CheckStateRole)
            return false;
        // Qt::Checked is 2, so 2 is stored as -1, while unchecked (0) and partially checked (1)
        // are stored as 0.
        stored = value.toInt() == Qt::Checked ? -1 : 0;
    } else {
        if (role != Qt::EditRole)
            return false;
        bool ok = false;
        stored = fromText(c.kind, value.toString(), &ok,
                          c.format.isEmpty() ? kFinestDecimals : formatDecimals(c.format));
        if (!ok)
            return false;
    }
    try {
        // Any pending edit of another row is written here first, so a failure of that write is
        // also reported through failed() and the new value is not set.
        makeCurrent(index.row());
        // Only the first value typed on the line begins a row; later cells find pendingNew() true
        // and add to the same one.
        if (isNewRow(index.row()) && !pendingNew()) {
            recordset_->addNew();
            if (newRowDefaults_)
                newRowDefaults_(*recordset_);
        }
        recordset_->setValue(c.field, stored);
    } catch (const AppError& error) {
        emit failed(error);
        return false;
    }
    const int row = index.row();
    // The whole row is announced, since the defaults of a new row may have filled other cells too.
    emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
    return true;
}

void RecordsetModel::makeCurrent(int row) {
    if (!recordset_ || !recordset_->isOpen() || row < 0 || row >= rowCount())
        return;
    if (isNewRow(row)) {
        // A new row already begun is left pending, as it belongs to this very line; only an edit
        // of an existing row is written.
        if (recordset_->editMode() == Recordset::EditMode::Edit)
            write();
        return;
    }
    const bool elsewhere = recordset_->absolutePosition() != row + 1;
    if (pendingNew() || (hasPendingEdit() && elsewhere))
        write();
    // The position is read again because the write above may have moved it.
    if (recordset_->absolutePosition() != row + 1)
        recordset_->setAbsolutePosition(row + 1);
}

void RecordsetModel::write() {
    if (!hasPendingEdit())
        return;
    // These are taken before update(), which ends the pending state and may move the position.
    const bool wasNew = pendingNew();
    const int before = recordset_->recordCount();
    const int row = wasNew ? before : recordset_->absolutePosition() - 1;
    writing_ = true;
    try {
        recordset_->update();
    } catch (...) {
        // Without this, a failed write would leave later rowsReset signals ignored.
        writing_ = false;
        throw;
    }
    writing_ = false;
    // With 3 records the line stood at row 3; the written record now has row 3 and the line row 4,
    // so the insertion is announced at 4 and row 3 is redrawn. With any other count the new row's
    // place is not known, and the model is reset.
    if (wasNew && recordset_->recordCount() == before + 1) {
        // The new row took the place of the new-row line, which moves down.
        beginInsertRows({}, before + 1, before + 1);
        endInsertRows();
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    } else if (wasNew) {
        reset();
    } else {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
}

void RecordsetModel::cancel() {
    if (!hasPendingEdit())
        return;
    // The row is worked out before cancelUpdate(), while the edit mode still tells a new row from
    // an edited one.
    const int row = pendingNew() ? newRow() : recordset_->absolutePosition() - 1;
    recordset_->cancelUpdate();
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return isNewRow(section) ? QStringLiteral("*") : QString();
    if (section < 0 || section >= columnCount())
        return {};
    return column(section).caption;
}

bool RecordsetModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                   int role) {
    if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole) ||
        section < 0 || section >= columnCount())
        return false;
    // Captions are changed in columns_, so columns taken from the query are copied there first.
    // From then on column() reads the copy, until setColumns() replaces it.
    if (columns_.isEmpty())
        columns_ = fieldColumns_;
    columns_[section].caption = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

} // namespace platform
