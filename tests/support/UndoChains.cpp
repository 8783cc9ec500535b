/*
 * Builds chains of orders, delivery notes, invoices and purchases, then reads the tables back to
 * see whether they still agree. AddGoods comes first, as the other builders use its articles,
 * warehouse and customer. Serve links a note line to an order line, and Invoice turns notes into
 * an invoice; those links are what the checks follow. The builders that write lines each commit
 * one transaction of their own. The checks change nothing and return one text per disagreement, so
 * a test can run them after each step and compare with an empty list.
 */
#include "support/UndoChains.h"

#include "core/Principal.h"
#include "core/Transaccio.h"
#include "delivery_notes/rules/LlistaAlbarans.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/rules/M_Factures.h"
#include "orders/rules/M_Comandes.h"
#include "payments/rules/M_Pagaments.h"
#include "platform/db.h"
#include "purchases/rules/M_AlbCompres.h"
#include "support/InvoicingNotes.h"
#include "support/PaymentChains.h"
#include "support/StockRows.h"

#include <QMap>
#include <QSet>

namespace undo_chain {

namespace {

const QString kFirm = kChainFirm;
const QDate kDay(2026, 5, 14);

// A line of 10 a unit at 21 %: its net and gross amounts.
QVariantList Amounts(double units) {
    // The order is that of the columns from PREU_UNITARI_CL to IMPORT_BRUT_CL in AddOrder's
    // INSERT. Three units give 10, 3, 21, 0, 30 and 36.3, the last being 30 plus 21 %.
    return {10.0, units, 21.0, 0.0, 10.0 * units, 12.1 * units};
}

// A header of C1 charging VAT, open (an invoice has no state), not carrying.
void AddHeader(const TaulesDocument& t, int number) {
    // The state column and its value are added together or not at all, so the INSERT has nine
    // columns and nine values with a state, eight and eight without.
    const QString estat = t.teEstat ? QStringLiteral(", ") + t.cap("ESTAT") : QString();
    Connexio.execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9%10) VALUES "
                                    "(?, ?, ?, 'C1', 'Costa SL', -1, 0, 0%11)")
                         .arg(QString::fromLatin1(t.capcalera), t.cap("NUMALB"), t.cap("EMPRESA"),
                              t.cap("DATA"), t.cap("CLIENT"), t.cap("CLIENT_DESC"), t.cap("IVA"),
                              t.cap("RE"), t.cap("PAGAMENT"))
                         .arg(estat, t.teEstat ? QStringLiteral(", 0") : QString()),
                     {number, kFirm, kDay.toString(Qt::ISODate)});
}

// A line of 10 a unit at 21 %, its cost 5.
LiniaVenda Line(const QString& article, double units) {
    // The amounts must match those of Amounts for the same units, or orders and the notes serving
    // them would differ in price. The order link keeps its defaults here; Serve fills it in.
    return {.article = article,
            .descripcio = article,
            .cost = 5,
            .unitats = units,
            .preuUnitari = 10,
            .porcIva = 21,
            .importNet = 10.0 * units,
            .importBrut = 12.1 * units};
}

QString Text(double value) {
    return QString::number(value);
}

} // namespace

void AddGoods() {
    AddWarehouse(QStringLiteral("M1"), false);
    for (const char* article : {"A1", "A2"}) {
        AddStockArticle(QString::fromLatin1(article), QStringLiteral("GN"), 5, 0,
                        QStringLiteral("M1"));
        SetStock(QString::fromLatin1(article), QStringLiteral("M1"), 10);
        // This movement accounts for the 10 units just set, so StockApartFromMovements starts out
        // empty: 10 against 10 for each article.
        Connexio.execute(QStringLiteral("INSERT INTO MOVIMIENTOS (EMPRESA_MOV, ARTICULO_MOV, "
                                        "FECHA_MOV, TIPO_MOV, ALMACEN_MOV, DOCUMENTO_MOV, "
                                        "UNIDADES_MOV) VALUES (?, ?, '2026-05-01 09:00:00', 'C', "
                                        "'M1', '1', 10)"),
                         {kFirm, QString::fromLatin1(article)});
    }
    Connexio.execute(
        QStringLiteral("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, IVA_CLI, RE_CLI) "
                       "VALUES ('C1', 'Costa SL', -1, 0)"));
}

