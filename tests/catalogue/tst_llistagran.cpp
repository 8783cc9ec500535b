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
#include <QtTest>

namespace {

constexpr int kArticles = 100000;

QString Code(int i) {
    return QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0'));
}

// The descriptions sort the other way round from the codes.
QString Description(int i) {
    return QStringLiteral("D%1").arg(kArticles - 1 - i, 6, 10, QLatin1Char('0'));
}

void AddArticles() {
    constexpr int kPerInsert = 500;
    Transaccio transaccio;
    for (int first = 0; first < kArticles; first += kPerInsert) {
        QStringList marks;
        QVariantList values;
        for (int i = first; i < first + kPerInsert; ++i) {
            marks << QStringLiteral("(?, ?, 'GN', -1)");
            values << Code(i) << Description(i);
        }
        Connexio.execute(QStringLiteral("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, "
                                        "ACTIU_ART) VALUES ") +
                             marks.join(QStringLiteral(", ")),
                         values);
    }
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
        // A list that held every row sorted them without reading them again.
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
        platform::Recordset* rs = list()->RecordsetLlista();
        QHeaderView* header = list()->graella()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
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
        QCOMPARE(grid->currentIndex().row(), kArticles - 1);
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

private:
    void openList() {
        auto* filters = OpenFromMenu<F_ArticlesSelC>("M_Articles_C");
        QVERIFY(filters);
        QTest::mouseClick(filters->findChild<QPushButton*>("B_ARTICLES"), Qt::LeftButton);
        QVERIFY(list());
    }
};

QTEST_MAIN(TestLlistaGran)
#include "tst_llistagran.moc"
