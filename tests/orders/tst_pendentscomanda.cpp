// Engines: SQLite and PostgreSQL
// The pending-order picker of the delivery-note editor: the customer's order
// lines with units still to serve, filtered, and a pick that the payment
// flags of the order and the note allow or refuse.
#include "core/Bloquejos.h"
#include "core/Consultes.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "delivery_notes/F_Albara.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "orders/F_ComandesMCS.h"
#include "orders/rules/LlistaComandes.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "support/DocumentWindows.h"
#include "support/PaymentChains.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"
#include "support/WorkstationProcess.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

const QString kFirm = QStringLiteral("0000000001");

void addOrder(int number, const QString& date, const QString& customer = QStringLiteral("C1"),
              int complete = 0, const QString& firm = kFirm) {
    Connexio.execute("INSERT INTO COMANDACAP (NUMALB_CC, EMPRESA_CC, DATA_CC, CLIENT_CC, "
                     "CLIENT_DESC_CC, ESTAT_CC, PAGAMENT_CC) VALUES (?, ?, ?, ?, ?, ?, 0)",
                     {number, firm, date, customer, "Nom de " + customer, complete});
}

void addLine(int number, int line, const QString& article, const QString& description, double units,
             double served, const QString& firm = kFirm) {
    Connexio.execute("INSERT INTO COMANDALIN (NUMALB_CL, EMPRESA_CL, LIN_CL, ARTICLE_CL, "
                     "DESCRIPCIO_CL, PREU_UNITARI_CL, UNITATS_CL, PORC_IVA_CL, PORC_RE_CL, "
                     "IMPORT_NET_CL, DTE_CL, PVP_CL, SERVIDES_CL, COST_CL, PORC_MARGE_CL, "
                     "MARGE_CL, IMPORT_BRUT_CL) "
                     "VALUES (?, ?, ?, ?, ?, 50, ?, 10, 0, 0, 5, 55, ?, 40, 25, 0, 0)",
                     {number, firm, line, article, description, units, served});
}

// Order 1 (5 March): a table with 2 of 3 units left, and two chairs served
// whole. Order 2 (1 March): four chairs. Order 3 is complete, order 4 is
// another customer's, order 5 another firm's; order 6 has a line served
// beyond its units.
void addTheOrders() {
    addOrder(1, "2026-03-05");
    addLine(1, 1, "TAULA", "Taula de roure", 3, 1);
    addLine(1, 2, "CADIRA", "Cadira de faig", 2, 2);
    addOrder(2, "2026-03-01");
    addLine(2, 1, "CADIRA", "Cadira de faig", 4, 0);
    addOrder(3, "2026-02-01", "C1", -1);
    addLine(3, 1, "TAULA", "Taula de roure", 5, 0);
    addOrder(4, "2026-02-01", "C2");
    addLine(4, 1, "TAULA", "Taula de roure", 5, 0);
    addOrder(5, "2026-02-01", "C1", 0, "0000000002");
    addLine(5, 1, "TAULA", "Taula de roure", 5, 0, "0000000002");
    addOrder(6, "2026-02-01");
    addLine(6, 1, "TAULA", "Taula de roure", 1, 2);
}

// Order, line, article, pending units.
QStringList listed(const ConsultaSql& query) {
    QStringList rows;
    for (const QVariantList& row : Connexio.selectRows(query.text, query.valors))
        rows << QStringLiteral("%1/%2 %3 %4")
                    .arg(row.at(0).toInt())
                    .arg(row.at(3).toInt())
                    .arg(row.at(4).toString())
                    .arg(row.at(7).toDouble());
    return rows;
}

F_ComandesMCS* picker() {
    return qobject_cast<F_ComandesMCS*>(FormulariObert("F_ComandesMCS"));
}

platform::DataGrid* grid() {
    return picker()->findChild<platform::DataGrid*>("G_ComandesMCS");
}

