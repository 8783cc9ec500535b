// Engines: SQLite and PostgreSQL
// The transfer-note windows: the search window, the list and the editor with
// its entry panel, driven as a user drives them.
#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/F_TaulaCodis.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/OptionalDateEdit.h"
#include "platform_ui/dialogs.h"
#include "stock/F_AlbMag.h"
#include "stock/F_AlbMagM.h"
#include "stock/F_AlbMagS.h"
#include "stock/rules/LlistaAlbMag.h"
#include "stock/rules/M_AlbMag.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

// Kept as text with its leading zeros: it is bound as a string against the firm columns and must
// match them character by character.
const QString kFirm = QStringLiteral("0000000001");
// Another workstation as the locks see it.
const Estacio kOther{&Connexio, QStringLiteral("EQUIP-B")};

// Writes a header straight into the table, with no lock, no lines and a total of 0. An empty
// origin or destination is stored as NULL, so addNote(4, date, "", "") gives a note whose
// warehouses are still to be named. The last argument goes into the state column as it is; -1
// stands for a note marked OK in listOverTheFilters().
void addNote(int number, const QString& date, const QString& origin, const QString& destination,
             int closed = 0) {
    Connexio.execute("INSERT INTO ALBALMCAP (NUMALB_AAC, EMPRESA_AAC, DATA_AAC, ORI_AAC, "
                     "DEST_AAC, IMPORT_AAC, ESTAT_AAC) VALUES (?, ?, ?, ?, ?, 0, ?)",
                     {number, kFirm, date, origin.isEmpty() ? QVariant() : QVariant(origin),
                      destination.isEmpty() ? QVariant() : QVariant(destination), closed});
}

// Reads the stock from the table and not from a window, so a test compares what was really written
// for this article in this warehouse of the current firm.
QVariant units(const QString& article, const QString& warehouse) {
    return Connexio.scalar("SELECT UNIDADES_ST FROM STOCK WHERE EMPRESA_ST = ? AND "
                           "CODI_ART_ST = ? AND ALMACEN_ST = ?",
                           {kFirm, article, warehouse});
}

// Takes any query whose single result is a number; the values are bound in the order of its
// question marks.
int count(const QString& sql, const QVariantList& values = {}) {
    return Connexio.scalar(sql, values).toInt();
}

// The cast gives null when the window is not open or is of another class, so callers check the
// result with QVERIFY before using it.
template <class W> W* window(const char* name) {
    return qobject_cast<W*>(FormulariObert(QString::fromLatin1(name)));
}

// Looks through all the children of the window by object name. A name that is not there stops the
// run at the assert, in builds that keep Q_ASSERT, rather than at a later null pointer.
QLineEdit* box(QWidget* w, const char* name) {
    auto* b = w->findChild<QLineEdit*>(QString::fromLatin1(name));
    Q_ASSERT(b);
    return b;
}

QPushButton* button(QWidget* w, const char* name) {
    auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
    Q_ASSERT(b);
    return b;
}

// Sends mouse events to the button instead of calling its click(), so a disabled button does not
// react, just as it would not for the user.
void click(QWidget* w, const char* name) {
    QTest::mouseClick(button(w, name), Qt::LeftButton);
}

// Types into the box and leaves it with Tab, as the user does.
void typeAndLeave(QLineEdit* b, const QString& text) {
    // The events are processed before Tab is sent and again after it, so that whatever leaving the
    // box sets off has run when the caller looks. Tab goes to the widget that holds the focus at
    // that moment, which may be another than b if the typing moved it.
    TypeInto(b, text);
    QTest::qWait(0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(0);
}

// The values come in the order of the recordset, so comparing them with a list checks the sorting
// as well as which rows are there.
QStringList gridColumn(platform::Recordset* rs, const QString& field) {
    QStringList values;
    for (int row = 0; row < rs->recordCount(); ++row)
        values << rs->valueAt(row, rs->fieldIndex(field)).toString();
    return values;
}

} // namespace

