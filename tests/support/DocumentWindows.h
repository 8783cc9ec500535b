#pragma once

// What the tests of the document windows do as a user does: read a grid as it
// shows, click its rows and headers, pick a customer in the customer picker,
// and see who holds a document's edit lock.

#include "core/Bloquejos.h"
#include "core/Control_Interface.h"
#include "core/Formulari.h"
#include "core/Principal.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtTest>
#include <memory>

class TwoWorkstations;

class QTableView;
class QWidget;

// The control of that documented name in the loaded window of that name; a
// window or control that is not there ends the test run.
template <class T = QWidget> T* ControlOf(const char* window, const char* name) {
    QWidget* loaded = FormulariObert(QString::fromLatin1(window));
    T* found = loaded ? loaded->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!found)
        qFatal("no control %s in %s", name, window);
    return found;
}

// The widget that has the keyboard focus.
QWidget* FocusedWidget();
// Tab from the focused widget, its leave handlers run.
void TabOut();

// The texts of a grid's column, top to bottom.
QStringList GridColumn(const QTableView* grid, int column);
// A click on the row; with Ctrl it adds the row to the selection or takes it
// out, as a user picks several rows.
void ClickGridRow(QTableView* grid, int row, Qt::KeyboardModifiers modifiers = {});
// A click on the row, then a double-click, as a user opens it.
void DoubleClickGridRow(QTableView* grid, int row);
void ClickGridHeader(QTableView* grid, int column);
// Types into the cell as a user does: the first key opens the cell's editor,
// which takes the others; the editor is left open.
void TypeInGridCell(QTableView* grid, int row, int column, const QString& text);
// Types into the cell and leaves it with Tab.
void TypeGridCell(QTableView* grid, int row, int column, const QString& text);

// The workstations that hold the lock of that kind, firm and number.
QStringList LockHolders(const QString& kind, const QString& firm, int number);

// Double-clicks the customer of that tax number in the open customer picker;
// the picker closes and leaves the focus in the document's customer combo.
void DoubleClickCustomer(const QString& nif);
// Opens the customer picker with that selection context, double-clicks the
// customer of that tax number and leaves the combo with Tab, as the user goes
// on: leaving the combo takes the customer.
void PickCustomer(const QString& context, const QString& nif);

// The desk the editor tests start from: two workstations on a fresh main
// database, the administrator at work in the firm "Fusteria Pons" with every
// right "M", in Catalan, no selection context.
std::unique_ptr<TwoWorkstations> StartEditorDesk();
// Every window closed, its boxes answered, and the desk gone; Catalan again.
void CloseEditorDesk(std::unique_ptr<TwoWorkstations>& stations);

// Opens the editor F as a document list does: the number it opens and the
// opening context set, the document's lock taken, the window shown and
// activated.
template <class F>
F* OpenEditor(const char* lockKind, int& current, int number, const QString& context) {
    current = number;
    ContextObertura = context;
    BloquejarPerTipus_Document(QString::fromLatin1(lockKind), QString::number(number));
    F* window = ObrirFormulari<F>();
    QTest::qWait(0);
    return window;
}
