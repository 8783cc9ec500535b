// Engines: SQLite and PostgreSQL
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Formulari.h"
#include "core_ui/PermisosMenus.h"
#include "shell/F_Principal.h"
#include "shell/Principal.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

// Every item whose state hangs on the permission letters. The tests walk the whole list, so a case
// also checks the items that must stay shut. M_IVA is left out because it opens for the
// administrator and not through a letter.
const QStringList kRightItems = {
    "M_Empresa",    "M_Usuaris",   "M_Marques",    "M_Families",       "M_Subfamilies",
    "M_Articles_C", "M_Magatzems", "M_Stocks",     "M_Moviments",      "M_Clients",
    "M_Proveidors", "M_CP",        "M_Venciments", "M_FormesPagament", "M_Pressupostos",
    "M_Comandes",   "M_Albarans",  "M_Factures",   "M_AlbMag",         "M_Compres"};

// Letter i of the string goes to column i of the list, so "MMX..." gives M to P_CLIENTS and
// P_PROVEIDORS and X to P_ARTICLES. The order of the columns is therefore part of every test row:
// moving one changes what the strings below mean. A string shorter than ten letters would store
// empty text in the remaining columns.
void setRights(const QString& code, const QString& letters) {
    const QStringList columns = {"P_CLIENTS",  "P_PROVEIDORS", "P_ARTICLES",     "P_USUARIS",
                                 "P_CP",       "P_VENCIMENTS", "P_PRESSUPOSTOS", "P_COMANDES",
                                 "P_ALBARANS", "P_FACTURES"};
    // The old row goes first, so calling this twice for one code leaves a single user with just
    // the new letters.
    Connexio.execute("DELETE FROM USUARIS WHERE CODI_USU = ?", {code});
    // The user starts active; a test that needs an inactive one must change ACTIU_USU after this
    // call, as a later call would set it back to 'S'.
    Connexio.execute("INSERT INTO USUARIS (CODI_USU, ACTIU_USU, IDIOMA_USU) VALUES (?, 'S', 0)",
                     {code});
    // Column names cannot be bound as parameters, so they are joined into the statement from the
    // fixed list; the letter and the code are bound.
    for (int i = 0; i < columns.size(); ++i)
        Connexio.execute("UPDATE USUARIS SET " + columns[i] + " = ? WHERE CODI_USU = ?",
                         {letters.mid(i, 1), code});
}

} // namespace

// Checks which items of the main window's menus are enabled or visible at start-up, for different
// users and after locking again. Each test gets a freshly started program. To stand for a log-in,
// a test sets UsuariActual, calls ActivarMenus(true) and then CarregarPermisos_Usuari, in that
// order; the checks then read the QAction objects themselves. Settings that change the outcome go
// into Parametres before those calls.
class TestMenus : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    bool enabled(const char* item) const {
        return FormulariPrincipal->item(QString::fromLatin1(item))->isEnabled();
    }

