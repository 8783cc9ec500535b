/*
 * Builds a summary query from the payments list's query, runs it and, when it yields a row, passes
 * the open recordset on to become a workbook that the desktop opens. Exceptions on that path end
 * in the outer function, while a desktop that cannot open the file reports it through a callback.
 */
#include "payments/ExportarPagaments.h"

#include "core/Errors.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "platform/db.h"
#include "platform_ui/desktop.h"
#include "platform_ui/dialogs.h"

#include <QDir>

using platform::AppError;

QString ExportarExcel_Pagaments(platform::Recordset& resum, const CriterisPagaments& criteris) {
    const QString path = LlibreResum_Pagaments(resum, criteris);
    if (path.isEmpty())
        return {};
    // The workbook is written: when the desktop has no program for it, the
    // box says where, for the user to open it.
    platform::desktop::openFile(path, [path](bool opened) {
        // The lambda holds its own copy of the path, so the text stays valid even when the answer
        // comes after this function has returned.
        if (!opened)
            MostrarError(
                AppError(platform::err::FileAccess,
                         TextIdioma("El llibre s'ha desat a %1, però l'escriptori no té cap "
                                    "programa per obrir-lo.",
                                    "El libro se ha guardado en %1, pero el escritorio no tiene "
                                    "ningún programa para abrirlo.",
                                    "The workbook was saved to %1, but the desktop has no "
                                    "program to open it.")
                             .arg(QDir::toNativeSeparators(path))),
                platform::dialogs::Icon::None);
    });
    return path;
}

void ExportarResum_Pagaments(const ConsultaSql& llista, const CriterisPagaments& criteris) {
    try {
        const ConsultaSql sql = SqlResum_Pagaments(llista);
        platform::Recordset resum(Connexio, sql.text, sql.valors);
        resum.open();
        if (resum.recordCount() > 0)
            ExportarExcel_Pagaments(resum, criteris);
    } catch (...) {
        // The box is the only sign of a failure: the function returns nothing, so its caller
        // cannot tell an export from an empty summary.
        MostrarError(platform::currentError(), platform::dialogs::Icon::None);
    }
}
