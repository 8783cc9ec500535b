// Engines: SQLite and PostgreSQL
// Two workstations (two program folders, the other one in a process of its
// own) save one customer, each from its customer window, the personal data
// kept: a change of the same field is told to the second in its language,
// its typed value kept and stored by its next save; changes of different
// fields are both stored, also for a customer that has no personal-data row
// yet.
#include "core/Principal.h"
#include "partners/F_Client.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "support/DocumentWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"
#include "support/WorkstationProcess.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Reads the database and not the window, so the tests can tell what was saved from what is only
// typed. Any table but CLIENTS is taken to have the key column NIF_CLID.
QVariant Stored(const QString& table, const QString& column) {
    const QString key = table == "CLIENTS" ? "NIF_CLI" : "NIF_CLID";
    return Connexio.scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'A0001'").arg(column, table, key));
}

} // namespace

// Each test opens the customer here, lets the other process save the same customer, and only then
// types and closes this window. This window therefore saves over a record that changed after it
// was opened. The outcome is read in three places: the boxes shown, whether the window is still
// open, and the rows in the database.
class TestClientDosEquips : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    // Looked up afresh at each call, as the window is destroyed and reopened between tests; the
    // tests take null to mean that it has closed. The helpers below use the result unchecked, so
    // they need an open window.
    static F_Client* window() { return qobject_cast<F_Client*>(FormulariObert("F_Client")); }
    static QLineEdit* box(const QString& name) { return window()->findChild<QLineEdit*>(name); }
    // The boxes ending in _CLID are on the second tab. It has to be in front before typing,
    // because a widget on a hidden page cannot take the keyboard focus.
    static void typeInto(const QString& name, const QString& text) {
        if (name.endsWith("_CLID"))
            window()->pestanyes()->setCurrentIndex(1);
        TypeInto(box(name), text);
    }
    // Closing by the button is what sets off the save. A window closed with deleteLater would live
    // on until the event loop runs, so the pending deletions are carried out here and window()
    // tells the truth straight afterwards.
    static void sortir() {
        QTest::mouseClick(window()->findChild<QPushButton*>("B_Exit"), Qt::LeftButton);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The other workstation opens the customer, types into the box and
    // closes its window; its save shows no box.
    void otherSaves(const QString& name, const QString& text) {
        WorkstationProcess other;
        other.start(stations_->secondFolder(), {"customer", "A0001", name, text});
        QVERIFY(other.waitForEnd());
        QCOMPARE(other.exitCode(), 0);
        QCOMPARE(other.lines(), QStringList{"boxes 0"});
    }

private slots:
    // Runs before every data row. The customer gets its CLIENTS row only; a test that needs the
    // personal-data row adds it itself.
    void init() {
        stations_ = StartEditorDesk();
        Parametres.insert("Fitxa_Client_Dades_Visible", "True");
        Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, NOM_COMERCIAL_CLI, "
                         "VENCIMENT_CLI, DIA_PAG_CLI, IVA_CLI, RE_CLI, TELEFON_CLI) "
                         "VALUES ('A0001', 'Pons', 'Pons', 'NO', 5, -1, 0, '972 00 00 00')");
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    // Runs after a failed test too, so the setting does not leak into the next one.
    void cleanup() {
        Parametres.remove("Fitxa_Client_Dades_Visible");
        CloseEditorDesk(stations_);
    }

    // The language numbers go straight into IdiomaActual. The leading error number is the same in
    // the three texts; only the sentence changes.
    void theSameFieldChangedElsewhereIsTold_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("Catalan")
            << 0
            << "-2147217864 - Un altre equip ha canviat aquesta fitxa mentre era oberta aquí. El "
               "que hi heu escrit es manté a la finestra i es desarà en tornar-la a desar.";
        QTest::newRow("Spanish")
            << 1
            << "-2147217864 - Otro equipo ha cambiado esta ficha mientras estaba abierta aquí. "
               "Lo que ha escrito se mantiene en la ventana y se guardará al volver a guardarla.";
        QTest::newRow("English")
            << 2
            << "-2147217864 - Another workstation changed this record while it was open here. "
               "What you typed stays in the window and is saved when the window saves again.";
    }
    void theSameFieldChangedElsewhereIsTold() {
        QFETCH(int, language);
        QFETCH(QString, text);
        // With this row in place the refused save has an existing row to leave alone in both
        // tables.
        Connexio.execute("INSERT INTO CLIENTS_DADES (NIF_CLID, CLIENT_DESC_CLID, PROFESSIO_CLID) "
                         "VALUES ('A0001', 'Pons', 'Fuster')");
        // Set before the window opens, so that the opening and both saves run in the same
        // language.
        IdiomaActual = language;
        // The order makes the conflict: this window opens on 972 00 00 00, the other workstation
        // stores 972 11 11 11, and only then is 972 22 22 22 typed here.
        OpenRecord<F_Client>("A0001");
        otherSaves("TXT_TELEFON_CLI", "972 11 11 11");
        typeInto("TXT_TELEFON_CLI", "972 22 22 22");
        // Nobody else touches this field. It is typed to show that the refusal holds back the
        // whole save and not just the field in conflict.
        typeInto("TXT_PROFESSIO_CLID", "Ebenista");

        {
            // The inner scope ends this catcher before the second save makes its own, whose count
            // then covers that save alone.
            ScriptedDialogs boxes;
            sortir();
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().text, text);
            QCOMPARE(boxes.last().icon, platform::dialogs::Icon::Critical);
        }
        // The refused save keeps the window open with both typed values, while the database still
        // has the other workstation's telephone and the old profession.
        QVERIFY(window());
        QCOMPARE(box("TXT_TELEFON_CLI")->text(), QString("972 22 22 22"));
        QCOMPARE(box("TXT_PROFESSIO_CLID")->text(), QString("Ebenista"));
        QCOMPARE(Stored("CLIENTS", "TELEFON_CLI").toString(), QString("972 11 11 11"));
        QCOMPARE(Stored("CLIENTS_DADES", "PROFESSIO_CLID").toString(), QString("Fuster"));

        ScriptedDialogs boxes;
        // Nothing is retyped in between: leaving again is enough, and this time 972 22 22 22
        // replaces the other workstation's 972 11 11 11.
        sortir();
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!window());
        QCOMPARE(Stored("CLIENTS", "TELEFON_CLI").toString(), QString("972 22 22 22"));
        QCOMPARE(Stored("CLIENTS_DADES", "PROFESSIO_CLID").toString(), QString("Ebenista"));
    }

    // A customer brought in without its personal-data row: both workstations
    // write it, neither refused, and neither writes over what the other typed.
    void differentFieldsAreBothStored_data() {
        QTest::addColumn<QString>("otherBox");
        QTest::addColumn<QString>("otherTable");
        QTest::addColumn<QString>("otherColumn");
        QTest::addColumn<QString>("hereBox");
        QTest::addColumn<QString>("hereTable");
        QTest::addColumn<QString>("hereColumn");
        QTest::newRow("two general fields") << "TXT_EMAIL_CLI"
                                            << "CLIENTS"
                                            << "EMAIL_CLI"
                                            << "TXT_TELEFON_CLI"
                                            << "CLIENTS"
                                            << "TELEFON_CLI";
        // The other workstation's save has to create the personal-data row, which this window did
        // not find when it opened. Saving a general field here must leave the profession in that
        // row as it is.
        QTest::newRow("a personal field there, a general one here") << "TXT_PROFESSIO_CLID"
                                                                    << "CLIENTS_DADES"
                                                                    << "PROFESSIO_CLID"
                                                                    << "TXT_TELEFON_CLI"
                                                                    << "CLIENTS"
                                                                    << "TELEFON_CLI";
        // The other way round: the value typed here goes to the personal-data table, and the
        // e-mail stored meanwhile in CLIENTS must survive.
        QTest::newRow("a general field there, a personal one here") << "TXT_EMAIL_CLI"
                                                                    << "CLIENTS"
                                                                    << "EMAIL_CLI"
                                                                    << "TXT_PROFESSIO_CLID"
                                                                    << "CLIENTS_DADES"
                                                                    << "PROFESSIO_CLID";
    }
    void differentFieldsAreBothStored() {
        QFETCH(QString, otherBox);
        QFETCH(QString, otherTable);
        QFETCH(QString, otherColumn);
        QFETCH(QString, hereBox);
        QFETCH(QString, hereTable);
        QFETCH(QString, hereColumn);
        // Opened before the other save, so this window still holds the old value of the other box.
        // Writing back every field as it was read would wipe out "Alla".
        OpenRecord<F_Client>("A0001");
        otherSaves(otherBox, "Alla");
        typeInto(hereBox, "Aqui");

        ScriptedDialogs boxes;
        sortir();
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!window());
        QCOMPARE(Stored(otherTable, otherColumn).toString(), QString("Alla"));
        QCOMPARE(Stored(hereTable, hereColumn).toString(), QString("Aqui"));
        // Both workstations save a customer that began without this row, and exactly one must
        // result. It carries the customer's name although neither side typed it.
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM CLIENTS_DADES").toInt(), 1);
        QCOMPARE(Stored("CLIENTS_DADES", "CLIENT_DESC_CLID").toString(), QString("Pons"));
    }
};

// The windows need a full QApplication, which this macro creates because the widgets module is in
// use.
QTEST_MAIN(TestClientDosEquips)
#include "tst_clientdosequips.moc"
