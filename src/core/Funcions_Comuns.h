#pragma once

// Value and date helpers that every window and module calls; the windows'
// own (keyboard, pointer, placing) are in core_ui/FuncionsFinestres.h.

#include <QDate>
#include <QString>
#include <QVariant>

namespace platform {
class Recordset;
}

// Rounds half away from zero to the given number of decimals (2 for money, 5
// for derived percentages). A value that lies a hair below a half in double
// precision rounds as it reads in decimal: 1.005 to 2 decimals gives 1.01.
double Arrodonir(double value, double decimals);

// The default when the value is Null or its text is empty, else the value
// unchanged; without a default, the integer 0.
QVariant ValorNoNul(const QVariant& value);
QVariant ValorNoNul(const QVariant& value, const QVariant& byDefault);

// The date as the databases store it, "YYYY-MM-DD"; bind it as a parameter.
QString DataSQL(const QDate& date);

// Waits the given seconds, measured on the time of day in whole seconds (so
// between seconds - 1 and seconds), while the windows keep handling their
// events. Midnight does not stop the wait.
void Esperar(int seconds);
// How long Esperar waits when called at that time of day (seconds since
// midnight): the time until the rounded time of day reaches the rounded start
// plus the seconds.
double DuradaEspera(double timeOfDay, int seconds);

// Right after a list was re-read: moves to the row at that 0-based position
// (the position saved before the re-read, minus one), to the last row when the
// list became shorter; a position of 0 or less stays on the first row. A list
// read on demand reads its rows up to that position, never the rest. Never
// fails.
void AnarAPosicio(platform::Recordset& recordset, int position);
// Reads the list again and goes back to the row it was on, as AnarAPosicio
// does with the position taken before the re-read.
void RellegirAPosicio(platform::Recordset& recordset);
