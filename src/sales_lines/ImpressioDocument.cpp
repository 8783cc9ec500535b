/*
 * Fills a kind's report layout from the local print table and sends it to the print dialog or a
 * PDF file. Imprimir_Document passes a lambda to ImprimirTaula_Document, whose frame checks the
 * footer, translates the layout, opens the table and empties it, while the lambda sets the
 * captions and picks the output. The table must be filled beforehand. The layout is one object
 * reused from print to print, so whatever varies has to be set again on each run.
 */
#include "sales_lines/ImpressioDocument.h"

#include "core/IvaEmpresa.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core_ui/PDF.h"
#include "core_ui/TraduccioFinestres.h"
#include "partners/rules/M_Clients.h"
#include "platform/db.h"
#include "platform/format.h"
#include "platform_ui/dialogs.h"
#include "platform_ui/report/report.h"
#include "platform_ui/report/sink.h"

using platform::report::Report;

namespace {

constexpr const char* kImport = "#,##0.00";

QString Import(const QVariant& valor) {
    return platform::format(valor, QString::fromLatin1(kImport));
}

// The firm's block that every layout has, and the kind's own part of it.
void BlocEmpresa(const DefinicioImpressio& d, Report& r, const QString& empresa) {
    // The firm is read once: its texts fill the common captions and then go on to the kind's own
    // callback, which is optional.
    const QStringList e = BlocEmpresa_Impressio(r, empresa);
    if (d.blocEmpresa)
        d.blocEmpresa(r, e);
}

QStringList BlocDocument(const DefinicioImpressio& d, Report& r, int numero,
                         const QString& empresa) {
    // Of the header texts, 0 is the number, 2 the date, 3 the tax number by which the customer is
    // looked up, and 4 the remarks; the whole list is returned for the complement.
    const QStringList cap = DadesCapcalera_Document(*d.taules, numero, empresa);
    BlocDocument_Impressio(r, cap[0], cap[2], cap[4], LlegirClient_Nif(cap[3]));
    return cap;
}

// The price, discount and amount columns: shown, or hidden with blank headings.
void Columnes(const DefinicioImpressio& d, Report& r, int numero, const QString& empresa,
              bool valorat) {
    const TaulesDocument& t = *d.taules;
    // Without discounts only the heading is blanked here. The field itself stays, and its zeros
    // print as blanks through the format set next.
    if (!TeDescomptes_Document(t, numero, empresa))
        r.setCaption(2, QStringLiteral("L_") + t.lin("DTE"), QStringLiteral(" "));
    // The third section of the format is the one for zero: 1234.5 prints with two decimals, 0 as a
    // blank.
    for (const char* arrel : {"UNITATS", "PREU_UNITARI", "DTE", "TOTAL_IMPORT"})
        r.setFormat(3, QStringLiteral("TXT_") + t.lin(arrel), QStringLiteral("#,##0.00;; "));
    // The units are left out of this list because they are shown on an unpriced print too.
    for (const char* arrel : {"PREU_UNITARI", "DTE", "TOTAL_IMPORT"}) {
        if (!valorat)
            r.setCaption(2, QStringLiteral("L_") + t.lin(arrel), QStringLiteral(" "));
        // Visibility is set both ways, so a priced print that follows an unpriced one on the same
        // layout gets its fields back.
        r.setVisible(3, QStringLiteral("TXT_") + t.lin(arrel), valorat);
    }
}

// The result tells whether a PDF file was written, not whether the print went well: the dialog
// branch also ends in false.
bool Sortida(Report& r, int mode, const QString& path) {
    if (mode == ImpressioPdf) {
        PrepararPDF(path);
        ImprimirInforme_PDF(r);
        FinalitzarPDF();
        return true;
    }
    if (mode == ImpressioAmbDialeg)
        platform::report::print(r);
    return false;
}

// The layout reads the recordset while it is output: it lets it go however
// the print ends.
struct FontDades {
    Report& informe;
    ~FontDades() { informe.clearDataSource(); }
};

} // namespace

// The print of every sales kind: Imprimir_Albara, Imprimir_Comanda,
// Imprimir_Pressupost and, with its own complement, Imprimir_Factura.
bool Imprimir_Document(const DefinicioImpressio& d, int numero, const QString& empresa, int mode,
                       bool valorat, const QString& path, const platform::Recordset* peu) {
    return ImprimirTaula_Document(d, empresa, peu, [&](Report& informe) {
        const QStringList cap = BlocDocument(d, informe, numero, empresa);
        Columnes(d, informe, numero, empresa, valorat);
        // The footer total is kept because the complement takes it, so the totals must be filled
        // before that call.
        const double total = Totals_Impressio(informe, d, *d.taules, peu);
        if (d.complement)
            d.complement(informe, cap, total);
        // Printed to a file, it is named as its PDF is: "P-12".
        informe.setFileName(QString::fromLatin1(d.prefixPdf) + QString::number(numero));
        return Sortida(informe, mode, path);
    });
}

