#include "core/Transaccio.h"

#include "core/Principal.h"
#include "platform/dialogs.h"
#include "platform/error.h"

#include <exception>

namespace {

bool oberta = false;
// A joined routine failed: whatever its caller does, the work must not be committed.
bool fallida = false;

void Desfer() {
    oberta = false;
    fallida = false;
    try {
        Connexio.rollback();
    } catch (const platform::AppError&) {
        // The connection may be gone (closed, or the commit ended the
        // transaction already); there is nothing left to undo then.
    }
}

} // namespace

bool TransaccioOberta() {
    return oberta;
}

Transaccio::Transaccio() : propietaria_(!oberta), excepcionsEnCurs_(std::uncaught_exceptions()) {
    if (propietaria_) {
        Connexio.beginTransaction();
        oberta = true;
        fallida = false;
    }
}

Transaccio::~Transaccio() {
    if (!propietaria_) {
        if (oberta && std::uncaught_exceptions() > excepcionsEnCurs_)
            fallida = true;
        return;
    }
    if (acabada_ || !oberta)
        return;
    Desfer();
    // The boxes held while it was open (the failure that ends it, as a rule)
    // are shown now; nothing may leave a destructor.
    try {
        platform::dialogs::showHeld();
    } catch (...) {
        // A box that cannot be shown is lost rather than the program.
    }
}

void Transaccio::commit() {
    if (acabada_)
        return;
    acabada_ = true;
    if (!propietaria_ || !oberta)
        return;
    if (fallida) {
        Desfer();
        throw platform::AppError(platform::err::DatabaseFailure,
                                 QStringLiteral("The transaction was rolled back: a step inside "
                                                "it failed."));
    }
    try {
        Connexio.commit();
    } catch (...) {
        Desfer();
        throw;
    }
    oberta = false;
    platform::dialogs::showHeld();
}
