#pragma once

// A list window opened as a user opens it, through its menu and search
// window, against the database's own reads of the very query it reads.

#include "BenchSupport.h"

#include <functional>

struct ListUnderTest {
    QString name;               // "invoice list, month"
    BenchWindow window;         // WindowOf<F_FacturesM>()
    std::function<void()> open; // the click that opens it
    // The bound of the list with every row read against a full read.
    double readyBound = 2;
    // A long list: also the memory of the list with every row read against
    // the rows' text, and what a user feels of it (FeltMeasures.h).
    bool memory = false;
    // The database the list reads: the main one unless given.
    QString connection = {};
    // For a long list: the search's field and text, and whether its rows
    // open a record window.
    QString searchField = {};
    QString searchText = {};
    bool records = false;
    // For a long list: a field no index serves, which the database sorts
    // while a key and a menu are timed.
    QString resortField = {};
};

// What a user waits for, each against the database's own work: the first
// screen (under kUserWaitMs) against a read of as many first rows as the
// screen shows; the first look-up after it against the same look-up with no
// list open; every row read (the list ready for the count, the last row, a
// search) against a read of every row through the database's C API; the
// close of the list with every row read (under kUserWaitMs); and, for a long
// list, the growth of the process's resident memory with the list's rows
// against their text, and the felt waits of FeltMeasures.h.
QVector<Measure> MeasureList(const ListUnderTest& list);
