#pragma once

// What every measure of the bench uses: the comparison of the program with
// the database's own way of doing the same work, the database's own reads,
// and waiting for the program's windows.

#include "core/Consultes.h"
#include "core_ui/Formulari.h"
#include "platform/error.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>
#include <algorithm>
#include <functional>
#include <limits>

class FormulariLlista;

using Rows = QVector<QVector<QVariant>>;

// Each side runs this many times, the two in turn.
constexpr int kRuns = 5;
// What a user waits for at most after a click (a first screen, a re-sort,
// a close), and one frame of the screen.
constexpr double kUserWaitMs = 100;
constexpr double kFrameMs = 16;
// The resident memory a list window's opening may take whatever its rows.
constexpr double kWindowMemoryMb = 1;

// One line of the bench: the program's time (or memory) against the
// baseline's, the median and the minimum of the runs, and what the program's
// median may be at most: within bound times the baseline's median (0: no
// bound), or within a frame (for memory, a window's own) or a felt wait where
// that is longer; within the
// baseline's median and a margin (a key answered while a list reads, against
// an idle list); and under a limit, in the unit of the measure.
struct Measure {
    QString name;
    double ours = 0;
    double oursMin = 0;
    double baseline = 0;
    double baselineMin = 0;
    double bound = 0;
    double limit = 0;
    double frame = 0;
    double felt = 0;
    double margin = -1;
    QString unit = QStringLiteral("ms");
    // Why a run of the program gave no answer; ours is then the time it
    // was given.
    QString noAnswer;
    double ratio() const { return baseline > 0 ? ours / baseline : 0; }
    // Infinite for a measure without a bound.
    double allowed() const {
        double most = std::numeric_limits<double>::infinity();
        if (margin >= 0)
            most = baseline + margin;
        else if (bound > 0)
            most = std::max({bound * baseline, frame, felt});
        if (limit > 0)
            most = std::min(most, limit);
        return most;
    }
    bool within() const { return noAnswer.isEmpty() && ours <= allowed(); }
};

// A wait the user feels: under a tenth of a second, or within twice the
// database's own time for the same work where that is longer.
inline Measure AsFeltWait(Measure measure) {
    measure.bound = 2;
    measure.felt = kUserWaitMs;
    return measure;
}

// The text a developer's --only gives: a group of measures runs only when its
// name holds it; empty, every group runs.
inline QString BenchOnly;
inline bool Wanted(const QString& group) {
    return group.contains(BenchOnly, Qt::CaseInsensitive);
}

// Ends the bench with a failure.
[[noreturn]] void Fail(const QString& what);

// What a wait of a measure is given at most: a window's answer to a click or
// a key (bounded by a tenth of a second), and a list's reading of its rows.
constexpr int kAnswerLimitMs = 60000;
constexpr int kReadLimitMs = 300000;

// A wait that ended without the program's answer: its limit ran out, or the
// program showed a dialog instead (which the wait closes). Compare takes it
// as the measure's failure and the bench goes on with the next measure;
// elsewhere it ends the bench, saying why.
class NoAnswer : public platform::AppError {
public:
    explicit NoAnswer(const QString& why)
        : AppError(platform::err::DatabaseFailure, QStringLiteral("A measure failed: ") + why),
          why_(why) {}
    const QString& why() const { return why_; }

private:
    QString why_;
};

template <class F> double Milliseconds(F&& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Times both sides, kRuns times each, in turn; each function runs once and
// returns its time in ms. Between runs the program's open lists read the rows
// they have not read yet, outside either side's time.
Measure Compare(const QString& name, const std::function<double()>& ours,
                const std::function<double()>& baseline, double bound = 0, int runs = kRuns);

// The main database straight through the toolkit, for the baselines: the
// database's own speed, with nothing of the program's between.
QSqlDatabase MainDatabase();

// The database's own way of reading a query: one statement, every row read
// into memory, each value kept as the driver hands it over (SQLite steps the
// statement; PostgreSQL sends every row at once).
Rows ReadAll(const ConsultaSql& consulta, const QSqlDatabase& database = MainDatabase());
// The same, of the query's first rows only (a LIMIT).
Rows ReadFirst(const ConsultaSql& consulta, int rows,
               const QSqlDatabase& database = MainDatabase());

// A statement prepared straight through the toolkit, for the baselines, and
// one run of it with its values.
QSqlQuery Prepared(const QString& sql, const QSqlDatabase& database = MainDatabase());
void Run(QSqlQuery& query, const QVariantList& values);

// The bytes the program holds on its heap.
double HeapInUse();

// Lets the window system and the program handle what is pending until the
// condition holds; throws NoAnswer once the limit has passed, or as soon as
// the program shows a dialog meanwhile. The dialog, or at the limit a menu,
// that holds the program in an event loop of its own is closed, so that the
// wait ends.
void WaitFor(const std::function<bool()>& done, int limitMs = kReadLimitMs);

// The planner's statistics of the tables just filled, on a server (which
// gathers them on its own within a minute; the bench does not wait for it):
// the bench database's own tables, the server's catalogue being its owner's.
void AnalyseTables();

// Closes a window of the program, if any, and lets it go.
void Close(QWidget* window);

// A window of the program the bench drives, named by its class as the
// program names the windows it opens: the loaded window of that class, none
// when it is not loaded, and the class's name for the bench's messages.
struct BenchWindow {
    QWidget* (*loaded)() = nullptr;
    const char* className = "";
    QString name() const { return QString::fromLatin1(className); }
};

template <class W> BenchWindow WindowOf() {
    return {[]() -> QWidget* { return FormulariCarregatDe<W>(); }, W::staticMetaObject.className()};
}

// The loaded list window; ends the bench when it is not loaded.
FormulariLlista* List(const BenchWindow& window);

// The rows of a list window's first screen: those its grid shows.
int FirstScreen(const BenchWindow& window, int rows);

// Waits until the list window is open and its grid holds its first screen of
// rows (or all of them, when fewer), drawn.
void WaitForFirstScreen(const BenchWindow& window, int expected);
// Waits until the list window has read every row of its query and its grid
// holds them, drawn; returns their number.
int WaitForEveryRow(const BenchWindow& window);
