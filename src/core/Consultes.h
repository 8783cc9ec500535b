#pragma once

// The queries of the list windows and cards. A builder only builds: it returns
// the SQL text, with a positional marker "?" for every value that comes from
// outside it, and those values in marker order; the caller opens the recordset.
//
// A query that ends in a sort clause holds "ORDER BY" once, at that clause, and
// nothing after its sort fields; one without a sort clause ends with its last
// condition, so that a caller can append " AND " conditions (with their values
// after the query's) or use it as a derived table. Where a query is a key (the
// registry of open recordsets), the key is its text together with its values.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <initializer_list>

struct ConsultaSql {
    QString text;
    QVariantList valors;

    bool isEmpty() const { return text.isEmpty(); }
    bool operator==(const ConsultaSql&) const = default;
};

// The WHERE clause of a query, one condition at a time: the first follows
// " WHERE ", the others " AND ". An empty condition adds nothing.
class Condicions {
public:
    void afegir(const QString& condicio, const QVariantList& valors = {});
    void afegir(const ConsultaSql& condicio);
    // Appends the clause and its values to the query.
    void aplicar(ConsultaSql& consulta) const;

private:
    ConsultaSql clausula_;
};

// The value "column LIKE ?" + platform::likeEscape compares with to find the text anywhere: "%",
// the text, "%", each "%", "_" or backslash of the text matching itself (platform/like.h).
QString Conte(const QString& text);

// The query sorted by the field instead: the text is cut before its first
// "ORDER BY", then " ORDER BY " and the field are appended; the values stay.
// The field is a column name of the caller's own grid, never typed text.
ConsultaSql OrdenarPer(const ConsultaSql& consulta, const QString& camp);
// What the query's "ORDER BY" lists; empty when it has none.
QString OrdreDe(const ConsultaSql& consulta);
// What a list sorted by the field of a column orders by: the field, then the
// list's own order (what its query was opened with), so that rows equal in
// that field stand in a fixed order.
QString OrdreReordenat(const QString& camp, const QString& ordrePropi);

// "column BETWEEN ? AND ?" over a range of numbers typed as text, unless the
// range is 0 to 999999999, which sets no condition; error 13 when a bound is
// no number.
void RangNumeric(Condicions& condicions, const QString& columna, const QString& desde,
                 const QString& fins);

// A date handed over as text, in ISO form or in the workstation's short form;
// error 13 (type mismatch) when it is no date.
QDate DataDeText(const QString& text);

// A date range on a column, both bounds inclusive; a bound is present when its
// text is not empty. The condition starts with the column, without " AND ";
// empty when neither bound is present. Error 13 when a bound is no date.
ConsultaSql CondicioDates(const QString& desde, const QString& fins, const QString& columna);

// A birthday range on a date column: rows whose birthday, the date of that
// year with the stored month and day, falls in the range; a birthday on 29
// February counts on 1 March in a year without that day. With both bounds the
// range may run into the next year and finds the birthdays of each year it
// covers; a single bound compares the birthday of the current year. A row
// without a date never matches. Empty when neither bound is present.
ConsultaSql CondicioAniversari(const QString& desde, const QString& fins, const QString& columna);

// Whether a pattern of a search window filters: neither empty nor "%".
bool FiltreActiu(const QString& patro);

// The filters of a document search window as they stand: the number and
// amount ranges as typed, the date range (a null date leaves that side open),
// the partner (the customer, or the supplier) when the
// combo's text is not empty (its tax number, empty when no row was picked),
// the article code and description pieces ("%" or empty for none) and the
// open-only flag.
struct FiltresDocument {
    QString numeroDesde = QStringLiteral("0");
    QString numeroFins = QStringLiteral("999999999");
    QDate dataDesde;
    QDate dataFins;
    bool ambClient = false;
    QString client;
    QString importDesde = QStringLiteral("0");
    QString importFins = QStringLiteral("999999999");
    QString article = QStringLiteral("%");
    QString descripcio = QStringLiteral("%");
    bool nomesPendents = false;
};

