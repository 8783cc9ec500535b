#pragma once

// A desk working customer C1's order chains in the firm kChainFirm through
// the rules, as its windows call them, free-running against another desk on
// the same main database: each step is one command chosen at random from its
// seed, on the documents the lists show at that moment, with the documents'
// edit locks taken and released as their editors take and release them. A
// refusal (a document in use, more units than are pending, another
// workstation's transaction, an invoice number taken) is an outcome of the
// step, never a failure; any other failure is. And the checks of what two
// such desks must leave behind, on the stored rows.

#include <QString>
#include <QStringList>
#include <random>

namespace chain_desk {

// Warehouse M1 with 1000 units each of articles A1 and A2 (brought in by a
// purchase note), customer C1 charged VAT, the payment form "EF", and the
// firm as the log-in finds it.
void AddGoods();

class Desk {
public:
    explicit Desk(quint32 seed);

    // Runs one step and says what it did and how it ended: "serve A3 <- P2|1
    // x4: done", "...: refused: <the box's text>", "...: failed: <text>" for
    // a failure no desk should meet.
    QString step();

private:
    int below(int count);

    QString newOrder();
    QString serve();
    QString typeIntoNote();
    QString deleteNoteLine();
    QString deleteNote();
    QString invoice();
    QString deleteInvoice();
    QString addPayment();
    QString deletePayment();
    QString anArticle();
    // A note of C1 as the list shows it; 0 for none.
    int anyNote();
    // An open note of C1 as the list shows it, or a new one (0).
    int noteToWorkOn();

    std::mt19937 random_;
};

// A step's outcome says a failure no desk should meet.
bool Failed(const QString& outcome);

// What breaks the chain's rules on the stored rows, one text each; empty when
// they all hold: stock against movements, served units against the serving
// lines and the units ordered, one payment carrier per path of a chain,
// payments only on a carrier, links to documents no longer stored, a note's
// lines copied into an invoice other than the one it names or not all of
// them, lines, footers and payments without their document, and, unless
// locksLeft, any edit lock.
QStringList Faults(bool locksLeft = false);

} // namespace chain_desk