private slots:
    // The folder has to exist before the program starts. QCOMPARE in init makes Qt Test skip the
    // test function when the start fails, so the tests can use FormulariPrincipal without checking
    // it.
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        QCOMPARE(Iniciar_Aplicacio(), ResultatInici::Funcionant);
    }
    // Undoes init in reverse: the program is closed, then the main window is deleted, and the
    // folder they worked on goes last.
    void cleanup() {
        Tancar_Aplicacio();
        delete FormulariPrincipal.data();
        folder_.reset();
    }

    void lockedAfterStartUpOnlyExitWorks() {
        // Besides the right items, nine others must be shut before anyone logs in. The message
        // carries the item's name, since the loop would otherwise hide which one failed.
        for (const QString& item :
             kRightItems + QStringList{"M_IVA", "M_Cartera", "M_PrintScreen", "M_Search", "M_Help",
                                       "M_COPIA", "M_CanviUsuari", "M_Sel_Empresa", "M_Catalan"})
            QVERIFY2(!FormulariPrincipal->item(item)->isEnabled(), qPrintable(item));
        QVERIFY(enabled("M_Exit"));
        QVERIFY(FormulariPrincipal->menu("M_Mestres")->menuAction()->isEnabled());
        QVERIFY(!FormulariPrincipal->menu("M_Gestio")->menuAction()->isEnabled());
    }

    void aShortcutBeforeLogInTriggersNothing() {
        // Qt delivers a window's shortcuts only while that window is active. Without this wait the
        // zero counts below could pass merely because no key ever arrived.
        QApplication::setActiveWindow(FormulariPrincipal);
        QVERIFY(QTest::qWaitForWindowActive(FormulariPrincipal));
        // Both spies live through the two halves of the test, so a final count of 1 means that
        // only the second press got through and the first was not kept for later.
        QSignalSpy firms(FormulariPrincipal->item("M_Empresa"), &QAction::triggered);
        QSignalSpy quotes(FormulariPrincipal->item("M_Pressupostos"), &QAction::triggered);
        QTest::keyClick(FormulariPrincipal, Qt::Key_W, Qt::ControlModifier);
        QTest::keyClick(FormulariPrincipal, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(firms.count(), 0);
        QCOMPARE(quotes.count(), 0);
        // The same keys reach their items once the rights open them.
        UsuariActual = "ADMIN";
        ActivarMenus(true);
        CarregarPermisos_Usuari("ADMIN");
        QTest::keyClick(FormulariPrincipal, Qt::Key_W, Qt::ControlModifier);
        QTest::keyClick(FormulariPrincipal, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(firms.count(), 1);
        QCOMPARE(quotes.count(), 1);
    }

    // A window open in the main window takes no menu key for itself: Ctrl+W,
    // which closes a child window elsewhere, stays the firms' item.
    void aShortcutReachesItsItemWithAWindowOpen() {
        QApplication::setActiveWindow(FormulariPrincipal);
        QVERIFY(QTest::qWaitForWindowActive(FormulariPrincipal));
        UsuariActual = "ADMIN";
        ActivarMenus(true);
        CarregarPermisos_Usuari("ADMIN");
        FormulariPrincipal->item("M_Clients")->trigger();
        // value(0) gives a null pointer when no window is open, so the next check fails cleanly
        // where an index would run past the end of the list.
        QWidget* customers = FormularisCarregats().value(0);
        QVERIFY(customers);
        QVERIFY(QTest::qWaitForWindowExposed(customers));
        QSignalSpy firms(FormulariPrincipal->item("M_Empresa"), &QAction::triggered);
        // The key goes to the widget that has the focus, as a user's typing would, so the open
        // window gets its chance to take it before the main window's shortcut does.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(firms.count(), 1);
        QVERIFY(FormularisCarregats().contains(customers));
    }

    // Each row has a user of its own, the ten letters in the order of setRights, the workstation's
    // P_Comandes setting (empty for none) and the exact items of kRightItems that must be enabled.
    void rightsOpenTheirItems_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("on");
        QTest::newRow("all consult") << "U1"
                                     << "CCCCCCCCCC"
                                     << "" << kRightItems;
        // The single X, on P_ARTICLES, shuts eight items: not only M_Articles_C but also the
        // firms, brands, families, subfamilies, stores, stocks and movements.
        QTest::newRow("articles X, customers M")
            << "U2"
            << "MMXMMMMMMM"
            << "" << QStringList{"M_Usuaris",    "M_Clients",        "M_Proveidors",   "M_CP",
                                 "M_Venciments", "M_FormesPagament", "M_Pressupostos", "M_Comandes",
                                 "M_Albarans",   "M_Factures",       "M_AlbMag",       "M_Compres"};
        // The S is the customers' letter and the m the suppliers'. Letters are compared with their
        // case, so M_Proveidors stays shut.
        QTest::newRow("S opens, lower-case m does not") << "U3"
                                                        << "SmXXXXXXXX"
                                                        << "" << QStringList{"M_Clients"};
        // The eighth letter grants orders with M, but the setting X overrides it and nothing
        // opens. The next row shows that only the capital letter does this.
        QTest::newRow("orders switched off on the workstation") << "U4"
                                                                << "XXXXXXXMXX"
                                                                << "X" << QStringList{};
        QTest::newRow("lower-case x setting leaves the letter") << "U5"
                                                                << "XXXXXXXMXX"
                                                                << "x" << QStringList{"M_Comandes"};
    }
    void rightsOpenTheirItems() {
        QFETCH(QString, user);
        QFETCH(QString, letters);
        QFETCH(QString, setting);
        QFETCH(QStringList, on);
        setRights(user, letters);
        // The setting must be in place before the rights are loaded, since loading them is what
        // combines it with the stored letter.
        if (!setting.isEmpty())
            Parametres.insert("P_Comandes", setting);
        UsuariActual = user;
        ActivarMenus(true);
        CarregarPermisos_Usuari(user);
        // Comparing with on.contains tests both ways: an item missing from the list must be
        // disabled, not merely go unmentioned.
        for (const QString& item : kRightItems)
            QVERIFY2(FormulariPrincipal->item(item)->isEnabled() == on.contains(item),
                     qPrintable(item));
        // These four do not follow the letters: M_IVA stays shut even for the user with C
        // everywhere, and the other three open even for U4, who ends with no right item at all.
        QVERIFY(!enabled("M_IVA"));
        QVERIFY(enabled("M_Cartera"));
        QVERIFY(enabled("M_Search"));
        QVERIFY(enabled("M_Catalan"));
        if (setting == "X")
            QCOMPARE(Permis_Comandes, QString("X"));
    }

    void vatTypesOnlyForTheAdministrator() {
        UsuariActual = "ADMIN";
        ActivarMenus(true);
        CarregarPermisos_Usuari("admin"); // the row is found whatever the letter case
        QVERIFY(enabled("M_IVA"));
        QVERIFY(enabled("M_Empresa"));
    }

    // All ten letters are M, so only ACTIU_USU can be what shuts the items. Permis_Clients reads X
    // although the row stores M.
    void anInactiveUserGetsNoRights() {
        setRights("U6", "MMMMMMMMMM");
        Connexio.execute("UPDATE USUARIS SET ACTIU_USU = 'N' WHERE CODI_USU = 'U6'");
        UsuariActual = "U6";
        ActivarMenus(true);
        CarregarPermisos_Usuari("U6");
        QCOMPARE(Permis_Clients, QString("X"));
        QVERIFY(!enabled("M_Clients"));
        QVERIFY(enabled("M_Exit"));
    }

    // "False" hides the item in any letter case, while other words, even "No", leave it shown.
    void visibilitySettingHidesTheItem_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("visible");
        QTest::newRow("False") << "False" << false;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("FALSE") << "FALSE" << false;
        QTest::newRow("True") << "True" << true;
        QTest::newRow("No") << "No" << true;
        // A number reads as a truth value: 0 hides, any other shows.
        QTest::newRow("0") << "0" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("-1") << "-1" << true;
        QTest::newRow("2") << "2" << true;
    }
    void visibilitySettingHidesTheItem() {
        QFETCH(QString, value);
        QFETCH(bool, visible);
        Parametres.insert("M_Comandes_Visible", value);
        UsuariActual = "ADMIN";
        ActivarMenus(true);
        CarregarPermisos_Usuari("ADMIN");
        // Removed before the checks, because a failing QCOMPARE returns from the function at once
        // and would leave the setting behind for the next row.
        Parametres.remove("M_Comandes_Visible");
        QCOMPARE(FormulariPrincipal->item("M_Comandes")->isVisible(), visible);
        // The setting acts on the item it names and leaves its neighbour shown.
        QVERIFY(FormulariPrincipal->item("M_Pressupostos")->isVisible());
    }

    // ActivarMenus(false) alone must shut what the administrator's rights opened, without the
    // rights being loaded again.
    void lockingAgainDisablesEveryRightItem() {
        UsuariActual = "ADMIN";
        ActivarMenus(true);
        CarregarPermisos_Usuari("ADMIN");
        ActivarMenus(false);
        for (const QString& item : kRightItems)
            QVERIFY2(!FormulariPrincipal->item(item)->isEnabled(), qPrintable(item));
    }
};

QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
