/*
 * Builds the workbook of payment totals per payment form. SqlResum_Pagaments wraps the list's
 * query into the summary, and LlibreResum_Pagaments lays its result out on a sheet: criteria in
 * rows 1 to 5, titles in row 7, data from row 8. Titols recognises the columns by the names that
 * query gives them, so the two must change together. A file is created just when there are rows to
 * save.
 */
#include "payments/rules/ExportarPagaments.h"

#include "core/Connexions.h"
#include "core/Errors.h"
#include "core/Principal.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "platform/spreadsheet.h"

#include <QDateTime>
#include <QFile>
#include <cfenv>
#include <cmath>
#include <limits>

using platform::AppError;
using platform::spreadsheet::Alignment;
using platform::spreadsheet::Sheet;

namespace {

constexpr int kFilaTitols = 7;
constexpr int kFilaDades = 8;

// An amount box's text as a whole number, halves to the even one.
int EnterDeText(const QString& text) {
    // The text is read as a decimal number first, so a criterion of 12.50 is accepted and shown as
    // 12.
    const std::optional<double> valor = platform::textToNumber(text.trimmed());
    if (!valor)
        throw AppError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    // nearbyint follows the current rounding mode, so the mode is set for this one call and then
    // put back for the code that runs later. With it 2.5 gives 2 and 3.5 gives 4.
    const int abans = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double enter = std::nearbyint(*valor);
    std::fesetround(abans);
    // The range is tested while the value is still a double, because converting one that does not
    // fit to int is undefined. 2147483647.4 still fits; 2147483647.5 rounds up to 2147483648 and
    // overflows.
    if (enter < std::numeric_limits<int>::min() || enter > std::numeric_limits<int>::max())
        throw AppError(platform::err::Overflow, QStringLiteral("Overflow"));
    return int(enter);
}

// An invalid date stands for a bound not set and shows as a dash.
void Data(Sheet& full, int columna, const QDate& data) {
    if (data.isValid())
        full.setDate(2, columna, data);
    else
        full.setText(2, columna, QStringLiteral("-"));
    full.setCellFormat(2, columna, QStringLiteral("dd/mm/yyyy"));
}

QString OGuio(const QString& text) {
    return text.isEmpty() ? QStringLiteral("-") : text;
}

void Seleccio(Sheet& full, const CriterisPagaments& criteris) {
    full.setText(1, 1, QStringLiteral("Dades de Selecció"));
    full.setText(2, 1, QStringLiteral("Dates entre :"));
    Data(full, 2, criteris.desde);
    Data(full, 3, criteris.fins);
    full.setText(3, 1, QStringLiteral("Client :"));
    full.setText(3, 2, OGuio(criteris.client));
    full.setText(4, 1, QStringLiteral("Forma Pagament :"));
    full.setText(4, 2, OGuio(criteris.formaPagament));
    full.setText(5, 1, QStringLiteral("Imports entre :"));
    full.setNumber(5, 2, EnterDeText(criteris.importEntre));
    full.setCellFormat(5, 2, QStringLiteral("0"));
    full.setNumber(5, 3, EnterDeText(criteris.importY));
    full.setCellFormat(5, 3, QStringLiteral("0"));
}

// Column titles in row 7, each column formatted after its field.
void Titols(Sheet& full, const QStringList& camps) {
    for (int i = 0; i < camps.size(); ++i) {
        const int columna = i + 1;
        // Names are compared in capitals, so the case in which the database returns them does not
        // matter. A field that matches neither name keeps its own name as title and gets no
        // format.
        const QString camp = camps.at(i).toUpper();
        QString titol = camps.at(i);
        if (camp == QLatin1String("DESCRIPCIO_FP")) {
            // "@" is the spreadsheet's text format, which keeps a description made of digits from
            // being taken for a number.
            full.setColumnFormat(columna, QStringLiteral("@"));
            titol = QStringLiteral("FORMA PAGAMENT");
        } else if (camp == QLatin1String("TOTAL")) {
            // The total arrives unrounded; the format shows two decimals and leaves the cell's
            // value as it is.
            full.setColumnFormat(columna, QStringLiteral("0.00"));
            full.setColumnAlignment(columna, Alignment::Right);
            titol = QStringLiteral("IMPORT");
        }
        full.setText(kFilaTitols, columna, titol);
    }
}

// The type decides, not whether the value could be converted, so the text "007" stays text and
// keeps its zeros.
bool EsNumero(const QVariant& valor) {
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

void Dades(Sheet& full, platform::Recordset& resum) {
    const int camps = int(resum.fieldNames().size());
    // Values are gathered one list per field, then turned: 2 fields of 3 records become 3 rows of
    // 2 values. Nulls come back as a blank and are therefore written as text.
    QVector<QVariantList> perCamp(camps);
    for (int fila = 0; fila < resum.recordCount(); ++fila)
        for (int camp = 0; camp < camps; ++camp)
            perCamp[camp] << resum.valueAt(fila, camp);
    const QVector<QVariantList> files = TransposarFiles(perCamp);
    for (int fila = 0; fila < files.size(); ++fila) {
        for (int camp = 0; camp < camps; ++camp) {
            const QVariant& valor = files[fila].at(camp);
            if (EsNumero(valor))
                full.setNumber(kFilaDades + fila, camp + 1, valor.toDouble());
            else
                full.setText(kFilaDades + fila, camp + 1, valor.toString());
        }
    }
}

// A file of the Temp folder that no earlier export holds, made empty so that
// nobody else takes its name.
QString FitxerNou() {
    CrearCarpetes(CarpetaTemp);
    const QString base = CarpetaTemp + QStringLiteral("Pagaments_") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
    // The first try has no suffix; further exports within the same second get _2, _3 and so on.
    for (int n = 1;; ++n) {
        const QString path =
            base + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + QStringLiteral(".xlsx");
        QFile fitxer(path);
        // NewOnly makes open fail when the file exists, so testing the name and taking it are one
        // step, with no gap for another export.
        if (fitxer.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        // The open failed although no such file exists, so another number would fail alike and the
        // loop would not end.
        if (!fitxer.exists())
            throw AppError(platform::err::FileAccess,
                           QStringLiteral("%1: %2").arg(fitxer.errorString(), path));
    }
}

} // namespace

QVector<QVariantList> TransposarFiles(const QVector<QVariantList>& camps) {
    // The first field sets the number of rows, so the other fields must hold at least as many
    // values.
    QVector<QVariantList> files(camps.isEmpty() ? 0 : camps.first().size());
    for (const QVariantList& camp : camps)
        for (int fila = 0; fila < files.size(); ++fila)
            files[fila] << (camp.at(fila).isNull() ? QVariant(QStringLiteral(" ")) : camp.at(fila));
    return files;
}

// The placeholders all lie inside the wrapped query, so its values serve unchanged and in the same
// order. That query must supply DESCRIPCIO_FP and IMPORT_PAG.
ConsultaSql SqlResum_Pagaments(const ConsultaSql& llista) {
    return {QStringLiteral("SELECT DESCRIPCIO_FP, SUM(IMPORT_PAG) AS TOTAL FROM (") + llista.text +
                QStringLiteral(") AS PAG GROUP BY DESCRIPCIO_FP"),
            llista.valors};
}

QString LlibreResum_Pagaments(platform::Recordset& resum, const CriterisPagaments& criteris) {
    Sheet full;
    Titols(full, resum.fieldNames());
    full.setRowBold(1);
    full.setRowBold(kFilaTitols);
    // The criteria are written before the rows are counted, so an amount that is no number raises
    // its error even when the summary is empty.
    Seleccio(full, criteris);
    if (resum.recordCount() == 0)
        return {};
    Dades(full, resum);
    // The name is taken only now, so that an empty summary leaves no file behind; the save then
    // fills the empty file that holds the name.
    const QString path = FitxerNou();
    full.save(path);
    return path;
}
