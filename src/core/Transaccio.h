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
//
// A command whose transaction another workstation's may meet runs its writes
// through EnTransaccio, which runs them again when that happens.

#include <functional>
#include <optional>
#include <type_traits>

// A main-database transaction is open.
bool TransaccioOberta();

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
    friend void ExecutarEnTransaccio(const std::function<void()>& treball);
    // The owner's rollback before the work runs again: nothing it held is
    // shown.
    void desferPerTornar();

    bool propietaria_;
    bool acabada_ = false;
    int excepcionsEnCurs_;
};

// How many times EnTransaccio runs a work that other workstations keep
// meeting.
inline constexpr int kIntentsTransaccio = 4;

// Runs the work in a transaction and commits it. When the transaction is its
// own and the server ends it for another workstation's (AppError::Cause::
// Conflict: each waited for rows the other held), it is rolled back, the
// boxes held meanwhile are dropped, and the work runs again from its start,
// kIntentsTransaccio times at most; then error 1010 with the text of
// TextConflicteEquips, cause Conflict: a window keeps what was typed, as for
// a busy database. So the work decides only on what it reads inside, takes
// what it writes by value, and changes nothing outside the database but
// through what a rollback undoes (notices, AvisarCanvi_Document). Inside an open transaction it
// joins it and runs once; the owner runs its own work again. Any other failure is rolled back and
// raised.
void ExecutarEnTransaccio(const std::function<void()>& treball);

// The same, giving back what the work returns.
template <class Treball> auto EnTransaccio(Treball&& treball) {
    using Resultat = std::invoke_result_t<Treball&>;
    if constexpr (std::is_void_v<Resultat>) {
        ExecutarEnTransaccio(treball);
    } else {
        std::optional<Resultat> resultat;
        ExecutarEnTransaccio([&] { resultat.emplace(treball()); });
        return std::move(*resultat);
    }
}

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
