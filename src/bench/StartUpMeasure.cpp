/*
 * Times the start-up by running the bench's own executable again as a child process and waiting
 * for its first line of output. The child enters through RunStartUp, which starts either the whole
 * program or a bare window, then sits in the event loop until DrawnWatch sees the first paint,
 * writes that line and ends the loop. The parent side, MeasureStartUp, stops its clock at the
 * line, so the child's closing down stays out of the figure.
 */
#include "StartUpMeasure.h"

#include "core/Connexions.h"
#include "core/Principal.h"
#include "core_ui/Aplicacio.h"
#include "core_ui/EditorsDocument.h"
#include "core_ui/Formulari.h"
#include "platform/db.h"
#include "shell/F_Principal.h"
#include "shell/F_Subinici.h"
#include "shell/Principal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <cstdio>

namespace {

// Tells the process that started this one that the window is drawn, once
// its first paint has been handed to the display.
class DrawnWatch : public QObject {
public:
    explicit DrawnWatch(QWidget* window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter runs before the window handles its own paint, so nothing is drawn yet at this
        // point: the event is let through and the line is left to a timer that fires on a later
        // turn of the event loop.
        if (event->type() == QEvent::Paint && !told_) {
            told_ = true;
            watched->removeEventFilter(this);
            // After the paint's flush to the display.
            QTimer::singleShot(0, [] {
                std::fputs("drawn\n", stdout);
                // Standard output to a pipe is buffered in full, so without the flush the line
                // would reach the parent only at exit and the closing down would be timed too.
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool told_ = false;
};

int StartProgram() {
    // Leaving here, or below without a log-in window, writes no line, so the parent gets no answer
    // instead of a time.
    if (Arrencar_Aplicacio() == ResultatInici::Acabat)
        return 1;
    QWidget* login = FormulariCarregatDe<F_Subinici>();
    if (!login)
        return 1;
    DrawnWatch watch(login);
    const int code = QApplication::exec();
    TancarFinestres();
    // The event loop has ended, so deletions still queued must be run by hand, here while the
    // recordsets and connections are still open.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TancarRecordsetsGlobals();
    TancarConnexions();
    delete FormulariPrincipal.data();
    return code;
}

// The toolkit alone: the main database opened through its driver, and a
// window of two fields drawn.
int StartBare() {
    FixarCamins();
    LlegirIni();
    platform::Connection database(QStringLiteral("bench-bare"));
    database.open(BaseDades);
    QWidget window;
    auto* form = new QFormLayout(&window);
    form->addRow(QStringLiteral("Usuari : "), new QLineEdit(&window));
    form->addRow(QStringLiteral("Clau : "), new QLineEdit(&window));
    window.resize(1280, 900);
    window.show();
    // Declared after the window, so it is destroyed first. The fields belong to the window, which
    // deletes them.
    DrawnWatch watch(&window);
    const int code = QApplication::exec();
    database.close();
    return code;
}

} // namespace

int RunStartUp(int& argc, char** argv, const QString& folder, bool bare) {
    // Set before either application object exists, so that both modes work on the folder the
    // parent passed.
    FixarCarpetaBase(folder);
    if (bare) {
        // QApplication keeps referring to argc and argv for its whole life, which is why argc
        // comes in by reference from main.
        QApplication app(argc, argv);
        app.setApplicationName(QStringLiteral("Pelvanor"));
        return StartBare();
    }
    Aplicacio app(argc, argv);
    app.setApplicationName(QStringLiteral("Pelvanor"));
    return StartProgram();
}

Measure MeasureStartUp(const QString& folder) {
    const auto run = [&folder](const char* mode) {
        QProcess process;
        // The child's errors go straight to the bench's own stderr, so what can be read here is
        // its standard output alone.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), folder});
        // Each wait gets only what remains of the limit, since output may come in pieces without a
        // whole line. At least 1 ms is passed because QProcess takes -1 as no time limit: 5 ms
        // past the limit would give -5, and 1 is passed instead.
        while (!process.canReadLine())
            if (!process.waitForReadyRead(std::max<qint64>(1, kAnswerLimitMs - timer.elapsed()))) {
                process.kill();
                process.waitForFinished();
                throw NoAnswer(
                    QStringLiteral("no window drawn within %1 s").arg(kAnswerLimitMs / 1000));
            }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        // The time is already taken. Waiting for the end keeps this child's closing down from
        // overlapping the next run.
        if (!process.waitForFinished(kAnswerLimitMs))
            process.kill();
        return ms;
    };
    return AsFeltWait(Compare(
        QStringLiteral("start-up to the log-in window"), [&] { return run("--start-up"); },
        [&] { return run("--bare-start-up"); }));
}
