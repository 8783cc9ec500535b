#pragma once

// The errors the program raises itself, their texts, and how a failure is
// told once however many handlers it passes through: an inner routine either
// handles a failure (shows it and goes on) or raises it (itself, or error 1010
// in its place); it never shows it and raises it too. The outermost handler
// that catches it shows it, once. A failure is handed to the user as a notice
// (platform/notices.h), which the window layer shows in a box with only OK.

#include "core/Principal.h"
#include "platform/error.h"
#include "platform/notices.h"

#include <QString>
#include <utility>

// Not enough stock in a warehouse that does not allow negative stock.
constexpr int ErrStock = 1001;
// The PDF output failed.
constexpr int ErrPdf = 1008;
// A document error: a refused lock, no current firm, a failed inner write, a
// payment-flag conflict.
constexpr int ErrDocument = 1010;

namespace TextError {
inline const QString Stock = QStringLiteral("Operació fallida. No hi ha prou STOCK!");
inline const QString PdfImpressora = QStringLiteral("Default printer: PDFCreator?");
inline const QString PdfSenseImpressora = QStringLiteral("Missing printer PDFCreator !!!!");
inline const QString PdfCreant = QStringLiteral("Creating PDF...");
inline const QString SenseEmpresa = QStringLiteral("Empresa");
inline const QString Moviments = QStringLiteral("Error en los Movimientos...");
inline const QString ActualitzarMovimentsEs =
    QStringLiteral("Error al intentar actualizar movimientos, stock ...");
inline const QString ActualitzarMovimentsCa =
    QStringLiteral("Error al intentar actualitzar movimientos, stock ...");
// Source of the payment-flag rule's own errors.
inline const QString FontFlagPagament = QStringLiteral("Flag Pagament");
} // namespace TextError

// The refusal of a lock in the interface language; empty for another index.
QString TextDocumentEnUs(int idioma);

// Another workstation's transaction kept meeting this one's: "Another
// workstation is changing these documents; try again." in the interface
// language.
QString TextConflicteEquips();

// The message a list's error routine shows: the error number, " - ", the
// description, a blank and the name of the failing routine.
inline QString& MissatgeError = Sessio.MissatgeError;

// The description as the user reads it: a lost server, a row changed under
// an update, another workstation's transaction met and a full disk in the
// interface language, any other error as raised.
QString DescripcioError(const platform::AppError& error);

// Tells the error number, the separator and the description, title
// "Pelvanor". A failure raised in place of another (RellancarError1010)
// tells that other one as the program's failure box does whoever shows it:
// its number, " - " and its description, critical icon.
void MostrarError(const platform::AppError& error, platform::notices::Icon icon,
                  const QString& separador = QStringLiteral(" - "));

// The box of a refused lock: "1010-Document en ús!", critical icon.
void MostrarErrorBloqueig(const platform::AppError& error);
// A lock refused as BloquejarPerTipus_Document refuses it.
bool RefusBloqueig(const platform::AppError& error);

// An inner routine's failure raised to the caller as error 1010 with the
// routine's own description, in place of the failure, which the handler that
// shows it tells (MostrarError); blocked input is released.
[[noreturn]] void RellancarError1010(const platform::AppError& error, const QString& descripcio,
                                     const QString& font = {});

// Runs one inner step; its failure is raised as error 1010 with the given
// description, in place of the failure.
template <class Pas> decltype(auto) AmbError1010(const QString& descripcio, Pas&& pas) {
    try {
        return pas();
    } catch (const platform::AppError& error) {
        RellancarError1010(error, descripcio);
    }
}

// What the outermost handler of a user action does with a failure it caught:
// releases blocked input and shows it once (MostrarError, with the icon
// given). Never throws.
void MostrarFallada(const platform::AppError& error,
                    platform::notices::Icon icon = platform::notices::Icon::Critical) noexcept;

// The error barrier every menu command, button, key and timer handler passes
// through: runs the handler; a failure that no window routine caught is shown
// once ("number - description", critical icon) and dropped, and the program
// goes on. Returns whether the handler ended normally. Never throws.
template <class F> bool BarreraErrors(F&& handler) noexcept {
    try {
        std::forward<F>(handler)();
        return true;
    } catch (...) {
        MostrarFallada(platform::currentError());
        return false;
    }
}
