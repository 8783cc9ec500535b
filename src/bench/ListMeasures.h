#pragma once

// A list window opened as a user opens it, through its menu and search
// window, against the database's own reads of the very query it reads.

#include "BenchSupport.h"

#include <functional>

struct ListUnderTest {
    QString name;               // "invoice list, month"
    QString window;             // "F_FacturesM"
    std::function<void()> open; // the click that opens it
    // The bound of the list with every row read against a full read.
    double readyBound = 2;
    // Also the memory of the list with every row read against the rows read.
    bool memory = false;
    // The database the list reads: the main one unless given.
    QString connection = {};
};

// What a user waits for, each against the database's own work: the first
// screen (under kUserWaitMs) against a read of as many first rows as the
// screen shows; the first look-up after it against the same look-up with no
// list open; every row read (the list ready for the count, the last row, a
// search) against a read of every row through the database's C API; the
// close of the list with every row read (under kUserWaitMs); and, when
// asked, the memory the list then holds against the memory of those rows
// read through the toolkit and against their text.
QVector<Measure> MeasureList(const ListUnderTest& list);
