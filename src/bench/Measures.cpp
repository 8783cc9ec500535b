#include "Measures.h"

#include "BenchData.h"
#include "BenchSupport.h"
#include "catalogue/F_ArticlesMC.h"
#include "catalogue/F_ArticlesSelC.h"
#include "catalogue/M_Articles.h"
#include "core/Consultes.h"
#include "core/Principal.h"
#include "core/ProperCodiLliure.h"
#include "shell/F_Cerca.h"
#include "shell/OrdresPrincipal.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <algorithm>
#include <malloc.h>

namespace {

double Median(QVector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

F_ArticlesMC* ArticleList() {
    return qobject_cast<F_ArticlesMC*>(FormulariObert(QStringLiteral("F_ArticlesMC")));
}

// Waits until the article list's grid holds its first screen of rows.
void WaitForFirstScreen(int expected) {
    WaitForFirstScreen(QStringLiteral("F_ArticlesMC"), expected);
}

F_ArticlesSelC* OpenFilters() {
    ExecutarOrdre(QStringLiteral("M_Articles_C"));
    auto* filters = qobject_cast<F_ArticlesSelC*>(FormulariObert(QStringLiteral("F_ArticlesSelC")));
    if (!filters)
        Fail(QStringLiteral("The article filter window did not open."));
    return filters;
}

// "Articles" of the filter window, no filter set, until the list shows.
void OpenList(F_ArticlesSelC* filters, int rows) {
    filters->findChild<QPushButton*>(QStringLiteral("B_ARTICLES"))->click();
    WaitForFirstScreen(rows);
}

ConsultaSql AllArticles() {
    return SqlLlista_Articles({}, {}, {}, {}, {}, {}, false);
}

Measure ArticleListMeasure(F_ArticlesSelC* filters, int rows) {
    return Compare(
        QStringLiteral("article list"),
        [&] {
            const double ms = Milliseconds([&] { OpenList(filters, rows); });
            Close(ArticleList());
            return ms;
        },
        [] { return Milliseconds([] { ReadAll(AllArticles()); }); });
}

Measure ResortMeasure(int rows) {
    F_ArticlesMC* list = ArticleList();
    return Compare(
        QStringLiteral("re-sort by description"),
        [&] {
            const double ms = Milliseconds([&] {
                list->Reordenar(1);
                WaitForFirstScreen(rows);
            });
            list->Reordenar(0);
            return ms;
        },
        [] {
            return Milliseconds(
                [] { ReadAll(OrdenarPer(AllArticles(), QStringLiteral("DESCRIPCIO_ART"))); });
        });
}

Measure SearchMeasure(int rows) {
    // A description near the end of the list, which is sorted by code.
    const QString wanted = BenchArticleDescription(std::max(0, rows - 10));
    F_ArticlesMC* list = ArticleList();
    return Compare(
        QStringLiteral("search window"),
        [&] {
            CercarGraella(list);
            auto* search = qobject_cast<F_Cerca*>(FormulariObert(QStringLiteral("F_Cerca")));
            if (!search)
                Fail(QStringLiteral("The search window did not open."));
            // PostgreSQL names the fields in lower case.
            search->camps()->setCurrentIndex(
                search->camps()->findText(QStringLiteral("DESCRIPCIO_ART"), Qt::MatchFixedString));
            if (search->camps()->currentIndex() < 0)
                Fail(QStringLiteral("The search window offers no description field."));
            search->text()->setText(wanted);
            const double ms = Milliseconds([&] {
                search->botoCerca()->click();
                WaitForFirstScreen(1);
            });
            if (list->RecordsetLlista()->recordCount() != 1)
                Fail(QStringLiteral("The search did not find the one article."));
            Close(search);
            return ms;
        },
        [&] {
            return Milliseconds(
                [&] { ReadAll(SqlLlista_Articles({}, {}, {}, {}, wanted, {}, false)); });
        });
}

Measure FreeCodeMeasure(int rows) {
    const QString expected =
        QString::number(BenchNumericCodes(rows) + 1).rightJustified(10, QLatin1Char('0'));
    return Compare(
        QStringLiteral("ProperCodiLliure"),
        [&] {
            QString code;
            const double ms =
                Milliseconds([&] { code = ProperCodiLliure(QStringLiteral("ARTICLES")); });
            if (code != expected)
                Fail(QStringLiteral("ProperCodiLliure gave %1 instead of %2.").arg(code, expected));
            return ms;
        },
        [] {
            return Milliseconds([] {
                ReadAll({QStringLiteral("SELECT MAX(CODI_ART) FROM ARTICLES"), {}});
            });
        });
}

// Codes spread over the whole table.
QStringList SampleCodes(int rows, int count) {
    QStringList codes;
    for (int i = 0; i < count; ++i)
        codes << BenchArticleCode(int(qint64(i) * rows / count));
    return codes;
}

constexpr int kLookUps = 200;

Measure LookUpMeasure(int rows) {
    const QStringList codes = SampleCodes(rows, kLookUps);
    QSqlQuery query(MainDatabase());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT CODI_ART, DESCRIPCIO_ART, COST_ART, IVA_ART, MARGE_ART, "
                                 "DESCOMPTE_ART, PVP_NET_ART, STOCK_ART, STOCK_MINIM_ART, "
                                 "MAGATZEM_ART FROM ARTICLES WHERE CODI_ART = ?"));
    Measure measure = Compare(
        QStringLiteral("LlegirArticle_Codi"),
        [&] {
            return Milliseconds([&] {
                       for (const QString& code : codes)
                           if (LlegirArticle_Codi(code).value(1) == QLatin1String("???"))
                               Fail(QStringLiteral("The article %1 was not found.").arg(code));
                   }) /
                   kLookUps;
        },
        [&] {
            return Milliseconds([&] {
                       for (const QString& code : codes) {
                           query.bindValue(0, code);
                           if (!query.exec() || !query.next())
                               Fail(QStringLiteral("The baseline look-up failed."));
                           QStringList values;
                           for (int i = 0; i < 10; ++i)
                               values << query.value(i).toString();
                           query.finish();
                       }
                   }) /
                   kLookUps;
        });
    return measure;
}

