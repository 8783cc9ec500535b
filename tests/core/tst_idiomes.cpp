// Engines: SQLite and PostgreSQL
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core_ui/Formulari.h"
#include "core_ui/TraduccioFinestres.h"
#include "platform/db.h"
#include "platform_ui/report/report.h"
#include "shell/F_Principal.h"
#include "support/ProgramFolder.h"
#include "support/Windows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using platform::AppError;

namespace {

// The customer window as designed, in Catalan.
class Client : public Formulari {
    Q_OBJECT
public:
    // Traduir_Objecte finds the controls through the object names given here, so each one must
    // match the F_CONTROL text of the rows below, apart from letter case. Three columns, three
    // tabs and two options make index 3, 3 and 2 the first ones out of range, which the error
    // cases rely on.
    Client() : Formulari("F_Client") {
        setWindowTitle("Client");
        auto* layout = new QVBoxLayout(this);
        nom = Add(new QLabel("Nom"), "L_NOM");
        nomCli = Add(new QLineEdit, "TXT_NOM_CLI");
        grid = Add(new QTableWidget(0, 3), "G_ClientsM");
        grid->setHorizontalHeaderLabels({"Codi", "Nom", "Població"});
        tabs = Add(new QTabWidget, "SST_Client");
        for (const char* tab : {"Dades", "Enviament", "Pagaments"})
            tabs->addTab(new QWidget, tab);
        // The two options share the name OPT and differ by the index after the dot, so a row
        // addresses one of them as "OPT.1".
        tots = Add(new QRadioButton("Tots"), "OPT.0");
        actius = Add(new QRadioButton("Actius"), "OPT.1");
        sortir = Add(new QPushButton("Sortir"), "B_Sortir");
        sense = Add(new QLabel("Sense traduir"), "L_SENSE");
        // Add parents every control straight to the window, so the direct children are the
        // controls themselves. A deeper search would also pull the inner widgets of the grid and
        // the tab strip into the layout.
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            layout->addWidget(w);
    }
    QLabel* nom;
    QLineEdit* nomCli;
    QTableWidget* grid;
    QTabWidget* tabs;
    QRadioButton* tots;
    QRadioButton* actius;
    QPushButton* sortir;
    QLabel* sense;

    // Valid for columns 0 to 2, whose header items the constructor creates; horizontalHeaderItem
    // gives null for a column without one, and that would be dereferenced here.
    QString Columna(int i) const { return grid->horizontalHeaderItem(i)->text(); }

private:
    // Hands the widget to the window, which then deletes it, and returns it under its own type so
    // that the constructor can keep it in a typed member.
    template <class W> W* Add(W* w, const char* name) {
        w->setParent(this);
        w->setObjectName(name);
        return w;
    }
};

// Adds one translation row to the local database. The text is a QVariant so that a test can also
// store NULL. Nothing is translated until Traduir_Objecte runs.
void Text(const QString& object, int language, const QString& control, const QString& property,
          const QVariant& text) {
    ConnexioLocal.execute("INSERT INTO TEXTS (F_OBJECT, F_LANGUAGE, F_CONTROL, F_PROPERTY, "
                          "F_TEXT) VALUES (?, ?, ?, ?, ?)",
                          {object, language, control, property, text});
}

// Gives the number of the AppError the action throws, or 0 when it returns normally, so a missing
// error shows up as a mismatch against the expected number. Any other exception type passes
// through and fails the test.
int ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

// Each test fills TEXTS with Text, sets the global IdiomaActual, calls Traduir_Objecte or
// CanviarIdioma, and then reads the widgets back. The connections, the language and the main
// window pointer are globals shared by the tests, so init and cleanup put back the language and
// the folder around each test and each data row.
class TestIdiomes : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;
    // Doesn't own the window: the pointer turns null by itself once the window is deleted, so it
    // can't dangle between tests.
    QPointer<Client> client_;

