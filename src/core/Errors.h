#pragma once

// The errors the program raises itself, their texts, and how a failure is
// told once however many handlers it passes through. A failure is handed to
// the user as a notice (platform/notices.h), which the window layer shows in
// a box with only OK.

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

// The current failure has already been told, in the session's state.
inline bool& ErrorMostrat = Sessio.ErrorMostrat;

// The message a list's error routine shows: the error number, " - ", the
// description, a blank and the name of the failing routine.
inline QString& MissatgeError = Sessio.MissatgeError;

// The description as the user reads it: a lost server, a row changed under
// an update, another workstation's transaction met and a full disk in the
// interface language, any other error as raised.
QString DescripcioError(const platform::AppError& error);

// Tells the error number, the separator and the description, title
// "Pelvanor".
void MostrarError(const platform::AppError& error, platform::notices::Icon icon,
                  const QString& separador = QStringLiteral(" - "));

// The box of a refused lock: "1010-Document en ús!", critical icon.
void MostrarErrorBloqueig(const platform::AppError& error);
// A lock refused as BloquejarPerTipus_Document refuses it.
bool RefusBloqueig(const platform::AppError& error);

// Releases blocked input; shows the failure unless ErrorMostrat says it has
// been shown, and sets ErrorMostrat.
void MostrarErrorUnCop(const platform::AppError& error, platform::notices::Icon icon);

// An inner routine's failure: shown once (critical icon), then raised to the
// caller as error 1010 with the routine's own description.
[[noreturn]] void RellancarError1010(const platform::AppError& error, const QString& descripcio,
                                     const QString& font = {});

// Runs one inner step; its failure is shown once and raised as error 1010 with
// the given description.
template <class Pas> decltype(auto) AmbError1010(const QString& descripcio, Pas&& pas) {
    try {
        return pas();
    } catch (const platform::AppError& error) {
        RellancarError1010(error, descripcio);
    }
}

// What the barrier does with a failure: shown once unless ErrorMostrat says it
// has been, then ErrorMostrat is cleared for the next action. Never throws.
void MostrarFallada(const platform::AppError& error) noexcept;

// The error barrier every menu command, button, key and timer handler passes
// through: runs the handler; a failure that no window routine showed is shown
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

// The outer handler of one user action: ErrorMostrat is clear when it starts
// and again when it ends, whichever way it ends.
class AccioUsuari {
public:
    AccioUsuari() { ErrorMostrat = false; }
    ~AccioUsuari() { ErrorMostrat = false; }
    AccioUsuari(const AccioUsuari&) = delete;
    AccioUsuari& operator=(const AccioUsuari&) = delete;
};
