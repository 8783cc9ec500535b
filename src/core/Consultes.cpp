/*
 * Builds SQL text and the list of values for its "?" markers side by side, so every step that
 * appends a condition must append its values in the same order. Conditions gather in a Condicions
 * and are put after the SELECT at the end. The document lists and the sums all pass through
 * MarcLlista::construir, which decides the joins, adds the shared conditions and calls back for
 * the ones of the kind. Dates and numbers typed as text are parsed here, and a bad one throws
 * before any query is returned. The only database read is the probe that weighs a date range on
 * SQLite.
 */
#include "core/Consultes.h"

#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "platform/db.h"
#include "platform/error.h"
#include "platform/like.h"
#include "platform/notation.h"
#include "platform/numbers.h"

#include <optional>

namespace {

// The date of the year that has the stored date's month and day; 29 February
// becomes 1 March in a year without that day. Dates are stored as ISO text.
QString Aniversari(int any, const QString& columna) {
    // Characters 6 to 10 of the ISO text are the month and day: '1980-02-29' gives '02-29'. For
    // 2023 the whole expression yields '2023-03-01', for 2024 '2024-02-29'.
    const QString mesDia = QStringLiteral("SUBSTR(%1, 6, 5)").arg(columna);
    const QString dia =
        QDate::isLeapYear(any)
            ? mesDia
            : QStringLiteral("CASE WHEN %1 = '02-29' THEN '03-01' ELSE %1 END").arg(mesDia);
    return QStringLiteral("('%1-' || %2)").arg(any, 4, 10, QLatin1Char('0')).arg(dia);
}

// The condition of a range on an expression, by the bounds present.
ConsultaSql Rang(const QString& expressio, const QString& desde, const QString& fins) {
    // BETWEEN includes both ends, and the values follow the markers: lower bound first.
    if (!desde.isEmpty() && !fins.isEmpty())
        return {expressio + QStringLiteral(" BETWEEN ? AND ?"), {desde, fins}};
    if (!fins.isEmpty())
        return {expressio + QStringLiteral(" <= ?"), {fins}};
    // Reached with only the lower bound present; callers return earlier when both are empty, since
    // this would otherwise compare with an empty text.
    return {expressio + QStringLiteral(" >= ?"), {desde}};
}

// Keeps an absent bound empty, so that Rang can still tell which sides are open, and brings a
// present one to the stored form of dates.
QString DataBound(const QString& text) {
    return text.isEmpty() ? QString() : DataSQL(DataDeText(text));
}

} // namespace

