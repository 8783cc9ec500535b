#include "ListMeasures.h"

#include "core/Formulari.h"
#include "core/FormulariLlista.h"
#include "core/Principal.h"

#include <malloc.h>

namespace {

FormulariLlista* List(const QString& window) {
    auto* list = qobject_cast<FormulariLlista*>(FormulariObert(window));
    if (!list)
        Fail(QStringLiteral("The list %1 did not open.").arg(window));
    return list;
}

// What the list read, learnt by opening it once (which also fills the
// caches before either side is timed).
struct ListQuery {
    ConsultaSql consulta;
    QSqlDatabase database;
    int rows = 0;
    int screen = 0;
};

ListQuery Learn(const ListUnderTest& list) {
    list.open();
    ListQuery learnt;
    learnt.rows = WaitForEveryRow(list.window);
    learnt.screen = FirstScreen(list.window, learnt.rows);
    FormulariLlista* window = List(list.window);
    learnt.consulta = window->Consulta();
    learnt.database =
        list.connection.isEmpty() ? MainDatabase() : QSqlDatabase::database(list.connection, false);
    Close(window);
    return learnt;
}

// The heap the list holds with every row read, against the heap of its rows
// read by the database's own read; each measured once, from the same start.
Measure MemoryMeasure(const ListUnderTest& list, const ListQuery& learnt) {
    malloc_trim(0);
    double start = HeapInUse();
    list.open();
    WaitForEveryRow(list.window);
    Measure measure;
    measure.name = list.name + QStringLiteral(": memory");
    measure.unit = QStringLiteral("MB");
    measure.ours = measure.oursMin = (HeapInUse() - start) / 1e6;
    Close(List(list.window));
    malloc_trim(0);
    start = HeapInUse();
    {
        const Rows rows = ReadAll(learnt.consulta, learnt.database);
        measure.baseline = measure.baselineMin = (HeapInUse() - start) / 1e6;
    }
    measure.bound = 1.3;
    return measure;
}

} // namespace

QVector<Measure> MeasureList(const ListUnderTest& list) {
    const ListQuery learnt = Learn(list);
    const auto timed = [&](const std::function<void()>& wait) {
        const double ms = Milliseconds([&] {
            list.open();
            wait();
        });
        Close(List(list.window));
        return ms;
    };
    Measure first = Compare(
        list.name + QStringLiteral(": first screen"),
        [&] { return timed([&] { WaitForFirstScreen(list.window, learnt.rows); }); },
        [&] {
            return Milliseconds(
                [&] { ReadFirst(learnt.consulta, learnt.screen, learnt.database); });
        });
    first.limit = list.firstScreenLimit;
    const Measure ready = Compare(
        list.name + QStringLiteral(": every row"),
        [&] {
            return timed([&] {
                if (WaitForEveryRow(list.window) != learnt.rows)
                    Fail(QStringLiteral("The list %1 changed its rows.").arg(list.window));
            });
        },
        [&] { return Milliseconds([&] { ReadAll(learnt.consulta, learnt.database); }); },
        list.readyBound);
    QVector<Measure> measures{first, ready};
    if (list.memory)
        measures << MemoryMeasure(list, learnt);
    return measures;
}
