/*
 * Shows a recordset in an editable table and keeps the current cell and the recordset's current
 * row together. When the cell moves to another row, the pending edit of the row left is written
 * first and the new row is then made current; when the recordset moves, followRecordset brings the
 * cell after it. Both directions share moving_, which keeps one from setting off the other. An
 * edit that is refused or cannot be written is dropped.
 */
#include "platform/DataGrid.h"

#include "platform/dialogs.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace platform {

// Keeps the grid told which cell editor is open, and limits what is typed to
// the column's length.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        const int length = grid_->model_->column(index.column()).maxLength;
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && length > 0)
            line->setMaxLength(length);
        grid_->editor_ = editor;
        return editor;
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        // A newer editor may already be noted when an older one is destroyed; the newer one must
        // stay known.
        if (grid_->editor_ == editor)
            grid_->editor_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

private:
    DataGrid* grid_;
};

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new RecordsetModel(this)) {
    setModel(model_);
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A double-click belongs to the window (it picks a row); typing edits.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::headerClicked);
    connect(model_, &RecordsetModel::failed, this, [this](const AppError& error) {
        report(error);
        model_->cancel();
    });
}

void DataGrid::setRecordset(Recordset* recordset) {
    // Without this the old recordset's moves would go on calling followRecordset, and setting the
    // same recordset again would connect it twice.
    if (Recordset* old = model_->recordset())
        disconnect(old, nullptr, this, nullptr);
    model_->setRecordset(recordset);
    if (recordset)
        connect(recordset, &Recordset::currentChanged, this, &DataGrid::followRecordset);
    followRecordset();
}

void DataGrid::setColumns(const QVector<RecordsetModel::Column>& columns) {
    model_->setColumns(columns);
    followRecordset();
}

// A twip is 1/1440 of an inch: at 96 dpi, 1440 twips give 96 pixels and 1000 give 66, the fraction
// dropped.
void DataGrid::setColumnWidthTwips(int column, int twips) {
    setColumnWidth(column, twips * logicalDpiX() / 1440);
}

void DataGrid::setColumnCaption(int column, const QString& caption) {
    model_->setHeaderData(column, Qt::Horizontal, caption);
}

QString DataGrid::columnCaption(int column) const {
    return model_->headerData(column, Qt::Horizontal).toString();
}

QString DataGrid::columnName(int column) const {
    return objectName() + QLatin1Char('.') + QString::number(column);
}

void DataGrid::report(const AppError& error) {
    dialogs::show(QString::number(error.number()) + QStringLiteral(" - ") + error.description(),
                  QStringLiteral("Pelvanor"), dialogs::Ok, dialogs::Icon::Critical);
}

bool DataGrid::writeRow() {
    if (!model_->hasPendingEdit())
        return true;
    Recordset* rs = model_->recordset();
    // Asked before the write, since Recordset::update sets the mode back to None.
    const bool added = rs->editMode() == Recordset::EditMode::AddNew;
    // Positions count from 1 and rows from 0, so position 5 is row 4; a row being added has no
    // position yet.
    const int row = added ? model_->newRow() : rs->absolutePosition() - 1;
    if (beforeUpdate_ && !beforeUpdate_(row, currentIndex().column())) {
        model_->cancel();
        return false;
    }
    try {
        model_->write();
    } catch (const AppError& error) {
        report(error);
        model_->cancel();
        return false;
    }
    if (added)
        emit rowInserted();
    else
        emit rowUpdated();
    return true;
}

// Text in an open editor is no pending edit until it is committed, so that comes before writeRow.
bool DataGrid::writePending() {
    if (editor_) {
        // Kept in a local because closing the editor leads to destroyEditor, which clears editor_.
        QWidget* editor = editor_;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // Recordset::update emits currentChanged, which would move the cell in the middle of the
    // write.
    moving_ = true;
    const bool written = writeRow();
    moving_ = false;
    return written;
}

void DataGrid::cancelPending() {
    if (editor_)
        closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
    model_->cancel();
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (moving_ || !current.isValid() || current.row() == previous.row())
        return;
    moving_ = true;
    // Comes before makeCurrent, because Recordset::setCurrent cancels a row still being added.
    writeRow();
    try {
        model_->makeCurrent(current.row());
    } catch (const AppError& error) {
        report(error);
    }
    moving_ = false;
}

void DataGrid::followRecordset() {
    Recordset* rs = model_->recordset();
    if (moving_ || !rs || !rs->isOpen() || rs->bof() || rs->eof())
        return;
    moving_ = true;
    // Without a current cell the column is -1, so the first column is taken.
    setCurrentIndex(
        model_->index(rs->absolutePosition() - 1, std::max(currentIndex().column(), 0)));
    moving_ = false;
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && model_->hasPendingEdit()) {
        model_->cancel();
        return;
    }
    if (event->key() == Qt::Key_Delete && allowDelete_) {
        const QModelIndex current = currentIndex();
        // A new row is not in the database yet: it is dropped without a question.
        if (!current.isValid() || model_->isNewRow(current.row())) {
            model_->cancel();
            return;
        }
        const QString question = deleteQuestion_ ? deleteQuestion_() : QString();
        if (dialogs::show(question, QStringLiteral("Pelvanor"), dialogs::Ok | dialogs::Cancel) !=
            dialogs::Ok)
            return;
        try {
            // While a row is being added, deleteCurrent would only cancel the addition; otherwise
            // it deletes the recordset's current row. So the edit is dropped and the cell's row
            // made current first.
            model_->cancel();
            model_->makeCurrent(current.row());
            model_->recordset()->deleteCurrent();
        } catch (const AppError& error) {
            report(error);
        }
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace platform
