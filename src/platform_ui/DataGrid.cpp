#include "platform_ui/DataGrid.h"

#include "platform/format.h"
#include "platform/twips.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/dialogs.h"
#include "platform_ui/keyboard.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QValidator>

namespace platform {

namespace {

// A grid with no row has no cell to mark where the keyboard is: while it has
// the keyboard, a focus frame drawn round its viewport shows it.
class EmptyGridMark : public QWidget {
public:
    EmptyGridMark(QAbstractItemView* grid, QAbstractItemModel* model)
        : QWidget(grid->viewport()), grid_(grid), model_(model) {
        setObjectName(QStringLiteral("emptyGridMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(model, signal, this, &EmptyGridMark::follow);
        connect(model, &QAbstractItemModel::modelReset, this, &EmptyGridMark::follow);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::FocusIn || type == QEvent::FocusOut || type == QEvent::Resize)
            follow();
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        option.backgroundColor = palette().color(QPalette::Base);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }

private:
    void follow() {
        const bool shown = grid_->hasFocus() && model_->rowCount() == 0;
        if (shown)
            setGeometry(grid_->viewport()->rect());
        setVisible(shown);
    }

    QAbstractItemView* grid_;
    QAbstractItemModel* model_;
};

// A date or number cell's editor takes any text but a value of its kind or
// nothing as final: the grid leaves it open on a text that is no date
// ("31/02/2024") or no number ("abc", "inf", "1e20").
class KindValidator : public QValidator {
public:
    KindValidator(RecordsetModel::Kind kind, int decimals, QObject* parent)
        : QValidator(parent), kind_(kind), decimals_(decimals) {}
    State validate(QString& input, int&) const override {
        bool ok = false;
        RecordsetModel::fromText(kind_, input, &ok, decimals_);
        return ok ? Acceptable : Intermediate;
    }

private:
    RecordsetModel::Kind kind_;
    int decimals_;
};

bool TakesValues(RecordsetModel::Kind kind) {
    return kind == RecordsetModel::Kind::Date || kind == RecordsetModel::Kind::Number ||
           kind == RecordsetModel::Kind::Whole;
}

} // namespace

// Keeps the grid told which cell editor is open, limits what is typed to the
// column's length, drops down the list of a drop-down column and draws the
// check box of a centred yes/no column in the middle of its cell.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const RecordsetModel::Column& column = grid_->model_->column(index.column());
        QWidget* editor = column.dropDown
                              ? dropDown(parent, column)
                              : QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            if (column.maxLength > 0)
                line->setMaxLength(column.maxLength);
            if (TakesValues(column.kind))
                line->setValidator(new KindValidator(
                    column.kind,
                    column.format.isEmpty() ? kFinestDecimals : formatDecimals(column.format),
                    line));
            if (column.pointAsDecimalSeparator)
                keyboard::pointAsDecimalSeparator(line);
        }
        grid_->editor_ = editor;
        return editor;
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (grid_->editor_ == editor)
            grid_->editor_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    // Tab and Enter on a text the cell refuses leave the editor open with the
    // text selected, ready to be typed over.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            if (auto* combo = qobject_cast<DataCombo*>(object->parent());
                combo && object == combo->lineEdit()) {
                combo->showPopup();
                return true;
            }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            auto* line = qobject_cast<QLineEdit*>(object);
            if ((key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
                 key == Qt::Key_Enter) &&
                line && line->validator() && !line->hasAcceptableInput()) {
                line->selectAll();
                grid_->tellRefused(grid_->currentIndex().column(), line->text());
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<DataCombo*>(editor))
            combo->setBoundValue(grid_->model_->value(index.row(), index.column()));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // A drop-down stores the value of the row chosen; typing that matches
        // no row changes nothing.
        if (auto* combo = qobject_cast<DataCombo*>(editor)) {
            const QVariant chosen = combo->boundValue();
            if (chosen != grid_->model_->value(index.row(), index.column()))
                model->setData(index, chosen.toString(), Qt::EditRole);
        } else {
            QStyledItemDelegate::setModelData(editor, model, index);
        }
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!centredCheck(index)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
        QStyleOptionViewItem box(cell);
        cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
        box.rect = checkRect(option, index);
        box.state &= ~QStyle::State_HasFocus;
        box.state |= box.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, cell.widget);
    }
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (!centredCheck(index))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        if (!(index.flags() & Qt::ItemIsUserCheckable) || !(index.flags() & Qt::ItemIsEnabled))
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton ||
                !checkRect(option, index).contains(mouse->position().toPoint()))
                return false;
            if (event->type() == QEvent::MouseButtonDblClick)
                return true;
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Space && key != Qt::Key_Select)
                return false;
            break;
        }
        default:
            return false;
        }
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