void Condicions::afegir(const QString& condicio, const QVariantList& valors) {
    // Values passed with an empty condition are dropped too, which keeps the markers and values
    // equal in number.
    if (condicio.isEmpty())
        return;
    // The condition is joined as it stands, without parentheses, so one that holds an OR at its
    // top level must bring its own or the AND would bind to just one of its branches.
    clausula_.text +=
        (clausula_.text.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + condicio;
    clausula_.valors += valors;
}

void Condicions::afegir(const ConsultaSql& condicio) {
    afegir(condicio.text, condicio.valors);
}

// The values go after those the query already has, so markers in the query's own text must come
// before the clause. The clause itself is left unchanged.
void Condicions::aplicar(ConsultaSql& consulta) const {
    consulta.text += clausula_.text;
    consulta.valors += clausula_.valors;
}

QString Conte(const QString& text) {
    return platform::likeAnywhere(text);
}

namespace {
QString SenseOrdre(const QString& text) {
    const qsizetype ordre = text.indexOf(QLatin1String("ORDER BY"));
    return (ordre >= 0 ? text.left(ordre) : text).trimmed();
}
} // namespace

// The values are passed on whole, so the sort clause that is cut must hold no "?" of its own;
// otherwise there would be more values than markers.
ConsultaSql OrdenarPer(const ConsultaSql& consulta, const QString& camp) {
    return {SenseOrdre(consulta.text) + QStringLiteral(" ORDER BY ") + camp, consulta.valors};
}

QString OrdreDe(const ConsultaSql& consulta) {
    const qsizetype ordre = consulta.text.indexOf(QLatin1String("ORDER BY"));
    // 8 is the length of "ORDER BY": "... ORDER BY DATA_X, NUMALB_X" gives "DATA_X, NUMALB_X".
    return ordre < 0 ? QString() : consulta.text.mid(ordre + 8).trimmed();
}

QString OrdreReordenat(const QString& camp, const QString& ordrePropi) {
    return ordrePropi.isEmpty() ? camp : camp + QStringLiteral(", ") + ordrePropi;
}


QDate DataDeText(const QString& text) {
    const QString net = text.trimmed();
    // Only the first ten characters are tried as ISO, so "2024-03-05 10:30" is read as 5 March
    // 2024 with its time ignored. The short form is tried second, on the whole trimmed text.
    QDate data = QDate::fromString(net.left(10), Qt::ISODate);
    if (!data.isValid())
        data = platform::notation::readDate(net);
    if (!data.isValid())
        throw platform::AppError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    return data;
}

ConsultaSql CondicioDates(const QString& desde, const QString& fins, const QString& columna) {
    if (desde.isEmpty() && fins.isEmpty())
        return {};
    // The bounds are compared as ISO text, whose alphabetical order is the order of the dates.
    return Rang(columna, DataBound(desde), DataBound(fins));
}

ConsultaSql CondicioAniversari(const QString& desde, const QString& fins, const QString& columna) {
    if (desde.isEmpty() && fins.isEmpty())
        return {};
    const QString teData = columna + QStringLiteral(" IS NOT NULL AND ");
    // With one side open there is no span of years to walk, so a single year has to be chosen for
    // the birthday.
    if (desde.isEmpty() || fins.isEmpty()) {
        const ConsultaSql rang = Rang(Aniversari(QDate::currentDate().year(), columna),
                                      DataBound(desde), DataBound(fins));
        return {teData + rang.text, rang.valors};
    }
    const QDate inici = DataDeText(desde);
    const QDate final = DataDeText(fins);
    // Each year the range touches has its own birthday of the row; a range
    // that spans a whole calendar year holds every birthday.
    if (final.year() - inici.year() >= 2)
        return {columna + QStringLiteral(" IS NOT NULL"), {}};
    ConsultaSql condicio;
    // The larger year makes the loop run at least once even when the bounds are reversed. That
    // BETWEEN then matches nothing, while no pass at all would leave the text ending in a bare
    // AND.
    const int ultim = std::max(inici.year(), final.year());
    // From 2023-12-20 to 2024-01-10, a birthday on 5 January fails as 2023-01-05 but matches as
    // 2024-01-05, so each year gets its own BETWEEN with the same two bounds.
    for (int any = inici.year(); any <= ultim; ++any) {
        const ConsultaSql rang = Rang(Aniversari(any, columna), DataSQL(inici), DataSQL(final));
        condicio.text += (condicio.text.isEmpty() ? QString() : QStringLiteral(" OR ")) + rang.text;
        condicio.valors += rang.valors;
    }
    // Two years are joined by OR, which binds more loosely than the IS NOT NULL test put before
    // them and the conditions a caller appends after them.
    if (ultim > inici.year())
        condicio.text = QLatin1Char('(') + condicio.text + QLatin1Char(')');
    return {teData + condicio.text, condicio.valors};
}

namespace {

double NumeroFiltre(const QString& text) {
    const std::optional<double> numero = platform::textToNumber(text.trimmed());
    if (!numero)
        throw platform::AppError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    return *numero;
}

} // namespace

void RangNumeric(Condicions& condicions, const QString& columna, const QString& desde,
                 const QString& fins) {
    // Both texts are parsed before the full range is recognised, so a bad bound throws whatever
    // the other one holds. The values are bound as numbers, not as the typed text.
    const double inici = NumeroFiltre(desde);
    const double final = NumeroFiltre(fins);
    if (inici == 0 && final == 999999999)
        return;
    condicions.afegir(columna + QStringLiteral(" BETWEEN ? AND ?"), {inici, final});
}

namespace {

// "column BETWEEN ? AND ?" compared as text, unless the range is "0" to
// NumeroTextFins.
void RangText(Condicions& condicions, const QString& columna, const QString& desde,
              const QString& fins) {
    // The open range is recognised by exact text, unlike RangNumeric, which compares parsed
    // numbers: "00" here sets a condition.
    if (desde == QLatin1String("0") && fins == NumeroTextFins)
        return;
    condicions.afegir(columna + QStringLiteral(" BETWEEN ? AND ?"), {desde, fins});
}

QString ColumnaCap(const TaulesLlistaDocument& t, const char* arrel) {
    return QString::fromLatin1(arrel) + QLatin1Char('_') + QString::fromLatin1(t.sufixCap);
}

QString ColumnaLin(const TaulesLlistaDocument& t, const char* arrel) {
    return QString::fromLatin1(arrel) + QLatin1Char('_') + QString::fromLatin1(t.sufixLin);
}

// A sales-document list of the header columns given.
ConsultaSql LlistaDocument(const TaulesLlistaDocument& t, const FiltresDocument& f,
                           const QStringList& columnes, bool ambLinies) {
    // The members are filled by position, in the order MarcLlista declares them. It keeps
    // references to the filters and tables, so it must not outlive t and f; here it is used up
    // before the return.
    const MarcLlista marc{t,          columnes,  f.numeroDesde, f.numeroFins, f.dataDesde,
                          f.dataFins, f.article, f.descripcio,  ambLinies};
    return marc.construir([&](Condicions& condicions) {
        if (f.ambClient)
            condicions.afegir(marc.cap(t.soci) + QStringLiteral(" = ?"), {f.client});
        RangNumeric(condicions, marc.cap("IMPORT"), f.importDesde, f.importFins);
        // A header without a state column skips the flag, because naming the missing column would
        // make the query fail.
        if (t.teEstat && f.nomesPendents)
            condicions.afegir(marc.cap("ESTAT") + QStringLiteral(" = 0"));
    });
}

} // namespace

bool FiltreActiu(const QString& patro) {
    return !patro.isEmpty() && patro != QLatin1String("%");
}

QStringList ColumnesCap(const TaulesLlistaDocument& t, std::initializer_list<const char*> arrels) {
    QStringList columnes;
    for (const char* arrel : arrels)
        columnes << ColumnaCap(t, arrel);
    return columnes;
}

QString MarcLlista::cap(const char* arrel) const {
    return ColumnaCap(t, arrel);
}

QString MarcLlista::lin(const char* arrel) const {
    return ColumnaLin(t, arrel);
}

// SQLite knows nothing of how many rows a range holds: it reads any range
// through the firm and date index and sorts all it finds before the list shows
// its first row. A range that leaves out none of the firm's documents (every
// date, as a search window that always holds both dates asks for it) stays in
// the query with the same values, but out of the choice of index (SQLite's
// unary +), so the list walks the index of its own order and its first screen
// comes at once.
ConsultaSql MarcLlista::dates() const {
    const QString desde = dataDesde.isValid() ? DataSQL(dataDesde) : QString();
    const QString fins = dataFins.isValid() ? DataSQL(dataFins) : QString();
    ConsultaSql condicio = CondicioDates(desde, fins, cap("DATA"));
    // The tests run from cheap to costly, and the probe comes last. A text that is not empty also
    // assures deixaFora of at least one bound. The "+" lands on the column name, giving "+DATA_X
    // BETWEEN ? AND ?".
    if (!condicio.text.isEmpty() && Connexio.isOpen() &&
        Connexio.engine() == platform::Connection::Engine::SQLite && !deixaFora(desde, fins))
        condicio.text.prepend(QLatin1Char('+'));
    return condicio;
}

// Whether a document of the firm lies before desde or after fins: two seeks
// of the firm and date index.
bool MarcLlista::deixaFora(const QString& desde, const QString& fins) const {
    // EXISTS can stop at the first row it finds, so neither probe has to count the documents
    // outside the range.
    const QString prova = QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 = ? AND %3 %4 ?)");
    QStringList proves;
    QVariantList valors;
    // An open side gets no probe. At least one bound must be present, or the SELECT would have
    // nothing to list.
    for (const auto& [limit, signe] : {std::pair{desde, '<'}, std::pair{fins, '>'}}) {
        if (limit.isEmpty())
            continue;
        proves << prova.arg(QString::fromLatin1(t.capcalera), cap("EMPRESA"), cap("DATA"),
                            QChar::fromLatin1(signe));
        // Each probe takes two values, the firm and then its limit, in the order the probes are
        // joined.
        valors << EmpresaActual << limit;
    }
    return Connexio.scalar(QStringLiteral("SELECT ") + proves.join(QStringLiteral(" OR ")), valors)
        .toBool();
}

