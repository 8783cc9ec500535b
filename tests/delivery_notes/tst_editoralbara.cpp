// Engines: SQLite and PostgreSQL
// The delivery-note editor opened as its openers open it, the note's lock
// taken first: its header and grids, the state rules, the change of number
// under the lock (all or nothing, never for a note with payments), the
// payment-flag box the payment rules reach, the payments button and the
// closing that deletes a note with neither lines nor payments.
#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/FuncionsFinestres.h"
#include "delivery_notes/F_Albara.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "payments/rules/M_Pagaments.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "support/DocumentWindows.h"
#include "support/PaymentChains.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace dialogs = platform::dialogs;

namespace {

const QString kFirm = QStringLiteral("0000000001");
const QString kNew = QStringLiteral("F_ALBARANSM;NEW");
const QString kEdit = QStringLiteral("F_ALBARANSM;EDIT");

// A closed note is in invoice "F-7".
void addNote(int number, const QString& customer = {}, int closed = 0, double amount = 0) {
    AddEditorHeader(TaulesAlbara, kFirm, number, customer, closed);
    Connexio.execute(
        "UPDATE ALBARACAP SET IMPORT_AC = ?, NUMFAC_AC = ? WHERE NUMALB_AC = ? AND EMPRESA_AC = ?",
        {amount, closed ? QStringLiteral("F-7") : QString(), number, kFirm});
}

// A line typed by hand, or one serving line 1 of an order.
void addLine(int number, int line, int order = 0) {
    Connexio.execute(
        "INSERT INTO ALBARALIN (NUMALB_AL, EMPRESA_AL, LIN_AL, ARTICLE_AL, "
        "DESCRIPCIO_AL, PREU_UNITARI_AL, UNITATS_AL, PORC_IVA_AL, IMPORT_NET_AL, "
        "COMANDA_AL, COMANDA_LIN_AL) VALUES (?, ?, ?, 'VAR', ?, 10, 2, 21, 20, ?, ?)",
        {number, kFirm, line, QStringLiteral("Línia %1").arg(line), order, order ? 1 : 0});
}

QVariant header(int number, const char* column) {
    return StoredHeader(TaulesAlbara, kFirm, number, column);
}

QString lockHolder(int number) {
    return LockHolders("AC", kFirm, number).value(0);
}

F_Albara* editor() {
    return qobject_cast<F_Albara*>(FormulariObert("F_Albara"));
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

} // namespace

class TestEditorAlbara : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    // As the note list opens it: number and context set, the lock taken,
    // the window shown and activated.
    static F_Albara* open(int number, const QString& context = kEdit) {
        return OpenEditor<F_Albara>("AC", number, context);
    }
    static void close() { CloseAndCheckGone(editor()); }
    // The customer picker's pick, which makes the number box editable.
    static void pickCustomer(const QString& nif) {
        PickNewCustomer("F_ALBARA;CMB_CLIENT_DESC_AC", nif, box("TXT_NUMALB_AC"));
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        AddEditorCustomers();
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    // A new note without customer: no entry panel, the focus on its number;
    // the header shows the stored row, the invoice and the total formatted.
    void aNewNoteWaitsForItsCustomer() {
        addNote(1, {}, 0, 1234.5);
        open(1, kNew);
        QCOMPARE(editor()->windowTitle(), QString("Albarà"));
        QCOMPARE(box("TXT_NUMALB_AC")->text(), QString("1"));
        QCOMPARE(box("TXT_EMP_DESC_AC")->text(), QString("Fusteria Pons"));
        QCOMPARE(box("TXT_IMPORT_AC")->text(), QString("1.234,50"));
        QCOMPARE(box("TXT_NUMFAC_AC")->text(), QString());
        QVERIFY(!box("TXT_NUMFAC_AC")->isEnabled());
        QCOMPARE(control<QDateEdit>("DT_DATA_AC")->date(), QDate(2026, 3, 1));
        QVERIFY(control<QGroupBox>("FR_NOVA")->isHidden());
        QVERIFY(control("G_ALBPEU")->isHidden());
        QVERIFY(control<QCheckBox>("CHK_PAGAMENT_AC")->isHidden());
        QCOMPARE(FocusedWidget(), box("TXT_NUMALB_AC"));
        QVERIFY(box("TXT_NUMALB_AC")->isReadOnly());
        QCOMPARE(lockHolder(1), QString("EQUIP-A"));
        // The total is stored as the number it is, not read back from its text.
        TypeInto(box("TXT_OBSR_AC"), "Urgent");
        editor()->DesarCapcalera();
        QCOMPARE(header(1, "IMPORT_AC").toDouble(), 1234.5);
        QCOMPARE(header(1, "OBSR_AC").toString(), QString("Urgent"));
        QCOMPARE(header(1, "NUMFAC_AC").toString(), QString());
    }

    // A new note: a customer chosen in the combo and left gives the note its
    // tax number and the customer's VAT and surcharge flags, stores them and
    // shows the entry panel.
    void choosingACustomer_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("nif");
        QTest::addColumn<bool>("surcharge");
        QTest::newRow("VAT only") << "pon"
                                  << "A0001" << false;
        QTest::newRow("VAT and surcharge") << "cos"
                                           << "B0002" << true;
    }
    void choosingACustomer() {
        QFETCH(QString, typed);
        QFETCH(QString, nif);
        QFETCH(bool, surcharge);
        addNote(1);
        open(1, kNew);
        QVERIFY(control("FR_NOVA")->isHidden());
        auto* combo = control<platform::DataCombo>("CMB_CLIENT_DESC_AC");
        combo->setFocus();
        QTest::keyClicks(combo, typed);
        ScriptedDialogs boxes;
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
        QTest::qWait(0);
        QTRY_COMPARE(box("TXT_CLIENT_AC")->text(), nif);
        QCOMPARE(boxes.count(), 0);
        QVERIFY(control<QCheckBox>("CHK_IVA_AC")->isChecked());
        QCOMPARE(control<QCheckBox>("CHK_RE_AC")->isChecked(), surcharge);
        QCOMPARE(header(1, "CLIENT_AC").toString(), nif);
        QCOMPARE(header(1, "IVA_AC").toInt(), -1);
        QCOMPARE(header(1, "RE_AC").toInt(), surcharge ? -1 : 0);
        QVERIFY(!control("FR_NOVA")->isHidden());
        // Chosen in the combo, the number stays read-only.
        QVERIFY(box("TXT_NUMALB_AC")->isReadOnly());
    }

