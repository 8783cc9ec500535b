// Engines: SQLite and PostgreSQL
#include "catalogue/F_IvasM.h"
#include "catalogue/F_MarquesM.h"
#include "core/Funcions_Comuns.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/DestiSeleccio.h"
#include "core_ui/FuncionsFinestres.h"
#include "platform_ui/dialogs.h"
#include "shell/OrdresPrincipal.h"
#include "support/HeldWrite.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

// Stands in for the article window: the boxes a pick writes into.
class ArticleWindow : public Formulari {
    Q_OBJECT
public:
    // The name given to Formulari is the one FormulariCarregat("F_Article") looks for, so the
    // windows under test take this one for the real article window.
    ArticleWindow() : Formulari(QStringLiteral("F_Article")) {
        for (const char* name :
             {"TXT_MARCA_ART", "NO_DESCRIPCIO_MAR", "TXT_IVA_ART", "NO_DESC_IVA"}) {
            // The window owns its boxes as their parent, and the object name is the one key by
            // which box() finds them again.
            auto* box = new QLineEdit(this);
            box->setObjectName(QString::fromLatin1(name));
        }
    }
    // Gives null for a name the constructor did not create, and text() follows the pointer
    // unchecked, so ask for those four names alone.
    QLineEdit* box(const char* name) const {
        return findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QString text(const char* name) const { return box(name)->text(); }
    // Where its button hands the table a pick: a code box and its description.
    DestiSeleccio<CodiTriat> into(const char* code, const char* description) {
        return DestiCodi(this, box(code), box(description));
    }
};

// Drives the brand and VAT windows with real mouse and key events, then compares the grid with
// what Connexio finds in the tables. Rights, user and language are globals that the windows read,
// so a test sets them before it opens a window. ScriptedDialogs answers and counts the message
// boxes; it has to exist before the action that raises one.
class TestFinestresCodis : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    template <class W> W* open(const char* item) { return OpenFromMenu<W>(item); }
    // Rows follow the grid's present order, so the same row number can mean another record after a
    // sort.
    static QModelIndex cell(F_TaulaCodis* window, int row, int column) {
        return window->graella()->model()->index(row, column);
    }
    // A real double click begins with a plain click, so both are sent at the same point. They go
    // to the viewport, which is the widget that takes a grid's mouse events.
    static void doubleClick(F_TaulaCodis* window, int row) {
        platform::DataGrid* grid = window->graella();
        const QPoint at = grid->visualRect(cell(window, row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // Types into a cell as the user does: the first key opens the editor.
    static void type(F_TaulaCodis* window, int row, int column, const QString& text) {
        platform::DataGrid* grid = window->graella();
        grid->activateWindow();
        // A failed QVERIFY leaves this helper but not the test that called it; the failure is
        // recorded and the test runs on.
        QVERIFY(QTest::qWaitForWindowActive(grid->window()));
        grid->setFocus();
        // Moving the current cell to another row makes the grid write the row it leaves, so a call
        // for a new row can also store the one before.
        grid->setCurrentIndex(cell(window, row, column));
        typeHere(text);
    }
    // Each key goes where the focus is: the first one opens the cell editor.
    static void typeHere(const QString& text) {
        // The focus is asked for again at each character because the first key goes to the grid
        // and the rest to the editor it opened. toLatin1() limits the text to Latin-1 characters.
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    static int count(const QString& sql) { return Connexio.scalar(sql).toInt(); }

private slots:
    // By code the two brands stand as row 0 (AD) and row 1 (NK), which leaves row 2 for the
    // new-row line. The row numbers in the tests rely on this.
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        IdiomaActual = 0;
        UsuariActual = "ADMIN";
        Permis_Articles = "M";
        Connexio.execute("INSERT INTO MARQUES VALUES ('AD', 'Adidas'), ('NK', 'Nike')");
    }
    void cleanup() {
        // The loaded windows may include some that are not a Formulari, and TancarFormulari() is
        // called for those that are.
        for (QWidget* w : FormularisCarregats())
            if (qobject_cast<Formulari*>(w))
                TancarFormulari(w);
        // Runs the pending events and deferred deletions, so that the windows are gone before the
        // database they read is taken away.
        QTest::qWait(0);
        folder_.reset();
    }

    // Both ways out must store the row still being typed: the button and the plain closing of the
    // window.
    void aNewRowIsStoredWhenTheWindowCloses_data() {
        QTest::addColumn<bool>("byExitButton");
        QTest::newRow("Sortir") << true;
        QTest::newRow("window closed") << false;
    }
    void aNewRowIsStoredWhenTheWindowCloses() {
        QFETCH(bool, byExitButton);
        auto* window = open<F_MarquesM>("M_Marques");
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Marques"));
        QCOMPARE(window->graella()->model()->rowCount(), 3); // two rows and the new-row line
        type(window, 2, 0, "PU");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Enter moves on like Tab
        typeHere("Puma");
        // The typed row is still held by the grid; nothing has left the row yet, so the table
        // keeps its two brands.
        QCOMPARE(count("SELECT COUNT(*) FROM MARQUES"), 2);
        // Becomes null when the window is destroyed, which tells a real closing from a window
        // merely hidden.
        QPointer<QWidget> alive(window);
        if (byExitButton)
            QTest::mouseClick(window->findChild<QPushButton*>("B_Exit"), Qt::LeftButton);
        else
            TancarFormulari(window);
        // The window may be destroyed later, from the event loop, so the check is repeated until
        // it holds.
        QTRY_VERIFY(!alive);
        QCOMPARE(
            Connexio.scalar("SELECT DESCRIPCIO_MAR FROM MARQUES WHERE CODI_MAR = 'PU'").toString(),
            QString("Puma"));
    }

    // Another workstation holds the database (the file's write lock, the key
    // or the row on a server) as "Sortir" writes the row typed: one box, the
    // window stays open with the row as typed; once the hold ends, "Sortir"
    // stores it and closes.
    void aHeldDatabaseKeepsTheTypedRow_data() {
        QTest::addColumn<bool>("added");
        QTest::newRow("a new row") << true;
        QTest::newRow("a changed row") << false;
    }
    void aHeldDatabaseKeepsTheTypedRow() {
        QFETCH(bool, added);
        auto* window = open<F_MarquesM>("M_Marques");
        QVERIFY(window);
        // Row 2 is the new-row line and row 1 is NK. For the changed row the code stays and the
        // description alone is typed over.
        const int row = added ? 2 : 1;
        const QString code = added ? "PU" : "NK";
        if (added) {
            type(window, row, 0, code);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            typeHere("Puma");
        } else {
            type(window, row, 1, "Puma");
        }
        // The held insert uses the key about to be typed, so the two inserts collide on a server.
        // The held update sets the code to itself: it locks the NK row without changing a value.
        HeldWrite held(added ? "INSERT INTO MARQUES VALUES ('PU', 'Altra')"
                             : "UPDATE MARQUES SET CODI_MAR = CODI_MAR WHERE CODI_MAR = 'NK'");
        QPointer<QWidget> alive(window);
        {
            // This recorder ends with the block, so the one made for the second attempt starts its
            // count at 0.
            ScriptedDialogs boxes;
            QTest::mouseClick(window->findChild<QPushButton*>("B_Exit"), Qt::LeftButton);
            // Lets queued events run before counting, so a second box or a delayed closing would
            // be noticed here.
            QTest::qWait(0);
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.last().text.startsWith("-2147467259 - "), qPrintable(boxes.last().text));
        }
        QVERIFY(alive);
        // A failed write must not requery the grid, or the user's typing would be lost with it.
        QCOMPARE(cell(window, row, 0).data().toString(), code);
        QCOMPARE(cell(window, row, 1).data().toString(), QString("Puma"));
        // The hold must end before the second attempt. That attempt can insert 'PU' as a new key
        // because the held insert leaves no row behind.
        held.release();
        QCOMPARE(count("SELECT COUNT(*) FROM MARQUES WHERE DESCRIPCIO_MAR = 'Puma'"), 0);

        ScriptedDialogs boxes;
        QTest::mouseClick(window->findChild<QPushButton*>("B_Exit"), Qt::LeftButton);
        QTRY_VERIFY(!alive);
        QCOMPARE(boxes.count(), 0);
        // The code is bound, since it is PU or NK by the data row; both must end with the
        // description typed.
        QCOMPARE(Connexio.scalar("SELECT DESCRIPCIO_MAR FROM MARQUES WHERE CODI_MAR = ?", {code})
                     .toString(),
                 QString("Puma"));
    }

    // Enter goes cell by cell; from the last cell of the new-row line it writes
    // the row and stands on a fresh new-row line, never back on the first row.
    void enterWritesEachRowAndStopsOnANewRow_data() {
        QTest::addColumn<bool>("emptyTable");
        QTest::newRow("two rows") << false;
        QTest::newRow("empty table") << true;
    }
    void enterWritesEachRowAndStopsOnANewRow() {
        QFETCH(bool, emptyTable);
        if (emptyTable)
            Connexio.execute("DELETE FROM MARQUES");
        // The number of stored rows is also the index of the new-row line: 2 with the two brands,
        // 0 with the empty table.
        const int before = count("SELECT COUNT(*) FROM MARQUES");
        auto* window = open<F_MarquesM>("M_Marques");
        platform::DataGrid* grid = window->graella();
        type(window, before, 0, "PU");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(grid->currentIndex(), cell(window, before, 1));
        typeHere("Puma");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(count("SELECT COUNT(*) FROM MARQUES"), before + 1);
        QCOMPARE(grid->currentIndex(), cell(window, before + 1, 0));
        QVERIFY(grid->recordsetModel()->isNewRow(before + 1));

        // Typed without a click or a new focus, so it also shows that the keyboard stayed with the
        // grid after the write.
        typeHere("RB");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        typeHere("Reebok");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(count("SELECT COUNT(*) FROM MARQUES"), before + 2);
        QCOMPARE(
            Connexio.scalar("SELECT DESCRIPCIO_MAR FROM MARQUES WHERE CODI_MAR = 'RB'").toString(),
            QString("Reebok"));
        QCOMPARE(grid->currentIndex(), cell(window, before + 2, 0));

        // Enter on the empty new-row line's last cell stays on it.
        grid->setCurrentIndex(cell(window, before + 2, 1));
        // Nothing has been typed on this line, so Enter returns to its first cell and no empty
        // brand is stored.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(grid->currentIndex(), cell(window, before + 2, 0));
        QCOMPARE(count("SELECT COUNT(*) FROM MARQUES"), before + 2);
    }

    void aBrandUsedByAnArticleIsNotDeleted() {
        // The article holds the code in lower case while the brand is 'NK': the check for use must
        // ignore case.
        Connexio.execute("INSERT INTO ARTICLES (CODI_ART, MARCA_ART) VALUES ('A1', 'nk')");
        auto* window = open<F_MarquesM>("M_Marques");
        window->graella()->setCurrentIndex(cell(window, 1, 1));
        ScriptedDialogs boxes;
        // The answer is queued before the click, because the box is shown and answered while the
        // click is still being handled.
        boxes.answer(dialogs::Ok);
        QTest::mouseClick(window->botoEsborrar(), Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Segur d'esborrar la marca NK ?"));
        // Confirming is not enough: the brand in use stays, and the count of 1 above shows that no
        // second box explains it.
        QCOMPARE(count("SELECT COUNT(*) FROM MARQUES WHERE CODI_MAR = 'NK'"), 1);
        QCOMPARE(window->graella()->currentIndex().row(), 1); // requeried, same row

        // A free one goes, and the grid stands on the row that took its place.
        window->graella()->setCurrentIndex(cell(window, 0, 0));
        boxes.answer(dialogs::Ok);
        QTest::mouseClick(window->botoEsborrar(), Qt::LeftButton);
        QCOMPARE(boxes.last().text, QString("Segur d'esborrar la marca AD ?"));
        QCOMPARE(count("SELECT COUNT(*) FROM MARQUES"), 1);
        // The remaining brand and the new-row line.
        QCOMPARE(window->graella()->model()->rowCount(), 2);
        QCOMPARE(cell(window, window->graella()->currentIndex().row(), 0).data().toString(),
                 QString("NK"));
        // The count runs on over both deletions, one question for each.
        QCOMPARE(boxes.count(), 2);
    }

    void emptyTableAsksNothing() {
        // Leaves the new-row line as the one row of the grid, so Delete has no record to ask
        // about.
        Connexio.execute("DELETE FROM MARQUES");
        auto* window = open<F_MarquesM>("M_Marques");
        ScriptedDialogs boxes;
        QTest::mouseClick(window->botoEsborrar(), Qt::LeftButton);
        QCOMPARE(boxes.count(), 0);
        // Leaving early must still take back a busy cursor; a null override cursor means none was
        // left set.
        QVERIFY(!QApplication::overrideCursor());
    }

    void aRepeatedCodeIsRefused() {
        auto* window = open<F_MarquesM>("M_Marques");
        ScriptedDialogs boxes;
        type(window, 2, 0, "ad");
        // Leaving the typed row is what makes the grid write it. "ad" then meets 'AD', as codes
        // are compared without regard to case.
        window->graella()->setCurrentIndex(cell(window, 0, 0));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(count("SELECT COUNT(*) FROM MARQUES"), 2);
    }

    void headerClickSortsByTheColumn() {
        // The new brand is last by code but second by description (Adidas, Asics, Nike), so its
        // row tells which column sorted the grid.
        Connexio.execute("INSERT INTO MARQUES VALUES ('ZZ', 'Asics')");
        auto* window = open<F_MarquesM>("M_Marques");
        QHeaderView* header = window->graella()->horizontalHeader();
        // Five pixels inside the section keeps the click off the border, where a press can be
        // taken for a resize. The position is read at each click, since a requery may change the
        // widths.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        QCOMPARE(cell(window, 0, 0).data().toString(), QString("AD"));
        QCOMPARE(cell(window, 1, 0).data().toString(), QString("ZZ"));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        QCOMPARE(cell(window, 2, 0).data().toString(), QString("ZZ"));
        QVERIFY(window->graella()->allowAddNew()); // the rights applied again
    }

    void shownInTheUsersLanguage() {
        // The language is set before the window opens, so that its title, captions and buttons are
        // built in English.
        IdiomaActual = 2;
        auto* window = open<F_MarquesM>("M_Marques");
        QCOMPARE(window->windowTitle(), QString("Brands"));
        QCOMPARE(window->graella()->model()->headerData(0, Qt::Horizontal).toString(),
                 QString("Brand"));
        QCOMPARE(window->botoEsborrar()->text(), QString("Delete"));
        // The column captions stay translated after a re-sort.
        QHeaderView* header = window->graella()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        QCOMPARE(window->graella()->model()->headerData(1, Qt::Horizontal).toString(),
                 QString("Description"));
    }

    // A sort that the database refuses shows one box and leaves the table on
    // its former order, its grid shown; the next sort works.
    void aFailedSortKeepsTheTableUsable() {
        // The header is fetched once and captured by the lambda, so it has to stay the same object
        // through both sorts.
        auto* window = open<F_MarquesM>("M_Marques");
        QHeaderView* header = window->graella()->horizontalHeader();
        const auto clickHeader = [header](int section) {
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
        };
        // The rename happens behind the open window, so the sort by DESCRIPCIO_MAR names a column
        // that no longer exists and the database refuses the query.
        Connexio.execute("ALTER TABLE MARQUES RENAME COLUMN DESCRIPCIO_MAR TO DESCRIPCIO_X");
        ScriptedDialogs boxes;
        clickHeader(1);
        QCOMPARE(boxes.count(), 1);
        QVERIFY(window->graella()->isVisible());
        QVERIFY(window->RecordsetLlista()->isOpen());
        // The two brands must still be there after the failure, not an empty or closed recordset.
        QCOMPARE(window->RecordsetLlista()->recordCount(), 2);
        QVERIFY(QApplication::overrideCursor() == nullptr);

        Connexio.execute("ALTER TABLE MARQUES RENAME COLUMN DESCRIPCIO_X TO DESCRIPCIO_MAR");
        clickHeader(0);
        // Still the one box from the failed sort: the sort by code raised none.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(cell(window, 1, 1).data().toString(), QString("Nike"));
        type(window, 1, 1, "Nique");
        // Asks the grid to write the typed row now, without leaving it, and returns true when the
        // write went through.
        QVERIFY(window->graella()->writePending());
        QCOMPARE(count("SELECT COUNT(*) FROM MARQUES WHERE DESCRIPCIO_MAR = 'Nique'"), 1);
    }

    void consultOnlyLeavesTheGridReadOnly() {
        Permis_Articles = "C";
        auto* window = open<F_MarquesM>("M_Marques");
        QVERIFY(!window->botoEsborrar()->isEnabled());
        // Two rows and no new-row line, since this user may not add.
        QCOMPARE(window->graella()->model()->rowCount(), 2);
        type(window, 0, 1, "X");
        // The keys opened no editor, so there is nothing to write and the call still returns true.
        QVERIFY(window->graella()->writePending());
        QCOMPARE(
            Connexio.scalar("SELECT DESCRIPCIO_MAR FROM MARQUES WHERE CODI_MAR = 'AD'").toString(),
            QString("Adidas"));
    }

    // The delete routine and the grid's write ask the rights again: forcing
    // the controls open writes nothing.
    void consultOnlyWritesNothingThroughForcedControls() {
        Permis_Articles = "C";
        ScriptedDialogs boxes;
        auto* window = open<F_MarquesM>("M_Marques");
        // A click on a disabled button is dropped by Qt, so it is enabled here to let the click
        // reach the delete routine.
        window->botoEsborrar()->setEnabled(true);
        window->graella()->setAllowUpdate(true);
        QTest::mouseClick(window->botoEsborrar(), Qt::LeftButton);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM MARQUES"), 2);
        type(window, 0, 1, "X");
        // The result is left unread: whether the refused write counts as done does not matter
        // here, the stored text does.
        window->graella()->writePending();
        QCOMPARE(
            Connexio.scalar("SELECT DESCRIPCIO_MAR FROM MARQUES WHERE CODI_MAR = 'AD'").toString(),
            QString("Adidas"));
    }

    void pickIntoTheArticleWindow() {
        auto* article = new ArticleWindow;
        article->Mostrar();
        // Opened from the menu, for nobody: the pick writes nothing but closes.
        QPointer<F_MarquesM> window = open<F_MarquesM>("M_Marques");
        doubleClick(window, 1);
        QTRY_VERIFY(!window);
        QCOMPARE(article->text("TXT_MARCA_ART"), QString());

        window = open<F_MarquesM>("M_Marques");
        // Tells the window whom it picks for. Without this call, as in the first half of the test,
        // a pick has nowhere to write.
        window->TriarPer(article->into("TXT_MARCA_ART", "NO_DESCRIPCIO_MAR"));
        doubleClick(window, 1);
        QTRY_VERIFY(!window);
        QCOMPARE(article->text("TXT_MARCA_ART"), QString("NK"));
        QCOMPARE(article->text("NO_DESCRIPCIO_MAR"), QString("Nike"));
    }

    // The article window it picks for closed meanwhile.
    void withoutTheArticleWindowAPickDoesNothing() {
        auto* article = new ArticleWindow;
        article->Mostrar();
        auto* window = open<F_MarquesM>("M_Marques");
        window->TriarPer(article->into("TXT_MARCA_ART", "NO_DESCRIPCIO_MAR"));
        TancarFormulari(article);
        // The article window must be gone, not just closing, before the pick, or its boxes could
        // still take the brand.
        QTRY_VERIFY(!FormulariCarregat("F_Article"));
        doubleClick(window, 0);
        QTest::qWait(0);
        // The window stays open here, unlike one opened for nobody, which closes on a double
        // click.
        QVERIFY(FormulariCarregat("F_MarquesM"));
    }

    void vatTypesOnlyTheAdministratorChanges_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("editable");
        QTest::newRow("administrator") << "ADMIN" << true;
        // init() gives this user the articles right "M" as well, so the difference comes from the
        // user's name alone.
        QTest::newRow("another user with articles M") << "PEP" << false;
    }
    void vatTypesOnlyTheAdministratorChanges() {
        QFETCH(QString, user);
        QFETCH(bool, editable);
        UsuariActual = user;
        auto* article = new ArticleWindow;
        article->Mostrar();
        // The article window's VAT button opens the window as a picker.
        QPointer<F_IvasM> window = ObrirFormulari<F_IvasM>();
        window->TriarPer(article->into("TXT_IVA_ART", "NO_DESC_IVA"));
        QCOMPARE(window->botoEsborrar()->isEnabled(), editable);
        // Four VAT types are stored; the fifth row is the new-row line of a user who may add.
        QCOMPARE(window->graella()->model()->rowCount(), editable ? 5 : 4);
        // Column 2 is the VAT percentage, and 99 is a rate that no stored type has, so the count
        // below finds this edit alone.
        type(window, 0, 2, "99");
        // True in both cases: the administrator's edit is written, and the other user's keys left
        // nothing to write.
        QVERIFY(window->graella()->writePending());
        QCOMPARE(count("SELECT COUNT(*) FROM IVAS WHERE PORC_IVA = 99"), editable ? 1 : 0);

        doubleClick(window, 1); // "GN", "RD", "SR", "EX" by code: EX, GN, RD, SR
        QTRY_VERIFY(!window);
        // Picking still works for the user who may not edit: both data rows end with GN in the
        // article window.
        QCOMPARE(article->text("TXT_IVA_ART"), QString("GN"));
        QCOMPARE(article->text("NO_DESC_IVA"), QString("General"));
    }

    void vatTypeColumns() {
        auto* window = open<F_IvasM>("M_IVA");
        QCOMPARE(window->windowTitle(), QString("Tipus d'Iva"));
        QStringList captions;
        for (int i = 0; i < 4; ++i)
            captions << window->graella()->columnCaption(i);
        QCOMPARE(captions, (QStringList{"Codi", "Descripció", "% IVA", "% RE"}));
        // Set while the window is open: the cell must follow the default locale at the time it is
        // read, so 5.2 shows with a comma.
        QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain));
        window->graella()->model()->setHeaderData(0, Qt::Horizontal, "x"); // repaint
        QCOMPARE(cell(window, 1, 3).data().toString(), QString("5,2"));
        // The default locale belongs to the whole process and init() does not set it, so it is put
        // to C here.
        QLocale::setDefault(QLocale::c());
        // With no article window or line editor loaded, a pick only closes.
        QPointer<F_IvasM> alive(window);
        doubleClick(window, 0);
        QTRY_VERIFY(!alive);
    }
};

// These tests need a QApplication, since they open widgets and send them mouse and key events.
QTEST_MAIN(TestFinestresCodis)
#include "tst_finestrescodis.moc"
