/*
 * Fills the main database with synthetic customers, invoices, payments and stock movements, then
 * times the lists that show them as a user opens them, by menu and search-window button. Rows are
 * computed from their index alone, so FillPayments can work out again the totals, days and
 * customers that FillInvoices wrote, provided both get the same count. FillDocuments comes before
 * MeasureDocuments, and both go by the same list names. Invoice and movement lists go through
 * MonthAndAll; PaymentLists times its two lists itself and sets the pending one against
 * PendingPlainly, which does that work in plain SQL.
 */
#include "DocumentMeasures.h"

#include "BenchData.h"
#include "ListMeasures.h"
#include "StockMeasures.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "invoices/F_FacturesM.h"
#include "invoices/F_FacturesS.h"
#include "payments/F_PagPendM.h"
#include "payments/F_PagamentsM.h"
#include "payments/F_PagamentsS.h"
#include "payments/rules/M_Pagaments.h"
#include "platform_ui/OptionalDateEdit.h"
#include "shell/OrdresPrincipal.h"
#include "stock/F_MovimentsM.h"
#include "stock/F_MovimentsS.h"

#include <QDate>
#include <QDateEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {

// A multiple of kCarrierEvery, so the carrier invoices (indexes 0, 20, 40 and so on) keep falling
// on the same 5000 / 20 = 250 customers.
constexpr int kCustomers = 5000;
constexpr int kDays = 3650;
// One invoice in this many carries its payments.
constexpr int kCarrierEvery = 20;
// FillPayments divides a payment's index by this to find its carrier, and its shares of a tenth
// and a twentieth give a full and a half payment only with ten payments.
constexpr int kPaymentsEach = 10;
const QString kPaymentForm = QStringLiteral("EF");

// Customer 42 becomes B00000042: the zeros keep the codes at one length, so their text order is
// also their number order.
QString CustomerCode(int customer) {
    return QStringLiteral("B%1").arg(customer, 8, 10, QLatin1Char('0'));
}

QString CustomerName(int customer) {
    return QStringLiteral("Client %1 SL").arg(customer, 4, 10, QLatin1Char('0'));
}

// Read once and kept, so a run that passes midnight still counts its rows, its cap on payment days
// and its search dates from the same day.
const QDate& Today() {
    static const QDate today = QDate::currentDate();
    return today;
}

// The day of a row spread evenly over the ten years up to today.
QDate DayOf(int index, int count) {
    // The product is taken in 64 bits because a million rows times 3650 days passes the range of
    // int. For an index below count the quotient stays below kDays, so the last row falls on
    // yesterday at the latest: of 7300 rows, row 7299 gives 3649 days after the first.
    return Today().addDays(-kDays + int(qint64(index) * kDays / count));
}

double InvoiceTotal(int invoice) {
    // Runs from 100 to 999 and starts again at invoice 900. It depends on the index alone, which
    // lets FillPayments split the same total that FillInvoices stored.
    return 100 + invoice % 900;
}

void FillCustomers() {
    InsertRows(QStringLiteral("CLIENTS"),
               {QStringLiteral("NIF_CLI"), QStringLiteral("RAO_SOCIAL_CLI"),
                QStringLiteral("LOCALITAT_CLI")},
               kCustomers, [](int c) {
                   return QVariantList{CustomerCode(c), CustomerName(c), QStringLiteral("Girona")};
               });
    // FillPayments puts this form's ID in each payment, so the form is written along with the
    // customers.
    Connexio.execute(
        QStringLiteral("INSERT INTO FORMES_PAGAMENT (ID_FP, DESCRIPCIO_FP) VALUES (?, 'Efectiu')"),
        {kPaymentForm});
}

void FillInvoices(int invoices) {
    InsertRows(
        QStringLiteral("FACTURACAP"),
        {QStringLiteral("NUMALB_FC"), QStringLiteral("EMPRESA_FC"), QStringLiteral("EMP_DESC_FC"),
         QStringLiteral("DATA_FC"), QStringLiteral("CLIENT_FC"), QStringLiteral("CLIENT_DESC_FC"),
         QStringLiteral("OBSR_FC"), QStringLiteral("IMPORT_FC"), QStringLiteral("PAGAMENT_FC")},
        invoices, [invoices](int i) {
            const int customer = i % kCustomers;
            // The index starts at 0 and the invoice number at 1, so the carriers, flagged -1, are
            // the numbers 1, 21, 41 and so on. FillPayments adds the same 1 to reach them.
            return QVariantList{i + 1,
                                EmpresaActual,
                                QStringLiteral("Bench"),
                                DayOf(i, invoices).toString(Qt::ISODate),
                                CustomerCode(customer),
                                CustomerName(customer),
                                QString(),
                                InvoiceTotal(i),
                                i % kCarrierEvery == 0 ? -1 : 0};
        });
}