// The order must not exist yet, since its header is inserted unconditionally. The lines are plain
// inserts with no units served, so the footer and the payment flags have to be settled by hand,
// once the last line is stored.
void AddOrder(int order, const QList<std::pair<QString, double>>& lines) {
    Transaccio transaccio;
    AddHeader(TaulesComanda, order);
    int line = 0;
    for (const auto& [article, units] : lines)
        Connexio.execute(QStringLiteral("INSERT INTO COMANDALIN (NUMALB_CL, EMPRESA_CL, LIN_CL, "
                                        "ARTICLE_CL, DESCRIPCIO_CL, PREU_UNITARI_CL, UNITATS_CL, "
                                        "PORC_IVA_CL, PORC_RE_CL, IMPORT_NET_CL, IMPORT_BRUT_CL, "
                                        "SERVIDES_CL, DTE_CL, PVP_CL, COST_CL, PORC_MARGE_CL, "
                                        "MARGE_CL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, "
                                        "0, 5, 0, 0)"),
                         QVariantList{order, kFirm, ++line, article, article} + Amounts(units));
    RecalcularPeuDirecte_Comanda(order, kFirm, 0);
    ActualitzarFlags_Pagament(QString::fromLatin1(PagamentComanda), order);
    transaccio.commit();
}

void Serve(int note, int order, int orderLine, double units, const QString& article) {
    Transaccio transaccio;
    // The header is made in the same transaction as the first line; later calls for that note just
    // add lines.
    if (!Existeix_Albara(note, kFirm))
        AddHeader(TaulesAlbara, note);
    QString servedArticle = article;
    // With an order, the order line's own article replaces the parameter, so serving a line of A2
    // needs no article argument. The order line must exist.
    if (order != 0)
        servedArticle =
            Connexio
                .scalar(QStringLiteral("SELECT ARTICLE_CL FROM COMANDALIN WHERE "
                                       "NUMALB_CL = ? AND EMPRESA_CL = ? AND LIN_CL = ?"),
                        {order, kFirm, orderLine})
                .toString();
    LiniaVenda line = Line(servedArticle, units);
    // ServedApartFromServingLines and PathsWithoutOneCarrier find the serving lines by this pair,
    // stored as COMANDA_AL and COMANDA_LIN_AL. Order 0 marks a typed line, which belongs to no
    // order.
    line.comanda = order;
    line.liniaComanda = orderLine;
    AfegirLinia_Document(TaulesAlbara, note, kFirm, line, false);
    transaccio.commit();
}

ResultatFacturacio Invoice(const QVector<int>& notes, const QString& number) {
    // One selection feeds both calls. The notice is an argument, so it is worked out before the
    // run starts and sees the notes as they stood until then.
    const ConsultaSql selection = SqlSeleccio_Facturacio(InvoicingCustomerC1(), notes);
    return Facturar_Facturacio(selection, number, kDay,
                               AvisAlbaransFacturats_Facturacio(selection));
}

void TypeIntoInvoice(int invoice, const QString& article, double units) {
    Transaccio transaccio;
    // As in Serve, the header appears with the first line. The line names no order, so an invoice
    // made this way alone is on none of the paths that PathsWithoutOneCarrier builds.
    if (!Existeix_Factura(invoice, kFirm))
        AddHeader(TaulesFactura, invoice);
    AfegirLinia_Document(TaulesFactura, invoice, kFirm, Line(article, units), false);
    transaccio.commit();
}

void Purchase(const QString& note, const QList<std::pair<QString, double>>& lines) {
    // One transaction spans the header and all lines: if a later line throws, commit() is not
    // reached for the earlier ones either.
    Transaccio transaccio;
    if (!Existeix_AlbCompra(note, kFirm))
        Connexio.execute(QStringLiteral("INSERT INTO ALBCOMPRACAP (NUMALB_ACC, EMPRESA_ACC, "
                                        "DATA_ACC, PROVEIDOR_ACC, IVA_ACC, RE_ACC, ESTAT_ACC) "
                                        "VALUES (?, ?, ?, 'P1', -1, 0, 0)"),
                         {note, kFirm, kDay.toString(Qt::ISODate)});
    for (const auto& [article, units] : lines)
        EscriureLinia_AlbCompra(note, kFirm,
                                {.article = article,
                                 .descripcio = article,
                                 .cost = 5,
                                 .unitats = units,
                                 .porcIva = 21});
    transaccio.commit();
}

