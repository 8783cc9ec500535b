/*
 * Turns a caught AppError into text the user can read and hands it over as a notice.
 * DescripcioError picks the wording, MostrarError puts the number in front and posts it, and
 * MostrarFallada wraps that for handlers that must not throw. RellancarError1010 works the other
 * way: it raises a new error that carries the first one inside, and MostrarError later unpacks it,
 * so the user reads the original failure. The texts follow the current interface language.
 */
#include "core/Errors.h"

#include "core/M_Idiomes.h"
#include "platform/diskfull.h"

using platform::AppError;
namespace notices = platform::notices;

QString TextDocumentEnUs(int idioma) {
    switch (idioma) {
    case 0:
        return QStringLiteral("Document en ús!");
    case 1:
        return QStringLiteral("Documento en uso!");
    case 2:
        return QStringLiteral("Document is locked!");
    default:
        return {};
    }
}

QString TextConflicteEquips() {
    return TextIdioma("Un altre equip està canviant aquests documents; torneu-ho a provar.",
                      "Otro equipo está cambiando estos documentos; vuelva a intentarlo.",
                      "Another workstation is changing these documents; try again.");
}

// The cause is tested before the number, so a conflict, a full disk or a lost connection gets its
// own text whatever number came with it. The conflict text stands alone; the other two add the
// raised description in brackets on a second line.
QString DescripcioError(const AppError& error) {
    if (error.cause() == AppError::Cause::Conflict)
        return TextConflicteEquips();
    if (platform::isDiskFull(error))
        return TextIdioma("El disc de la base de dades és ple: el que aquesta ordre havia de desar "
                          "no s'ha desat. Feu-hi lloc i torneu-la a fer.",
                          "El disco de la base de datos está lleno: lo que esta orden debía "
                          "guardar no se ha guardado. Libere espacio y repítala.",
                          "The database's disk is full: what this command was to save was not "
                          "saved. Make room on it and do it again.") +
               QStringLiteral("\r\n(") + error.description() + QLatin1Char(')');
    if (error.cause() == AppError::Cause::ConnectionLost)
        return TextIdioma(
                   "El servidor de la base de dades no ha respost (s'ha reiniciat o aturat, o "
                   "la xarxa ha fallat): el que aquesta ordre havia de desar no s'ha desat. El "
                   "programa s'hi torna a connectar tot sol a la propera ordre, quan el servidor "
                   "respongui; llavors torneu-la a fer.",
                   "El servidor de la base de datos no ha respondido (se ha reiniciado o "
                   "parado, o la red ha fallado): lo que esta orden debía guardar no se ha "
                   "guardado. El programa se vuelve a conectar solo en la próxima orden, cuando "
                   "el servidor responda; entonces repítala.",
                   "The database server did not answer (it was restarted or stopped, or the "
                   "network failed): what this command was to save was not saved. The program "
                   "connects again by itself at the next command, once the server answers; then "
                   "do it again.") +
               QStringLiteral("\r\n(") + error.description() + QLatin1Char(')');
    // The recordset's own text is shown in the interface language; a routine
    // that says more in its own words is shown as it says it.
    if (error.number() != platform::err::RowChanged ||
        error.description() != QLatin1String("Row cannot be located for updating. Some values "
                                             "may have been changed since it was last read."))
        return error.description();
    // Reached only when both the number and the exact English sentence match. A RowChanged error
    // with any other wording has already returned its own description above.
    return TextIdioma("No es troba la fila per actualitzar-la: un altre equip pot haver-ne "
                      "canviat o esborrat els valors des que es va llegir.",
                      "No se encuentra la fila para actualizarla: otro equipo puede haber "
                      "cambiado o eliminado sus valores desde que se leyó.",
                      "Row cannot be located for updating. Some values may have been changed "
                      "since it was last read.");
}

void MostrarError(const AppError& error, notices::Icon icon, const QString& separador) {
    // The caller's icon and separator are dropped here: the carried error is shown with the
    // critical icon and the default " - ". If that one was itself raised in place, the call
    // repeats until it reaches one that was not.
    if (error.raisedInPlace()) {
        MostrarError(error.told(), notices::Icon::Critical);
        return;
    }
    notices::post({QString::number(error.number()) + separador + DescripcioError(error),
                   QStringLiteral("Pelvanor"), icon});
}

void MostrarErrorBloqueig(const AppError& error) {
    MostrarError(error, notices::Icon::Critical, QStringLiteral("-"));
}

bool RefusBloqueig(const AppError& error) {
    // The lock refusal is recognised by its text, since other failures share number 1010. The
    // match holds only while IdiomaActual is the language the error was raised in, so the raising
    // code must take its text from TextDocumentEnUs too.
    return error.number() == ErrDocument && error.description() == TextDocumentEnUs(IdiomaActual);
}

void RellancarError1010(const AppError& error, const QString& descripcio, const QString& font) {
    // Input is released before the throw, because nothing after the throw runs in this function.
    notices::releaseInput();
    throw AppError(ErrDocument, descripcio, font, error);
}

void MostrarFallada(const AppError& error, notices::Icon icon) noexcept {
    // The function is noexcept, so an exception leaving it would end the program; releasing input,
    // building the text and posting the notice all stay inside the try.
    try {
        notices::releaseInput();
        MostrarError(error, icon);
    } catch (...) {
        // Nothing is left to show it with.
    }
}
