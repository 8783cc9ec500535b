// Engines: SQLite and PostgreSQL
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/CercaGraella.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/F_TaulaCodis.h"
#include "core_ui/FuncionsFinestres.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "setup/Installer.h"
#include "shell/F_Cerca.h"
#include "shell/F_Principal.h"
#include "shell/OrdresPrincipal.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

// A list window as the program's lists are: a grid over its list recordset.
class Llista : public Formulari {
    Q_OBJECT
public:
    Llista(const QString& name, const QString& sql)
        : Formulari(name), rs_(Connexio, sql), grid_(new platform::DataGrid(this)) {
        // The grid is named after the window, with the first two characters dropped: "F_ClientsM"
        // gives "G_ClientsM".
        grid_->setObjectName("G_" + name.mid(2));
        grid_->setGeometry(0, 0, 480, 280);
        resize(480, 280);
    }
    // The search filters through this recordset. It is a member of the window, so the pointer is
    // good only while the window lives.
    platform::Recordset* RecordsetLlista() override { return &rs_; }
    platform::DataGrid* grid() const { return grid_; }

    // The first column of every row the grid shows.
    QStringList shown() const {
        QStringList codes;
        // Reads the grid's model and not the recordset, so a filter that the grid failed to follow
        // would show up here.
        for (int r = 0; r < grid_->model()->rowCount(); ++r)
            codes << grid_->model()->index(r, 0).data().toString();
        return codes;
    }

protected:
    // The constructor leaves the recordset closed; it is opened here and then handed to the grid.
    // OpenList relies on this having run by the time Mostrar returns, since tests read the rows at
    // once.
    void Load() override {
        rs_.open();
        grid_->setRecordset(&rs_);
    }

private:
    platform::Recordset rs_;
    // A child of the window, which deletes it; there is nothing to free here.
    platform::DataGrid* grid_;
};

// Mixes the kinds of column the search must tell apart: stored text, numbers, a computed number
// (DOBLE) and a computed text (CLAU, "C3/Reus" for C3). C5 has no town, so its CLAU is Null as
// well. The order by CODI is what lets the tests compare whole lists of codes.
const char* const kClients = "SELECT CODI, SALDO, NOM, ACTIU, NOTES, POBLACIO, SALDO * 2 AS DOBLE, "
                             "CODI || '/' || POBLACIO AS CLAU FROM CLIENTS_T ORDER BY CODI";

// The window shown last is the active one, and M_Search works on the active window, so the order
// in which a test opens its windows matters. Windows left open at the end are closed by cleanup.
Llista* OpenList(const QString& name, const QString& sql = kClients) {
    auto* list = new Llista(name, sql);
    list->Mostrar();
    return list;
}

// A bare form without a list recordset of its own, used as a window the search cannot work on or
// as one that covers a list.
Formulari* OpenWindow(const QString& name) {
    auto* window = new Formulari(name);
    window->resize(300, 200);
    window->Mostrar();
    return window;
}

// Looks the window up afresh on each call and gives null when no search is open. Tests that follow
// the window through its closing keep a QPointer instead.
F_Cerca* Search() {
    return qobject_cast<F_Cerca*>(FormulariObert("F_Cerca"));
}

// Chooses the field and the text and presses the search button.
void Apply(F_Cerca* search, const QString& field, const QString& text) {
    // The items show captions and carry the field name as data, so the choice goes by the data.
    // MatchFixedString ignores letter case, which matters because PostgreSQL folds unquoted names
    // to lower case. An unknown field gives -1, which leaves no field chosen.
    search->camps()->setCurrentIndex(
        search->camps()->findData(field, Qt::UserRole, Qt::MatchFixedString));
    search->text()->setText(text);
    QTest::mouseClick(search->botoCerca(), Qt::LeftButton);
}

} // namespace