// The note editor open on a note of customer C1, as its list opens it.
void openNote(int number) {
    BloquejarPerTipus_Document(TipusAlbara, QString::number(number));
    ObrirFormulari<F_Albara>(number, Obertura::Edicio);
    QTest::qWait(0);
}

F_Albara* note() {
    return qobject_cast<F_Albara*>(FormulariObert("F_Albara"));
}

// The note editor's button for its customer's pending order lines.
void openPicker() {
    QTest::mouseClick(ControlOf<QPushButton>("F_Albara", "B_COMANDES"), Qt::LeftButton);
    QTest::qWait(0);
    QVERIFY(picker());
}

QLineEdit* noteBox(const char* name) {
    return ControlOf<QLineEdit>("F_Albara", name);
}

// The note's entry panel as the pick leaves it.
QStringList notePanel() {
    QStringList texts;
    for (const char* name :
         {"TXT_ARTICLE_AL", "TXT_DESCRIPCIO_AL", "TXT_COST_AL", "TXT_PORC_MARGE_AL",
          "TXT_PREU_UNITARI_AL", "TXT_IVA_ART", "TXT_PVP_AL", "TXT_DESCOMPTE_AL", "TXT_COMANDA_AL",
          "TXT_COMANDA_LIN_AL", "TXT_UNITATS_AL"})
        texts << noteBox(name)->text();
    return texts;
}

void filter(const QString& code, const QString& description) {
    picker()->findChild<QLineEdit*>("TXT_CODI")->setText(code);
    picker()->findChild<QLineEdit*>("TXT_DESCRIPCIO")->setText(description);
    QTest::mouseClick(picker()->findChild<QPushButton*>("B_Filtre"), Qt::LeftButton);
}

} // namespace

