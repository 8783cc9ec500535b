// Engines: SQLite and PostgreSQL
#include "core/Funcions_Comuns.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/F_TaulaCodis.h"
#include "core_ui/FuncionsFinestres.h"
#include "partners/F_Client.h"
#include "partners/rules/M_Clients.h"
#include "platform_ui/OptionalDateEdit.h"
#include "platform_ui/dialogs.h"
#include "support/ProgramFolder.h"
#include "support/ReferringRows.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/Windows.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

// The column name becomes part of the SQL text, so pass only literals or names built by the test.
// Null means an empty column or no such customer; tests that must tell these apart read another
// column as well.
QVariant Stored(const char* column, const QString& nif = QStringLiteral("A0001")) {
    return Connexio.scalar(
        QStringLiteral("SELECT %1 FROM CLIENTS WHERE NIF_CLI = ?").arg(QString::fromUtf8(column)),
        {nif});
}

// The personal data sit in a table of their own, under the same tax number as the customer. A
// change of key therefore has to move two rows, and tests compare this result with Stored().
QVariant StoredData(const char* column, const QString& nif = QStringLiteral("A0001")) {
    return Connexio.scalar(QStringLiteral("SELECT %1 FROM CLIENTS_DADES WHERE NIF_CLID = ?")
                               .arg(QString::fromUtf8(column)),
                           {nif});
}

} // namespace

// Tests the customer window against its two tables, CLIENTS and CLIENTS_DADES. A typical test
// opens A0001, types, leaves the field with Tab and reads the tables; some then close the window
// and read again, because certain fields are saved on leaving and others only at the next save or
// on closing.
class TestFitxaClient : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    static F_Client* open(const QString& nif = QStringLiteral("A0001")) {
        return OpenRecord<F_Client>(nif);
    }
    // Looked up afresh at each call and null when the window is not open; box() relies on it being
    // open.
    static F_Client* window() { return qobject_cast<F_Client*>(FormulariObert("F_Client")); }
    static QLineEdit* box(const char* name) { return window()->caixa(name); }
    // The check of the field left runs before anything else is typed, as for the user.
    static void typeInto(const char* name, const QString& text) {
        TypeInto(box(name), text);
        QTest::qWait(0);
    }
    // Sent to the widget that has the focus, so it must follow typeInto() or an explicit
    // setFocus(). The wait lets the work set off by leaving the field finish before the test reads
    // anything.
    static void tab() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(0);
    }
    static void close() { CloseAndCheckGone(window()); }

