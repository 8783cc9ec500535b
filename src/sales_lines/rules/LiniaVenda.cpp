/*
 * Prices a typed line and stores it in the lines table of whichever kind the TaulesDocument
 * describes. Preuar_LiniaVenda only calculates; AfegirLinia_Document inserts the result under the
 * next line number and brings the footer and the closed mark up to date, while
 * EscriureLinia_Document overwrites a stored line and leaves both alone. Values are keyed by
 * column root, and the kind's suffix is added when the SQL is built.
 */
#include "sales_lines/rules/LiniaVenda.h"

#include "core/Principal.h"
#include "platform/db.h"
#include "sales_lines/rules/CalcularLinia.h"

#include <QStringList>

namespace {

// The values every kind's line stores, by root, its article aside.
ColumnesLinia Valors(const LiniaVenda& l) {
    // Shared by the insert and the update, so a root added here is written by both and must exist
    // in the lines table of each kind that uses them.
    return {
        {"DESCRIPCIO", l.descripcio},
        {"COST", l.cost},
        {"UNITATS", l.unitats},
        {"PORC_MARGE", l.porcMarge},
        {"PREU_UNITARI", l.preuUnitari},
        {"PORC_IVA", l.porcIva},
        {"PORC_RE", l.porcRe},
        {"PVP", l.pvp},
        {"IMPORT_NET", l.importNet},
        {"IMPORT_BRUT", l.importBrut},
        {"MARGE", l.marge},
        {"DTE", l.dte},
    };
}

void Inserir(const TaulesDocument& t, const ColumnesLinia& valors) {
    QStringList columnes;
    QStringList marques;
    QVariantList lligats;
    // One pass fills the three lists, which keeps column, placeholder and value in step.
    for (const auto& [arrel, valor] : valors) {
        columnes << t.lin(arrel);
        marques << QStringLiteral("?");
        lligats << valor;
    }
    Connexio.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(QString::fromLatin1(t.linies), columnes.join(QStringLiteral(", ")),
                              marques.join(QStringLiteral(", "))),
                     lligats);
}

} // namespace

LiniaVenda Preuar_LiniaVenda(const LiniaTeclejada& l) {
    using namespace linia;
    // The typed unit price is first split into its net and VAT-included forms, since the
    // calculation takes both.
    const PreusUnitaris preus = PreusNet_Linia(l.preuUnitari, l.porcIva, l.porcRe);
    const LiniaCalculada v =
        CalcularLinia(l.cost, l.unitats, l.porcMarge, l.dteArticle, l.porcIva, l.porcRe, preus.net,
                      preus.pvp, l.descompte, QStringLiteral("PREU_UNITARI_PL"));
    // Cost, units and the VAT percentages are kept as typed; the margin, prices, amounts and
    // discount are those the calculation returns.
    return {.article = l.article,
            .descripcio = l.descripcio,
            .cost = l.cost,
            .unitats = l.unitats,
            .porcMarge = v[PorcMarge],
            .preuUnitari = v[PreuUnitari],
            .porcIva = l.porcIva,
            .porcRe = l.porcRe,
            .pvp = v[Pvp],
            .importNet = v[ImportNet],
            .importBrut = v[ImportBrut],
            .marge = v[Marge],
            .dte = v[Dte],
            .comanda = l.comanda,
            .liniaComanda = l.liniaComanda};
}

// AfegirLinia_Albara, AfegirLinia_Comanda, AfegirLinia_Factura and
// AfegirLinia_Pressupost.
int AfegirLinia_Document(const TaulesDocument& t, int numero, const QString& empresa,
                         const LiniaVenda& l, bool ambRecarrec,
                         const std::function<void(int linia)>& enllacar) {
    // The kind must have set passosLinia, which is null by default; the steps inside it are
    // optional and tested one by one.
    const PassosLinia& passos = *t.passosLinia;
    // Taken before the line number is computed: where the engine locks rows, a second writer waits
    // here and cannot compute the same number.
    ExigirCapcalera_Document(t, numero, empresa);
    if (passos.abans)
        passos.abans(numero, empresa, l);
    const int lin = SeguentLinia_Document(t, numero, empresa);
    ColumnesLinia valors{
        {"NUMALB", numero}, {"EMPRESA", empresa}, {"LIN", lin}, {"ARTICLE", l.article}};
    valors += Valors(l);
    // The kind's own columns are added to the common ones, so they must not repeat a root already
    // in the list.
    if (passos.columnes)
        valors += passos.columnes(l);
    Inserir(t, valors);
    // The footer is rebuilt from the stored lines, so the new line has to be inserted first.
    RecalcularPeu_Document(t, numero, empresa, ambRecarrec);
    Obrir_Document(t, numero, empresa);
    // The link needs the line number, known only now; it runs before the kind's closing step.
    if (enllacar)
        enllacar(lin);
    if (passos.despres)
        passos.despres(numero, empresa, l);
    return lin;
}

void EscriureLinia_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa,
                            int linia, const LiniaVenda& l) {
    ExigirCapcalera_Document(t, numero, empresa);
    // The article and the kind's own columns are not among these values, so the stored line keeps
    // them.
    const ColumnesLinia valors = Valors(l);
    QStringList columnes;
    QVariantList lligats;
    for (const auto& [arrel, valor] : valors) {
        columnes << t.lin(arrel) + QStringLiteral(" = ?");
        lligats << valor;
    }
    // The key values follow the new ones, in the order of the WHERE placeholders: number, firm,
    // line.
    lligats << numero << empresa << linia;
    Connexio.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4 = ? AND %5 = ?")
                         .arg(QString::fromLatin1(t.linies), columnes.join(QStringLiteral(", ")),
                              t.lin("NUMALB"), t.lin("EMPRESA"), t.lin("LIN")),
                     lligats);
}