class TestPendentsComanda : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        addTheOrders();
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    void query_data() {
        QTest::addColumn<QVariant>("customer");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("rows");
        const QStringList both{"2/1 CADIRA 4", "1/1 TAULA 2"};
        QTest::newRow("no filters") << QVariant("C1") << ""
                                    << "" << both;
        QTest::newRow("\"%\" as no filter") << QVariant("C1") << "%"
                                            << "%" << both;
        QTest::newRow("a piece of the code") << QVariant("C1") << "AUL"
                                             << "" << QStringList{"1/1 TAULA 2"};
        QTest::newRow("a piece of the description") << QVariant("C1") << ""
                                                    << "faig" << QStringList{"2/1 CADIRA 4"};
        QTest::newRow("both pieces") << QVariant("C1") << "CAD"
                                     << "roure" << QStringList{};
        QTest::newRow("the first listing") << QVariant("C1") << "NULO"
                                           << "NULO" << QStringList{};
        QTest::newRow("another customer") << QVariant("C2") << ""
                                          << "" << QStringList{"4/1 TAULA 5"};
        QTest::newRow("no customer") << QVariant() << ""
                                     << "" << QStringList{};
    }
    void query() {
        QFETCH(QVariant, customer);
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(QStringList, rows);
        QCOMPARE(listed(ConsultaPendents_Comanda(customer, code, description)), rows);
    }

    // The columns as the grid shows them, and the filter button.
    void theWindow() {
        AddNote(9, 0, {}, kFirm, "C1");
        openNote(9);
        openPicker();
        QCOMPARE(picker()->windowTitle(), QString("Comandes Pendents"));
        QCOMPARE(FocusedWidget(), picker()->findChild<QWidget*>("TXT_CODI"));
        // The note editor stays usable.
        QVERIFY(FormulariObert("F_Albara")->isEnabled());
        QCOMPARE(grid()->model()->rowCount(), 0);
        filter("", "");
        QCOMPARE(GridColumn(grid(), 4), (QStringList{"CADIRA", "TAULA"}));
        QCOMPARE(GridColumn(grid(), 1), (QStringList{"01/03/2026", "05/03/2026"}));
        QCOMPARE(GridColumn(grid(), 7), (QStringList{"4,00", "2,00"}));
        QStringList shown;
        for (int c = 0; c < grid()->model()->columnCount(); ++c)
            if (!grid()->isColumnHidden(c))
                shown << grid()->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(shown, (QStringList{"Data", "Client", "Codi", "Descripció Article", "Pendents"}));
        // A header click sorts by its column, the filters kept.
        ClickGridHeader(grid(), 7);
        QCOMPARE(GridColumn(grid(), 4), (QStringList{"TAULA", "CADIRA"}));
        filter("TAU", "");
        QCOMPARE(GridColumn(grid(), 4), QStringList{"TAULA"});
    }

    // Enter in either filter box lists the lines the filters take, and the
    // keyboard stays in the box for the next filter.
    void enterInAFilterBoxFilters_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("code") << "TXT_CODI"
                              << "TAU" << QStringList{"TAULA"};
        QTest::newRow("description") << "TXT_DESCRIPCIO"
                                     << "faig" << QStringList{"CADIRA"};
        QTest::newRow("empty code") << "TXT_CODI"
                                    << "" << QStringList{"CADIRA", "TAULA"};
    }
    void enterInAFilterBoxFilters() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        AddNote(9, 0, {}, kFirm, "C1");
        openNote(9);
        openPicker();
        auto* filterBox = picker()->findChild<QLineEdit*>(box);
        QTest::mouseClick(filterBox, Qt::LeftButton);
        QTRY_COMPARE(FocusedWidget(), filterBox);
        QTest::keyClicks(filterBox, typed);
        QTest::keyClick(filterBox, Qt::Key_Return);
        QCOMPARE(GridColumn(grid(), 4), shown);
        QCOMPARE(FocusedWidget(), filterBox);
    }

    void translated_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts"); // title, the two labels, the shown columns
        QTest::newRow("Catalan") << 0 << QStringList{"Comandes Pendents",
                                                     "Codi Article",
                                                     "Descripció Article",
                                                     "Data",
                                                     "Client",
                                                     "Codi",
                                                     "Descripció Article",
                                                     "Pendents"};
        QTest::newRow("Spanish") << 1 << QStringList{"Pedidos Pendientes",
                                                     "Código Artículo",
                                                     "Descripción Artículo",
                                                     "Fecha",
                                                     "Cliente",
                                                     "Código",
                                                     "Descripción Artículo",
                                                     "Pendientes"};
        QTest::newRow("English")
            << 2 << QStringList{"Pending Orders", "Article Code", "Article Description", "Date",
                                "Customer",       "Code",         "Article Description", "Pending"};
    }
    void translated() {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        EstablirIdioma(language);
        AddNote(9, 0, {}, kFirm, "C1");
        openNote(9);
        openPicker();
        EntrarFormulari("F_COMANDESMCS");
        QStringList shown{picker()->windowTitle(),
                          picker()->findChild<QLabel*>("L_NOPRODUCTO")->text(),
                          picker()->findChild<QLabel*>("L_DESCRIPCION")->text()};
        for (int c = 0; c < grid()->model()->columnCount(); ++c)
            if (!grid()->isColumnHidden(c))
                shown << grid()->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(shown, texts);
    }

    // A double-click on an empty list writes nothing; the picker stays.
    void anEmptyListPicksNothing() {
        AddNote(9, 0, {}, kFirm, "C1");
        openNote(9);
        openPicker();
        DoubleClickGridRow(grid(), 0);
        QVERIFY(picker());
        QVERIFY(note()->ModeObertura() == Obertura::Edicio);
    }

    // Handed no note editor once open, or the note editor closed: a pick
    // writes nothing and only closes the picker; with the editor closed the
    // picker lists nothing. The note editor opened again, on another note,
    // and its button pressed while the picker is still open: the picker
    // serves it.
    void withoutItsNoteEditor_data() {
        QTest::addColumn<bool>("closed");
        QTest::newRow("handed no note editor") << false;
        QTest::newRow("the note editor closed") << true;
    }
    void withoutItsNoteEditor() {
        QFETCH(bool, closed);
        AddNote(9, 0, {}, kFirm, "C1");
        openNote(9);
        openPicker();
        filter("", "");
        QCOMPARE(grid()->model()->rowCount(), 2);
        if (closed)
            CloseNow(FormulariObert("F_Albara"));
        else
            picker()->ServirPer(nullptr);
        ScriptedDialogs boxes;
        DoubleClickGridRow(grid(), 0);
        QVERIFY(!picker());
        QCOMPARE(boxes.count(), 0);
        if (!closed) {
            QVERIFY(note()->ModeObertura() == Obertura::Edicio);
            QCOMPARE(noteBox("TXT_ARTICLE_AL")->text(), QString());
            return;
        }
        ObrirFormulari<F_ComandesMCS>(nullptr);
        filter("", "");
        QCOMPARE(grid()->model()->rowCount(), 0);
        AddNote(10, 0, {}, kFirm, "C1");
        openNote(10);
        openPicker();
        filter("CAD", "");
        DoubleClickGridRow(grid(), 0);
        QVERIFY(!picker());
        QCOMPARE(noteBox("TXT_ARTICLE_AL")->text(), QString("CADIRA"));
        QVERIFY(note()->ModeObertura() == Obertura::LiniaComanda);
    }

    // The payment flags of the order (OC) and the note (NC) decide.
    void decision_data() {
        QTest::addColumn<int>("orderCarries");
        QTest::addColumn<int>("noteCarries");
        QTest::addColumn<bool>("orderPayments");
        QTest::addColumn<bool>("noteLines");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("OC, not NC") << -1 << 0 << true << true << "";
        QTest::newRow("OC and NC, the order has payments")
            << -1 << -1 << true << false
            << "Aquesta comanda no es pot servir en aquest albarà, té pagaments!";
        QTest::newRow("OC and NC, no payments") << -1 << -1 << false << true << "";
        QTest::newRow("NC, not OC") << 0 << -1 << false << true << "";
        QTest::newRow("neither, a note without lines") << 0 << 0 << false << false << "";
        QTest::newRow("neither, a note with lines")
            << 0 << 0 << false << true
            << "Aquesta comanda no es pot servir en aquest albarà, no té pagaments!";
    }
    void decision() {
        QFETCH(int, orderCarries);
        QFETCH(int, noteCarries);
        QFETCH(bool, orderPayments);
        QFETCH(bool, noteLines);
        QFETCH(QString, refusal);
        Connexio.execute("UPDATE COMANDACAP SET PAGAMENT_CC = ? WHERE NUMALB_CC = 2",
                         {orderCarries});
        if (orderPayments)
            AddPayment("P", 2, 10);
        AddNote(9, noteCarries, {}, kFirm, "C1");
        if (noteLines)
            AddNoteLine(9, 0);
        openNote(9);
        openPicker();
        filter("CAD", "");
        ScriptedDialogs boxes;
        DoubleClickGridRow(grid(), 0);
        QVERIFY(!picker());
        QVERIFY(note()->ModeObertura() == Obertura::LiniaComanda);
        if (refusal.isEmpty()) {
            QCOMPARE(boxes.count(), 0);
            // The order line in the note's entry panel, its pending units
            // selected for the user to type over.
            QCOMPARE(notePanel(), (QStringList{"CADIRA", "Cadira de faig", "40", "25", "50", "RD",
                                               "55", "5", "2", "1", "4"}));
            QCOMPARE(noteBox("TXT_UNITATS_AL")->selectedText(), QString("4"));
            QTRY_COMPARE(QApplication::focusWidget(), noteBox("TXT_UNITATS_AL"));
        } else {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().text, refusal);
            QCOMPARE(boxes.last().title, QString("Pelvanor"));
            QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
            QCOMPARE(noteBox("TXT_ARTICLE_AL")->text(), QString());
            QCOMPARE(noteBox("TXT_COMANDA_AL")->text(), QString("0"));
        }
    }

    // Note 9 of C1 closed while the picker lists its lines, then note 10 of
    // C2 opened and its button pressed: the picker lists C2's lines. With
    // note 10 made C1's by another workstation since, a pick of C2's line is
    // refused with one box and fills nothing.
    void handedAnotherCustomersNote() {
        AddNote(9, 0, {}, kFirm, "C1");
        AddNote(10, 0, {}, kFirm, "C2");
        openNote(9);
        openPicker();
        filter("", "");
        QCOMPARE(GridColumn(grid(), 4), (QStringList{"CADIRA", "TAULA"}));
        CloseNow(note());
        openNote(10);
        openPicker();
        QCOMPARE(GridColumn(grid(), 2), QStringList{"Nom de C2"});
        QCOMPARE(GridColumn(grid(), 4), QStringList{"TAULA"});
        stations_->other().execute("UPDATE ALBARACAP SET CLIENT_AC = 'C1' WHERE NUMALB_AC = 10");
        ScriptedDialogs boxes;
        DoubleClickGridRow(grid(), 0);
        QVERIFY(!picker());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Aquesta línia és d'una comanda d'un altre client: no "
                                            "es pot servir en aquest albarà."));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(noteBox("TXT_ARTICLE_AL")->text(), QString());
        QCOMPARE(noteBox("TXT_COMANDA_AL")->text(), QString("0"));
    }

    // Order 2's line (4 chairs pending) picked into note 9; meanwhile the
    // other workstation serves all 4 into its note 20. The line, written as
    // its units are left (by Tab or by a click on the article), is refused
    // with one box saying how many are pending: the order line stays served
    // 4 of 4, by the other workstation's line alone.
    void servedMeanwhile_data() {
        QTest::addColumn<bool>("byClick");
        QTest::newRow("left by Tab") << false;
        QTest::newRow("left by a click") << true;
    }
    void servedMeanwhile() {
        QFETCH(bool, byClick);
        AddNote(9, 0, {}, kFirm, "C1");
        AddNote(20, 0, {}, kFirm, "C1");
        openNote(9);
        openPicker();
        filter("CAD", "");
        DoubleClickGridRow(grid(), 0);
        QLineEdit* units = noteBox("TXT_UNITATS_AL");
        QTRY_COMPARE(FocusedWidget(), static_cast<QWidget*>(units));
        QCOMPARE(units->text(), QString("4"));
        WorkstationProcess other;
        other.start(stations_->secondFolder(), {"serve", "20", "CADIRA", "4"});
        QVERIFY(other.waitForEnd());
        QCOMPARE(other.lines(), (QStringList{"open", "boxes 0"}));
        ScriptedDialogs boxes;
        if (byClick)
            ClickThroughWindow(noteBox("TXT_ARTICLE_AL"),
                               noteBox("TXT_ARTICLE_AL")->rect().center());
        else
            TabOut();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text,
                 QString("1010 - Aquesta línia de la comanda només té 0 unitats pendents de "
                         "servir."));
        QCOMPARE(Connexio
                     .scalar("SELECT SERVIDES_CL FROM COMANDALIN WHERE NUMALB_CL = 2 AND "
                             "LIN_CL = 1")
                     .toDouble(),
                 4.0);
        QCOMPARE(
            StoredRows("SELECT NUMALB_AL, UNITATS_AL FROM ALBARALIN WHERE COMANDA_AL = 2", {}, 0),
            QStringList{"20.00|4.00"});
    }

    // A VAT % that no VAT type has gives no VAT code.
    void aVatRateWithoutType() {
        Connexio.execute("UPDATE COMANDALIN SET PORC_IVA_CL = 7 WHERE NUMALB_CL = 2");
        AddNote(9, 0, {}, kFirm, "C1");
        openNote(9);
        openPicker();
        filter("CAD", "");
        DoubleClickGridRow(grid(), 0);
        QCOMPARE(noteBox("TXT_ARTICLE_AL")->text(), QString("CADIRA"));
        QCOMPARE(noteBox("TXT_IVA_ART")->text(), QString());
    }
};

QTEST_MAIN(TestPendentsComanda)
#include "tst_pendentscomanda.moc"
