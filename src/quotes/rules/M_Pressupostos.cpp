/*
 * Holds the rules of quotes over the main database. Two constant descriptions, TipusPressupost and
 * TaulesPressupost, name the quote's tables, field suffixes and callbacks, and many routines just
 * pass them to the shared document functions. The code written out here deals with acceptance: a
 * line's ESTAT_PL decides whether it may be deleted or edited, and the lines together decide the
 * header's ESTAT_PC. After lines change, ActualitzarEstat_Pressupost has to be called to bring the
 * header into step.
 */
#include "quotes/rules/M_Pressupostos.h"

#include "core/EditorsOberts.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"

#include <algorithm>

const TipusDocument TipusPressupost{
    BloqueigPressupost,
    "F_Pressupost",
    "F_PressupostosM",
    "F_PressupostosS",
    {"Pressupost", "Presupuesto", "Quote"},
    "PRESSUPOSTCAP",
    "PC",
    "PRESSUPOSTLIN",
    "PL",
    "PRESSUPOSTPEU",
    "PP",
    nullptr,
    &EstatSessio::Permis_Pressupostos,
    {{"PRESSUPOSTCAP", {"IVA_PC", "RE_PC", "ESTAT_PC"}}, {"PRESSUPOSTLIN", {"ESTAT_PL"}}},
    {{"CLIENTS", "CLIENT"},
     {"EMPRESES", "EMPRESA"},
     {"ARTICLES", "ARTICLE", ReferenciaDocument::Linies},
     {"IVAS", "TIPUS_IVA", ReferenciaDocument::Peu}},
    EsborrarBuit_Pressupost};
// Stands after TipusPressupost because globals in one file are initialised in the order they are
// defined. PassosLinia_Pressupost may come later, as only its address is taken.
const TaulesDocument TaulesPressupost{TipusPressupost, false, true, &PassosLinia_Pressupost};

int Crear_Pressupost(const QDate& avui) {
    return Crear_Document(TaulesPressupost, avui);
}

int SeguentNumero_Pressupost(const QString& empresa) {
    return SeguentNumero_Document(TaulesPressupost, empresa);
}

int SeguentLinia_Pressupost(int numero, const QString& empresa) {
    return SeguentLinia_Document(TaulesPressupost, numero, empresa);
}

void EsborrarLiniaNoAcceptada_Pressupost(int numero, const QString& empresa, int linia) {
    // In SQL a NULL never equals 0, so without the IS NULL test a line with no state could not be
    // deleted, though the other routines read it as not accepted.
    Connexio.execute(QStringLiteral("DELETE FROM PRESSUPOSTLIN WHERE NUMALB_PL = ? AND "
                                    "EMPRESA_PL = ? AND LIN_PL = ? AND "
                                    "(ESTAT_PL = 0 OR ESTAT_PL IS NULL)"),
                     {numero, empresa, linia});
}

double TotalBrut_Pressupost(int numero, const QString& empresa) {
    return TotalBrut_Document(TaulesPressupost, numero, empresa);
}

bool EstatLinia_Pressupost(int numero, const QString& empresa, int linia) {
    const QVariant estat =
        Connexio.scalar(QStringLiteral("SELECT ESTAT_PL FROM PRESSUPOSTLIN WHERE NUMALB_PL = ? AND "
                                       "EMPRESA_PL = ? AND LIN_PL = ?"),
                        {numero, empresa, linia});
    return ValorNoNul(estat, 0).toInt() != 0;
}

bool LiniesAcceptades_Pressupost(int numero, const QString& empresa) {
    const QVector<QVariantList> linies = Connexio.selectRows(
        QStringLiteral("SELECT ESTAT_PL FROM PRESSUPOSTLIN WHERE NUMALB_PL = ? AND EMPRESA_PL = ?"),
        {numero, empresa});
    // The empty test is needed because all_of is true for an empty range, which would close a
    // quote without lines. States -1 and -1 give true, -1 and 0 give false.
    return !linies.isEmpty() &&
           std::all_of(linies.cbegin(), linies.cend(), [](const QVariantList& linia) {
               return ValorNoNul(linia.at(0), 0).toInt() != 0;
           });
}

int EstatEdicio_Pressupost(int numero, const QString& empresa) {
    const QVariant estat = Connexio.scalar(
        QStringLiteral("SELECT ESTAT_PC FROM PRESSUPOSTCAP WHERE NUMALB_PC = ? AND EMPRESA_PC = ?"),
        {numero, empresa});
    // The header is tested first, so a closed quote gives 2 even when some of its lines also have
    // a COMANDA_PL.
    if (ValorNoNul(estat, 0).toInt() != 0)
        return 2;
    // This state looks at COMANDA_PL, not at ESTAT_PL. A NULL there fails the comparison and is
    // not counted.
    const int acceptades =
        Connexio
            .scalar(QStringLiteral("SELECT COUNT(*) FROM PRESSUPOSTLIN WHERE NUMALB_PL = ? AND "
                                   "EMPRESA_PL = ? AND COMANDA_PL <> 0"),
                    {numero, empresa})
            .toInt();
    return acceptades > 0 ? 1 : 0;
}

bool Existeix_Pressupost(int numero, const QString& empresa) {
    return Existeix_Document(TaulesPressupost, numero, empresa);
}

bool TeLinies_Pressupost(int numero, const QString& empresa) {
    return TeLinies_Document(TaulesPressupost, numero, empresa);
}

double RecalcularPeu_Pressupost(int numero, const QString& empresa, bool ambRecarrec,
                                const std::function<void()>& despresGrup) {
    return RecalcularPeu_Document(TaulesPressupost, numero, empresa, ambRecarrec, despresGrup);
}

void ActualitzarEstat_Pressupost(int numero, const QString& empresa) {
    // Closed is stored as -1 and open as 0; readers should test for nonzero, as the code here
    // does, not for 1.
    Connexio.execute(QStringLiteral("UPDATE PRESSUPOSTCAP SET ESTAT_PC = ? WHERE NUMALB_PC = ? AND "
                                    "EMPRESA_PC = ?"),
                     {LiniesAcceptades_Pressupost(numero, empresa) ? -1 : 0, numero, empresa});
    // The notice goes out on each call, even when the stored state stays the same.
    AvisarCanvi_Document(TipusPressupost, numero, empresa);
}

// Takes the number as text to fit the callback slot in TipusPressupost; toInt turns text that is
// not a number into 0.
bool EsborrarBuit_Pressupost(const QString& numero, const QString& empresa) {
    return EsborrarBuit_Document(TaulesPressupost, numero.toInt(), empresa);
}

// The read-only test ignores the row it is given and asks the database, so a line accepted since
// the row was loaded is seen as accepted.
const PassosLinia PassosLinia_Pressupost{
    .columnes =
        [](const LiniaVenda&) {
            return ColumnesLinia{{"ESTAT", 0}};
        },
    .ambAcceptar = true,
    .nomesLectura = [](int numero, const QString& empresa, int linia,
                       const FilaLinia&) { return EstatLinia_Pressupost(numero, empresa, linia); }};
