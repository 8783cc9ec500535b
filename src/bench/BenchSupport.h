#pragma once

// What every measure of the bench uses: timing, the database's own way of
// reading a query, and waiting for the program's windows.

#include "core/Consultes.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

class QWidget;

using Rows = QVector<QVector<QVariant>>;

// Ends the bench with a failure.
[[noreturn]] void Fail(const QString& what);

template <class F> double Milliseconds(F&& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The main database straight through the toolkit, for the baselines: the
// database's own speed, with nothing of the program's between.
QSqlDatabase MainDatabase();

// The database's own way of reading a query: one statement, every row read
// into memory.
Rows ReadAll(const ConsultaSql& consulta);

// Lets the window system and the program handle what is pending until the
// condition holds; a run that does not finish in a minute ends the bench.
void WaitFor(const std::function<bool()>& done);

// The planner's statistics of the tables just filled, on a server (which
// gathers them on its own within a minute; the bench does not wait for it):
// the bench database's own tables, the server's catalogue being its owner's.
void AnalyseTables();

// Closes a window of the program, if any, and lets it go.
void Close(QWidget* window);

// Waits until the list window of that name is open and its grid holds its
// first screen of rows (or all of them, when fewer), then draws it.
void WaitForFirstScreen(const QString& window, int expected);
