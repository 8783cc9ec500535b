/*
 * Turns the exception in flight into an AppError by throwing it again and sorting it by type, so
 * that one catch (...) block can report any failure.
 */
#include "platform/error.h"

#include <new>

namespace platform {

AppError currentError() noexcept {
    try {
        try {
            // With no exception in flight, a bare throw ends the program through std::terminate.
            throw;
        } catch (const AppError& error) {
            return error;
        } catch (const std::exception& error) {
            return AppError(err::Internal, QString::fromLocal8Bit(error.what()));
        } catch (...) {
            return AppError(err::Internal, QStringLiteral("Unknown failure"));
        }
    } catch (...) {
        // Copying the failure itself failed (out of memory).
        return AppError(err::Internal, QString());
    }
}

} // namespace platform
