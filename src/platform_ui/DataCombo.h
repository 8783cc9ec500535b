#pragma once

#include "platform_ui/RecordsetModel.h"

#include <QComboBox>

class QCompleter;
class QMouseEvent;
class QTableView;

namespace platform {

// The data-bound combo: lists the rows of a recordset in a drop-down of
// several columns, shows one column (the listed field) in its text part and
// remembers the value of another (the bound column) of the row the user
// chose. Typing looks ahead: the drop-down opens on the first row whose listed
// field starts with what was typed, and Enter, Tab or a click chooses that row.
// Text that matches no row leaves the remembered value as it was, and so does
// emptying the text; only a choice or setBoundValue changes it. When the
// recordset is read again, the remembered row is shown again and the text
// stays as it was. One click beside an open list (the drop-down or the list
// that typing opens) closes it and lands where it was aimed, and Escape
// closes it. Either list shows whole rows.
class DataCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DataCombo(QWidget* parent = nullptr);

    // The rows listed; the combo does not own the recordset. No row is chosen
    // afterwards and the text is empty; the remembered value stays.
    void setRecordset(Recordset* recordset);
    Recordset* recordset() const { return model_->recordset(); }
    // The columns of the drop-down, in order; every field of the query when
    // none are set.
    void setColumns(const QVector<RecordsetModel::Column>& columns);
    // The widths of the drop-down's columns in twips, in their order; a
    // column without one fits its contents, and one whose values or heading
    // need more is widened to show them whole.
    void setColumnWidthsTwips(const QVector<int>& widths) { widths_ = widths; }
    // The drop-down shows its columns' captions above them.
    void showHeadings();
    // The field shown in the text part and looked up by typing.
    void setListField(const QString& field);
    // The field whose value the combo remembers.
    void setBoundField(const QString& field);

    // The remembered value: the bound field of the row last chosen; Null
    // before any choice.
    QVariant boundValue() const { return bound_; }
    // Remembers the value and shows the row that has it, or no row.
    void setBoundValue(const QVariant& value);
    // Chooses the row the text names: the row shown when its listed field
    // reads the text, else the first row whose listed field equals it
    // ignoring case. False, and nothing chosen, when no row has it.
    bool chooseText();

    QTableView* listView() const { return list_; }

signals:
    // The user chose a row.
    void boundValueChanged(const QVariant& value);

public:
    void showPopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int listColumn() const;
    int boundColumn() const;
    void choose(int row);
    void fitPopup(QTableView* view) const;
    bool passOnClickBeside(QWidget* popup, QMouseEvent* press);

    RecordsetModel* model_;
    QTableView* list_;
    QTableView* completionList_;
    QCompleter* completer_;
    QVector<int> widths_;
    QString listField_;
    QString boundField_;
    QVariant bound_;
    QString textBeforeReset_;
    bool rebinding_ = false; // a new recordset or new columns, not a re-read
};

} // namespace platform
