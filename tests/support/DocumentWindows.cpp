/*
 * Plays the user in the document windows: it opens editors under their edit lock, clicks and types
 * in grids, and picks customers through the picker. A test starts with StartEditorDesk, stores its
 * customers and headers, opens an editor, works it through these helpers and ends with
 * CloseEditorDesk. Input goes to the widget that would really receive it, either a grid's viewport
 * or whatever has the focus, so the window under test has to be the active one. Pending events are
 * run after steps whose effects are queued.
 */
#include "support/DocumentWindows.h"

#include "core/Bloquejos.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/FuncionsFinestres.h"
#include "delivery_notes/F_Albara.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/F_Factura.h"
#include "invoices/rules/M_Factures.h"
#include "orders/F_Comanda.h"
#include "orders/rules/M_Comandes.h"
#include "partners/F_ClientsM.h"
#include "platform/db.h"
#include "platform_ui/DataGrid.h"
#include "purchases/rules/M_AlbCompres.h"
#include "quotes/F_Pressupost.h"
#include "quotes/rules/M_Pressupostos.h"
#include "sales_lines/rules/DocumentVenda.h"
#include "stock/rules/M_AlbMag.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

const TipusDocument& DocumentKind(const char* lockKind) {
    // The codes are compared as text, because equal literals in different files need not share an
    // address.
    for (const TipusDocument* kind : {&TipusPressupost, &TipusComanda, &TipusAlbara, &TipusFactura,
                                      &TipusAlbCompra, &TipusAlbMag})
        if (qstrcmp(kind->bloqueig, lockKind) == 0)
            return *kind;
    qFatal("no document kind locks as %s", lockKind);
}

// The kind is recognised by the address of its tables, so the caller must pass the global object
// itself; a copy with equal contents ends the run.
FinestraDocument* OpenSalesEditor(const TaulesDocument& t, int number, Obertura obertura) {
    const char* lock = t.tipus.bloqueig;
    if (&t == &TaulesPressupost)
        return OpenEditor<F_Pressupost>(lock, number, obertura);
    if (&t == &TaulesComanda)
        return OpenEditor<F_Comanda>(lock, number, obertura);
    if (&t == &TaulesAlbara)
        return OpenEditor<F_Albara>(lock, number, obertura);
    if (&t == &TaulesFactura)
        return OpenEditor<F_Factura>(lock, number, obertura);
    qFatal("no sales editor for %s", t.capcalera);
}

namespace {

// Gives the point in viewport coordinates, which is why the callers click the viewport and not the
// grid. The row has to be scrolled into view for a click there to reach it.
QPoint CellCentre(const QTableView* grid, int row) {
    // A column every list shows: the second visible one.
    int column = 0;
    for (int shown = 0; column < grid->model()->columnCount(); ++column)
        if (!grid->isColumnHidden(column) && ++shown == 2)
            break;
    return grid->visualRect(grid->model()->index(row, column)).center();
}

} // namespace

QStringList GridColumn(const QTableView* grid, int column) {
    QStringList shown;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        shown << grid->model()->index(row, column).data().toString();
    return shown;
}

void ClickGridRow(QTableView* grid, int row, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, CellCentre(grid, row));
}

void DoubleClickGridRow(QTableView* grid, int row) {
    ClickGridRow(grid, row);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, row));
    // Carries out pending deletions at once. The double-click may have closed the list, so the
    // caller should not count on the grid still existing.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ClickGridHeader(QTableView* grid, int column) {
    QHeaderView* header = grid->horizontalHeader();
    // Five pixels in from the section's left edge and halfway down its height, so that the click
    // falls inside the wanted column.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

void TypeInGridCell(QTableView* grid, int row, int column, const QString& text) {
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, column));
    QTest::keyClicks(grid, text.left(1));
    // The focus is looked up afresh, since the first key moved it from the grid to the cell's
    // editor. For "125" the grid gets "1" and the editor "25"; for a single character nothing is
    // left to send.
    QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
}

