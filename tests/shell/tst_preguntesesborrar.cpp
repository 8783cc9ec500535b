// Engines: SQLite and PostgreSQL
#include "core/Principal.h"
#include "core_ui/FuncionsFinestres.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "shell/OrdresPrincipal.h"
#include "support/DocumentWindows.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

// The question every window asks before it runs a record's delete rule, and
// what its answer leaves: the lists of customers, suppliers, articles, firms
// and users and the code tables of the master files.
class TestPreguntesEsborrar : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    // Runs one of the "left" queries of the data table; they count a single key, so the result is
    // 1 while the row exists and 0 once it is deleted.
    static int count(const QString& sql) { return Connexio.scalar(sql).toInt(); }

    // The window the menu item opens; the article list through its filters.
    static QWidget* open(const QString& item) {
        // The articles item opens a filter window first, and its list appears only after
        // B_ARTICLES is clicked. For the other items FinestraDeItem gives the name of the window
        // to look up. The caller checks the result for null.
        ExecutarOrdre(item);
        if (item == "M_Articles_C") {
            QTest::mouseClick(
                FormulariObert("F_ArticlesSelC")->findChild<QPushButton*>("B_ARTICLES"),
                Qt::LeftButton);
            return FormulariObert("F_ArticlesMC");
        }
        return FormulariObert(FinestraDeItem(item));
    }

