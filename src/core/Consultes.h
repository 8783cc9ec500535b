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
#include <QVariantList>
#include <QVector>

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

// The value a LIKE compares with to find the text anywhere: "%", text, "%". A
// "%" or "_" inside the text stays a wildcard.
QString Conte(const QString& text);

// The query sorted by the field instead: the text is cut before its first
// "ORDER BY", then " ORDER BY " and the field are appended; the values stay.
// The field is a column name of the caller's own grid, never typed text.
ConsultaSql OrdenarPer(const ConsultaSql& consulta, const QString& camp);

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

// The local list of what is still to be collected (PAGAMENTS_CLIENT): the rows
// with a difference, by date, kind and number.
ConsultaSql SqlPendents_Pagament();

// The filters of a document search window as they stand: the number and
// amount ranges as typed, the date range (a null date leaves that side open),
// the partner (the customer, or the supplier of a purchase note) when the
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
    const char* capcalera; // "PRESSUPOSTCAP"
    const char* sufixCap;  // "PC"
    const char* linies;    // "PRESSUPOSTLIN"
    const char* sufixLin;  // "PL"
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

// A document list of the current firm over the filters, without a sort
// clause: NUMALB, DATA, the partner's name, OBSR, IMPORT and ESTAT of the
// header; with an article filter the lines are joined and each document listed
// once. Conditions in order: firm, number, date, partner, amount, open only,
// article code, article description. A number or amount range of 0 to
// 999999999 adds nothing; a text that is not a number raises error 13.
ConsultaSql SqlLlista_Document(const TaulesLlistaDocument& taules, const FiltresDocument& filtres);
// The quote list (PRESSUPOSTCAP, PRESSUPOSTLIN).
ConsultaSql SqlLlista_Pressupostos(const FiltresDocument& filtres);
// The order list (COMANDACAP, COMANDALIN).
ConsultaSql SqlLlista_Comandes(const FiltresDocument& filtres);
// The delivery-note list (ALBARACAP, ALBARALIN); with the invoicing columns
// it reads NUMALB, DATA, CLIENT, CLIENT_DESC, OBSR, IMPORT, IVA, RE, ESTAT and
// NUMFAC instead, under the same conditions.
ConsultaSql SqlLlista_Albarans(const FiltresDocument& filtres, bool columnesFacturacio);
// The delivery notes an invoicing run works on (SeleccioAlbarans_Facturacio): the delivery-note
// list with the invoicing columns, narrowed to the notes selected in the list, one bound marker per
// number; none selected: every note of the list. Without a sort clause.
ConsultaSql SqlSeleccio_Facturacio(const FiltresDocument& filtres, const QVector<int>& albarans);
// Over such a selection, as a derived table: its distinct (IVA_AC, RE_AC)
// pairs, and the latest DATA_AC (Null for none) as DATA.
ConsultaSql SqlParellsIva_Facturacio(const ConsultaSql& seleccio);
ConsultaSql SqlDataMaxima_Facturacio(const ConsultaSql& seleccio);
// The invoice list (FACTURACAP, FACTURALIN): invoices have no state column, so
// the open-only flag adds nothing.
ConsultaSql SqlLlista_Factures(const FiltresDocument& filtres);
// The purchase note list (ALBCOMPRACAP, ALBCOMPRALIN), with the supplier's
// name from PROVEIDORS: a note without a supplier, or whose supplier is gone,
// is not listed.
ConsultaSql SqlLlista_AlbCompra(const FiltresDocument& filtres);

// The margins of the delivery notes (ALBARACAP, ALBARALIN) over the filters
// of their list, closed notes too: per note with lines NUMALB_AC, DATA_AC,
// CLIENT_DESC_AC and the sums over its lines of cost times units (COST_NET_AL),
// of the net amounts (IMPORT_NET_AL) and of the margins (MARGE_AL); with an
// article filter only the matching lines are summed. Sorted by number.
ConsultaSql SqlMarges_Albarans(const FiltresDocument& filtres);
// The same for invoices (FACTURACAP, FACTURALIN): COST_NET_FL, IMPORT_NET_FL,
// MARGE_FL.
ConsultaSql SqlMarges_Factures(const FiltresDocument& filtres);
// The invoice list report: per invoice with footer rows NUMALB_FC, DATA_FC,
// CLIENT_DESC_FC and the sums of its footer rows as BASE, IVA, RE and TOTAL,
// over the number, date, customer and amount filters (the article filters are
// not read); sorted by number. Both dates are needed: a missing one raises
// error 13.
ConsultaSql ConsultaLlistat_Factures(const FiltresDocument& filtres);

// The order lines of the current firm still to serve to the customer: lines
// with units left (UNITATS_CL - SERVIDES_CL as PENDENTS) of orders not
// complete, oldest order first (then by number and line). A code or
// description pattern that is empty or "%" adds nothing; any other keeps the
// lines whose ARTICLE_CL, respectively DESCRIPCIO_CL, holds it. A Null
// customer lists nothing.
ConsultaSql ConsultaPendents_Comanda(const QVariant& client, const QString& codi,
                                     const QString& descripcio);

// The filters of the transfer-note search window as they stand: the number
// range as typed, the date range (a null date leaves that side open), and
// pieces of the origin and destination warehouse codes and of a line's
// article code and description ("%" or empty for none).
struct FiltresAlbMag {
    QString numeroDesde = QStringLiteral("0");
    QString numeroFins = QStringLiteral("999999999");
    QDate dataDesde;
    QDate dataFins;
    QString origen = QStringLiteral("%");
    QString desti = QStringLiteral("%");
    QString article = QStringLiteral("%");
    QString descripcio = QStringLiteral("%");
};

// The transfer-note list of the current firm over the filters, without a sort
// clause: NUMALB, DATA, ORI, DEST, OBSR, IMPORT and ESTAT of the header; with
// an article filter the lines are joined, one line meets both article
// filters, and each note is listed once. Conditions in order: firm, number,
// date, origin, destination, article code, article description. A number
// range of 0 to 999999999 adds nothing; a text that is not a number raises
// error 13.
ConsultaSql ConsultaLlistat_AlbMag(const FiltresAlbMag& filtres);
