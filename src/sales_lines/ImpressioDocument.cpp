#include "sales_lines/ImpressioDocument.h"

#include "core/Funcions_Comuns.h"
#include "core/IvaEmpresa.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/PDF.h"
#include "core_ui/TraduccioFinestres.h"
#include "partners/rules/M_Clients.h"
#include "platform/db.h"
#include "platform/format.h"
#include "platform_ui/dialogs.h"
#include "platform_ui/report/report.h"
#include "platform_ui/report/sink.h"

#include <QDate>

using platform::report::Report;

namespace {

constexpr const char* kImport = "#,##0.00";
constexpr int kFilesIva = 4;

QString Taula(const DefinicioImpressio& d) {
    return QString::fromLatin1(d.taulaImpressio);
}

void BuidarImpressio(const DefinicioImpressio& d) {
    ConnexioLocal.execute(QStringLiteral("DELETE FROM %1").arg(Taula(d)));
}

// The description as the print table keeps it: a text of several lines ends
// in a no-break space.
QVariant DescripcioImpressio(const QVariant& descripcio) {
    if (!descripcio.toString().contains(QLatin1String("\r\n")))
        return descripcio;
    return QVariant(descripcio.toString() + QChar(160));
}

// The firm's block that every layout has, and the kind's own part of it.
void BlocEmpresa(const DefinicioImpressio& d, Report& r) {
    const QStringList e = BlocEmpresa_Impressio(r);
    if (d.blocEmpresa)
        d.blocEmpresa(r, e);
}

QStringList BlocDocument(const DefinicioImpressio& d, Report& r, int numero,
                         const QString& empresa) {
    const QStringList cap = DadesCapcalera_Document(*d.taules, numero, empresa);
    BlocDocument_Impressio(r, cap[0], cap[2], cap[4], LlegirClient_Nif(cap[3]));
    return cap;
}

// The price, discount and amount columns: shown, or hidden with blank headings.
void Columnes(const DefinicioImpressio& d, Report& r, int numero, const QString& empresa) {
    const TaulesDocument& t = *d.taules;
    if (!TeDescomptes_Document(t, numero, empresa))
        r.setCaption(2, QStringLiteral("L_") + t.lin("DTE"), QStringLiteral(" "));
    for (const char* arrel : {"UNITATS", "PREU_UNITARI", "DTE", "TOTAL_IMPORT"})
        r.setFormat(3, QStringLiteral("TXT_") + t.lin(arrel), QStringLiteral("#,##0.00;; "));
    const bool valorat = ContextSeleccio != ContextImpressio(d, "NO_VALORAT");
    for (const char* arrel : {"PREU_UNITARI", "DTE", "TOTAL_IMPORT"}) {
        if (!valorat)
            r.setCaption(2, QStringLiteral("L_") + t.lin(arrel), QStringLiteral(" "));
        r.setVisible(3, QStringLiteral("TXT_") + t.lin(arrel), valorat);
    }
}

// The net total, the VAT rows and the total.
double Totals(const DefinicioImpressio& d, Report& r, const platform::Recordset* peu) {
    r.setCaption(5, QStringLiteral("L_NETO_IMP"),
                 platform::format(TotalNetImpressio_Document(d), QString::fromLatin1(kImport)));
    return FilesIva_Impressio(r, *d.taules, peu);
}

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

QString ContextImpressio(const DefinicioImpressio& d, const char* mode) {
    return QString::fromLatin1(d.finestra) + QLatin1Char(';') + QString::fromLatin1(mode);
}

void OmplirImpressio_Document(const DefinicioImpressio& d, int numero, const QString& empresa) {
    const TaulesDocument& t = *d.taules;
    CopiarImpressio_Document(
        d,
        {t.lin("LIN"), t.lin("ARTICLE"), t.lin("DESCRIPCIO"), t.lin("UNITATS"),
         t.lin("PREU_UNITARI"), t.lin("TOTAL_IMPORT"), t.lin("DTE")},
        {QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 WHERE %9 = ? AND %10 = ? "
                        "ORDER BY %1")
             .arg(t.lin("LIN"), t.lin("ARTICLE"), t.lin("DESCRIPCIO"), t.lin("UNITATS"),
                  t.lin("PREU_UNITARI"), t.lin("IMPORT_NET"), t.lin("DTE"),
                  QString::fromLatin1(t.linies), t.lin("NUMALB"))
             .arg(t.lin("EMPRESA")),
         {numero, empresa}});
}