    // With lines the number, customer, date and VAT boxes are fixed; the
    // customer button stays while no line serves an order and the note is
    // open. A closed note takes no new line and no move.
    void stateRules_data() {
        QTest::addColumn<int>("lines"); // 0 none, 1 by hand, 2 one from an order
        QTest::addColumn<int>("closed");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("boxes");
        QTest::addColumn<bool>("customerButton");
        QTest::addColumn<bool>("panel");
        QTest::newRow("no lines") << 0 << 0 << "M" << true << true << true;
        QTest::newRow("no lines, right S") << 0 << 0 << "S" << false << false << true;
        QTest::newRow("lines by hand") << 1 << 0 << "M" << false << true << true;
        QTest::newRow("a line from an order") << 2 << 0 << "M" << false << false << true;
        QTest::newRow("closed") << 1 << -1 << "M" << false << false << false;
    }
    void stateRules() {
        QFETCH(int, lines);
        QFETCH(int, closed);
        QFETCH(QString, right);
        QFETCH(bool, boxes);
        QFETCH(bool, customerButton);
        QFETCH(bool, panel);
        Permis_Albarans = right;
        addNote(4, "A0001", closed);
        if (lines > 0)
            addLine(4, 1);
        if (lines > 1)
            addLine(4, 2, 9);
        open(4);
        for (int pass = 0; pass < 2; ++pass) {
            for (const char* name :
                 {"TXT_NUMALB_AC", "CMB_CLIENT_DESC_AC", "CHK_IVA_AC", "CHK_RE_AC", "DT_DATA_AC"})
                QVERIFY2(control(name)->isEnabled() == boxes, name);
            QCOMPARE(control("B_CLIENT")->isEnabled(), customerButton);
            QCOMPARE(!control("FR_NOVA")->isHidden(), panel);
            QCOMPARE(control("B_AMUNT")->isEnabled(), !closed);
            // A header save applies the rights and the same rules again.
            editor()->DesarCapcalera();
        }
        QCOMPARE(box("TXT_NUMFAC_AC")->text(), closed ? QString("F-7") : QString());
    }