private:
    QWidget* dropDown(QWidget* parent, const RecordsetModel::Column& column) const {
        auto* combo = new DataCombo(parent);
        combo->setObjectName(column.dropDown.name);
        RecordsetModel::Column value;
        value.field = column.dropDown.valueField;
        value.caption = column.dropDown.captions.value(0);
        value.editable = false;
        RecordsetModel::Column text = value;
        text.field = column.dropDown.textField;
        text.caption = column.dropDown.captions.value(1);
        combo->setRecordset(column.dropDown.list);
        combo->setColumns({value, text});
        combo->setListField(column.dropDown.textField);
        combo->setBoundField(column.dropDown.valueField);
        combo->setColumnWidthsTwips(column.dropDown.widthsTwips);
        if (!column.dropDown.captions.isEmpty())
            combo->showHeadings();
        // A choice reaches the row at once, as a typed cell does when it is left.
        auto* self = const_cast<GridDelegate*>(this);
        connect(combo, &DataCombo::boundValueChanged, self,
                [self, combo] { emit self->commitData(combo); });
        // A click on the text of the open cell drops its list down too.
        combo->lineEdit()->installEventFilter(self);
        return combo;
    }
    bool centredCheck(const QModelIndex& index) const {
        const RecordsetModel::Column& column = grid_->model_->column(index.column());
        return column.kind == RecordsetModel::Kind::YesNo && (column.alignment & Qt::AlignHCenter);
    }
    QRect checkRect(const QStyleOptionViewItem& option, const QModelIndex& index) const {
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
        const QRect indicator =
            style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, cell.widget);
        return QStyle::alignedRect(cell.direction, Qt::AlignCenter, indicator.size(), option.rect);
    }

    DataGrid* grid_;
};

void setCompactRows(QTableView* view) {
    const int indicator = view->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, view);
    const int row = std::max(view->fontMetrics().height() + 3, indicator + 1);
    QHeaderView* rows = view->verticalHeader();
    rows->setMinimumSectionSize(row);
    rows->setDefaultSectionSize(row);
}

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new RecordsetModel(this)) {
    setModel(model_);
    setCompactRows(this);
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // One line a row: a text wider than its column is cut short with "...".
    setWordWrap(false);
    // A double-click belongs to the window (it picks a row); typing edits.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::headerClicked);
    // Rows that come in are laid out at once (after the headers have counted
    // them), not after the next drawing: the scroll bar is drawn once for them.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] {
        if (isVisible())
            executeDelayedItemsLayout();
    });
    followColumnWidths(false);
    connect(this, &QAbstractItemView::clicked, this, &DataGrid::dropDownClicked);
    connect(model_, &RecordsetModel::failed, this, [this](const AppError& error) {
        report(error);
        model_->cancel();
    });
    new EmptyGridMark(this, model_);
}