// Each test starts from the rows and globals that init() sets up and reaches its window through
// the chain menu, search window, list, editor. The tests then act with mouse and keyboard events
// and check two sides: what the window shows and what the tables hold, since a note, its lines,
// the stock and the locks have to change together.
class TestFinestresAlbMag : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    // The main window is shown first because the search window is opened through its menu entry,
    // not constructed here.
    F_AlbMagS* openSearch() {
        ShowMainWindow();
        return OpenFromMenu<F_AlbMagS>("M_AlbMag");
    }
    // The search filters stay at their defaults, so the list covers notes dated from one month
    // back up to today. That is why the tests that open a note from here date it today.
    F_AlbMagM* openList() {
        F_AlbMagS* search = openSearch();
        click(search, "B_Albarans");
        return window<F_AlbMagM>("F_AlbMagM");
    }
    // The editor on the note, opened from the list as a double-click does.
    F_AlbMag* openNote(int number) {
        // The note has to be in the list under the default filters: the row to click is taken from
        // where the search for its number stops.
        F_AlbMagM* list = openList();
        platform::Recordset* rs = list->RecordsetLlista();
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            if (rs->value("NUMALB_AAC").toInt() == number)
                break;
        // The recordset counts its positions from 1 and the grid model its rows from 0: the first
        // note has position 1 and row 0.
        const QModelIndex at = list->graella()->model()->index(rs->absolutePosition() - 1, 0);
        const QPoint centre = list->graella()->visualRect(at).center();
        // The plain click makes the row current before the double-click opens it, the order in
        // which a real mouse delivers them.
        QTest::mouseClick(list->graella()->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->graella()->viewport(), Qt::LeftButton, {}, centre);
        // Null when the list refused to open the note, which noteOpenElsewhereDoesNotOpen() relies
        // on. For an editor that did open, the wait matters because focus and key events need an
        // active window; a timeout only leaves a warning in the log.
        F_AlbMag* editor = window<F_AlbMag>("F_AlbMag");
        if (editor && !QTest::qWaitForWindowActive(editor))
            qWarning("editor not active");
        return editor;
    }