private slots:
    // Fixes the number format whatever the machine is set to; the expected amounts, such as
    // "3,30", use the decimal comma.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    // Runs before every data row as well, so each row starts again with two customers, of whom
    // only A0001 has personal data.
    void init() {
        folder_ = StartRecordDesk();
        // The spelling matters: thePersonalDataSetting() shows that "true" in small letters does
        // not switch the personal data on.
        Parametres.insert("Fitxa_Client_Dades_Visible", "True");
        // 17001 has two towns, so a typed code and a picked town can give different results;
        // aPickedSecondTownStays() depends on it.
        Connexio.execute("INSERT INTO CP (CP_CP, LOCALITAT_CP) VALUES ('17001', 'Girona'), "
                         "('17001', 'Sant Gregori'), ('25001', 'Lleida')");
        // Flags are stored as -1 for ticked and 0 for clear. A0001 gets payment day 5, so that
        // storing 0 for an emptied day shows up as a change.
        Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, NOM_COMERCIAL_CLI, "
                         "VENCIMENT_CLI, DIA_PAG_CLI, IVA_CLI, RE_CLI) "
                         "VALUES ('A0001', 'Pons', 'Ca la Pons', 'NO', 5, -1, 0), "
                         "('B0002', 'Costa', 'Costa', 'NO', 0, -1, 0)");
        Connexio.execute("INSERT INTO CLIENTS_DADES (NIF_CLID, CLIENT_DESC_CLID, NAIXEMENT_CLID, "
                         "PROFESSIO_CLID) VALUES ('A0001', 'Pons', '1980-03-04', 'Fuster')");
    }
    // Windows go first, then their pending events, and the folder last, so that a window saving as
    // it closes still finds its data.
    void cleanup() {
        ScriptedDialogs boxes;
        for (QWidget* w : FormularisCarregats())
            TancarFormulari(w);
        QTest::qWait(0);
        folder_.reset();
    }

    void aNewCustomer() {
        // Crear_Client() hands back the key of the new customer; the window is then opened on it
        // like on any stored one.
        const QString nif = Crear_Client();
        open(nif);
        QCOMPARE(window()->windowTitle(), QString("Client"));
        QCOMPARE(box("TXT_NIF_CLI")->text(), nif);
        // The number comes up selected, so that typing the real one replaces it.
        QCOMPARE(box("TXT_NIF_CLI")->selectedText(), nif);
        QCOMPARE(box("TXT_RAO_SOCIAL_CLI")->text(), "Client" + nif);
        QCOMPARE(box("TXT_VENCIMENT_CLI")->text(), QString("NO"));
        QVERIFY(window()->findChild<QCheckBox*>("CHK_IVA_CLI")->isChecked());
        QVERIFY(!window()->findChild<QCheckBox*>("CHK_RE_CLI")->isChecked());
        // The personal-data boxes already show the new customer's key and name.
        QCOMPARE(box("TXT_NIF_CLID")->text(), nif);
        QCOMPARE(box("TXT_CLIENT_DESC_CLID")->text(), "Client" + nif);
        QCOMPARE(window()->pestanyes()->currentIndex(), 0);
    }

    void taxNumber_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("quote");  // a quote names the customer
        QTest::addColumn<QString>("box"); // empty: no box
        QTest::addColumn<QString>("key"); // the customer's key afterwards
        // Leaving the field without a change must not be taken for a clash with the customer's own
        // number.
        QTest::newRow("unchanged") << 0 << "A0001" << false << ""
                                   << "A0001";
        QTest::newRow("taken") << 0 << "B0002" << false << "Ja Existeix !!!"
                               << "A0001";
        // The comparison ignores case: b0002 is refused because B0002 exists.
        QTest::newRow("taken, in other letters") << 0 << "b0002" << false << "Ja Existeix !!!"
                                                 << "A0001";
        QTest::newRow("empty") << 0 << "" << false << "El NIF no pot quedar buit."
                               << "A0001";
        QTest::newRow("in use") << 0 << "C0003" << true
                                << "El client està en ús: no se'n pot canviar el NIF."
                                << "A0001";
        QTest::newRow("in use, Spanish")
            << 1 << "C0003" << true << "El cliente está en uso: no se puede cambiar su NIF."
            << "A0001";
        QTest::newRow("in use, English")
            << 2 << "C0003" << true << "The customer is in use: its tax number cannot be changed."
            << "A0001";
        // The only row where the key really changes, and so the only one that goes through the
        // checks on the moved personal data.
        QTest::newRow("free") << 0 << "C0003" << false << ""
                              << "C0003";
    }
    void taxNumber() {
        QFETCH(int, language);
        QFETCH(QString, typed);
        QFETCH(bool, quote);
        // This local variable hides the helper of the same name, hence this->box() further down.
        QFETCH(QString, box);
        QFETCH(QString, key);
        IdiomaActual = language;
        if (quote)
            AddReferringRow("PRESSUPOSTCAP", "CLIENT_PC", "A0001");
        open();
        // Typed but not yet saved when the key changes; the row "free" checks that it ends up
        // under the new key and is not lost.
        typeInto("TXT_PROFESSIO_CLID", "Ebenista");
        ScriptedDialogs boxes;
        typeInto("TXT_NIF_CLI", typed);
        tab();
        if (box.isEmpty()) {
            QCOMPARE(boxes.count(), 0);
        } else {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().text, box);
            QCOMPARE(boxes.last().title, QString("Client"));
            QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(this->box("TXT_NIF_CLI")));
            // A refused number stays in the box for the user to correct, with the focus on it.
            // Only the stored key is unchanged.
            QCOMPARE(this->box("TXT_NIF_CLI")->text(), typed);
        }
        // Still two customers: a new number renames the row and does not add one beside it.
        QCOMPARE(CountRows("CLIENTS"), 2);
        QCOMPARE(Stored("RAO_SOCIAL_CLI", key).toString(), QString("Pons"));
        if (key != "A0001") {
            // The personal data moved with the key, the typed profession with them.
            QVERIFY(Stored("NIF_CLI").isNull());
            // One row in all, so the old key has left no personal data behind.
            QCOMPARE(CountRows("CLIENTS_DADES"), 1);
            QCOMPARE(StoredData("NAIXEMENT_CLID", key).toString(), QString("1980-03-04"));
            QCOMPARE(StoredData("PROFESSIO_CLID", key).toString(), QString("Ebenista"));
            QCOMPARE(this->box("TXT_NIF_CLID")->text(), key);
        }
        boxes.clear();
        close();
        // The window saves under the customer's key as it closes: a refused
        // tax number does not come back, a taken one stays.
        QCOMPARE(CountRows("CLIENTS"), 2);
        QCOMPARE(Stored("RAO_SOCIAL_CLI", key).toString(), QString("Pons"));
    }

    // A personal-data row left under the new key by no customer gives way to
    // the customer's own.
    void aChangedKeyReplacesAnOrphanRow() {
        // C0003 has personal data but no customer, so the number counts as free while its row in
        // this table is already taken. Moving A0001's data there would meet that row.
        Connexio.execute("INSERT INTO CLIENTS_DADES (NIF_CLID, CLIENT_DESC_CLID, NAIXEMENT_CLID) "
                         "VALUES ('C0003', 'Ningú', '1950-01-01')");
        open();
        typeInto("TXT_NIF_CLI", "C0003");
        tab();
        QCOMPARE(CountRows("CLIENTS_DADES"), 1);
        // 1980 is the birth date of A0001 and 1950 that of the orphan, so the value shows which of
        // the two rows survived.
        QCOMPARE(StoredData("NAIXEMENT_CLID", "C0003").toString(), QString("1980-03-04"));
        QCOMPARE(StoredData("CLIENT_DESC_CLID", "C0003").toString(), QString("Pons"));
    }

    void aRenamedCustomerKeepsItsBirthday() {
        const QDate today = QDate::currentDate();
        // The day is capped at 28 so that the date exists in every month: on 31 March the stored
        // birthday is 28 March 1980.
        Connexio.execute("UPDATE CLIENTS_DADES SET NAIXEMENT_CLID = ?",
                         {DataSQL(QDate(1980, today.month(), std::min(today.day(), 28)))});
        open();
        typeInto("TXT_RAO_SOCIAL_CLI", "Pons i Fills");
        tab();
        // Leaving the name saves at once and copies it to the personal data, in the table as well
        // as in the box, with the birth date kept.
        QCOMPARE(Stored("RAO_SOCIAL_CLI").toString(), QString("Pons i Fills"));
        QCOMPARE(StoredData("CLIENT_DESC_CLID").toString(), QString("Pons i Fills"));
        QCOMPARE(box("TXT_CLIENT_DESC_CLID")->text(), QString("Pons i Fills"));
        // From the 29th on, the capped birthday is no longer today, so the check is made only up
        // to the 28th.
        if (today.day() <= 28)
            QVERIFY(HiHaAniversaris_Client(1));
    }

    void postalCodes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("town"); // empty: Null stored
        QTest::newRow("a code gives its first town") << "17001"
                                                     << "CP_CLI"
                                                     << "Girona";
        // The shipping address has its own code and town, and must be looked up and saved in its
        // own pair of columns.
        QTest::newRow("the shipping code") << "25001"
                                           << "CP_ENV_CLI"
                                           << "Lleida";
        // An unknown code is kept as typed, but its town is emptied so that the old one does not
        // remain beside it.
        QTest::newRow("an unknown code") << "99999"
                                         << "CP_CLI"
                                         << "";
        QTest::newRow("an empty code") << ""
                                       << "CP_CLI"
                                       << "";
    }
    void postalCodes() {
        QFETCH(QString, code);
        QFETCH(QString, field);
        QFETCH(QString, town);
        // Old values in both pairs: an empty town afterwards is then the work of the window and
        // not what was there from the start.
        Connexio.execute("UPDATE CLIENTS SET CP_CLI = '1', LOCALITAT_CLI = 'Vella', CP_ENV_CLI = "
                         "'1', LOCALITAT_ENV_CLI = 'Vella'");
        const QString codeBox = "TXT_" + field;
        const QString townField = field == "CP_CLI" ? "LOCALITAT_CLI" : "LOCALITAT_ENV_CLI";
        open();
        // The temporary byte array lives until the end of the call, so the pointer passed on stays
        // valid for typeInto().
        typeInto(codeBox.toLatin1().constData(), code);
        tab();
        QCOMPARE(box(("TXT_" + townField).toLatin1().constData())->text(), town);
        // Saved as the code is left.
        QCOMPARE(Stored(field.toLatin1().constData()).toString(), code);
        // Checked apart from the text, because a null value and an empty string both read as "".
        QCOMPARE(Stored(field.toLatin1().constData()).isNull(), code.isEmpty());
        QCOMPARE(Stored(townField.toLatin1().constData()).toString(), town);
        QCOMPARE(Stored(townField.toLatin1().constData()).isNull(), town.isEmpty());
    }

    // A code with several towns must not fall back to its first one. The test picks the second
    // from the code list, then leaves the code box unchanged and checks that the picked town is
    // kept.
    void aPickedSecondTownStays() {
        open();
        QTest::mouseClick(window()->findChild<QPushButton*>("B_CP_CLI"), Qt::LeftButton);
        auto* codes = qobject_cast<F_TaulaCodis*>(FormulariObert("F_CPM"));
        QVERIFY(codes);
        // The customer window is not locked while the code list is open.
        QVERIFY(window()->isEnabled());
        platform::Recordset* rs = codes->RecordsetLlista();
        // find() moves the recordset to the matching row, and its position then tells which grid
        // row to click.
        QVERIFY(rs->find([](const platform::Recordset& r) {
            return r.value("LOCALITAT_CP").toString() == "Sant Gregori";
        }));
        // The recordset counts from 1 and the model from 0: a match at position 2 is grid row 1.
        const QModelIndex cell = codes->graella()->model()->index(rs->absolutePosition() - 1, 0);
        const QPoint at = codes->graella()->visualRect(cell).center();
        // visualRect() gives viewport coordinates, so the clicks go to the viewport and not to the
        // grid itself.
        QTest::mouseClick(codes->graella()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(codes->graella()->viewport(), Qt::LeftButton, {}, at);
        // Tried repeatedly while events run, since the list need not be gone as soon as the
        // double-click returns.
        QTRY_VERIFY(!FormulariCarregat("F_CPM"));
        QCOMPARE(box("TXT_CP_CLI")->text(), QString("17001"));
        QCOMPARE(box("TXT_LOCALITAT_CLI")->text(), QString("Sant Gregori"));
        // A widget gets the keyboard focus only in an active window, so this wait has to come
        // before setFocus().
        QVERIFY(QTest::qWaitForWindowActive(window()));
        box("TXT_CP_CLI")->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box("TXT_CP_CLI")));
        // The code is still 17001. Looking it up again would give Girona and overwrite the pick,
        // so an unchanged code must leave the town alone.
        tab();
        QCOMPARE(box("TXT_LOCALITAT_CLI")->text(), QString("Sant Gregori"));
        QCOMPARE(Stored("LOCALITAT_CLI").toString(), QString("Sant Gregori"));
    }

    // A kept field holds the focus until its value is acceptable. The last column is what the
    // table holds after closing, and an invalid QVariant there means the value from before.
    void fieldsThatKeepTheFocus_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QVariant>("stored"); // after closing; invalid: as before
        QTest::newRow("code 12A") << "CODI_CLIENT_CLI"
                                  << "12A" << true << QVariant();
        QTest::newRow("code 12") << "CODI_CLIENT_CLI"
                                 << "12" << false << QVariant("12");
        // An empty code is allowed. The comparison is made on text, so a null and an empty string
        // both pass.
        QTest::newRow("empty code") << "CODI_CLIENT_CLI"
                                    << "" << false << QVariant("");
        QTest::newRow("payment day 45") << "DIA_PAG_CLI"
                                        << "45" << true << QVariant();
        QTest::newRow("payment day -1") << "DIA_PAG_CLI"
                                        << "-1" << true << QVariant();
        QTest::newRow("payment day x") << "DIA_PAG_CLI"
                                       << "x" << true << QVariant();
        // 31 is accepted while 45 and -1 are refused.
        QTest::newRow("payment day 31") << "DIA_PAG_CLI"
                                        << "31" << false << QVariant(31);
        // An emptied day is stored as 0, not as null: the texts are compared, and a null would
        // read as "" and not "0".
        QTest::newRow("empty payment day") << "DIA_PAG_CLI"
                                           << "" << false << QVariant(0);
    }
    void fieldsThatKeepTheFocus() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, kept);
        QFETCH(QVariant, stored);
        const QByteArray column = field.toLatin1();
        // Read before the window opens, as the reference for both the check after Tab and the one
        // after closing.
        const QVariant before = Stored(column.constData());
        open();
        const QByteArray name = ("TXT_" + field).toLatin1();
        ScriptedDialogs boxes;
        typeInto(name.constData(), typed);
        tab();
        QCOMPARE(QApplication::focusWidget() == box(name.constData()), kept);
        // A customer code that is no number says why.
        const bool refusedCode = kept && field == "CODI_CLIENT_CLI";
        // A bad payment day keeps the focus without a word; only the customer code brings up a
        // message.
        QCOMPARE(boxes.count(), refusedCode ? 1 : 0);
        if (refusedCode)
            QCOMPARE(boxes.last().text, QString("El codi de client ha de ser un número."));
        // Not a saving field: written as the window closes.
        QCOMPARE(Stored(column.constData()), before);
        // Closing saves the accepted value but not the refused one: 31 replaces the 5, while 45
        // leaves it.
        close();
        if (stored.isValid())
            QCOMPARE(Stored(column.constData()).toString(), stored.toString());
        else
            QCOMPARE(Stored(column.constData()), before);
    }

    void otherFieldsWaitForASave() {
        open();
        typeInto("TXT_NOM_COMERCIAL_CLI", "Pons Nou");
        tab();
        // Changed in code and without a save, to see that tick boxes wait like text fields do.
        window()->findChild<QCheckBox*>("CHK_RE_CLI")->setChecked(true);
        QCOMPARE(Stored("NOM_COMERCIAL_CLI").toString(), QString("Ca la Pons"));
        // Leaving the term saves everything typed before.
        typeInto("TXT_VENCIMENT_CLI", "XX");
        tab();
        QCOMPARE(Stored("NOM_COMERCIAL_CLI").toString(), QString("Pons Nou"));
        // The tick set above is now stored, in the -1 form, by the same save.
        QCOMPARE(Stored("RE_CLI").toInt(), -1);
        QCOMPARE(Stored("VENCIMENT_CLI").toString(), QString("XX"));
        // A term that is not known is stored all the same; only its description stays empty.
        QCOMPARE(box("NO_DESCRIPCIO_VEN")->text(), QString());
    }

    // Two conditions are combined: the letter M opens the ordinary fields, while the customer code
    // also needs the user ADMIN. The first row shows that ADMIN alone, with C, opens neither.
    void rights_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("fields"); // the data fields, buttons and the date
        QTest::addColumn<bool>("code");
        QTest::newRow("C") << "C"
                           << "ADMIN" << false << false;
        QTest::newRow("M, not the administrator") << "M"
                                                  << "PERE" << true << false;
        QTest::newRow("M, the administrator") << "M"
                                              << "ADMIN" << true << true;
    }
    void rights() {
        QFETCH(QString, letter);
        QFETCH(QString, user);
        QFETCH(bool, fields);
        QFETCH(bool, code);
        // Both have to be set before open(), because the test reads the state of the fields as the
        // window comes up.
        Permis_Clients = letter;
        UsuariActual = user;
        open();
        for (const char* name :
             {"TXT_NIF_CLI", "TXT_RAO_SOCIAL_CLI", "TXT_CP_CLI", "B_CP_CLI", "B_CP_ENV_CLI",
              "B_VENCIMENTSM", "TXT_DIA_PAG_CLI", "CHK_IVA_CLI", "CHK_RE_CLI", "DT_NAIXEMENT_CLID",
              "TXT_PROFESSIO_CLID", "TXT_NOTES_CLID"})
            QVERIFY2(window()->findChild<QWidget*>(name)->isEnabled() == fields, name);
        QCOMPARE(box("TXT_CODI_CLIENT_CLI")->isEnabled(), code);
        // Disabled in all three rows, whatever the right or the user.
        for (const char* name : {"TXT_LOCALITAT_CLI", "TXT_LOCALITAT_ENV_CLI", "NO_DESCRIPCIO_VEN"})
            QVERIFY2(!box(name)->isEnabled(), name);
        // Without editing rights the user can still leave the window and look through the
        // delivered lines.
        QVERIFY(window()->findChild<QWidget*>("B_Exit")->isEnabled());
        QVERIFY(window()->findChild<QWidget*>("G_AlbLinCliM")->isEnabled());
        // The tabs stay usable.
        window()->pestanyes()->setCurrentIndex(1);
        QCOMPARE(window()->pestanyes()->currentIndex(), 1);
    }

    // The customer's delivered lines of every firm, newest note first, each
    // amount its units by its price to the cent.
    void theDeliveredLines() {
        // Note number 1 exists in two firms, so lines must be matched to notes by number and firm
        // together; by number alone, the two lines would mix.
        Connexio.execute("INSERT INTO ALBARACAP (NUMALB_AC, EMPRESA_AC, DATA_AC, CLIENT_AC) "
                         "VALUES (1, '0000000001', '2026-03-01', 'A0001'), "
                         "(1, '0000000002', '2026-04-01', 'A0001'), "
                         "(2, '0000000001', '2026-05-01', 'B0002')");
        // Expected amounts: 2 x 10.125 = 20.25 and 3 x 1.1 = 3.30. Llum belongs to a note of B0002
        // and must not be listed.
        Connexio.execute("INSERT INTO ALBARALIN (NUMALB_AL, EMPRESA_AL, LIN_AL, DESCRIPCIO_AL, "
                         "UNITATS_AL, PVP_AL) VALUES (1, '0000000001', 1, 'Cadira', 2, 10.125), "
                         "(1, '0000000002', 1, 'Taula', 3, 1.1), "
                         "(2, '0000000001', 1, 'Llum', 1, 1)");
        open();
        const QAbstractItemModel* lines =
            window()->findChild<QAbstractItemView*>("G_AlbLinCliM")->model();
        QCOMPARE(lines->rowCount(), 2);
        // Taula comes first because its note is from April and Cadira's is from March.
        QCOMPARE(lines->index(0, 1).data().toString(), QString("Taula"));
        QCOMPARE(lines->index(0, 4).data().toString(), QString("3,30"));
        QCOMPARE(lines->index(1, 1).data().toString(), QString("Cadira"));
        QCOMPARE(lines->index(1, 4).data().toString(), QString("20,25"));
    }

    // The payments tab lists the customer's pending documents of the current
    // firm with the two totals; its second button lists the partly served
    // orders instead, the totals left as they were; the first brings the
    // documents back, with the totals of a payment made meanwhile.
    void thePaymentsTab() {
        // Set before the window opens: the payments tab is limited to this firm, unlike the
        // delivered lines.
        EmpresaActual = "0000000001";
        // Only order 3 should appear among the pending documents: 4 has 0 in PAGAMENT_CC and 5
        // belongs to another customer.
        Connexio.execute("INSERT INTO COMANDACAP (NUMALB_CC, EMPRESA_CC, DATA_CC, CLIENT_CC, "
                         "CLIENT_DESC_CC, IMPORT_CC, PAGAMENT_CC) VALUES "
                         "(3, '0000000001', '2026-05-02', 'A0001', 'Pons', 1234.5, -1), "
                         "(4, '0000000001', '2026-05-01', 'A0001', 'Pons', 80, 0), "
                         "(5, '0000000001', '2026-05-01', 'B0002', 'Costa', 70, -1)");
        // Order 4 has 1 of 4 units served, so 3 x 20 = 60.00 is still to come; this is the amount
        // the list of partly served orders shows.
        Connexio.execute("INSERT INTO COMANDALIN (NUMALB_CL, EMPRESA_CL, LIN_CL, UNITATS_CL, "
                         "SERVIDES_CL, PVP_CL, DTE_CL) VALUES (4, '0000000001', 1, 4, 1, 20, 0)");
        // A part payment: 1234.50 - 34.50 leaves 1200.00 pending.
        Connexio.execute("INSERT INTO PAGAMENTS (DOCUMENT_PAG, NUMALB_PAG, EMPRESA_PAG, "
                         "CLIENT_PAG, DATA_PAG, IMPORT_PAG) VALUES "
                         "('P', 3, '0000000001', 'A0001', '2026-05-03', 34.5)");
        open();
        const QAbstractItemModel* grid =
            window()->findChild<QAbstractItemView*>("G_PagCli")->model();
        // Reads the labels at each call, so every comparison sees what the window shows at that
        // moment.
        const auto totals = [] {
            return QStringList{window()->findChild<QLabel*>("L_IMPORT_FACTURAT")->text(),
                               window()->findChild<QLabel*>("L_IMPORT_PENDENT")->text()};
        };
        // Nothing is loaded until the tab is chosen: the grid is empty and the total labels still
        // hold their captions.
        QCOMPARE(grid->rowCount(), 0);
        QCOMPARE(totals(), QStringList({"Import Facturat", "Import Pendent"}));
        // Choosing the tab is what fills the grid and the totals.
        window()->pestanyes()->setCurrentIndex(2);
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->index(0, 1).data().toString(), QString("3"));
        QCOMPARE(grid->index(0, 6).data().toString(), QString("1200,00"));
        QCOMPARE(totals(), QStringList({"1234,50", "1200,00"}));

        QTest::mouseClick(window()->findChild<QPushButton*>("B_COM_SERV"), Qt::LeftButton);
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->index(0, 1).data().toString(), QString("4"));
        QCOMPARE(grid->index(0, 6).data().toString(), QString("60,00"));
        // Order 4 is now in the grid, but the totals still speak of the pending documents.
        QCOMPARE(totals(), QStringList({"1234,50", "1200,00"}));

        // Written straight to the table with the window open, so that only a fresh reading can
        // show it: 1200 - 200 = 1000.00 pending, with the invoiced total unchanged.
        Connexio.execute("INSERT INTO PAGAMENTS (DOCUMENT_PAG, NUMALB_PAG, EMPRESA_PAG, "
                         "CLIENT_PAG, DATA_PAG, IMPORT_PAG) VALUES "
                         "('P', 3, '0000000001', 'A0001', '2026-05-04', 200)");
        QTest::mouseClick(window()->findChild<QPushButton*>("B_Pagaments"), Qt::LeftButton);
        QCOMPARE(grid->index(0, 1).data().toString(), QString("3"));
        QCOMPARE(grid->index(0, 6).data().toString(), QString("1000,00"));
        QCOMPARE(totals(), QStringList({"1234,50", "1000,00"}));
    }

    // Three outcomes: exactly "True" shows and fills the tab, any other text tried here hides it,
    // and a missing key leaves it visible but disabled and blank.
    void thePersonalDataSetting_data() {
        QTest::addColumn<QString>("setting"); // "-": no key
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("profession"); // shown
        QTest::newRow("True") << "True" << true << true << "Fuster";
        QTest::newRow("true") << "true" << false << true << "";
        QTest::newRow("False") << "False" << false << true << "";
        QTest::newRow("no key") << "-" << true << false << "";
    }
    void thePersonalDataSetting() {
        QFETCH(QString, setting);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        QFETCH(QString, profession);
        // init() has already set the key, so it is removed first; the row "-" then runs without
        // one.
        Parametres.remove("Fitxa_Client_Dades_Visible");
        if (setting != "-")
            Parametres.insert("Fitxa_Client_Dades_Visible", setting);
        open();
        QCOMPARE(window()->pestanyes()->isTabVisible(1), visible);
        if (visible)
            QCOMPARE(box("TXT_PROFESSIO_CLID")->isEnabled(), enabled);
        // Read even when the tab is hidden: blank boxes show that the stored profession was not
        // loaded.
        QCOMPARE(box("TXT_PROFESSIO_CLID")->text(), profession);
        // A new name is normally copied to the personal data. Here it shows whether that table is
        // written to, and the profession check shows that boxes left blank do not wipe out what is
        // stored.
        typeInto("TXT_RAO_SOCIAL_CLI", "Pons Nou");
        tab();
        close();
        // Only with the setting on are the personal data written.
        QCOMPARE(StoredData("CLIENT_DESC_CLID").toString(),
                 setting == "True" ? QString("Pons Nou") : QString("Pons"));
        QCOMPARE(StoredData("PROFESSIO_CLID").toString(), QString("Fuster"));
    }

    void thePersonalDataAreSaved() {
        // With no personal-data row, the window must still offer the customer's key and name, and
        // closing must create the row.
        Connexio.execute("DELETE FROM CLIENTS_DADES");
        open();
        QCOMPARE(box("TXT_NIF_CLID")->text(), QString("A0001"));
        QCOMPARE(box("TXT_CLIENT_DESC_CLID")->text(), QString("Pons"));
        auto* born = window()->findChild<platform::OptionalDateEdit*>("DT_NAIXEMENT_CLID");
        // The missing birth date is shown as no date at all, not as some default day.
        QVERIFY(!born->hasDate());
        born->setDate(QDate(1975, 12, 31));
        // Two lines, to see that the line break survives being stored.
        window()->findChild<QPlainTextEdit*>("TXT_NOTES_CLID")->setPlainText("Primera\nSegona");
        close();
        QCOMPARE(StoredData("NAIXEMENT_CLID").toString(), QString("1975-12-31"));
        QCOMPARE(StoredData("NOTES_CLID").toString(), QString("Primera\nSegona"));
        QCOMPARE(StoredData("CLIENT_DESC_CLID").toString(), QString("Pons"));
        // Opened again to check the way back: the stored text becomes the same date in the editor.
        open();
        QCOMPARE(window()->findChild<platform::OptionalDateEdit*>("DT_NAIXEMENT_CLID")->date(),
                 QDate(1975, 12, 31));
    }

    void languages_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts"); // caption, the three tabs, a label
        QTest::newRow("Catalan") << 0
                                 << QStringList{"Client", "General", "Dades", "Pagaments",
                                                "Dia Pagament"};
        QTest::newRow("Spanish") << 1
                                 << QStringList{"Cliente", "General", "Datos", "Pagos", "Día Pago"};
        QTest::newRow("English") << 2
                                 << QStringList{"Customer", "General", "Personal Data", "Payments",
                                                "Payment Day"};
    }
    void languages() {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        // Set before the window opens, so that its captions come up in this language.
        IdiomaActual = language;
        open();
        EntrarFormulari("F_CLIENT");
        QCOMPARE(window()->windowTitle(), texts[0]);
        // The tab texts start at index 1, after the window caption, and the label comes last at 4.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(window()->pestanyes()->tabText(i), texts[i + 1]);
        QCOMPARE(window()->findChild<QLabel*>("LBL_DIA_PAG_CLI")->text(), texts[4]);
    }
};

QTEST_MAIN(TestFitxaClient)
#include "tst_fitxaclient.moc"
