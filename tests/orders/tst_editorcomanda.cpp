// Engines: SQLite and PostgreSQL
// The order editor opened as the order list opens it, the order's lock taken
// first: its state rules, its lines grid, a number never confirmed, the
// payment-carrier box and button, and the complete mark and footer set by the
// order rules. What it shares with the quote, delivery-note and invoice
// editors, and the re-pricing for a new customer it shares with the quote
// editor, are tested over the kinds (sales_lines/tst_editordocument).
#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/Control_Interface.h"
#include "orders/F_Comanda.h"
#include "orders/rules/M_Comandes.h"
#include "payments/rules/M_Pagaments.h"
#include "platform/twips.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "support/DocumentWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

const QString kFirm = QStringLiteral("0000000001");

void addOrder(int number, const QString& customer = {}, int complete = 0) {
    AddEditorHeader(TaulesComanda, kFirm, number, customer, complete);
}

// A line at 21 % VAT, no surcharge, its gross amount its net.
void addLine(int number, int line, double net, double units = 1, double served = 0) {
    Connexio.execute("INSERT INTO COMANDALIN (NUMALB_CL, EMPRESA_CL, LIN_CL, ARTICLE_CL, "
                     "DESCRIPCIO_CL, PREU_UNITARI_CL, UNITATS_CL, PORC_IVA_CL, PORC_RE_CL, "
                     "IMPORT_NET_CL, DTE_CL, PVP_CL, SERVIDES_CL, COST_CL, PORC_MARGE_CL, "
                     "MARGE_CL, IMPORT_BRUT_CL) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, 21, 0, ?, 0, ?, ?, 0, 0, 0, ?)",
                     {number, kFirm, line, QStringLiteral("VAR"),
                      QStringLiteral("Línia %1").arg(line), net / units, units, net, net / units,
                      served, net});
}

QVariant header(int number, const char* column) {
    return StoredHeader(TaulesComanda, kFirm, number, column);
}

// Who holds the order's lock: "EQUIP-A" (this workstation), "EQUIP-B" or none.
QString lockHolder(int number) {
    return LockHolders("P", kFirm, number).value(0);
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

const char* const kHeaderBoxes[] = {"TXT_NUMALB_CC", "CMB_CLIENT_DESC_CC", "CHK_IVA_CC",
                                    "CHK_RE_CC"};

} // namespace