// Drives the search window over list windows. The usual path is to open a list, run M_Search on
// it, set field and text through Apply, and read back what the list's grid shows. Tables and rows
// are made anew in init for each test, so a test may insert rows or leave a filter on without
// touching the next.
class TestCerca : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        IdiomaActual = 0;
        // COLLATE NOCASE is SQLite's; StatementFor turns the statement into one the engine in use
        // accepts.
        Connexio.execute(setup::StatementFor(
            Connexio, "CREATE TABLE CLIENTS_T (CODI VARCHAR(10) COLLATE NOCASE PRIMARY KEY, "
                      "SALDO DOUBLE PRECISION, NOM VARCHAR(50) COLLATE NOCASE, ACTIU SMALLINT, "
                      "NOTES VARCHAR(50), POBLACIO VARCHAR(30) COLLATE NOCASE)"));
        // The names come in near pairs: "50%" beside "500", and "CODI_A" beside "CODIXA". Were %
        // or _ taken as a wildcard, the search for one would find the other too. NOTES is Null
        // throughout, and C5 has no town.
        Connexio.execute("INSERT INTO CLIENTS_T VALUES "
                         "('C1', 10.5, 'Cal Pep d''en Bosch', -1, NULL, 'Girona'), "
                         "('C2', 0, 'Descompte 50% fix', 0, NULL, 'Lleida'), "
                         "('C3', 3, 'Descompte 500 anual', -1, NULL, 'Reus'), "
                         "('C4', 1, 'CODI_A', 0, NULL, 'Vic'), "
                         "('C5', 2, 'CODIXA', -1, NULL, NULL), "
                         "('C6', 7, 'GARCÍA ÑOÑO', 0, NULL, 'Tàrrega')");
        // Two text columns and a number: a search over this list should offer exactly two fields.
        Connexio.execute("CREATE TABLE PROVEIDORS_T (NIF VARCHAR(10), RAO VARCHAR(50), DIES "
                         "INTEGER)");
        Connexio.execute("INSERT INTO PROVEIDORS_T VALUES ('B1', 'Fusta SA', 30), "
                         "('B2', 'Ferros Puig', 60)");
        ShowMainWindow();
    }
    void cleanup() {
        // Windows go first, while the database that their recordsets read is still there; the
        // folder goes last.
        CloseEveryWindow();
        PunterNormal();
        folder_.reset();
    }

    void cercarOffersTheTextFieldsInColumnOrder() {
        Llista* list = OpenList("F_ClientsM");
        ExecutarOrdre("M_Search");
        F_Cerca* search = Search();
        QVERIFY(search);
        // Numbers, yes/no and computed numbers are left out; a field without
        // any value counts as text.
        QStringList offered;
        // Upper-cased because the two engines may report the same column name in different letter
        // case.
        for (int i = 0; i < search->camps()->count(); ++i)
            offered << search->camps()->itemText(i).toUpper();
        QCOMPARE(offered, (QStringList{"CODI", "NOM", "NOTES", "POBLACIO", "CLAU"}));
        // Opened from the menu, the search starts with no field chosen; opened by a right click it
        // starts on the first one, as the last test shows.
        QCOMPARE(search->camps()->currentIndex(), -1);
        QVERIFY(search->text()->text().isEmpty());

        // A window of its own, above the others, outside the main window.
        QVERIFY(search->isWindow());
        QVERIFY(search->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!search->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        // The one sub-window is the list; the search has added none.
        QCOMPARE(FormulariPrincipal->area()->subWindowList().size(), 1);
        QCOMPARE(search->windowTitle(), QString("Cerca"));
        // The list stays usable while the search is open.
        QVERIFY(MarcFormulari(list)->isEnabled());
        // It is the list the search narrows.
        Apply(search, "POBLACIO", "re");
        // "re" is found in "Reus" and in "Tàrrega", at the start and in the middle of a word, and
        // in no other town.
        QCOMPARE(list->shown(), (QStringList{"C3", "C6"}));
    }

    // A text column of the schema is offered whatever its declared width; a
    // memo is not.
    void textColumnsOfEveryWidthAreOffered_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("sql"); // empty: the program's own list
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // The fields are offered under captions, while the field is chosen by its name in the
        // recordset: DESCRIPTION is the one shown as Idioma. User U2 has language 2, whose name
        // "engl" matches.
        QTest::newRow("the users' language")
            << "F_UsuarisM"
            << "" << QStringList{"CODI", "USUARI", "ACTIU", "IDIOMA"} << "DESCRIPTION"
            << "engl" << QStringList{"U2"};
        // The number of a note is text, so "b-7" matches inside "AB-77" without regard to case.
        // The date and the amount are not offered.
        QTest::newRow("the purchase note's number")
            << "F_AlbCompresM"
            << "SELECT NUMALB_ACC, DATA_ACC, PROVEIDOR_DESC_ACC, IMPORT_ACC FROM ALBCOMPRACAP "
               "ORDER BY NUMALB_ACC"
            << QStringList{"NUMALB_ACC", "PROVEIDOR_DESC_ACC"} << "NUMALB_ACC"
            << "b-7" << QStringList{"AB-77"};
        // "fust" is in the notes of C1 and in the profession of C2. Finding C2 alone shows that
        // the memo is neither offered nor searched.
        QTest::newRow("a memo left out")
            << "F_ClientsM"
            << "SELECT NIF_CLID, NOTES_CLID, PROFESSIO_CLID FROM CLIENTS_DADES"
            << QStringList{"NIF_CLID", "PROFESSIO_CLID"} << "PROFESSIO_CLID"
            << "fust" << QStringList{"C2"};
    }
    void textColumnsOfEveryWidthAreOffered() {
        QFETCH(QString, list);
        QFETCH(QString, sql);
        QFETCH(QStringList, offered);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        Connexio.execute("INSERT INTO USUARIS (CODI_USU, DESCRIPCIO_USU, ACTIU_USU, IDIOMA_USU) "
                         "VALUES ('U2', 'Anna', 'S', 2)");
        Connexio.execute("INSERT INTO ALBCOMPRACAP (NUMALB_ACC, EMPRESA_ACC, PROVEIDOR_DESC_ACC) "
                         "VALUES ('12', 'E1', 'Fusta SA'), ('AB-77', 'E1', 'Ferros')");
        Connexio.execute("INSERT INTO CLIENTS_DADES (NIF_CLID, NOTES_CLID, PROFESSIO_CLID) "
                         "VALUES ('C1', 'Fuster de tota la vida', 'Paleta'), "
                         "('C2', 'Paleta', 'Fuster')");
        QWidget* window = nullptr;
        // With no SQL the real users' window is opened by its command. It is not a Llista, so the
        // rows are read below through Formulari, the base that both share.
        if (sql.isEmpty()) {
            ExecutarOrdre("M_Usuaris");
            window = FormulariObert(list);
        } else {
            window = OpenList(list, sql);
        }
        QVERIFY(window);
        ExecutarOrdre("M_Search");
        F_Cerca* search = Search();
        QVERIFY(search);
        QStringList names;
        for (int i = 0; i < search->camps()->count(); ++i)
            names << search->camps()->itemText(i).toUpper();
        QCOMPARE(names, offered);
        Apply(search, field, text);
        // The rows the list's grid shows.
        platform::Recordset* rows = qobject_cast<Formulari*>(window)->RecordsetLlista();
        QStringList shown;
        // The filter is on the recordset itself, so walking it from first to last visits just the
        // rows found. The first column serves as the key to compare.
        for (rows->moveFirst(); !rows->eof(); rows->moveNext())
            shown << rows->value(rows->fieldNames().first()).toString();
        QCOMPARE(shown, found);
    }

    void translatedOnEntry_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("fieldLabel");
        QTest::addColumn<QString>("textLabel");
        QTest::newRow("Catalan") << 0 << "Cerca"
                                 << "Buscar pel CAMP :"
                                 << "Què busquem ?";
        QTest::newRow("Spanish") << 1 << "Búsqueda"
                                 << "Buscar por CAMPO :"
                                 << "¿Qué buscamos?";
        QTest::newRow("English") << 2 << "Search"
                                 << "Search by FIELD :"
                                 << "What are we looking for?";
    }
    void translatedOnEntry() {
        QFETCH(int, language);
        QFETCH(QString, caption);
        QFETCH(QString, fieldLabel);
        QFETCH(QString, textLabel);
        // Set before either window opens; the labels are read as they were on entry.
        IdiomaActual = language;
        OpenList("F_ClientsM");
        ExecutarOrdre("M_Search");
        QCOMPARE(Search()->windowTitle(), caption);
        QCOMPARE(Search()->findChild<QLabel*>("L_CAMP")->text(), fieldLabel);
        QCOMPARE(Search()->findChild<QLabel*>("L_SEARCH")->text(), textLabel);
    }

    // Each row holds a field, the text typed and the codes expected, in CODI order. Text matches
    // anywhere in the value, and characters with a meaning in SQL count as themselves.
    void theTypedTextIsALiteralWithoutLetterCase_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("apostrophe inside a word") << "NOM"
                                                  << "d'en" << QStringList{"C1"};
        QTest::newRow("a lone apostrophe") << "NOM"
                                           << "'" << QStringList{"C1"};
        QTest::newRow("per cent is a character") << "NOM"
                                                 << "50%" << QStringList{"C2"};
        // As a wildcard it would find all six names; as a character it is in "Descompte 50% fix"
        // alone.
        QTest::newRow("a lone per cent") << "NOM"
                                         << "%" << QStringList{"C2"};
        // Matches "I_A" in CODI_A. Read as a wildcard it would also match "IXA" in CODIXA and
        // bring in C5.
        QTest::newRow("underscore is a character") << "NOM"
                                                   << "i_a" << QStringList{"C4"};
        QTest::newRow("a lone underscore") << "NOM"
                                           << "_" << QStringList{"C4"};
        // SQLite's own LIKE and NOCASE fold only the ASCII letters, so Í, Ñ and Ó need more than
        // the database's default comparison to match.
        QTest::newRow("letter case and accents") << "NOM"
                                                 << "garcía ñoño" << QStringList{"C6"};
        QTest::newRow("several rows") << "NOM"
                                      << "DESCOMPTE" << QStringList{"C2", "C3"};
        // Put unescaped into a filter, this text would close the quoted string and add a condition
        // that is true for every row. Taken as a literal it is in no name, so nothing is found.
        QTest::newRow("what would widen a filter expression") << "NOM"
                                                              << "' OR '1'='1" << QStringList{};
        QTest::newRow("another field") << "POBLACIO"
                                       << "A" << QStringList{"C1", "C2", "C6"};
        // An empty text is contained in every value, but a Null is not a value: C5, without a
        // town, drops out.
        QTest::newRow("empty text: every value, no Null")
            << "POBLACIO"
            << "" << QStringList{"C1", "C2", "C3", "C4", "C6"};
        // CLAU exists only in the query, not in the table, so the filter has to work on the list's
        // result. "c3/r" is the start of "C3/Reus".
        QTest::newRow("a computed text") << "CLAU"
                                         << "c3/r" << QStringList{"C3"};
    }
    void theTypedTextIsALiteralWithoutLetterCase() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        Llista* list = OpenList("F_ClientsM");
        ExecutarOrdre("M_Search");
        ScriptedDialogs boxes;
        // Leaves C4 and C5 showing. The next search must start from the whole list: applied on top
        // of this one, "d'en" would find nothing instead of C1.
        Apply(Search(), "NOM", "CODI"); // a search before, replaced by the next one
        QCOMPARE(list->shown(), (QStringList{"C4", "C5"}));
        Apply(Search(), field, text);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(list->shown(), found);
        // The recordset's count must follow the filter too, not just the rows drawn in the grid.
        QCOMPARE(list->RecordsetLlista()->recordCount(), found.size());
    }

    // A search without a field chosen asks, in the interface language, for
    // one, and leaves the keyboard on the field list.
    void aSearchWithoutAFieldAsksForOne_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("Catalan") << 0 << "Trieu el camp on cercar.";
        QTest::newRow("Spanish") << 1 << "Elija el campo donde buscar.";
        QTest::newRow("English") << 2 << "Choose the field to search in.";
    }
    void aSearchWithoutAFieldAsksForOne() {
        QFETCH(int, language);
        QFETCH(QString, text);
        IdiomaActual = language;
        Llista* list = OpenList("F_ClientsM");
        ExecutarOrdre("M_Search");
        ScriptedDialogs boxes;
        // A text is typed but no field is chosen, since the menu opens the search without one. The
        // refusal is thus about the field alone.
        Search()->text()->setText("Pep");
        QTest::mouseClick(Search()->botoCerca(), Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, text);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().buttons, dialogs::Buttons(dialogs::Ok));
        QCOMPARE(boxes.last().icon, dialogs::Icon::None);
        QVERIFY(Search());
        // Asks the search window for its own focus widget, which works even when the window is not
        // the active one on the desktop.
        QCOMPARE(Search()->focusWidget(), Search()->camps());
        // The refused search must leave the list as it was: no filter set and the six rows still
        // shown.
        QVERIFY(!list->RecordsetLlista()->isFiltered());
        QCOMPARE(list->shown().size(), 6);
    }

    // The fields go by the captions of the list's columns in the interface
    // language, never by the names of the columns of the database.
    void theFieldsGoByTheCaptionsOfTheirColumns_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("Catalan") << 0 << QStringList{"Codi", "Usuari", "Actiu", "Idioma"};
        QTest::newRow("Spanish") << 1 << QStringList{"Código", "Usuario", "Activo", "Idioma"};
        QTest::newRow("English") << 2 << QStringList{"Code", "User", "Active", "Language"};
    }
    void theFieldsGoByTheCaptionsOfTheirColumns() {
        QFETCH(int, language);
        QFETCH(QStringList, captions);
        IdiomaActual = language;
        // A second user beside ADMIN, so that finding one row below means that the list was
        // narrowed.
        Connexio.execute("INSERT INTO USUARIS (CODI_USU, DESCRIPCIO_USU, ACTIU_USU, IDIOMA_USU) "
                         "VALUES ('U2', 'Anna', 'S', 2)");
        ExecutarOrdre("M_Usuaris");
        QVERIFY(FormulariObert("F_UsuarisM"));
        ExecutarOrdre("M_Search");
        QComboBox* fields = Search()->camps();
        QStringList shown;
        for (int i = 0; i < fields->count(); ++i)
            shown << fields->itemText(i);
        QCOMPARE(shown, captions);
        // The caption chosen searches its own field.
        fields->setCurrentIndex(1);
        // Index 1 is the caption for the user's name, whichever language it is shown in. "anna" is
        // the name of U2, not its code, so one row found means the caption led to the right
        // column.
        Search()->text()->setText("anna");
        QTest::mouseClick(Search()->botoCerca(), Qt::LeftButton);
        platform::Recordset* rows =
            qobject_cast<Formulari*>(FormulariObert("F_UsuarisM"))->RecordsetLlista();
        QVERIFY(rows->isFiltered());
        QCOMPARE(rows->recordCount(), 1);
    }

    // Enter in the text box or on the field list searches, and the keyboard
    // stays where it was.
    void enterSearches_data() {
        QTest::addColumn<bool>("inTheList");
        QTest::newRow("in the text box") << false;
        QTest::newRow("on the field list") << true;
    }
    void enterSearches() {
        QFETCH(bool, inTheList);
        Llista* list = OpenList("F_ClientsM");
        ExecutarOrdre("M_Search");
        F_Cerca* search = Search();
        // Keyboard focus belongs to the active window, so the test waits for activation before it
        // sends keys or asks where the focus is.
        QVERIFY(QTest::qWaitForWindowActive(search));
        search->camps()->setCurrentIndex(
            search->camps()->findData("POBLACIO", Qt::UserRole, Qt::MatchFixedString));
        // The two branches are pointers to different classes; the cast gives the conditional
        // operator a common type.
        QWidget* where = inTheList ? static_cast<QWidget*>(search->camps()) : search->text();
        search->text()->setFocus();
        QTest::keyClicks(search->text(), "re");
        where->setFocus();
        // The focus may move a moment after setFocus, so this waits; Enter must go to the widget
        // under test.
        QTRY_COMPARE(QApplication::focusWidget(), where);
        QTest::keyClick(where, Qt::Key_Return);
        QCOMPARE(list->shown(), (QStringList{"C3", "C6"}));
        QCOMPARE(QApplication::focusWidget(), where);
        QVERIFY(Search());
    }

    void closingTheSearchRestoresTheWholeListReadAgain_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Endarrera") << "Endarrera";
        QTest::newRow("another window closes") << "other";
    }
    void closingTheSearchRestoresTheWholeListReadAgain() {
        QFETCH(QString, how);
        // Opened before the list, so that the list is the active window when M_Search runs.
        // Closing it later is the second way of ending the search.
        Formulari* other = OpenWindow("F_Altra");
        Llista* list = OpenList("F_ClientsM");
        ExecutarOrdre("M_Search");
        Apply(Search(), "NOM", "descompte");
        platform::Recordset* rs = list->RecordsetLlista();
        // Moves off the first row, so that position 1 at the end shows that the re-read went back
        // to the start.
        rs->moveLast();
        QCOMPARE(list->shown(), (QStringList{"C2", "C3"}));
        // Written meanwhile by another workstation: only a re-read shows it.
        Connexio.execute("INSERT INTO CLIENTS_T (CODI, NOM) VALUES ('C0', 'Nou')");
        // Disabled by hand so that the check at the end means something: closing the search has to
        // enable the list again.
        MarcFormulari(list)->setEnabled(false);

        // Clears itself when the window is deleted, where a plain pointer would be left dangling.
        QPointer<F_Cerca> search = Search();
        if (how == "Endarrera")
            QTest::mouseClick(search->botoEndarrera(), Qt::LeftButton);
        else
            QVERIFY(TancarFormulari(other));
        QTRY_VERIFY(!search);
        QVERIFY(!FormulariCarregat("F_Cerca"));
        QVERIFY(!rs->isFiltered());
        QCOMPARE(list->shown(), (QStringList{"C0", "C1", "C2", "C3", "C4", "C5", "C6"}));
        QCOMPARE(rs->absolutePosition(), 1);
        QVERIFY(MarcFormulari(list)->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    void closingTheListItselfEndsTheSearch() {
        Llista* list = OpenList("F_ClientsM");
        ExecutarOrdre("M_Search");
        Apply(Search(), "NOM", "descompte");
        QPointer<F_Cerca> search = Search();
        ScriptedDialogs boxes;
        // Here the list and its recordset go away while the filter is still on. The search must
        // end with them and show no box.
        QVERIFY(TancarFormulari(list));
        QTRY_VERIFY(!search);
        QCOMPARE(boxes.count(), 0);
    }

    void cercarDoesNothingOverOtherWindows_data() {
        QTest::addColumn<QString>("active");
        QTest::newRow("the main window alone") << "";
        QTest::newRow("a window that is no list of the search") << "F_IvasM";
        QTest::newRow("a window that is no list at all") << "F_Client";
        QTest::newRow("a list without rows") << "F_ClientsM (empty)";
        QTest::newRow("a list behind another window") << "F_ClientsM (behind)";
    }
    void cercarDoesNothingOverOtherWindows() {
        // In the F_IvasM case the window is of the same class and has the same rows as the
        // customers' list, so its name alone sets it apart. An empty name opens no window at all.
        QFETCH(QString, active);
        if (active == "F_IvasM")
            OpenList("F_IvasM");
        else if (active == "F_Client")
            OpenWindow("F_Client");
        else if (active == "F_ClientsM (empty)")
            OpenList("F_ClientsM", "SELECT * FROM CLIENTS_T WHERE CODI = 'none'");
        else if (active == "F_ClientsM (behind)") {
            // The list has rows and could be searched, but the plain window opened next becomes
            // the active one, and the command does not look behind it.
            OpenList("F_ClientsM");
            OpenWindow("F_Altra");
        }
        ScriptedDialogs boxes;
        ExecutarOrdre("M_Search");
        QVERIFY(!FormulariCarregat("F_Cerca"));
        QCOMPARE(boxes.count(), 0);
    }

    void aSearchOverAnotherListGivesTheFirstItsRowsBack() {
        Llista* clients = OpenList("F_ClientsM");
        ExecutarOrdre("M_Search");
        Apply(Search(), "NOM", "descompte");
        Llista* suppliers = OpenList("F_ProveidorsM", "SELECT * FROM PROVEIDORS_T ORDER BY NIF");
        ExecutarOrdre("M_Search");
        // Opening the second search is enough to release the first list: its filter is gone before
        // anything is searched in the new one.
        QCOMPARE(clients->shown().size(), 6);
        QVERIFY(!clients->RecordsetLlista()->isFiltered());
        QCOMPARE(Search()->camps()->count(), 2);
        QCOMPARE(Search()->camps()->itemText(0).toUpper(), QString("NIF"));
        QCOMPARE(Search()->camps()->itemText(1).toUpper(), QString("RAO"));
        // The new search narrows the suppliers, the customers left whole.
        QCOMPARE(suppliers->shown(), (QStringList{"B1", "B2"}));
        Apply(Search(), "RAO", "ferro");
        QCOMPARE(suppliers->shown(), QStringList{"B2"});
        QCOMPARE(clients->shown().size(), 6);
    }

    void theBrandListIsSearchedInPlace() {
        // The doubled apostrophe stores "Reebok d'Anglaterra", which the search for "D'ANG" must
        // match with the apostrophe inside and the case ignored.
        Connexio.execute("INSERT INTO MARQUES VALUES ('AD', 'Adidas'), ('NK', 'Nike'), "
                         "('RB', 'Reebok d''Anglaterra')");
        ExecutarOrdre("M_Marques");
        auto* brands = qobject_cast<F_TaulaCodis*>(FormulariObert("F_MarquesM"));
        QVERIFY(brands);
        ExecutarOrdre("M_Search");
        QVERIFY(Search());
        QCOMPARE(Search()->camps()->count(), 2);
        Apply(Search(), "DESCRIPCIO_MAR", "D'ANG");
        platform::DataGrid* grid = brands->graella();
        QCOMPARE(grid->model()->rowCount(), 1); // read only: no new-row line

        QCOMPARE(grid->model()->index(0, 0).data().toString(), QString("RB"));
        QTest::mouseClick(Search()->botoEndarrera(), Qt::LeftButton);
        // Ending the search reads the list again, which may take a turn of the event loop, so the
        // check waits for the three brands.
        QTRY_COMPARE(grid->model()->rowCount(), 3);
    }

    void aRightClickOnTheGridOpensTheSearchReadyToType() {
        // The payment-form list opens its search from its grid, rows or none.
        Llista* list = OpenList("F_FormesPagamentM", "SELECT * FROM CLIENTS_T WHERE CODI = 'none'");
        // Ties the right click to the search for this grid and list. Unlike the menu command,
        // which does nothing over a list without rows, this way opens the search on an empty list
        // as well.
        CercarAmbBotoDret(list->grid(), list);
        // Item views receive their mouse events through the viewport, so the clicks are sent there
        // and not to the grid.
        const QPoint at = list->grid()->viewport()->rect().center();
        QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(!FormulariCarregat("F_Cerca"));

        QTest::mouseClick(list->grid()->viewport(), Qt::RightButton, {}, at);
        F_Cerca* search = Search();
        QVERIFY(search);
        // The first field is chosen beforehand and the keyboard is on the text box, so the user
        // can type at once.
        QCOMPARE(search->camps()->currentIndex(), 0);
        QCOMPARE(search->camps()->currentText().toUpper(), QString("CODI"));
        QVERIFY(QTest::qWaitForWindowActive(search));
        QCOMPARE(QApplication::focusWidget(), search->text());
        // The key goes to whatever holds the focus, so the text arriving in the box shows that no
        // click was needed first.
        QTest::keyClicks(QApplication::focusWidget(), "x");
        QCOMPARE(search->text()->text(), QString("x"));
        // The search filters the list clicked, empty as it is.
        QVERIFY(!list->RecordsetLlista()->isFiltered());
        QTest::mouseClick(search->botoCerca(), Qt::LeftButton);
        // With no rows to compare before and after, the filter flag is what shows that the search
        // reached this list.
        QVERIFY(list->RecordsetLlista()->isFiltered());
    }
};

QTEST_MAIN(TestCerca)
#include "tst_cerca.moc"
