#include "platform_ui/DataCombo.h"

#include "platform/twips.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QCompleter>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QWindow>

namespace platform {

namespace {

// A list as tall as the rows it shows: the popups size themselves by the
// height a row asks for, which is that of the rows as they are drawn, so that
// no row is cut short.
class ListView : public QTableView {
public:
    using QTableView::QTableView;
    int sizeHintForRow(int row) const override {
        const int drawn = rowHeight(row);
        return drawn > 0 ? drawn : QTableView::sizeHintForRow(row);
    }
};

void SetUpList(QTableView* view) {
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setShowGrid(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Gives the focus as a click there does: to the first enabled control up to
// its window that takes the focus on a click.
void FocusAsClicked(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (w->isWindow())
            return;
    }
}

} // namespace

DataCombo::DataCombo(QWidget* parent)
    : QComboBox(parent), model_(new RecordsetModel(this)), list_(new ListView),
      completionList_(new ListView), completer_(new QCompleter(this)) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setModel(model_);
    SetUpList(list_);
    setView(list_);

    completer_->setModel(model_);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    SetUpList(completionList_);
    completer_->setPopup(completionList_);
    setCompleter(completer_);

    connect(this, &QComboBox::activated, this, &DataCombo::choose);
    // Enter and a click in the drop-down choose through the combo's own
    // handling; Tab chooses the row it shows as well before moving on.
    completionList_->installEventFilter(this);
    // A click beside an open list closes it and lands where it was aimed.
    list_->window()->installEventFilter(this);
    // A re-read list shows the remembered row again, not the first row, and
    // the text stays as the user left it, typed or emptied.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { textBeforeReset_ = currentText(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        setBoundValue(bound_);
        if (!rebinding_ && currentText() != textBeforeReset_)
            setEditText(textBeforeReset_);
        fitPopup(completionList_);
    });
}

bool DataCombo::eventFilter(QObject* watched, QEvent* event) {
    // The completer puts its own filter before ours as it shows its list,
    // whose columns have been laid out anew for the rows it shows.
    if (watched == completionList_ && event->type() == QEvent::Show) {
        fitPopup(completionList_);
        QMetaObject::invokeMethod(
            this,
            [this] {
                completionList_->removeEventFilter(this);
                completionList_->installEventFilter(this);
            },
            Qt::QueuedConnection);
    }
    if ((watched == completionList_ || watched == list_->window()) &&
        event->type() == QEvent::MouseButtonPress &&
        passOnClickBeside(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event)))
        return true;
    if (watched == completionList_ && event->type() == QEvent::KeyPress &&
        completionList_->isVisible()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const auto* proxy = qobject_cast<QAbstractProxyModel*>(completer_->completionModel());
        const QModelIndex shown = completionList_->currentIndex();
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && proxy && shown.isValid()) {
            const int row = proxy->mapToSource(shown).row();
            setCurrentIndex(row);
            choose(row);
        }
    }
    return QComboBox::eventFilter(watched, event);
}

// The toolkit swallows the press that closes a popup on some desktops: the
// press beside the list, not on the combo itself, closes it and goes on to
// the control under the pointer, which takes the focus as from a click and
// then gets the press and, from the desktop, its release.
bool DataCombo::passOnClickBeside(QWidget* popup, QMouseEvent* press) {
    const QPoint global = press->globalPosition().toPoint();
    if (popup->rect().contains(popup->mapFromGlobal(global)) ||
        rect().contains(mapFromGlobal(global)))
        return false;
    popup->hide();
    QWidget* target = QApplication::widgetAt(global);
    QWindow* window = target ? target->window()->windowHandle() : nullptr;
    if (!window)
        return true;
    FocusAsClicked(target);
    const QPointF local = window->mapFromGlobal(global);
    QMouseEvent again(QEvent::MouseButtonPress, local, local, press->globalPosition(),
                      press->button(), press->buttons(), press->modifiers());
    QCoreApplication::sendEvent(window, &again);
    return true;
}

void DataCombo::setRecordset(Recordset* recordset) {
    rebinding_ = true;
    const auto done = qScopeGuard([this] { rebinding_ = false; });
    model_->setRecordset(recordset);
}

void DataCombo::setColumns(const QVector<RecordsetModel::Column>& columns) {
    rebinding_ = true;
    const auto done = qScopeGuard([this] { rebinding_ = false; });
    model_->setColumns(columns);
    setListField(listField_);
}

void DataCombo::setListField(const QString& field) {
    listField_ = field;
    setModelColumn(listColumn());
    completer_->setCompletionColumn(listColumn());
}

void DataCombo::setBoundField(const QString& field) {
    boundField_ = field;
}

int DataCombo::listColumn() const {
    return std::max(0, model_->columnOf(listField_));
}

int DataCombo::boundColumn() const {
    return model_->columnOf(boundField_);
}

void DataCombo::setBoundValue(const QVariant& value) {
    bound_ = value;
    int row = -1;
    const int column = boundColumn();
    if (column >= 0 && !value.isNull())
        for (int i = 0; i < model_->rowCount() && row < 0; ++i)
            if (model_->value(i, column) == value)
                row = i;
    setCurrentIndex(row);
}

bool DataCombo::chooseText() {
    const QString text = currentText();
    const int column = listColumn();
    const auto names = [&](int row) {
        return model_->value(row, column).toString().compare(text, Qt::CaseInsensitive) == 0;
    };
    int row = currentIndex() >= 0 && itemText(currentIndex()) == text ? currentIndex() : -1;
    for (int i = 0; i < model_->rowCount() && row < 0 && !text.isEmpty(); ++i)
        if (names(i))
            row = i;
    if (row < 0 || boundColumn() < 0)
        return false;
    setCurrentIndex(row);
    choose(row);
    return true;
}

void DataCombo::choose(int row) {
    const int column = boundColumn();
    if (row < 0 || column < 0)
        return;
    bound_ = model_->value(row, column);
    emit boundValueChanged(bound_);
}

// Each column as wide as its design asks, wider where a value or a heading
// needs more to be read whole.
void DataCombo::fitPopup(QTableView* view) const {
    view->resizeColumnsToContents();
    for (int i = 0; i < std::min<int>(widths_.size(), model_->columnCount()); ++i)
        view->setColumnWidth(i, std::max(pixels(widths_[i]), view->columnWidth(i)));
    int width = view->verticalScrollBar()->sizeHint().width() + 2 * view->frameWidth();
    for (int i = 0; i < model_->columnCount(); ++i)
        width += view->columnWidth(i);
    view->setMinimumWidth(std::max(width, this->width()));
}

void DataCombo::showHeadings() {
    list_->horizontalHeader()->show();
}

void DataCombo::showPopup() {
    fitPopup(list_);
    QComboBox::showPopup();
}

} // namespace platform