// Every carrier invoice gets ten payments: of a tenth of its total when it is
// paid in full, of a twentieth when half of it is still to be paid.
void FillPayments(int invoices) {
    // Rounded up, because index 0 is already a carrier: 21 invoices have two, the indexes 0 and
    // 20.
    const int carriers = (invoices + kCarrierEvery - 1) / kCarrierEvery;
    InsertRows(QStringLiteral("PAGAMENTS"),
               {QStringLiteral("DOCUMENT_PAG"), QStringLiteral("NUMALB_PAG"),
                QStringLiteral("EMPRESA_PAG"), QStringLiteral("CLIENT_PAG"),
                QStringLiteral("PAGAMENT_PAG"), QStringLiteral("DATA_PAG"),
                QStringLiteral("IMPORT_PAG")},
               carriers * kPaymentsEach, [invoices](int p) {
                   // Payment 37 belongs to carrier 3, which is invoice index 60 with a total of
                   // 160. An odd carrier pays twentieths, so its ten payments of 8 make 80, half
                   // of the total.
                   const int carrier = p / kPaymentsEach;
                   const int invoice = carrier * kCarrierEvery;
                   const double part = carrier % 2 == 0 ? 10 : 20;
                   // Payments follow the invoice three days apart, and those of the latest
                   // invoices are held at today so that none lies in the future. The result is
                   // copied into day because std::min returns a reference, here possibly to a
                   // temporary.
                   const QDate day =
                       std::min(DayOf(invoice, invoices).addDays(3 * (p % kPaymentsEach)), Today());
                   return QVariantList{QStringLiteral("F"),
                                       invoice + 1,
                                       EmpresaActual,
                                       CustomerCode(invoice % kCustomers),
                                       kPaymentForm,
                                       day.toString(Qt::ISODate),
                                       InvoiceTotal(invoice) / part};
               });
}

// The article is a remainder by articles, which must therefore be above zero. The multiplier
// scatters neighbouring movements over the articles: with 1000 of them, movements 0, 1 and 2 take
// 0, 919 and 838. The 64-bit product keeps it from overflowing in long runs.
void FillMovements(int movements, int articles) {
    const char* const kinds[] = {"AC", "F", "C", "AM"};
    InsertRows(
        QStringLiteral("MOVIMIENTOS"),
        {QStringLiteral("EMPRESA_MOV"), QStringLiteral("ARTICULO_MOV"), QStringLiteral("FECHA_MOV"),
         QStringLiteral("TIPO_MOV"), QStringLiteral("ALMACEN_MOV"), QStringLiteral("DOCUMENTO_MOV"),
         QStringLiteral("UNIDADES_MOV")},
        movements, [&](int m) {
            // Times run from 08:00:00 to 17:59:59, one second later for each movement, and then
            // start again.
            const QTime time = QTime(8, 0).addSecs(m % 36000);
            // Five movements in a row share a document number. Even ones have -1 to -7 units and
            // odd ones 1 to 11, so the kinds AC and C come out negative, F and AM positive.
            // Movement 5 is of kind F, document 2, with 6 units.
            return QVariantList{EmpresaActual,
                                BenchArticleCode(int(qint64(m) * 7919 % articles)),
                                DayOf(m, movements).toString(Qt::ISODate) + QLatin1Char(' ') +
                                    time.toString(QStringLiteral("HH:mm:ss")),
                                QString::fromLatin1(kinds[m % 4]),
                                BenchWarehouse(m % 3),
                                QString::number(m / 5 + 1),
                                double(m % 2 == 0 ? -(1 + m % 7) : 1 + m % 11)};
        });
}

