// Engines: SQLite and PostgreSQL
// The quote's customer: chosen in the combo or through the customer list,
// its VAT and surcharge flags copied into the header, and every line
// re-priced with the footer rebuilt, all of it or nothing. The re-pricing's
// figures are tested over the quote and order editors
// (sales_lines/tst_editordocument).
#include "core/Bloquejos.h"
#include "core/Funcions_Comuns.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/FuncionsFinestres.h"
#include "partners/F_Client.h"
#include "partners/F_ClientsM.h"
#include "platform_ui/DataCombo.h"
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
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

const QString kFirm = QStringLiteral("0000000001");

// Two customers share a name: the list tells them apart by tax number.
void addCustomers() {
    AddEditorCustomers();
    Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, IVA_CLI, RE_CLI) VALUES "
                     "('C0003', 'Vidal', 0, -1), ('S0001', 'Serra', 0, 0), "
                     "('S0002', 'Serra', -1, -1)");
}

// A reduced-rate article; a free-text line takes the general rate.
void addArticles() {
    Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, DESCOMPTE_ART) "
                     "VALUES ('LLIBRE', 'Llibre', 'RD', 20), ('ESTRANY', 'Estrany', 'ZZ', 0)");
}

void addQuote(int number, const QVariant& customer, const QVariant& name) {
    Connexio.execute("INSERT INTO PRESSUPOSTCAP (NUMALB_PC, EMPRESA_PC, EMP_DESC_PC, DATA_PC, "
                     "CLIENT_PC, CLIENT_DESC_PC, IVA_PC, RE_PC, ESTAT_PC, IMPORT_PC) "
                     "VALUES (?, ?, 'Fusteria Pons', '2026-03-01', ?, ?, -1, 0, 0, 999)",
                     {number, kFirm, customer, name});
}

// A line as an earlier customer left it: its VAT, surcharge and gross amount
// are those of 4 % without surcharge.
void addLine(int number, int line, const QString& article, double price, double units,
             double discount, double net) {
    Connexio.execute(
        "INSERT INTO PRESSUPOSTLIN (NUMALB_PL, EMPRESA_PL, LIN_PL, ARTICLE_PL, DESCRIPCIO_PL, "
        "PREU_UNITARI_PL, UNITATS_PL, PORC_IVA_PL, PORC_RE_PL, IMPORT_NET_PL, DTE_PL, PVP_PL, "
        "ESTAT_PL, COST_PL, PORC_MARGE_PL, MARGE_PL, IMPORT_BRUT_PL, COMANDA_PL, COMANDA_LIN_PL) "
        "VALUES (?, ?, ?, ?, 'Línia', ?, ?, 4, 0, ?, ?, 12.34, 0, 30, 25, 7.5, ?, 0, 0)",
        {number, kFirm, line, article, price, units, net, discount, net * 1.04});
}

// The footer row of the old rates, so that a rebuild shows.
void addOldFooter(int number) {
    Connexio.execute("INSERT INTO PRESSUPOSTPEU (NUMALB_PP, EMPRESA_PP, TIPUS_IVA_PP, "
                     "DESC_IVA_PP, PORC_IVA_PP, PORC_RE_PP, BASE_PP, IVA_PP, RE_PP, IMPORT_PP) "
                     "VALUES (?, ?, 'SR', 'Superreduït', 4, 0, 133.33, 5.33, 0, 138.66)",
                     {number, kFirm});
}

QVariant header(int number, const char* column) {
    return StoredHeader(TaulesPressupost, kFirm, number, column);
}

// Each stored line: VAT %, surcharge %, gross amount, then the columns the
// re-pricing must leave alone: net amount, gross unit price, margin.
QStringList storedLines(int quote) {
    return StoredRows("SELECT PORC_IVA_PL, PORC_RE_PL, IMPORT_BRUT_PL, IMPORT_NET_PL, PVP_PL, "
                      "MARGE_PL FROM PRESSUPOSTLIN WHERE NUMALB_PL = ? ORDER BY LIN_PL",
                      {quote});
}

QStringList storedFooter(int quote) {
    return StoredRows("SELECT TIPUS_IVA_PP, PORC_IVA_PP, PORC_RE_PP, BASE_PP, IVA_PP, RE_PP, "
                      "IMPORT_PP FROM PRESSUPOSTPEU WHERE NUMALB_PP = ? ORDER BY PORC_IVA_PP",
                      {quote}, 1);
}

F_Pressupost* editor() {
    return qobject_cast<F_Pressupost*>(FormulariObert("F_Pressupost"));
}

template <class T = QWidget> T* control(const char* name) {
    return editor()->findChild<T*>(QString::fromLatin1(name));
}

QLineEdit* box(const char* name) {
    return control<QLineEdit>(name);
}