private slots:
    // Runs once, before the first init(). The expected texts are written for this locale: a total
    // of 36.3 is compared as "36,30".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    // Runs before each test and each data row, so nothing a row changes, such as the language, the
    // rights or the stock, reaches the next one.
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kFirm;
        NomEmpresaActual = "Ferreteria";
        UsuariActual = "ADMIN";
        IdEquip = "EQUIP-A";
        // Language 0 gives the Catalan texts the tests compare with; the refusals also try 1 for
        // Spanish and 2 for English.
        IdiomaActual = 0;
        // With "M" the notes can be created, changed and deleted; consultOnly() replaces it with
        // "C".
        SetEveryRight("M");
        Connexio.execute("INSERT INTO ALMACENES (CODI_ALM, DESC_ALM, STOCK_NEG_ALM) VALUES "
                         "('M1', 'Central', 0), ('M2', 'Botiga', 0)");
        // Two kinds of article: 'A' carries -1 in STOCK_ART and its units move between warehouses,
        // 'N' carries 0 there and leaves the stock as it was.
        Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, COST_ART, "
                         "STOCK_ART, MAGATZEM_ART) VALUES ('A', 'Cargol', 'GN', 4, -1, 'M1'), "
                         "('N', 'Servei', 'GN', 0, 0, 'M1')");
        // The only stock at the start: five units of 'A' in M1 and no row for M2. A line of 3 out
        // of M1 leaves 2, and a line out of M2 has nothing to take.
        Connexio.execute("INSERT INTO STOCK (EMPRESA_ST, CODI_ART_ST, ALMACEN_ST, UNIDADES_ST) "
                         "VALUES (?, 'A', 'M1', 5)",
                         {kFirm});
    }
    // The windows go first, because they still hold recordsets on the data that the folder
    // provides.
    void cleanup() {
        CloseEveryWindow();
        folder_.reset();
    }

    // The search window opens on its defaults and "Netejar" brings them back.
    void searchDefaults() {
        F_AlbMagS* search = openSearch();
        QVERIFY(search);
        QCOMPARE(search->windowTitle(), QString("Selecció Albarans entre Magatzems"));
        // Run twice, on opening and after "Netejar", so both are held to the same values. The
        // dates are worked out from today, and "%" is the SQL wildcard that lets any text through.
        const auto check = [&] {
            const FiltresAlbMag f = search->filtres();
            QCOMPARE(f.numeroDesde, QString("0"));
            QCOMPARE(f.numeroFins, QString("999999999"));
            QCOMPARE(f.dataDesde, QDate::currentDate().addMonths(-1));
            QCOMPARE(f.dataFins, QDate::currentDate());
            QCOMPARE(QStringList({f.origen, f.desti, f.article, f.descripcio}),
                     QStringList({"%", "%", "%", "%"}));
        };
        check();
        // One number, one text and one date are disturbed, so the button has to restore a field of
        // each kind.
        TypeInto(box(search, "TXT_ALBARA_Y"), "50");
        TypeInto(box(search, "TXT_ORI"), "M1");
        search->findChild<platform::OptionalDateEdit*>("DT_DATA_ENTRE")->clear();
        click(search, "B_NETEJAR");
        check();
        // Besides the values, "Netejar" puts the focus back on the first number box, ready for a
        // new search.
        QVERIFY(box(search, "TXT_ALBARA_ENTRE")->hasFocus());
    }

    // The warehouse buttons pick into the search window's filters and into
    // the note's warehouses; back in the note, the box picked into has the
    // focus.
    void warehousePickersFillTheFilters_data() {
        // The same steps run against two callers; inNote decides which window opens the picker and
        // whether the focus is checked at the end.
        QTest::addColumn<bool>("inNote");
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("boxName");
        QTest::newRow("origin") << false << "B_ORI"
                                << "TXT_ORI";
        QTest::newRow("destination") << false << "B_DEST"
                                     << "TXT_DESTI";
        QTest::newRow("the note's origin") << true << "B_ORI"
                                           << "TXT_ORI_AAC";
        QTest::newRow("the note's destination") << true << "B_DEST"
                                                << "TXT_DEST_AAC";
    }
    void warehousePickersFillTheFilters() {
        QFETCH(bool, inNote);
        QFETCH(QString, buttonName);
        QFETCH(QString, boxName);
        QWidget* caller = nullptr;
        if (inNote) {
            // Both warehouses are left unnamed, so the text found in the box later can only come
            // from the pick.
            addNote(4, DataSQL(QDate::currentDate()), "", "");
            caller = openNote(4);
        } else {
            caller = openSearch();
        }
        QVERIFY(caller);
        click(caller, buttonName.toLatin1());
        F_TaulaCodis* picker = window<F_TaulaCodis>("F_MagatzemsM");
        QVERIFY(picker);
        // Unlike the search window behind its list, the caller stays enabled while the picker is
        // open, so the user can go back to it.
        QVERIFY(MarcFormulari(caller)->isEnabled());
        platform::DataGrid* grid = picker->graella();
        // Row 1 is the second warehouse, M2. Taking it rather than the first row shows that the
        // row clicked is the one handed over.
        const QRect second = grid->visualRect(grid->model()->index(1, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, second.center());
        // Retried, since the picker may close only after further events have been handled; the
        // text is read once it has gone.
        QTRY_VERIFY(!FormulariObert("F_MagatzemsM"));
        QCOMPARE(box(caller, boxName.toLatin1())->text(), QString("M2"));
        if (inNote)
            QTRY_VERIFY(box(caller, boxName.toLatin1())->hasFocus());
    }

    // The list holds the firm's notes over the filters, by number; a note
    // marked OK is drawn light green in every cell. The search window waits
    // disabled.
    void listOverTheFilters() {
        const QString today = DataSQL(QDate::currentDate());
        // Inserted as 3, 1, 2 so that the result 1, 3 proves the sorting by number. Note 2 is
        // dated 2001, before the default start of one month back, and has to stay out.
        addNote(3, today, "M1", "M2", -1);
        addNote(1, today, "M2", "M1");
        addNote(2, "2001-01-01", "M1", "M2");
        F_AlbMagS* search = openSearch();
        click(search, "B_Albarans");
        F_AlbMagM* list = window<F_AlbMagM>("F_AlbMagM");
        QVERIFY(list);
        QVERIFY(!MarcFormulari(search)->isEnabled());
        QCOMPARE(gridColumn(list->RecordsetLlista(), "NUMALB_AAC"), (QStringList{"1", "3"}));
        QAbstractItemModel* model = list->graella()->model();
        QCOMPARE(model->index(0, 1).data().toString(), QDate::currentDate().toString("dd/MM/yyyy"));
        // Row 1 is note 3, marked OK, and row 0 is note 1, still open. The open note must give no
        // background at all, not merely another colour.
        for (int column = 0; column < model->columnCount(); ++column) {
            QCOMPARE(model->index(1, column).data(Qt::BackgroundRole).value<QColor>(),
                     QColor(192, 255, 192));
            QVERIFY(!model->index(0, column).data(Qt::BackgroundRole).isValid());
        }
        // Closing the list is what enables the search window again.
        CloseNow(list);
        QVERIFY(MarcFormulari(search)->isEnabled());
    }

    // A bound that is no number shows the error box and opens no list.
    void aBoundThatIsNoNumberOpensNoList() {
        F_AlbMagS* search = openSearch();
        TypeInto(box(search, "TXT_ALBARA_Y"), "cinquanta");
        // Created before the click, so the box that the click raises is recorded here and can be
        // read afterwards.
        ScriptedDialogs boxes;
        click(search, "B_Albarans");
        QVERIFY(!FormulariObert("F_AlbMagM"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("13 - Type mismatch"));
        // The failed search must not leave the search window disabled, as it is while a list is
        // open over it.
        QVERIFY(MarcFormulari(search)->isEnabled());
    }

    // "Crear" makes the next note, locks it and opens it; closed without
    // lines, the note goes, its lock too, and the list reads itself again.
    void createdNoteClosedEmptyIsDeleted() {
        // With note 4 in the table the next number is 5, which the checks below look for.
        addNote(4, DataSQL(QDate::currentDate()), "M1", "M2");
        F_AlbMagM* list = openList();
        click(list, "B_NouAlbara");
        F_AlbMag* editor = window<F_AlbMag>("F_AlbMag");
        QVERIFY(editor);
        QCOMPARE(box(editor, "TXT_NUMALB_AAC")->text(), QString("5"));
        QCOMPARE(box(editor, "TXT_EMP_DESC_AAC")->text(), QString("Ferreteria"));
        QVERIFY(editor->ModeObertura() == Obertura::Nou);
        // The lock is kept under the document kind 'AM', the number as text and the name of this
        // workstation, and it is there as soon as the editor opens.
        QCOMPARE(count("SELECT COUNT(*) FROM LOCKS WHERE DOCUMENT_LCK = 'AM' AND NUMERO_LCK = '5' "
                       "AND EQUIP_LCK = 'EQUIP-A'"),
                 1);
        QVERIFY(!MarcFormulari(list)->isEnabled());
        // A new note names no warehouses yet, so the entry panel has to wait.
        QVERIFY(editor->findChild<QGroupBox*>("FR_NOVA")->isHidden());
        CloseNow(editor);
        // Closing an untouched new note undoes both writes, the header and its lock, and leaves
        // note 4 alone.
        QCOMPARE(count("SELECT COUNT(*) FROM ALBALMCAP WHERE NUMALB_AAC = 5"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM LOCKS"), 0);
        QVERIFY(MarcFormulari(list)->isEnabled());
        QCOMPARE(gridColumn(list->RecordsetLlista(), "NUMALB_AAC"), QStringList{"4"});
    }

    // A note just made whose lock is refused is deleted again, and without a
    // current firm none is made: the box "1010-..." as the other lists show
    // it, and no editor.
    void createdNoteWithARefusedLockIsDeleted_data() {
        QTest::addColumn<bool>("firm");
        QTest::addColumn<QString>("text");
        QTest::newRow("lock held elsewhere") << true << "1010-Document en ús!";
        QTest::newRow("no current firm") << false << "1010-Empresa";
    }
    void createdNoteWithARefusedLockIsDeleted() {
        QFETCH(bool, firm);
        QFETCH(QString, text);
        // The table is empty, so the next note would be number 1; that number is locked by the
        // other workstation before the note exists.
        QVERIFY(Bloquejar_Document("AM", kFirm, "1", kOther));
        F_AlbMagM* list = openList();
        // Cleared after the list has opened, so the missing firm is met by "Crear" itself and not
        // on the way there.
        if (!firm)
            EmpresaActual.clear();
        ScriptedDialogs boxes;
        click(list, "B_NouAlbara");
        QVERIFY(!FormulariObert("F_AlbMag"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, text);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        // No header may stay behind: in the first case the note was made before its lock was
        // refused, in the second none should have been made.
        QCOMPARE(count("SELECT COUNT(*) FROM ALBALMCAP"), 0);
    }

    // A note open on another workstation does not open here.
    void noteOpenElsewhereDoesNotOpen() {
        addNote(4, DataSQL(QDate::currentDate()), "M1", "M2");
        // The lock is taken directly, without a window, as if the other workstation had note 4 in
        // its editor.
        QVERIFY(Bloquejar_Document("AM", kFirm, "4", kOther));
        ScriptedDialogs boxes;
        QVERIFY(!openNote(4));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("1010-Document en ús!"));
        QCOMPARE(count("SELECT COUNT(*) FROM ALBALMCAP"), 1);
    }

    // A note open on another workstation is not deleted from the list.
    void deletingFromTheListTakesTheLock() {
        addNote(4, DataSQL(QDate::currentDate()), "M1", "M2");
        addNote(5, DataSQL(QDate::currentDate()), "M1", "M2");
        QVERIFY(Bloquejar_Document("AM", kFirm, "4", kOther));
        F_AlbMagM* list = openList();
        ScriptedDialogs boxes;
        // The answer is prepared before the click, since the question comes up while the click is
        // still being handled.
        boxes.answer(dialogs::Ok);
        click(list, "B_EsborrarAlbara");
        QCOMPARE(boxes.last().text, QString("1010-Document en ús!"));
        // The refusal leaves both notes in the list, note 4 included, which was the current row.
        QCOMPARE(gridColumn(list->RecordsetLlista(), "NUMALB_AAC"), (QStringList{"4", "5"}));
        // Moves on to note 5, which nobody has locked. The last box is then the question itself,
        // which shows that no refusal followed it.
        list->RecordsetLlista()->moveLast();
        boxes.answer(dialogs::Ok);
        click(list, "B_EsborrarAlbara");
        QCOMPARE(boxes.last().text, QString("Segur d'esborrar l'Albarà 5 ?"));
        QCOMPARE(gridColumn(list->RecordsetLlista(), "NUMALB_AAC"), QStringList{"4"});
    }

    // The panel shows once both warehouses are named; each warehouse left
    // holding text is saved at once.
    void warehousesBeforeLines() {
        addNote(4, DataSQL(QDate::currentDate()), "", "");
        F_AlbMag* editor = openNote(4);
        QVERIFY(editor);
        auto* panel = editor->findChild<QGroupBox*>("FR_NOVA");
        QVERIFY(panel->isHidden());
        // Leaving the box saves the origin at once, but one warehouse is not enough for the panel.
        typeAndLeave(box(editor, "TXT_ORI_AAC"), "M1");
        // No WHERE is needed here or below: note 4 is the only header in the table.
        QCOMPARE(Connexio.scalar("SELECT ORI_AAC FROM ALBALMCAP").toString(), QString("M1"));
        QVERIFY(panel->isHidden());
        typeAndLeave(box(editor, "TXT_DEST_AAC"), "M2");
        QCOMPARE(Connexio.scalar("SELECT DEST_AAC FROM ALBALMCAP").toString(), QString("M2"));
        QVERIFY(!panel->isHidden());
        // Emptied, the warehouse hides the panel again and is not saved yet.
        typeAndLeave(box(editor, "TXT_DEST_AAC"), "");
        QVERIFY(panel->isHidden());
        QCOMPARE(Connexio.scalar("SELECT DEST_AAC FROM ALBALMCAP").toString(), QString("M2"));
        // Neither the rights rule (a date change saves) shows it.
        QDateEdit* date = editor->findChild<QDateEdit*>("DT_DATA_AAC");
        // The date is saved once the focus moves on to another box, so the remarks box is given
        // the focus before the table is read.
        date->setFocus();
        date->setDate(QDate(2026, 2, 3));
        box(editor, "TXT_OBSR_AAC")->setFocus();
        QTest::qWait(0);
        QCOMPARE(Connexio.scalar("SELECT DATA_AAC FROM ALBALMCAP").toString(),
                 QString("2026-02-03"));
        QVERIFY(panel->isHidden());
        // The save of the date carried the emptied destination along: it was still M2 in the table
        // before and is NULL now.
        QVERIFY(Connexio.scalar("SELECT DEST_AAC FROM ALBALMCAP").isNull());
    }

    // The header takes only a warehouse that exists, other than the one at
    // the other end: a refusal says why, in the interface language, and
    // keeps the focus in the box with nothing saved; left by Tab or by a
    // click on the next control.
    void aWarehouseTheNoteCannotTakeIsRefused_data() {
        // The first column names the box under test, the second what is typed there; byClick
        // chooses between leaving by mouse and leaving with Tab.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<QString>("refusal");
        const QString missing = "El magatzem XX no existeix!";
        const QString same = "L'origen i el destí han de ser magatzems diferents!";
        QTest::newRow("no such destination") << "TXT_DEST_AAC"
                                             << "XX" << 0 << false << missing;
        QTest::newRow("no such origin, by a click") << "TXT_ORI_AAC"
                                                    << "XX" << 0 << true << missing;
        QTest::newRow("the origin as destination") << "TXT_DEST_AAC"
                                                   << "M1" << 0 << true << same;
        // "m1" typed against a saved origin "M1" counts as the same warehouse, so letter case does
        // not get round the rule. This row also asks for the text in language 1.
        QTest::newRow("the origin in small letters")
            << "TXT_DEST_AAC"
            << "m1" << 1 << false << "El origen y el destino deben ser almacenes distintos!";
        QTest::newRow("no such destination, in English")
            << "TXT_DEST_AAC"
            << "XX" << 2 << false << "Warehouse XX does not exist!";
    }
    void aWarehouseTheNoteCannotTakeIsRefused() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, language);
        QFETCH(bool, byClick);
        QFETCH(QString, refusal);
        IdiomaActual = language;
        // The other end is saved already.
        const bool origin = box == "TXT_ORI_AAC";
        // The box under test starts empty and the other end is filled: M1 as origin when the
        // destination is tried, M2 as destination when the origin is. Typing M1 as the destination
        // therefore meets the same warehouse.
        addNote(4, DataSQL(QDate::currentDate()), origin ? "" : "M1", origin ? "M2" : "");
        F_AlbMag* editor = openNote(4);
        QVERIFY(editor);
        // The data column has the name of the helper and hides it inside this method, hence the
        // leading colons.
        QLineEdit* warehouse = ::box(editor, box.toLatin1().constData());
        const QString column = origin ? "ORI_AAC" : "DEST_AAC";
        // Read before the typing, so the check after the refusal compares with the real earlier
        // value, NULL here.
        const QVariant before = Connexio.scalar("SELECT " + column + " FROM ALBALMCAP");
        auto* panel = editor->findChild<QGroupBox*>("FR_NOVA");
        ScriptedDialogs boxes;
        warehouse->setFocus();
        TypeInto(warehouse, typed);
        if (byClick)
            QTest::mouseClick(::box(editor, "TXT_OBSR_AAC"), Qt::LeftButton);
        else
            QTest::keyClick(warehouse, Qt::Key_Tab);
        QTest::qWait(0);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, refusal);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(boxes.last().buttons, dialogs::Ok);
        QVERIFY(warehouse->hasFocus());
        // The refused text stays in the box for the user to correct, while the table keeps its old
        // value.
        QCOMPARE(warehouse->text(), typed);
        QCOMPARE(Connexio.scalar("SELECT " + column + " FROM ALBALMCAP"), before);
        QVERIFY(panel->isHidden());

        // A warehouse the note can take is saved and shows the panel.
        boxes.clear();
        // Fills the free end so that both cases finish with M1 as origin and M2 as destination.
        TypeInto(warehouse, origin ? "M1" : "M2");
        QTest::keyClick(warehouse, Qt::Key_Tab);
        QTest::qWait(0);
        QCOMPARE(boxes.count(), 0);
        // Joining with NULL gives NULL in SQL, so this one comparison proves that both warehouses
        // are saved.
        QCOMPARE(Connexio.scalar("SELECT ORI_AAC || '>' || DEST_AAC FROM ALBALMCAP").toString(),
                 QString("M1>M2"));
        QVERIFY(!panel->isHidden());
        IdiomaActual = 0;
        CloseNow(editor);
        // The refused code must not have left a stock row for a warehouse that does not exist.
        QCOMPARE(count("SELECT COUNT(*) FROM STOCK WHERE ALMACEN_ST = 'XX'"), 0);
    }

    // Back in the note while the warehouse picker it opened stays open, the
    // picker's target is gone: a pick fills nothing and closes the picker.
    void returningClearsThePickersTarget() {
        addNote(4, DataSQL(QDate::currentDate()), "", "");
        F_AlbMag* editor = openNote(4);
        QVERIFY(editor);
        click(editor, "B_ORI");
        F_TaulaCodis* picker = window<F_TaulaCodis>("F_MagatzemsM");
        QVERIFY(picker);
        // Going back to the note is what drops the target. The focus reaching the origin box is
        // the sign that the return has been handled, so the test waits for it before it turns to
        // the picker again.
        ActivarFormulari(editor);
        QTRY_VERIFY(box(editor, "TXT_ORI_AAC")->hasFocus());
        ActivarFormulari(picker);
        platform::DataGrid* grid = picker->graella();
        const QRect first = grid->visualRect(grid->model()->index(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, first.center());
        QTRY_VERIFY(!FormulariObert("F_MagatzemsM"));
        // Both warehouses were empty from the start, so any text here would come from the pick.
        QCOMPARE(box(editor, "TXT_ORI_AAC")->text(), QString());
    }

    // A line typed in the panel moves its units, shows in the grid with the
    // note's total, and fixes the date and warehouses.
    void aLineFromThePanel_data() {
        // unitsLeftInM1 is the stock of 'A' in M1 afterwards: 5 - 3 = 2 when 'A' moves, and an
        // unchanged 5 for 'N', for the free-text article VAR and for the refused line.
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("written");
        QTest::addColumn<double>("unitsLeftInM1");
        QTest::newRow("keeps stock") << "A"
                                     << "M1" << true << 2.0;
        QTest::newRow("keeps none") << "N"
                                    << "M1" << true << 5.0;
        QTest::newRow("free text") << "VAR"
                                   << "M1" << true << 5.0;
        QTest::newRow("origin short") << "A"
                                      << "M2" << false << 5.0;
    }
    void aLineFromThePanel() {
        QFETCH(QString, article);
        QFETCH(QString, origin);
        QFETCH(bool, written);
        QFETCH(double, unitsLeftInM1);
        // The destination is whichever warehouse the origin is not, so the panel is shown in all
        // the rows.
        addNote(4, DataSQL(QDate::currentDate()), origin, origin == "M1" ? "M2" : "M1");
        F_AlbMag* editor = openNote(4);
        QVERIFY(editor);
        QVERIFY(!editor->findChild<QGroupBox*>("FR_NOVA")->isHidden());
        typeAndLeave(box(editor, "TXT_ARTICLE_AL"), article);
        typeAndLeave(box(editor, "TXT_PREU_UNITARI_AL"), "10");
        ScriptedDialogs boxes;
        // Leaving the units box is what writes the line, so the article and the price have to be
        // in before it and the recorder for boxes has to exist by then.
        typeAndLeave(box(editor, "TXT_UNITATS_AL"), "3");
        // Looks at 'A' even when another article was typed: a line of 'N' must not touch the stock
        // of 'A'.
        QCOMPARE(units("A", "M1").toDouble(), unitsLeftInM1);
        QCOMPARE(editor->RecordsetLinies()->recordCount(), written ? 1 : 0);
        QTRY_COMPARE(box(editor, "TXT_ARTICLE_AL")->text(), QString());
        // A refused line leaves the note without lines, so its total stays at zero and its
        // warehouses can still be changed.
        if (!written) {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().text, QString("1001 - Operació fallida. No hi ha prou STOCK!"));
            QCOMPARE(box(editor, "TXT_IMPORT_AAC")->text(), QString("0,00"));
            QVERIFY(box(editor, "TXT_ORI_AAC")->isEnabled());
            return;
        }
        QCOMPARE(boxes.count(), 0);
        // 10 net with 21 % VAT: 12.10 a unit, 36.30 the line.
        QCOMPARE(Connexio.scalar("SELECT PVP_AAL FROM ALBALMLIN").toDouble(), 12.1);
        QCOMPARE(Connexio.scalar("SELECT IMPORT_BRUT_AAL FROM ALBALMLIN").toDouble(), 36.3);
        QCOMPARE(box(editor, "TXT_IMPORT_AAC")->text(), QString("36,30"));
        // With a line in the note its units have already moved between these two warehouses, so
        // the header fields are closed. The name is passed along to show which control failed.
        for (const char* fixed : {"TXT_ORI_AAC", "TXT_DEST_AAC", "B_ORI", "B_DEST", "DT_DATA_AAC"})
            QVERIFY2(!editor->findChild<QWidget*>(fixed)->isEnabled(), fixed);
        // Closing stores the total with the header.
        CloseNow(editor);
        QCOMPARE(Connexio.scalar("SELECT IMPORT_AAC FROM ALBALMCAP").toDouble(), 36.3);
        QCOMPARE(count("SELECT COUNT(*) FROM LOCKS"), 0);
    }

    // Lines typed one after the other: each goes in with the next number,
    // the panel is ready again for the next, and the total adds them up.
    void linesOneAfterTheOther() {
        addNote(4, DataSQL(QDate::currentDate()), "M1", "M2");
        F_AlbMag* editor = openNote(4);
        QVERIFY(editor);
        // Two lines of 'A' at 12.10 a unit: 12.10 + 24.20 = 36.30 in total, and 5 - 1 - 2 = 2
        // units left in M1.
        for (const char* quantity : {"1", "2"}) {
            typeAndLeave(box(editor, "TXT_ARTICLE_AL"), "A");
            QCOMPARE(box(editor, "TXT_DESCRIPCIO_AL")->text(), QString("Cargol"));
            typeAndLeave(box(editor, "TXT_PREU_UNITARI_AL"), "10");
            QCOMPARE(box(editor, "TXT_PVP_AL")->text(), QString("12,10"));
            typeAndLeave(box(editor, "TXT_UNITATS_AL"), quantity);
            // The next round must not start typing before the panel has taken the line and
            // returned to the article box. The quantity is then back at its default of 1, even
            // after a line of 2.
            QTRY_VERIFY(box(editor, "TXT_ARTICLE_AL")->hasFocus());
            QCOMPARE(box(editor, "TXT_UNITATS_AL")->text(), QString("1"));
        }
        QCOMPARE(gridColumn(editor->RecordsetLinies(), "LIN_AAL"), (QStringList{"1", "2"}));
        QCOMPARE(units("A", "M1").toDouble(), 2.0);
        QCOMPARE(box(editor, "TXT_IMPORT_AAC")->text(), QString("36,30"));
    }

    // An unknown article keeps the focus; a price left before any article
    // prices at 0 % VAT; Esc empties the panel.
    void panelEdges() {
        addNote(4, DataSQL(QDate::currentDate()), "M1", "M2");
        F_AlbMag* editor = openNote(4);
        QVERIFY(editor);
        // With no article there is no VAT rate to add, so the price 10 is shown unchanged as
        // 10,00; with 'A' it would be 12,10.
        typeAndLeave(box(editor, "TXT_PREU_UNITARI_AL"), "10");
        QCOMPARE(box(editor, "TXT_PVP_AL")->text(), QString("10,00"));
        typeAndLeave(box(editor, "TXT_ARTICLE_AL"), "CAP");
        // The question marks in place of a description tell the user that the code was not found,
        // and the focus stays so it can be typed again.
        QCOMPARE(box(editor, "TXT_DESCRIPCIO_AL")->text(), QString("???"));
        QVERIFY(box(editor, "TXT_ARTICLE_AL")->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(box(editor, "TXT_ARTICLE_AL")->text(), QString());
        QCOMPARE(box(editor, "TXT_DESCRIPCIO_AL")->text(), QString());
        QCOMPARE(box(editor, "TXT_PREU_UNITARI_AL")->text(), QString("0"));
        QCOMPARE(box(editor, "TXT_UNITATS_AL")->text(), QString("1"));
        // Units left without an article write nothing.
        typeAndLeave(box(editor, "TXT_UNITATS_AL"), "4");
        QCOMPARE(editor->RecordsetLinies()->recordCount(), 0);
        QCOMPARE(box(editor, "TXT_UNITATS_AL")->text(), QString("1"));
    }

    // Deleting a line moves its units back after the question; Cancel keeps
    // it; a destination that no longer holds them refuses.
    void deletingALine_data() {
        // inM2 is the stock the destination holds before the deletion. The line has 3 units, so 3
        // is just enough to give them back and 1 is not.
        QTest::addColumn<int>("answer");
        QTest::addColumn<double>("inM2");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<int>("boxesShown");
        QTest::newRow("OK") << int(dialogs::Ok) << 3.0 << true << 1;
        QTest::newRow("Cancel") << int(dialogs::Cancel) << 3.0 << false << 1;
        // Two boxes here: the question, answered with OK, and then the refusal.
        QTest::newRow("units gone from the destination") << int(dialogs::Ok) << 1.0 << false << 2;
    }
    void deletingALine() {
        QFETCH(int, answer);
        QFETCH(double, inM2);
        QFETCH(bool, deleted);
        QFETCH(int, boxesShown);
        addNote(4, DataSQL(QDate::currentDate()), "M1", "M2");
        // The line below goes straight into the table and moves no stock, so the stock is set by
        // hand to what the line would have left: 5 - 3 = 2 in M1.
        Connexio.execute("UPDATE STOCK SET UNIDADES_ST = 2");
        Connexio.execute("INSERT INTO STOCK (EMPRESA_ST, CODI_ART_ST, ALMACEN_ST, UNIDADES_ST) "
                         "VALUES (?, 'A', 'M2', ?)",
                         {kFirm, inM2});
        Connexio.execute("INSERT INTO ALBALMLIN (NUMALB_AAL, EMPRESA_AAL, LIN_AAL, ARTICLE_AAL, "
                         "UNITATS_AAL, IMPORT_BRUT_AAL) VALUES (4, ?, 1, 'A', 3, 30)",
                         {kFirm});
        F_AlbMag* editor = openNote(4);
        QVERIFY(editor);
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Button(answer));
        click(editor, "B_EsborrarLinia");
        QCOMPARE(boxes.count(), boxesShown);
        QCOMPARE(boxes.shown().first().text, QString("Segur d'esborrar la línia 1 ?"));
        QCOMPARE(editor->RecordsetLinies()->recordCount(), deleted ? 0 : 1);
        // When the line goes, its 3 units return to the origin, 2 + 3 = 5; otherwise M1 keeps its
        // 2.
        QCOMPARE(units("A", "M1").toDouble(), deleted ? 5.0 : 2.0);
        if (deleted) {
            QCOMPARE(box(editor, "TXT_IMPORT_AAC")->text(), QString("0,00"));
            // With its last line gone the note has no units moved, so its warehouses can be
            // changed again.
            QVERIFY(box(editor, "TXT_ORI_AAC")->isEnabled());
        }
        if (boxesShown == 2)
            QCOMPARE(boxes.last().text, QString("1001 - Operació fallida. No hi ha prou STOCK!"));
    }

    // A note marked OK takes no lines and loses none; cleared, the panel
    // comes back.
    void okStopsLineChanges() {
        addNote(4, DataSQL(QDate::currentDate()), "M1", "M2");
        Connexio.execute("INSERT INTO ALBALMLIN (NUMALB_AAL, EMPRESA_AAL, LIN_AAL, ARTICLE_AAL, "
                         "UNITATS_AAL) VALUES (4, ?, 1, 'N', 3)",
                         {kFirm});
        F_AlbMag* editor = openNote(4);
        auto* panel = editor->findChild<QGroupBox*>("FR_NOVA");
        auto* ok = editor->findChild<QCheckBox*>("CHK_ESTAT_AAC");
        // Aims at the tick mark near the left edge: the middle of a wide check box may lie beyond
        // its text, where a click does nothing.
        QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(5, ok->height() / 2));
        QVERIFY(ok->isChecked());
        QVERIFY(panel->isHidden());
        ScriptedDialogs boxes;
        click(editor, "B_EsborrarLinia");
        // Not even the question is asked while the note is marked OK.
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(editor->RecordsetLinies()->recordCount(), 1);
        QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(5, ok->height() / 2));
        QVERIFY(!panel->isHidden());
    }

    // With the consult letter the list opens notes, read-only and without
    // the panel; "Crear" and "Eliminar" are off.
    void consultOnly() {
        // Replaces the full rights that init() gave; it has to come before the windows open under
        // test.
        SetEveryRight("C");
        addNote(4, DataSQL(QDate::currentDate()), "M1", "M2");
        F_AlbMagM* list = openList();
        QVERIFY(!button(list, "B_NouAlbara")->isEnabled());
        QVERIFY(!button(list, "B_EsborrarAlbara")->isEnabled());
        // openNote() starts again from the menu, so the windows of the first part are closed
        // beforehand.
        CloseEveryWindow();
        F_AlbMag* editor = openNote(4);
        QVERIFY(editor);
        // Both warehouses are named, so it is the rights alone that keep the panel hidden.
        QVERIFY(editor->findChild<QGroupBox*>("FR_NOVA")->isHidden());
        for (const char* off : {"TXT_ORI_AAC", "TXT_OBSR_AAC", "B_VALORAR", "CHK_ESTAT_AAC",
                                "B_EsborrarLinia", "G_AlbMagLin"})
            QVERIFY2(!editor->findChild<QWidget*>(off)->isEnabled(), off);
        CloseNow(editor);
        QCOMPARE(count("SELECT COUNT(*) FROM LOCKS"), 0);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below it
// because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestFinestresAlbMag)
#include "tst_finestresalbmag.moc"
