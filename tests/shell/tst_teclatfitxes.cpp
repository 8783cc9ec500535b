// The keyboard in the record windows as a user meets it: where it stands as
// the window opens, so that the first keys typed are kept, and the order Tab
// takes through the fields, down the left column before the right one.
#include "catalogue/F_Article.h"
#include "core/Principal.h"
#include "partners/F_Client.h"
#include "partners/F_Proveidor.h"
#include "partners/rules/M_Clients.h"
#include "shell/F_Empresa.h"
#include "shell/F_Usuari.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QTest>

namespace {

// A record window: how it opens, the box the first keys typed go into, and
// Tab's round from there back to it.
struct Fitxa {
    const char* name;
    std::function<QWidget*()> open;
    const char* typedInto;
    QStringList round;
};

QList<Fitxa> Fitxes() {
    return {
        {"customer",
         [] { return OpenRecord<F_Client>(QStringLiteral("A0001")); },
         "TXT_NIF_CLI",
         {"TXT_NIF_CLI",
          "TXT_CODI_CLIENT_CLI",
          "TXT_RAO_SOCIAL_CLI",
          "TXT_NOM_COMERCIAL_CLI",
          "TXT_ADREÇA_CLI",
          "TXT_CP_CLI",
          "TXT_TELEFON_CLI",
          "TXT_FAX_CLI",
          "TXT_MOBIL_CLI",
          "TXT_WEB_CLI",
          "TXT_EMAIL_CLI",
          "TXT_CONTACTE1_CLI",
          "TXT_CONTACTE2_CLI",
          "TXT_CONTACTE3_CLI",
          "TXT_ENVIAMENT_CLI",
          "TXT_ADREÇA_ENV_CLI",
          "TXT_CP_ENV_CLI",
          "TXT_VENCIMENT_CLI",
          "TXT_DIA_PAG_CLI",
          "TXT_COMPTE_CLI",
          "CHK_IVA_CLI",
          "CHK_RE_CLI",
          "B_Exit",
          "SST_Client"}},
        {"supplier",
         [] { return OpenRecord<F_Proveidor>(QStringLiteral("P0001")); },
         "TXT_NIF_PRO",
         {"TXT_NIF_PRO",       "TXT_RAO_SOCIAL_PRO", "TXT_NOM_COMERCIAL_PRO",
          "TXT_ADREÇA_PRO",    "TXT_CP_PRO",         "TXT_WEB_PRO",
          "TXT_EMAIL_PRO",     "TXT_CONTACTE1_PRO",  "TXT_CONTACTE2_PRO",
          "TXT_CONTACTE3_PRO", "TXT_ENVIAMENT_PRO",  "TXT_ADREÇA_ENV_PRO",
          "TXT_CP_ENV_PRO",    "TXT_TELEFON_PRO",    "TXT_FAX_PRO",
          "TXT_MOBIL_PRO",     "TXT_DIA_PAG_PRO",    "TXT_VENCIMENT_PRO",
          "TXT_COMPTE_PRO",    "CHK_IVA_PRO",        "B_Exit"}},
        // The firm's code is locked: the keys go to the name after it.
        {"firm",
         [] { return OpenRecord<F_Empresa>(QStringLiteral("0000000001")); },
         "TXT_RAO_SOCIAL_EMP",
         {"TXT_RAO_SOCIAL_EMP", "TXT_NOM_COMERCIAL_EMP",
          "TXT_ADREÇA_EMP",     "TXT_CP_EMP",
          "TXT_TELEFON_EMP",    "TXT_FAX_EMP",
          "TXT_MOBIL_EMP",      "TXT_WEB_EMP",
          "TXT_EMAIL_EMP",      "TXT_IMATGE_EMP",
          "TXT_COMENTARI_EMP",  "TXT_PRESS_PEU1_EMP",
          "TXT_PRESS_PEU2_EMP", "TXT_FACT_PEU1_EMP",
          "TXT_COMPTE_EMP",     "TXT_COMPTE2_EMP",
          "CHK_IVA_EMP",        "CHK_RE_EMP",
          "CHK_ACTIU_EMP",      "B_Exit",
          "TXT_NIF_EMP"}},
        {"user",
         [] { return OpenRecord<F_Usuari>(QStringLiteral("PERE")); },
         "TXT_CODI_USU",
         {"TXT_CODI_USU", "TXT_DESCRIPCIO_USU", "TXT_CLAU_USU", "TXT_ACTIU_USU", "CMB_IDIOMA_USU",
          "TXT_P_CLIENTS", "TXT_P_PROVEIDORS", "TXT_P_ARTICLES", "TXT_P_USUARIS", "TXT_P_CP",
          "TXT_P_VENCIMENTS", "TXT_P_PRESSUPOSTOS", "TXT_P_COMANDES", "TXT_P_ALBARANS",
          "TXT_P_FACTURES", "B_Exit"}},
        {"article",
         [] { return OpenRecord<F_Article>(QStringLiteral("A1")); },
         "TXT_CODI_ART",
         {"TXT_CODI_ART", "TXT_IVA_ART", "TXT_DESCRIPCIO_ART", "TXT_MARCA_ART", "TXT_FAMILIA_ART",
          "TXT_SUBFAMILIA_ART", "TXT_PROVEIDOR_ART", "TXT_COST_ART", "TXT_ULTIM_COST_ART",
          "TXT_PVP_NET_ART", "TXT_DESCOMPTE_ART", "TXT_MARGE_ART", "CHK_STOCK_ART",
          "TXT_STOCK_MINIM_ART", "TXT_MAGATZEM_ART", "DT_ALTA_ART", "DT_BAIXA_ART", "CHK_ACTIU_ART",
          "B_Exit"}},
    };
}

// The name of the control that has the keyboard: its own, or that of the
// control it is a part of (a date picker's check box, a tab strip's bar).
QString FocusName(const QWidget* window) {
    for (const QWidget* w = QApplication::focusWidget(); w && w != window; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return {};
}

} // namespace

class TestTeclatFitxes : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    static void windows() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < Fitxes().size(); ++i)
            QTest::newRow(Fitxes()[i].name) << i;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        folder_ = StartRecordDesk();
        Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, VENCIMENT_CLI, IVA_CLI, "
                         "RE_CLI) VALUES ('A0001', 'Pons', 'NO', -1, 0)");
        Connexio.execute("INSERT INTO PROVEIDORS (NIF_PRO, RAO_SOCIAL_PRO, IVA_PRO) "
                         "VALUES ('P0001', 'Serradora', -1)");
        Connexio.execute("INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP) "
                         "VALUES ('0000000001', 'Fusteria')");
        Connexio.execute("INSERT INTO USUARIS (CODI_USU, DESCRIPCIO_USU, ACTIU_USU, IDIOMA_USU, "
                         "P_CLIENTS, P_PROVEIDORS, P_ARTICLES, P_USUARIS, P_CP, P_VENCIMENTS, "
                         "P_PRESSUPOSTOS, P_COMANDES, P_ALBARANS, P_FACTURES) VALUES ('PERE', "
                         "'Pere', 'S', 0, 'M', 'M', 'M', 'M', 'M', 'M', 'M', 'M', 'M', 'M')");
        Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, ACTIU_ART) "
                         "VALUES ('A1', 'Cargol', 'GN', -1)");
        ShowMainWindow();
    }
    void cleanup() {
        ScriptedDialogs boxes;
        CloseEveryWindow();
        folder_.reset();
    }

    // Opened, the window takes the first keys typed into its first field,
    // over its selected text.
    void theFirstKeysTyped() {
        QFETCH(int, index);
        const Fitxa fitxa = Fitxes()[index];
        QWidget* window = fitxa.open();
        QVERIFY(window);
        QTRY_COMPARE(FocusName(window), QString::fromUtf8(fitxa.typedInto));
        QTest::keyClicks(QApplication::focusWidget(), "B77");
        QCOMPARE(window->findChild<QLineEdit*>(QString::fromUtf8(fitxa.typedInto))->text(),
                 QString("B77"));
    }
    void theFirstKeysTyped_data() { windows(); }

    // Tab goes round the fields in the order of the window's table: down the
    // left column, then down the right one, "Sortir" after the fields; the
    // "..." pickers are left to the mouse. Each box Tab enters has its whole
    // text selected, so that what is typed replaces it.
    void tabGoesDownEachColumn() {
        QFETCH(int, index);
        const Fitxa fitxa = Fitxes()[index];
        QWidget* window = fitxa.open();
        QVERIFY(window);
        QTRY_COMPARE(FocusName(window), fitxa.round.first());
        QStringList round{FocusName(window)};
        for (int key = 0; key < 3 * fitxa.round.size(); ++key) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::qWait(0);
            const QString name = FocusName(window);
            // A date box chooses its first part instead.
            if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                box && box->echoMode() == QLineEdit::Normal &&
                !qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
                QCOMPARE(box->selectedText(), box->text());
            if (name == round.first())
                break;
            // A date picker with its check box takes a Tab for each.
            if (name != round.last())
                round << name;
        }
        QCOMPARE(round, fitxa.round);
    }
    void tabGoesDownEachColumn_data() { windows(); }

    // A new customer's names are proposed ("Client" and its code): the
    // company name typed over and left by Tab or Enter, which saves the
    // customer, the trade name it lands in has its whole proposed text
    // selected, and what is typed next replaces it.
    void theBoxLandedInAfterASaveIsSelected_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void theBoxLandedInAfterASaveIsSelected() {
        QFETCH(int, key);
        const QString code = Crear_Client();
        auto* window = OpenRecord<F_Client>(code);
        QLineEdit* company = window->caixa("TXT_RAO_SOCIAL_CLI");
        QLineEdit* trade = window->caixa("TXT_NOM_COMERCIAL_CLI");
        QCOMPARE(trade->text(), "Client" + code);
        TypeInto(company, "Gamma Majorista");
        QTest::keyClick(company, Qt::Key(key));
        QTest::qWait(0);
        QCOMPARE(QApplication::focusWidget(), trade);
        QCOMPARE(Connexio.scalar("SELECT RAO_SOCIAL_CLI FROM CLIENTS WHERE NIF_CLI = ?", {code})
                     .toString(),
                 QString("Gamma Majorista"));
        QCOMPARE(trade->selectedText(), "Client" + code);
        QTest::keyClicks(trade, "Gamma");
        QCOMPARE(trade->text(), QString("Gamma"));
    }
};

QTEST_MAIN(TestTeclatFitxes)
#include "tst_teclatfitxes.moc"