ConsultaSql MarcLlista::construir(const std::function<void(Condicions&)>& propies) const {
    const QString capcalera = QString::fromLatin1(t.capcalera);
    const QString linies = QString::fromLatin1(t.linies);
    const bool perArticle = FiltreActiu(article);
    const bool perDescripcio = FiltreActiu(descripcio);
    // A document with three matching lines would come back three times from the join. DISTINCT
    // compares the listed columns alone, so these should include the number to keep documents
    // apart. With ambLinies the repeated rows are wanted for the sums.
    const bool distint = !ambLinies && (perArticle || perDescripcio);
    QStringList taules{capcalera};
    Condicions condicions;
    if (ambLinies || perArticle || perDescripcio) {
        taules << linies;
        // Number and firm are both matched, so that a line of another firm with an equal number
        // does not attach to this document.
        condicions.afegir(QStringLiteral("%1.%2 = %3.%4 AND %1.%5 = %3.%6")
                              .arg(capcalera, cap("NUMALB"), linies, lin("NUMALB"), cap("EMPRESA"),
                                   lin("EMPRESA")));
    }
    if (t.taulaSocis) {
        const QString socis = QString::fromLatin1(t.taulaSocis);
        taules << socis;
        // This is an inner join: a document whose partner has no row in that table is not listed.
        condicions.afegir(
            QStringLiteral("%1.%2 = %3.%4")
                .arg(socis, QString::fromLatin1(t.clauSocis), capcalera, cap(t.soci)));
    }
    ConsultaSql consulta{QStringLiteral("SELECT %1%2 FROM %3")
                             .arg(distint ? QStringLiteral("DISTINCT ") : QString(),
                                  columnes.join(QStringLiteral(", ")),
                                  taules.join(QStringLiteral(", "))),
                         {}};
    // The join conditions before this one carry no values, so the firm is the first value of the
    // query.
    condicions.afegir(cap("EMPRESA") + QStringLiteral(" = ?"), {EmpresaActual});
    if (t.numeroText)
        RangText(condicions, cap("NUMALB"), numeroDesde, numeroFins);
    else
        RangNumeric(condicions, cap("NUMALB"), numeroDesde, numeroFins);
    condicions.afegir(dates());
    propies(condicions);
    // Conte escapes the wildcards in the text and likeEscape tells the database which escape is in
    // use, so the two must be kept together.
    if (perArticle)
        condicions.afegir(lin("ARTICLE") + QStringLiteral(" LIKE ?") + platform::likeEscape,
                          {Conte(article)});
    if (perDescripcio)
        condicions.afegir(lin("DESCRIPCIO") + QStringLiteral(" LIKE ?") + platform::likeEscape,
                          {Conte(descripcio)});
    condicions.aplicar(consulta);
    return consulta;
}