    // Building the window isn't enough for it to be translated; Mostrar is what makes it count as
    // loaded. aWindowThatIsNotLoadedIsLeftAlone covers a window that skips this step.
    void ObrirClient() {
        client_ = new Client;
        client_->Mostrar();
    }

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        // Has to come before the DELETE, which already needs the local connection.
        folder_->open();
        // Each test states the texts it translates with.
        ConnexioLocal.execute("DELETE FROM TEXTS");
        IdiomaActual = 0;
    }
    // Runs after a failed test too. The windows go first, while the folder they were opened on
    // still exists.
    void cleanup() {
        CloseEveryWindow();
        folder_.reset();
        IdiomaActual = 0;
    }

    // Catalan expects "Nom" for the column and the label because the test stores no Catalan row
    // for those two: the design text shows through.
    void translatesAWindowInEachLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("expected"); // caption, column 1, tab 1, OPT.1, label
        QTest::newRow("Catalan") << 0
                                 << QStringList{"Fitxa de client", "Nom", "Adreça d'enviament",
                                                "Només actius", "Nom"};
        QTest::newRow("Spanish") << 1
                                 << QStringList{"Cliente", "Nombre", "Envío", "Activos", "Nombre"};
        QTest::newRow("English") << 2
                                 << QStringList{"Customer", "Name", "Shipping", "Active", "Name"};
    }
    // Stores the texts of all three languages at once, so a translation that ignored F_LANGUAGE
    // would apply the wrong ones. An empty string in the table of texts means that no row is
    // written: Catalan gets three rows, Spanish and English five each.
    void translatesAWindowInEachLanguage() {
        ObrirClient();
        QFETCH(int, language);
        QFETCH(QStringList, expected);
        const QStringList controls{"F_Client", "G_ClientsM.1", "SST_Client.1", "OPT.1", "L_NOM"};
        // The label's property is written "Caption" and the others in capitals: the letter case of
        // F_PROPERTY must not matter.
        const QStringList properties{"CAPTION", "CAPTION", "TABCAPTION", "CAPTION", "Caption"};
        const QList<QStringList> texts{
            {"Fitxa de client", "", "Adreça d'enviament", "Només actius", ""},
            {"Cliente", "Nombre", "Envío", "Activos", "Nombre"},
            {"Customer", "Name", "Shipping", "Active", "Name"}};
        for (int l = 0; l < 3; ++l)
            for (int i = 0; i < controls.size(); ++i)
                if (!texts[l][i].isEmpty())
                    Text("F_CLIENT", l, controls[i], properties[i], texts[l][i]);
        // Only the language under test gets a tooltip row, and the button gets no caption row, so
        // its text must stay "Sortir" while its tooltip changes.
        Text("F_CLIENT", language, "B_Sortir", "TOOLTIPTEXT", "Tooltip " + expected[0]);

        IdiomaActual = language;
        // Lower case on purpose: the rows say F_CLIENT and the window is F_Client, and the three
        // must still meet.
        Traduir_Objecte("f_client");
        QCOMPARE(client_->windowTitle(), expected[0]);
        QCOMPARE(client_->Columna(1), expected[1]);
        QCOMPARE(client_->tabs->tabText(1), expected[2]);
        QCOMPARE(client_->actius->text(), expected[3]);
        QCOMPARE(client_->nom->text(), expected[4]);
        QCOMPARE(client_->sortir->toolTip(), "Tooltip " + expected[0]);
        // Rows only where they exist: the rest keeps its design text.
        QCOMPARE(client_->Columna(0), QString("Codi"));
        QCOMPARE(client_->Columna(2), QString("Població"));
        QCOMPARE(client_->tabs->tabText(2), QString("Pagaments"));
        QCOMPARE(client_->tots->text(), QString("Tots"));
        QCOMPARE(client_->sortir->text(), QString("Sortir"));
        QCOMPARE(client_->sense->text(), QString("Sense traduir"));
    }

    // With rows for language 1 and the current language set to 2, nothing changes: there is no
    // falling back on another language's texts.
    void aLanguageWithoutRowsKeepsTheDesign() {
        ObrirClient();
        Text("F_CLIENT", 1, "F_Client", "CAPTION", "Cliente");
        Text("F_CLIENT", 1, "G_ClientsM.0", "CAPTION", "Código");
        IdiomaActual = 2;
        Traduir_Objecte("F_CLIENT");
        QCOMPARE(client_->windowTitle(), QString("Client"));
        QCOMPARE(client_->Columna(0), QString("Codi"));
    }

    // Mixes rows that apply with rows that must be passed over without an error. One bad row may
    // not stop those after it, since the last row, "Segundo", has to reach the label.
    void rowsApplyInTheirOrder() {
        ObrirClient();
        Text("F_CLIENT", 1, "L_NOM", "CAPTION", "Primero");
        // No control has this name, and the row is skipped. A missing index of an existing control
        // is an error instead, as the next test shows.
        Text("F_CLIENT", 1, "L_INEXISTENT", "CAPTION", "Nada");
        // Without a column index the text goes to the grid's own "caption" property and the
        // headings stay as they are.
        Text("F_CLIENT", 1, "G_ClientsM", "CAPTION", "Clientes");
        // A tab caption needs an index to say which tab; without one no tab changes.
        Text("F_CLIENT", 1, "SST_Client", "TABCAPTION", "Sin índice");
        // Builds a null string, stored as NULL: it must leave the design text standing, not blank
        // the label.
        Text("F_CLIENT", 1, "L_SENSE", "CAPTION", QVariant(QMetaType::fromType<QString>()));
        Text("F_CLIENT", 1, "L_SENSE", "FONTNAME", "Arial");
        // The control is TXT_NOM_CLI in the window, so this row also checks that control names
        // match in any letter case. A text box takes TEXT, where a label takes CAPTION.
        Text("F_CLIENT", 1, "txt_nom_cli", "Text", "Escriba el nombre");
        Text("F_CLIENT", 1, "L_NOM", "CAPTION", "Segundo");
        IdiomaActual = 1;
        Traduir_Objecte("F_CLIENT");
        QCOMPARE(client_->nom->text(), QString("Segundo"));
        QCOMPARE(client_->grid->property("caption").toString(), QString("Clientes"));
        QCOMPARE(client_->Columna(0), QString("Codi"));
        QCOMPARE(client_->tabs->tabText(0), QString("Dades"));
        QCOMPARE(client_->sense->text(), QString("Sense traduir"));
        QCOMPARE(client_->nomCli->text(), QString("Escriba el nombre"));
    }

    // The first two rows ask for a property of the wrong kind of control; the other three use the
    // first index past the end. Each case has its own error number, which callers can tell apart.
    void aPropertyTheControlLacksIsAnError_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("error");
        QTest::newRow("text of a button") << "B_Sortir"
                                          << "TEXT" << 438;
        QTest::newRow("caption of a text box") << "TXT_NOM_CLI"
                                               << "CAPTION" << 438;
        QTest::newRow("column the grid lacks") << "G_ClientsM.3"
                                               << "CAPTION" << 9;
        QTest::newRow("tab the strip lacks") << "SST_Client.3"
                                             << "TABCAPTION" << 380;
        QTest::newRow("option the array lacks") << "OPT.2"
                                                << "CAPTION" << 340;
    }
    void aPropertyTheControlLacksIsAnError() {
        ObrirClient();
        QFETCH(QString, control);
        QFETCH(QString, property);
        QFETCH(int, error);
        Text("F_CLIENT", 0, control, property, "x");
        // The row is stored for language 0, the one init leaves current, so the translation does
        // reach it.
        QCOMPARE(ErrorOf([] { Traduir_Objecte("F_CLIENT"); }), error);
    }

    void aWindowThatIsNotLoadedIsLeftAlone() {
        Text("F_CLIENT", 0, "F_Client", "CAPTION", "Fitxa");
        // Constructed but never shown with Mostrar, so Traduir_Objecte must not find it even
        // though its name and the row agree.
        Client unloaded;
        Traduir_Objecte("F_CLIENT");
        QCOMPARE(unloaded.windowTitle(), QString("Client"));
    }

    void theMainWindowKeepsToItsOwnControls() {
        FormulariPrincipal = new F_Principal;
        FormulariPrincipal->show();
        // The customer window is open only to hold a second L_NOM: the row stored for F_PRINCIPAL
        // must not reach it.
        ObrirClient();
        Text("F_PRINCIPAL", 2, "M_Mestres", "CAPTION", "Masters");
        Text("F_PRINCIPAL", 2, "M_Exit", "CAPTION", "Exit");
        Text("F_PRINCIPAL", 2, "M_Exit", "TOOLTIPTEXT", "Leave the program");
        Text("F_PRINCIPAL", 2, "L_NOM", "CAPTION", "Name");
        IdiomaActual = 2;
        Traduir_Objecte("F_PRINCIPAL");
        QCOMPARE(FormulariPrincipal->menu("M_Mestres")->title(), QString("Masters"));
        QCOMPARE(FormulariPrincipal->item("M_Exit")->text(), QString("Exit"));
        QCOMPARE(FormulariPrincipal->item("M_Exit")->toolTip(), QString("Leave the program"));
        QCOMPARE(FormulariPrincipal->menu("M_Gestio")->title(), QString("Gestió"));
        QCOMPARE(client_->nom->text(), QString("Nom"));
    }

    // For a report, "L_DESCRIPCIO.2" means the control L_DESCRIPCIO in section 2. Of the five rows
    // of this report only the two captions with a section number reach the callback; the one
    // without a section, the report's own caption and the tooltip are dropped.
    void reportsTakeTheirLabelsBySection() {
        Text("DR_FACTURA_VALORAT", 1, "L_DESCRIPCIO.2", "CAPTION", "Descripción");
        Text("DR_FACTURA_VALORAT", 1, "L_TOTAL", "CAPTION", "Sin sección");
        Text("DR_FACTURA_VALORAT", 1, "DR_Factura_Valorat", "CAPTION", "Factura");
        Text("DR_FACTURA_VALORAT", 1, "L_PREU.3", "TOOLTIPTEXT", "Precio");
        // The callback gets the control name as the row spells it, hence "l_unitats" in lower case
        // in the expected list.
        Text("DR_FACTURA_VALORAT", 1, "l_unitats.3", "Caption", "Unidades");
        Text("DR_ALTRE", 1, "L_X.1", "CAPTION", "Otro");
        IdiomaActual = 1;
        QStringList applied;
        const CaptionInforme report = [&](int section, const QString& control,
                                          const QString& text) {
            applied << QString("%1 %2 %3").arg(section).arg(control, text);
        };
        Traduir_Objecte("dr_factura_valorat", report);
        QCOMPARE(applied, (QStringList{"2 L_DESCRIPCIO Descripción", "3 l_unitats Unidades"}));
        applied.clear();
        // DR_ALTRE has a caption row with a section in the current language, and still the
        // callback must not be called for it.
        Traduir_Objecte("DR_ALTRE", report);
        QVERIFY(applied.isEmpty());
    }

    // The overload that takes a Report writes the captions into its controls directly. Both labels
    // start with the same caption, so only a lookup by name and section can change the right one.
    void aReportLayoutTakesItsCaptions() {
        platform::report::Report report("DR_Albara_Marges");
        for (const char* name : {"L_CODI", "L_DESCRIPCIO"}) {
            platform::report::Control label;
            label.name = name;
            label.caption = "Descripció";
            report.add(2, label);
        }
        Text("DR_ALBARA_MARGES", 2, "L_DESCRIPCIO.2", "CAPTION", "Description");
        IdiomaActual = 2;
        Traduir_Objecte(report);
        QCOMPARE(report.find(2, "L_DESCRIPCIO")->caption, QString("Description"));
        QCOMPARE(report.find(2, "L_CODI")->caption, QString("Descripció"));

        // A report is stricter than a window: a row for a control its section lacks raises
        // NoSuchControl, where a window skips the row.
        Text("DR_ALBARA_MARGES", 2, "L_PREU.2", "CAPTION", "Price");
        QCOMPARE(ErrorOf([&] { Traduir_Objecte(report); }), platform::report::err::NoSuchControl);
    }

    void canviarIdioma_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("firm");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Catalan") << 0 << "Usuari: Administrador"
                                 << "Empresa: Empresa de Prova"
                                 << "Client";
        QTest::newRow("Spanish") << 1 << "Usuario: Administrador"
                                 << "Empresa: Empresa de Prova"
                                 << "Cliente";
        QTest::newRow("English") << 2 << "User: Administrador"
                                 << "Company: Empresa de Prova"
                                 << "Customer";
    }
    void canviarIdioma() {
        QFETCH(int, language);
        QFETCH(QString, user);
        QFETCH(QString, firm);
        QFETCH(QString, caption);
        FormulariPrincipal = new F_Principal;
        FormulariPrincipal->show();
        ObrirClient();
        // These rows must lose: the item shows the user's name after a word in the chosen
        // language, not the text of the table.
        for (int l = 0; l < 3; ++l)
            Text("F_PRINCIPAL", l, "M_CanviUsuari", "CAPTION", "texto de la tabla");
        Text("F_PRINCIPAL", 2, "M_Languages", "CAPTION", "Languages");
        Text("F_CLIENT", 1, "F_Client", "CAPTION", "Cliente");
        Text("F_CLIENT", 2, "F_Client", "CAPTION", "Customer");
        // Starts from a different language than the one chosen, so that the change is real: 2 for
        // Catalan, 0 for the other two.
        IdiomaActual = language == 0 ? 2 : 0;
        // Lower case, while the row read back below is 'ADMIN': the choice must still be saved for
        // that user.
        UsuariActual = "admin";
        NomUsuariActual = "Administrador";
        NomEmpresaActual = "Empresa de Prova";

        // What the language commands do.
        MarcarIdioma(language);
        CanviarIdioma(language);
        QCOMPARE(IdiomaActual, language);
        QCOMPARE(Connexio.scalar("SELECT IDIOMA_USU FROM USUARIS WHERE CODI_USU = 'ADMIN'").toInt(),
                 language);
        const QStringList items{"M_Catalan", "M_Spanish", "M_English"};
        // Exactly one of the three items may be checked, the one of the chosen language.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(FormulariPrincipal->item(items[i])->isChecked(), i == language);
        QCOMPARE(FormulariPrincipal->item("M_CanviUsuari")->text(), user);
        QCOMPARE(FormulariPrincipal->item("M_Sel_Empresa")->text(), firm);
        // Only English has a row for this menu, so the other two languages keep the design title.
        QCOMPARE(FormulariPrincipal->menu("M_Languages")->title(),
                 QString(language == 2 ? "Languages" : "Idiomes"));
        QCOMPARE(client_->windowTitle(), caption);
    }

    // Index 3 is accepted as the current language, but the user item isn't rebuilt: it keeps
    // "Administrador" although the current name is now "Altre".
    void anotherLanguageIndexLeavesTheMenuItems() {
        FormulariPrincipal = new F_Principal;
        QAction* userItem = FormulariPrincipal->item("M_CanviUsuari");
        userItem->setText("Usuari: Administrador");
        UsuariActual = "ADMIN";
        NomUsuariActual = "Altre";
        CanviarIdioma(3);
        QCOMPARE(userItem->text(), QString("Usuari: Administrador"));
        QCOMPARE(IdiomaActual, 3);
    }

    void descripcioIdioma_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Catalan") << 0 << "Català";
        QTest::newRow("Spanish") << 1 << "Español";
        QTest::newRow("English") << 2 << "English";
        QTest::newRow("no such language") << 7 << "-";
    }
    void descripcioIdioma() {
        QFETCH(int, language);
        QFETCH(QString, expected);
        QCOMPARE(DescripcioIdioma(language), expected);
        // Looking up a name must leave the registry count at 0, also for the unknown index 7.
        QCOMPARE(platform::registry::count(), 0);
    }

    // A language whose description is NULL reads the same as one that doesn't exist.
    void anEmptyDescriptionReadsAsADash() {
        Connexio.execute("UPDATE LANGUAGES SET DESCRIPTION = NULL WHERE ID = 2");
        QCOMPARE(DescripcioIdioma(2), QString("-"));
    }
};

QTEST_MAIN(TestIdiomes)
#include "tst_idiomes.moc"
