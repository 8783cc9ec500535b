#pragma once

// The due-date schedule that a customer's invoice prints: the customer's term
// split into its instalments, spaced by the term's days and moved to the
// customer's payment day.

#include <QDate>
#include <QString>
#include <QStringList>

// Four texts: 0 and 3 always empty; 1 the term's description (empty when the
// customer or the term has no row, or when it reads "NO" in any letter case);
// 2 the schedule (empty for a total of 0 or below or a term without
// instalments). A customer without a row looks up the term "0". Null columns
// read as empty and 0; a payment day outside 1 to 31 reads as 0.
QStringList CalcularVenciments_Client(const QString& nif, const QDate& data, double total);

// The schedule text for the invoice's date and total: per instalment the due
// date "DD/MM/YYYY", a blank, the amount in the workstation's notation and
// " ; ". Each step adds the days, or days / 30 months when the days are a
// multiple of 30, to the previous due date, then moves on to the payment day
// (0: none). Every instalment is the total's cents split evenly, a half cent
// going to the even cent; the last takes what is left.
QString CalendariVenciments(const QDate& data, double total, int dies, int terminis,
                            int diaPagament);

// Rounds to 2 decimals, a half cent to the even cent, the value read as it
// stands in decimal (0.125 gives 0.12, 0.375 gives 0.38).
double ArrodonirParell2(double value);
