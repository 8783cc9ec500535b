#include "purchases/rules/LlistaAlbCompres.h"

#include "purchases/rules/M_AlbCompres.h"

ConsultaSql SqlLlista_AlbCompra(const FiltresDocument& filtres) {
    // Listed with the supplier's name from the suppliers' table.
    TaulesLlistaDocument taules = TaulesAlbCompra.llista();
    taules.soci = "PROVEIDOR";
    taules.taulaSocis = "PROVEIDORS";
    taules.clauSocis = "NIF_PRO";
    taules.nomSocis = "RAO_SOCIAL_PRO";
    taules.numeroText = true;
    return SqlLlista_Document(taules, filtres);
}