    // Ticking "OK?" hides the entry panel and stops the moves; unticking it
    // shows the panel again, the moves stay stopped.
    void theOkBox() {
        addNote(2, "A0001");
        addLine(2, 1);
        open(2);
        auto* ok = control<QCheckBox>("CHK_ESTAT_AC");
        QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(4, ok->height() / 2));
        QVERIFY(control("FR_NOVA")->isHidden());
        QVERIFY(!control("B_AVALL")->isEnabled());
        QCOMPARE(header(2, "ESTAT_AC").toInt(), 0);
        QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(4, ok->height() / 2));
        QVERIFY(!control("FR_NOVA")->isHidden());
        QVERIFY(!control("B_AVALL")->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(4, ok->height() / 2));
        close();
        QCOMPARE(header(2, "ESTAT_AC").toInt(), -1);
    }

    // Escape clears the entry panel, the order link with it, except in the
    // number box.
    void escapeClearsTheEntry_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("in the remarks") << "TXT_OBSR_AC" << true;
        QTest::newRow("in the article") << "TXT_ARTICLE_AL" << true;
        QTest::newRow("in the number") << "TXT_NUMALB_AC" << false;
    }
    void escapeClearsTheEntry() {
        QFETCH(QString, from);
        QFETCH(bool, cleared);
        addNote(3, "A0001");
        open(3);
        box("TXT_ARTICLE_AL")->setText("CARGOL");
        box("TXT_COMANDA_AL")->setText("12");
        box("TXT_COMANDA_LIN_AL")->setText("2");
        box("TXT_UNITATS_AL")->setText("5");
        box(qPrintable(from))->setFocus();
        QTest::keyClick(FocusedWidget(), Qt::Key_Escape);
        QCOMPARE(box("TXT_ARTICLE_AL")->text(), cleared ? QString() : QString("CARGOL"));
        QCOMPARE(box("TXT_COMANDA_AL")->text(), cleared ? QString("0") : QString("12"));
        QCOMPARE(box("TXT_COMANDA_LIN_AL")->text(), cleared ? QString("0") : QString("2"));
        QCOMPARE(box("TXT_UNITATS_AL")->text(), cleared ? QString("1") : QString("5"));
    }

    // The right "C": every editing control and the panel unavailable, the
    // prints, e-mail and "Sortir" still there.
    void consultOnly() {
        Permis_Albarans = "C";
        addNote(3, "A0001");
        addLine(3, 1);
        open(3);
        for (const char* name :
             {"TXT_NUMALB_AC", "DT_DATA_AC", "CHK_IVA_AC", "CHK_RE_AC", "CMB_CLIENT_DESC_AC",
              "B_CLIENT", "TXT_OBSR_AC", "B_VALORAR", "CHK_ESTAT_AC", "B_EsborrarLinia", "G_ALBLIN",
              "G_ALBPEU", "B_Pagaments", "B_AMUNT", "B_AVALL"})
            QVERIFY2(!control(name)->isEnabled(), name);
        QVERIFY(control("FR_NOVA")->isHidden());
        for (const char* name : {"B_PRINT_VALORAT", "B_PRINT_NO_VALORAT", "B_EMAIL", "B_Exit"})
            QVERIFY2(control(name)->isEnabled(), name);
    }

    void gridsAndFooterOrder() {
        addNote(5, "A0001");
        addLine(5, 1);
        addLine(5, 2, 9);
        Connexio.execute("INSERT INTO ALBARAPEU (NUMALB_AP, EMPRESA_AP, TIPUS_IVA_AP, "
                         "DESC_IVA_AP, PORC_IVA_AP, PORC_RE_AP, BASE_AP, IVA_AP, RE_AP, IMPORT_AP) "
                         "VALUES (5, ?, 'RD', 'Reduït', 10, 0, 1, 0.1, 0, 1.1), "
                         "(5, ?, 'GN', 'General', 21, 0, 40, 8.4, 0, 48.4)",
                         {kFirm, kFirm});
        open(5);
        auto* lines = control<platform::DataGrid>("G_ALBLIN");
        QCOMPARE(lines->model()->rowCount(), 2);
        for (int hidden : {0, 1, 7, 8, 11, 12, 15})
            QVERIFY(lines->isColumnHidden(hidden));
        QCOMPARE(lines->columnCaption(16), QString("Comanda"));
        QCOMPARE(lines->model()->index(1, 16).data().toString(), QString("9"));
        QCOMPARE(lines->model()->index(1, 17).data().toString(), QString("1"));
        choose("OPT.1");
        auto* footer = control<platform::DataGrid>("G_ALBPEU");
        QVERIFY(!footer->isHidden());
        QCOMPARE(footer->model()->index(0, 0).data().toString(), QString("GN"));
        ClickGridHeader(footer, 2);
        QCOMPARE(footer->model()->index(0, 0).data().toString(), QString("RD"));
        QVERIFY(editor()->RecordsetPeu()->sql().endsWith("ORDER BY BASE_AP"));
    }

    void translated_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("invoice");
        QTest::addColumn<QString>("order");
        QTest::newRow("Catalan") << 0 << "Albarà"
                                 << "Factura"
                                 << "Comanda";
        QTest::newRow("Spanish") << 1 << "Albarán"
                                 << "Factura"
                                 << "Pedido";
        QTest::newRow("English") << 2 << "Delivery Note"
                                 << "Invoice"
                                 << "Order";
    }
    void translated() {
        QFETCH(int, language);
        QFETCH(QString, caption);
        QFETCH(QString, invoice);
        QFETCH(QString, order);
        IdiomaActual = language;
        addNote(1, "A0001");
        open(1);
        QCOMPARE(editor()->windowTitle(), caption);
        QCOMPARE(control<QLabel>("L_NUMFAC_AC")->text(), invoice);
        QCOMPARE(control<platform::DataGrid>("G_ALBLIN")->columnCaption(16), order);
    }

    // A change of number: the new number's lock first, then the header, then
    // the old lock goes. Refused for a number taken, locked elsewhere, or a
    // note that has payments.
    void changeOfNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("payments");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a free number") << "5" << false << 5 << "";
        QTest::newRow("the same number") << "1" << false << 1 << "";
        QTest::newRow("another note's") << "2" << false << 1 << "";
        QTest::newRow("locked elsewhere") << "7" << false << 1 << "1010-Document en ús!";
        QTest::newRow("a note with payments") << "5" << true << 1 << "";
    }
    void changeOfNumber() {
        QFETCH(QString, typed);
        QFETCH(bool, payments);
        QFETCH(int, number);
        QFETCH(QString, shown);
        addNote(1);
        addNote(2);
        if (payments)
            AddPayment("A", 1, 10);
        QVERIFY(Bloquejar_Document("AC", kFirm, "7", stations_->b()));
        open(1, kNew);
        pickCustomer("A0001");
        ScriptedDialogs boxes;
        TypeInto(box("TXT_NUMALB_AC"), typed);
        TabOut();
        QCOMPARE(boxes.count(), shown.isEmpty() ? 0 : 1);
        if (!shown.isEmpty()) {
            QCOMPARE(boxes.last().text, shown);
            QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        }
        QCOMPARE(editor()->NumeroDesat(), number);
        QCOMPARE(editor()->NumeroDesat(), number);
        QCOMPARE(box("TXT_NUMALB_AC")->text(), QString::number(number));
        QVERIFY(header(number, "NUMALB_AC").isValid());
        QCOMPARE(lockHolder(number), QString("EQUIP-A"));
        if (number != 1)
            QCOMPARE(lockHolder(1), QString());
        QCOMPARE(lockHolder(7), QString("EQUIP-B"));
        QCOMPARE(editor()->RecordsetLinies()->values().first().toInt(), number);
        boxes.clear();
        close();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(lockHolder(number), QString());
        // Without lines the note goes, unless it has payments.
        QCOMPARE(header(number, "NUMALB_AC").isValid(), payments);
        QVERIFY(header(2, "NUMALB_AC").isValid());
    }

    // Closing: a note with neither lines nor payments goes; its lock always.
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
        addNote(6, "A0001");
        if (lines)
            addLine(6, 1);
        if (payments)
            AddPayment("A", 6, 10);
        open(6);
        ScriptedDialogs boxes;
        QTest::mouseClick(control<QPushButton>("B_Exit"), Qt::LeftButton);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FormulariCarregat("F_Albara"));
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(lockHolder(6), QString());
        QCOMPARE(header(6, "NUMALB_AC").isValid(), kept);
    }

    // The payment rules write the open note's flag into its row and the
    // editor shows it once told; the payments button follows the flag. A
    // header save that meets a row another workstation changed is shown once
    // and raised.
    void thePaymentFlag() {
        addNote(8, "A0001");
        addLine(8, 1);
        open(8);
        ScriptedDialogs boxes;
        QTest::mouseClick(control<QPushButton>("B_Pagaments"), Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Aquest albarà no pot tenir pagaments!"));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        FixarFlag_Pagament("A", 8, -1);
        QCOMPARE(header(8, "PAGAMENT_AC").toInt(), -1);
        QVERIFY(control<QCheckBox>("CHK_PAGAMENT_AC")->isChecked());
        QTest::mouseClick(control<QPushButton>("B_Pagaments"), Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QVERIFY(FormulariCarregat("F_PagDoc"));
        QTest::mouseClick(ControlOf<QPushButton>("F_PagDoc", "B_Exit"), Qt::LeftButton);
        // A save the database refuses is shown once and goes no further.
        stations_->other().execute(
            "UPDATE ALBARACAP SET PAGAMENT_AC = 0, OBSR_AC = 'Altre' WHERE NUMALB_AC = 8");
        TypeInto(box("TXT_OBSR_AC"), "Nostre");
        ErrorMostrat = false;
        QVERIFY_THROWS_EXCEPTION(platform::AppError, editor()->B_Actualitzacio());
        QVERIFY(ErrorMostrat);
        QCOMPARE(boxes.count(), 2);
        QVERIFY2(boxes.last().text.startsWith("-2147217864 - "), qPrintable(boxes.last().text));
        QCOMPARE(header(8, "OBSR_AC").toString(), QString("Altre"));
    }

    // The rules write the row whether the editor is open or not: once it
    // closes, the note's flag is written to its row all the same.
    void aClosedEditorLeavesTheFlagToTheRow() {
        addNote(8, "A0001");
        addLine(8, 1);
        open(8);
        close();
        FixarFlag_Pagament("A", 8, -1);
        QCOMPARE(header(8, "PAGAMENT_AC").toInt(), -1);
    }

    // Opened from a window other than the note list while it is open on
    // another note: a box says so, no lock is taken, the editor keeps its
    // note.
    void openedAgainFromElsewhere() {
        addNote(1, "A0001");
        addNote(2, "A0001");
        Editar_Albara(1, "F_PAGAMENTSM;EDIT");
        QVERIFY(editor());
        QCOMPARE(lockHolder(1), QString("EQUIP-A"));
        ScriptedDialogs boxes;
        Editar_Albara(2, "F_PAGAMENTSM;EDIT");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("La finestra ja té obert un altre document: tanca'l "
                                            "abans d'obrir-ne un altre."));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(editor()->NumeroDesat(), 1);
        QCOMPARE(box("TXT_NUMALB_AC")->text(), QString("1"));
        QCOMPARE(lockHolder(2), QString());
        QCOMPARE(FormulariActiu(), editor());
    }

    // A note deleted elsewhere since it was listed: the box once, no editor,
    // no lock left.
    void aNoteGoneDoesNotOpen() {
        ScriptedDialogs boxes;
        QVERIFY_THROWS_EXCEPTION(platform::AppError, Editar_Albara(8, "F_PAGAMENTSM;EDIT"));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FormulariCarregat("F_Albara"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(lockHolder(8), QString());
    }
};

QTEST_MAIN(TestEditorAlbara)
#include "tst_editoralbara.moc"
