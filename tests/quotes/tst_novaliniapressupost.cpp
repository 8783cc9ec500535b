// Engines: SQLite and PostgreSQL
// The quote editor's entry panel: an article read into the panel, the price
// boxes pricing one another, and the units box writing the line with the
// footer, all of it or nothing.
#include "core/Bloquejos.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/EntradaBloquejada.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "quotes/F_Pressupost.h"
#include "quotes/rules/M_Pressupostos.h"
#include "shell/F_Principal.h"
#include "support/DocumentWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QtTest>

namespace dialogs = platform::dialogs;

namespace {

const QString kFirm = QStringLiteral("0000000001");

void addCustomers() {
    AddEditorCustomers();
    Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, IVA_CLI, RE_CLI) VALUES "
                     "('C0003', 'Vidal', 0, 0)");
}

// Cost 80 with 20 % off its list price, the general rate; and an article
// whose VAT type does not exist.
void addArticles() {
    Connexio.execute(
        "INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, COST_ART, DESCOMPTE_ART, "
        "MARGE_ART) VALUES ('TAULA', 'Taula de roure', 'GN', 80, 20, 15), "
        "('ESTRANY', 'Estrany', 'ZZ', 10, 0, 0)");
}

// The quote takes the customer's VAT and surcharge flags.
void addQuote(int number, const QString& nif) {
    AddCustomerHeader(TaulesPressupost, kFirm, number, nif);
}

// A stored line at 21 % with its footer row.
void addStoredLine(int number) {
    Connexio.execute(
        "INSERT INTO PRESSUPOSTLIN (NUMALB_PL, EMPRESA_PL, LIN_PL, ARTICLE_PL, DESCRIPCIO_PL, "
        "PREU_UNITARI_PL, UNITATS_PL, PORC_IVA_PL, PORC_RE_PL, IMPORT_NET_PL, DTE_PL, PVP_PL, "
        "ESTAT_PL, COST_PL, PORC_MARGE_PL, MARGE_PL, IMPORT_BRUT_PL, COMANDA_PL, COMANDA_LIN_PL) "
        "VALUES (?, ?, 1, 'VAR', 'Primera', 10, 1, 21, 0, 10, 0, 12.1, 0, 0, 0, 0, 12.1, 0, 0)",
        {number, kFirm});
    Connexio.execute("INSERT INTO PRESSUPOSTPEU (NUMALB_PP, EMPRESA_PP, TIPUS_IVA_PP, "
                     "DESC_IVA_PP, PORC_IVA_PP, PORC_RE_PP, BASE_PP, IVA_PP, RE_PP, IMPORT_PP) "
                     "VALUES (?, ?, 'GN', 'General', 21, 0, 10, 2.1, 0, 12.1)",
                     {number, kFirm});
    Connexio.execute("UPDATE PRESSUPOSTCAP SET IMPORT_PC = 12.1 WHERE NUMALB_PC = ?", {number});
}

// The stored lines: line, article, description, then the priced columns.
QStringList storedLines(int quote) {
    return StoredRows("SELECT LIN_PL, ARTICLE_PL, DESCRIPCIO_PL, COST_PL, UNITATS_PL, PORC_IVA_PL, "
                      "PORC_RE_PL, PREU_UNITARI_PL, PVP_PL, DTE_PL, PORC_MARGE_PL, IMPORT_NET_PL, "
                      "IMPORT_BRUT_PL, MARGE_PL, ESTAT_PL FROM PRESSUPOSTLIN WHERE NUMALB_PL = ? "
                      "ORDER BY LIN_PL",
                      {quote}, 3);
}

QStringList storedFooter(int quote) {
    return StoredRows("SELECT TIPUS_IVA_PP, PORC_IVA_PP, PORC_RE_PP, BASE_PP, IVA_PP, RE_PP, "
                      "IMPORT_PP FROM PRESSUPOSTPEU WHERE NUMALB_PP = ? ORDER BY PORC_IVA_PP",
                      {quote}, 1);
}

F_Pressupost* editor() {
    return qobject_cast<F_Pressupost*>(FormulariObert("F_Pressupost"));
}

QLineEdit* box(const char* name) {
    return editor()->findChild<QLineEdit*>(QString::fromLatin1(name));
}

