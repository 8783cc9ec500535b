// Engines: SQLite and PostgreSQL
// The invoice editor opened as its list opens it, the invoice's lock taken
// first: its header and grids, the state rules of typed lines and of an
// invoice made from delivery notes, the gap button, the change of number under
// the lock (all or nothing, never for an invoice with payments), the
// payment-flag box and the closing that deletes an invoice with neither lines
// nor payments.
#include "core/Bloquejos.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/FuncionsFinestres.h"
#include "invoices/F_Factura.h"
#include "invoices/rules/M_Factures.h"
#include "payments/rules/M_Pagaments.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "support/DocumentWindows.h"
#include "support/ListDeletion.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace dialogs = platform::dialogs;

namespace {

const QString kFirm = QStringLiteral("0000000001");
const QString kNew = QStringLiteral("F_FACTURESM;NEW");
const QString kEdit = QStringLiteral("F_FACTURESM;EDIT");

void addInvoice(int number, const QString& customer = {}, double amount = 0) {
    const bool none = customer.isEmpty();
    AddHeaderRow(TaulesFactura, kFirm, number,
                 {{"CLIENT", none ? QVariant() : QVariant(customer)},
                  {"CLIENT_DESC", none ? QVariant() : QVariant(QStringLiteral("Pons"))},
                  {"IVA", -1},
                  {"RE", 0},
                  {"IMPORT", amount}});
}

void addLine(int number, int line) {
    Connexio.execute("INSERT INTO FACTURALIN (NUMALB_FL, EMPRESA_FL, LIN_FL, ARTICLE_FL, "
                     "DESCRIPCIO_FL, PREU_UNITARI_FL, UNITATS_FL, PORC_IVA_FL, IMPORT_NET_FL) "
                     "VALUES (?, ?, ?, 'VAR', ?, 10, 2, 21, 20)",
                     {number, kFirm, line, QStringLiteral("Línia %1").arg(line)});
}

// A delivery note of the firm invoiced into that invoice.
void addNote(int note, int invoice, const QString& firm = kFirm) {
    Connexio.execute("INSERT INTO ALBARACAP (NUMALB_AC, EMPRESA_AC, DATA_AC, ESTAT_AC, "
                     "NUMFAC_AC) VALUES (?, ?, '2026-03-01', -1, ?)",
                     {note, firm, QString::number(invoice)});
}

QVariant header(int number, const char* column) {
    return StoredHeader(TaulesFactura, kFirm, number, column);
}

QString lockHolder(int number) {
    return LockHolders("F", kFirm, number).value(0);
}

F_Factura* editor() {
    return qobject_cast<F_Factura*>(FormulariObert("F_Factura"));
}

template <class T = QWidget> T* control(const char* name) {
    auto* found = editor()->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

QLineEdit* box(const char* name) {
    return control<QLineEdit>(name);
}

void choose(const char* option) {
    auto* button = control<QRadioButton>(option);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void click(const char* button) {
    QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
}

} // namespace

class TestEditorFactura : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    // As the invoice list opens it: number and context set, the lock taken,
    // the window shown and activated.
    static F_Factura* open(int number, const QString& context = kEdit) {
        return OpenEditor<F_Factura>("F", number, context);
    }
    static void close() { CloseAndCheckGone(editor()); }
    // The customer picker's pick, which makes the number box editable.
    static void pickCustomer(const QString& nif) {
        PickNewCustomer("F_FACTURA;CMB_CLIENT_DESC_FC", nif, box("TXT_NUMALB_FC"));
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        AddEditorCustomers();
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    // A new invoice without customer: no entry panel, the focus on its
    // number; no "OK?" box, the payment flag hidden; the header shows the
    // stored row and the total formatted, and saves it back.
    void aNewInvoiceWaitsForItsCustomer() {
        addInvoice(1, {}, 1234.5);
        open(1, kNew);
        QCOMPARE(editor()->windowTitle(), QString("Factura"));
        QCOMPARE(box("TXT_NUMALB_FC")->text(), QString("1"));
        QCOMPARE(box("TXT_EMP_DESC_FC")->text(), QString("Fusteria Pons"));
        QCOMPARE(box("TXT_IMPORT_FC")->text(), QString("1.234,50"));
        QCOMPARE(control<QDateEdit>("DT_DATA_FC")->date(), QDate(2026, 3, 1));
        QVERIFY(control<QGroupBox>("FR_NOVA")->isHidden());
        QVERIFY(control("G_FACTPEU")->isHidden());
        QVERIFY(control<QCheckBox>("CHK_PAGAMENT_FC")->isHidden());
        QVERIFY(!editor()->findChild<QWidget*>("CHK_ESTAT_FC"));
        QVERIFY(!editor()->findChild<QWidget*>("L_ESTAT_FC"));
        QCOMPARE(FocusedWidget(), box("TXT_NUMALB_FC"));
        QCOMPARE(lockHolder(1), QString("EQUIP-A"));
        TypeInto(box("TXT_OBSR_FC"), "Urgent");
        editor()->DesarCapcalera();
        QCOMPARE(header(1, "IMPORT_FC").toDouble(), 1234.5);
        QCOMPARE(header(1, "OBSR_FC").toString(), QString("Urgent"));
    }

    // Without lines the number, customer and VAT boxes and the gap button
    // follow the right "M"; with typed lines they are fixed and the customer
    // button stays; an invoice made from delivery notes fixes the customer
    // button too and takes no new line, also after "Totals" then "Nova Línia".
    void stateRules_data() {
        QTest::addColumn<bool>("lines");
        QTest::addColumn<bool>("fromNotes");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("boxes");
        QTest::addColumn<bool>("customerButton");
        QTest::addColumn<bool>("panel");
        QTest::newRow("no lines") << false << false << "M" << true << true << true;
        QTest::newRow("no lines, right S") << false << false << "S" << false << false << true;
        QTest::newRow("typed lines") << true << false << "M" << false << true << true;
        QTest::newRow("made from notes") << true << true << "M" << false << false << false;
    }
    void stateRules() {
        QFETCH(bool, lines);
        QFETCH(bool, fromNotes);
        QFETCH(QString, right);
        QFETCH(bool, boxes);
        QFETCH(bool, customerButton);
        QFETCH(bool, panel);
        Permis_Factures = right;
        addInvoice(4, "A0001");
        if (lines)
            addLine(4, 1);
        if (fromNotes) {
            addNote(3, 4);
            addNote(7, 4);
        }
        addNote(9, 4, "0000000002"); // another firm's invoice 4
        open(4);
        for (int pass = 0; pass < 2; ++pass) {
            for (const char* name :
                 {"TXT_NUMALB_FC", "CMB_CLIENT_DESC_FC", "CHK_IVA_FC", "CHK_RE_FC", "B_Forats"})
                QVERIFY2(control(name)->isEnabled() == boxes, name);
            QCOMPARE(control("B_CLIENT")->isEnabled(), customerButton);
            QCOMPARE(!control("FR_NOVA")->isHidden(), panel);
            QVERIFY(control("DT_DATA_FC")->isEnabled());
            QVERIFY(control("B_AMUNT")->isEnabled());
            // A header save applies the rights and the same rules again.
            editor()->DesarCapcalera();
        }
        // "Nova Línia" after "Totals" brings the panel back only with the
        // right "M", and never on an invoice made from notes.
        choose("OPT.1");
        QVERIFY(control("FR_NOVA")->isHidden());
        QVERIFY(!control("G_FACTPEU")->isHidden());
        choose("OPT.0");
        QVERIFY(control("G_FACTPEU")->isHidden());
        QCOMPARE(!control("FR_NOVA")->isHidden(), panel && right == "M");
    }

    // The right "C": every editing control and the panel unavailable; the
    // prints, e-mail, the options and "Sortir" still there.
    void consultOnly() {
        Permis_Factures = "C";
        addInvoice(3, "A0001");
        addLine(3, 1);
        open(3);
        for (const char* name :
             {"TXT_NUMALB_FC", "DT_DATA_FC", "CHK_IVA_FC", "CHK_RE_FC", "CMB_CLIENT_DESC_FC",
              "B_CLIENT", "TXT_OBSR_FC", "B_VALORAR", "B_EsborrarLinia", "G_FACTLIN", "G_FACTPEU",
              "B_Pagaments", "B_Forats", "B_AMUNT", "B_AVALL"})
            QVERIFY2(!control(name)->isEnabled(), name);
        QVERIFY(control("FR_NOVA")->isHidden());
        for (const char* name :
             {"B_PRINT_VALORAT", "B_PRINT_NO_VALORAT", "B_EMAIL", "B_Exit", "OPT.0", "OPT.1"})
            QVERIFY2(control(name)->isEnabled(), name);
    }

    void grids() {
        addInvoice(5, "A0001");
        addLine(5, 1);
        addLine(5, 2);
        Connexio.execute("INSERT INTO FACTURAPEU (NUMALB_FP, EMPRESA_FP, TIPUS_IVA_FP, "
                         "DESC_IVA_FP, PORC_IVA_FP, PORC_RE_FP, BASE_FP, IVA_FP, RE_FP, IMPORT_FP) "
                         "VALUES (5, ?, 'RD', 'Reduït', 10, 0, 1, 0.1, 0, 1.1), "
                         "(5, ?, 'GN', 'General', 21, 0, 40, 8.4, 0, 48.4)",
                         {kFirm, kFirm});
        open(5);
        auto* lines = control<platform::DataGrid>("G_FACTLIN");
        QCOMPARE(lines->model()->columnCount(), 16);
        QCOMPARE(lines->model()->rowCount(), 2);
        for (int c = 0; c < 16; ++c)
            QCOMPARE(lines->isColumnHidden(c), QList<int>({0, 1, 7, 8, 12, 15}).contains(c));
        QCOMPARE(lines->columnCaption(11), QString("PVP"));
        QCOMPARE(lines->model()->index(1, 4).data().toString(), QString("Línia 2"));
        choose("OPT.1");
        auto* footer = control<platform::DataGrid>("G_FACTPEU");
        QCOMPARE(footer->model()->index(0, 0).data().toString(), QString("GN"));
        ClickGridHeader(footer, 3);
        QCOMPARE(footer->model()->index(0, 0).data().toString(), QString("RD"));
        QVERIFY(editor()->RecordsetPeu()->sql().endsWith("ORDER BY PORC_IVA_FP"));
    }

    void translated_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("column");
        QTest::newRow("Catalan") << 0 << "Factura"
                                 << "Import Brut"
                                 << "Preu Unitari";
        QTest::newRow("Spanish") << 1 << "Factura"
                                 << "Importe Bruto"
                                 << "Precio Unit.";
        QTest::newRow("English") << 2 << "Invoice"
                                 << "Gross Amount"
                                 << "Unit Price";
    }
    void translated() {
        QFETCH(int, language);
        QFETCH(QString, caption);
        QFETCH(QString, total);
        QFETCH(QString, column);
        IdiomaActual = language;
        addInvoice(1, "A0001");
        open(1);
        QCOMPARE(editor()->windowTitle(), caption);
        QCOMPARE(control<QLabel>("L_NUMALB_FC")->text(), caption);
        QCOMPARE(control<QLabel>("L_IMPORT_FC")->text(), total);
        QCOMPARE(control<platform::DataGrid>("G_FACTLIN")->columnCaption(5), column);
    }

    // The gap button proposes the first free number; leaving the box takes
    // its lock, releases the new invoice's and saves the header under it; the
    // invoice closed without lines goes under that number.
    void theGapButton() {
        for (int n : {1, 2, 4})
            addInvoice(n, "A0001");
        addInvoice(5);
        open(5, kNew);
        pickCustomer("A0001");
        TypeInto(box("TXT_OBSR_FC"), "Obra");
        ScriptedDialogs boxes;
        click("B_Forats");
        QCOMPARE(box("TXT_NUMALB_FC")->text(), QString("3"));
        QCOMPARE(box("TXT_NUMALB_FC")->selectedText(), QString("3"));
        QCOMPARE(FocusedWidget(), box("TXT_NUMALB_FC"));
        // Only proposed: nothing written, no lock taken.
        QVERIFY(!header(3, "NUMALB_FC").isValid());
        QCOMPARE(lockHolder(3), QString());
        TabOut();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(editor()->NumeroDesat(), 3);
        QCOMPARE(lockHolder(3), QString("EQUIP-A"));
        QCOMPARE(lockHolder(5), QString());
        QCOMPARE(header(3, "OBSR_FC").toString(), QString("Obra"));
        QVERIFY(!header(5, "NUMALB_FC").isValid());
        QCOMPARE(editor()->RecordsetLinies()->values().first().toInt(), 3);
        QCOMPARE(control<platform::DataGrid>("G_FACTLIN")->model()->rowCount(), 0);
        close();
        QVERIFY(!header(3, "NUMALB_FC").isValid());
        QCOMPARE(lockHolder(3), QString());
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM FACTURACAP").toInt(), 3);
    }

    // The proposed number taken by the other workstation before the box is
    // left: the invoice keeps its number and its lock.
    void aGapTakenMeanwhile_data() {
        QTest::addColumn<bool>("created"); // else only locked, by its editor
        QTest::addColumn<QString>("shown");
        QTest::newRow("created there") << true << "";
        QTest::newRow("open there") << false << "1010-Document en ús!";
    }
    void aGapTakenMeanwhile() {
        QFETCH(bool, created);
        QFETCH(QString, shown);
        for (int n : {1, 2, 4})
            addInvoice(n, "A0001");
        addInvoice(5);
        open(5, kNew);
        pickCustomer("A0001");
        TypeInto(box("TXT_OBSR_FC"), "Obra");
        click("B_Forats");
        QCOMPARE(box("TXT_NUMALB_FC")->text(), QString("3"));
        if (created)
            stations_->other().execute("INSERT INTO FACTURACAP (NUMALB_FC, EMPRESA_FC) "
                                       "VALUES (3, ?)",
                                       {kFirm});
        else
            QVERIFY(Bloquejar_Document("F", kFirm, "3", stations_->b()));
        ScriptedDialogs boxes;
        TabOut();
        QCOMPARE(boxes.count(), shown.isEmpty() ? 0 : 1);
        if (!shown.isEmpty())
            QCOMPARE(boxes.last().text, shown);
        QCOMPARE(box("TXT_NUMALB_FC")->text(), QString("5"));
        QCOMPARE(editor()->NumeroDesat(), 5);
        QCOMPARE(lockHolder(5), QString("EQUIP-A"));
        QCOMPARE(lockHolder(3), created ? QString() : QString("EQUIP-B"));
        editor()->DesarCapcalera();
        QCOMPARE(header(5, "OBSR_FC").toString(), QString("Obra"));
    }

    // A change of number: the new number's lock first, then the header, then
    // the old lock goes. Refused for a number taken, locked elsewhere, not a
    // number, or an invoice that has payments; 0 is a number like any other.
    void changeOfNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("payments");
        QTest::addColumn<bool>("proForma");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a free number") << "6" << false << false << 6 << "";
        QTest::newRow("the same number") << "1" << false << false << 1 << "";
        QTest::newRow("another invoice's") << "2" << false << false << 1 << "";
        QTest::newRow("locked elsewhere") << "7" << false << false << 1 << "1010-Document en ús!";
        QTest::newRow("an invoice with payments") << "6" << true << false << 1 << "";
        QTest::newRow("letters") << "sis" << false << false << 1 << "13 - Type mismatch";
        QTest::newRow("0, no pro-forma") << "0" << false << false << 0 << "";
        QTest::newRow("0, the pro-forma's") << "0" << false << true << 1 << "";
    }
    void changeOfNumber() {
        QFETCH(QString, typed);
        QFETCH(bool, payments);
        QFETCH(bool, proForma);
        QFETCH(int, number);
        QFETCH(QString, shown);
        addInvoice(1);
        addInvoice(2);
        if (proForma)
            addInvoice(0);
        if (payments)
            AddPayment("F", 1, 10);
        QVERIFY(Bloquejar_Document("F", kFirm, "7", stations_->b()));
        open(1, kNew);
        pickCustomer("A0001");
        ScriptedDialogs boxes;
        TypeInto(box("TXT_NUMALB_FC"), typed);
        TabOut();
        QCOMPARE(boxes.count(), shown.isEmpty() ? 0 : 1);
        if (!shown.isEmpty()) {
            QCOMPARE(boxes.last().text, shown);
            QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        }
        QCOMPARE(editor()->NumeroDesat(), number);
        QCOMPARE(editor()->NumeroDesat(), number);
        QCOMPARE(box("TXT_NUMALB_FC")->text(), QString::number(number));
        QVERIFY(header(number, "NUMALB_FC").isValid());
        QCOMPARE(lockHolder(number), QString("EQUIP-A"));
        if (number != 1)
            QCOMPARE(lockHolder(1), QString());
        QCOMPARE(lockHolder(7), QString("EQUIP-B"));
        boxes.clear();
        close();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(lockHolder(number), QString());
        // Without lines the invoice goes, unless it has payments.
        QCOMPARE(header(number, "NUMALB_FC").isValid(), payments);
        QVERIFY(header(2, "NUMALB_FC").isValid());
    }