void TypeGridCell(QTableView* grid, int row, int column, const QString& text) {
    TypeInGridCell(grid, row, column, text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

void DoubleClickCustomer(const QString& nif) {
    auto* list = qobject_cast<F_ClientsM*>(FormulariObert(QStringLiteral("F_ClientsM")));
    QVERIFY(list);
    platform::Recordset* rs = list->RecordsetLlista();
    int row = 0;
    while (row < rs->recordCount() &&
           rs->valueAt(row, rs->fieldIndex(QStringLiteral("NIF_CLI"))).toString() != nif)
        ++row;
    DoubleClickGridRow(list->graella(), row);
    // Lets the queued events run, so that the picker's closing and the return of the focus are
    // over before the caller goes on.
    QTest::qWait(0);
}

void PickCustomer(const QString& context, const QString& nif) {
    // The part before the first ";" is the window's name; a context without one is taken whole.
    QWidget* document = FormulariObert(context.section(QLatin1Char(';'), 0, 0));
    QVERIFY(document);
    auto* button = document->findChild<QPushButton*>(QStringLiteral("B_CLIENT"));
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    DoubleClickCustomer(nif);
    // The Tab goes to whatever has the focus, so it relies on the picker having given the focus
    // back to the customer combo.
    TabOut();
}

void PickNewCustomer(const QString& context, const QString& nif, const QLineEdit* numberBox) {
    // A check that fails inside PickCustomer ends only that function, so the checks below still
    // run and may report a second failure.
    PickCustomer(context, nif);
    QVERIFY(!FormulariCarregat(QStringLiteral("F_ClientsM")));
    QVERIFY(!numberBox->isReadOnly());
}

QWidget* FocusedWidget() {
    return QApplication::focusWidget();
}

void TabOut() {
    QTest::keyClick(FocusedWidget(), Qt::Key_Tab);
    QTest::qWait(0);
}

Obertura OpenedAs(const char* window) {
    auto* editor = qobject_cast<FinestraDocumentBase*>(FormulariObert(QString::fromLatin1(window)));
    if (!editor)
        qFatal("no editor %s", window);
    return editor->ModeObertura();
}

std::unique_ptr<TwoWorkstations> StartEditorDesk() {
    auto stations = std::make_unique<TwoWorkstations>();
    // These are globals of the whole process, not members of the desk. Of them, CloseEditorDesk
    // itself sets back only the language.
    UsuariActual = QStringLiteral("ADMIN");
    NomEmpresaActual = QStringLiteral("Fusteria Pons");
    SetEveryRight(QStringLiteral("M"));
    IdiomaActual = 0;
    return stations;
}

void AddEditorCustomers() {
    Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, IVA_CLI, RE_CLI) VALUES "
                     "('A0001', 'Pons', -1, 0), ('B0002', 'Costa', -1, -1)");
}

void AddEditorHeader(const TaulesDocument& t, const QString& firm, int number,
                     const QString& customer, int state) {
    // A header without a customer gets null in both customer columns, not an empty text.
    const bool none = customer.isEmpty();
    AddHeaderRow(t, firm, number,
                 {{"CLIENT", none ? QVariant() : QVariant(customer)},
                  {"CLIENT_DESC", none ? QVariant() : QVariant(QStringLiteral("Pons"))},
                  {"IVA", -1},
                  {"RE", 0},
                  {"ESTAT", state}});
}

void AddCustomerHeader(const TaulesDocument& t, const QString& firm, int number, const QString& nif,
                       int state) {
    // The customer must already be stored, since its name and both tax flags are copied from this
    // row: 0 is VAT, 1 the surcharge and 2 the name.
    const QVariantList c = Connexio.firstRow(
        "SELECT IVA_CLI, RE_CLI, RAO_SOCIAL_CLI FROM CLIENTS WHERE NIF_CLI = ?", {nif});
    AddHeaderRow(t, firm, number,
                 {{"CLIENT", nif},
                  {"CLIENT_DESC", c.at(2)},
                  {"IVA", c.at(0)},
                  {"RE", c.at(1)},
                  {"ESTAT", state},
                  {"IMPORT", 0}});
}

void CloseEditorDesk(std::unique_ptr<TwoWorkstations>& stations) {
    // Must exist before the windows close, because closing one can raise a box that would
    // otherwise wait for an answer.
    ScriptedDialogs boxes;
    CloseEveryWindow();
    IdiomaActual = 0;
    // The desk goes last, so that the windows close while its workstations and database are still
    // there.
    stations.reset();
}
