/*
 * Prepares the rows that document lists show, then works the search windows and lists with mouse
 * events and reads back what their grids hold. One set of functions serves several document kinds,
 * because the table and column names come from the TaulesDocument passed in. Customers go in
 * before the documents that name them, as a header copies the customer's name from the customers
 * table.
 */
#include "support/DocumentLists.h"

#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/FormulariLlista.h"
#include "platform/db.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/DataGrid.h"
#include "sales_lines/rules/DocumentVenda.h"
#include "support/DocumentWindows.h"

#include <QApplication>
#include <QColor>
#include <QTableView>

const QString kListFirm = QStringLiteral("0000000001");

QString DaysAgo(int days) {
    return DataSQL(QDate::currentDate().addDays(-days));
}

void AddListCustomer(const QString& nif, const QString& name) {
    Connexio.execute(QStringLiteral("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI) VALUES (?, ?)"),
                     {nif, name});
}

void AddListCustomers() {
    // Only the first element names std::pair; the braced ones after it take their type from it.
    for (const auto& [nif, name] : {std::pair{"B1", "Pons"}, {"B2", "Costa"}, {"B3", "Abad"}})
        AddListCustomer(nif, name);
}

void AddListedDocument(const TaulesDocument& t, int number, const QString& date,
                       const QString& customer, double amount, bool closed, const QString& firm) {
    // Columns, marks and values are three parallel lists: an entry added to one needs its partner
    // at the same place in the others.
    QString columns =
        QStringList{t.cap("NUMALB"),      t.cap("EMPRESA"), t.cap("DATA"),  t.cap("CLIENT"),
                    t.cap("CLIENT_DESC"), t.cap("OBSR"),    t.cap("IMPORT")}
            .join(QStringLiteral(", "));
    QString marks = QStringLiteral(
        "?, ?, ?, ?, (SELECT RAO_SOCIAL_CLI FROM CLIENTS WHERE NIF_CLI = ?), 'Obra', ?");
    // The customer is bound twice, once for its own column and once for the subquery that finds
    // its name. With no such customer stored, the name becomes null.
    QVariantList values{number, firm, date, customer, customer, amount};
    // The state column is named only for kinds that have one; for the others the closed argument
    // has no effect.
    if (t.teEstat) {
        columns += QStringLiteral(", ") + t.cap("ESTAT");
        marks += QStringLiteral(", ?");
        values << (closed ? -1 : 0);
    }
    Connexio.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(QString::fromLatin1(t.capcalera), columns, marks),
                     values);
}

void AddListedLine(const TaulesDocument& t, int number, int line, const QString& article,
                   const QString& description, const QVariant& units) {
    QString columns = QStringList{t.lin("NUMALB"), t.lin("EMPRESA"), t.lin("LIN"), t.lin("ARTICLE"),
                                  t.lin("DESCRIPCIO")}
                          .join(QStringLiteral(", "));
    QString marks = QStringLiteral("?, ?, ?, ?, ?");
    QVariantList values{number, kListFirm, line, article, description};
    // Without units the column is left out of the statement altogether, so the row gets the
    // table's default, not an explicit null.
    if (units.isValid()) {
        columns += QStringLiteral(", ") + t.lin("UNITATS");
        marks += QStringLiteral(", ?");
        values << units;
    }
    Connexio.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(QString::fromLatin1(t.linies), columns, marks),
                     values);
}

void ChooseListCustomer(QWidget* search, const QString& nif) {
    auto* combo = Control<platform::DataCombo>(search, "CMB_CLIENT");
    combo->setBoundValue(nif);
    combo->setEditText(
        Connexio.scalar("SELECT RAO_SOCIAL_CLI FROM CLIENTS WHERE NIF_CLI = ?", {nif}).toString());
}

int StoredDocuments(const TaulesDocument& t) {
    return Connexio.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.capcalera)).toInt();
}

void Click(QWidget* window, const char* button) {
    QTest::mouseClick(Control<QPushButton>(window, button), Qt::LeftButton);
    // Qt destroys objects passed to deleteLater() only once the event loop handles it. Forcing
    // that here keeps a later search by name from finding a window that is already closed.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void OpenOrDeleteRow(FormulariLlista* list, int row, bool open, const char* erase) {
    if (open) {
        // The double-click helper makes its own first click, so the row needs no selecting here;
        // the delete button does, as it acts on the current row.
        DoubleClickGridRow(list->graella(), row);
    } else {
        ClickGridRow(list->graella(), row);
        Click(list, erase);
    }
}

QStringList GridCaptions(const QTableView* grid) {
    QStringList shown;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        shown << grid->model()->headerData(c, Qt::Horizontal).toString();
    return shown;
}

// A failed check returns from this function only, and the caller runs on. An open row with no
// background colour passes, since an invalid QColor differs from the green.
void CheckClosedRow(const QTableView* grid, int closed, int open, int box) {
    const QAbstractItemModel* model = grid->model();
    const QColor ok(0xC0, 0xFF, 0xC0);
    for (int c = 0; c < model->columnCount(); ++c) {
        QCOMPARE(model->index(closed, c).data(Qt::BackgroundRole).value<QColor>(), ok);
        QVERIFY(model->index(open, c).data(Qt::BackgroundRole).value<QColor>() != ok);
    }
    QCOMPARE(model->index(closed, box).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

int CurrentListNumber(FormulariLlista* list, const char* field) {
    platform::Recordset* rs = list->RecordsetLlista();
    // The position is tested first because an empty list, or one moved past either end, has no
    // current record to read.
    return rs->bof() || rs->eof() ? 0 : rs->value(QString::fromLatin1(field)).toInt();
}