// The upper bound of a range of numbers held as text that sets no condition.
inline const QString NumeroTextFins = QStringLiteral("ZZZZZZZZZZZZZZZ");

// The filters a sales-document search window starts with: every default
// above and the dates from one calendar month before today (the last day of
// a shorter month) to today.
FiltresDocument FiltresInicials_Document(const QDate& avui);

// The tables a document list reads: header and lines, their column suffixes,
// and whether the header has a state column for the open-only flag.
struct TaulesLlistaDocument {
    const char* capcalera; // the header's table
    const char* sufixCap;  // the suffix of its columns
    const char* linies;    // the lines' table
    const char* sufixLin;  // the suffix of theirs
    bool teEstat = true;
    // The header's column of the partner's code, by its root.
    const char* soci = "CLIENT";
    // The partners' table joined for the name listed, its key and its name
    // column; none: the header's own copy of the name (CLIENT_DESC), and rows
    // whose partner is gone are listed too.
    const char* taulaSocis = nullptr;
    const char* clauSocis = nullptr;
    const char* nomSocis = nullptr;
    // The number is text: compared as text, and a range of "0" to
    // NumeroTextFins sets no condition.
    bool numeroText = false;
};

// The header columns of those roots ("NUMALB" and the header's suffix).
QStringList ColumnesCap(const TaulesLlistaDocument& taules,
                        std::initializer_list<const char*> arrels);

// What every document list shares: the columns listed, the header joined with
// the lines only while an article filter is in force, and with the partners'
// table when the list names the partner from there; the firm, the number range
// and the dates first, then the kind's own conditions, then the article
// filters.
struct MarcLlista {
    const TaulesLlistaDocument& t;
    QStringList columnes; // "NUMALB_<suffix>", "DATA_<suffix>" ...
    const QString& numeroDesde;
    const QString& numeroFins;
    const QDate& dataDesde;
    const QDate& dataFins;
    const QString& article;
    const QString& descripcio;
    // The lines are always joined, and a document is a row per line of it
    // (for the caller's grouping) instead of once.
    bool ambLinies = false;

    QString cap(const char* arrel) const;
    QString lin(const char* arrel) const;
    // The query, without a sort clause; propies adds the kind's own
    // conditions.
    ConsultaSql construir(const std::function<void(Condicions&)>& propies) const;

private:
    ConsultaSql dates() const;
    bool deixaFora(const QString& desde, const QString& fins) const;
};

// A document list of the current firm over the filters, without a sort
// clause: NUMALB, DATA, the partner's name, OBSR, IMPORT and ESTAT of the
// header; with an article filter the lines are joined and each document listed
// once. Conditions in order: firm, number, date, partner, amount, open only,
// article code, article description. A number or amount range of 0 to
// 999999999 adds nothing; a text that is not a number raises error 13.
ConsultaSql SqlLlista_Document(const TaulesLlistaDocument& taules, const FiltresDocument& filtres);
// The same list and conditions over the header columns given.
ConsultaSql SqlLlista_Document(const TaulesLlistaDocument& taules, const FiltresDocument& filtres,
                               const QStringList& columnes);
// One row per document over its lines (or its footer rows, as the lines'
// table): NUMALB, DATA and CLIENT_DESC of the header, then the sums given;
// the filters of its list but the open-only flag, closed documents too.
// Grouped, then sorted by number.
ConsultaSql SqlSumes_Document(const TaulesLlistaDocument& taules, const FiltresDocument& filtres,
                              const QStringList& sumes);
// The margins of a kind's documents: per document with lines the sums over
// its lines of cost times units (COST_NET_<suffix>), of the net amounts
// (IMPORT_NET_<suffix>) and of the margins (MARGE_<suffix>); with an article
// filter only the matching lines are summed.
ConsultaSql SqlMarges_Document(const TaulesLlistaDocument& taules, const FiltresDocument& filtres);
