#include "core/Transaccio.h"

#include "core/EditorsOberts.h"
#include "core/Errors.h"
#include "core/Principal.h"
#include "platform/error.h"
#include "platform/notices.h"

#include <exception>

namespace {

bool oberta = false;
bool localObert = false;
// A joined routine failed: whatever its caller does, the work must not be committed.
bool fallida = false;

void Desfer() {
    oberta = false;
    fallida = false;
    OblidarAvisos_Documents();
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
    // The notices held while it was open (the failure that ends it, as a
    // rule) are shown now; nothing may leave a destructor.
    try {
        platform::notices::writeEnded();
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
    LliurarAvisos_Documents();
    platform::notices::writeEnded();
}

void Transaccio::desferPerTornar() {
    acabada_ = true;
    if (oberta)
        Desfer();
    platform::notices::dropHeld();
}

void ExecutarEnTransaccio(const std::function<void()>& treball) {
    for (int intent = 1;; ++intent) {
        Transaccio transaccio;
        try {
            treball();
            transaccio.commit();
            return;
        } catch (const platform::AppError& error) {
            if (!transaccio.propietaria() || error.cause() != platform::AppError::Cause::Conflict)
                throw;
            transaccio.desferPerTornar();
            if (intent >= kIntentsTransaccio)
                throw platform::AppError(ErrDocument, TextConflicteEquips(), {},
                                         platform::AppError::Cause::Conflict);
        }
    }
}

TreballLocal::TreballLocal() : propietari_(!localObert) {
    if (propietari_) {
        ConnexioLocal.beginTransaction();
        localObert = true;
    }
}

namespace {

// Ends the local transaction; what was written stays when the commit can be
// made, and a commit that fails is rolled back.
void AcabarLocal() {
    localObert = false;
    try {
        ConnexioLocal.commit();
    } catch (...) {
        try {
            ConnexioLocal.rollback();
        } catch (const platform::AppError&) {
            // The connection is gone: nothing is left to end.
        }
        throw;
    }
}

} // namespace

TreballLocal::~TreballLocal() {
    if (!propietari_ || acabat_)
        return;
    try {
        AcabarLocal();
    } catch (...) {
        // Left by a failure of its own: that one is the failure to report.
    }
}

void TreballLocal::commit() {
    if (!propietari_ || std::exchange(acabat_, true))
        return;
    AcabarLocal();
}
