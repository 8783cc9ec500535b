// Engines: SQLite and PostgreSQL
// The order editor's lines: the entry panel pricing a new line and writing it
// with the footer and the chain's payment flags in one transaction, and the
// line commands: delete, "Valorar", the footer's sort and the option pair.
#include "core/Bloquejos.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/EntradaBloquejada.h"
#include "core_ui/TraduccioFinestres.h"
#include "orders/F_Comanda.h"
#include "orders/rules/M_Comandes.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "support/DocumentWindows.h"
#include "support/PaymentChains.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

const QString kFirm = QStringLiteral("0000000001");

void addCustomers() {
    AddEditorCustomers();
    Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, IVA_CLI, RE_CLI) VALUES "
                     "('C0003', 'Vidal', 0, 0)");
}

// Cost 100 with the article's discount of 20 %, the general rate.
void addArticles() {
    Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, COST_ART, "
                     "DESCOMPTE_ART, MARGE_ART) VALUES ('CADIRA', 'Cadira de faig', 'GN', 100, "
                     "20, 15)");
}

// The order takes the customer's VAT and surcharge flags; it carries no
// payments yet.
void addOrder(int number, const QString& nif, int complete = 0) {
    AddCustomerHeader(TaulesComanda, kFirm, number, nif, complete);
}

// A stored line: net price x units at that VAT %, gross with the VAT.
void addLine(int number, int line, double price, double units, double vat, double served = 0) {
    const double net = price * units;
    Connexio.execute("INSERT INTO COMANDALIN (NUMALB_CL, EMPRESA_CL, LIN_CL, ARTICLE_CL, "
                     "DESCRIPCIO_CL, PREU_UNITARI_CL, UNITATS_CL, PORC_IVA_CL, PORC_RE_CL, "
                     "IMPORT_NET_CL, DTE_CL, PVP_CL, SERVIDES_CL, COST_CL, PORC_MARGE_CL, "
                     "MARGE_CL, IMPORT_BRUT_CL) "
                     "VALUES (?, ?, ?, 'VAR', ?, ?, ?, ?, 0, ?, 0, ?, ?, 0, 0, 0, ?)",
                     {number, kFirm, line, QStringLiteral("Línia %1").arg(line), price, units, vat,
                      net, price * (1 + vat / 100), served, net * (1 + vat / 100)});
}

// The stored lines: line, article, description, then cost, units, VAT %,
// surcharge %, net and gross prices, discount, margin %, net, gross, margin,
// served units.
QStringList storedLines(int order) {
    return StoredRows("SELECT LIN_CL, ARTICLE_CL, DESCRIPCIO_CL, COST_CL, UNITATS_CL, "
                      "PORC_IVA_CL, PORC_RE_CL, PREU_UNITARI_CL, PVP_CL, DTE_CL, PORC_MARGE_CL, "
                      "IMPORT_NET_CL, IMPORT_BRUT_CL, MARGE_CL, SERVIDES_CL FROM COMANDALIN "
                      "WHERE NUMALB_CL = ? AND EMPRESA_CL = ? ORDER BY LIN_CL",
                      {order, kFirm}, 3);
}

QStringList storedFooter(int order) {
    return StoredRows("SELECT TIPUS_IVA_CP, PORC_IVA_CP, PORC_RE_CP, BASE_CP, IVA_CP, RE_CP, "
                      "IMPORT_CP FROM COMANDAPEU WHERE NUMALB_CP = ? AND EMPRESA_CP = ? "
                      "ORDER BY PORC_IVA_CP",
                      {order, kFirm}, 1);
}

F_Comanda* editor() {
    return qobject_cast<F_Comanda*>(FormulariObert("F_Comanda"));
}

template <class T = QWidget> T* control(const char* name) {
    return ControlOf<T>("F_Comanda", name);
}

QLineEdit* box(const char* name) {
    return control<QLineEdit>(name);
}

