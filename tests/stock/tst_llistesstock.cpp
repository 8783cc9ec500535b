// Engines: SQLite and PostgreSQL
// The stock list and the movement history: their windows.
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "platform/twips.h"
#include "platform_ui/OptionalDateEdit.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Cerca.h"
#include "stock/F_MovimentsM.h"
#include "stock/F_MovimentsS.h"
#include "stock/F_StocksM.h"
#include "stock/rules/M_Moviments.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/StockRows.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

// The current firm. Rows for "0000000002" are added beside it where a test has to show that
// another firm's data stays untouched.
const QString kFirm = QStringLiteral("0000000001");

// Reads the rows from first to last, so a comparison with a list also checks the sort order.
QStringList column(platform::Recordset* rs, const QString& field) {
    QStringList values;
    for (int row = 0; row < rs->recordCount(); ++row)
        values << rs->valueAt(row, rs->fieldIndex(field)).toString();
    return values;
}

} // namespace

// The windows are opened from the menu over rows that each test adds itself; init() provides only
// the warehouses and articles they refer to. Changes made through a window are checked in the
// tables, filters and sorting in the recordset behind the grid.
class TestLlistesStock : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kFirm;
        UsuariActual = "ADMIN";
        IdiomaActual = 0;
        SetEveryRight("M");
        // The descriptions sort the other way round from the codes, Botiga (M2) before Central
        // (M1), so sorting by description can be told apart from sorting by code.
        Connexio.execute("INSERT INTO ALMACENES (CODI_ALM, DESC_ALM) VALUES ('M1', 'Central'), "
                         "('M2', 'Botiga')");
        Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART) VALUES "
                         "('A10', 'Cadira'), ('B2', 'Taula'), ('X100', 'Banc'), ('N1', NULL)");
    }
    // The windows are closed while the data their recordsets read is still there.
    void cleanup() {
        CloseEveryWindow();
        folder_.reset();
    }

    // The list asks before it deletes the current row: Cancel keeps it, OK
    // deletes the firm's row of that article and warehouse.
    void stockRowDeletedAfterTheQuestion() {
        // Two rows alike in article and warehouse and different only in the firm: a deletion that
        // ignored the firm would take both.
        AddStockRow(kFirm, "A10", "M1", 3);
        AddStockRow("0000000002", "A10", "M1", 3);
        auto* list = OpenFromMenu<F_StocksM>("M_Stocks");
        QVERIFY(list);
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Cancel);
        // Calls click() because the button is hidden in this window, as stockListFiltersAndSorts()
        // checks. The call works on a hidden button as long as it is enabled, while a mouse click
        // needs one on screen.
        list->botoEsborrar()->click();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text,
                 QString("Segur d'esborrar aquesta existència (Art:A10 Mag:M1) ?"));
        QCOMPARE(boxes.last().buttons, dialogs::Ok | dialogs::Cancel);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM STOCK").toInt(), 2);
        boxes.answer(dialogs::Ok);
        list->botoEsborrar()->click();
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(
            Connexio.scalar("SELECT COUNT(*) FROM STOCK WHERE EMPRESA_ST = ?", {kFirm}).toInt(), 0);
        // One of the two rows is left, the other firm's, and the deletion writes no movement.
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM STOCK").toInt(), 1);
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM MOVIMIENTOS").toInt(), 0);
        QCOMPARE(list->RecordsetLlista()->recordCount(), 0);
    }

    // The window filters by "10" only when B_Filtre is clicked, and a re-sort
    // by a column keeps the filter.
    void stockListFiltersAndSorts() {
        // "10" is found inside A10 and X100 but not in B2, so the filter has to match anywhere in
        // the code and leaves two of the three rows.
        AddStockRow(kFirm, "A10", "M1", 3);
        AddStockRow(kFirm, "X100", "M2", 1);
        AddStockRow(kFirm, "B2", "M1", 4);
        auto* list = OpenFromMenu<F_StocksM>("M_Stocks");
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QString("Existències"));
        QVERIFY(list->botoEsborrar()->isHidden());
        QCOMPARE(list->RecordsetLlista()->recordCount(), 3);
        auto* box = list->findChild<QLineEdit*>("CODI_ARTICLE");
        TypeInto(box, "10");
        // Return in the filter box must change nothing: all three rows are still there until the
        // button is clicked.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(list->RecordsetLlista()->recordCount(), 3);
        QTest::mouseClick(list->findChild<QPushButton*>("B_Filtre"), Qt::LeftButton);
        QCOMPARE(column(list->RecordsetLlista(), "CODI_ART_ST"), (QStringList{"A10", "X100"}));
        // X100 is in Botiga and A10 in Central, so X100 comes first. B2 staying out shows that the
        // filter was applied again.
        list->Reordenar(3); // by the warehouse's description
        QCOMPARE(column(list->RecordsetLlista(), "CODI_ART_ST"), (QStringList{"X100", "A10"}));
        // X100 has 1 unit and A10 has 3, so the order stays X100, A10.
        list->Reordenar(4); // by the units
        QCOMPARE(column(list->RecordsetLlista(), "CODI_ART_ST"), (QStringList{"X100", "A10"}));
        QCOMPARE(list->graella()->columnCaption(4), QString("Unitats"));
    }

    // Only the administrator may type into the grid, and only the units: the
    // row of this firm is written, with no movement; a non-number is refused.
    void administratorCorrectsTheUnits_data() {
        // The user name is compared exactly: "admin" is not "ADMIN" and gets no more than any
        // other user.
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("editable");
        QTest::newRow("ADMIN") << "ADMIN" << true;
        QTest::newRow("another user") << "PERE" << false;
        QTest::newRow("admin in small letters") << "admin" << false;
    }
    void administratorCorrectsTheUnits() {
        QFETCH(QString, user);
        QFETCH(bool, editable);
        UsuariActual = user;
        AddStockRow(kFirm, "A10", "M1", 3);
        AddStockRow("0000000002", "A10", "M1", 3);
        auto* list = OpenFromMenu<F_StocksM>("M_Stocks");
        platform::DataGrid* grid = list->graella();
        QCOMPARE(grid->allowUpdate(), editable);
        QVERIFY(!grid->allowAddNew());
        QCOMPARE(list->botoEsborrar()->isEnabled(), editable);
        auto* model = grid->model();
        // Columns 0 to 3 are closed even to the administrator; column 4, the units, follows the
        // user.
        for (int c = 0; c < 4; ++c)
            QVERIFY(!(model->flags(model->index(0, c)) & Qt::ItemIsEditable));
        QCOMPARE(bool(model->flags(model->index(0, 4)) & Qt::ItemIsEditable), editable);
        // The rest writes through the grid, which the other users cannot do.
        if (!editable)
            return;
        QVERIFY(!model->setData(model->index(0, 4), "tres", Qt::EditRole));
        // Taking the value and writing it are two steps: setData() accepts the text and
        // writePending() sends the row to the table. The refused "tres" before it must not get in
        // the way of the valid 0.
        QVERIFY(model->setData(model->index(0, 4), "0", Qt::EditRole));
        QVERIFY(grid->writePending());
        QCOMPARE(Connexio.scalar("SELECT UNIDADES_ST FROM STOCK WHERE EMPRESA_ST = ?", {kFirm})
                     .toDouble(),
                 0.0);
        // The other firm's row for the same article and warehouse keeps its 3 units.
        QCOMPARE(Connexio.scalar("SELECT UNIDADES_ST FROM STOCK WHERE EMPRESA_ST = '0000000002'")
                     .toDouble(),
                 3.0);
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM MOVIMIENTOS").toInt(), 0);
    }

    // The search window's defaults, the list opened over them (the search
    // window disabled meanwhile) and its own filter.
    // The search window offers the list's text columns by their declared
    // type: not the moment, which is text too, nor the units.
    void theSearchOffersTheTextColumnsOnly() {
        // Dated today so that it falls inside the default period; the list needs its recordset
        // open for its columns to be asked.
        AddMovement("A10", QDate::currentDate().toString(Qt::ISODate) + " 08:00:00", -2);
        auto* search = OpenFromMenu<F_MovimentsS>("M_Moviments");
        QVERIFY(search);
        QTest::mouseClick(search->findChild<QPushButton*>("B_Moviments"), Qt::LeftButton);
        auto* list = qobject_cast<F_MovimentsM*>(FormulariObert("F_MovimentsM"));
        QVERIFY(list);
        QCOMPARE(list->RecordsetLlista()->recordCount(), 1);
        QStringList offered;
        // Put in capitals because the engines differ in the letter case of the field names they
        // report: PostgreSQL turns unquoted names into small letters.
        for (const QString& field : CampsCerca(*list->RecordsetLlista()))
            offered << field.toUpper();
        QCOMPARE(offered, (QStringList{"ARTICULO_MOV", "DESCRIPCIO_ART", "ALMACEN_MOV", "DESC_ALM",
                                       "TIPO_MOV", "DOCUMENTO_MOV"}));
    }

    // Follows one whole round: defaults, list, filter, sort, closing and "Netejar".
    void movementWindows() {
        const QDate today = QDate::currentDate();
        AddMovement("A10", today.toString(Qt::ISODate) + " 08:00:00", -2);
        // Two months old, so it lies before the default start of one month back. The X100 found in
        // the list is therefore the movement of today, with 5 units.
        AddMovement("X100", today.addMonths(-2).toString(Qt::ISODate) + " 08:00:00", 1);
        AddMovement("X100", today.toString(Qt::ISODate) + " 09:00:00", 5, "M2");
        auto* search = OpenFromMenu<F_MovimentsS>("M_Moviments");
        QVERIFY(search);
        QCOMPARE(search->windowTitle(), QString("Cercar Històric de moviments"));
        const FiltresMoviments defaults = search->filtres();
        QCOMPARE(defaults.article, QString("%"));
        QCOMPARE(defaults.descripcio, QString("%"));
        QCOMPARE(defaults.desde, today.addMonths(-1));
        QCOMPARE(defaults.fins, today);

        QTest::mouseClick(search->findChild<QPushButton*>("B_Moviments"), Qt::LeftButton);
        auto* list = qobject_cast<F_MovimentsM*>(FormulariObert("F_MovimentsM"));
        QVERIFY(list);
        // The search window waits disabled under its list and is enabled again when the list
        // closes.
        QVERIFY(!MarcFormulari(search)->isEnabled());
        QCOMPARE(column(list->RecordsetLlista(), "ARTICULO_MOV"), (QStringList{"A10", "X100"}));
        QVERIFY(!list->graella()->allowUpdate());
        QCOMPARE(list->graella()->columnCaption(6), QString("Tipus Doc"));
        // The columns as wide as the design lays them out, in twips; the
        // document kind and number as wide as their texts need.
        QList<int> widths;
        // The widths are converted from pixels to twips, 1440 to the inch, before they are
        // compared with the layout.
        for (int c = 0; c < 8; ++c)
            widths << platform::twips(list->graella()->columnWidth(c));
        QCOMPARE(widths, (QList<int>{1995, 1500, 2490, 1500, 1995, 990, 900, 1095}));
        TypeInto(list->findChild<QLineEdit*>("CODI_ARTICLE"), "X");
        QTest::mouseClick(list->findChild<QPushButton*>("B_Filtre"), Qt::LeftButton);
        QCOMPARE(column(list->RecordsetLlista(), "ARTICULO_MOV"), QStringList{"X100"});
        // A sort that dropped the filter would bring the -2 of A10 back beside the 5.
        list->Reordenar(5); // by the units, the filters kept
        QCOMPARE(column(list->RecordsetLlista(), "UNIDADES_MOV"), QStringList{"5"});
        CloseNow(list);
        QVERIFY(MarcFormulari(search)->isEnabled());

        // "Netejar" brings the defaults back.
        TypeInto(search->findChild<QLineEdit*>("TXT_ARTICLE"), "Z");
        // The cleared date must come back as today, not stay empty, so the button is tested on a
        // date as well as on a text.
        search->findChild<platform::OptionalDateEdit*>("DT_DATA_Y")->clear();
        QTest::mouseClick(search->findChild<QPushButton*>("B_NETEJAR"), Qt::LeftButton);
        QCOMPARE(search->filtres().article, QString("%"));
        QCOMPARE(search->filtres().fins, today);
    }
};

// Provides main() and the QApplication that the windows need.
QTEST_MAIN(TestLlistesStock)
#include "tst_llistesstock.moc"
