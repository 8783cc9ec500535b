#pragma once

// The one transaction of the main connection Connexio. The routine that begins
// it owns it: only the owner commits, and the owner rolls back when it leaves
// without committing. A routine that finds a transaction open joins it and
// never ends it; a failure that leaves a joined routine reaches the owner, and
// the owner's work is undone with it. The local database is written outside
// transactions: a rollback does not undo what was written there.
//
// No box waits for an answer while the transaction is open: it would keep
// every other workstation waiting. Boxes with only OK (warnings, failures)
// shown meanwhile are held and shown when it ends; questions are asked before
// it begins. The editors open on the documents its rules changed are told once
// it commits, never when it is rolled back (core/EditorsOberts).
//
//     Transaccio transaccio;
//     ... writes ...
//     transaccio.commit();

#include <functional>

// A main-database transaction is open.
bool TransaccioOberta();

// Runs once the open transaction has been rolled back, never when it commits:
// a window that showed a value written inside it shows the stored one again.
// Outside a transaction it does nothing. A failure of the action is dropped.
void DespresDesfer(std::function<void()> accio);

class Transaccio {
public:
    // Begins a transaction on Connexio, or joins the one that is open.
    Transaccio();
    // The owner rolls back when it has not committed. A joined routine left by
    // an exception marks the transaction failed, so the owner cannot commit it.
    ~Transaccio();
    Transaccio(const Transaccio&) = delete;
    Transaccio& operator=(const Transaccio&) = delete;

    // The owner commits; a joined routine does nothing. A failed commit, or a
    // transaction that a joined routine's failure has marked, is rolled back
    // and raised.
    void commit();
    bool propietaria() const { return propietaria_; }

private:
    bool propietaria_;
    bool acabada_ = false;
    int excepcionsEnCurs_;
};

// The writes of the local database ConnexioLocal in one transaction, so that a
// work table filled row by row goes to disk once. What was written stays
// however the work ends, as each write on its own would: a work that fails
// keeps what it wrote. A routine that finds one open joins it and leaves it
// to its owner.
class TreballLocal {
public:
    TreballLocal();
    // The owner commits what it wrote, if it has not yet.
    ~TreballLocal();
    TreballLocal(const TreballLocal&) = delete;
    TreballLocal& operator=(const TreballLocal&) = delete;

    // The owner commits; a joined routine does nothing.
    void commit();

private:
    bool propietari_;
    bool acabat_ = false;
};
