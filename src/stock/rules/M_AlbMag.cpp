/*
 * Creates, reads and deletes transfer notes and keeps the stock in step with their lines.
 * AfegirLinia_AlbMag inserts a line and calls Traspas_Magatzems with sign 1; EsborrarLinia_AlbMag
 * deletes one and calls it with -1, so the second undoes the first when article, units and
 * warehouses are the same. EsborrarNota_AlbMag sends the note's lines through
 * EsborrarLinia_AlbMag. Numbering and the existence checks are left to shared document functions,
 * which learn the tables from TaulesAlbMag.
 */
#include "stock/rules/M_AlbMag.h"

#include "catalogue/rules/M_Articles.h"
#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/SiNoDocuments.h"
#include "core/Transaccio.h"
#include "stock/rules/M_Magatzems.h"
#include "stock/rules/M_Stock.h"

#include <QScopeGuard>
#include <QVector>

using platform::AppError;

// The values are matched to the fields of TipusDocument by position alone, so the nullptr entries
// must keep their places: dropping one would shift those after it.
const TipusDocument TipusAlbMag{
    BloqueigAlbMag,
    "F_AlbMag",
    "F_AlbMagM",
    "F_AlbMagS",
    {"Albarà entre magatzems", "Albarán entre almacenes", "Transfer note"},
    "ALBALMCAP",
    "AAC",
    "ALBALMLIN",
    "AAL",
    nullptr,
    nullptr,
    nullptr,
    &EstatSessio::Permis_Albarans,
    {{"ALBALMCAP", {"ESTAT_AAC"}}},
    {{"ALMACENES", "ORI"},
     {"ALMACENES", "DEST"},
     {"EMPRESES", "EMPRESA"},
     {"ARTICLES", "ARTICLE", ReferenciaDocument::Linies}},
    [](const QString& numero, const QString& empresa) {
        // The number arrives as text; toInt gives 0 when it is not a number, and the delete then
        // looks for note 0.
        return EsborrarBuit_AlbMag(numero.toInt(), empresa);
    }};
// Must stay below TipusAlbMag: it is built from it, and globals of one file are initialised in the
// order of their definitions.
const TaulesDocument TaulesAlbMag{TipusAlbMag};

namespace {

// Why one end of a note cannot be the warehouse of that code (magatzem: its
// code as the table holds it, empty for none) while the other end is altre.
std::optional<QString> Refus(const QString& codi, const QString& magatzem, const QString& altre) {
    // Tested before the comparison, because two unknown warehouses are both empty and would
    // otherwise be reported as the same one.
    if (magatzem.isEmpty())
        return TextIdioma("El magatzem %1 no existeix!", "El almacén %1 no existe!",
                          "Warehouse %1 does not exist!")
            .arg(codi);
    // The callers pass both codes as the table holds them, not as typed, so two spellings that the
    // database takes for one code are still caught.
    if (magatzem == altre)
        return TextIdioma("L'origen i el destí han de ser magatzems diferents!",
                          "El origen y el destino deben ser almacenes distintos!",
                          "The origin and the destination must be different warehouses!");
    return std::nullopt;
}

} // namespace

// The number is the firm's highest + 1 (SeguentNumero_AlbMag, the shared
// SeguentNumero_Document).
int Crear_AlbMag(const QDate& avui, const std::function<void(int numero)>& abansInsercio) {
    if (EmpresaActual.isEmpty())
        throw AppError(ErrDocument, TextError::SenseEmpresa);
    // The insert step can run several times, each time with another number, so it must hold
    // nothing that cannot be repeated.
    return InserirNumerat_Document(
        TaulesAlbMag, EmpresaActual,
        [&](int numero) {
            if (abansInsercio)
                abansInsercio(numero);
            InserirAmbSiNo_Document(TipusAlbMag, QStringLiteral("ALBALMCAP"),
                                    {QStringLiteral("NUMALB_AAC"), QStringLiteral("EMPRESA_AAC"),
                                     QStringLiteral("EMP_DESC_AAC"), QStringLiteral("DATA_AAC")},
                                    {numero, EmpresaActual, NomEmpresaActual, DataSQL(avui)});
        },
        kIntentsNumeroAlbMag);
}

int SeguentLinia_AlbMag(int numero, const QString& empresa) {
    return SeguentLinia_Document(TaulesAlbMag, numero, empresa);
}

bool Existeix_AlbMag(int numero, const QString& empresa) {
    return Existeix_Document(TaulesAlbMag, numero, empresa);
}

bool TeLinies_AlbMag(int numero, const QString& empresa) {
    return TeLinies_Document(TaulesAlbMag, numero, empresa);
}

// The test for lines is part of the DELETE itself, which leaves no gap between a check and the
// delete. False means either that the note does not exist or that it still has lines.
bool EsborrarBuit_AlbMag(int numero, const QString& empresa) {
    return Connexio.execute(QStringLiteral("DELETE FROM ALBALMCAP WHERE NUMALB_AAC = ? AND "
                                           "EMPRESA_AAC = ? AND NOT EXISTS (SELECT 1 FROM "
                                           "ALBALMLIN WHERE NUMALB_AAL = NUMALB_AAC AND "
                                           "EMPRESA_AAL = EMPRESA_AAC)"),
                            {numero, empresa}) > 0;
}

