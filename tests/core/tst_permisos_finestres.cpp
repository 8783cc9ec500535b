// Engines: SQLite and PostgreSQL
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Formulari.h"
#include "core_ui/Permisos_Finestres.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/rules/M_Factures.h"
#include "orders/rules/M_Comandes.h"
#include "payments/F_PagDoc.h"
#include "platform_ui/DataGrid.h"
#include "purchases/rules/M_AlbCompres.h"
#include "quotes/rules/M_Pressupostos.h"
#include "stock/rules/M_AlbMag.h"
#include "support/DocumentWindows.h"
#include "support/ProgramFolder.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <utility>

namespace {

// A window with controls of the given names, of the kind their prefix says.
// It answers whether the user may write through it by the rule given, as a
// document window or list does by its kind; without one, by core's table.
class Finestra : public Formulari {
    Q_OBJECT
public:
    // The first matching prefix decides the kind; any other name, such as TXT_NIF_CLI or
    // DT_DATA_PC, becomes a line edit. Controls are children of the window and carry their name as
    // object name, which is how control() finds them.
    Finestra(const QString& name, const QStringList& controls, std::function<bool()> regla = {})
        : Formulari(name), regla_(std::move(regla)) {
        for (const QString& control : controls) {
            QWidget* w = nullptr;
            if (control.startsWith("G_"))
                w = new platform::DataGrid(this);
            else if (control.startsWith("OPT."))
                w = new QRadioButton(this);
            else if (control.startsWith("FR_"))
                w = new QGroupBox(this);
            else if (control.startsWith("CMB_"))
                w = new QComboBox(this);
            else if (control.startsWith("CHK_"))
                w = new QCheckBox(this);
            else if (control.startsWith("B_"))
                w = new QPushButton(this);
            else
                w = new QLineEdit(this);
            w->setObjectName(control);
        }
        // Registered last, when the controls already exist, because AplicarPermisos is given just
        // a name and has to reach the window through it.
        RegistrarFormulari(this);
    }
    // A window that goes out of scope must leave the register, or a later call by name could reach
    // a destroyed object.
    ~Finestra() override { DesregistrarFormulari(this); }

    // Null until obrirFila() has run. The rights of F_Usuari depend on this row.
    platform::Recordset* RecordsetFitxa() override { return fila_.get(); }
    bool PotModificar() const override { return regla_ ? regla_() : Formulari::PotModificar(); }
    void obrirFila(const QString& sql, const QVariantList& values) {
        // The new recordset replaces an earlier one before it is opened, so if open() throws,
        // RecordsetFitxa() returns the unopened one.
        fila_ = std::make_unique<platform::Recordset>(Connexio, sql, values);
        fila_->open();
    }

