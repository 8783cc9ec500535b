#pragma once

#include "platform_ui/RecordsetModel.h"

#include <QPointer>
#include <QTableView>
#include <functional>

namespace platform {

// Rows and column headers as compact as the window designs were drawn for:
// a row one line of the view's font high with a small margin (a check box
// fits), so that a grid shows within its designed size the rows it was
// designed for.
void setCompactRows(QTableView* view);

// The data-bound grid: a table view over a recordset. Read-only for the list
// windows; the code tables and the payments window switch on adding (a
// new-row line at the bottom) and updating, and rows are edited in place.
//
// A row's edits are written when the user leaves the row and when the window
// asks (writePending, when it closes or re-sorts); a write that the database
// refuses is shown in a box (error number, " - ", description, critical icon,
// title "Pelvanor") and the row's edit is dropped. Escape drops the edit of
// the current row. Delete removes the current row, after the window's
// question, only when deleting is allowed.
//
// A date or number cell refuses a text that is no value of its kind: its
// editor stays open on that text, selected, whatever asks to leave it (Tab,
// Enter, a click on another cell, the window's writePending), and nothing of
// it is stored; Escape gives the cell its stored value back.
//
// Its columns are captioned, sized and hidden by the window; column i is known
// to the translation as the grid's objectName, "." and i ("G_MarquesM.1"),
// and its caption is set through setColumnCaption or the model's
// setHeaderData.
//
// Tab (and Enter where it acts as Tab) moves to the next cell; from the last
// cell typed into of the new-row line (the check boxes after it aside) it
// writes the row and goes on to the first cell the user types in of a fresh
// new-row line, rather than to a check box or back to the first row. One
// click on a drop-down cell opens its list, whether the cell is current or
// not and whether its editor is open or not. The keys that edit text (Ctrl+A,
// Ctrl+X, Ctrl+Z ...) on a cell that can be edited open its editor and act
// there, unless a main menu item has that key (keyboard::menuKeysWinEverywhere).
//
// A grid is drawn once as it comes into sight: columns sized or hidden
// before, and rows read in below the last row in sight (a long list read on
// while it is shown), lengthen its scroll bars without drawing the cells in
// sight again.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    using QTableView::edit;

    RecordsetModel* recordsetModel() const { return model_; }
    // Binds the grid to the recordset (the window's data source).
    void setRecordset(Recordset* recordset);
    Recordset* recordset() const { return model_->recordset(); }

    void setColumns(const QVector<RecordsetModel::Column>& columns);
    void setColumnWidthTwips(int column, int twips);
    void setColumnCaption(int column, const QString& caption);
    QString columnCaption(int column) const;
    QString columnName(int column) const;

    void setAllowAddNew(bool allow) { model_->setAllowAddNew(allow); }
    bool allowAddNew() const { return model_->allowAddNew(); }
    void setAllowUpdate(bool allow) { model_->setAllowUpdate(allow); }
    bool allowUpdate() const { return model_->allowUpdate(); }
    void setAllowDelete(bool allow) { allowDelete_ = allow; }
    bool allowDelete() const { return allowDelete_; }

    // The question asked (OK and Cancel, no icon, title "Pelvanor") before the
    // Delete key removes a row.
    void setDeleteQuestion(std::function<QString()> question) { deleteQuestion_ = question; }

    // Asked before a row is written, with its row and the column the cursor
    // stands in (the one it leaves, when the row is left for another);
    // false drops the row's edit, unless the check kept the row (keepRowAt).
    void setBeforeUpdate(std::function<bool(int row, int column)> check) { beforeUpdate_ = check; }
    // Called by the check before it answers false: the row is not written and
    // keeps what was typed, and the cursor goes to that column of it, its
    // editor open (a drop-down's list dropped down).
    void keepRowAt(int column) { keepAt_ = column; }
    // Told, once for each try to leave it (Tab, Enter, a click elsewhere,
    // writePending), of a text that a date or number cell refuses, with the
    // cell's column: the window says why.
    void setRefusedText(std::function<void(int column, const QString& text)> told) {
        refusedText_ = std::move(told);
    }
    // Fills a new row as it begins (RecordsetModel::setNewRowDefaults).
    void setNewRowDefaults(RecordsetModel::RowDefaults defaults) {
        model_->setNewRowDefaults(std::move(defaults));
    }

    // Which rows the user selects: none (the commands act on the current
    // row, which is not drawn selected), the current one, or several at a
    // time. The rows of a grid that takes several are the user's choice: the
    // grid opens with none chosen, and a move of the recordset makes its row
    // current without choosing it.
    enum class RowSelection { None, Current, Several };
    void setRowSelection(RowSelection selection);

    // Ends the edit of the open cell and writes the current row's edit; false
    // when the write was refused (the box has been shown) or the open cell
    // holds a text it refuses, which stays in its editor.
    bool writePending();
    // The current row holds an edit not written yet, or its open cell a text
    // it refuses.
    bool hasPendingEdit() const;
    // Drops the edit of the open cell and of the current row.
    void cancelPending();

signals:
    void headerClicked(int column);
    void rowInserted();
    void rowUpdated();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool focusNextPrevChild(bool next) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void reset() override;
    void doItemsLayout() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class GridDelegate;
    bool writeRow(int column);
    int lastTypedColumn() const;
    bool endsNewRow(const QModelIndex& cell) const;
    bool tabLeaves(bool next);
    int firstVisibleColumn() const;
    int firstEditableColumn() const;
    void dropDownClicked(const QModelIndex& index);
    void openEditor(const QModelIndex& index);
    bool refusesText() const;
    void keepEditor();
    void tellRefused(int column, const QString& text);
    void reopenRefused();
    bool editsCurrentCell(const QKeyEvent* key) const;
    void report(const AppError& error);
    void followRecordset();
    void followColumnWidths(bool follow);

    RecordsetModel* model_;
    QPointer<QWidget> editor_;
    bool allowDelete_ = false;
    bool moving_ = false;
    // Since the grid was last laid out: the first row that came in (none:
    // -1), and whether anything else asked for the layout (the grid is laid
    // out once it has its model).
    int firstRowIn_ = -1;
    bool layoutAsked_ = true;
    bool followingWidths_ = true;
    // The cell whose refused text went with its editor when the focus left
    // it (a click elsewhere): the editor opens again on it.
    // A box that tells of it takes the focus too: the editor then opens
    // again without telling twice.
    struct Refused {
        QPersistentModelIndex cell;
        QString text;
        bool told = false;
    } refused_;
    bool telling_ = false;
    int keepAt_ = -1;
    // Ctrl+End pressed while the list still reads its rows: the cursor goes
    // on to the last row as more come in, until another key or a click.
    bool followEnd_ = false;
    std::function<QString()> deleteQuestion_;
    std::function<bool(int, int)> beforeUpdate_;
    std::function<void(int, const QString&)> refusedText_;
};

} // namespace platform