// The focus moves on with Tab; the check of the box left has run.
void leave() {
    QTest::keyClick(FocusedWidget(), Qt::Key_Tab);
    QTest::qWait(0);
    QTest::qWait(0);
}

void typeAndLeave(const char* name, const QString& text) {
    QCOMPARE(FocusedWidget(), box(name));
    TypeInto(box(name), text);
    leave();
}

QStringList panel(const QStringList& names) {
    QStringList texts;
    for (const QString& name : names)
        texts << box(name.toLatin1().constData())->text();
    return texts;
}

const QStringList kCleared{
    "TXT_ARTICLE_CL",    "TXT_DESCRIPCIO_CL",   "TXT_COST_CL", "TXT_DTE_ART",    "TXT_DESCOMPTE_CL",
    "TXT_PORC_MARGE_CL", "TXT_PREU_UNITARI_CL", "TXT_PVP_CL",  "TXT_UNITATS_CL", "TXT_IVA_ART"};
const QStringList kClearedTexts{"", "", "0", "0", "0", "0", "0", "0", "1", "0"};

} // namespace

class TestLiniesComanda : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    static void open(int number) { OpenEditor<F_Comanda>("P", number, Obertura::Edicio); }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        addCustomers();
        addArticles();
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    // The keyboard's path: article (which prices the line from the cost and
    // the article's discount, as the discount does), description, discount,
    // net and gross price, units. Without VAT, cost 100 less 20 % is 125 at a
    // margin of 25.
    void aLineFromAnArticle() {
        addOrder(1, "C0003");
        open(1);
        QCOMPARE(FocusedWidget(), box("TXT_ARTICLE_CL"));
        // Orders are priced without showing the margin.
        QVERIFY(box("TXT_PORC_MARGE_CL")->isHidden());
        QVERIFY(control("L_PORC_MARGE_CL")->isHidden());
        typeAndLeave("TXT_ARTICLE_CL", "CADIRA");
        QCOMPARE(
            panel({"TXT_DESCRIPCIO_CL", "TXT_COST_CL", "TXT_DTE_ART", "TXT_DESCOMPTE_CL",
                   "TXT_PORC_MARGE_CL", "TXT_IVA_ART"}),
            (QStringList{"Cadira de faig", "100,00", "20,00000", "0,00000", "25,00000", "GN"}));
        leave();
        QCOMPARE(FocusedWidget(), box("TXT_DESCOMPTE_CL"));
        leave();
        QCOMPARE(FocusedWidget(), box("TXT_PREU_UNITARI_CL"));
        QCOMPARE(panel({"TXT_PREU_UNITARI_CL", "TXT_PVP_CL", "TXT_PORC_MARGE_CL"}),
                 (QStringList{"125,00", "125,00", "25,00000"}));
        leave();
        QCOMPARE(FocusedWidget(), box("TXT_PVP_CL"));
        leave();
        ScriptedDialogs boxes;
        typeAndLeave("TXT_UNITATS_CL", "1");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(storedLines(1),
                 QStringList{"1|CADIRA|Cadira de faig|100.00|1.00|0.00|0.00|125.00|125.00|0.00|"
                             "25.00|125.00|125.00|25.00|0.00"});
        QCOMPARE(storedFooter(1), QStringList{"EX|0.00|0.00|125.00|0.00|0.00|125.00"});
        QCOMPARE(box("TXT_IMPORT_CC")->text(), QString("125,00"));
        QCOMPARE(editor()->RecordsetLinies()->recordCount(), 1);
        QCOMPARE(editor()->RecordsetPeu()->recordCount(), 1);
        QCOMPARE(panel(kCleared), kClearedTexts);
        QTRY_COMPARE(FocusedWidget(), box("TXT_ARTICLE_CL"));
        // An order without delivery notes carries its chain's payments: the
        // line's write settled the flag, through the window's hidden box.
        QVERIFY(control<QCheckBox>("CHK_PAGAMENT_CC")->isChecked());
        QCOMPARE(StoredFlag("P", 1).toInt(), -1);
        QVERIFY(!control("CMB_CLIENT_DESC_CC")->isEnabled());
        QVERIFY(!EntradaBloquejada());
        QVERIFY(!TransaccioOberta());
    }

    // A gross price typed at 21 %: the net price is worked out and rounded to
    // the cent, and the line's gross comes from that net price.
    void aGrossPriceTyped() {
        addOrder(1, "A0001");
        open(1);
        typeAndLeave("TXT_ARTICLE_CL", "VAR");
        QCOMPARE(panel({"TXT_DESCRIPCIO_CL", "TXT_COST_CL", "TXT_DTE_ART", "TXT_IVA_ART"}),
                 (QStringList{"Descripció Manual", "0,00", "0,00000", "GN"}));
        typeAndLeave("TXT_DESCRIPCIO_CL", "Muntatge");
        typeAndLeave("TXT_DESCOMPTE_CL", "0");
        typeAndLeave("TXT_PREU_UNITARI_CL", "0");
        typeAndLeave("TXT_PVP_CL", "10");
        QCOMPARE(panel({"TXT_PREU_UNITARI_CL", "TXT_PVP_CL"}), (QStringList{"8,26", "10"}));
        typeAndLeave("TXT_UNITATS_CL", "1");
        QCOMPARE(storedLines(1),
                 QStringList{"1|VAR|Muntatge|0.00|1.00|21.00|0.00|8.26|9.99|0.00|0.00|8.26|9.99|"
                             "8.26|0.00"});
        QCOMPARE(storedFooter(1), QStringList{"GN|21.00|0.00|8.26|1.73|0.00|9.99"});
    }

    // A free-text line keeps the net price typed when the discount is left:
    // no cost to price from.
    void aFreeTextLineKeepsItsPrice() {
        addOrder(1, "B0002");
        open(1);
        typeAndLeave("TXT_ARTICLE_CL", "VAR");
        leave();
        box("TXT_PREU_UNITARI_CL")->setText("40");
        typeAndLeave("TXT_DESCOMPTE_CL", "10");
        QCOMPARE(panel({"TXT_PREU_UNITARI_CL", "TXT_PVP_CL"}), (QStringList{"40,00", "50,48"}));
        leave();
        leave();
        typeAndLeave("TXT_UNITATS_CL", "2");
        QCOMPARE(storedLines(1),
                 QStringList{"1|VAR|Descripció Manual|0.00|2.00|21.00|5.20|40.00|50.48|10.00|"
                             "0.00|72.00|90.86|72.00|0.00"});
    }

    // Leaving the units without an article writes nothing and clears the panel.
    void noArticleWritesNothing() {
        addOrder(1, "A0001");
        open(1);
        leave();
        typeAndLeave("TXT_DESCRIPCIO_CL", "Sense article");
        box("TXT_UNITATS_CL")->setFocus();
        TypeInto(box("TXT_UNITATS_CL"), "3");
        leave();
        QCOMPARE(storedLines(1), QStringList());
        QCOMPARE(panel(kCleared), kClearedTexts);
    }

    // A footer that cannot be rebuilt (a stored line at a VAT % no type has)
    // or a payment chain in conflict (the order has payments while its
    // delivery note carries them): the line, the footer and the flags are
    // undone together, input is free, one box, and the panel is cleared.
    void aFailedWriteLeavesNothing_data() {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("message");
        QTest::newRow("footer") << "footer"
                                << "13 - Type mismatch";
        QTest::newRow("payments") << "payments"
                                  << "1010 - Error: La comanda té pagaments i no en pot tenir!";
    }
    void aFailedWriteLeavesNothing() {
        QFETCH(QString, obstacle);
        QFETCH(QString, message);
        addOrder(1, "A0001");
        addLine(1, 1, 10, 1, obstacle == "footer" ? 7 : 21);
        if (obstacle == "payments") {
            AddNote(4, -1, {}, kFirm, "A0001");
            AddNoteLine(4, 1);
            AddPayment("P", 1, 5, "A0001");
        }
        open(1);
        const QStringList lines = storedLines(1);
        typeAndLeave("TXT_ARTICLE_CL", "CADIRA");
        leave();
        leave();
        leave();
        leave();
        ScriptedDialogs boxes;
        typeAndLeave("TXT_UNITATS_CL", "2");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, message);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::None);
        QCOMPARE(boxes.last().buttons, dialogs::Ok);
        QCOMPARE(storedLines(1), lines);
        QCOMPARE(storedFooter(1), QStringList());
        QCOMPARE(StoredFlag("P", 1).toInt(), 0);
        QCOMPARE(editor()->RecordsetLinies()->recordCount(), 1);
        QCOMPARE(panel(kCleared), kClearedTexts);
        QVERIFY(!EntradaBloquejada());
        QVERIFY(!TransaccioOberta());
    }

    // The delete: the question first; the footer is rebuilt whatever the
    // answer, and the grid stays at the deleted line's place.
    void deleteLine_data() {
        QTest::addColumn<int>("row"); // the grid row the user stands on
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("left"); // line numbers left
        QTest::addColumn<int>("current");      // the line current afterwards
        QTest::addColumn<QString>("total");
        QTest::newRow("Cancel") << 1 << false << QStringList{"1", "2", "3"} << 2 << "72,60";
        QTest::newRow("OK") << 1 << true << QStringList{"1", "3"} << 3 << "48,40";
        QTest::newRow("the last line") << 2 << true << QStringList{"1", "2"} << 2 << "48,40";
        // Served units keep the line, without a word.
        QTest::newRow("a served line") << 0 << true << QStringList{"1", "2", "3"} << 1 << "72,60";
    }
    void deleteLine() {
        QFETCH(int, row);
        QFETCH(bool, ok);
        QFETCH(QStringList, left);
        QFETCH(int, current);
        QFETCH(QString, total);
        addOrder(1, "A0001");
        addLine(1, 1, 20, 1, 21, 0.5);
        addLine(1, 2, 20, 1, 21);
        addLine(1, 3, 20, 1, 21);
        open(1);
        ClickGridRow(control<platform::DataGrid>("G_ComLin"), row);
        ScriptedDialogs boxes;
        boxes.answer(ok ? dialogs::Button::Ok : dialogs::Button::Cancel);
        QTest::mouseClick(control<QPushButton>("B_EsborrarLinia"), Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Segur d'esborrar la línia %1 ?").arg(row + 1));
        QCOMPARE(StoredRows("SELECT LIN_CL FROM COMANDALIN ORDER BY LIN_CL", {}, 1), left);
        QCOMPARE(editor()->RecordsetLinies()->value("LIN_CL").toInt(), current);
        QCOMPARE(storedFooter(1).size(), 1);
        QCOMPARE(box("TXT_IMPORT_CC")->text(), total);
        QCOMPARE(editor()->RecordsetPeu()->recordCount(), 1);
        // The chain's flags are settled after the delete too.
        QCOMPARE(StoredFlag("P", 1).toInt(), -1);
        QVERIFY(!TransaccioOberta());
    }

    // "Valorar" builds the footer and the total again from the lines.
    void valorarRebuildsTheFooter() {
        addOrder(1, "B0002");
        addLine(1, 1, 100, 1, 21);
        addLine(1, 2, 50, 2, 10);
        open(1);
        QTest::mouseClick(control<QPushButton>("B_VALORAR"), Qt::LeftButton);
        QCOMPARE(storedFooter(1), (QStringList{"RD|10.00|1.40|100.00|10.00|1.40|111.40",
                                               "GN|21.00|5.20|100.00|21.00|5.20|126.20"}));
        QCOMPARE(box("TXT_IMPORT_CC")->text(), QString("237,60"));
        QCOMPARE(editor()->RecordsetPeu()->recordCount(), 2);
    }

    // A footer sorted by a clicked column stays sorted when it is read again.
    void theFooterKeepsItsSort() {
        addOrder(1, "A0001");
        addLine(1, 1, 100, 1, 21);
        addLine(1, 2, 50, 1, 10);
        addLine(1, 3, 30, 1, 4);
        open(1);
        QTest::mouseClick(control<QPushButton>("B_VALORAR"), Qt::LeftButton);
        control<QRadioButton>("OPT.1")->click();
        auto* footer = control<platform::DataGrid>("G_ComPeu");
        QVERIFY(footer->isVisible());
        QCOMPARE(GridColumn(footer, 0), (QStringList{"GN", "RD", "SR"}));
        ClickGridHeader(footer, 2); // Base
        QCOMPARE(GridColumn(footer, 0), (QStringList{"SR", "RD", "GN"}));
        ClickGridHeader(footer, 2);
        QCOMPARE(GridColumn(footer, 0), (QStringList{"SR", "RD", "GN"}));
        QTest::mouseClick(control<QPushButton>("B_VALORAR"), Qt::LeftButton);
        QCOMPARE(GridColumn(footer, 0), (QStringList{"SR", "RD", "GN"}));
    }

    // "Nova Línia" after "Totals" shows the panel only for an open order with
    // a customer and the right "M".
    void theOptionPair_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<int>("complete");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("panel");
        QTest::newRow("open") << "A0001" << 0 << "M" << true;
        QTest::newRow("complete") << "A0001" << -1 << "M" << false;
        QTest::newRow("no customer") << "" << 0 << "M" << false;
        QTest::newRow("right S") << "A0001" << 0 << "S" << false;
    }
    void theOptionPair() {
        QFETCH(QString, customer);
        QFETCH(int, complete);
        QFETCH(QString, right);
        QFETCH(bool, panel);
        if (customer.isEmpty())
            Connexio.execute("INSERT INTO COMANDACAP (NUMALB_CC, EMPRESA_CC, DATA_CC, ESTAT_CC) "
                             "VALUES (1, ?, '2026-03-01', 0)",
                             {kFirm});
        else
            addOrder(1, customer, complete);
        SetEveryRight(right);
        open(1);
        control<QRadioButton>("OPT.1")->click();
        QVERIFY(control("G_ComPeu")->isVisible());
        QVERIFY(control("FR_NOVA")->isHidden());
        control<QRadioButton>("OPT.0")->click();
        QVERIFY(control("G_ComPeu")->isHidden());
        QCOMPARE(!control("FR_NOVA")->isHidden(), panel);
    }

    void panelTexts_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("captions"); // article, description/cost, article
                                                   // discount, discount, prices, units
        QTest::newRow("Catalan") << 0
                                 << QStringList{"Article",   "Descripció / Cost",  "Dte Art (%)",
                                                "Descompte", "PVP Net / PVP Brut", "Unitats"};
        QTest::newRow("Spanish") << 1
                                 << QStringList{"Artículo",  "Descripción / Coste",  "Dto Art (%)",
                                                "Descuento", "PVP Neto / PVP Bruto", "Unidades"};
        QTest::newRow("English") << 2
                                 << QStringList{
                                        "Article",  "Description / Cost",      "Art. Disc. (%)",
                                        "Discount", "Net Price / Gross Price", "Units"};
    }
    void panelTexts() {
        QFETCH(int, language);
        QFETCH(QStringList, captions);
        EstablirIdioma(language);
        addOrder(1, "A0001");
        open(1);
        Traduir_Objecte("F_COMANDA");
        QStringList shown;
        for (const char* name : {"L_ARTICLE_CL", "L_DESCRIPCIO_CL", "L_DTE_ART", "L_DESCOMPTE_CL",
                                 "L_PREU_UNITARI_CL", "L_UNITATS_CL"})
            shown << control<QLabel>(name)->text();
        QCOMPARE(shown, captions);
    }
};

QTEST_MAIN(TestLiniesComanda)
#include "tst_liniescomanda.moc"