private slots:
    // The main window must be active before a test opens others from it; if it never becomes so,
    // Qt Test skips the test function.
    void init() {
        folder_ = StartRecordDesk();
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() {
        // Set up before the windows close, so that a box raised by closing one meets the script
        // and does not wait for a user. The folder goes only when no window is using it any more.
        ScriptedDialogs boxes;
        CloseEveryWindow();
        folder_.reset();
    }

    // One row for each list. The "left" query does two jobs: it counts the record, and its first
    // quoted text is the key by which the test finds the record in the grid. A new row must
    // therefore quote the key first and have it in the grid's first column.
    void deleteAsksFirst_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("rows"); // the table's rows, the one deleted first
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("left"); // counts the row deleted
        QTest::newRow("customers")
            << "M_Clients"
            << "B_EsborrarClient"
            << "INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI) VALUES ('B1', 'Pons')"
            << "Segur d'esborrar el Client B1 ?"
            << "SELECT COUNT(*) FROM CLIENTS WHERE NIF_CLI = 'B1'";
        QTest::newRow("suppliers")
            << "M_Proveidors"
            << "B_EsborrarProveidor"
            << "INSERT INTO PROVEIDORS (NIF_PRO, RAO_SOCIAL_PRO) VALUES ('P1', 'Fustes')"
            << "Segur d'esborrar el Proveïdor P1 ?"
            << "SELECT COUNT(*) FROM PROVEIDORS WHERE NIF_PRO = 'P1'";
        QTest::newRow("articles") << "M_Articles_C"
                                  << "B_EsborrarArticle"
                                  << "INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, ACTIU_ART) "
                                     "VALUES ('A1', 'Cargol', -1)"
                                  << "Segur d'esborrar l'article A1 ?"
                                  << "SELECT COUNT(*) FROM ARTICLES WHERE CODI_ART = 'A1'";
        QTest::newRow("families")
            << "M_Families"
            << "B_Esborrar"
            << "INSERT INTO FAMILIES (CODI_FAM, DESCRIPCIO_FAM) VALUES ('F1', 'Ferreteria')"
            << "Segur d'esborrar la família F1 ?"
            << "SELECT COUNT(*) FROM FAMILIES WHERE CODI_FAM = 'F1'";
        QTest::newRow("subfamilies")
            << "M_Subfamilies"
            << "B_Esborrar"
            << "INSERT INTO SUBFAMILIES (CODI_SUBF, DESCRIPCIO_SUBF) VALUES ('S1', 'Cargols')"
            << "Segur d'esborrar la subfamília S1 ?"
            << "SELECT COUNT(*) FROM SUBFAMILIES WHERE CODI_SUBF = 'S1'";
        QTest::newRow("stores")
            << "M_Magatzems"
            << "B_Esborrar"
            << "INSERT INTO ALMACENES (CODI_ALM, DESC_ALM) VALUES ('M1', 'Central')"
            << "Segur d'esborrar el magatzem M1 ?"
            << "SELECT COUNT(*) FROM ALMACENES WHERE CODI_ALM = 'M1'";
        // The question names the firm by its RAO_SOCIAL_EMP, while the grid and the count use its
        // key E9. The users below work the same way, with "Marta" in the question and U9 as the
        // key.
        QTest::newRow("firms")
            << "M_Empresa"
            << "B_EsborrarEmpresa"
            << "INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP) VALUES ('E9', 'Serradora')"
            << "Segur d'esborrar l'empresa Serradora ?"
            << "SELECT COUNT(*) FROM EMPRESES WHERE NIF_EMP = 'E9'";
        QTest::newRow("users") << "M_Usuaris"
                               << "B_EsborrarUsuari"
                               << "INSERT INTO USUARIS (CODI_USU, DESCRIPCIO_USU, IDIOMA_USU) "
                                  "VALUES ('U9', 'Marta', 0)"
                               << "Segur d'esborrar l'usuari Marta ?"
                               << "SELECT COUNT(*) FROM USUARIS WHERE CODI_USU = 'U9'";
    }
    // Cancel leaves the row; OK deletes it. The box: the question, OK and
    // Cancel, no icon, title "Pelvanor".
    void deleteAsksFirst() {
        QFETCH(QString, item);
        QFETCH(QString, button);
        QFETCH(QString, rows);
        QFETCH(QString, question);
        QFETCH(QString, left);
        // Stored before the window opens, so that the list already holds the record when it is
        // first filled.
        Connexio.execute(rows);
        QWidget* window = open(item);
        QVERIFY(window);
        auto* grid = window->findChild<platform::DataGrid*>();
        auto* deleteButton = window->findChild<QPushButton*>(button);
        QVERIFY(grid && deleteButton);
        // section takes the text between the first two quotes: from "... WHERE NIF_CLI = 'B1'" it
        // gives B1. indexOf returns -1 when the list does not show that key, which the next check
        // catches.
        const int row = GridColumn(grid, 0).indexOf(left.section('\'', 1, 1));
        QVERIFY(row >= 0);
        // The delete button works on the grid's current row, so the record has to be made current
        // before the click.
        grid->setCurrentIndex(grid->model()->index(row, 0));
        ScriptedDialogs boxes;
        // The answer is queued before the click, because the box opens and is answered inside
        // mouseClick, which returns only once the button's handler has finished.
        boxes.answer(dialogs::Cancel);
        QTest::mouseClick(deleteButton, Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, question);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().buttons, dialogs::Ok | dialogs::Cancel);
        QCOMPARE(boxes.last().icon, dialogs::Icon::None);
        // The box alone proves little; the count shows that Cancel really kept the record in the
        // database.
        QCOMPARE(count(left), 1);

        // The row is looked up afresh and made current again, so the second try does not depend on
        // the list keeping its order or its selection after Cancel.
        const int after = GridColumn(grid, 0).indexOf(left.section('\'', 1, 1));
        grid->setCurrentIndex(grid->model()->index(after, 0));
        boxes.answer(dialogs::Ok);
        QTest::mouseClick(deleteButton, Qt::LeftButton);
        // The count runs on from the first try: 2 means that this click raised exactly one box,
        // with no second message after the delete.
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, question);
        QCOMPARE(count(left), 0);
        // overrideCursor returns null when no override is set, so a wait cursor put up during the
        // delete must have been taken down again.
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(TestPreguntesEsborrar)
#include "tst_preguntesesborrar.moc"
