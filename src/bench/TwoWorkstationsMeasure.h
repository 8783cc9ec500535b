#pragma once

// Two workstations at once: two processes of the bench, each on a program
// folder of its own over one main database, type lines of one article into
// a delivery note of their own through the note's window, as two users do.

#include <QString>
#include <QStringList>

struct TwoWorkstationsMeasure {
    int lines = 0;    // the lines stored when both have finished
    int failures = 0; // the boxes the two showed: every failed line shows one
    double ms = 0;    // from the first line typed to the last line left
    double rate() const { return ms > 0 ? lines * 1000.0 / ms : 0; }
};

// Each process types that many lines; a fresh main database (on the server
// when one is given) holds the customer, the article and the two notes.
TwoWorkstationsMeasure MeasureTwoWorkstations(const QString& server, int linesEach);

// The bench run as one of the two workstations: the arguments after
// "--workstation" are its program folder, its note and how many lines it
// types. Writes "failures N typed START END" (when it began and ended typing,
// in ms since the epoch) and returns the exit code.
int RunWorkstation(const QStringList& args);
