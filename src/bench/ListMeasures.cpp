#include "ListMeasures.h"

#include "BenchData.h"
#include "FeltMeasures.h"
#include "NativeRead.h"
#include "catalogue/rules/M_Articles.h"
#include "core/Principal.h"
#include "core_ui/Formulari.h"
#include "core_ui/FormulariLlista.h"

#include <QFile>
#include <malloc.h>
#include <unistd.h>

namespace {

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

double ResidentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("The process's memory cannot be read."));
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.value(1).toDouble() * double(sysconf(_SC_PAGESIZE));
}

// The growth of the process's resident memory with the list's every row
// read, against the rows' own text in UTF-8, numbers written as text.
Measure MemoryMeasure(const ListUnderTest& list, const ListQuery& learnt) {
    malloc_trim(0);
    const double start = ResidentBytes();
    list.open();
    WaitForEveryRow(list.window);
    Measure measure;
    measure.name = list.name + QStringLiteral(": memory, text");
    measure.unit = QStringLiteral("MB");
    measure.ours = measure.oursMin = (ResidentBytes() - start) / 1e6;
    Close(List(list.window));
    measure.baseline = measure.baselineMin =
        double(NativeRead(learnt.consulta, learnt.database, true).text) / 1e6;
    measure.bound = 3;
    // What a window costs beside its rows: a short list's text never
    // outweighs it.
    measure.frame = kWindowMemoryMb;
    return measure;
}

// An article looked up in the main database, as a double-click on a row or
// any window opened then does.
void LookUp() {
    if (LlegirArticle_Codi(BenchArticleCode(0)).isEmpty())
        Fail(QStringLiteral("The article look-up failed."));
}

// The first statement after the list's first screen, against the same with
// no list open: within twice that, or one frame.
Measure FirstActionMeasure(const ListUnderTest& list, const ListQuery& learnt) {
    Measure measure = Compare(
        list.name + QStringLiteral(": first action"),
        [&] {
            list.open();
            WaitForFirstScreen(list.window, learnt.rows);
            const double ms = Milliseconds(LookUp);
            Close(List(list.window));
            return ms;
        },
        [&] { return Milliseconds(LookUp); }, 2);
    measure.frame = kFrameMs;
    return measure;
}

// The list closed with every row read, until the keyboard is back, against
// the database's own rows let go.
Measure CloseMeasure(const ListUnderTest& list, const ListQuery& learnt) {
    Measure measure = Compare(
        list.name + QStringLiteral(": close"),
        [&] {
            list.open();
            WaitForEveryRow(list.window);
            FormulariLlista* window = List(list.window);
            return Milliseconds([&] { Close(window); });
        },
        [&] {
            std::optional<NativeRows> rows = NativeRead(learnt.consulta, learnt.database);
            return Milliseconds([&] { rows.reset(); });
        });
    measure.limit = kUserWaitMs;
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
    first.limit = kUserWaitMs;
    Measure ready = Compare(
        list.name + QStringLiteral(": every row"),
        [&] {
            return timed([&] {
                if (WaitForEveryRow(list.window) != learnt.rows)
                    Fail(QStringLiteral("The list %1 changed its rows.").arg(list.window.name()));
            });
        },
        [&] { return Milliseconds([&] { NativeRead(learnt.consulta, learnt.database); }); },
        list.readyBound);
    // The time includes the window's making, which a short list's rows do not
    // outweigh: a list whole within a felt wait is whole as soon as the user
    // can ask for its last row; a long one is held to the database's pace.
    ready.felt = kUserWaitMs;
    QVector<Measure> measures{first, FirstActionMeasure(list, learnt), ready,
                              CloseMeasure(list, learnt)};
    if (list.memory) {
        measures << MemoryMeasure(list, learnt);
        measures << MeasureFelt({list.name, list.window, list.open, learnt.consulta,
                                 learnt.database, learnt.screen, list.searchField, list.searchText,
                                 list.records, list.resortField});
    }
    return measures;
}
