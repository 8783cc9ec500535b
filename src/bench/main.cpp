// pelvanor-bench [--rows N] [--main postgresql://user@host:port/database]:
// fills a fresh program folder with N articles (100,000 unless given) and
// times the article list, its re-sort and search, the article look-up and
// save, the numbering of new codes, the stock list and a line's stock move,
// then, in fresh folders, the invoicing run of 1,000 delivery notes, each
// against the database's own way of doing the same work, on the same machine
// in the same run; last, two workstations in two processes typing 150 lines
// each of one article into a delivery note of their own, at the same time:
// the lines stored per second, and the lines that failed (none may). With --main the main database
// is a throwaway database created on that server.
#include "BenchData.h"
#include "InvoicingMeasure.h"
#include "Measures.h"
#include "StockMeasures.h"
#include "TwoWorkstationsMeasure.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "shell/F_Principal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <cstdio>

namespace {

// The notes of one customer the invoicing run makes into one invoice.
constexpr int kInvoicedNotes = 1000;
// The lines each of the two workstations types.
constexpr int kLinesEach = 150;

struct Options {
    int rows = 100000;
    QString server;
    bool valid = true;
};

Options ReadOptions(const QStringList& args) {
    Options options;
    for (int i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == QLatin1String("--rows") && hasValue) {
            bool ok = false;
            options.rows = args[++i].toInt(&ok);
            options.valid = options.valid && ok && options.rows > 0 && options.rows <= 1000000;
        } else if (args[i] == QLatin1String("--main") && hasValue) {
            options.server = args[++i];
        } else {
            options.valid = false;
        }
    }
    return options;
}

void LogIn() {
    UsuariActual = QStringLiteral("ADMIN");
    IdiomaActual = 0;
    for (QString* right : {&Permis_Clients, &Permis_Proveidors, &Permis_Articles, &Permis_Usuaris,
                           &Permis_CP, &Permis_Venciments, &Permis_Pressupostos, &Permis_Comandes,
                           &Permis_Albarans, &Permis_Factures})
        *right = QStringLiteral("M");
    FormulariPrincipal = new F_Principal;
    FormulariPrincipal->resize(1280, 900);
    FormulariPrincipal->show();
    QApplication::processEvents();
}

void Print(QTextStream& out, const Measure& m) {
    out << QStringLiteral("%1 %2 ms %3 ms %4\n")
               .arg(m.name, -24)
               .arg(m.ours, 10, 'f', 3)
               .arg(m.baseline, 10, 'f', 3)
               .arg(m.ratio(), 8, 'f', 2);
    out.flush();
}

} // namespace

int main(int argc, char** argv) {
    // The windows measured need no screen unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Pelvanor"));
    if (app.arguments().value(1) == QLatin1String("--workstation"))
        return RunWorkstation(app.arguments().mid(2));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const Options options = ReadOptions(app.arguments().mid(1));
    if (!options.valid) {
        err << "usage: pelvanor-bench [--rows N] [--main postgresql://user@host:port/database]\n";
        return 2;
    }
    try {
        double worst = 0;
        {
            BenchFolder folder(options.server);
            QElapsedTimer fill;
            fill.start();
            EmpresaActual = QStringLiteral("01");
            FillArticles(options.rows);
            const int stockRows = FillStock(options.rows);
            out << QStringLiteral("%1 articles and %2 stock rows on %3, filled in %4 s\n")
                       .arg(options.rows)
                       .arg(stockRows)
                       .arg(folder.onServer() ? QStringLiteral("PostgreSQL")
                                              : QStringLiteral("SQLite"))
                       .arg(fill.elapsed() / 1000.0, 0, 'f', 1);
            out << QStringLiteral("%1 %2    %3    %4\n")
                       .arg(QStringLiteral("measure"), -24)
                       .arg(QStringLiteral("ours"), 10)
                       .arg(QStringLiteral("baseline"), 10)
                       .arg(QStringLiteral("ratio"), 8);
            out.flush();
            LogIn();
            const double memory = PeakMemoryWithListOpen(options.rows);
            for (const Measure& m :
                 MeasureArticles(options.rows) + MeasureStock(options.rows, stockRows)) {
                Print(out, m);
                worst = std::max(worst, m.ratio());
            }
            out << QStringLiteral("%1 %2 MB\n")
                       .arg(QStringLiteral("peak memory, list open"), -24)
                       .arg(memory, 10, 'f', 1);
            delete FormulariPrincipal.data();
        }
        const InvoicingMeasure invoicing = MeasureInvoicing(options.server, kInvoicedNotes);
        Print(out, {QStringLiteral("invoicing run"), invoicing.ours, invoicing.raw});
        worst = std::max(worst, invoicing.ours / invoicing.raw);
        out << QStringLiteral("invoicing run: %1 notes of 5 lines, %2 rows written, %3 rows/s; "
                              "raw insert %4 rows/s; %5 of the raw rate\n")
                   .arg(invoicing.notes)
                   .arg(invoicing.rows)
                   .arg(invoicing.oursRate(), 0, 'f', 0)
                   .arg(invoicing.rawRate(), 0, 'f', 0)
                   .arg(invoicing.ratio(), 0, 'f', 2);
        out << QStringLiteral("worst ratio %1\n").arg(worst, 0, 'f', 2);
        const TwoWorkstationsMeasure two = MeasureTwoWorkstations(options.server, kLinesEach);
        out << QStringLiteral("two workstations: 2 x %1 lines of one article, %2 stored in %3 s, "
                              "%4 lines/s, %5 failed\n")
                   .arg(kLinesEach)
                   .arg(two.lines)
                   .arg(two.ms / 1000.0, 0, 'f', 1)
                   .arg(two.rate(), 0, 'f', 1)
                   .arg(two.failures);
        if (two.failures > 0 || two.lines != 2 * kLinesEach)
            return 1;
    } catch (const platform::AppError& error) {
        delete FormulariPrincipal.data();
        err << "pelvanor-bench: " << error.number() << " - " << error.description() << "\n";
        return 1;
    }
    return 0;
}