double Stock(const QString& article) {
    return StoredStock(article, QStringLiteral("M1")).toDouble();
}

double Served(int order, int line) {
    return Connexio
        .scalar(QStringLiteral("SELECT SERVIDES_CL FROM COMANDALIN WHERE NUMALB_CL = ? AND "
                               "EMPRESA_CL = ? AND LIN_CL = ?"),
                {order, kFirm, line})
        .toDouble();
}

QStringList StockApartFromMovements() {
    QStringList apart;
    // Both sums run over the whole firm, so units held in the wrong warehouse go unnoticed here.
    // An article with neither stock nor movements gives Null twice, which reads as 0 against 0.
    // Codes absent from ARTICLES are not looked at.
    for (const QVariantList& row : Connexio.selectRows(
             QStringLiteral("SELECT CODI_ART, (SELECT SUM(UNIDADES_ST) FROM STOCK WHERE "
                            "EMPRESA_ST = ? AND CODI_ART_ST = CODI_ART), (SELECT "
                            "SUM(UNIDADES_MOV) FROM MOVIMIENTOS WHERE EMPRESA_MOV = ? AND "
                            "ARTICULO_MOV = CODI_ART) FROM ARTICLES ORDER BY CODI_ART"),
             {kFirm, kFirm})) {
        const double stock = row.at(1).toDouble();
        const double moved = row.at(2).toDouble();
        if (qAbs(stock - moved) > 1e-9)
            apart << QStringLiteral("%1: stock %2, movements %3")
                         .arg(row.at(0).toString(), Text(stock), Text(moved));
    }
    return apart;
}

QStringList ServedApartFromServingLines() {
    QStringList apart;
    // An order line that no note serves has a Null sum, read as 0, and so must show 0 served. The
    // search starts from the order lines; a note line whose order is gone turns up in
    // NamesOfMissing instead.
    for (const QVariantList& row : Connexio.selectRows(
             QStringLiteral("SELECT NUMALB_CL, LIN_CL, SERVIDES_CL, (SELECT SUM(UNITATS_AL) FROM "
                            "ALBARALIN WHERE EMPRESA_AL = EMPRESA_CL AND COMANDA_AL = NUMALB_CL "
                            "AND COMANDA_LIN_AL = LIN_CL) FROM COMANDALIN WHERE EMPRESA_CL = ? "
                            "ORDER BY NUMALB_CL, LIN_CL"),
             {kFirm})) {
        const double served = row.at(2).toDouble();
        const double serving = row.at(3).toDouble();
        if (qAbs(served - serving) > 1e-9)
            apart << QStringLiteral("%1|%2: served %3, serving lines %4")
                         .arg(row.at(0).toString(), row.at(1).toString(), Text(served),
                              Text(serving));
    }
    return apart;
}

