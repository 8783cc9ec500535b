#pragma once

// What the tests of a document kind's search window and list do: the firm's
// documents and lines they list, written straight into the main database,
// the two windows opened from the menu, and what the list shows.

#include "core_ui/Formulari.h"
#include "support/Windows.h"

#include <QPushButton>
#include <QString>
#include <QTest>
#include <QVariant>

struct TaulesDocument;
class FormulariLlista;
class QTableView;

// The firm the lists are read for.
extern const QString kListFirm;

// The date that many days before today, as the database stores it.
QString DaysAgo(int days);

// A customer of that tax number and name.
void AddListCustomer(const QString& nif, const QString& name);
// The customers B1 "Pons", B2 "Costa" and B3 "Abad".
void AddListCustomers();
// A header of the kind: the customer and its name as the customers table has
// it, the remarks "Obra", the amount, closed (state -1) or open; a kind
// without a state (invoices) is neither.
void AddListedDocument(const TaulesDocument& t, int number, const QString& date,
                       const QString& customer, double amount, bool closed = false,
                       const QString& firm = kListFirm);
// A line of the firm's document with that article and description; the
// units only when given.
void AddListedLine(const TaulesDocument& t, int number, int line, const QString& article,
                   const QString& description, const QVariant& units = {});
// The customer of that tax number chosen in the search window's customer
// combo, its name shown as the customers table has it.
void ChooseListCustomer(QWidget* search, const QString& nif);
// How many headers the kind has, of every firm.
int StoredDocuments(const TaulesDocument& t);

// The child of that documented name; a control that is not there ends the
// test run.
template <class W = QWidget> W* Control(QWidget* window, const char* name) {
    auto* control = window->findChild<W*>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}
// A click on the window's button, the windows it closed gone at once.
void Click(QWidget* window, const char* button);

// The loaded window of that class; none when it is not open.
template <class W> W* Loaded() {
    return qobject_cast<W*>(FormulariObert(QString::fromLatin1(W::staticMetaObject.className())));
}
// The search window S, the open one or the one the menu item opens, and over
// it the list M that button opens, shown; none when no list opened.
template <class S, class M> M* OpenDocumentList(const char* menu, const char* button) {
    S* search = Loaded<S>() ? Loaded<S>() : OpenFromMenu<S>(menu);
    if (!search)
        return nullptr;
    Click(search, button);
    M* list = Loaded<M>();
    if (list)
        (void)QTest::qWaitForWindowExposed(list);
    return list;
}

// The document on that row of the list opened, a double-click, or deleted, a
// click on the row and then on the delete button, as a user does.
void OpenOrDeleteRow(FormulariLlista* list, int row, bool open, const char* erase);

// The captions of a grid's columns, left to right.
QStringList GridCaptions(const QTableView* grid);
// Fails the running test unless the closed row is light green in every
// column with its box ticked in the column, and the open row is not green
// (check QTest::currentTestFailed after it).
void CheckClosedRow(const QTableView* grid, int closed, int open, int box);
// The number of the list's current document; 0 with none.
int CurrentListNumber(FormulariLlista* list, const char* field);