ConsultaSql SqlSumes_Document(const TaulesLlistaDocument& t, const FiltresDocument& filtres,
                              const QStringList& sumes) {
    FiltresDocument f = filtres;
    // Works on a copy, so the caller's filters keep their open-only flag.
    f.nomesPendents = false;
    const QStringList grup = ColumnesCap(t, {"NUMALB", "DATA", "CLIENT_DESC"});
    // With the lines always joined, a document without lines yields no row. The columns grouped
    // are exactly those listed before the sums.
    ConsultaSql consulta = LlistaDocument(t, f, grup + sumes, true);
    consulta.text += QStringLiteral(" GROUP BY ") + grup.join(QStringLiteral(", ")) +
                     QStringLiteral(" ORDER BY ") + grup[0];
    return consulta;
}

ConsultaSql SqlMarges_Document(const TaulesLlistaDocument& t, const FiltresDocument& f) {
    const auto lin = [&t](const char* arrel) { return ColumnaLin(t, arrel); };
    // With line suffix "X" the first sum reads "SUM(COST_X * UNITATS_X) AS COST_NET_X"; the other
    // two keep the name of the column they add up.
    return SqlSumes_Document(
        t, f,
        {QStringLiteral("SUM(%1 * %2) AS %3").arg(lin("COST"), lin("UNITATS"), lin("COST_NET")),
         QStringLiteral("SUM(%1) AS %1").arg(lin("IMPORT_NET")),
         QStringLiteral("SUM(%1) AS %1").arg(lin("MARGE"))});
}

ConsultaSql SqlLlista_Document(const TaulesLlistaDocument& t, const FiltresDocument& f,
                               const QStringList& columnes) {
    return LlistaDocument(t, f, columnes, false);
}

ConsultaSql SqlLlista_Document(const TaulesLlistaDocument& t, const FiltresDocument& f) {
    QStringList columnes = ColumnesCap(t, {"NUMALB", "DATA"});
    // The joined table's name column is used as given, while the header's own copy is built from
    // root and suffix: "CLIENT" and "X" give "CLIENT_DESC_X".
    columnes << (t.taulaSocis ? QString::fromLatin1(t.nomSocis)
                              : QString::fromLatin1(t.soci) + QStringLiteral("_DESC_") +
                                    QString::fromLatin1(t.sufixCap));
    columnes << ColumnesCap(t, {"OBSR", "IMPORT"});
    if (t.teEstat)
        columnes << ColumnaCap(t, "ESTAT");
    return SqlLlista_Document(t, f, columnes);
}

FiltresDocument FiltresInicials_Document(const QDate& avui) {
    FiltresDocument filtres;
    filtres.dataDesde = avui.addMonths(-1);
    filtres.dataFins = avui;
    return filtres;
}
