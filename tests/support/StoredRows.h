#pragma once

#include "sales_lines/rules/DocumentVenda.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// The rows a query reads from the main database, each as its cells joined by
// "|": the first textColumns cells as text, the others as numbers with two
// decimals ("null" for a Null), so that a test compares stored amounts and
// percentages as they are rounded, whatever type the engine gives them.
QStringList StoredRows(const QString& sql, const QVariantList& values, int textColumns = 0);

// How many rows of the main database's table meet the condition, its values
// bound.
int CountRows(const QString& table, const QString& where = QStringLiteral("1 = 1"),
              const QVariantList& values = {});

// A stored column of the firm's document header; Null when there is no such
// document.
QVariant StoredHeader(const TaulesDocument& t, const QString& firm, int number, const char* column);

// The workstations that hold the lock of that kind, firm and number.
QStringList LockHolders(const QString& kind, const QString& firm, int number);

// A cell of a document header: its column's root and its value.
struct HeaderCell {
    const char* root; // "CLIENT": CLIENT_PC, CLIENT_CC ...
    QVariant value;
};
// A header of the firm's document from "Fusteria Pons", dated 1 March 2026,
// with those cells; every other column keeps its default.
void AddHeaderRow(const TaulesDocument& t, const QString& firm, int number,
                  const QList<HeaderCell>& cells);
