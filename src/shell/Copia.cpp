/*
 * Runs the backup command from the main window with the application's databases closed.
 * Copia_Seguretat first checks for open windows and asks the user, and up to that point nothing
 * has changed. It then closes recordsets and connections, disables the main window, runs the
 * external program and undoes those steps in reverse. Errors of the platform's type from any step
 * end in its one handler, which reopens the connections and enables the window again.
 */
#include "shell/Copia.h"

#include "core/Connexions.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/RecordsetsOberts.h"
#include "core_ui/EditorsDocument.h"
#include "platform/error.h"
#include "platform/process.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "shell/Principal.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QStandardPaths>

namespace dialogs = platform::dialogs;
using platform::AppError;

namespace {

// Only an explicit Yes goes on; another answer makes Copia_Seguretat return with the databases
// still open.
bool Confirmar() {
    const QString pregunta = TextIdioma(
        "El programari NO hauria d'estar en ús en cap terminal per fer la còpia "
        "correctament.\r\nEls arxius oberts no es copien.\r\nSegur d'executar la còpia de "
        "seguretat?",
        "El programa NO debería estar en uso en ningún terminal para hacer la copia "
        "correctamente.\r\nLos archivos abiertos no se copian.\r\n¿Seguro de ejecutar la "
        "copia de seguridad?",
        "The program should NOT be in use at any terminal to backup correctly.\r\nOpen "
        "files are not copied.\r\nAre you sure to execute backup?");
    return dialogs::show(pregunta, QStringLiteral("Pelvanor"), dialogs::Yes | dialogs::No) ==
           dialogs::Yes;
}

// Looks in two places, because a window may be a child of the main window's MDI area or a
// top-level window of its own.
bool HiHaFinestresObertes() {
    if (FormulariPrincipal && !FormulariPrincipal->area()->subWindowList().isEmpty())
        return true;
    // Hidden top-level widgets are passed over, since Qt keeps menus and other unseen widgets in
    // this list. Without a main window, any visible one counts as open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != FormulariPrincipal.data())
            return true;
    return false;
}

// The backup program makes no backup of a main database on a server without
// pg_dump; the user reads why in the interface language.
void ExigirPgDump() {
    // A main database kept in a file needs no pg_dump, so the search of the PATH happens only for
    // a server address.
    if (platform::Connection::isServerAddress(BaseDades) &&
        QStandardPaths::findExecutable(QStringLiteral("pg_dump")).isEmpty())
        throw AppError(
            platform::err::FileNotFound,
            TextIdioma("La base de dades principal és en un servidor PostgreSQL i en aquest equip "
                       "no hi ha pg_dump: no s'ha fet cap còpia. Instal·leu-hi el client de "
                       "PostgreSQL (el paquet postgresql-client) o feu servir la còpia del "
                       "mateix servidor.",
                       "La base de datos principal está en un servidor PostgreSQL y en este "
                       "equipo no está pg_dump: no se ha hecho ninguna copia. Instale el cliente "
                       "de PostgreSQL (el paquete postgresql-client) o use la copia del propio "
                       "servidor.",
                       "The main database is on a PostgreSQL server and pg_dump is not "
                       "installed here: no backup was made. Install PostgreSQL's client (the "
                       "package postgresql-client), or rely on the server's own backup."));
}

// Runs the backup program; the folder it wrote the copy into.
QString ExecutarArkelsat() {
    // Checked before the program starts, so the user gets the translated explanation rather than
    // the program's own error.
    ExigirPgDump();
    const QString programa = QDir(CarpetaCopia).filePath(QStringLiteral("Arkelsat"));
    QString errors;
    QString carpeta;
    const int codi = platform::process::runAndWait(programa, {}, CarpetaCopia, &errors, &carpeta);
    // The exit code becomes the error's number and the collected error text its description; the
    // program's name stands in when it wrote none, so the box is not left without a text.
    if (codi != 0)
        throw AppError(codi, errors.isEmpty() ? QStringLiteral("Arkelsat") : errors);
    return carpeta;
}

void MostrarCopiaFeta(const QString& carpeta) {
    dialogs::show(TextIdioma("Còpia de seguretat feta a:\n", "Copia de seguridad hecha en:\n",
                             "Backup written to:\n") +
                      carpeta,
                  QStringLiteral("Pelvanor"), dialogs::Ok, dialogs::Icon::Information);
}

// Does nothing when there is no main window, so both the normal path and the error handler may
// call it freely.
void Habilitar(bool enabled) {
    if (FormulariPrincipal)
        FormulariPrincipal->setEnabled(enabled);
}

} // namespace

// An open window is refused before the question: answering it would be for
// nothing.
void Copia_Seguretat() {
    try {
        if (HiHaFinestresObertes()) {
            dialogs::show(TextIdioma("Tanca tots els formularis oberts!",
                                     "¡Cierre los formularios que tenga abiertos!",
                                     "Close all forms!"),
                          QStringLiteral("Pelvanor"), dialogs::Ok, dialogs::Icon::Critical);
            return;
        }
        if (!Confirmar())
            return;
        // Recordsets go before the connections they read through.
        TancarRecordsetsGlobals();
        TancarRecordsetsRegistrats();
        TancarConnexions();
        // While the program runs the connections are closed, so the main window must not start a
        // command that needs them. It is enabled again only after ObrirConnexions.
        Habilitar(false);
        const QString carpeta = ExecutarArkelsat();
        ObrirConnexions();
        Habilitar(true);
        MostrarCopiaFeta(carpeta);
    } catch (const AppError& error) {
        // The error may come before or after the connections were closed, or from reopening them,
        // so the handler tries to open them in each case.
        dialogs::show(error.numberAndDescription(), QStringLiteral("Còpia"), dialogs::Ok,
                      dialogs::Icon::Critical);
        // A second failure gets its own box instead of leaving the handler, so the line that
        // enables the main window is still reached and the user can at least close the program.
        try {
            ObrirConnexions();
        } catch (const AppError& again) {
            dialogs::show(again.numberAndDescription(), QStringLiteral("Còpia"), dialogs::Ok,
                          dialogs::Icon::Critical);
        }
        Habilitar(true);
    }
}
