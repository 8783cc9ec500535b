#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class ProgramFolder;

// Warehouses, articles and transfer notes written straight into the main
// database, the note's lines written and deleted as the editor does, and what
// they leave read back, for the tests of the transfer notes. Rows of the firm
// EmpresaActual unless a firm is given.

// A program folder open on a fresh main database: the firm 0000000001
// "Ferreteria" on workstation EQUIP-A in Catalan, no error shown yet, the
// warehouses below and the articles A (keeps stock) and N (keeps none).
std::unique_ptr<ProgramFolder> OpenTransferFolder();

// M1 and M2 keep no negative stock, NEG does.
void AddTransferWarehouses();
// An article whose own warehouse is M1, keeping stock or not.
void AddTransferArticle(const QString& code, bool keepsStock);
// Units on hand, logged as a purchase so that the movements account for them.
void SetLoggedUnits(const QString& article, const QString& warehouse, double units);
void AddTransferNote(int number, const QString& date, const QString& origin,
                     const QString& destination, const QString& firm = {});

// A line written as the editor writes it: in its own transaction, with its
// units moved; a failure shown as its handler shows it. True when it landed.
bool WriteTransferLine(int number, const QString& article, double quantity, double amount = 0);
// A line deleted as the editor deletes it (after its question). True when it
// went; a failure shown as its handler shows it.
bool DeleteTransferLine(int number, int line);

// The rows of the query, each as its values joined by "|", sorted.
QStringList SortedRows(const QString& sql);
// Notes, lines, stock and movements, to tell whether anything changed.
QStringList TransferSnapshot();
// STOCK equals the sum of MOVIMIENTOS for every firm, article and warehouse.
bool StockMatchesMovements();
