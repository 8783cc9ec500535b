/*
 * Times the work users do on articles against plain database statements doing the same work, over
 * a table filled with a known number of rows. MeasureArticles drives it: the generic list measures
 * open and close the list themselves, then the list is opened again for the search, and the
 * measures that need no window follow. Windows are found by their type among the loaded ones, so
 * opening and closing them in order is the state these functions share. Each measure checks its
 * result as well as timing it, and sample articles are picked by position in the filled table.
 */
#include "Measures.h"

#include "BenchData.h"
#include "BenchSupport.h"
#include "ListMeasures.h"
#include "catalogue/F_ArticlesMC.h"
#include "catalogue/F_ArticlesSelC.h"
#include "catalogue/rules/M_Articles.h"
#include "core/Consultes.h"
#include "core/Principal.h"
#include "core/ProperCodiLliure.h"
#include "shell/F_Cerca.h"
#include "shell/OrdresPrincipal.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <algorithm>

namespace {

// Callers use the result unchecked, so the list must already be open, as MeasureArticles has it
// during the search.
F_ArticlesMC* ArticleList() {
    return FormulariCarregatDe<F_ArticlesMC>();
}

// Waits until the article list's grid holds its first screen of rows.
void WaitForFirstScreen(int expected) {
    // The function above hides the two-argument one from ordinary name look-up; the call finds it
    // through the type of its first argument, so it does not call itself.
    WaitForFirstScreen(WindowOf<F_ArticlesMC>(), expected);
}

// A filter window still loaded is used again; the menu order runs only when there is none, and a
// second look-up then proves that it opened.
F_ArticlesSelC* OpenFilters() {
    if (auto* open = FormulariCarregatDe<F_ArticlesSelC>())
        return open;
    ExecutarOrdre(QStringLiteral("M_Articles_C"));
    auto* filters = FormulariCarregatDe<F_ArticlesSelC>();
    if (!filters)
        Fail(QStringLiteral("The article filter window did not open."));
    return filters;
}

// "Articles" of the filter window, no filter set.
void ClickArticles() {
    OpenFilters()->findChild<QPushButton*>(QStringLiteral("B_ARTICLES"))->click();
}

// Needs the list open with its rows read. With 1000 rows the article sought is number 990; with
// fewer than ten the subtraction is held at 0.
Measure SearchMeasure(int rows) {
    // A description near the end of the list, which is sorted by code.
    const QString wanted = BenchArticleDescription(std::max(0, rows - 10));
    F_ArticlesMC* list = ArticleList();
    return AsFeltWait(Compare(
        QStringLiteral("search window"),
        [&] {
            // Opening the search window, choosing the field and typing the text stay outside the
            // timed part, which holds just the click and the wait for the row found.
            CercarGraella(list);
            auto* search = FormulariCarregatDe<F_Cerca>();
            if (!search)
                Fail(QStringLiteral("The search window did not open."));
            // Each field by its column's caption; PostgreSQL names the
            // fields in lower case.
            search->camps()->setCurrentIndex(search->camps()->findData(
                QStringLiteral("DESCRIPCIO_ART"), Qt::UserRole, Qt::MatchFixedString));
            if (search->camps()->currentIndex() < 0)
                Fail(QStringLiteral("The search window offers no description field."));
            search->text()->setText(wanted);
            const double ms = Milliseconds([&] {
                search->botoCerca()->click();
                WaitForFirstScreen(1);
            });
            // Exactly one row must remain: a search that matched more would be timed on other work
            // than the baseline's.
            if (list->RecordsetLlista()->recordCount() != 1)
                Fail(QStringLiteral("The search did not find the one article."));
            // Closed before the run ends, so that the next run opens its own search window.
            Close(search);
            return ms;
        },
        [&] {
            // The list's own query with the description as its one filter, read to the end.
            return Milliseconds(
                [&] { ReadAll(SqlLlista_Articles({}, {}, {}, {}, wanted, {}, false)); });
        }));
}

Measure FreeCodeMeasure(int rows) {
    // The count of numeric codes plus one, padded to ten digits: 500 codes give 0000000501. Each
    // run is held to this same code, so nothing may add a numeric article between runs.
    const QString expected =
        QString::number(BenchNumericCodes(rows) + 1).rightJustified(10, QLatin1Char('0'));
    // The keys it walks: those up to the last code it hands out, in order.
    const ConsultaSql keys{QStringLiteral("SELECT CODI_ART FROM ARTICLES WHERE CODI_ART > ? AND "
                                          "CODI_ART <= ? ORDER BY CODI_ART"),
                           {QStringLiteral("0000000000"), QStringLiteral("0000032767")}};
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
        [&] { return Milliseconds([&] { ReadAll(keys); }); });
}
// Codes spread over the whole table.
QStringList SampleCodes(int rows, int count) {
    QStringList codes;
    // Evenly spaced positions, always below rows: 1000 rows and 200 codes give 0, 5, 10 up to 995.
    // With fewer rows than codes some repeat. The 64-bit product keeps large tables from
    // overflowing an int.
    for (int i = 0; i < count; ++i)
        codes << BenchArticleCode(int(qint64(i) * rows / count));
    return codes;
}

// Look-ups in one run; both sides divide by it, so the measure is in milliseconds per look-up.
constexpr int kLookUps = 200;

Measure LookUpMeasure(int rows) {
    const QStringList codes = SampleCodes(rows, kLookUps);
    // Prepared once, before any timing, so the baseline pays for binding, running and reading but
    // not for parsing the statement on each look-up.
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
                           // All ten columns are fetched and turned into text, so the baseline
                           // does not stop at finding the row.
                           for (int i = 0; i < 10; ++i)
                               values << query.value(i).toString();
                           // Ends the active read, so the statement holds no open cursor when the
                           // next code is bound.
                           query.finish();
                       }
                   }) /
                   kLookUps;
        });
    return measure;
}

constexpr int kSaves = 50;

// Both sides draw prices from one rising counter: the first run writes 10001 to 10050 and the next
// goes on from 10051, whichever side it is. A code sampled twice in a small table therefore still
// gets a new price.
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
                // Each article gets its own recordset, opened before the clock starts; the sum in
                // ms takes in only setting the price and writing it back.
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
                           // One affected row is demanded, since an UPDATE that matches no row
                           // also succeeds.
                           if (!query.exec() || query.numRowsAffected() != 1)
                               Fail(QStringLiteral("The baseline save failed."));
                           query.finish();
                       }
                   }) /
                   kSaves;
        });
}

} // namespace

// The list is described as a long one, so its memory and felt waits are measured too; the empty
// connection name means the main database.
QVector<Measure> MeasureArticles(int rows) {
    QVector<Measure> measures = MeasureList({QStringLiteral("article list"),
                                             WindowOf<F_ArticlesMC>(),
                                             ClickArticles,
                                             2,
                                             true,
                                             {},
                                             QStringLiteral("DESCRIPCIO_ART"),
                                             BenchArticleDescription(std::max(0, rows - 10)),
                                             true,
                                             QStringLiteral("COST_ART")});
    // MeasureList closes the list after its runs, so the search needs it opened again.
    ClickArticles();
    // Every row is read first, so that no loading left over from the opening falls into the
    // search's time.
    WaitForEveryRow(WindowOf<F_ArticlesMC>());
    measures << SearchMeasure(rows);
    Close(ArticleList());
    Close(OpenFilters());
    // The operands of << are evaluated left to right, so the saves, which change prices, run after
    // everything else.
    measures << FreeCodeMeasure(rows) << LookUpMeasure(rows) << SaveMeasure(rows);
    return measures;
}
