// Engines: SQLite and PostgreSQL
// The article list with as many articles as a firm gathers in ten years.
#include "catalogue/F_Article.h"
#include "catalogue/F_ArticlesMC.h"
#include "catalogue/F_ArticlesSelC.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "shell/F_Cerca.h"
#include "shell/F_Principal.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

constexpr int kArticles = 100000;

QString Code(int i) {
    return QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0'));
}

// The descriptions sort the other way round from the codes.
QString Description(int i) {
    return QStringLiteral("D%1").arg(kArticles - 1 - i, 6, 10, QLatin1Char('0'));
}

// The cost falls as the code rises; the price repeats every thousand
// articles. Neither has an index.
constexpr int kCost = 2;
constexpr int kPrice = 3;

void AddArticles() {
    const bool server = Connexio.engine() == platform::Connection::Engine::PostgreSQL;
    const auto digits = [server](const QString& number) {
        return server ? QStringLiteral("LPAD(CAST(%1 AS TEXT), 6, '0')").arg(number)
                      : QStringLiteral("SUBSTR('000000' || (%1), -6, 6)").arg(number);
    };
    Transaccio transaccio;
    Connexio.execute(
        QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 "
                       "FROM N WHERE I < %1) "
                       "INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, "
                       "ACTIU_ART, COST_ART, PVP_NET_ART) "
                       "SELECT 'A' || %2, 'D' || %3, 'GN', -1, %4 - I, I % 1000 "
                       "FROM N")
            .arg(kArticles - 1)
            .arg(digits(QStringLiteral("I")), digits(QStringLiteral("%1 - I").arg(kArticles - 1)))
            .arg(kArticles));
    transaccio.commit();
}

} // namespace

