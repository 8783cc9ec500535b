/*
 * Fills the delivery note's print table with purchase lines, so that both documents share one
 * print path.
 */
#include "purchases/rules/ImpressioAlbCompra.h"

#include "delivery_notes/rules/M_Albarans.h"

// Holds only addresses and literals; constinit makes the compiler reject an initialiser that would
// have to run at start-up.
constinit const DadesImpressio DadesImpressioAlbCompra{.taules = &TaulesAlbara,
                                                       .taulaImpressio = "ALBARALIN_VALORAT_IMPR",
                                                       .prefixPdf = ""};

void OmplirImpressio_AlbCompra(const QString& numero, const QString& empresa) {
    // Target and selected columns pair by position, so COST_ACL lands in PREU_UNITARI_AL; change
    // both lists together.
    CopiarImpressio_Document(
        DadesImpressioAlbCompra,
        {QStringLiteral("LIN_AL"), QStringLiteral("ARTICLE_AL"), QStringLiteral("DESCRIPCIO_AL"),
         QStringLiteral("UNITATS_AL"), QStringLiteral("PREU_UNITARI_AL"),
         QStringLiteral("TOTAL_IMPORT_AL")},
        {QStringLiteral("SELECT LIN_ACL, ARTICLE_ACL, DESCRIPCIO_ACL, UNITATS_ACL, COST_ACL, "
                        "IMPORT_NET_ACL FROM ALBCOMPRALIN WHERE NUMALB_ACL = ? AND EMPRESA_ACL = ? "
                        "ORDER BY LIN_ACL"),
         {numero, empresa}});
}
