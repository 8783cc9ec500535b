// The purchase note window: opening from the list under the note's lock, the
// supplier with its VAT and surcharge rule, the header saves, the change of
// number, the rights and closing.
#include "core/Bloquejos.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "partners/F_ProveidorsM.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "purchases/F_AlbCompra.h"
#include "purchases/F_AlbCompresM.h"
#include "purchases/F_AlbCompresS.h"
#include "purchases/rules/M_AlbCompres.h"
#include "support/DocumentWindows.h"
#include "support/PurchaseDesk.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace dialogs = platform::dialogs;

namespace {

// Notes inserted by hand and locks taken by hand carry this firm, and stored() filters on it. It
// has to be the firm the window creates its notes under, or the reads after create() would find no
// row.
const QString kFirm = QStringLiteral("0000000001");

// The column name goes into the SQL text because a placeholder can only stand for a value; number
// and firm are bound. Asked for NUMALB_ACC it doubles as an existence check: an invalid result
// means no note has that number.
QVariant stored(const char* column, const QString& number) {
    return Connexio.scalar(QStringLiteral("SELECT %1 FROM ALBCOMPRACAP WHERE NUMALB_ACC = ? AND "
                                          "EMPRESA_ACC = ?")
                               .arg(column),
                           {number, kFirm});
}

// Counts the notes of all firms, so 0 means the table is empty and not just that the current firm
// has none.
int notes() {
    return Connexio.scalar("SELECT COUNT(*) FROM ALBCOMPRACAP").toInt();
}

// Each lock as "number@workstation", for instance "B-2@EQUIP-B". The order by number lets a test
// compare the whole list at once, which also catches a lock left behind or taken twice.
QStringList locks() {
    QStringList held;
    for (const QVariantList& row :
         Connexio.selectRows("SELECT NUMERO_LCK, EQUIP_LCK FROM LOCKS ORDER BY NUMERO_LCK"))
        held << row[0].toString() + "@" + row[1].toString();
    return held;
}

} // namespace

// The tests drive the real window with clicks and keys, then read the outcome back from the
// database through stored(), notes() and locks(). A change made in the window counts only once it
// is found there, so most tests pair a check of the controls with one of the rows.
class TestAlbCompra : public QObject {
    Q_OBJECT
    std::unique_ptr<PurchaseDesk> desk_;

    // Takes the user's way in: the purchases menu form, then its notes button. The result is null
    // if the list did not open.
    F_AlbCompresM* list() {
        auto* s = OpenFromMenu<F_AlbCompresS>("M_Compres");
        QTest::mouseClick(s->findChild<QPushButton*>("B_Albarans"), Qt::LeftButton);
        return qobject_cast<F_AlbCompresM*>(FormulariObert("F_AlbCompresM"));
    }
    // Looks the window up again on each call instead of keeping a pointer, so it gives null once
    // the note is closed or when it never opened.
    F_AlbCompra* note() { return qobject_cast<F_AlbCompra*>(FormulariObert("F_AlbCompra")); }
    F_AlbCompra* create() {
        QTest::mouseClick(list()->findChild<QPushButton*>("B_NouAlbara"), Qt::LeftButton);
        F_AlbCompra* n = note();
        // No window means the creation was refused, and the null goes back for the test to judge.
        // Otherwise the wait lets the window become active, without which its fields cannot take
        // the keyboard focus.
        if (n)
            (void)QTest::qWaitForWindowActive(n);
        return n;
    }
    // Needs an open note. The search goes by type and object name together, so anything but a line
    // edit must name its class; QWidget matches any control and is enough where only its
    // visibility or enabled state is checked.
    template <class W = QLineEdit> W* control(const char* name) {
        return note()->findChild<W*>(name);
    }
    // The field is left for the next one, as Tab leaves it.
    void focus(QWidget* field) {
        // Qt gives a field the keyboard focus only in an active window, and other windows are open
        // beside this one.
        QVERIFY(QTest::qWaitForWindowActive(note()));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
    }
    // The key goes to whichever widget has the focus, so one must have it. The zero wait runs the
    // events still queued, so that work put off by leaving the field is done before the test
    // looks.
    void tab() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(0);
    }
    // The field has to gain the focus first: setting a value from code does not leave the field,
    // and it is the leaving that sets off the rule or the save under test.
    void leave(QWidget* field) {
        focus(field);
        tab();
    }
    // Only types the number; it is neither accepted nor refused until tab() leaves the box.
    void typeNumber(const QString& number) {
        QLineEdit* box = control("TXT_NUMALB_ACC");
        focus(box);
        box->selectAll();
        // Typing an empty string sends no key and would leave the old number standing, so the
        // selected text is deleted instead.
        if (number.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, number);
    }

