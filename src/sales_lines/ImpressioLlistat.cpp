/*
 * Shows the documents found by a search as a report in the preview window. The query is read in
 * full first, so an empty result returns before any window opens; otherwise the rows, the title,
 * the firm's name and the filters are set, in that order, ahead of the preview.
 */
#include "sales_lines/ImpressioLlistat.h"

#include "core/IvaEmpresa.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core_ui/TraduccioFinestres.h"
#include "platform/format.h"
#include "platform_ui/report/report.h"
#include "platform_ui/report/sink.h"
#include "sales_lines/rules/ImpressioLlistat.h"

#include <memory>

using platform::report::Report;

namespace {

// An invalid date stands for an open end of the range and gives an empty text.
QString TextData(const QDate& data) {
    return data.isValid() ? data.toString(platform::shortDateFormat()) : QString();
}

void Capcalera(Report& r, const CapcaleraLlistat& c) {
    // With "ALBARA" the labels become L_TXT_ALBARA_ENTRE and L_TXT_ALBARA_Y.
    const QString numero = QStringLiteral("L_TXT_") + QString::fromLatin1(c.numero);
    const FiltresDocument& f = c.filtres;
    const QList<std::pair<QString, QString>> valors{
        {numero + QStringLiteral("_ENTRE"), f.numeroDesde},
        {numero + QStringLiteral("_Y"), f.numeroFins},
        {QStringLiteral("L_TXT_DATA_ENTRE"), TextData(f.dataDesde)},
        {QStringLiteral("L_TXT_DATA_Y"), TextData(f.dataFins)},
        {QStringLiteral("L_TXT_CLIENT"), c.client},
        {QStringLiteral("L_TXT_IMPORT_ENTRE"), f.importDesde},
        {QStringLiteral("L_TXT_IMPORT_Y"), f.importFins},
        {QStringLiteral("L_TXT_ARTICLE_CODI"), f.article},
        {QStringLiteral("L_TXT_ARTICLE_DESC"), f.descripcio}};
    // Labels the layout lacks are skipped, which lets one list of filters serve layouts with and
    // without the article.
    for (const auto& [etiqueta, valor] : valors)
        if (r.find(2, etiqueta))
            r.setCaption(2, etiqueta, valor);
}

} // namespace

bool MostrarLlistat_Document(Report informe, const QString& titol, const ConsultaSql& consulta,
                             const QStringList& camps, const CapcaleraLlistat& capcalera) {
    Traduir_Objecte(informe);
    QList<QVariantList> files = FilesLlistat_Document(consulta);
    if (files.isEmpty())
        return false;
    // The rows are moved into the source, so the test for no rows has to come before this.
    informe.setDataSource(std::make_shared<platform::report::RowList>(camps, std::move(files)));
    informe.setTitle(titol);
    // The lists are of the current firm's documents.
    informe.setCaption(2, QStringLiteral("L_RAO_SOCIAL_EMP"),
                       DadesCapcalera_Empresa(EmpresaActual)[0]);
    Capcalera(informe, capcalera);
    platform::report::preview(informe);
    return true;
}
