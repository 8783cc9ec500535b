#include "BenchSupport.h"

#include "core/Formulari.h"
#include "core/FormulariLlista.h"
#include "core/Principal.h"
#include "platform/DataGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlRecord>

void Fail(const QString& what) {
    throw platform::AppError(platform::err::DatabaseFailure, what);
}

QSqlDatabase MainDatabase() {
    return QSqlDatabase::database(Connexio.name(), false);
}

Rows ReadAll(const ConsultaSql& consulta) {
    QSqlQuery query(MainDatabase());
    query.setForwardOnly(true);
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
    query.finish();
    return rows;
}

void AnalyseTables() {
    if (Connexio.engine() != platform::Connection::Engine::PostgreSQL)
        return;
    for (const QVariantList& table : Connexio.selectRows(
             QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema()")))
        Connexio.execute(QStringLiteral("ANALYZE ") + table.at(0).toString());
}

void WaitFor(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 60000)
            Fail(QStringLiteral("A measure did not finish in a minute."));
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void Close(QWidget* window) {
    if (window)
        TancarFormulari(window);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

namespace {

// The rows of the grid's first screen.
int FirstScreen(const platform::DataGrid* grid, int rows) {
    const int row = std::max(1, grid->verticalHeader()->defaultSectionSize());
    return std::min(rows, grid->viewport()->height() / row + 1);
}

const platform::DataGrid* ListGrid(const QString& window) {
    const auto* list = qobject_cast<FormulariLlista*>(FormulariObert(window));
    return list ? list->graella() : nullptr;
}

} // namespace

void WaitForFirstScreen(const QString& window, int expected) {
    WaitFor([&] {
        const platform::DataGrid* grid = ListGrid(window);
        return grid && grid->isVisible() &&
               grid->model()->rowCount() >= FirstScreen(grid, expected);
    });
    ListGrid(window)->viewport()->repaint();
}