QStringList PathsWithoutOneCarrier() {
    // Keyed by kind and number, as in "P5", "A10" or "F3", so that an order and a note with the
    // same number stay apart.
    QMap<QString, bool> carries;
    const auto read = [&](const char* kind, const char* table, const char* suffix) {
        const QString s = QString::fromLatin1(suffix);
        for (const QVariantList& row :
             Connexio.selectRows(QStringLiteral("SELECT NUMALB_%1, PAGAMENT_%1 FROM %2 WHERE "
                                                "EMPRESA_%1 = ?")
                                     .arg(s, QString::fromLatin1(table)),
                                 {kFirm}))
            carries.insert(QString::fromLatin1(kind) + row.at(0).toString(),
                           row.at(1).toInt() != 0);
    };
    // The suffix fills each %1: "CC" reads NUMALB_CC and PAGAMENT_CC where EMPRESA_CC is the firm.
    read("P", "COMANDACAP", "CC");
    read("A", "ALBARACAP", "AC");
    read("F", "FACTURACAP", "FC");
    QMap<QString, QString> invoiceOf;
    for (const QVariantList& row : Connexio.selectRows(
             QStringLiteral("SELECT NUMALB_AC, NUMFAC_AC FROM ALBARACAP WHERE EMPRESA_AC = ?"),
             {kFirm}))
        if (!row.at(1).toString().isEmpty())
            invoiceOf.insert(QStringLiteral("A") + row.at(0).toString(),
                             QStringLiteral("F") + row.at(1).toString());
    QList<QStringList> paths;
    QSet<QString> served;
    QSet<QString> serving;
    // DISTINCT gives one path per order and note, however many lines join them. A note serving
    // orders 5 and 6 is on two paths, "P5 A10" and "P6 A10", and each needs its single carrier.
    for (const QVariantList& row : Connexio.selectRows(
             QStringLiteral("SELECT DISTINCT COMANDA_AL, NUMALB_AL FROM ALBARALIN WHERE "
                            "EMPRESA_AL = ? AND COMANDA_AL <> 0 ORDER BY COMANDA_AL, NUMALB_AL"),
             {kFirm})) {
        const QString order = QStringLiteral("P") + row.at(0).toString();
        const QString note = QStringLiteral("A") + row.at(1).toString();
        paths << QStringList{order, note};
        served << order;
        serving << note;
    }
    // Orders without a note and notes without an order are paths of their own, or their flags
    // would go unchecked. Invoices are skipped here, because they join a path through their note.
    for (auto document = carries.cbegin(); document != carries.cend(); ++document) {
        const QString& name = document.key();
        if ((name.startsWith('P') && !served.contains(name)) ||
            (name.startsWith('A') && !serving.contains(name)))
            paths << QStringList{name};
    }
    QStringList apart;
    for (QStringList& path : paths) {
        // The last name is the note, or an order standing alone. invoiceOf has just "A" keys, so a
        // lone order finds nothing and stays as it is.
        if (const QString invoice = invoiceOf.value(path.last()); !invoice.isEmpty())
            path << invoice;
        // No carrier is as wrong as two. With P5 and F3 flagged and A10 not, the path reports 2; a
        // document no longer stored counts as not carrying.
        int carriers = 0;
        for (const QString& document : path)
            carriers += carries.value(document) ? 1 : 0;
        if (carriers != 1)
            apart << path.join(' ') + QStringLiteral(": %1 carriers").arg(carriers);
    }
    return apart;
}

QStringList NamesOfMissing() {
    // The stored numbers are gathered first, so each name below is a lookup in a set.
    QSet<int> invoices;
    for (const QVariantList& row : Connexio.selectRows(
             QStringLiteral("SELECT NUMALB_FC FROM FACTURACAP WHERE EMPRESA_FC = ?"), {kFirm}))
        invoices << row.at(0).toInt();
    QSet<int> orders;
    for (const QVariantList& row : Connexio.selectRows(
             QStringLiteral("SELECT NUMALB_CC FROM COMANDACAP WHERE EMPRESA_CC = ?"), {kFirm}))
        orders << row.at(0).toInt();
    QStringList missing;
    // Blank text means not invoiced. Other text is compared as a number, and text that is no
    // number becomes 0, so it is listed unless an invoice 0 exists.
    for (const QVariantList& row : Connexio.selectRows(
             QStringLiteral("SELECT NUMALB_AC, NUMFAC_AC FROM ALBARACAP WHERE EMPRESA_AC = ? "
                            "ORDER BY NUMALB_AC"),
             {kFirm}))
        if (const QString invoice = row.at(1).toString().trimmed();
            !invoice.isEmpty() && !invoices.contains(invoice.toInt()))
            missing << QStringLiteral("A%1: invoice %2").arg(row.at(0).toString(), invoice);
    // Typed lines have order 0 and are left out. The report is per line, so two lines naming the
    // same lost order give two texts.
    for (const QVariantList& row : Connexio.selectRows(
             QStringLiteral("SELECT NUMALB_AL, LIN_AL, COMANDA_AL FROM ALBARALIN WHERE "
                            "EMPRESA_AL = ? AND COMANDA_AL <> 0 ORDER BY NUMALB_AL, LIN_AL"),
             {kFirm}))
        if (!orders.contains(row.at(2).toInt()))
            missing << QStringLiteral("A%1|%2: order %3")
                           .arg(row.at(0).toString(), row.at(1).toString(), row.at(2).toString());
    return missing;
}

} // namespace undo_chain