constexpr int kSaves = 50;

Measure SaveMeasure(int rows) {
    const QStringList codes = SampleCodes(rows, kSaves);
    QSqlQuery query(MainDatabase());
    query.prepare(QStringLiteral("UPDATE ARTICLES SET PVP_NET_ART = ? WHERE CODI_ART = ?"));
    // Every save writes a price the row does not hold yet: SQLite skips
    // writing a row that stays the same.
    double written = 10000;
    return Compare(
        QStringLiteral("price save"),
        [&] {
            double ms = 0;
            for (const QString& code : codes) {
                // The article window's row, open while the user edits it.
                const ConsultaSql fitxa = SqlFitxa_Article(code);
                platform::Recordset rs(Connexio, fitxa.text, fitxa.valors);
                rs.setUpdateTable(QStringLiteral("ARTICLES"));
                rs.open();
                const double price = ++written;
                ms += Milliseconds([&] {
                    rs.setValue(QStringLiteral("PVP_NET_ART"), price);
                    rs.update();
                });
            }
            return ms / kSaves;
        },
        [&] {
            return Milliseconds([&] {
                       for (const QString& code : codes) {
                           query.bindValue(0, ++written);
                           query.bindValue(1, code);
                           if (!query.exec() || query.numRowsAffected() != 1)
                               Fail(QStringLiteral("The baseline save failed."));
                           query.finish();
                       }
                   }) /
                   kSaves;
        });
}

double StatusValue(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// The open list reads the rows it has not read yet, outside either side's
// time: the statement of the side that follows would read them first.
void Settle() {
    if (F_ArticlesMC* list = ArticleList(); list && list->RecordsetLlista())
        list->RecordsetLlista()->readAll();
    QApplication::processEvents();
}

} // namespace

Measure Compare(const QString& name, const std::function<double()>& ours,
                const std::function<double()>& baseline) {
    QVector<double> oursTimes, baselineTimes;
    for (int run = 0; run < kRuns; ++run) {
        Settle();
        oursTimes << ours();
        Settle();
        baselineTimes << baseline();
    }
    return {name, Median(oursTimes), Median(baselineTimes)};
}

double PeakMemoryWithListOpen(int rows) {
    // What the filling of the database used is given back first, and the
    // peak counted from here on.
    malloc_trim(0);
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly))
        reset.write("5");
    reset.close();
    F_ArticlesSelC* filters = OpenFilters();
    OpenList(filters, rows);
    // The list reads its other rows while the program is idle: every one of
    // them counts.
    WaitFor([] { return !ArticleList()->RecordsetLlista()->canReadMore(); });
    const double peak = StatusValue("VmHWM:");
    Close(ArticleList());
    Close(filters);
    return peak;
}

QVector<Measure> MeasureArticles(int rows) {
    QVector<Measure> measures;
    F_ArticlesSelC* filters = OpenFilters();
    measures << ArticleListMeasure(filters, rows);
    OpenList(filters, rows);
    measures << ResortMeasure(rows) << SearchMeasure(rows);
    Close(ArticleList());
    Close(filters);
    measures << FreeCodeMeasure(rows) << LookUpMeasure(rows) << SaveMeasure(rows);
    return measures;
}