    // Closing: an invoice with neither lines nor payments goes; its lock
    // always; a typed number never accepted is not what is saved.
    void closing_data() {
        QTest::addColumn<bool>("lines");
        QTest::addColumn<bool>("payments");
        QTest::addColumn<bool>("kept");
        QTest::newRow("empty") << false << false << false;
        QTest::newRow("payments, no lines") << false << true << true;
        QTest::newRow("lines") << true << false << true;
    }
    void closing() {
        QFETCH(bool, lines);
        QFETCH(bool, payments);
        QFETCH(bool, kept);
        addInvoice(6, "A0001");
        if (lines)
            addLine(6, 1);
        if (payments)
            AddPayment("F", 6, 10);
        AddPayment("A", 6, 10); // a note's payment is no payment of the invoice
        open(6);
        ScriptedDialogs boxes;
        TypeInto(box("TXT_OBSR_FC"), "Revisada");
        box("TXT_NUMALB_FC")->setText("8");
        click("B_Exit");
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FormulariCarregat("F_Factura"));
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(lockHolder(6), QString());
        QCOMPARE(lockHolder(8), QString());
        QVERIFY(!header(8, "NUMALB_FC").isValid());
        QCOMPARE(header(6, "NUMALB_FC").isValid(), kept);
        if (kept)
            QCOMPARE(header(6, "OBSR_FC").toString(), QString("Revisada"));
    }

    // The payment rules write the open invoice's flag into its row and the
    // editor shows it once told; the payments button follows the flag.
    void thePaymentFlag() {
        addInvoice(8, "A0001");
        addLine(8, 1);
        open(8);
        ScriptedDialogs boxes;
        click("B_Pagaments");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Aquesta factura no pot tenir pagaments!"));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        FixarFlag_Pagament("F", 8, -1);
        QCOMPARE(header(8, "PAGAMENT_FC").toInt(), -1);
        QVERIFY(control<QCheckBox>("CHK_PAGAMENT_FC")->isChecked());
        click("B_Pagaments");
        QCOMPARE(boxes.count(), 1);
    }

    // Opened from a window other than the invoice list while it is open on
    // another invoice: a box says so, no lock is taken, the editor keeps its
    // invoice.
    void openedAgainFromElsewhere() {
        addInvoice(1, "A0001");
        addInvoice(2, "A0001");
        Editar_Factura(1, "F_PAGAMENTSM;EDIT");
        QVERIFY(editor());
        QCOMPARE(ContextObertura, QString("F_PAGAMENTSM;EDIT"));
        QCOMPARE(lockHolder(1), QString("EQUIP-A"));
        ScriptedDialogs boxes;
        Editar_Factura(2, "F_PAGPENDM;EDIT");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("La finestra ja té obert un altre document: tanca'l "
                                            "abans d'obrir-ne un altre."));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(editor()->NumeroDesat(), 1);
        QCOMPARE(box("TXT_NUMALB_FC")->text(), QString("1"));
        QCOMPARE(lockHolder(2), QString());
        QCOMPARE(FormulariActiu(), editor());
    }

    // An invoice deleted elsewhere since it was listed, or open elsewhere:
    // the box once, no editor, no lock of this workstation left.
    void anInvoiceThatDoesNotOpen_data() {
        QTest::addColumn<bool>("exists");
        QTest::newRow("gone") << false;
        QTest::newRow("open elsewhere, refused to the opener") << true;
    }
    void anInvoiceThatDoesNotOpen() {
        QFETCH(bool, exists);
        if (exists) {
            addInvoice(8, "A0001");
            QVERIFY(Bloquejar_Document("F", kFirm, "8", stations_->b()));
        }
        ScriptedDialogs boxes;
        QVERIFY_THROWS_EXCEPTION(platform::AppError, Editar_Factura(8, "F_CLIENT;EDIT"));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FormulariCarregat("F_Factura"));
        QCOMPARE(boxes.count(), exists ? 0 : 1);
        QCOMPARE(LockHolders("F", kFirm, 8), exists ? QStringList{"EQUIP-B"} : QStringList{});
    }
};

QTEST_MAIN(TestEditorFactura)
#include "tst_editorfactura.moc"