// The tax number the customer window shows.
QString customerShown() {
    return qobject_cast<F_Client*>(FormulariObert("F_Client"))->caixa("TXT_NIF_CLI")->text();
}

platform::DataCombo* combo() {
    return control<platform::DataCombo>("CMB_CLIENT_DESC_PC");
}

QWidget* focus() {
    return QApplication::focusWidget();
}

} // namespace

class TestClientPressupost : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    static F_Pressupost* open(int number) {
        return OpenEditor<F_Pressupost>("PR", number, Obertura::Edicio);
    }

    // The customer button, then a double-click on the customer's row.
    static void pickThroughTheList(const QString& nif) {
        QTest::mouseClick(control<QPushButton>("B_CLIENT"), Qt::LeftButton);
        DoubleClickCustomer(nif);
        QVERIFY(!FormulariCarregat("F_ClientsM"));
        // The pick leaves the focus in the combo; leaving it takes the
        // customer.
        QCOMPARE(focus(), combo());
        QTest::keyClick(combo(), Qt::Key_Tab);
        QTest::qWait(0);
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

    // Leaving the combo always stores the header and re-prices; a text that
    // names no customer leaves the customer the combo remembers.
    void leavingTheCombo_data() {
        QTest::addColumn<bool>("startsWithPons");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("nif");
        QTest::addColumn<QString>("name");
        QTest::newRow("unchanged") << true << "-"
                                   << "A0001"
                                   << "Pons";
        QTest::newRow("the start of another name") << true << "cos"
                                                   << "B0002"
                                                   << "Costa";
        QTest::newRow("a name no customer has") << true << "Zzz"
                                                << "A0001"
                                                << "Pons";
        QTest::newRow("emptied") << true << ""
                                 << "A0001"
                                 << "Pons";
        QTest::newRow("a new quote left empty") << false << ""
                                                << ""
                                                << "";
    }
    void leavingTheCombo() {
        QFETCH(bool, startsWithPons);
        QFETCH(QString, typed);
        QFETCH(QString, nif);
        QFETCH(QString, name);
        if (startsWithPons)
            addQuote(3, "A0001", "Pons");
        else
            addQuote(3, {}, {});
        open(3);
        combo()->setFocus();
        if (typed != "-") {
            combo()->lineEdit()->selectAll();
            if (typed.isEmpty())
                QTest::keyClick(combo(), Qt::Key_Backspace);
            else
                QTest::keyClicks(combo(), typed);
        }
        ScriptedDialogs boxes;
        // To the completion list when it shows, as the user's key goes.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
        QTest::qWait(0);
        QTRY_COMPARE(box("TXT_CLIENT_PC")->text(), nif);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(combo()->currentText(), name);
        QCOMPARE(header(3, "CLIENT_PC").toString(), nif);
        QCOMPARE(header(3, "CLIENT_PC").isNull(), nif.isEmpty());
        QCOMPARE(header(3, "CLIENT_DESC_PC").toString(), name);
        QCOMPARE(header(3, "CLIENT_DESC_PC").isNull(), name.isEmpty());
        QCOMPARE(control<QCheckBox>("CHK_IVA_PC")->isChecked(), !nif.isEmpty());
        QCOMPARE(control<QCheckBox>("CHK_RE_PC")->isChecked(), nif == "B0002");
        // A quote without lines: the rebuild finds nothing and the total is 0.
        QCOMPARE(box("TXT_IMPORT_PC")->text(), QString("0,00"));
    }

    void enterGoesToTheObservations() {
        addQuote(3, "A0001", "Pons");
        open(3);
        combo()->setFocus();
        QTest::keyClick(combo(), Qt::Key_Return);
        QCOMPARE(focus(), box("TXT_OBSR_PC"));
        QTRY_COMPARE(box("TXT_IMPORT_PC")->text(), QString("0,00"));
    }

    // Two customers named alike: the one picked is the one taken, and the
    // number box of a new quote turns editable; the list may be open from the
    // menu already.
    void theListPicksByTaxNumber_data() {
        QTest::addColumn<QString>("nif");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("surcharge");
        QTest::addColumn<bool>("listOpenAlready");
        QTest::newRow("the first of two of one name") << "S0001"
                                                      << "Serra" << false << false;
        QTest::newRow("the second of two of one name") << "S0002"
                                                       << "Serra" << true << false;
        QTest::newRow("another name") << "C0003"
                                      << "Vidal" << true << false;
        QTest::newRow("list open from the menu") << "S0002"
                                                 << "Serra" << true << true;
    }
    void theListPicksByTaxNumber() {
        QFETCH(QString, nif);
        QFETCH(QString, name);
        QFETCH(bool, surcharge);
        QFETCH(bool, listOpenAlready);
        addQuote(4, {}, {});
        if (listOpenAlready)
            ObrirFormulari<F_ClientsM>();
        open(4);
        QVERIFY(box("TXT_NUMALB_PC")->isReadOnly());
        pickThroughTheList(nif);
        QVERIFY(box("TXT_NUMALB_PC")->isEnabled());
        QVERIFY(!box("TXT_NUMALB_PC")->isReadOnly());
        QVERIFY(combo()->isEnabled());
        QCOMPARE(box("TXT_CLIENT_PC")->text(), nif);
        QCOMPARE(combo()->currentText(), name);
        QCOMPARE(header(4, "CLIENT_PC").toString(), nif);
        QCOMPARE(control<QCheckBox>("CHK_RE_PC")->isChecked(), surcharge);
        // The panel shows once the quote has a customer.
        QVERIFY(!control("FR_NOVA")->isHidden());
    }

    // The quote the list was opened for is closed before the pick: the
    // double-click opens the customer, the list staying; closed, the next
    // list from the menu opens customers as well.
    void aPickForAClosedQuoteOpensTheCustomer() {
        addQuote(4, {}, {});
        open(4);
        QTest::mouseClick(control<QPushButton>("B_CLIENT"), Qt::LeftButton);
        CloseNow(editor());
        DoubleClickCustomer("S0001");
        QVERIFY(FormulariCarregat("F_ClientsM"));
        QVERIFY(FormulariCarregat("F_Client"));
        QCOMPARE(customerShown(), QString("S0001"));
        CloseNow(FormulariObert("F_Client"));
        CloseNow(FormulariObert("F_ClientsM"));
        ObrirFormulari<F_ClientsM>();
        DoubleClickCustomer("S0001");
        QVERIFY(FormulariCarregat("F_Client"));
        QCOMPARE(customerShown(), QString("S0001"));
    }

    // The list's filter ends the pick: a double-click then opens the
    // customer and leaves the quote as it was.
    void afterTheFilterADoubleClickOpensTheCustomer() {
        addQuote(4, {}, {});
        open(4);
        QTest::mouseClick(control<QPushButton>("B_CLIENT"), Qt::LeftButton);
        QWidget* list = FormulariObert("F_ClientsM");
        QTest::mouseClick(list->findChild<QPushButton*>("B_Filtre"), Qt::LeftButton);
        DoubleClickCustomer("S0001");
        QVERIFY(FormulariCarregat("F_Client"));
        QCOMPARE(customerShown(), QString("S0001"));
        QCOMPARE(box("TXT_CLIENT_PC")->text(), QString());
    }

    // Closing the window straight after a pick takes the customer first.
    void closingTakesAPickedCustomer() {
        addQuote(9, "S0001", "Serra");
        addLine(9, 1, "LLIBRE", 50, 2.5, 20, 100);
        open(9);
        QTest::mouseClick(control<QPushButton>("B_CLIENT"), Qt::LeftButton);
        DoubleClickCustomer("B0002");
        QCOMPARE(focus(), combo());
        CloseNow(editor());
        QCOMPARE(header(9, "CLIENT_PC").toString(), QString("B0002"));
        QCOMPARE(header(9, "CLIENT_DESC_PC").toString(), QString("Costa"));
        QCOMPARE(header(9, "RE_PC").toInt(), -1);
        QCOMPARE(header(9, "IMPORT_PC").toDouble(), 111.4);
        QCOMPARE(storedLines(9), QStringList{"10.00|1.40|111.40|100.00|12.34|7.50"});
    }

    // A line whose article's VAT type is gone fails the re-pricing: every
    // line and the footer stay as stored, the total too.
    void aFailedRepricingIsUndone() {
        addQuote(8, "S0001", "Serra");
        addLine(8, 1, "LLIBRE", 50, 2.5, 20, 100);
        addLine(8, 2, "ESTRANY", 33.33, 1, 0, 33.33);
        addOldFooter(8);
        open(8);
        const QStringList lines = storedLines(8);
        const QStringList footer = storedFooter(8);
        ScriptedDialogs boxes;
        pickThroughTheList("B0002");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("13 - Type mismatch"));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(storedLines(8), lines);
        QCOMPARE(storedFooter(8), footer);
        QCOMPARE(box("TXT_IMPORT_PC")->text(), QString("999,00"));
        QCOMPARE(editor()->RecordsetLinies()->recordCount(), 2);
        QCOMPARE(editor()->RecordsetPeu()->recordCount(), 1);
        // The header was stored before the re-pricing began.
        QCOMPARE(header(8, "CLIENT_PC").toString(), QString("B0002"));
        QVERIFY(!TransaccioOberta());
    }
};

QTEST_MAIN(TestClientPressupost)
#include "tst_clientpressupost.moc"