double TotalBrut_AlbMag(int numero, const QString& empresa) {
    const QVariant suma = Connexio.scalar(QStringLiteral("SELECT SUM(IMPORT_BRUT_AAL) FROM "
                                                         "ALBALMLIN WHERE NUMALB_AAL = ? AND "
                                                         "EMPRESA_AAL = ?"),
                                          {numero, empresa});
    // SUM over no rows gives Null, not 0.
    return suma.isNull() ? 0.0 : Arrodonir(suma.toDouble(), 2);
}

void EsborrarNota_AlbMag(int numero, const QString& empresa) {
    // Read before the deletion starts: the header goes too, and each line needs both warehouses to
    // move its units back.
    const QVariantList capcalera =
        Connexio.firstRow(QStringLiteral("SELECT ORI_AAC, DEST_AAC FROM ALBALMCAP WHERE "
                                         "NUMALB_AAC = ? AND EMPRESA_AAC = ?"),
                          {numero, empresa});
    const QString origen = capcalera.value(0).toString();
    const QString desti = capcalera.value(1).toString();
    EsborrarDesfent_Document(TaulesAlbMag, numero, empresa, [&](const LiniaDesfer& l) {
        EsborrarLinia_AlbMag(numero, empresa, l.linia, l.article, l.unitats, origen, desti);
    });
}

// Article, units and warehouses are taken from the caller and not compared with the stored line.
// They must be the ones the line was written with, or the stock moved back will not match what was
// moved.
void EsborrarLinia_AlbMag(int numero, const QString& empresa, int linia, const QString& article,
                          double unitats, const QString& origen, const QString& desti) {
    const bool controlaStock = ControlaStock_Article(article);
    Connexio.execute(QStringLiteral("DELETE FROM ALBALMLIN WHERE NUMALB_AAL = ? AND "
                                    "EMPRESA_AAL = ? AND LIN_AAL = ?"),
                     {numero, empresa, linia});
    // For a line of 5 units, sign -1 gives the origin 5 back and takes 5 from the destination.
    Traspas_Magatzems(-1, article, controlaStock, origen, desti, unitats, numero);
}

std::optional<QString> MagatzemRefusat_AlbMag(const QString& codi, const QString& altre) {
    // An empty altre skips its look-up and stays empty; it cannot equal a code that was found, so
    // only the existence of codi is tested.
    return Refus(codi, Codi_Magatzem(codi), altre.isEmpty() ? QString() : Codi_Magatzem(altre));
}

int AfegirLinia_AlbMag(int numero, const QString& empresa, const NovaLiniaAlbMag& l,
                       const QString& origen, const QString& desti) {
    const QString magatzemOrigen = Codi_Magatzem(origen);
    const QString magatzemDesti = Codi_Magatzem(desti);
    // Both ends are judged before the first write. When both are wrong, the origin's refusal is
    // the one raised.
    for (const auto& refus : {Refus(origen, magatzemOrigen, magatzemDesti),
                              Refus(desti, magatzemDesti, magatzemOrigen)})
        if (refus)
            throw AppError(ErrDocument, *refus);
    const int linia = SeguentLinia_AlbMag(numero, empresa);
    Connexio.execute(
        QStringLiteral("INSERT INTO ALBALMLIN (NUMALB_AAL, EMPRESA_AAL, LIN_AAL, "
                       "ARTICLE_AAL, DESCRIPCIO_AAL, UNITATS_AAL, PVP_AAL, "
                       "IMPORT_BRUT_AAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {numero, empresa, linia, l.article, l.descripcio, l.unitats, l.pvp, l.importBrut});
    // The line is already inserted here. If the stock engine refuses the move, the error passes
    // straight through, and it is the caller's rollback that removes the line.
    Traspas_Magatzems(1, l.article, ControlaStock_Article(l.article), origen, desti, l.unitats,
                      numero);
    return linia;
}

bool ControlaStock_Article(const QString& codi) {
    // Only the exact text "-1" counts as yes; value() gives an empty text when the record lacks
    // the field, which counts as no.
    return LlegirArticle_Codi(codi).value(ArtStock) == QLatin1String("-1");
}

ConsultaSql SqlCapcalera_AlbMag(int numero, const QString& empresa) {
    return {QStringLiteral("SELECT * FROM ALBALMCAP WHERE NUMALB_AAC = ? AND EMPRESA_AAC = ?"),
            {numero, empresa}};
}

ConsultaSql SqlLinies_AlbMag(int numero, const QString& empresa) {
    return {
        QStringLiteral("SELECT NUMALB_AAL, EMPRESA_AAL, LIN_AAL, ARTICLE_AAL, DESCRIPCIO_AAL, "
                       "PVP_AAL, UNITATS_AAL, IMPORT_BRUT_AAL FROM ALBALMLIN WHERE NUMALB_AAL = ? "
                       "AND EMPRESA_AAL = ? ORDER BY LIN_AAL"),
        {numero, empresa}};
}