QWidget* focus() {
    return QApplication::focusWidget();
}

// The focus moves on with Tab; the check of the box left has run.
void leave() {
    QTest::keyClick(focus(), Qt::Key_Tab);
    QTest::qWait(0);
    QTest::qWait(0);
}

// Into the box as a user types, the box left before checked first.
void typeInto(const char* name, const QString& text) {
    box(name)->setFocus();
    QTest::qWait(0);
    TypeInto(box(name), text);
}

// What the panel's boxes show, in the order of their names.
QStringList panel(const QStringList& names) {
    QStringList texts;
    for (const QString& name : names)
        texts << box(name.toLatin1().constData())->text();
    return texts;
}

const QStringList kPrices{"TXT_COST_PL", "TXT_DESCOMPTE_PL", "TXT_PREU_UNITARI_PL", "TXT_PVP_PL"};

} // namespace

class TestNovaLiniaPressupost : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    static void open(int number) {
        OpenEditor<F_Pressupost>("PR", number, "F_PRESSUPOSTOSM;EDIT");
        QCOMPARE(focus(), box("TXT_ARTICLE_PL"));
    }

    // The article typed and left: the panel filled, the focus on the
    // description.
    static void enterArticle(const QString& code) {
        TypeInto(box("TXT_ARTICLE_PL"), code);
        leave();
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        addCustomers();
        addArticles();
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    // Article, description, discount, net price, gross price, units: the
    // path of the keyboard through the panel. The article prices the panel
    // from its cost and its discount as the discount box does.
    void aLineFromAnArticle() {
        addQuote(1, "A0001");
        open(1);
        enterArticle("TAULA");
        QCOMPARE(focus(), box("TXT_DESCRIPCIO_PL"));
        QCOMPARE(panel({"TXT_DESCRIPCIO_PL", "TXT_COST_PL", "TXT_DTE_ART", "TXT_DESCOMPTE_PL",
                        "TXT_PORC_MARGE_PL", "TXT_IVA_ART", "TXT_PREU_UNITARI_PL", "TXT_PVP_PL"}),
                 (QStringList{"Taula de roure", "80,00", "20,00000", "0,00000", "25,00000", "GN",
                              "100,00", "121,00"}));
        leave();
        QCOMPARE(focus(), box("TXT_DESCOMPTE_PL"));
        leave();
        QCOMPARE(focus(), box("TXT_PREU_UNITARI_PL"));
        QCOMPARE(panel(kPrices), (QStringList{"80,00", "0,00000", "100,00", "121,00"}));
        leave();
        QCOMPARE(focus(), box("TXT_PVP_PL"));
        leave();
        QCOMPARE(focus(), box("TXT_UNITATS_PL"));
        ScriptedDialogs boxes;
        TypeInto(box("TXT_UNITATS_PL"), "2");
        leave();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(storedLines(1),
                 QStringList{"1|TAULA|Taula de roure|80.00|2.00|21.00|0.00|100.00|121.00|0.00|"
                             "25.00|200.00|242.00|40.00|0.00"});
        QCOMPARE(storedFooter(1), QStringList{"GN|21.00|0.00|200.00|42.00|0.00|242.00"});
        QCOMPARE(box("TXT_IMPORT_PC")->text(), QString("242,00"));
        // The grid shows the new line as its current row.
        QCOMPARE(editor()->RecordsetLinies()->recordCount(), 1);
        QCOMPARE(editor()->RecordsetLinies()->value("LIN_PL").toInt(), 1);
        QCOMPARE(editor()->RecordsetPeu()->recordCount(), 1);
        // Cleared for the next line.
        QCOMPARE(panel({"TXT_ARTICLE_PL", "TXT_DESCRIPCIO_PL", "TXT_COST_PL", "TXT_DTE_ART",
                        "TXT_DESCOMPTE_PL", "TXT_PREU_UNITARI_PL", "TXT_PVP_PL", "TXT_UNITATS_PL",
                        "TXT_IVA_ART"}),
                 (QStringList{"", "", "0", "0", "0", "0", "0", "1", "0"}));
        QTRY_COMPARE(focus(), box("TXT_ARTICLE_PL"));
        // The quote has lines: its customer is fixed.
        QVERIFY(!editor()->findChild<QWidget*>("CMB_CLIENT_DESC_PC")->isEnabled());
        QVERIFY(!EntradaBloquejada());
        QVERIFY(!TransaccioOberta());
    }

    // After the article and the discount (100.00 net, 121.00 gross at 21 %),
    // one box typed and left prices the others.
    void priceBoxes_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("typedBox");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("prices"); // cost, discount, net, gross
        // The discount prices from the article's list price; it stays the
        // net unit price, and the discount goes to the amount.
        QTest::newRow("a line discount") << "A0001"
                                         << "TXT_DESCOMPTE_PL"
                                         << "10" << QStringList{"80,00", "10", "100,00", "121,00"};
        QTest::newRow("the net price") << "A0001"
                                       << "TXT_PREU_UNITARI_PL"
                                       << "50" << QStringList{"80,00", "0,00000", "50", "60,50"};
        QTest::newRow("the gross price")
            << "A0001"
            << "TXT_PVP_PL"
            << "60,5" << QStringList{"80,00", "0,00000", "50,00", "60,5"};
        QTest::newRow("with surcharge") << "B0002"
                                        << "TXT_DESCOMPTE_PL"
                                        << "0" << QStringList{"80,00", "0", "100,00", "126,20"};
        QTest::newRow("without VAT") << "C0003"
                                     << "TXT_DESCOMPTE_PL"
                                     << "0" << QStringList{"80,00", "0", "100,00", "100,00"};
    }
    void priceBoxes() {
        QFETCH(QString, customer);
        QFETCH(QString, typedBox);
        QFETCH(QString, typed);
        QFETCH(QStringList, prices);
        addQuote(1, customer);
        open(1);
        enterArticle("TAULA");
        typeInto("TXT_DESCOMPTE_PL", "0");
        typeInto("TXT_PREU_UNITARI_PL", "100");
        typeInto(typedBox.toLatin1().constData(), typed);
        typeInto("TXT_UNITATS_PL", "1");
        QCOMPARE(panel(kPrices), prices);
    }

    // Leaving the net price without a change prices nothing.
    void anUnchangedNetPriceIsLeftAlone() {
        addQuote(1, "A0001");
        open(1);
        enterArticle("TAULA");
        typeInto("TXT_DESCOMPTE_PL", "0");
        typeInto("TXT_PREU_UNITARI_PL", "100,00");
        box("TXT_PVP_PL")->setText("7");
        typeInto("TXT_UNITATS_PL", "1");
        QCOMPARE(box("TXT_PVP_PL")->text(), QString("7"));
    }

    // A free-text line keeps the net price typed; a price of a tenth of a
    // cent is written rounded to the cent.
    void aFreeTextLine() {
        addQuote(1, "A0001");
        open(1);
        enterArticle("VAR");
        QCOMPARE(panel({"TXT_DESCRIPCIO_PL", "TXT_COST_PL", "TXT_DTE_ART", "TXT_IVA_ART"}),
                 (QStringList{"Descripció Manual", "0,00", "0,00000", "GN"}));
        typeInto("TXT_PREU_UNITARI_PL", "12");
        typeInto("TXT_DESCOMPTE_PL", "0");
        box("TXT_PREU_UNITARI_PL")->setFocus();
        QTest::qWait(0);
        QCOMPARE(box("TXT_PREU_UNITARI_PL")->text(), QString("12,00"));
        // The point key types a comma.
        TypeInto(box("TXT_PREU_UNITARI_PL"), "10.006");
        QCOMPARE(box("TXT_PREU_UNITARI_PL")->text(), QString("10,006"));
        typeInto("TXT_UNITATS_PL", "1");
        QCOMPARE(box("TXT_PVP_PL")->text(), QString("12,11"));
        leave();
        QCOMPARE(storedLines(1),
                 QStringList{"1|VAR|Descripció Manual|0.00|1.00|21.00|0.00|10.01|12.11|0.00|"
                             "0.00|10.01|12.11|10.01|0.00"});
    }

    void anUnknownArticleKeepsTheFocus() {
        addQuote(1, "A0001");
        open(1);
        enterArticle("NOHIES");
        QCOMPARE(box("TXT_DESCRIPCIO_PL")->text(), QString("???"));
        QCOMPARE(focus(), box("TXT_ARTICLE_PL"));
    }

    void units_data() {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("units");
        QTest::addColumn<QStringList>("lines"); // article|units|net
        QTest::addColumn<bool>("focusStays");
        QTest::newRow("two") << "TAULA"
                             << "2" << QStringList{"TAULA|2.00|200.00"} << false;
        QTest::newRow("none") << "TAULA"
                              << "0" << QStringList{"TAULA|0.00|0.00"} << false;
        QTest::newRow("negative") << "TAULA"
                                  << "-1" << QStringList{"TAULA|-1.00|-100.00"} << false;
        QTest::newRow("not a number") << "TAULA"
                                      << "abc" << QStringList{} << true;
        QTest::newRow("no article") << ""
                                    << "3" << QStringList{} << false;
    }
    void units() {
        QFETCH(QString, article);
        QFETCH(QString, units);
        QFETCH(QStringList, lines);
        QFETCH(bool, focusStays);
        addQuote(1, "A0001");
        open(1);
        if (!article.isEmpty())
            enterArticle(article);
        typeInto("TXT_DESCRIPCIO_PL", "Text");
        typeInto("TXT_DESCOMPTE_PL", "0");
        typeInto("TXT_UNITATS_PL", units);
        leave();
        QCOMPARE(
            StoredRows("SELECT ARTICLE_PL, UNITATS_PL, IMPORT_NET_PL FROM PRESSUPOSTLIN", {}, 1),
            lines);
        QCOMPARE(focus() == box("TXT_UNITATS_PL"), focusStays);
        // Left, the panel is cleared whether a line was written or not.
        QCOMPARE(box("TXT_DESCRIPCIO_PL")->text(), focusStays ? QString("Text") : QString());
    }

    // A quote marked OK that gets a new line is open again.
    void aNewLineOpensTheQuote() {
        addQuote(1, "A0001");
        open(1);
        {
            const QSignalBlocker quiet(editor()->findChild<QCheckBox*>("CHK_ESTAT_PC"));
            editor()->findChild<QCheckBox*>("CHK_ESTAT_PC")->setChecked(true);
        }
        enterArticle("VAR");
        typeInto("TXT_PREU_UNITARI_PL", "5");
        typeInto("TXT_UNITATS_PL", "1");
        leave();
        QCOMPARE(storedLines(1).size(), 1);
        QVERIFY(!editor()->findChild<QCheckBox*>("CHK_ESTAT_PC")->isChecked());
    }

    // A VAT type that does not exist, or a VAT % without a type for the
    // footer: the line and the footer are undone together, input is free
    // and one box shows, OK only and no icon.
    void aFailedLineIsUndone_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("article");
        QTest::newRow("the article's VAT type is gone") << "A0001"
                                                        << "ESTRANY";
        QTest::newRow("no VAT type of 0 % for the footer") << "C0003"
                                                           << "TAULA";
    }
    void aFailedLineIsUndone() {
        QFETCH(QString, customer);
        QFETCH(QString, article);
        Connexio.execute("DELETE FROM IVAS WHERE CODI_IVA = 'EX'");
        addQuote(1, customer);
        addStoredLine(1);
        open(1);
        const QStringList lines = storedLines(1);
        const QStringList footer = storedFooter(1);
        enterArticle(article);
        typeInto("TXT_DESCOMPTE_PL", "0");
        typeInto("TXT_UNITATS_PL", "2");
        ScriptedDialogs boxes;
        leave();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("13 - Type mismatch"));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::None);
        QCOMPARE(boxes.last().buttons, dialogs::Ok);
        QCOMPARE(storedLines(1), lines);
        QCOMPARE(storedFooter(1), footer);
        QCOMPARE(editor()->RecordsetLinies()->recordCount(), 1);
        QCOMPARE(editor()->RecordsetPeu()->recordCount(), 1);
        QCOMPARE(box("TXT_IMPORT_PC")->text(), QString("12,10"));
        QCOMPARE(box("TXT_ARTICLE_PL")->text(), QString());
        QVERIFY(!EntradaBloquejada());
        QVERIFY(!TransaccioOberta());
    }
};

QTEST_MAIN(TestNovaLiniaPressupost)
#include "tst_novaliniapressupost.moc"
