// pelvanor-bench [--rows N] [--main postgresql://user@host:port/database]:
// fills a fresh program folder with N articles (100,000 unless given), their
// stock, N invoices and 2N stock movements over ten years, and the payments
// of one invoice in twenty, then times the lists as a user opens them, the
// article look-up and save, the numbering of new codes and a line's stock
// move, then, in the filled database, the invoicing run of 1,000 delivery notes;
// each against the database's own way of doing the same work, in turn, in
// the same run; then two workstations in two processes typing 150 lines
// each of one article into a delivery note of their own, at the same time:
// the lines stored per second, and the lines that failed (none may). With
// --main the main database is a throwaway database created on that server.
// It ends with exit status 1 when a measure is over its bound.
// --only TEXT runs only the groups of measures whose name holds that text
// (say "invoice list" or "invoicing run"), for a developer at work on one.
// --keep DIR lays the program folder out in DIR and keeps it, filled, with
// its server database: a later run with the same DIR, rows and server
// measures it again without filling it anew.
#include "BenchData.h"
#include "DocumentMeasures.h"
#include "InvoicingMeasure.h"
#include "Measures.h"
#include "StartUpMeasure.h"
#include "StockMeasures.h"
#include "TwoWorkstationsMeasure.h"
#include "VirtualDisplay.h"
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
    QString only;
    QString keep;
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
        } else if (args[i] == QLatin1String("--only") && hasValue) {
            options.only = args[++i];
        } else if (args[i] == QLatin1String("--keep") && hasValue) {
            options.keep = args[++i];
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

QString Bound(const Measure& m) {
    if (m.margin >= 0)
        return QStringLiteral("<= idle + %1 %2").arg(m.margin).arg(m.unit);
    if (m.limit > 0)
        return QStringLiteral("< %1 %2").arg(m.limit, 0, 'f', 0).arg(m.unit);
    if (m.bound > 0 && m.felt > 0)
        return QStringLiteral("< %1 %2 or <= %3").arg(m.felt).arg(m.unit).arg(m.bound, 0, 'f', 2);
    if (m.bound > 0 && m.frame > 0)
        return QStringLiteral("<= %1 or < %2 %3").arg(m.bound, 0, 'f', 2).arg(m.frame).arg(m.unit);
    if (m.bound > 0)
        return QStringLiteral("<= %1").arg(m.bound, 0, 'f', 2);
    return QStringLiteral("-");
}

void PrintHeading(QTextStream& out) {
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7  %8\n")
               .arg(QStringLiteral("measure"), -52)
               .arg(QStringLiteral("ours"), 10)
               .arg(QStringLiteral("(min)"), 10)
               .arg(QStringLiteral("baseline"), 10)
               .arg(QStringLiteral("(min)"), 10)
               .arg(QStringLiteral("unit"), -4)
               .arg(QStringLiteral("ratio"), 7)
               .arg(QStringLiteral("bound"));
    out.flush();
}

void Print(QTextStream& out, const Measure& m) {
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7  %8 %9\n")
               .arg(m.name, -52)
               .arg(m.ours, 10, 'f', 2)
               .arg(QStringLiteral("(%1)").arg(m.oursMin, 0, 'f', 2), 10)
               .arg(m.baseline, 10, 'f', 2)
               .arg(QStringLiteral("(%1)").arg(m.baselineMin, 0, 'f', 2), 10)
               .arg(m.unit, -4)
               .arg(m.ratio(), 7, 'f', 2)
               .arg(Bound(m), -22)
               .arg(!m.noAnswer.isEmpty() ? QStringLiteral("OVER: ") + m.noAnswer
                    : m.within()          ? QStringLiteral("ok")
                                          : QStringLiteral("OVER"));
    out.flush();
}

} // namespace

