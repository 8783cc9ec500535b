// Engines: SQLite and PostgreSQL
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/FormulariLlista.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Empresa.h"
#include "shell/F_EmpresesM.h"
#include "shell/OrdresPrincipal.h"
#include "support/HeldWrite.h"
#include "support/ProgramFolder.h"
#include "support/ReferringRows.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

// Drives the firm list and the firm window with clicks and typed text, then checks both what the
// widgets show and what the EMPRESES table holds. Before a test function, or one of its data rows,
// init opens a new program folder, sets the session globals and inserts three firms; cleanup then
// closes the windows and drops the folder. A test usually changes the globals first, because the
// windows must open under the user, right and language being tested. It then opens the list from
// the menu and reaches a firm by clicking its row.
class TestFinestresEmpreses : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    static F_EmpresesM* openList() { return OpenFromMenu<F_EmpresesM>("M_Empresa"); }
    // Reads column 0 from top to bottom, so a comparison with this list checks the sort order as
    // well as which firms are there.
    static QStringList codes(F_EmpresesM* list) {
        QStringList values;
        QAbstractItemModel* model = list->graella()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            values << model->index(row, 0).data().toString();
        return values;
    }
    // visualRect answers in the viewport's coordinates, so the clicks built on this point must be
    // sent to the grid's viewport and not to the grid.
    static QPoint centre(F_EmpresesM* list, int row) {
        platform::DataGrid* grid = list->graella();
        return grid->visualRect(grid->model()->index(row, 1)).center();
    }
    static void clickRow(F_EmpresesM* list, int row) {
        QTest::mouseClick(list->graella()->viewport(), Qt::LeftButton, {}, centre(list, row));
    }
    // Clicks the row once to make it current, then double-clicks it, as a user's hand does. The
    // code must be in the list: indexOf gives -1 for a missing one, and there is no such row to
    // click. Returns null when no firm window came up.
    static F_Empresa* openFirm(F_EmpresesM* list, const QString& code) {
        const int row = int(codes(list).indexOf(code));
        clickRow(list, row);
        QTest::mouseDClick(list->graella()->viewport(), Qt::LeftButton, {}, centre(list, row));
        auto* window = qobject_cast<F_Empresa*>(FormulariObert("F_Empresa"));
        // The tests that follow type and move the focus, which needs an active window. The result
        // of the wait is dropped on purpose, so a slow activation does not fail the test here.
        if (window) {
            window->activateWindow();
            (void)QTest::qWaitForWindowActive(window);
        }
        return window;
    }
    // Decodes the name as UTF-8 because one of them, TXT_ADREÇA_EMP, is not plain ASCII. Latin-1
    // would read the two bytes of "Ç" as two characters and find no such box.
    static QLineEdit* box(QWidget* window, const char* name) {
        return window->findChild<QLineEdit*>(QString::fromUtf8(name));
    }
    static QCheckBox* check(QWidget* window, const char* name) {
        return window->findChild<QCheckBox*>(QString::fromLatin1(name));
    }
    // A click on the box itself, as the user ticks it.
    static void tick(QCheckBox* box) {
        // Aims 6 pixels from the left edge, where the indicator is drawn. The centre of a wide
        // check box can lie past the end of its label, and a click there does not toggle it.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    // Asks the database and not the window, so a test sees just what was saved. The column name
    // goes into the text because a placeholder can stand for a value but not for a column; the
    // code is bound. The QVariant lets the caller tell Null from an empty text.
    static QVariant stored(const QString& column, const QString& code) {
        return Connexio.scalar(
            QStringLiteral("SELECT %1 FROM EMPRESES WHERE NIF_EMP = ?").arg(column), {code});
    }
    static int firms() { return Connexio.scalar("SELECT COUNT(*) FROM EMPRESES").toInt(); }

private slots:
    // Starts each test as ADMIN with the customers right "M", in language 0, with 0000000001 as
    // the current firm. Tests of other users, letters or languages overwrite these globals before
    // they open a window.
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        IdiomaActual = 0;
        UsuariActual = "ADMIN";
        Permis_Clients = "M";
        EmpresaActual = "0000000001";
        const QString insert = "INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP, CP_EMP, "
                               "LOCALITAT_EMP, IVA_EMP, RE_EMP, ACTIU_EMP) "
                               "VALUES (?, ?, ?, ?, -1, 0, ?)";
        // The names are chosen so that order by name differs from order by code: Arrossos,
        // Bodegues, Ceràmiques gives the codes 2, 1, 3. Flags are stored as -1 for set and 0 for
        // not set. The third firm has Null postal code and town and is not active.
        Connexio.execute(insert, {"0000000001", "Bodegues Riera", "17001", "Girona", -1});
        Connexio.execute(insert, {"0000000002", "Arrossos del Delta", "43870", "Amposta", -1});
        Connexio.execute(insert, {"0000000003", "Ceràmiques Bisbal", QVariant(), QVariant(), 0});
    }
    void cleanup() {
        // The windows must close before the folder goes, since closing a firm window can still
        // write its record to the database.
        CloseEveryWindow();
        folder_.reset();
    }

    // The question and the refusal of a firm that owns rows, in each language.
    void aFirmWithRowsIsNotDeleted_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("ca") << 0 << "Segur d'esborrar l'empresa Arrossos del Delta ?"
                            << "Aquesta empresa no es pot esborrar perquè té registres.";
        QTest::newRow("es") << 1 << "¿Seguro de eliminar la empresa Arrossos del Delta ?"
                            << "Esta empresa no se puede eliminar porque tiene registros.";
        QTest::newRow("en") << 2 << "Are you sure to delete the company Arrossos del Delta ?"
                            << "Unable to delete this company because it owns some rows.";
    }
    void aFirmWithRowsIsNotDeleted() {
        QFETCH(int, language);
        QFETCH(QString, question);
        QFETCH(QString, refusal);
        IdiomaActual = language;
        // Gives firm 0000000002 a row in STOCK. Without it the delete would succeed, as it does
        // for a firm that owns nothing.
        AddReferringRow("STOCK", "EMPRESA_ST", "0000000002");
        ScriptedDialogs boxes;
        F_EmpresesM* list = openList();
        QCOMPARE(codes(list), QStringList({"0000000002", "0000000001", "0000000003"}));
        clickRow(list, 0);
        // The answer is set before the click because the boxes come up while the click is being
        // handled. One Ok is enough: it answers the question, and the refusal that follows has no
        // choice to make.
        boxes.answer(dialogs::Ok);
        QTest::mouseClick(list->botoEsborrar(), Qt::LeftButton);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.shown()[0].text, question);
        QCOMPARE(boxes.shown()[0].title, QString("Pelvanor"));
        QCOMPARE(boxes.shown()[0].buttons, dialogs::Buttons(dialogs::Ok | dialogs::Cancel));
        QCOMPARE(boxes.shown()[1].text, refusal);
        QCOMPARE(boxes.shown()[1].icon, dialogs::Icon::None);
        QCOMPARE(firms(), 3);
    }

    // A firm without rows goes; the list stands where it was.
    void aFirmWithoutRowsIsDeleted() {
        ScriptedDialogs boxes;
        F_EmpresesM* list = openList();
        // Row 2 is 0000000003, which owns no rows and is not the current firm, so neither refusal
        // applies.
        clickRow(list, 2);
        boxes.answer(dialogs::Ok);
        QTest::mouseClick(list->botoEsborrar(), Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(codes(list), QStringList({"0000000002", "0000000001"}));
        // Positions count from 1 while grid rows count from 0. The deleted firm was third and
        // last, so the list ends on position 2, the new last row.
        QCOMPARE(list->RecordsetLlista()->absolutePosition(), 2);

        // The current firm is refused even without rows.
        clickRow(list, 1);
        boxes.answer(dialogs::Ok);
        QTest::mouseClick(list->botoEsborrar(), Qt::LeftButton);
        QCOMPARE(boxes.last().text, QString("No es pot esborrar l'empresa actual."));
        QCOMPARE(firms(), 2);
    }

    // Only the administrator with the customers right "M" creates and deletes;
    // forcing the buttons open does not let anybody else.
    void onlyTheAdministratorCreatesAndDeletes_data() {
        // Each row meets one of the two conditions and fails the other, which shows that neither
        // the user nor the letter is enough alone.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("letter");
        QTest::newRow("other user M") << "0000000001"
                                      << "M";
        QTest::newRow("ADMIN S") << "ADMIN"
                                 << "S";
    }
    void onlyTheAdministratorCreatesAndDeletes() {
        QFETCH(QString, user);
        QFETCH(QString, letter);
        UsuariActual = user;
        Permis_Clients = letter;
        ScriptedDialogs boxes;
        F_EmpresesM* list = openList();
        QVERIFY(!list->botoCrear()->isEnabled());
        QVERIFY(!list->botoEsborrar()->isEnabled());
        QVERIFY(list->botoCrear()->isVisible());
        // A disabled button swallows clicks. Enabling both lets the clicks reach their handlers,
        // which have to check the right themselves.
        list->botoCrear()->setEnabled(true);
        list->botoEsborrar()->setEnabled(true);
        // The firm on row 2 is one the administrator could delete, so a firm left in place can be
        // put down to the missing right.
        clickRow(list, 2);
        QTest::mouseClick(list->botoEsborrar(), Qt::LeftButton);
        QTest::mouseClick(list->botoCrear(), Qt::LeftButton);
        // No box at all means that the delete stopped before its question, not after it.
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(firms(), 3);
        QVERIFY(!FormulariObert("F_Empresa"));
    }

    // The administrator edits the firm; it is saved when the window closes;
    // an emptied postal code is stored as Null.
    void theAdministratorEditsTheFirm() {
        F_EmpresesM* list = openList();
        F_Empresa* window = openFirm(list, "0000000001");
        QVERIFY(window);
        QCOMPARE(box(window, "TXT_RAO_SOCIAL_EMP")->text(), QString("Bodegues Riera"));
        QCOMPARE(box(window, "TXT_LOCALITAT_EMP")->text(), QString("Girona"));
        // The code stays enabled but read-only, while the town is disabled outright, so the two
        // need different checks.
        QVERIFY(box(window, "TXT_NIF_EMP")->isEnabled());
        QVERIFY(box(window, "TXT_NIF_EMP")->isReadOnly());
        QVERIFY(!box(window, "TXT_LOCALITAT_EMP")->isEnabled());
        QVERIFY(check(window, "CHK_IVA_EMP")->isChecked());
        QVERIFY(!check(window, "CHK_RE_EMP")->isChecked());

        TypeInto(box(window, "TXT_RAO_SOCIAL_EMP"), "Bodegues Riera SL");
        TypeInto(box(window, "TXT_ADREÇA_EMP"), "Carrer Major 1");
        TypeInto(box(window, "TXT_CP_EMP"), "");
        // RE_EMP goes from 0 to -1 and IVA_EMP from -1 to 0, so ticking and unticking are both
        // covered. ACTIU_EMP is left alone and must still be -1 after the save.
        tick(check(window, "CHK_RE_EMP"));
        tick(check(window, "CHK_IVA_EMP"));
        CloseNow(window);
        QCOMPARE(stored("RAO_SOCIAL_EMP", "0000000001").toString(), QString("Bodegues Riera SL"));
        QCOMPARE(stored("ADREÇA_EMP", "0000000001").toString(), QString("Carrer Major 1"));
        QVERIFY(stored("CP_EMP", "0000000001").isNull());
        QCOMPARE(stored("RE_EMP", "0000000001").toInt(), -1);
        QCOMPARE(stored("IVA_EMP", "0000000001").toInt(), 0);
        QCOMPARE(stored("ACTIU_EMP", "0000000001").toInt(), -1);
        // The list is re-read on the same row.
        QVERIFY(MarcFormulari(list)->isEnabled());
        // "Bodegues Riera SL" still sorts between Arrossos and Ceràmiques, so the firm keeps grid
        // row 1, which is recordset position 2.
        QCOMPARE(list->graella()->model()->index(1, 1).data().toString(),
                 QString("Bodegues Riera SL"));
        QCOMPARE(list->RecordsetLlista()->absolutePosition(), 2);
    }

    // Anybody else only sees the firm, and nothing is saved even when the
    // fields are forced open.
    void othersOnlySeeTheFirm_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("letter");
        QTest::newRow("other user M") << "0000000001"
                                      << "M";
        // The user name is compared with its case: "admin" gets no more than any other user, even
        // with the letter "M".
        QTest::newRow("admin in small letters") << "admin"
                                                << "M";
        QTest::newRow("ADMIN C") << "ADMIN"
                                 << "C";
        QTest::newRow("ADMIN X") << "ADMIN"
                                 << "X";
    }
    void othersOnlySeeTheFirm() {
        QFETCH(QString, user);
        QFETCH(QString, letter);
        UsuariActual = user;
        Permis_Clients = letter;
        F_Empresa* window = openFirm(openList(), "0000000002");
        for (QLineEdit* edit : window->findChildren<QLineEdit*>())
            QVERIFY2(!edit->isEnabled(), qPrintable(edit->objectName()));
        for (QCheckBox* c : window->findChildren<QCheckBox*>())
            QVERIFY(!c->isEnabled());
        QVERIFY(!window->findChild<QPushButton*>("B_CP_EMP")->isEnabled());
        // With the widgets enabled again the edits do reach the window, so it is the save itself
        // that has to refuse them.
        for (QWidget* w : window->findChildren<QWidget*>())
            w->setEnabled(true);
        TypeInto(box(window, "TXT_RAO_SOCIAL_EMP"), "Presa");
        tick(check(window, "CHK_ACTIU_EMP"));
        CloseNow(window);
        QCOMPARE(stored("RAO_SOCIAL_EMP", "0000000002").toString(), QString("Arrossos del Delta"));
        QCOMPARE(stored("ACTIU_EMP", "0000000002").toInt(), -1);
    }

    // "Crear" opens the new firm with its defaults; the list shows it sorted
    // by name once the window closes.
    void createOpensTheNewFirm() {
        F_EmpresesM* list = openList();
        QTest::mouseClick(list->botoCrear(), Qt::LeftButton);
        auto* window = qobject_cast<F_Empresa*>(FormulariObert("F_Empresa"));
        QVERIFY(window);
        // The new code follows 0000000003, the highest of the three inserted, with its zeros kept.
        // The default name is built from it, and "Empresa" sorts after "Ceràmiques", which puts
        // the new firm last in the list.
        QCOMPARE(box(window, "TXT_NIF_EMP")->text(), QString("0000000004"));
        QCOMPARE(box(window, "TXT_RAO_SOCIAL_EMP")->text(), QString("Empresa 0000000004"));
        QVERIFY(check(window, "CHK_IVA_EMP")->isChecked());
        QVERIFY(check(window, "CHK_ACTIU_EMP")->isChecked());
        QVERIFY(!check(window, "CHK_RE_EMP")->isChecked());
        CloseNow(window);
        QCOMPARE(codes(list),
                 QStringList({"0000000002", "0000000001", "0000000003", "0000000004"}));
    }

    // The current firm's row is light green; the active flag is a check box;
    // the first header click replaces the order by name.
    void rowsAndSorting() {
        F_EmpresesM* list = openList();
        QAbstractItemModel* model = list->graella()->model();
        QCOMPARE(model->index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(0xC0, 0xFF, 0xC0));
        QVERIFY(!model->index(0, 0).data(Qt::BackgroundRole).isValid());
        // Column 6 holds the active flag: row 2 is 0000000003, stored with 0, and row 0 is
        // 0000000002, stored with -1. The cell lacks the user-checkable flag, so a click in the
        // list cannot change it.
        QCOMPARE(model->index(2, 6).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(model->index(0, 6).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(!(model->flags(model->index(0, 6)) & Qt::ItemIsUserCheckable));
        list->Reordenar(0);
        QCOMPARE(codes(list), QStringList({"0000000001", "0000000002", "0000000003"}));
        // Sorting must replace the clause of the opening query. A second ORDER BY added behind the
        // first would not be valid SQL.
        QCOMPARE(list->RecordsetLlista()->sql().count("ORDER BY"), 1);
    }

    // A database that another writer holds past the wait keeps the window
    // open with what was typed; closing it again once the writer is done
    // stores it.
    void aBusyDatabaseKeepsTheWindowAndWhatWasTyped() {
        F_Empresa* window = openFirm(openList(), "0000000002");
        QVERIFY(window);
        TypeInto(box(window, "TXT_RAO_SOCIAL_EMP"), "Arrossos Nous");
        // Sets the field to itself, so the data stay the same but the write lock is real. SQLite
        // locks the whole database and PostgreSQL just the row, so the statement must name the
        // same firm that the window saves.
        HeldWrite held("UPDATE EMPRESES SET CP_EMP = CP_EMP WHERE NIF_EMP = '0000000002'");
        ScriptedDialogs boxes;
        QVERIFY(!TancarFormulari(window));
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().text.startsWith("-2147467259 - "), qPrintable(boxes.last().text));
        QCOMPARE(FormulariObert("F_Empresa"), window);
        QCOMPARE(box(window, "TXT_RAO_SOCIAL_EMP")->text(), QString("Arrossos Nous"));
        held.release();
        // The refused save must not go through by itself once the lock is released; the old name
        // stands until the window is closed again.
        QCOMPARE(stored("RAO_SOCIAL_EMP", "0000000002").toString(), QString("Arrossos del Delta"));
        QVERIFY(TancarFormulari(window));
        // Carries out pending deleteLater calls now, since no event loop is running here to do it
        // before the checks below.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(boxes.count(), 1);
        QVERIFY(!FormulariObert("F_Empresa"));
        QCOMPARE(stored("RAO_SOCIAL_EMP", "0000000002").toString(), QString("Arrossos Nous"));
    }
};

// Supplies a main with a QApplication, which widgets need. The .moc is included after it because a
// class with Q_OBJECT declared in a .cpp has its meta-object code compiled there.
QTEST_MAIN(TestFinestresEmpreses)
#include "tst_finestresempreses.moc"
