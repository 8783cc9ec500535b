/*
 * Times the program against the bare database and drives its windows while doing so. Compare runs
 * the two sides in turn and reduces the times to a median and a minimum; the baselines read
 * through MainDatabase with ReadAll, ReadFirst, Prepared and Run. The window helpers all rest on
 * WaitFor, which keeps the event loop turning until a condition holds and throws NoAnswer
 * otherwise; Compare turns that into a failed measure, while an error raised by Fail passes
 * through it.
 */
#include "BenchSupport.h"

#include "core/Principal.h"
#include "core_ui/Formulari.h"
#include "core_ui/FormulariLlista.h"
#include "platform_ui/DataGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <algorithm>
#include <malloc.h>

void Fail(const QString& what) {
    throw platform::AppError(platform::err::DatabaseFailure, what);
}

namespace {

// Takes a copy, since it sorts. The list must not be empty; five times give the third smallest, an
// even number the upper of the middle two.
double Median(QVector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double Minimum(const QVector<double>& times) {
    return *std::min_element(times.cbegin(), times.cend());
}

const platform::DataGrid* ListGrid(const BenchWindow& window) {
    const auto* list = qobject_cast<FormulariLlista*>(window.loaded());
    return list ? list->graella() : nullptr;
}

// The open lists read the rows they have not read yet: the statement of the
// side that follows would read them first, inside its own time.
void Settle() {
    // Events are handled before and after the reading, so that what it posts is not charged to the
    // side timed next.
    QApplication::processEvents();
    for (QWidget* window : QApplication::topLevelWidgets())
        for (auto* list : window->findChildren<FormulariLlista*>())
            if (list->RecordsetLlista())
                list->RecordsetLlista()->readAll();
    QApplication::processEvents();
}

// What the program has left to draw is drawn, as the event loop draws it: a
// window it drew already is not drawn a second time.
void DrawPending() {
    // Delivers only the update requests, leaving other posted events in the queue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

} // namespace

Measure Compare(const QString& name, const std::function<double()>& ours,
                const std::function<double()>& baseline, double bound, int runs) {
    QVector<double> oursTimes, baselineTimes;
    Measure measure;
    for (int run = 0; run < runs; ++run) {
        // Ours is recorded first, so when NoAnswer arrives with one time more in oursTimes than in
        // baselineTimes, it was the baseline that failed.
        try {
            Settle();
            oursTimes << ours();
            Settle();
            baselineTimes << baseline();
        } catch (const NoAnswer& failed) {
            // The rest of the runs would fail as well: the measure has failed.
            measure.noAnswer = oursTimes.size() > baselineTimes.size()
                                   ? QStringLiteral("its baseline: ") + failed.why()
                                   : failed.why();
            // Replaces the times of earlier runs: infinity cannot pass for a good time, and one
            // entry in each list keeps Median and Minimum from meeting an empty one.
            oursTimes = {std::numeric_limits<double>::infinity()};
            baselineTimes = {0};
            break;
        }
    }
    measure.name = name;
    measure.ours = Median(oursTimes);
    measure.oursMin = Minimum(oursTimes);
    measure.baseline = Median(baselineTimes);
    measure.baselineMin = Minimum(baselineTimes);
    measure.bound = bound;
    return measure;
}

// The handle shares the program's own connection, so a baseline runs in the same session; false
// keeps the call from opening it.
QSqlDatabase MainDatabase() {
    return QSqlDatabase::database(Connexio.name(), false);
}

Rows ReadAll(const ConsultaSql& consulta, const QSqlDatabase& database) {
    QSqlQuery query(database);
    // Forward-only spares SQLite the driver's cache of rows already read. On PostgreSQL it would
    // change how rows are fetched, one at a time instead of all at once.
    query.setForwardOnly(database.driverName() == QLatin1String("QSQLITE"));
    if (!query.prepare(consulta.text))
        Fail(QStringLiteral("The baseline query failed: ") + consulta.text);
    for (const QVariant& v : consulta.valors)
        query.addBindValue(v);
    if (!query.exec())
        Fail(QStringLiteral("The baseline query failed: ") + consulta.text);
    Rows rows;
    const int columns = query.record().count();
    while (query.next()) {
        QVector<QVariant> row(columns);
        for (int i = 0; i < columns; ++i)
            row[i] = query.value(i);
        rows.push_back(std::move(row));
    }
    // Resets the statement, so that it does not hold a read open on the database.
    query.finish();
    return rows;
}

void AnalyseTables() {
    if (Connexio.engine() != platform::Connection::Engine::PostgreSQL)
        return;
    // The names are all read before the first ANALYZE runs on the same connection.
    for (const QVariantList& table : Connexio.selectRows(
             QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema()")))
        Connexio.execute(QStringLiteral("ANALYZE ") + table.at(0).toString());
}

// The LIMIT is added to the end of the text, so the query must not have one already or end in a
// semicolon.
Rows ReadFirst(const ConsultaSql& consulta, int rows, const QSqlDatabase& database) {
    return ReadAll({consulta.text + QStringLiteral(" LIMIT %1").arg(rows), consulta.valors},
                   database);
}

QSqlQuery Prepared(const QString& sql, const QSqlDatabase& database) {
    QSqlQuery query(database);
    if (!query.prepare(sql))
        Fail(QStringLiteral("The baseline statement failed: ") + sql);
    return query;
}

// Binds by position, so one prepared statement can run again and again with new values.
void Run(QSqlQuery& query, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec())
        Fail(QStringLiteral("The baseline statement failed: ") + query.lastQuery());
}

// glibc counts large blocks, mapped on their own, apart from the rest of the heap; the sum covers
// both.
double HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

void WaitFor(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer timer;
    timer.start();
    // A dialog already open when the wait starts is not taken for a failure.
    QWidget* const modalBefore = QApplication::activeModalWidget();
    // Looks in on the program, inside any event loop a dialog or a menu holds.
    QString why;
    QTimer watch;
    // A dialog's own event loop can hold processEvents below from returning, but this timer still
    // fires inside it. It only notes the reason and closes the dialog; the throw is left to the
    // loop below, as exceptions must not cross Qt's event loop.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != modalBefore && why.isEmpty()) {
            const auto* box = qobject_cast<QMessageBox*>(modal);
            why = QStringLiteral("the program showed the dialog \"%1\"")
                      .arg(box ? box->text().simplified() : modal->windowTitle());
        }
        if (why.isEmpty() && timer.elapsed() > limitMs)
            why = QStringLiteral("no answer within %1 s").arg(limitMs / 1000);
        if (why.isEmpty())
            return;
        // Repeated at every tick once there is a reason, so a second dialog behind the first is
        // closed too.
        if (modal && modal != modalBefore)
            modal->close();
        else if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    watch.start(100);
    // The condition is tested first: one that already holds returns without handling any event,
    // and one met late still wins over the limit.
    while (!done()) {
        if (why.isEmpty() && timer.elapsed() > limitMs)
            why = QStringLiteral("no answer within %1 s").arg(limitMs / 1000);
        if (!why.isEmpty())
            throw NoAnswer(why);
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void Close(QWidget* window) {
    if (window)
        TancarFormulari(window);
    // processEvents does not deliver deferred deletions, so they are sent here; the window is gone
    // before the next measure starts.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

FormulariLlista* List(const BenchWindow& window) {
    auto* list = qobject_cast<FormulariLlista*>(window.loaded());
    if (!list)
        Fail(QStringLiteral("The list %1 did not open.").arg(window.name()));
    return list;
}

int FirstScreen(const BenchWindow& window, int rows) {
    const platform::DataGrid* grid = ListGrid(window);
    if (!grid)
        Fail(QStringLiteral("The list %1 is not open.").arg(window.name()));
    // The floor of 1 guards the division. A viewport of 600 with rows of 24 gives 25 + 1 = 26, the
    // extra one for a row partly in view.
    const int row = std::max(1, grid->verticalHeader()->defaultSectionSize());
    return std::min(rows, grid->viewport()->height() / row + 1);
}

void WaitForFirstScreen(const BenchWindow& window, int expected) {
    // The window may not be loaded yet and its viewport may still change size, so grid and first
    // screen are looked up afresh at each pass.
    WaitFor([&] {
        const platform::DataGrid* grid = ListGrid(window);
        return grid && grid->isVisible() &&
               grid->model()->rowCount() >= FirstScreen(window, expected);
    });
    DrawPending();
}

int WaitForEveryRow(const BenchWindow& window) {
    WaitFor([&] {
        const platform::DataGrid* grid = ListGrid(window);
        // The model has no more to fetch only when every row of the query is in it; until then
        // rowCount is just the part read so far.
        return grid && grid->isVisible() && !grid->model()->canFetchMore({});
    });
    DrawPending();
    return ListGrid(window)->model()->rowCount();
}
