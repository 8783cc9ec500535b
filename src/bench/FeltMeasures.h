#pragma once

// What a user feels of a long list, timed through the event loop from the
// input event posted to the window until the window's answer is drawn: the
// re-sort on every column, the return from the row's record window, a key and
// a menu while the list reads behind its screen or while the database sorts
// it, and a search right after it opens. Each wait is held to what the user may wait for
// (kUserWaitMs) or to twice the database's own time for the same rows' first screen where that is
// longer; a key and a menu while the list reads to an idle window's answer and one frame more.

#include "BenchSupport.h"
#include "core/Consultes.h"

#include <functional>

class FormulariLlista;

struct FeltList {
    QString name;               // "invoice list, all"
    BenchWindow window;         // WindowOf<F_FacturesM>()
    std::function<void()> open; // the click that opens it
    ConsultaSql consulta;       // what it reads
    QSqlDatabase database;      // where
    int screen = 0;             // the rows of its first screen
    // A text field, and a text that field holds in a row far down the list,
    // for the search; none: no search is timed.
    QString searchField = {};
    QString searchText = {};
    // Its rows open a record window with "Sortir" (B_Exit).
    bool records = false;
    // A field no index serves: a key and a menu are timed while the database
    // sorts the list by it.
    QString resortField = {};
};

QVector<Measure> MeasureFelt(const FeltList& list);