class TestEditorComanda : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    // As the order list opens it: the lock taken, the window shown on the
    // number, opened as said, and, once active, its activation run.
    static F_Comanda* open(int number, Obertura obertura = Obertura::Edicio) {
        return OpenEditor<F_Comanda>("P", number, obertura);
    }
    static void close() {
        QPointer<F_Comanda> alive(editor());
        QTest::mouseClick(control<QPushButton>("B_Exit"), Qt::LeftButton);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
    }
    // The customer picker's pick, which makes the number box editable.
    static void pickCustomer(const QString& nif) {
        PickNewCustomer("F_COMANDA;CMB_CLIENT_DESC_CC", nif, box("TXT_NUMALB_CC"));
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        AddEditorCustomers();
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    // The state rules at activation and after a header save: with lines the
    // number, customer and VAT boxes are fixed; the customer button stays
    // while nothing is served and the order is not complete.
    void stateRules_data() {
        QTest::addColumn<int>("lines"); // 0 none, 1 nothing served, 2 some served
        QTest::addColumn<int>("complete");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("boxes");
        QTest::addColumn<bool>("customerButton");
        QTest::addColumn<bool>("panel");
        QTest::newRow("no lines") << 0 << 0 << "M" << true << true << true;
        QTest::newRow("no lines, right S") << 0 << 0 << "S" << false << false << true;
        QTest::newRow("nothing served") << 1 << 0 << "M" << false << true << true;
        QTest::newRow("nothing served, right S") << 1 << 0 << "S" << false << true << true;
        QTest::newRow("some units served") << 2 << 0 << "M" << false << false << true;
        QTest::newRow("complete") << 1 << -1 << "M" << false << false << false;
        QTest::newRow("no lines, complete") << 0 << -1 << "M" << true << true << false;
        // A read-only user never gets the customer button: a customer change
        // would re-price the lines.
        QTest::newRow("nothing served, right C") << 1 << 0 << "C" << false << false << false;
        QTest::newRow("no lines, right C") << 0 << 0 << "C" << false << false << false;
    }
    void stateRules() {
        QFETCH(int, lines);
        QFETCH(int, complete);
        QFETCH(QString, right);
        QFETCH(bool, boxes);
        QFETCH(bool, customerButton);
        QFETCH(bool, panel);
        Permis_Comandes = right;
        addOrder(4, "A0001", complete);
        if (lines > 0)
            addLine(4, 1, 10, 2, lines > 1 ? 1 : 0);
        open(4);
        const auto check = [&] {
            for (const char* name : kHeaderBoxes)
                QVERIFY2(control(name)->isEnabled() == boxes, name);
            QCOMPARE(control("B_CLIENT")->isEnabled(), customerButton);
            QCOMPARE(!control("FR_NOVA")->isHidden(), panel);
            if (right != "C")
                QCOMPARE(control("B_AMUNT")->isEnabled(), !complete);
            const bool editable = right != "C";
            for (const char* name : {"DT_DATA_CC", "TXT_OBSR_CC", "B_VALORAR", "CHK_ESTAT_CC",
                                     "B_EsborrarLinia", "G_ComLin", "G_ComPeu", "B_Pagaments"})
                QVERIFY2(control(name)->isEnabled() == editable, name);
        };
        check();
        if (QTest::currentTestFailed() || right == "C")
            return;
        // A header save applies the same rules again.
        control<QCheckBox>("CHK_ESTAT_CC")->setFocus();
        editor()->DesarCapcalera();
        check();
    }

    // Lines with served units are light green; the column "Servides" shows
    // them. The footer's view.
    void theLinesGrid() {
        addOrder(5, "A0001");
        addLine(5, 1, 100);
        addLine(5, 2, 1234.5, 3, 1);
        open(5);
        auto* lines = control<platform::DataGrid>("G_ComLin");
        QCOMPARE(lines->columnCaption(12), QString("Servides"));
        QCOMPARE(lines->columnCaption(10), QString("DTE"));
        for (int hidden : {0, 1, 7, 8, 11, 13, 16})
            QVERIFY(lines->isColumnHidden(hidden));
        QCOMPARE(lines->model()->index(0, 12).data().toString(), QString("0,00"));
        QCOMPARE(lines->model()->index(1, 12).data().toString(), QString("1,00"));
        const auto background = [lines](int row) {
            return lines->model()->index(row, 3).data(Qt::BackgroundRole).value<QColor>();
        };
        QVERIFY(!background(0).isValid());
        QCOMPARE(background(1), QColor(0xC0, 0xFF, 0xC0));
    }

    void translated_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("served");
        QTest::addColumn<QString>("gross");
        QTest::newRow("Catalan") << 0 << "Comanda"
                                 << "Servides"
                                 << "Import Brut";
        QTest::newRow("Spanish") << 1 << "Pedido"
                                 << "Servidas"
                                 << "Importe Bruto";
        QTest::newRow("English") << 2 << "Order"
                                 << "Served"
                                 << "Gross Amount";
    }
    void translated() {
        QFETCH(int, language);
        QFETCH(QString, caption);
        QFETCH(QString, served);
        QFETCH(QString, gross);
        IdiomaActual = language;
        addOrder(1, "A0001");
        open(1);
        QCOMPARE(editor()->windowTitle(), caption);
        QCOMPARE(control<QLabel>("L_NUMALB_CC")->text(), caption);
        QCOMPARE(control<QLabel>("L_IMPORT_CC")->text(), gross);
        QCOMPARE(control<platform::DataGrid>("G_ComLin")->columnCaption(12), served);
    }

    // A number typed and never confirmed (the window closed from its frame
    // while the box has the focus) is dropped: the order closes under its
    // own number, touching no other order.
    void aNumberNotConfirmedIsDropped() {
        addOrder(1, "A0001");
        addLine(1, 1, 10);
        addOrder(3, "A0001");
        open(1, Obertura::Nou);
        pickCustomer("A0001");
        // Left to the combo, which the picker focused; back to the number.
        box("TXT_NUMALB_CC")->setEnabled(true);
        box("TXT_NUMALB_CC")->setText("3");
        ScriptedDialogs boxes;
        CloseNow(editor());
        QCOMPARE(boxes.count(), 0);
        QVERIFY(header(1, "NUMALB_CC").isValid());
        QVERIFY(header(3, "NUMALB_CC").isValid());
        QCOMPARE(lockHolder(1), QString());
        QCOMPARE(lockHolder(3), QString());
    }

    // The payment rules write the flag into the header, and the window shows
    // it once told, keeping the remarks typed and not saved; its next save
    // stores them and leaves the flag as the rules wrote it.
    void thePaymentFlagIsTheRules() {
        addOrder(8, "A0001");
        addLine(8, 1, 10);
        open(8);
        TypeInto(box("TXT_OBSR_CC"), "Amb bestreta");
        FixarFlag_Pagament("P", 8, -1);
        QCOMPARE(header(8, "PAGAMENT_CC").toInt(), -1);
        QVERIFY(control<QCheckBox>("CHK_PAGAMENT_CC")->isChecked());
        QCOMPARE(box("TXT_OBSR_CC")->text(), QString("Amb bestreta"));
        QVERIFY(header(8, "OBSR_CC").toString().isEmpty());
        ScriptedDialogs boxes;
        editor()->B_Actualitzacio();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(header(8, "OBSR_CC").toString(), QString("Amb bestreta"));

        {
            Transaccio transaccio;
            FixarFlag_Pagament("P", 8, 0);
            QVERIFY(control<QCheckBox>("CHK_PAGAMENT_CC")->isChecked());
            transaccio.commit();
        }
        QVERIFY(!control<QCheckBox>("CHK_PAGAMENT_CC")->isChecked());
        close();
        QCOMPARE(header(8, "PAGAMENT_CC").toInt(), 0);
        QCOMPARE(header(8, "OBSR_CC").toString(), QString("Amb bestreta"));
    }

    // An order that does not carry its chain's payments refuses the payments
    // button, in Catalan whatever the language.
    void thePaymentsButtonRefuses() {
        IdiomaActual = 2;
        addOrder(12, "A0001");
        open(12);
        ScriptedDialogs boxes;
        QTest::mouseClick(control<QPushButton>("B_Pagaments"), Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Aquesta Comanda no pot tenir pagaments!"));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
    }

    // The opening the payments lists and the customer's payments tab use:
    // the lock and the editor, opened for editing; an order open elsewhere gives the
    // lock box and no editor; an editor already open keeps its order and
    // says so.
    void openedFromAnotherWindow() {
        addOrder(13, "A0001");
        addLine(13, 1, 10);
        addOrder(14, "A0001");
        addLine(14, 1, 10);
        QVERIFY(Bloquejar_Document("P", kFirm, "14", stations_->b()));
        ScriptedDialogs boxes;
        Editar_Comanda(14);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("1010-Document en ús!"));
        QVERIFY(!editor());
        QCOMPARE(lockHolder(14), QString("EQUIP-B"));

        Editar_Comanda(13);
        QVERIFY(editor());
        QVERIFY(editor()->ModeObertura() == Obertura::Edicio);
        QCOMPARE(editor()->NumeroDesat(), 13);
        QCOMPARE(lockHolder(13), QString("EQUIP-A"));
        Editar_Comanda(14);
        QCOMPARE(editor()->NumeroDesat(), 13);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, QString("La finestra ja té obert un altre document: tanca'l "
                                            "abans d'obrir-ne un altre."));
        close();
        QCOMPARE(lockHolder(13), QString());
    }

    // The order rules write the order's header, and the window showing the
    // order reads it once told: the complete mark in its "OK?" box, with the
    // state rules, and the footer rebuild's total and footer grid after the
    // commit. A window on another order is left alone.
    void theWindowShowsWhatTheOrderRulesWrite() {
        addOrder(9, "A0001");
        addLine(9, 1, 100, 2, 2);
        addOrder(10, "A0001");
        addLine(10, 1, 50, 1, 1);
        open(9);
        QVERIFY(!control("FR_NOVA")->isHidden());
        ActualitzarEstat_Comanda(9, kFirm);
        QCOMPARE(header(9, "ESTAT_CC").toInt(), -1);
        QVERIFY(control<QCheckBox>("CHK_ESTAT_CC")->isChecked());
        QVERIFY(control("FR_NOVA")->isHidden());
        QVERIFY(!control("B_AMUNT")->isEnabled());
        ActualitzarEstat_Comanda(10, kFirm);
        QCOMPARE(header(10, "ESTAT_CC").toInt(), -1);

        {
            Transaccio transaccio;
            RecalcularPeu_Comanda(9, kFirm);
            QCOMPARE(editor()->RecordsetPeu()->recordCount(), 0);
            transaccio.commit();
        }
        QCOMPARE(box("TXT_IMPORT_CC")->text(), QString("121,00"));
        QCOMPARE(editor()->RecordsetPeu()->recordCount(), 1);
        {
            Transaccio transaccio;
            RecalcularPeu_Comanda(10, kFirm);
            transaccio.commit();
        }
        QCOMPARE(box("TXT_IMPORT_CC")->text(), QString("121,00"));
        QCOMPARE(header(10, "IMPORT_CC").toDouble(), 60.5);

        close();
        QCOMPARE(header(9, "ESTAT_CC").toInt(), -1);
        QCOMPARE(header(9, "IMPORT_CC").toDouble(), 121.0);
    }

    // The order rules store the complete mark inside a transaction that is
    // then rolled back: the window hears nothing, its box shows the stored
    // state throughout, and the next header save keeps it. A failed command
    // shows the stored state again too.
    void aRolledBackStateIsNotSaved() {
        addOrder(9, "A0001");
        addLine(9, 1, 100, 2, 1);
        open(9);
        auto* ok = control<QCheckBox>("CHK_ESTAT_CC");
        QVERIFY(!ok->isChecked());
        {
            Transaccio transaccio;
            Connexio.execute("UPDATE COMANDALIN SET SERVIDES_CL = 2 WHERE NUMALB_CL = 9");
            ActualitzarEstat_Comanda(9, kFirm);
            QVERIFY(!ok->isChecked());
            QVERIFY(!control("FR_NOVA")->isHidden());
        }
        QVERIFY(!ok->isChecked());
        QVERIFY(!control("FR_NOVA")->isHidden());
        editor()->DesarCapcalera();
        QCOMPARE(header(9, "ESTAT_CC").toInt(), 0);

        // Stored complete, the box ticked by hand off, a failed command
        // shows it ticked again.
        Connexio.execute("UPDATE COMANDACAP SET ESTAT_CC = -1 WHERE NUMALB_CC = 9");
        ok->setChecked(false);
        editor()->Rellegir(editor()->ImportMostrat());
        QVERIFY(ok->isChecked());
        close();
        QCOMPARE(header(9, "ESTAT_CC").toInt(), -1);
    }

    // The remarks open with their text selected; the entry panel lays its
    // boxes out as the order's design does, every caption on its top row.
    void theRemarksAndThePanelsLayout() {
        addOrder(9, "A0001");
        Connexio.execute("UPDATE COMANDACAP SET OBSR_CC = 'Porta blava' WHERE NUMALB_CC = 9");
        open(9);
        QCOMPARE(box("TXT_OBSR_CC")->selectedText(), QString("Porta blava"));
        const std::tuple<const char*, int, int, int> places[] = {
            {"TXT_ARTICLE_CL", 360, 480, 1695},   {"TXT_DESCRIPCIO_CL", 2160, 480, 6015},
            {"TXT_COST_CL", 2160, 840, 1335},     {"TXT_DTE_ART", 4080, 840, 855},
            {"TXT_DESCOMPTE_CL", 5400, 840, 855}, {"TXT_PREU_UNITARI_CL", 8280, 480, 1695},
            {"TXT_PVP_CL", 8280, 840, 1695},      {"TXT_UNITATS_CL", 10080, 480, 975},
            {"B_ARTICLESM", 360, 240, 375},       {"L_ARTICLE_CL", 720, 240, 1335},
            {"L_DESCRIPCIO_CL", 2160, 240, 1695}, {"L_DTE_ART", 3960, 240, 1215},
            {"L_DESCOMPTE_CL", 5280, 240, 1215},  {"L_PREU_UNITARI_CL", 8280, 240, 1695},
            {"L_UNITATS_CL", 10080, 240, 975}};
        for (const auto& [name, left, top, width] : places) {
            const QRect g = control(name)->geometry();
            QCOMPARE((QList<int>{platform::twips(g.x()), platform::twips(g.y()),
                                 platform::twips(g.width())}),
                     (QList<int>{platform::twips(platform::pixels(left)),
                                 platform::twips(platform::pixels(top)),
                                 platform::twips(platform::pixels(width))}));
        }
        QVERIFY(control("TXT_PORC_MARGE_CL")->isHidden());
    }
};

QTEST_MAIN(TestEditorComanda)
#include "tst_editorcomanda.moc"