    // Looks for both name and type, so a button's name asked for as a DataGrid counts as missing.
    // qFatal ends the whole program, which makes a misspelt name in a test impossible to overlook
    // and spares callers a null check.
    template <class W = QWidget> W* control(const QString& name) const {
        auto* w = findChild<W*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    bool enabled(const QString& name) const { return control(name)->isEnabled(); }
    // Every control starts in the state the rights must change.
    void posarTot(bool enabled) {
        // The search is recursive, so the inner widgets of composite controls are switched too.
        for (QWidget* w : findChildren<QWidget*>())
            w->setEnabled(enabled);
    }

private:
    std::function<bool()> regla_;
    std::unique_ptr<platform::Recordset> fila_;
};

// Keeps a reference to the kind, which must outlive the window; the tests pass the named kinds,
// not temporaries. The right is read at each call, so a letter changed after the window was built
// still takes effect.
std::function<bool()> ReglaDocument(const TipusDocument& tipus) {
    return [&tipus] { return PotModificar_Document(tipus); };
}

// The list reading is stricter than the document one: with "S" the document may be edited, but the
// list grants nothing.
std::function<bool()> ReglaLlista(const TipusDocument& tipus) {
    return [&tipus] { return PotModificar_LlistaDocument(tipus); };
}

// customerWindow() relies on this order: the first 27 names follow the edit right, then come the
// customer code, three fields that end disabled and the payments button. A new editable field must
// go before TXT_CODI_CLIENT_CLI, and the count of 27 must be raised with it.
const QStringList kClient = {"TXT_NIF_CLI",         "TXT_RAO_SOCIAL_CLI", "TXT_NOM_COMERCIAL_CLI",
                             "TXT_ADREÇA_CLI",      "TXT_CP_CLI",         "B_CP_CLI",
                             "TXT_ENVIAMENT_CLI",   "TXT_ADREÇA_ENV_CLI", "TXT_CP_ENV_CLI",
                             "B_CP_ENV_CLI",        "TXT_TELEFON_CLI",    "TXT_FAX_CLI",
                             "TXT_MOBIL_CLI",       "TXT_WEB_CLI",        "TXT_EMAIL_CLI",
                             "TXT_CONTACTE1_CLI",   "TXT_CONTACTE2_CLI",  "TXT_CONTACTE3_CLI",
                             "TXT_VENCIMENT_CLI",   "B_VENCIMENTSM",      "TXT_DIA_PAG_CLI",
                             "TXT_COMPTE_CLI",      "CHK_IVA_CLI",        "CHK_RE_CLI",
                             "DT_NAIXEMENT_CLID",   "TXT_PROFESSIO_CLID", "TXT_NOTES_CLID",
                             "TXT_CODI_CLIENT_CLI", "TXT_LOCALITAT_CLI",  "TXT_LOCALITAT_ENV_CLI",
                             "NO_DESCRIPCIO_VEN",   "B_Pagaments"};

// The town must stay last: firmRights() cuts off the final name and expects that one disabled
// whatever the rights are.
const QStringList kEmpresa = {
    "TXT_NIF_EMP",       "TXT_RAO_SOCIAL_EMP", "TXT_NOM_COMERCIAL_EMP", "TXT_ADREÇA_EMP",
    "TXT_CP_EMP",        "B_CP_EMP",           "TXT_TELEFON_EMP",       "TXT_FAX_EMP",
    "TXT_MOBIL_EMP",     "TXT_WEB_EMP",        "TXT_EMAIL_EMP",         "TXT_IMATGE_EMP",
    "TXT_COMENTARI_EMP", "TXT_PRESS_PEU1_EMP", "TXT_PRESS_PEU2_EMP",    "TXT_FACT_PEU1_EMP",
    "TXT_COMPTE_EMP",    "TXT_COMPTE2_EMP",    "CHK_ACTIU_EMP",         "CHK_IVA_EMP",
    "CHK_RE_EMP",        "TXT_LOCALITAT_EMP"};

// The fields that hold a user's own right letters. userWindow() adds them to its window and
// expects them to change state together.
const QStringList kDretsUsuari = {
    "TXT_P_CLIENTS",    "TXT_P_PROVEIDORS",   "TXT_P_ARTICLES", "TXT_P_USUARIS",  "TXT_P_CP",
    "TXT_P_VENCIMENTS", "TXT_P_PRESSUPOSTOS", "TXT_P_COMANDES", "TXT_P_ALBARANS", "TXT_P_FACTURES"};

// quoteWindow() expects the first 11 names, up to G_PRESSPEU, to follow the edit right. The names
// after it have rules of their own, so a new plain control belongs before FR_NOVA, with the count
// raised.
const QStringList kPressupost = {
    "TXT_NUMALB_PC", "DT_DATA_PC", "CHK_IVA_PC",   "CHK_RE_PC",       "CMB_CLIENT_DESC_PC",
    "TXT_OBSR_PC",   "B_VALORAR",  "CHK_ESTAT_PC", "B_EsborrarLinia", "G_PRESSLIN",
    "G_PRESSPEU",    "FR_NOVA",    "OPT.0",        "OPT.1",           "B_Imprimir",
    "B_CLIENT",      "B_AMUNT",    "B_AVALL"};

} // namespace

// The tests set the global user code and right letters, call AplicarPermisos with a window name
// and then compare the state of the controls. They also ask the PotModificar functions, which must
// give the same answer as the controls.
class TestPermisosFinestres : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    // Qt Test runs this before each data row as well, so a user or letter set by one case does not
    // carry over. Tests start as ADMIN with "M" and change just what they examine.
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        UsuariActual = "ADMIN";
        SetEveryRight("M");
    }
    // Windows are closed first, while the folder they work with still exists.
    void cleanup() {
        CloseEveryWindow();
        folder_.reset();
    }

    // A list's buttons follow the list reading: only "M" grants.
    void listButtons_data() {
        QTest::addColumn<QString>("lletra");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("M") << "M" << true;
        QTest::newRow("C") << "C" << false;
        QTest::newRow("S") << "S" << false;
        QTest::newRow("X") << "X" << false;
        // The letter itself is compared exactly, unlike the window name.
        QTest::newRow("m") << "m" << false;
    }
    void listButtons() {
        QFETCH(QString, lletra);
        QFETCH(bool, enabled);
        Permis_Clients = lletra;
        Finestra list("F_ClientsM", {"B_NouClient", "B_EsborrarClient", "B_EMAILS", "B_Filtre"});
        // Starts from the opposite of the expected state, so a call that did nothing would fail
        // the comparison.
        list.posarTot(!enabled);
        // In the "M" row the rights enable the other buttons; this one must stay disabled, which
        // shows that it was not touched.
        list.control("B_Filtre")->setEnabled(false);
        AplicarPermisos("f_clientsm"); // any letter case
        for (const char* b : {"B_NouClient", "B_EsborrarClient", "B_EMAILS"})
            QCOMPARE(list.enabled(b), enabled);
        QVERIFY(!list.enabled("B_Filtre")); // not the rights' business
        QCOMPARE(PotModificar("F_CLIENTSM"), enabled);
        QCOMPARE(list.PotModificar(), enabled); // by its name, in any letter case
    }

    // The rights ask the window itself, not core's table by its name.
    void theWindowAnswersForItself() {
        bool pot = false;
        // The rule and the letter contradict each other in both halves: "M" with a rule that
        // refuses, then "X" with a rule that grants. An answer taken from the letter would fail
        // twice. The rule holds a reference to pot, so changing the variable changes the window's
        // answer.
        Finestra list("F_ClientsM", {"B_NouClient", "B_EsborrarClient", "B_EMAILS"},
                      [&pot] { return pot; });
        Permis_Clients = "M";
        AplicarPermisos("F_CLIENTSM");
        QVERIFY(!list.enabled("B_NouClient"));
        pot = true;
        Permis_Clients = "X";
        AplicarPermisos("F_CLIENTSM");
        QVERIFY(list.enabled("B_NouClient"));
    }

    void userListHidesItsButtons() {
        Finestra list("F_UsuarisM", {"B_NouUsuari", "B_EsborrarUsuari"});
        // The window is shown first so that its buttons begin visible and the hiding below is a
        // real change.
        list.show();
        Permis_Usuaris = "C";
        AplicarPermisos("F_USUARISM");
        QVERIFY(list.control("B_NouUsuari")->isHidden());
        QVERIFY(list.control("B_EsborrarUsuari")->isHidden());
        // This list hides its buttons and leaves their enabled state alone.
        QVERIFY(list.enabled("B_NouUsuari"));
        Permis_Usuaris = "M";
        AplicarPermisos("F_USUARISM");
        QVERIFY(!list.control("B_NouUsuari")->isHidden());
    }

    // The firm list wants the administrator in any letter case; the firm
    // window the exact code, and the edit reading.
    void firmRights_data() {
        QTest::addColumn<QString>("usuari");
        QTest::addColumn<QString>("lletra");
        QTest::addColumn<bool>("llista");
        QTest::addColumn<bool>("fitxa");
        // Both results need the right user and the right letter together. ADMIN with "S" fails the
        // list but passes the window, "admin" with "M" does the reverse, and another user fails
        // both even with "M".
        QTest::newRow("ADMIN M") << "ADMIN"
                                 << "M" << true << true;
        QTest::newRow("ADMIN S") << "ADMIN"
                                 << "S" << false << true;
        QTest::newRow("ADMIN C") << "ADMIN"
                                 << "C" << false << false;
        QTest::newRow("ADMIN X") << "ADMIN"
                                 << "X" << false << false;
        QTest::newRow("admin M") << "admin"
                                 << "M" << true << false;
        QTest::newRow("other M") << "0000000001"
                                 << "M" << false << false;
    }
    void firmRights() {
        QFETCH(QString, usuari);
        QFETCH(QString, lletra);
        QFETCH(bool, llista);
        QFETCH(bool, fitxa);
        UsuariActual = usuari;
        Permis_Clients = lletra;
        Finestra list("F_EmpresesM", {"B_NovaEmpresa", "B_EsborrarEmpresa"});
        Finestra window("F_Empresa", kEmpresa);
        list.posarTot(!llista);
        // Starts enabled, so the town, expected disabled in all rows, has to be switched off by
        // the call.
        window.posarTot(true);
        AplicarPermisos("F_EMPRESESM");
        AplicarPermisos("F_EMPRESA");
        QCOMPARE(list.enabled("B_NovaEmpresa"), llista);
        QCOMPARE(list.enabled("B_EsborrarEmpresa"), llista);
        for (const QString& c : kEmpresa.mid(0, kEmpresa.size() - 1))
            QCOMPARE(window.enabled(c), fitxa);
        QVERIFY(!window.enabled("TXT_LOCALITAT_EMP"));
        // The function that takes a name must agree with what the controls show; here the name is
        // in mixed case.
        QCOMPARE(PotModificar("F_EmpresesM"), llista);
        QCOMPARE(PotModificar("F_Empresa"), fitxa);
    }

    // The customer window: edit reading; the code only for the administrator;
    // the town and term description never; the payments tab untouched.
    void customerWindow_data() {
        QTest::addColumn<QString>("usuari");
        QTest::addColumn<QString>("lletra");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("codi");
        QTest::newRow("ADMIN M") << "ADMIN"
                                 << "M" << true << true;
        QTest::newRow("other S") << "0000000001"
                                 << "S" << true << false;
        // Being the administrator is not enough for the customer code: with "C" it is locked like
        // the other fields.
        QTest::newRow("ADMIN C") << "ADMIN"
                                 << "C" << false << false;
        QTest::newRow("ADMIN X") << "ADMIN"
                                 << "X" << false << false;
    }
    void customerWindow() {
        QFETCH(QString, usuari);
        QFETCH(QString, lletra);
        QFETCH(bool, editable);
        QFETCH(bool, codi);
        UsuariActual = usuari;
        Permis_Clients = lletra;
        Finestra window("F_Client", kClient);
        // Everything starts enabled, so the disabled fields below were changed by the call, while
        // B_Pagaments keeps this state.
        window.posarTot(true);
        AplicarPermisos("F_CLIENT");
        for (const QString& c : kClient.mid(0, 27))
            QCOMPARE(window.enabled(c), editable);
        QCOMPARE(window.enabled("TXT_CODI_CLIENT_CLI"), codi);
        for (const char* c : {"TXT_LOCALITAT_CLI", "TXT_LOCALITAT_ENV_CLI", "NO_DESCRIPCIO_VEN"})
            QVERIFY(!window.enabled(c));
        QVERIFY(window.enabled("B_Pagaments"));
    }

    // The user window on its row: the administrator's code, active flag and
    // rights never change; its password only by the administrator.
    void userWindow_data() {
        // After the user, the letter and the code of the row shown come three expected results:
        // nom for the description and language, drets for the code, active flag and rights, and
        // clau for the password.
        QTest::addColumn<QString>("usuari");
        QTest::addColumn<QString>("lletra");
        QTest::addColumn<QString>("fila");
        QTest::addColumn<bool>("nom");
        QTest::addColumn<bool>("drets");
        QTest::addColumn<bool>("clau");
        QTest::newRow("ADMIN on ADMIN") << "ADMIN"
                                        << "M"
                                        << "ADMIN" << true << false << true;
        // With "M" another user may still change the administrator's description and language, but
        // not the password.
        QTest::newRow("other on ADMIN") << "0000000001"
                                        << "M"
                                        << "ADMIN" << true << false << false;
        QTest::newRow("other on other") << "0000000001"
                                        << "M"
                                        << "0000000001" << true << true << true;
        // "S" does not grant here, not even to the administrator, unlike in the customer window.
        QTest::newRow("S on other") << "ADMIN"
                                    << "S"
                                    << "0000000001" << false << false << false;
        QTest::newRow("C on other") << "ADMIN"
                                    << "C"
                                    << "0000000001" << false << false << false;
    }
    void userWindow() {
        QFETCH(QString, usuari);
        QFETCH(QString, lletra);
        QFETCH(QString, fila);
        QFETCH(bool, nom);
        QFETCH(bool, drets);
        QFETCH(bool, clau);
        // Adds the second user that some rows open. The ADMIN row is not added here, so the test
        // relies on the folder's data for it.
        Connexio.execute("INSERT INTO USUARIS (CODI_USU, ACTIU_USU, IDIOMA_USU) "
                         "VALUES ('0000000001', 'S', 0)");
        UsuariActual = usuari;
        Permis_Usuaris = lletra;
        Finestra window("F_Usuari",
                        QStringList{"TXT_CODI_USU", "TXT_DESCRIPCIO_USU", "TXT_CLAU_USU",
                                    "TXT_ACTIU_USU", "CMB_IDIOMA_USU", "TXT_DESCRIPTION"} +
                            kDretsUsuari);
        // The row must be open before the rights are applied, because they compare its code with
        // the administrator's.
        window.obrirFila("SELECT CODI_USU FROM USUARIS WHERE CODI_USU = ?", {fila});
        window.posarTot(true);
        // Left disabled by hand: in the rows where the rights grant, it would become enabled if
        // the call touched it.
        window.control("TXT_DESCRIPTION")->setEnabled(false);
        AplicarPermisos("F_USUARI");
        QCOMPARE(window.enabled("TXT_DESCRIPCIO_USU"), nom);
        QCOMPARE(window.enabled("CMB_IDIOMA_USU"), nom);
        QCOMPARE(window.enabled("TXT_CODI_USU"), drets);
        QCOMPARE(window.enabled("TXT_ACTIU_USU"), drets);
        for (const QString& c : kDretsUsuari)
            QCOMPARE(window.enabled(c), drets);
        QCOMPARE(window.enabled("TXT_CLAU_USU"), clau);
        QVERIFY(!window.enabled("TXT_DESCRIPTION"));
        // These functions take the code of the row's user, not of the current one, and must match
        // the state of the fields.
        QCOMPARE(PotCanviarDrets_Usuari(fila), drets);
        QCOMPARE(PotCanviarClau_Usuari(fila), clau);
    }

    void userWindowWithoutItsRowFails() {
        // obrirFila() is not called, so RecordsetFitxa() returns null. The call must then raise an
        // error and not settle for a guess about whose row it is.
        Finestra window("F_Usuari", {"TXT_CODI_USU"});
        try {
            AplicarPermisos("F_USUARI");
            QFAIL("no error");
        } catch (const platform::AppError& error) {
            QCOMPARE(error.number(), 3704);
        }
    }

    // Code tables: the delete button and the grid's switches; the grid never
    // deletes rows itself. The VAT types follow the administrator too.
    void codeTables_data() {
        QTest::addColumn<QString>("finestra");
        QTest::addColumn<QString>("boto");
        QTest::addColumn<QString>("graella");
        QTest::addColumn<QString>("usuari");
        QTest::addColumn<QString>("lletra");
        QTest::addColumn<bool>("modificar");
        QTest::newRow("brands M") << "F_MarquesM"
                                  << "B_Esborrar"
                                  << "G_MarquesM"
                                  << "ADMIN"
                                  << "M" << true;
        QTest::newRow("brands S") << "F_MarquesM"
                                  << "B_Esborrar"
                                  << "G_MarquesM"
                                  << "ADMIN"
                                  << "S" << false;
        // The same user and letter as in the "VAT other M" row: the postal codes are granted, the
        // VAT types refused.
        QTest::newRow("postal codes M") << "F_CPM"
                                        << "B_EsborrarCP"
                                        << "G_CPM"
                                        << "0000000001"
                                        << "M" << true;
        QTest::newRow("terms C") << "F_VencimentsM"
                                 << "B_EsborrarVenciment"
                                 << "G_VencimentsM"
                                 << "ADMIN"
                                 << "C" << false;
        QTest::newRow("VAT other M") << "F_IvasM"
                                     << "B_Esborrar"
                                     << "G_IvasM"
                                     << "0000000001"
                                     << "M" << false;
        QTest::newRow("VAT ADMIN M") << "F_IvasM"
                                     << "B_Esborrar"
                                     << "G_IvasM"
                                     << "ADMIN"
                                     << "M" << true;
    }
    void codeTables() {
        QFETCH(QString, finestra);
        QFETCH(QString, boto);
        QFETCH(QString, graella);
        QFETCH(QString, usuari);
        QFETCH(QString, lletra);
        QFETCH(bool, modificar);
        UsuariActual = usuari;
        // Sets the letters together, so a row need not say which one governs its window.
        SetEveryRight(lletra);
        Finestra window(finestra, {boto, graella});
        auto* grid = window.control<platform::DataGrid>(graella);
        // Deleting starts allowed and must end forbidden, even where the user may edit. Adding
        // starts from the opposite of the expected value.
        grid->setAllowDelete(true);
        grid->setAllowAddNew(!modificar);
        AplicarPermisos(finestra);
        QCOMPARE(window.enabled(boto), modificar);
        QCOMPARE(grid->allowAddNew(), modificar);
        QCOMPARE(grid->allowUpdate(), modificar);
        QVERIFY(!grid->allowDelete());
        QCOMPARE(PotModificar(finestra), modificar);
    }

    void stockListFollowsTheAdministratorOnly() {
        for (const QString& usuari : {QString("ADMIN"), QString("admin")}) {
            UsuariActual = usuari;
            // The letters grant in both rounds, so the difference between them comes from the user
            // code, which is compared exactly.
            SetEveryRight("M");
            // Created inside the loop, so the first window has left the register before the second
            // one of the same name enters it.
            Finestra window("F_StocksM", {"B_Esborrar", "G_StocksM"});
            auto* grid = window.control<platform::DataGrid>("G_StocksM");
            grid->setAllowAddNew(true);
            AplicarPermisos("F_STOCKSM");
            const bool admin = usuari == "ADMIN";
            QCOMPARE(window.enabled("B_Esborrar"), admin);
            QCOMPARE(grid->allowUpdate(), admin);
            // Adding rows is switched off for the administrator too, who may still change the
            // existing ones.
            QVERIFY(!grid->allowAddNew());
        }
    }

    // "Facturar": both letters "M" and a customer in the search window's filter.
    void invoicingButton() {
        // The list answers which search window it lists over.
        struct Llista : Finestra, LlistaAmbCerca {
            using Finestra::Finestra;
            QWidget* FinestraCerca() const override { return cerca; }
            // A QPointer turns null when its widget is destroyed, so the list cannot return a
            // dangling search window.
            QPointer<QWidget> cerca;
        };
        Llista list("F_AlbaransM", {"B_NouAlbara", "B_EsborrarAlbara", "B_FACT"},
                    ReglaLlista(TipusAlbara));
        AplicarPermisos("F_ALBARANSM");
        QVERIFY(list.enabled("B_NouAlbara"));
        QVERIFY(!list.enabled("B_FACT")); // no search window

        // Made without a parent, so the test owns it and deletes it at the end.
        auto* search = new Finestra("F_AlbaransS", {"CMB_CLIENT"});
        list.cerca = search;
        auto* customer = search->control<QComboBox>("CMB_CLIENT");
        // setEditText() works on an editable combo box only. The text is still empty here, so the
        // next call must leave B_FACT disabled although a search window now exists.
        customer->setEditable(true);
        AplicarPermisos("F_ALBARANSM");
        QVERIFY(!list.enabled("B_FACT"));
        // The combo box has no entries, so the typed text alone is enough to count as a customer.
        customer->setEditText("Bodegues Riera");
        AplicarPermisos("F_ALBARANSM");
        QVERIFY(list.enabled("B_FACT"));

        // The invoice letter takes away B_FACT but not B_NouAlbara, and "S" is not enough for it.
        Permis_Factures = "S";
        AplicarPermisos("F_ALBARANSM");
        QVERIFY(!list.enabled("B_FACT"));
        QVERIFY(list.enabled("B_NouAlbara"));
        // Restored first, so the refusal below can come from the delivery note letter alone.
        Permis_Factures = "M";
        Permis_Albarans = "C";
        AplicarPermisos("F_ALBARANSM");
        QVERIFY(!list.enabled("B_FACT"));
        QVERIFY(!list.enabled("B_NouAlbara"));
        delete search;
    }

    // A document window: every control of its column, and the entry frame by
    // the option pair.
    void quoteWindow_data() {
        // opcio chooses the radio button OPT.0 or OPT.1, frameAbans says whether the entry frame
        // is visible before the call, and frame whether it is afterwards.
        QTest::addColumn<QString>("lletra");
        QTest::addColumn<int>("opcio");
        QTest::addColumn<bool>("frameAbans");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("frame");
        QTest::newRow("M new line") << "M" << 0 << false << true << true;
        QTest::newRow("S new line") << "S" << 0 << false << true << true;
        // With OPT.1 chosen an editable window leaves the frame as it was: hidden stays hidden
        // here, and shown stays shown in the next row. With OPT.0 the frame is brought up.
        QTest::newRow("M totals keeps hidden") << "M" << 1 << false << true << false;
        QTest::newRow("M totals keeps shown") << "M" << 1 << true << true << true;
        // Read-only hides the frame even though OPT.0 is chosen and the frame was visible.
        QTest::newRow("C") << "C" << 0 << true << false << false;
        QTest::newRow("X") << "X" << 0 << true << false << false;
    }
    void quoteWindow() {
        QFETCH(QString, lletra);
        QFETCH(int, opcio);
        QFETCH(bool, frameAbans);
        QFETCH(bool, editable);
        QFETCH(bool, frame);
        Permis_Pressupostos = lletra;
        Finestra window("F_Pressupost", kPressupost, ReglaDocument(TipusPressupost));
        // A child of a window that is not shown reports isVisible() as false, so the frame checks
        // need the window on screen.
        window.show();
        window.posarTot(!editable);
        // Radio buttons with the same parent exclude each other, so checking one settles the pair.
        window.control<QRadioButton>(opcio == 0 ? "OPT.0" : "OPT.1")->setChecked(true);
        window.control("FR_NOVA")->setVisible(frameAbans);
        AplicarPermisos("F_PRESSUPOST");
        for (const QString& c : kPressupost.mid(0, 11))
            QCOMPARE(window.enabled(c), editable);
        QCOMPARE(window.control("FR_NOVA")->isVisible(), frame);
        QCOMPARE(window.enabled("B_Imprimir"), !editable); // printing is not the rights'
        // Read-only disables the customer and move buttons; editable leaves
        // them as they were (disabled here) to the quote's own rules.
        for (const char* c : {"B_CLIENT", "B_AMUNT", "B_AVALL"})
            QVERIFY(!window.enabled(c));
        QCOMPARE(PotModificar_Document(TipusPressupost), editable);
    }

    // Each document window follows its own letter.
    void documentsFollowTheirLetter() {
        // The order reads the orders letter and the transfer reads the delivery notes letter, so
        // one must open while the other closes.
        Permis_Comandes = "M";
        Permis_Albarans = "C";
        Finestra order("F_Comanda",
                       {"TXT_NUMALB_CC", "DT_DATA_CC", "CHK_IVA_CC", "CHK_RE_CC",
                        "CMB_CLIENT_DESC_CC", "B_CLIENT", "TXT_OBSR_CC", "B_VALORAR",
                        "CHK_ESTAT_CC", "B_EsborrarLinia", "G_ComLin", "G_ComPeu", "B_Pagaments",
                        "FR_NOVA", "OPT.0"},
                       ReglaDocument(TipusComanda));
        Finestra transfer("F_AlbMag",
                          {"TXT_NUMALB_AAC", "DT_DATA_AAC", "TXT_ORI_AAC", "B_ORI", "TXT_DEST_AAC",
                           "B_DEST", "TXT_OBSR_AAC", "B_VALORAR", "CHK_ESTAT_AAC",
                           "B_EsborrarLinia", "G_AlbMagLin", "FR_NOVA"},
                          ReglaDocument(TipusAlbMag));
        order.show();
        transfer.show();
        // The order starts disabled because it must be enabled; the transfer keeps its initial
        // enabled state because it must be disabled.
        order.posarTot(false);
        AplicarPermisos("F_COMANDA");
        AplicarPermisos("F_ALBMAG");
        // In an order the payments button follows the rights, while the customer window leaves its
        // own untouched.
        QVERIFY(order.enabled("B_Pagaments"));
        QVERIFY(order.enabled("G_ComLin"));
        QVERIFY(!transfer.enabled("B_ORI"));
        QVERIFY(!transfer.enabled("G_AlbMagLin"));
        QVERIFY(!transfer.control("FR_NOVA")->isVisible());
        // A second pass on the same window must undo the first. The frame returns although this
        // window has no option buttons.
        Permis_Albarans = "M";
        AplicarPermisos("F_ALBMAG");
        QVERIFY(transfer.enabled("B_DEST"));
        QVERIFY(transfer.control("FR_NOVA")->isVisible());
    }

    // The payments window follows the letter of its document's kind.
    void paymentsWindow_data() {
        QTest::addColumn<QString>("lock"); // the kind's lock code
        QTest::addColumn<bool>("enabled");
        // The test sets orders to "M", delivery notes to "X" and invoices to "S", so the invoice
        // row also shows that "S" grants here.
        QTest::newRow("order") << "P" << true;
        QTest::newRow("delivery note") << "AC" << false;
        QTest::newRow("invoice") << "F" << true;
        // True means here that the controls keep the enabled state they were created with, not
        // that a letter granted it.
        QTest::newRow("other kind leaves it") << "PR" << true;
    }
    void paymentsWindow() {
        QFETCH(QString, lock);
        QFETCH(bool, enabled);
        Permis_Comandes = "M";
        Permis_Albarans = "X";
        Permis_Factures = "S";
        // The converted text is a temporary that lasts until the end of this statement, long
        // enough for the lookup.
        const TipusDocument& tipus = DocumentKind(lock.toLatin1().constData());
        // Never loaded: registered, its rule and its controls are asked.
        F_PagDoc pagaments({tipus, 1, "C1", 100});
        RegistrarFormulari(&pagaments);
        AplicarPermisos("F_PAGDOC");
        for (const char* control : {"B_EsborrarPag", "G_PagDoc"})
            QCOMPARE(ControlFormulari(&pagaments, control)->isEnabled(), enabled);
        // The window's answer also needs a kind with payments, so it can be false while the
        // controls stay enabled.
        QCOMPARE(pagaments.PotModificar(), enabled && tipus.pagament);
    }

    void namesWithoutARowChangeNothing() {
        // The button name is one the rights do manage in F_ClientsM, and the letters are "M". If
        // the window name were ignored, the button would become enabled.
        Finestra login("F_Subinici", {"B_NouClient"});
        Finestra search("F_PressupostosS", {"B_NouClient"});
        login.posarTot(false);
        search.posarTot(false);
        AplicarPermisos("F_SUBINICI");
        AplicarPermisos("F_PRESSUPOSTOSS");
        QVERIFY(!login.enabled("B_NouClient"));
        QVERIFY(!search.enabled("B_NouClient"));
        // An unknown name is refused, even for the administrator with "M".
        QVERIFY(!PotModificar("F_PRESSUPOSTOSS"));
        QVERIFY(!PotModificar("F_SUBINICI"));
        QVERIFY(!search.PotModificar());
        QVERIFY(!login.PotModificar());
        // A window that is not loaded is left alone.
        AplicarPermisos("F_CLIENTSM");
    }

    // Each kind's editor and list follow the kind's own letter, whatever the
    // other letters say: a kind wired to another kind's letter reads the
    // other letters.
    void documentKindsFollowTheirOwnLetter() {
        // Each letter is held by reference, so assigning through it changes the global right
        // itself. Delivery notes, purchase notes and stock transfers share Permis_Albarans.
        const struct {
            const TipusDocument& tipus;
            QString& lletra;
        } kinds[] = {{TipusPressupost, Permis_Pressupostos}, {TipusComanda, Permis_Comandes},
                     {TipusAlbara, Permis_Albarans},         {TipusFactura, Permis_Factures},
                     {TipusAlbCompra, Permis_Albarans},      {TipusAlbMag, Permis_Albarans}};
        // propia goes to the kind's own letter and altres to the rest. The two are chosen to
        // disagree: own "M" among "X" must grant, own "C" among "M" must refuse, so reading a
        // wrong letter gives the wrong result.
        const struct {
            const char* propia;
            const char* altres;
            bool document;
            bool llista;
        } lletres[] = {{"M", "X", true, true},
                       {"S", "X", true, false},
                       {"C", "M", false, false},
                       {"X", "M", false, false}};
        for (const auto& kind : kinds)
            for (const auto& lletra : lletres) {
                // The common letter goes first; in the other order it would overwrite the kind's
                // own.
                SetEveryRight(lletra.altres);
                kind.lletra = lletra.propia;
                // Window name and letter go into the failure message, because the loops run 24
                // combinations inside one test.
                const QByteArray cas = QByteArray(kind.tipus.finestra) + " " + lletra.propia;
                QVERIFY2(PotModificar_Document(kind.tipus) == lletra.document, cas);
                QVERIFY2(PotModificar_LlistaDocument(kind.tipus) == lletra.llista, cas);
            }
    }

    void aMissingControlIsReported() {
        // The window has one of the two buttons that the rights look for in this list.
        Finestra list("F_ProveidorsM", {"B_NouProveidor"});
        try {
            AplicarPermisos("F_PROVEIDORSM");
            QFAIL("no error");
        } catch (const platform::AppError& error) {
            QCOMPARE(error.number(), 424);
            // The message must name the absent control, so a renamed button can be traced from the
            // error.
            QVERIFY(error.description().contains("B_EsborrarProveidor"));
        }
    }
};

// Creates the application object that widgets need, then runs the private slots.
QTEST_MAIN(TestPermisosFinestres)
#include "tst_permisos_finestres.moc"
