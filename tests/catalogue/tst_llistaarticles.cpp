// Engines: SQLite and PostgreSQL
#include "catalogue/F_Article.h"
#include "catalogue/F_ArticlesMC.h"
#include "catalogue/F_ArticlesSelC.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/FuncionsFinestres.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Cerca.h"
#include "shell/F_Principal.h"
#include "support/DocumentWindows.h"
#include "support/ProgramFolder.h"
#include "support/ReferringRows.h"
#include "support/ScriptedDialogs.h"
#include "support/SqliteStatements.h"
#include "support/Windows.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

// "active" is a QVariant so that an empty one stores NULL, which is neither yes nor no. The two
// costs are separate because the last-cost filter looks for articles in which they differ.
void AddArticle(const QString& code, const QString& description, const QString& family,
                const QVariant& active, double cost, double lastCost,
                const QString& brand = QStringLiteral("NK")) {
    Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, FAMILIA_ART, MARCA_ART, "
                     "IVA_ART, ACTIU_ART, COST_ART, ULTIM_COST_ART) "
                     "VALUES (?, ?, ?, ?, 'GN', ?, ?, ?)",
                     {code, description, family, brand, active, cost, lastCost});
}

} // namespace

// Follows the user's path: the filter window opens the list, and the list opens the article. The
// list takes the family when it loads and the other filters at each activation, so several tests
// turn on whether it was closed or just activated again. The windows are looked up by name, since
// a closed list is replaced by a new one.
class TestLlistaArticles : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    // Null when the window is not open, which the tests use to check that it is, or is not, there.
    static F_ArticlesSelC* filters() {
        return qobject_cast<F_ArticlesSelC*>(FormulariObert("F_ArticlesSelC"));
    }
    // Looked up at each call, so it finds the list open now; a pointer kept from before a closing
    // would be stale.
    static F_ArticlesMC* list() {
        return qobject_cast<F_ArticlesMC*>(FormulariObert("F_ArticlesMC"));
    }
    static F_ArticlesSelC* openFilters() { return OpenFromMenu<F_ArticlesSelC>("M_Articles_C"); }
    // Finds the button by its object name, so the name must exist in that window: the result is
    // used without a check.
    static void click(QWidget* window, const char* button) {
        QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    // The codes the list shows, top to bottom.
    static QStringList codes() { return GridColumn(list()->graella(), 0); }
    static QModelIndex cell(int row, int column) {
        return list()->graella()->model()->index(row, column);
    }
    // Picks a family as a user does, by typing a piece of its description. The text alone would
    // not choose one, as aComboErasedOrTypedOver() shows with "Zinc".
    static void chooseFamily(F_ArticlesSelC* window, const QString& description) {
        platform::DataCombo* combo = window->combo("CMB_FAMILIA");
        combo->setFocus();
        // Selecting the old text makes the first key replace it, so a second choice in the same
        // test does not add to the first.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), description);
        // The suggestions may appear a moment after the typing, so this waits for them.
        QTRY_VERIFY(combo->completer()->popup()->isVisible());
        // Return goes to the popup, not to the line editor, because that is where the suggestion
        // is accepted.
        QTest::keyClick(combo->completer()->popup(), Qt::Key_Return);
    }
    static void doubleClick(int row) {
        platform::DataGrid* grid = list()->graella();
        const QPoint at = grid->visualRect(cell(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        IdiomaActual = 0;
        UsuariActual = "ADMIN";
        Permis_Articles = "M";
        // F3 has an empty description, so it is there to be left out of the family box.
        Connexio.execute("INSERT INTO FAMILIES VALUES ('F1', 'Ferreteria'), ('F2', 'Fusta'), "
                         "('F3', '')");
        Connexio.execute("INSERT INTO MARQUES VALUES ('NK', 'Nike'), ('AD', 'Adidas')");
        // The four articles differ where the filters look: A2 is inactive and the one Adidas, A3
        // has no active flag, and B1 alone has a last cost (12) other than its cost (10). A1 and
        // A3 are in family F1, A2 and B1 in F2.
        AddArticle("A1", "Cargol", "F1", -1, 10, 10);
        AddArticle("A2", "Femella", "F2", 0, 10, 10, "AD");
        AddArticle("A3", "Volandera", "F1", {}, 10, 10);
        AddArticle("B1", "Cargol gran", "F2", -1, 10, 12);
        // Key events need an active window, so no test starts before the main window is active.
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() {
        // Takes any message box raised while the windows close, so that the run does not stop to
        // wait for a user.
        ScriptedDialogs boxes;
        // The windows close before the folder goes, because closing one may still write to the
        // database.
        CloseEveryWindow();
        folder_.reset();
    }

    // With no article to list, the search window still offers the text
    // columns only, by their declared types: no percentage, price or yes/no.
    void anEmptyListOffersItsTextColumns() {
        Connexio.execute("DELETE FROM ARTICLES");
        click(openFilters(), "B_ARTICLES");
        QVERIFY(list());
        QCOMPARE(list()->RecordsetLlista()->recordCount(), 0);
        QStringList offered;
        // Engines differ in the case they give unquoted column names (PostgreSQL folds them to
        // lower case), so the names are compared in capitals.
        for (const QString& field : CampsCerca(*list()->RecordsetLlista()))
            offered << field.toUpper();
        QCOMPARE(offered,
                 (QStringList{"CODI_ART", "DESCRIPCIO_ART", "FAMILIA_ART", "DESCRIPCIO_FAM",
                              "SUBFAMILIA_ART", "DESCRIPCIO_SUBF", "MARCA_ART", "DESCRIPCIO_MAR"}));
    }

    void listsEveryArticleWithTheInactiveMarked() {
        F_ArticlesSelC* window = openFilters();
        QVERIFY(window);
        // The filter window has its own title; the list is opened from it by "B_ARTICLES".
        QCOMPARE(window->windowTitle(), QString("Selecció d'Articles"));
        // Families without a description are not offered.
        QCOMPARE(window->combo("CMB_FAMILIA")->count(), 2);
        click(window, "B_ARTICLES");
        QVERIFY(list());
        QCOMPARE(codes(), (QStringList{"A1", "A2", "A3", "B1"}));
        QVERIFY(window->isEnabled()); // the filter window stays usable
        QVERIFY(list()->botoCrear()->isEnabled());
        // Formats and hidden columns of the design.
        QCOMPARE(cell(0, 2).data().toString(), QString("10,00"));
        QVERIFY(list()->graella()->isColumnHidden(6));
        QVERIFY(list()->graella()->isColumnHidden(12));
        QVERIFY(!list()->graella()->isColumnHidden(7));
        // The list shows the brand's description from MARQUES, not just the code kept in the
        // article.
        QCOMPARE(cell(1, 7).data().toString(), QString("Adidas"));
        // The inactive article on the "Baixa" background in every cell; an
        // empty flag leaves its row plain.
        for (int column = 0; column < 13; ++column) {
            QCOMPARE(cell(1, column).data(Qt::BackgroundRole).value<QColor>(),
                     QColor(255, 128, 128));
            // Row 2 is A3, whose flag is NULL: it must not be read as 0, or it would be marked
            // inactive like A2.
            QVERIFY(!cell(2, column).data(Qt::BackgroundRole).isValid());
            QVERIFY(!cell(0, column).data(Qt::BackgroundRole).isValid());
        }
    }

    // The list opens on its filters' query, read once: no query of a pattern
    // that finds nothing runs first and scans the table (SQLite shows every
    // statement run). An article that pattern finds is listed as any other.
    void opensReadingItsFiltersQueryOnce() {
        AddArticle("NULO1", "NULO", "F1", -1, 10, 10);
        // Created before the click, so that it records the statements run while the list opens.
        const SqliteStatements statements;
        click(openFilters(), "B_ARTICLES");
        QVERIFY(list());
        QCOMPARE(codes(), (QStringList{"A1", "A2", "A3", "B1", "NULO1"}));
        // The statements can be recorded on SQLite only; on PostgreSQL the test ends with the
        // check of the codes.
        if (Connexio.engine() != platform::Connection::Engine::SQLite)
            return;
        // The pattern is anchored on the first columns of the list's query, which keeps lookups of
        // other tables out of the count.
        const QStringList lists =
            statements.run().filter(QRegularExpression("^SELECT CODI_ART, DESCRIPCIO_ART"));
        QCOMPARE(lists.size(), 1);
        // No filter is filled in, so the query must carry no LIKE at all, not one that matches
        // everything.
        QVERIFY(!lists.first().contains("LIKE"));
    }

    void filtersOfTheFilterWindow() {
        F_ArticlesSelC* window = openFilters();
        // Three lower-case letters are enough to find "Fusta".
        chooseFamily(window, "fus");
        QCOMPARE(window->familia(), QString("F2"));
        click(window, "B_ARTICLES");
        QCOMPARE(codes(), (QStringList{"A2", "B1"}));

        // With the list open, a new family waits until the list loads again;
        // a code piece and the last-cost switch take effect at once.
        chooseFamily(window, "Ferr");
        // The lower-case "b" must find B1, so the code filter ignores case.
        window->findChild<QLineEdit*>("TXT_CODI")->setText("b");
        ActivarFormulari(window);
        click(window, "B_ARTICLES");
        // B1 belongs to F2, the family the list was loaded with. Had the new choice, F1, been
        // taken already, the list would be empty.
        QCOMPARE(codes(), QStringList{"B1"});
        window->findChild<QLineEdit*>("TXT_CODI")->clear();
        window->findChild<QCheckBox*>("CHK_ULTIM_COST")->setChecked(true);
        ActivarFormulari(window);
        click(window, "B_ARTICLES");
        // Within F2 the costs of A2 are equal (10 and 10) and those of B1 differ (10 and 12), so
        // the switch leaves B1.
        QCOMPARE(codes(), QStringList{"B1"});

        // Loaded again, the list takes the family chosen since.
        TancarFormulari(list());
        window->findChild<QCheckBox*>("CHK_ULTIM_COST")->setChecked(false);
        click(window, "B_ARTICLES");
        // Family F1 now applies, and the code piece and the switch are cleared, so A2 and B1 drop
        // out.
        QCOMPARE(codes(), (QStringList{"A1", "A3"}));
    }

    void aComboErasedOrTypedOver() {
        F_ArticlesSelC* window = openFilters();
        chooseFamily(window, "Fusta");
        platform::DataCombo* combo = window->combo("CMB_FAMILIA");
        // Text that names no family: the family last chosen still filters.
        combo->setEditText("Zinc");
        click(window, "B_ARTICLES");
        QCOMPARE(codes(), (QStringList{"A2", "B1"}));
        // The list has to be closed, because it takes its family when it loads and would otherwise
        // keep "Fusta".
        TancarFormulari(list());
        // Erased: "Articles" forgets it and the list shows every family.
        combo->setEditText(QString());
        click(window, "B_ARTICLES");
        QCOMPARE(codes(), (QStringList{"A1", "A2", "A3", "B1"}));
        // The click on "Articles", not the erasing itself, is what is shown here to have cleared
        // the family.
        QCOMPARE(window->familia(), QString());
    }

    void netejarKeepsTheLastCostSwitch() {
        F_ArticlesSelC* window = openFilters();
        chooseFamily(window, "Fusta");
        window->findChild<QLineEdit*>("TXT_CODI")->setText("A");
        window->findChild<QLineEdit*>("TXT_DESCRIPCIO")->setText("x");
        // Switched on together with the other filters, so the checks can tell what "B_NETEJAR"
        // clears from what it leaves.
        window->findChild<QCheckBox*>("CHK_ULTIM_COST")->setChecked(true);
        click(window, "B_NETEJAR");
        QCOMPARE(window->combo("CMB_FAMILIA")->currentText(), QString());
        QCOMPARE(window->codi(), QString());
        QCOMPARE(window->descripcio(), QString());
        QVERIFY(window->nomesCostCanviat());
        QVERIFY(!QApplication::overrideCursor());
    }

    void headerSortLastsUntilTheNextActivation() {
        F_ArticlesSelC* window = openFilters();
        click(window, "B_ARTICLES");
        QHeaderView* header = list()->graella()->horizontalHeader();
        // Section 7 is the brand's description.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(7) + 5, header->height() / 2));
        QCOMPARE(codes().first(), QString("A2")); // Adidas before Nike
        // The three Nike articles tie in this sort, so their order is left unchecked and only
        // their number is compared.
        QCOMPARE(codes().size(), 4);
        QVERIFY(list()->botoCrear()->isEnabled()); // the rights applied again
        // Going to the filter window and back activates the list again, which returns it to the
        // order by code.
        ActivarFormulari(window);
        click(window, "B_ARTICLES");
        QCOMPARE(codes(), (QStringList{"A1", "A2", "A3", "B1"}));
    }

    void createOpensTheNewArticle() {
        F_ArticlesSelC* window = openFilters();
        // The new code does not contain "A", so the article must open even though the list's own
        // filter would hide it.
        window->findChild<QLineEdit*>("TXT_CODI")->setText("A");
        click(window, "B_ARTICLES");
        click(list(), "B_NouArticle");
        auto* article = qobject_cast<F_Article*>(FormulariObert("F_Article"));
        QVERIFY(article);
        QCOMPARE(article->caixa("TXT_CODI_ART")->text(), QString("0000000001"));
        QCOMPARE(article->caixa("TXT_DESCRIPCIO_ART")->text(), QString("Article 0000000001"));
        // While the article is open, the list's frame is disabled, so the list cannot be used
        // underneath it; closing the article enables it again.
        QVERIFY(!MarcFormulari(list())->isEnabled());
        article->caixa("TXT_DESCRIPCIO_ART")->setText("Nou");
        // Closing is the one step taken to save: no button is pressed, and the new description
        // must reach the table.
        TancarFormulari(article);
        QVERIFY(MarcFormulari(list())->isEnabled());
        QCOMPARE(Connexio
                     .scalar("SELECT DESCRIPCIO_ART FROM ARTICLES WHERE CODI_ART = "
                             "'0000000001'")
                     .toString(),
                 QString("Nou"));
        QVERIFY(!QApplication::overrideCursor());
    }

    void doubleClickOpensTheRowAndClosingShowsTheSavedValues() {
        F_ArticlesSelC* window = openFilters();
        click(window, "B_ARTICLES");
        // Row 2 is A3. The list must come back to its row with the new text once the article is
        // closed.
        list()->graella()->setCurrentIndex(cell(2, 0));
        doubleClick(2);
        auto* article = qobject_cast<F_Article*>(FormulariObert("F_Article"));
        QVERIFY(article);
        QCOMPARE(article->caixa("TXT_CODI_ART")->text(), QString("A3"));
        article->caixa("TXT_DESCRIPCIO_ART")->setText("Volandera gran");
        TancarFormulari(article);
        QCOMPARE(cell(2, 1).data().toString(), QString("Volandera gran"));
    }

    void doubleClickOrDeleteOnAnEmptyList() {
        F_ArticlesSelC* window = openFilters();
        window->findChild<QLineEdit*>("TXT_CODI")->setText("ZZZ");
        click(window, "B_ARTICLES");
        QCOMPARE(codes(), QStringList{});
        ScriptedDialogs boxes;
        // With no current record the button must return before asking anything; the double click
        // on the empty area must open no article either.
        click(list(), "B_EsborrarArticle");
        QTest::mouseDClick(list()->graella()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!FormulariCarregat("F_Article"));
        QVERIFY(!QApplication::overrideCursor());
    }

    void deleteAsksAndReturnsToTheRow_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("inUse");
        QTest::addColumn<QStringList>("left");
        // The answer travels as an int because its column is declared as one; the test turns it
        // back into a dialogs::Button.
        QTest::newRow("cancelled")
            << int(dialogs::Cancel) << false << QStringList{"A1", "A2", "A3", "B1"};
        QTest::newRow("in use") << int(dialogs::Ok) << true << QStringList{"A1", "A2", "A3", "B1"};
        QTest::newRow("deleted") << int(dialogs::Ok) << false << QStringList{"A1", "A2", "B1"};
    }
    void deleteAsksAndReturnsToTheRow() {
        QFETCH(int, answer);
        QFETCH(bool, inUse);
        QFETCH(QStringList, left);
        if (inUse) {
            // A stock row that names A3 is enough to keep the article, though the user answers OK.
            AddReferringRow("STOCK", "CODI_ART_ST", "A3");
        }
        F_ArticlesSelC* window = openFilters();
        click(window, "B_ARTICLES");
        list()->graella()->setCurrentIndex(cell(2, 0));
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Button(answer));
        click(list(), "B_EsborrarArticle");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Segur d'esborrar l'article A3 ?"));
        // For the article in use the user sees no reason: the single box counted above was the
        // question.
        QCOMPARE(codes(), left);
        // Positions count from 1, so 3 is row index 2. When A3 is deleted that place is taken by
        // B1; in the other two cases it is still A3.
        QCOMPARE(list()->RecordsetLlista()->absolutePosition(), 3);
    }

    void consultOnlyCannotCreateOrDelete() {
        // Set before the windows open; with this value the list still opens, but with both buttons
        // off.
        Permis_Articles = "S";
        F_ArticlesSelC* window = openFilters();
        click(window, "B_ARTICLES");
        QVERIFY(!list()->botoCrear()->isEnabled());
        QVERIFY(!list()->botoEsborrar()->isEnabled());
    }

    void aFailedActivationClosesTheList() {
        F_ArticlesSelC* window = openFilters();
        click(window, "B_ARTICLES");
        // The list joins the brands for their descriptions, so its next query fails while the
        // filter window needs nothing from that table for the click.
        Connexio.execute("DROP TABLE MARQUES");
        ScriptedDialogs boxes;
        ActivarFormulari(window);
        click(window, "B_ARTICLES");
        QCOMPARE(boxes.count(), 1);
        // The box ends with the window and the routine that failed, which shows that the error was
        // caught in the activation and not further out.
        QVERIFY(boxes.last().text.endsWith(" F_ArticlesMC.Form_Activate"));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        // The list closes itself from within its own activation, so it may be gone only after
        // further events; the filter window stays.
        QTRY_VERIFY(!list());
        QVERIFY(filters());
        QVERIFY(!QApplication::overrideCursor());
    }

    void shownInTheUsersLanguage() {
        IdiomaActual = 2;
        F_ArticlesSelC* window = openFilters();
        QCOMPARE(window->windowTitle(), QString("Article Selection"));
        click(window, "B_ARTICLES");
        QCOMPARE(list()->botoCrear()->text(), QString("New"));
        // Captions come from the language in use, so column 4, the discount, is checked in English
        // in the grid's header as well as on the button.
        QCOMPARE(list()->graella()->model()->headerData(4, Qt::Horizontal).toString(),
                 QString("Disc%"));
    }
};

QTEST_MAIN(TestLlistaArticles)
#include "tst_llistaarticles.moc"