QWidget* Opened(const char* menu, const BenchWindow& window) {
    if (QWidget* open = window.loaded())
        return open;
    // The window is looked up again right after the order, so the order has to have loaded it by
    // the time it returns.
    ExecutarOrdre(QString::fromLatin1(menu));
    QWidget* opened = window.loaded();
    if (!opened)
        Fail(QStringLiteral("The window %1 did not open.").arg(window.name()));
    return opened;
}

// The click on a search window's button, the window opened through its menu
// when it is not open.
std::function<void()> Click(const char* menu, const BenchWindow& window, const char* button) {
    // Captured by value because the function is kept and called after Click has returned. The
    // names are copied as bare pointers, so callers pass string literals. Window and button are
    // looked up at each call, since the search window may have been closed in between.
    return [=] {
        QWidget* search = Opened(menu, window);
        auto* b = search->findChild<QPushButton*>(QString::fromLatin1(button));
        if (!b)
            Fail(QStringLiteral("The button %1 is missing.").arg(QString::fromLatin1(button)));
        b->click();
    };
}

// Every row, whatever its date, as a user asks for it: the search window's
// dates emptied where they may be, and a date it always holds set to a day
// before the first row.
void EveryDate(const char* menu, const BenchWindow& window) {
    QWidget* search = Opened(menu, window);
    for (auto* date : search->findChildren<platform::OptionalDateEdit*>())
        date->clear();
    if (auto* from = search->findChild<QDateEdit*>(QStringLiteral("DT_DATA_ENTRE")))
        from->setDate(Today().addDays(-kDays - 1));
}

// A list opened through its search window's button: with the window's own
// dates (the month), then with every date; its rows open a document editor
// when records, and the database sorts it by resortField.
QVector<Measure> MonthAndAll(const QString& name, const char* menu, const BenchWindow& search,
                             const char* button, const BenchWindow& list, bool records,
                             const QString& resortField) {
    const std::function<void()> open = Click(menu, search, button);
    // The month goes first: EveryDate changes the dates in the search window, and the same open
    // function then finds that window still loaded and clicks with the new dates.
    QVector<Measure> measures = MeasureList({name + QStringLiteral(", month"), list, open});
    EveryDate(menu, search);
    measures << MeasureList(
        {name + QStringLiteral(", all"), list, open, 2, true, {}, {}, {}, records, resortField});
    // Closed only now, as the second measurement depends on the emptied dates it holds.
    Close(search.loaded());
    return measures;
}

QString Name(const char* name) {
    return QString::fromLatin1(name);
}