bool ImprimirTaula_Document(const DefinicioImpressio& d, const QString& empresa,
                            const platform::Recordset* peu,
                            const std::function<bool(Report& informe)>& omplir) {
    if (RefusarPeuLlarg_Document(FilesPeu_Impressio(peu))) {
        // The caller has already filled the print table by now, so a refusal has to empty it as
        // well.
        BuidarImpressio_Document(d);
        return false;
    }
    Report& informe = d.informe();
    Traduir_Objecte(informe);
    bool escrit = false;
    {
        // The inner scope closes this recordset before the table it reads is emptied below.
        platform::Recordset impressio(ConnexioLocal, SqlImpressio_Document(d));
        impressio.open();
        // Being at the end right after opening means no rows: omplir is not called and the result
        // stays false.
        if (!impressio.eof()) {
            // Declared after the recordset, it is destroyed first, so the layout drops its data
            // source while the recordset still exists, also when omplir throws.
            FontDades font{informe};
            informe.setDataSource(impressio);
            BlocEmpresa(d, informe, empresa);
            escrit = omplir(informe);
        }
    }
    BuidarImpressio_Document(d);
    return escrit;
}

QStringList BlocEmpresa_Impressio(Report& r, const QString& empresa) {
    // Positions used here: 0 name, 1 tax number, 2 address, 3 phone, 4 postal code, 5 town.
    // LogoComentari_Document takes 6 and 7 from the same list.
    const QStringList e = DadesCapcalera_Empresa(empresa);
    r.setCaption(2, QStringLiteral("L_RAO_SOCIAL_EMP"), e[0]);
    r.setCaption(2, QStringLiteral("L_NIF_EMP"), QStringLiteral("NIF: ") + e[1]);
    r.setCaption(2, QStringLiteral("L_ADREÇA_EMP"), e[2] + QStringLiteral(" - Tel. ") + e[3]);
    r.setCaption(2, QStringLiteral("L_CP_POBLACIO_EMP"), e[4] + QLatin1Char(' ') + e[5]);
    return e;
}

void BlocDocument_Impressio(Report& r, const QString& numero, const QString& data,
                            const QString& observacions, const std::array<QString, 7>& tercer) {
    // The label names are shared by every kind, so L_TXT_ALBARA also carries the number of an
    // order, a quote or an invoice.
    r.setCaption(2, QStringLiteral("L_TXT_ALBARA"), numero);
    r.setCaption(2, QStringLiteral("L_TXT_DATA"), data);
    r.setCaption(2, QStringLiteral("L_TXT_OBSR"), observacions);
    r.setCaption(2, QStringLiteral("L_TXT_NIF"), tercer[1]);
    r.setCaption(2, QStringLiteral("L_NOM_FISCAL"), tercer[2]);
    r.setCaption(2, QStringLiteral("L_NOM_COMERCIAL"), tercer[3]);
    r.setCaption(2, QStringLiteral("L_DIRECCIO"), tercer[4]);
    r.setCaption(2, QStringLiteral("L_POBLACIO"), tercer[5]);
}

double Totals_Impressio(Report& r, const DadesImpressio& d, const TaulesDocument& t,
                        const platform::Recordset* peu) {
    // The order must match the columns of a row in PeuImpressio, since one index walks both.
    static const char* const etiquetes[] = {"L_BASE_",    "L_IVA_PORC_", "L_IVA_IMP_",
                                            "L_RE_PORC_", "L_RE_IMP_",   "L_IMPORT_BRUT_"};
    // The net comes from the print table, whereas the VAT rows and the total come from the footer
    // recordset.
    r.setCaption(5, QStringLiteral("L_NETO_IMP"), Import(TotalNetImpressio_Document(d)));
    const PeuImpressio valors = PeuImpressio_Document(t, peu);
    // All four rows are written each time. With two VAT types, L_BASE_1 and L_BASE_2 get amounts,
    // and the labels ending in 3 and 4 get empty texts that wipe what an earlier print left there.
    for (int fila = 0; fila < FilesIva_Impressio; ++fila)
        for (int c = 0; c < 6; ++c)
            r.setCaption(5, QString::fromLatin1(etiquetes[c]) + QString::number(fila + 1),
                         fila < valors.files.size() ? Import(valors.files[fila][c]) : QString());
    r.setCaption(5, QStringLiteral("L_IMPORT_TOTAL_IMP"), Import(valors.total));
    return valors.total;
}

void LogoComentari_Document(Report& r, const QStringList& empresa) {
    r.setPicture(2, QStringLiteral("IMG_LOGO"), platform::report::loadPicture(empresa[6]));
    r.setCaption(2, QStringLiteral("L_COMENTARI_EMP"), empresa[7]);
}

bool RefusarPeuLlarg_Document(int files) {
    // Four rows pass and five are refused. Totals_Impressio stops at the same constant, so a fifth
    // row would be missing from the page though counted in the total.
    if (files <= FilesIva_Impressio)
        return false;
    // The texts spell out the limit in words, so they have to change together with
    // FilesIva_Impressio.
    platform::dialogs::show(
        TextIdioma("El document té més de quatre tipus d'IVA: no es pot imprimir.",
                   "El documento tiene más de cuatro tipos de IVA: no se puede imprimir.",
                   "The document has more than four VAT rates: it cannot be printed."),
        QStringLiteral("Pelvanor"), platform::dialogs::Ok, platform::dialogs::Icon::Warning);
    return true;
}
