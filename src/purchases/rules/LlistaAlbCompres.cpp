#include "purchases/rules/LlistaAlbCompres.h"

ConsultaSql SqlLlista_AlbCompra(const FiltresDocument& filtres) {
    return SqlLlista_Document({.capcalera = "ALBCOMPRACAP",
                               .sufixCap = "ACC",
                               .linies = "ALBCOMPRALIN",
                               .sufixLin = "ACL",
                               .soci = "PROVEIDOR",
                               .taulaSocis = "PROVEIDORS",
                               .clauSocis = "NIF_PRO",
                               .nomSocis = "RAO_SOCIAL_PRO",
                               .numeroText = true},
                              filtres);
}