private slots:
    // Qt Test runs this before each test function and each data row, and cleanup() after each, so
    // every case starts from its own desk and the first note created gets number 1.
    void init() { desk_ = std::make_unique<PurchaseDesk>(); }
    void cleanup() { desk_.reset(); }

    // "Crear" makes note 1 under its lock; closed without lines, it is gone
    // with its lock.
    void aNewNoteClosedEmptyIsGone() {
        F_AlbCompra* n = create();
        QVERIFY(n);
        QCOMPARE(control("TXT_NUMALB_ACC")->text(), QString("1"));
        QCOMPARE(control("TXT_EMP_DESC_ACC")->text(), QString("Firma U"));
        QCOMPARE(locks(), QStringList{"1@EQUIP-A"});
        // While the note is open the list must not be usable; it may be disabled itself or through
        // the frame around it, and either will do.
        QVERIFY(!FormulariObert("F_AlbCompresM")->isEnabled() ||
                !MarcFormulari(FormulariObert("F_AlbCompresM"))->isEnabled());
        QVERIFY(control<QWidget>("FR_NOVA")->isHidden()); // no supplier yet
        QVERIFY(control<QWidget>("G_AlbCompraPeu")->isHidden());
        CloseNow(n);
        QCOMPARE(notes(), 0);
        QCOMPARE(locks(), QStringList{});
        QVERIFY(MarcFormulari(FormulariObert("F_AlbCompresM"))->isEnabled());
    }

    // The next number is locked on another workstation: the lock box, and the
    // note just made is deleted again.
    void aNewNoteWhoseLockIsRefusedIsDeleted() {
        // With no notes stored the next number is 1, so locking 1 for the other workstation
        // beforehand makes the new note collide with it.
        QVERIFY(Bloquejar_Document("C", kFirm, "1", desk_->equips().b()));
        ScriptedDialogs boxes;
        QVERIFY(!create());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("1010-Document en ús!"));
        QCOMPARE(notes(), 0);
        // Only the other workstation's lock is left: undoing the creation must not release a lock
        // this one never got.
        QCOMPARE(locks(), QStringList{"1@EQUIP-B"});
    }

    // The flags are stored as -1 for yes and 0 for no. The first row has a firm with both, so only
    // the supplier can clear the boxes; the rows for Ferros keep the supplier and vary the firm.
    void vatRule_data() {
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<int>("firmVat");
        QTest::addColumn<int>("firmSurcharge");
        QTest::addColumn<bool>("vat");
        QTest::addColumn<bool>("surcharge");
        QTest::newRow("supplier without VAT") << "Fustes" << -1 << -1 << false << false;
        QTest::newRow("with VAT, firm VAT and RE") << "Ferros" << -1 << -1 << true << true;
        QTest::newRow("with VAT, firm VAT only") << "Ferros" << -1 << 0 << true << false;
        QTest::newRow("with VAT, firm neither") << "Ferros" << 0 << 0 << false << false;
    }
    // Leaving the supplier combo sets the boxes by the rule and saves.
    void vatRule() {
        QFETCH(QString, supplier);
        QFETCH(int, firmVat);
        QFETCH(int, firmSurcharge);
        QFETCH(bool, vat);
        QFETCH(bool, surcharge);
        // Has no WHERE, so the rule meets the same flags whichever firm it reads.
        Connexio.execute("UPDATE EMPRESES SET IVA_EMP = ?, RE_EMP = ?", {firmVat, firmSurcharge});
        QVERIFY(create());
        auto* combo = control<platform::DataCombo>("CMB_PROVEIDOR_ACC");
        // The box starts as the opposite of what is expected; otherwise a rule that did nothing
        // could pass.
        control<QCheckBox>("CHK_IVA_ACC")->setChecked(!vat);
        combo->setBoundValue(supplier == "Ferros" ? "P1" : "P2");
        leave(combo);
        QCOMPARE(control<QCheckBox>("CHK_IVA_ACC")->isChecked(), vat);
        QCOMPARE(control<QCheckBox>("CHK_RE_ACC")->isChecked(), surcharge);
        QCOMPARE(control("TXT_PROVEIDOR_ACC")->text(), supplier == "Ferros" ? "P1" : "P2");
        QCOMPARE(stored("PROVEIDOR_DESC_ACC", "1").toString(), supplier);
        QCOMPARE(stored("IVA_ACC", "1").toInt(), vat ? -1 : 0);
        QCOMPARE(stored("RE_ACC", "1").toInt(), surcharge ? -1 : 0);
    }

    // "..." opens the supplier list for the note: a double-click sets the
    // supplier in the combo by its tax number, closes the list and leaves the
    // number box by Tab.
    void aPickInTheSupplierListSetsTheSupplier() {
        QVERIFY(create());
        QTest::mouseClick(control<QPushButton>("B_PROVEIDOR"), Qt::LeftButton);
        auto* suppliers = qobject_cast<F_ProveidorsM*>(FormulariObert("F_ProveidorsM"));
        QVERIFY(suppliers);
        // The row is found by the tax number in the first column, so the test does not depend on
        // how the list is sorted.
        DoubleClickGridRow(suppliers->graella(),
                           int(GridColumn(suppliers->graella(), 0).indexOf("P2")));
        QVERIFY(!FormulariObert("F_ProveidorsM"));
        auto* combo = control<platform::DataCombo>("CMB_PROVEIDOR_ACC");
        QCOMPARE(combo->boundValue().toString(), QString("P2"));
        QCOMPARE(combo->currentText(), QString("Fustes"));
        QTRY_VERIFY(!control("TXT_NUMALB_ACC")->hasFocus());
    }

    // A number another note has: the old one back, no box, the focus stays.
    void aTakenNumberIsRefused() {
        // A-7 does not shift the numbering, since only numbers made of digits alone count, so the
        // new note is still 1.
        Connexio.execute("INSERT INTO ALBCOMPRACAP (NUMALB_ACC, EMPRESA_ACC, DATA_ACC) VALUES "
                         "('A-7', ?, '2026-01-01')",
                         {kFirm});
        QVERIFY(create());
        QCOMPARE(control("TXT_NUMALB_ACC")->text(), QString("1"));
        ScriptedDialogs boxes;
        // Typed in small letters on purpose: note numbers are the same key whatever the case, so
        // a-7 clashes with the stored A-7.
        typeNumber("a-7");
        tab();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(control("TXT_NUMALB_ACC")->text(), QString("1"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(control("TXT_NUMALB_ACC")));
        // An empty number is refused in the same way: the old one comes back and the lock on 1
        // stays.
        typeNumber("");
        tab();
        QCOMPARE(control("TXT_NUMALB_ACC")->text(), QString("1"));
        QCOMPARE(locks(), QStringList{"1@EQUIP-A"});
    }

    // A number locked on another workstation: the lock box; the note keeps
    // its number and its lock.
    void aNumberLockedElsewhereIsRefused() {
        // B-2 is locked but no note has it, so the refusal can only come from the lock and not
        // from a number already taken.
        QVERIFY(Bloquejar_Document("C", kFirm, "B-2", desk_->equips().b()));
        QVERIFY(create());
        ScriptedDialogs boxes;
        typeNumber("B-2");
        tab();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("1010-Document en ús!"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(control("TXT_NUMALB_ACC")->text(), QString("1"));
        QCOMPARE(locks(), (QStringList{"1@EQUIP-A", "B-2@EQUIP-B"}));
        QCOMPARE(notes(), 1);
        QVERIFY(stored("NUMALB_ACC", "1").isValid());
    }

    // An accepted number moves the header and the lock; closing the note
    // without lines then deletes it under the new number.
    void anAcceptedNumberMovesHeaderAndLock() {
        QVERIFY(create());
        typeNumber("C-9");
        tab();
        QCOMPARE(stored("NUMALB_ACC", "C-9").toString(), QString("C-9"));
        QVERIFY(!stored("NUMALB_ACC", "1").isValid());
        QCOMPARE(locks(), QStringList{"C-9@EQUIP-A"});
        // Row, lock and the number the window remembers must all move together; if one still said
        // 1, closing would look for the wrong note or leave a lock behind.
        QCOMPARE(note()->NumAlbAnterior(), QString("C-9"));
        CloseNow(note());
        QCOMPARE(notes(), 0);
        QCOMPARE(locks(), QStringList{});
    }

    // A number typed and never accepted (the close box) is dropped: the note
    // is saved, and unlocked, under its own number.
    void aNumberTypedThenClosedIsDropped() {
        Connexio.execute("INSERT INTO ALBCOMPRACAP (NUMALB_ACC, EMPRESA_ACC, DATA_ACC) VALUES "
                         "('5', ?, '2026-01-01')",
                         {kFirm});
        // The line keeps the note alive: without one, closing would delete it and there would be
        // no saved remark to read.
        Connexio.execute("INSERT INTO ALBCOMPRALIN (NUMALB_ACL, EMPRESA_ACL, LIN_ACL) VALUES "
                         "('5', ?, 1)",
                         {kFirm});
        // With X held by the other workstation, a close that went by the typed number would show
        // up in the final list of locks.
        QVERIFY(Bloquejar_Document("C", kFirm, "X", desk_->equips().b()));
        // The window is opened here without going through the list, so the test takes the note's
        // lock itself first.
        BloquejarPerTipus_Document(TipusAlbCompra, "5");
        ObrirFormulari<F_AlbCompra>("5", Obertura::Edicio);
        control("TXT_OBSR_ACC")->setText("Rebut");
        // Set from code and never left by Tab, so the number stays unaccepted when the window
        // closes.
        control("TXT_NUMALB_ACC")->setText("X");
        CloseNow(note());
        QCOMPARE(stored("OBSR_ACC", "5").toString(), QString("Rebut"));
        QVERIFY(!stored("NUMALB_ACC", "X").isValid());
        QCOMPARE(locks(), QStringList{"X@EQUIP-B"});
    }

    // With lines the header keeps its number, date, supplier and VAT boxes
    // locked, also after a header save; the OK box hides the entry panel.
    void aNoteWithLinesKeepsItsHeader() {
        Connexio.execute("INSERT INTO ALBCOMPRACAP (NUMALB_ACC, EMPRESA_ACC, DATA_ACC, "
                         "PROVEIDOR_ACC, PROVEIDOR_DESC_ACC) VALUES ('5', ?, '2026-01-01', "
                         "'P1', 'Ferros')",
                         {kFirm});
        Connexio.execute("INSERT INTO ALBCOMPRALIN (NUMALB_ACL, EMPRESA_ACL, LIN_ACL, ARTICLE_ACL) "
                         "VALUES ('5', ?, 1, 'A1')",
                         {kFirm});
        BloquejarPerTipus_Document(TipusAlbCompra, "5");
        ObrirFormulari<F_AlbCompra>("5", Obertura::Edicio);
        const char* header[] = {"TXT_NUMALB_ACC", "CMB_PROVEIDOR_ACC", "B_PROVEIDOR",
                                "CHK_IVA_ACC",    "CHK_RE_ACC",        "DT_DATA_ACC"};
        for (const char* name : header)
            QVERIFY2(!control<QWidget>(name)->isEnabled(), name);
        QCOMPARE(control<platform::DataGrid>("G_AlbCompraLin")->model()->rowCount(), 1);
        QVERIFY(control<QWidget>("FR_NOVA")->isVisible());
        // Saving the header could enable its controls again, so the same list is checked before
        // and after. The remarks are not in it and must stay editable.
        note()->B_Actualitzacio();
        for (const char* name : header)
            QVERIFY2(!control<QWidget>(name)->isEnabled(), name);
        QVERIFY(control<QWidget>("TXT_OBSR_ACC")->isEnabled());
        control<QCheckBox>("CHK_ESTAT_ACC")->click();
        QVERIFY(control<QWidget>("FR_NOVA")->isHidden());
        // The click alone changes the window; leaving the box is what the stored -1 is checked
        // after.
        leave(control<QCheckBox>("CHK_ESTAT_ACC"));
        QCOMPARE(stored("ESTAT_ACC", "5").toInt(), -1);
        CloseNow(note());
        QCOMPARE(notes(), 1);
    }

    // Consulting only: the header is disabled and the entry panel hidden.
    void consultOnly() {
        Connexio.execute("INSERT INTO ALBCOMPRACAP (NUMALB_ACC, EMPRESA_ACC, DATA_ACC, "
                         "PROVEIDOR_ACC) VALUES ('5', ?, '2026-01-01', 'P1')",
                         {kFirm});
        // Set before the window opens, so the window is built with the restricted right. The note
        // has no lines, which for a user with full rights would mean deletion on closing.
        Permis_Albarans = "C";
        BloquejarPerTipus_Document(TipusAlbCompra, "5");
        ObrirFormulari<F_AlbCompra>("5", Obertura::Edicio);
        for (const char* name :
             {"TXT_NUMALB_ACC", "DT_DATA_ACC", "CHK_IVA_ACC", "CHK_RE_ACC", "CMB_PROVEIDOR_ACC",
              "B_PROVEIDOR", "TXT_OBSR_ACC", "CHK_ESTAT_ACC", "G_AlbCompraLin"})
            QVERIFY2(!control<QWidget>(name)->isEnabled(), name);
        QVERIFY(control<QWidget>("FR_NOVA")->isHidden());
        CloseNow(note());
        // A user who only reads the notes deletes none, even without lines.
        QCOMPARE(notes(), 1);
        // The lock goes all the same: keeping the note does not keep its lock.
        QCOMPARE(locks(), QStringList{});
    }

    // The header reads as the sales headers do: each label's caption, whole
    // in every language, ends just left of its box and level with it, and
    // the re-total button shows a picture.
    void theHeaderLinesUp_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("Catalan") << 0;
        QTest::newRow("Spanish") << 1;
        QTest::newRow("English") << 2;
    }
    void theHeaderLinesUp() {
        QFETCH(int, language);
        IdiomaActual = language;
        QVERIFY(create());
        // Each label with the control to its right. Positions are relative to the parent widget,
        // so comparing them needs both of a pair to share one.
        const char* const pairs[][2] = {
            {"L_EMPRESA_ACC", "TXT_EMPRESA_ACC"}, {"L_NUMALB_ACC", "TXT_NUMALB_ACC"},
            {"L_DATA_ACC", "DT_DATA_ACC"},        {"L_IVA_ACC", "CHK_IVA_ACC"},
            {"L_RE_ACC", "CHK_RE_ACC"},           {"L_PROVEIDOR_ACC", "TXT_PROVEIDOR_ACC"},
            {"L_OBSR_ACC", "TXT_OBSR_ACC"},       {"L_IMPORT_ACC", "TXT_IMPORT_ACC"},
            {"L_ESTAT_ACC", "CHK_ESTAT_ACC"}};
        for (const auto& [label, box] : pairs) {
            const auto* caption = control<QLabel>(label);
            const QWidget* next = control<QWidget>(box);
            QVERIFY2(caption->alignment().testFlag(Qt::AlignRight), label);
            // A caption wider than its label would be cut off; the texts differ in length by
            // language, hence one run for each.
            QVERIFY2(caption->fontMetrics().horizontalAdvance(caption->text()) <=
                         caption->contentsRect().width(),
                     label);
            // QRect's right() is the last pixel inside, so a box touching its label gives 1 and an
            // overlap gives 0 or less. A label ending at 99 with a box starting at 104 gives 5,
            // within the 1 to 20 allowed.
            const int gap = next->geometry().left() - caption->geometry().right();
            QVERIFY2(gap > 0 && gap <= 20, label);
            QVERIFY2(qAbs(caption->geometry().center().y() - next->geometry().center().y()) <= 3,
                     label);
        }
        auto* valorar = control<QPushButton>("B_VALORAR");
        QVERIFY(!valorar->icon().isNull());
        QCOMPARE(valorar->text(), QString());
    }

    void languages_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Catalan") << 0 << QStringList{"Albarà de Compra", "Proveïdor", "Línia"};
        QTest::newRow("Spanish") << 1 << QStringList{"Albarán de Compra", "Proveedor", "Línea"};
        QTest::newRow("English") << 2 << QStringList{"Purchase Note", "Supplier", "Line"};
    }
    void languages() {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        // The language has to be set before the window is created, as its captions are read right
        // after opening.
        IdiomaActual = language;
        ScriptedDialogs boxes;
        F_AlbCompra* opened = create();
        // Compared before the window is checked, so that if a message box stopped the opening, its
        // text appears in the failure instead of a bare null window.
        QCOMPARE(boxes.count() ? boxes.last().text : QString(), QString());
        QVERIFY(opened);
        QCOMPARE(note()->windowTitle(), texts[0]);
        QCOMPARE(control<QLabel>("L_PROVEIDOR_ACC")->text(), texts[1]);
        QCOMPARE(control<platform::DataGrid>("G_AlbCompraLin")->columnCaption(2), texts[2]);
    }
};

// Supplies a main() with the QApplication that widgets need and runs the private slots as tests.
// The .moc include below is required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestAlbCompra)
#include "tst_albcompra.moc"