void DataGrid::setRecordset(Recordset* recordset) {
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

void DataGrid::setColumnWidthTwips(int column, int twips) {
    setColumnWidth(column, pixels(twips));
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
    dialogs::show(error.numberAndDescription(), QStringLiteral("Pelvanor"), dialogs::Ok,
                  dialogs::Icon::Critical);
}

bool DataGrid::writeRow(int column) {
    if (!model_->hasPendingEdit())
        return true;
    Recordset* rs = model_->recordset();
    const bool added = rs->editMode() == Recordset::EditMode::AddNew;
    const int row = added ? model_->newRow() : rs->absolutePosition() - 1;
    if (beforeUpdate_ && !beforeUpdate_(row, column)) {
        const int keep = std::exchange(keepAt_, -1);
        if (keep < 0) {
            model_->cancel();
            return false;
        }
        // Once the move that asked has been turned back.
        const QPersistentModelIndex cell(model_->index(row, keep));
        QMetaObject::invokeMethod(
            this,
            [this, cell] {
                if (cell.isValid())
                    openEditor(cell);
            },
            Qt::QueuedConnection);
        return false;
    }
    try {
        model_->write();
    } catch (const AppError& error) {
        report(error);
        if (!error.mayRetry())
            model_->cancel();
        return false;
    }
    if (added)
        emit rowInserted();
    else
        emit rowUpdated();
    return true;
}

bool DataGrid::writePending() {
    if (refused_.cell.isValid())
        return false;
    if (refusesText()) {
        keepEditor();
        tellRefused(currentIndex().column(), qobject_cast<QLineEdit*>(editor_.data())->text());
        return false;
    }
    if (editor_) {
        QWidget* editor = editor_;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    moving_ = true;
    const bool written = writeRow(currentIndex().column());
    moving_ = false;
    return written;
}

bool DataGrid::hasPendingEdit() const {
    return model_->hasPendingEdit() || refusesText() || refused_.cell.isValid();
}

bool DataGrid::refusesText() const {
    const auto* line = qobject_cast<const QLineEdit*>(editor_.data());
    return line && line->validator() && !line->hasAcceptableInput();
}

void DataGrid::keepEditor() {
    auto* line = qobject_cast<QLineEdit*>(editor_.data());
    line->setFocus(Qt::OtherFocusReason);
    line->selectAll();
}

// The editor that a click elsewhere closed on a refused text opens again on
// it, the cell current again.
void DataGrid::reopenRefused() {
    const QModelIndex cell = refused_.cell;
    const QString text = refused_.text;
    const bool told = refused_.told;
    refused_ = {};
    if (!cell.isValid())
        return;
    openEditor(cell);
    if (auto* line = qobject_cast<QLineEdit*>(editor_.data())) {
        line->setText(text);
        keepEditor();
    }
    if (!told)
        tellRefused(cell.column(), text);
}

void DataGrid::tellRefused(int column, const QString& text) {
    if (!refusedText_ || telling_)
        return;
    telling_ = true;
    refusedText_(column, text);
    telling_ = false;
}

void DataGrid::cancelPending() {
    refused_ = {};
    if (editor_)
        closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
    model_->cancel();
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!moving_ && refused_.cell.isValid() && current != QModelIndex(refused_.cell)) {
        // The cell keeps the cursor until its text is a value.
        moving_ = true;
        setCurrentIndex(refused_.cell);
        moving_ = false;
        return;
    }
    if (moving_ || !current.isValid() || current.row() == previous.row())
        return;
    moving_ = true;
    if (!writeRow(previous.column()) && model_->hasPendingEdit() && previous.isValid()) {
        // The row's edit waits for the database: the cursor stays with it.
        setCurrentIndex(previous);
        moving_ = false;
        return;
    }
    try {
        model_->makeCurrent(current.row());
    } catch (const AppError& error) {
        report(error);
    }
    moving_ = false;
}

// A click on a cell that drops down its list opens the list at once.
void DataGrid::dropDownClicked(const QModelIndex& index) {
    if (refused_.cell.isValid() || !index.isValid() || !model_->column(index.column()).dropDown ||
        !(model_->flags(index) & Qt::ItemIsEditable))
        return;
    openEditor(index);
}

// A click on the current cell of a drop-down column opens its list through
// the click itself (dropDownClicked), never a second time after the
// double-click interval, which would take the list away again.
bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (trigger == QAbstractItemView::SelectedClicked && index.isValid() &&
        model_->column(index.column()).dropDown)
        return false;
    return QTableView::edit(index, trigger, event);
}

// The cell becomes current with its editor open; a drop-down's list drops down.
void DataGrid::openEditor(const QModelIndex& index) {
    if (currentIndex() != index) {
        moving_ = true;
        setCurrentIndex(index);
        moving_ = false;
    }
    if (!editor_)
        edit(index);
    if (auto* combo = qobject_cast<DataCombo*>(editor_.data()))
        combo->showPopup();
    else if (editor_)
        editor_->setFocus(Qt::OtherFocusReason);
}

// The first cell a user types in: the first shown column that is not
// filled in by the program.
int DataGrid::firstEditableColumn() const {
    for (int c = 0; c < model_->columnCount(); ++c)
        if (!isColumnHidden(c) && model_->column(c).editable)
            return c;
    return firstVisibleColumn();
}

