/*
 * Turns the transfer-note filters into a query: the frame takes number, dates, article and
 * description, and the lambda adds origin and destination.
 */
#include "stock/rules/LlistaAlbMag.h"

#include "platform/like.h"
#include "stock/rules/M_AlbMag.h"

ConsultaSql ConsultaLlistat_AlbMag(const FiltresAlbMag& f) {
    const TaulesLlistaDocument taules = TaulesAlbMag.llista();
    const MarcLlista marc{
        taules,
        ColumnesCap(taules, {"NUMALB", "DATA", "ORI", "DEST", "OBSR", "IMPORT", "ESTAT"}),
        f.numeroDesde,
        f.numeroFins,
        f.dataDesde,
        f.dataFins,
        f.article,
        f.descripcio};
    return marc.construir([&](Condicions& condicions) {
        // An inactive filter adds no condition, so a note whose ORI_AAC is Null stays listed; a
        // LIKE would drop it.
        if (FiltreActiu(f.origen))
            condicions.afegir(QStringLiteral("ORI_AAC LIKE ?") + platform::likeEscape,
                              {Conte(f.origen)});
        if (FiltreActiu(f.desti))
            condicions.afegir(QStringLiteral("DEST_AAC LIKE ?") + platform::likeEscape,
                              {Conte(f.desti)});
    });
}