int main(int argc, char** argv) {
    // The windows are measured on a real X display: the one set, or a
    // virtual one of the bench's own; offscreen only when asked for.
    VirtualDisplay display;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (qEnvironmentVariableIsEmpty("DISPLAY") && !display.start())
            return 1;
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    // The processes the start-up measure starts, each with its own
    // application object.
    if (argc == 3 &&
        (qstrcmp(argv[1], "--start-up") == 0 || qstrcmp(argv[1], "--bare-start-up") == 0))
        return RunStartUp(argc, argv, QString::fromLocal8Bit(argv[2]),
                          qstrcmp(argv[1], "--bare-start-up") == 0);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Pelvanor"));
    if (app.arguments().value(1) == QLatin1String("--workstation"))
        return RunWorkstation(app.arguments().mid(2));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const Options options = ReadOptions(app.arguments().mid(1));
    if (!options.valid) {
        err << "usage: pelvanor-bench [--rows N] [--main postgresql://user@host:port/database] "
               "[--only TEXT] [--keep DIR]\n";
        return 2;
    }
    BenchOnly = options.only;
    try {
        // The measure furthest over its bound, or nearest to it.
        Measure worst;
        double worstShare = 0;
        int over = 0;
        const auto print = [&](const QVector<Measure>& measures) {
            for (const Measure& m : measures) {
                Print(out, m);
                const double share = m.ours / m.allowed();
                if (share > worstShare) {
                    worst = m;
                    worstShare = share;
                }
                over += m.within() ? 0 : 1;
            }
        };
        const bool lists = Wanted(QStringLiteral("article list")) ||
                           Wanted(QStringLiteral("stock list")) || WantedDocuments();
        const bool invoicing = Wanted(QStringLiteral("invoicing run"));
        const bool startUp = Wanted(QStringLiteral("start-up"));
        if (lists || invoicing || startUp) {
            BenchFolder folder(options.server, options.keep, options.rows);
            QElapsedTimer fill;
            fill.start();
            EmpresaActual = kBenchFirm;
            if (!folder.filled()) {
                // The movements name the articles and warehouses.
                if (Wanted(QStringLiteral("article list")) ||
                    Wanted(QStringLiteral("stock list")) ||
                    Wanted(QStringLiteral("movement list"))) {
                    FillArticles(options.rows);
                    FillStock(options.rows);
                }
                FillDocuments(options.rows, options.rows);
                // Only a database filled for every measure serves a later run.
                if (options.only.isEmpty())
                    folder.markFilled();
            }
            out << QStringLiteral("%1 articles and invoices, %2 movements on %3, %4 in %5 s\n")
                       .arg(options.rows)
                       .arg(Wanted(QStringLiteral("movement list")) ? 2 * options.rows : 0)
                       .arg(folder.onServer() ? QStringLiteral("PostgreSQL")
                                              : QStringLiteral("SQLite"))
                       .arg(folder.filled() ? QStringLiteral("kept, opened")
                                            : QStringLiteral("filled"))
                       .arg(fill.elapsed() / 1000.0, 0, 'f', 1);
            PrintHeading(out);
            if (lists) {
                LogIn();
                if (Wanted(QStringLiteral("article list")))
                    print(MeasureArticles(options.rows));
                if (Wanted(QStringLiteral("stock list")))
                    print(MeasureStock(options.rows));
                print(MeasureDocuments());
                delete FormulariPrincipal.data();
            }
            if (startUp)
                print({MeasureStartUp(folder.path())});
            if (invoicing) {
                int written = 0;
                print({MeasureInvoicing(kInvoicedNotes, &written)});
                out << QStringLiteral("invoicing run: %1 notes of 5 lines, %2 rows written\n")
                           .arg(kInvoicedNotes)
                           .arg(written);
            }
        } else {
            PrintHeading(out);
        }
        TwoWorkstationsMeasure two;
        if (Wanted(QStringLiteral("two workstations"))) {
            two = MeasureTwoWorkstations(options.server, kLinesEach);
            out << QStringLiteral("two workstations: 2 x %1 lines of one article, %2 stored in %3 "
                                  "s, %4 lines/s, %5 failed\n")
                       .arg(kLinesEach)
                       .arg(two.lines)
                       .arg(two.ms / 1000.0, 0, 'f', 1)
                       .arg(two.rate(), 0, 'f', 1)
                       .arg(two.failures);
        }
        if (worst.name.isEmpty())
            out << QStringLiteral("worst: no measure with a bound ran\n");
        else if (!worst.noAnswer.isEmpty())
            out << QStringLiteral("worst: %1, %2; %3 over their bound\n")
                       .arg(worst.name, worst.noAnswer)
                       .arg(over);
        else
            out << QStringLiteral("worst: %1, %2 %3 against at most %4 %3 (%5 of its bound); %6 "
                                  "over their bound\n")
                       .arg(worst.name)
                       .arg(worst.ours, 0, 'f', 2)
                       .arg(worst.unit)
                       .arg(worst.allowed(), 0, 'f', 2)
                       .arg(worstShare, 0, 'f', 2)
                       .arg(over);
        if (over > 0 || two.failures > 0 ||
            (Wanted(QStringLiteral("two workstations")) && two.lines != 2 * kLinesEach))
            return 1;
    } catch (const platform::AppError& error) {
        delete FormulariPrincipal.data();
        err << "pelvanor-bench: " << error.number() << " - " << error.description() << "\n";
        return 1;
    }
    return 0;
}