// The last cell of a row that stores it when Tab leaves it on the new-row
// line: the last shown one typed into, check boxes after it aside, so that
// what is typed next begins the next row rather than landing in a check box.
int DataGrid::lastTypedColumn() const {
    int last = -1;
    for (int c = model_->columnCount() - 1; c >= 0; --c)
        if (!isColumnHidden(c)) {
            if (last < 0)
                last = c;
            if (model_->column(c).editable && model_->column(c).kind != RecordsetModel::Kind::YesNo)
                return c;
        }
    return last;
}

// Tab from that cell of the new-row line writes the row.
bool DataGrid::endsNewRow(const QModelIndex& cell) const {
    return cell.isValid() && model_->isNewRow(cell.row()) && cell.column() >= lastTypedColumn();
}

int DataGrid::firstVisibleColumn() const {
    for (int c = 0; c < model_->columnCount(); ++c)
        if (!isColumnHidden(c))
            return c;
    return -1;
}

namespace {

// Whether the cursor's move from one cell to the other goes back round the
// grid: past its last cell to the first, or before its first to the last.
bool goesRound(const QTableView& grid, const QModelIndex& from, const QModelIndex& to, bool next) {
    if (!to.isValid() || to == from)
        return true;
    const auto place = [&grid](const QModelIndex& cell) {
        return std::pair(grid.verticalHeader()->visualIndex(cell.row()),
                         grid.horizontalHeader()->visualIndex(cell.column()));
    };
    return next ? place(to) < place(from) : place(from) < place(to);
}

} // namespace

// Tab from the grid's last cell, or Shift+Tab from its first, goes on to the
// window's next or previous control, as a click there would, instead of round
// the grid again: a grid is never a trap for the keyboard. So does Tab from
// the end of a new-row line nothing was typed into. Enter, which moves on as
// Tab does, stays in the grid there: rows are typed in a run of Enters.
bool DataGrid::tabLeaves(bool next) {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || refusesText())
        return false;
    if (next && endsNewRow(current)) {
        const auto* line = qobject_cast<const QLineEdit*>(editor_.data());
        return !model_->hasPendingEdit() && !(line && line->isModified());
    }
    return goesRound(*this, current, moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier),
                     next);
}

bool DataGrid::focusNextPrevChild(bool next) {
    if (refusesText()) {
        keepEditor();
        tellRefused(currentIndex().column(), qobject_cast<QLineEdit*>(editor_.data())->text());
        return true;
    }
    const QModelIndex current = currentIndex();
    if (!next || !endsNewRow(current))
        return QTableView::focusNextPrevChild(next);
    if (writePending())
        setCurrentIndex(model_->index(model_->newRow(), firstEditableColumn()));
    return true;
}

// Tab in the editor of the new-row line's last typed cell goes on as Enter
// does, rather than to the next cell; Tab in the grid's last cell, and
// Shift+Tab in its first, leave the grid rather than go round it.
void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const QModelIndex current = currentIndex();
    if (hint != QAbstractItemDelegate::RevertModelCache && editor == editor_ && refusesText()) {
        // The focus left it for another control: the text comes back.
        refused_ = {QPersistentModelIndex(current), qobject_cast<QLineEdit*>(editor)->text(),
                    telling_};
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        QMetaObject::invokeMethod(
            this, [this] { reopenRefused(); }, Qt::QueuedConnection);
        return;
    }
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    if ((next || hint == QAbstractItemDelegate::EditPreviousItem) && tabLeaves(next)) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        QWidget::focusNextPrevChild(next);
        return;
    }
    if (!next || !endsNewRow(current)) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    focusNextPrevChild(true);
}

void DataGrid::followRecordset() {
    Recordset* rs = model_->recordset();
    if (moving_ || !rs || !rs->isOpen() || rs->bof() || rs->eof())
        return;
    moving_ = true;
    const QModelIndex row =
        model_->index(rs->absolutePosition() - 1, std::max(currentIndex().column(), 0));
    if (selectionMode() == QAbstractItemView::ExtendedSelection)
        selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
    else
        setCurrentIndex(row);
    moving_ = false;
}

void DataGrid::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        layoutAsked_ = true;
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        setCompactRows(this);
}

void DataGrid::rowsInserted(const QModelIndex& parent, int start, int end) {
    QTableView::rowsInserted(parent, start, end);
    firstRowIn_ = firstRowIn_ < 0 ? start : std::min(firstRowIn_, start);
    // Moved once the rows are in, outside the move or read that brought them.
    if (followEnd_ && currentIndex().row() == start - 1)
        QMetaObject::invokeMethod(
            this,
            [this] {
                const int last = model_->rowCount() - 1;
                if (followEnd_ && currentIndex().row() < last)
                    setCurrentIndex(model_->index(last, std::max(currentIndex().column(), 0)));
            },
            Qt::QueuedConnection);
}