class TestLlistaGran : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    static F_ArticlesMC* list() {
        return qobject_cast<F_ArticlesMC*>(FormulariObert("F_ArticlesMC"));
    }
    static QString codeAt(int row) {
        return list()->graella()->model()->index(row, 0).data().toString();
    }

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        IdiomaActual = 0;
        UsuariActual = "ADMIN";
        Permis_Articles = "M";
        AddArticles();
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() {
        ScriptedDialogs boxes;
        CloseEveryWindow();
        folder_.reset();
    }

    // A row near the end, opened from the list sorted by code or re-sorted by
    // description: the record window closes onto the list standing on that row.
    void endsOnTheRightRow_data() {
        QTest::addColumn<int>("sortColumn"); // -1: as the list opens
        QTest::addColumn<bool>("whole");     // re-sorted once every row is read
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("code");
        QTest::newRow("by code") << -1 << false << kArticles - 3 << Code(kArticles - 3);
        QTest::newRow("re-sorted by description") << 1 << false << kArticles - 3 << Code(2);
        QTest::newRow("whole, re-sorted by description") << 1 << true << kArticles - 3 << Code(2);
    }
    void endsOnTheRightRow() {
        QFETCH(int, sortColumn);
        QFETCH(bool, whole);
        QFETCH(int, row);
        QFETCH(QString, code);
        auto* filters = OpenFromMenu<F_ArticlesSelC>("M_Articles_C");
        QVERIFY(filters);
        QTest::mouseClick(filters->findChild<QPushButton*>("B_ARTICLES"), Qt::LeftButton);
        QVERIFY(list());
        platform::Recordset* rs = list()->RecordsetLlista();
        if (whole) {
            QCOMPARE(rs->recordCount(), kArticles);
            rs->moveToPosition(500);
        }
        if (sortColumn >= 0)
            list()->Reordenar(sortColumn);
        // A list that held every row sorted them without reading them again;
        // another is sorted by the database beside the window.
        QCOMPARE(list()->Reordenant(), sortColumn >= 0 && !whole);
        QTRY_VERIFY(!list()->Reordenant());
        QCOMPARE(list()->RecordsetLlista() == rs, sortColumn < 0 || whole);
        rs = list()->RecordsetLlista();
        if (whole)
            QVERIFY(!rs->canReadMore());
        QCOMPARE(rs->absolutePosition(), 1);
        QCOMPARE(codeAt(0), sortColumn < 0 ? Code(0) : Code(kArticles - 1));
        QCOMPARE(rs->recordCount(), kArticles);

        rs->setAbsolutePosition(row + 1);
        platform::DataGrid* grid = list()->graella();
        QCOMPARE(grid->currentIndex().row(), row);
        QCOMPARE(codeAt(row), code);
        grid->scrollTo(grid->currentIndex());
        const QPoint at = grid->visualRect(grid->currentIndex()).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        auto* article = qobject_cast<F_Article*>(FormulariObert("F_Article"));
        QVERIFY(article);
        QCOMPARE(article->caixa("TXT_CODI_ART")->text(), code);
        CloseNow(article);

        QCOMPARE(rs->absolutePosition(), row + 1);
        QCOMPARE(rs->value("CODI_ART").toString(), code);
        QCOMPARE(grid->currentIndex().row(), row);
        QCOMPARE(rs->recordCount(), kArticles);
    }

    // A click on the header of a column no index serves: the first screen in
    // that order comes at once, the rest is read behind it, and the list is
    // whole and in that order once read.
    void aResortShowsItsFirstScreenBeforeTheListIsWhole() {
        openList();
        clickHeader(1);
        QTRY_VERIFY(!list()->Reordenant());
        platform::Recordset* rs = list()->RecordsetLlista();
        QVERIFY(rs->canReadMore());
        QVERIFY(rs->rowsRead() < kArticles);
        QCOMPARE(codeAt(0), Code(kArticles - 1));
        QCOMPARE(codeAt(1), Code(kArticles - 2));
        QTRY_VERIFY(!rs->canReadMore());
        QCOMPARE(rs->rowsRead(), kArticles);
        for (const int row : {0, 199, 200, 201, kArticles / 2, kArticles - 1})
            QCOMPARE(codeAt(row), Code(kArticles - 1 - row));
    }

    // Ctrl+End right after the list opens goes to the last row read so far
    // and follows the rows read after it to the list's last row.
    void ctrlEndGoesToTheLastRowOfTheList() {
        openList();
        platform::Recordset* rs = list()->RecordsetLlista();
        platform::DataGrid* grid = list()->graella();
        QVERIFY(rs->canReadMore());
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY(!rs->canReadMore());
        // The grid moves once the last rows are in, after the read that brought them.
        QTRY_COMPARE(grid->currentIndex().row(), kArticles - 1);
        QCOMPARE(rs->value("CODI_ART").toString(), Code(kArticles - 1));
    }

    // A search typed right after the list opens finds a row the list has not
    // read yet; closing the search brings every row back.
    void aSearchBeforeTheListIsWholeFindsRowsNotReadYet() {
        openList();
        platform::Recordset* rs = list()->RecordsetLlista();
        QVERIFY(rs->canReadMore());
        const int far = kArticles - 7;
        QVERIFY(rs->rowsRead() <= far);
        CercarGraella(list());
        auto* search = qobject_cast<F_Cerca*>(FormulariObert("F_Cerca"));
        QVERIFY(search);
        search->camps()->setCurrentIndex(
            search->camps()->findData("DESCRIPCIO_ART", Qt::UserRole, Qt::MatchFixedString));
        QVERIFY(search->camps()->currentIndex() >= 0);
        TypeInto(search->text(), Description(far));
        QTest::mouseClick(search->botoCerca(), Qt::LeftButton);
        QTRY_VERIFY(!rs->canReadMore());
        QCOMPARE(list()->graella()->model()->rowCount(), 1);
        QCOMPARE(codeAt(0), Code(far));
        CloseNow(search);
        QVERIFY(!rs->isFiltered());
        QCOMPARE(codeAt(0), Code(0));
        QCOMPARE(rs->recordCount(), kArticles);
    }

    // The click returns with the old order shown under the busy pointer; a
    // key moves in it meanwhile; the new order's first screen replaces it,
    // and the list is whole in that order once read.
    void aHeaderClickLeavesTheOldOrderUntilTheNewOneIsIn() {
        openList();
        platform::Recordset* old = list()->RecordsetLlista();
        platform::DataGrid* grid = list()->graella();
        clickHeader(kCost);
        QVERIFY(list()->Reordenant());
        QCOMPARE(list()->RecordsetLlista(), old);
        QCOMPARE(codeAt(0), Code(0));
        QCOMPARE(list()->cursor().shape(), Qt::BusyCursor);

        grid->setFocus();
        QCOMPARE(grid->currentIndex().row(), 0);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->currentIndex().row(), 1);
        QCOMPARE(old->value("CODI_ART").toString(), Code(1));
        QVERIFY(list()->Reordenant());

        QTRY_VERIFY(!list()->Reordenant());
        platform::Recordset* rs = list()->RecordsetLlista();
        QVERIFY(rs != old);
        QVERIFY(list()->cursor().shape() != Qt::BusyCursor);
        QCOMPARE(codeAt(0), Code(kArticles - 1));
        QCOMPARE(rs->absolutePosition(), 1);
        QCOMPARE(rs->recordCount(), kArticles);
        for (const int row : {1, 199, 200, 201, kArticles / 2, kArticles - 1})
            QCOMPARE(codeAt(row), Code(kArticles - 1 - row));
    }

    // A second click while the first sort runs gives the first up: the list
    // ends in the second's order and stays in it.
    void aSecondClickCancelsTheFirst() {
        openList();
        clickHeader(kCost);
        QVERIFY(list()->Reordenant());
        clickHeader(kPrice);
        QVERIFY(list()->Reordenant());
        QTRY_VERIFY(!list()->Reordenant());
        platform::Recordset* rs = list()->RecordsetLlista();
        QVERIFY(rs->sql().contains("PVP_NET_ART"));
        QTest::qWait(100);
        QCOMPARE(list()->RecordsetLlista(), rs);
        // Equal prices in the list's own order, the code's.
        QCOMPARE(codeAt(0), Code(0));
        QCOMPARE(codeAt(1), Code(1000));
        QCOMPARE(codeAt(kArticles / 1000), Code(1));
        QCOMPARE(rs->recordCount(), kArticles);
        QCOMPARE(codeAt(kArticles - 1), Code(kArticles - 1));
    }

    // Escape closes the list while the database sorts, and the program reads
    // on as before: the list opens again and sorts again.
    void escapeClosesTheListDuringASort() {
        openList();
        clickHeader(kCost);
        QVERIFY(list()->Reordenant());
        list()->graella()->setFocus();
        QTest::keyClick(list()->graella(), Qt::Key_Escape);
        QTRY_VERIFY(!list());

        openList();
        clickHeader(kCost);
        QTRY_VERIFY(!list()->Reordenant());
        QCOMPARE(codeAt(0), Code(kArticles - 1));
    }

    // Opening a row during the sort opens the row the old order shows there,
    // and the list stays in that order.
    void openingARowGivesTheSortUp() {
        openList();
        clickHeader(kCost);
        QVERIFY(list()->Reordenant());
        platform::DataGrid* grid = list()->graella();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(!list()->Reordenant());
        QWidget* article = FormulariObert("F_Article");
        QVERIFY(article);
        QCOMPARE(qobject_cast<Formulari*>(article)->caixa("TXT_CODI_ART")->text(), Code(1));
        CloseNow(article);
        QCOMPARE(codeAt(0), Code(0));
    }

private:
    void openList() {
        auto* filters = OpenFromMenu<F_ArticlesSelC>("M_Articles_C");
        QVERIFY(filters);
        QTest::mouseClick(filters->findChild<QPushButton*>("B_ARTICLES"), Qt::LeftButton);
        QVERIFY(list());
    }
    static void clickHeader(int column) {
        QHeaderView* header = list()->graella()->horizontalHeader();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
};

QTEST_MAIN(TestLlistaGran)
#include "tst_llistagran.moc"