// The pending documents written plainly: each kind's carrying documents of
// the firm with the sum of their payments, read as one statement each, and
// written into the work table with one prepared statement in one
// transaction; the totals; then the list's first rows.
double PendingPlainly(int screen) {
    // The false asks for the connection without opening it, so it must be open already.
    QSqlDatabase local = QSqlDatabase::database(ConnexioLocal.name(), false);
    return Milliseconds([&] {
        if (!local.transaction())
            Fail(QStringLiteral("The baseline transaction failed."));
        // Emptied inside the transaction, so the cost of clearing the last run's rows is part of
        // the time.
        QSqlQuery(local).exec(QStringLiteral("DELETE FROM PAGAMENTS_CLIENT"));
        QSqlQuery insert =
            Prepared(QStringLiteral("INSERT INTO PAGAMENTS_CLIENT (DOCUMENT, NUMALB, "
                                    "DATA, CLIENT, IMPORT, PAGAT, DIFERENCIAL) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     local);
        for (const TipusDocument* t : TipusPagaments()) {
            // The placeholders are filled in text order: the subquery's kind and firm first, then
            // the firm of the documents. Grouping the payments before the join keeps one row per
            // document.
            const Rows rows = ReadAll(
                {QStringLiteral("SELECT D.%1, D.%2, D.%3, D.%4, PAG.TOTAL FROM %5 D LEFT JOIN "
                                "(SELECT NUMALB_PAG, SUM(IMPORT_PAG) AS TOTAL FROM PAGAMENTS "
                                "WHERE DOCUMENT_PAG = ? AND EMPRESA_PAG = ? GROUP BY NUMALB_PAG) "
                                "PAG ON PAG.NUMALB_PAG = D.%1 WHERE D.%6 = ? AND D.%7 = -1")
                     .arg(t->cap("NUMALB"), t->cap("DATA"), t->cap("CLIENT_DESC"), t->cap("IMPORT"),
                          Name(t->capcalera), t->cap("EMPRESA"), t->cap("PAGAMENT")),
                 {Name(t->pagament), EmpresaActual, EmpresaActual}});
            for (const QVector<QVariant>& row : rows) {
                // A document without payments gets a null sum from the left join, which reads as
                // 0, so its whole amount stays pending. Invoice index 20 has a total of 120 and
                // ten payments of 6: 60 paid, 60 pending.
                const double paid = row[4].toDouble();
                Run(insert, {Name(t->pagament), row[0], row[1], row[2], row[3], paid,
                             row[3].toDouble() - paid});
            }
            // The sum is read for its cost only; its value is not used.
            ReadAll({QStringLiteral("SELECT SUM(%1) FROM %2 WHERE %3 = ? AND %4 = -1")
                         .arg(t->cap("IMPORT"), Name(t->capcalera), t->cap("EMPRESA"),
                              t->cap("PAGAMENT")),
                     {EmpresaActual}});
        }
        if (!local.commit())
            Fail(QStringLiteral("The baseline commit failed."));
        ReadAll({QStringLiteral("SELECT SUM(IMPORT_PAG) FROM PAGAMENTS WHERE EMPRESA_PAG = ?"),
                 {EmpresaActual}});
        // Read after the commit, and only as many rows as the window shows on its first screen, to
        // match what the timed window waits for.
        ReadFirst(SqlPendents_Pagament(), screen, local);
    });
}

QVector<Measure> PaymentLists() {
    const BenchWindow search = WindowOf<F_PagamentsS>();
    QVector<Measure> measures =
        MeasureList({QStringLiteral("payments list, month"), WindowOf<F_PagamentsM>(),
                     Click("M_Cartera", search, "B_Pagaments")});
    const std::function<void()> pending = Click("M_Cartera", search, "B_PENDENTS");
    // Opened once outside the time, to learn how many rows fill its first screen; both sides are
    // then held to that number. It is closed again so that each timed run opens it anew.
    pending();
    const BenchWindow window = WindowOf<F_PagPendM>();
    const int screen = FirstScreen(window, WaitForEveryRow(window));
    Close(window.loaded());
    measures << AsFeltWait(Compare(
        QStringLiteral("pending-payments list"),
        [&] {
            const double ms = Milliseconds([&] {
                pending();
                WaitForFirstScreen(window, screen);
            });
            // Closed after the clock has stopped, so that the next run starts from the search
            // window again.
            Close(window.loaded());
            return ms;
        },
        [&] { return PendingPlainly(screen); }));
    Close(search.loaded());
    return measures;
}

} // namespace

void FillDocuments(int invoices, int articles) {
    Transaccio transaccio;
    FillCustomers();
    FillInvoices(invoices);
    FillPayments(invoices);
    // Twice as many rows as invoices, written only when they will be measured, as they would
    // lengthen the filling for nothing.
    if (Wanted(QStringLiteral("movement list")))
        FillMovements(2 * invoices, articles);
    transaccio.commit();
    // Runs after the commit, once the rows are in place.
    AnalyseTables();
}

// Uses the same names as MeasureDocuments; a list added there has to be added here too.
bool WantedDocuments() {
    return Wanted(QStringLiteral("invoice list")) || Wanted(QStringLiteral("movement list")) ||
           Wanted(QStringLiteral("payments list"));
}

QVector<Measure> MeasureDocuments() {
    QVector<Measure> measures;
    if (Wanted(QStringLiteral("invoice list")))
        measures << MonthAndAll(QStringLiteral("invoice list"), "M_Factures",
                                WindowOf<F_FacturesS>(), "B_Factures", WindowOf<F_FacturesM>(),
                                true, QStringLiteral("IMPORT_FC"));
    if (Wanted(QStringLiteral("movement list")))
        measures << MonthAndAll(QStringLiteral("movement list"), "M_Moviments",
                                WindowOf<F_MovimentsS>(), "B_Moviments", WindowOf<F_MovimentsM>(),
                                false, QStringLiteral("UNIDADES_MOV"));
    if (Wanted(QStringLiteral("payments list")))
        measures << PaymentLists();
    return measures;
}