void DataGrid::mousePressEvent(QMouseEvent* event) {
    followEnd_ = false;
    QTableView::mousePressEvent(event);
}

void DataGrid::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    layoutAsked_ = true;
    QTableView::rowsAboutToBeRemoved(parent, start, end);
}

void DataGrid::reset() {
    layoutAsked_ = true;
    QTableView::reset();
}

// Rows that came in below the last row in sight change nothing in sight:
// the scroll bar and the headers are laid out for them, the cells are not
// drawn again.
void DataGrid::doItemsLayout() {
    const bool onlyRowsIn = firstRowIn_ >= 0 && !layoutAsked_;
    const int firstIn = std::exchange(firstRowIn_, -1);
    layoutAsked_ = false;
    if (!onlyRowsIn) {
        QTableView::doItemsLayout();
        return;
    }
    updateGeometries();
    const int lastInSight = rowAt(viewport()->height() - 1);
    if (lastInSight < 0 || firstIn <= lastInSight)
        viewport()->update();
}

// Out of sight, the view does not follow the widths of its columns: it would
// draw every cell once more after coming into sight. It is laid out for them
// as it comes into sight, before it is drawn.
void DataGrid::followColumnWidths(bool follow) {
    if (follow == followingWidths_)
        return;
    followingWidths_ = follow;
    if (follow)
        connect(horizontalHeader(), SIGNAL(sectionResized(int, int, int)), this,
                SLOT(columnResized(int, int, int)));
    else
        disconnect(horizontalHeader(), SIGNAL(sectionResized(int, int, int)), this,
                   SLOT(columnResized(int, int, int)));
}

void DataGrid::showEvent(QShowEvent* event) {
    if (!followingWidths_) {
        followColumnWidths(true);
        updateGeometries();
    }
    QTableView::showEvent(event);
}

void DataGrid::hideEvent(QHideEvent* event) {
    QTableView::hideEvent(event);
    followColumnWidths(false);
}

void DataGrid::setRowSelection(RowSelection selection) {
    switch (selection) {
    case RowSelection::None:
        setSelectionMode(QAbstractItemView::NoSelection);
        break;
    case RowSelection::Current:
        setSelectionMode(QAbstractItemView::SingleSelection);
        break;
    case RowSelection::Several:
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        break;
    }
    if (selection != RowSelection::Current)
        clearSelection();
    else if (currentIndex().isValid())
        selectionModel()->select(currentIndex(),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// A key that edits text, on a cell the user can edit.
bool DataGrid::editsCurrentCell(const QKeyEvent* key) const {
    const QModelIndex current = currentIndex();
    return keyboard::isEditingKey(key) && current.isValid() &&
           (model_->flags(current) & Qt::ItemIsEditable) &&
           editTriggers() != QAbstractItemView::NoEditTriggers;
}

bool DataGrid::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const bool next = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && tabLeaves(next))
            return QWidget::focusNextPrevChild(next);
    }
    // Accepted here, the key is no shortcut and comes to keyPressEvent.
    if (event->type() == QEvent::ShortcutOverride &&
        editsCurrentCell(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    followEnd_ = event->key() == Qt::Key_End && (event->modifiers() & Qt::ControlModifier) &&
                 model_->canFetchMore({});
    if (editsCurrentCell(event)) {
        if (!editor_)
            edit(currentIndex());
        if (editor_)
            QCoreApplication::sendEvent(editor_, event);
        return;
    }
    if (event->key() == Qt::Key_Escape && model_->hasPendingEdit()) {
        model_->cancel();
        return;
    }
    if (event->key() == Qt::Key_Delete && allowDelete_) {
        const QModelIndex current = currentIndex();
        if (!current.isValid() || model_->isNewRow(current.row())) {
            model_->cancel();
            return;
        }
        const QString question = deleteQuestion_ ? deleteQuestion_() : QString();
        if (dialogs::show(question, QStringLiteral("Pelvanor"), dialogs::Ok | dialogs::Cancel) !=
            dialogs::Ok)
            return;
        try {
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