void CopiarImpressio_Document(const DefinicioImpressio& d, const QStringList& columnes,
                              const ConsultaSql& linies) {
    BuidarImpressio(d);
    const auto files = Connexio.selectRows(linies.text, linies.valors);
    const QString inserir =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(Taula(d), columnes.join(QStringLiteral(", ")),
                 QStringList(columnes.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    for (QVariantList fila : files) {
        fila[2] = DescripcioImpressio(fila[2]);
        ConnexioLocal.execute(inserir, fila);
    }
}

bool Imprimir_Document(const DefinicioImpressio& d, int numero, const QString& empresa, int mode,
                       const QString& path, const platform::Recordset* peu) {
    return ImprimirTaula_Document(d, peu, [&](Report& informe) {
        const QStringList cap = BlocDocument(d, informe, numero, empresa);
        Columnes(d, informe, numero, empresa);
        const double total = Totals(d, informe, peu);
        if (d.complement)
            d.complement(informe, cap, total);
        // Printed to a file, it is named as its PDF is: "P-12".
        informe.setFileName(QString::fromLatin1(d.prefixPdf) + QString::number(numero));
        return Sortida(informe, mode, path);
    });
}

bool ImprimirTaula_Document(const DefinicioImpressio& d, const platform::Recordset* peu,
                            const std::function<bool(Report& informe)>& omplir) {
    if (RefusarPeuLlarg_Document(peu && peu->isOpen() ? peu->recordCount() : 0)) {
        BuidarImpressio(d);
        return false;
    }
    Report& informe = d.informe();
    Traduir_Objecte(informe);
    bool escrit = false;
    {
        platform::Recordset impressio(
            ConnexioLocal,
            QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(Taula(d), d.taules->lin("LIN")));
        impressio.open();
        if (!impressio.eof()) {
            FontDades font{informe};
            informe.setDataSource(impressio);
            BlocEmpresa(d, informe);
            escrit = omplir(informe);
        }
    }
    BuidarImpressio(d);
    return escrit;
}

QStringList BlocEmpresa_Impressio(Report& r) {
    const QStringList e = DadesCapcalera_Empresa();
    r.setCaption(2, QStringLiteral("L_RAO_SOCIAL_EMP"), e[0]);
    r.setCaption(2, QStringLiteral("L_NIF_EMP"), QStringLiteral("NIF: ") + e[1]);
    r.setCaption(2, QStringLiteral("L_ADREÇA_EMP"), e[2] + QStringLiteral(" - Tel. ") + e[3]);
    r.setCaption(2, QStringLiteral("L_CP_POBLACIO_EMP"), e[4] + QLatin1Char(' ') + e[5]);
    return e;
}

void BlocDocument_Impressio(Report& r, const QString& numero, const QString& data,
                            const QString& observacions, const std::array<QString, 7>& tercer) {
    r.setCaption(2, QStringLiteral("L_TXT_ALBARA"), numero);
    r.setCaption(2, QStringLiteral("L_TXT_DATA"), data);
    r.setCaption(2, QStringLiteral("L_TXT_OBSR"), observacions);
    r.setCaption(2, QStringLiteral("L_TXT_NIF"), tercer[1]);
    r.setCaption(2, QStringLiteral("L_NOM_FISCAL"), tercer[2]);
    r.setCaption(2, QStringLiteral("L_NOM_COMERCIAL"), tercer[3]);
    r.setCaption(2, QStringLiteral("L_DIRECCIO"), tercer[4]);
    r.setCaption(2, QStringLiteral("L_POBLACIO"), tercer[5]);
}

double FilesIva_Impressio(Report& r, const TaulesDocument& t, const platform::Recordset* peu) {
    static const char* const etiquetes[] = {"L_BASE_",    "L_IVA_PORC_", "L_IVA_IMP_",
                                            "L_RE_PORC_", "L_RE_IMP_",   "L_IMPORT_BRUT_"};
    static const char* const camps[] = {"BASE", "PORC_IVA", "IVA", "PORC_RE", "RE", "IMPORT"};
    const int files = peu && peu->isOpen() ? peu->recordCount() : 0;
    double total = 0;
    for (int fila = 0; fila < kFilesIva; ++fila) {
        for (int c = 0; c < 6; ++c) {
            QString text;
            if (fila < files)
                text = platform::format(peu->valueAt(fila, peu->fieldIndex(t.colPeu(camps[c]))),
                                        QString::fromLatin1(kImport));
            r.setCaption(5, QString::fromLatin1(etiquetes[c]) + QString::number(fila + 1), text);
        }
        if (fila < files)
            total +=
                ValorNoNul(peu->valueAt(fila, peu->fieldIndex(t.colPeu("IMPORT"))), 0.0).toDouble();
    }
    r.setCaption(5, QStringLiteral("L_IMPORT_TOTAL_IMP"),
                 platform::format(total, QString::fromLatin1(kImport)));
    return total;
}

QStringList DadesCapcalera_Document(const TaulesDocument& t, int numero, const QString& empresa) {
    const QVariantList fila =
        Connexio.firstRow(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %1 = ? AND %6 = ?")
                              .arg(t.cap("NUMALB"), t.cap("DATA"), t.cap("CLIENT"), t.cap("OBSR"),
                                   QString::fromLatin1(t.capcalera), t.cap("EMPRESA")),
                          {numero, empresa});
    if (fila.isEmpty())
        return QStringList(5, QString());
    const QDate data = QDate::fromString(fila[1].toString().left(10), Qt::ISODate);
    return {fila[0].toString(), empresa,
            data.isValid() ? data.toString(platform::shortDateFormat()) : QString(),
            fila[2].toString(), fila[3].toString().trimmed()};
}

double TotalNetImpressio_Document(const DefinicioImpressio& d) {
    const QVariant suma = ConnexioLocal.scalar(
        QStringLiteral("SELECT SUM(%1) FROM %2").arg(d.taules->lin("TOTAL_IMPORT"), Taula(d)));
    return Arrodonir(ValorNoNul(suma, 0.0).toDouble(), 2);
}

void LogoComentari_Document(Report& r, const QStringList& empresa) {
    r.setPicture(2, QStringLiteral("IMG_LOGO"), platform::report::loadPicture(empresa[6]));
    r.setCaption(2, QStringLiteral("L_COMENTARI_EMP"), empresa[7]);
}

bool RefusarPeuLlarg_Document(int files) {
    if (files <= kFilesIva)
        return false;
    platform::dialogs::show(
        TextIdioma("El document té més de quatre tipus d'IVA: no es pot imprimir.",
                   "El documento tiene más de cuatro tipos de IVA: no se puede imprimir.",
                   "The document has more than four VAT rates: it cannot be printed."),
        QStringLiteral("Pelvanor"), platform::dialogs::Ok, platform::dialogs::Icon::Warning);
    return true;
}
