// Engines: SQLite and PostgreSQL
#include "catalogue/F_Article.h"
#include "core/Funcions_Comuns.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "partners/F_Proveidor.h"
#include "partners/F_ProveidorsM.h"
#include "platform_ui/dialogs.h"
#include "support/DocumentWindows.h"
#include "support/ProgramFolder.h"
#include "support/ReferringRows.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

// Only these three columns are filled. NIF_PRO is the key the tests look rows up by, so each call
// needs its own number.
void AddSupplier(const QString& nif, const QString& name) {
    Connexio.execute("INSERT INTO PROVEIDORS (NIF_PRO, RAO_SOCIAL_PRO, IVA_PRO) VALUES (?, ?, -1)",
                     {nif, name});
}

// A column name cannot be bound as a parameter, so it is spliced into the SQL text and must be a
// plain literal; the number is bound. The tests read a null result in two ways: the column is
// null, or no row has that number.
QVariant Stored(const char* column, const QString& nif = QStringLiteral("A0001")) {
    return Connexio.scalar(QStringLiteral("SELECT %1 FROM PROVEIDORS WHERE NIF_PRO = ?")
                               .arg(QString::fromUtf8(column)),
                           {nif});
}

} // namespace

// Drives the supplier list and the supplier window with real clicks and keys, then reads
// PROVEIDORS or ARTICLES to see what was saved. The helpers look the windows up by name at each
// call, so no pointer to a closed window is kept between steps.
class TestFinestresProveidors : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    // Null when the list is not open, which is how the pick tests check that it has closed.
    static F_ProveidorsM* list() {
        return qobject_cast<F_ProveidorsM*>(FormulariObert("F_ProveidorsM"));
    }
    static F_Proveidor* supplier() {
        return qobject_cast<F_Proveidor*>(FormulariObert("F_Proveidor"));
    }
    // Needs an open supplier window: supplier() is used without a null check.
    static QLineEdit* box(const char* name) { return supplier()->caixa(name); }
    static QStringList column(int index) { return GridColumn(list()->graella(), index); }
    static void doubleClick(int row) { DoubleClickGridRow(list()->graella(), row); }
    static F_Proveidor* openSupplier(const QString& nif = QStringLiteral("A0001")) {
        return OpenRecord<F_Proveidor>(nif);
    }
    // The wait lets queued events run, so that whatever the change of field sets off is done
    // before the next step.
    static void typeInto(const char* name, const QString& text) {
        TypeInto(box(name), text);
        QTest::qWait(0);
    }
    // The key goes to whichever widget has the focus, so call it right after typeInto(). Leaving
    // the field is what makes the window check or save it.
    static void tab() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(0);
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    // Runs before each test and before each row of a data-driven one, so no test sees rows written
    // by another.
    void init() {
        folder_ = StartRecordDesk();
        // One code with two towns: the tests expect the first, Girona, when the code is typed.
        Connexio.execute("INSERT INTO CP (CP_CP, LOCALITAT_CP) VALUES ('17001', 'Girona'), "
                         "('17001', 'Sant Gregori')");
        // The list sorts by name, not by number or order of insertion: Ferros (B0002) is row 0 and
        // Serradora (A0001) is row 1. The row numbers given to doubleClick() rest on this.
        AddSupplier("A0001", "Serradora");
        AddSupplier("B0002", "Ferros");
    }
    // Also runs after a failed check, which leaves the test function early with its windows still
    // open. The scripted dialogs are set up first, to receive messages raised while the windows
    // close.
    void cleanup() {
        ScriptedDialogs boxes;
        for (QWidget* w : FormularisCarregats())
            TancarFormulari(w);
        // Pending events, deferred deletions among them, run before the shared recordset and the
        // folder are released.
        QTest::qWait(0);
        // This recordset is global and would outlive the test; it is dropped while the folder
        // still exists.
        RsComboProveidors.reset();
        folder_.reset();
    }

    void theListAndANewSupplier() {
        auto* window = ObrirFormulari<F_ProveidorsM>();
        QCOMPARE(window->windowTitle(), QString("Proveïdors"));
        QCOMPARE(column(1), (QStringList{"Ferros", "Serradora"}));
        QCOMPARE(window->graella()->model()->headerData(4, Qt::Horizontal).toString(),
                 QString("Fax"));
        // The button creates the row and opens its window in one go: the number is ten digits
        // long, and the name is "Proveïdor" followed by that number.
        QTest::mouseClick(window->findChild<QPushButton*>("B_NouProveidor"), Qt::LeftButton);
        QVERIFY(supplier());
        QCOMPARE(box("TXT_NIF_PRO")->text(), QString("0000000001"));
        QCOMPARE(box("TXT_RAO_SOCIAL_PRO")->text(), QString("Proveïdor0000000001"));
        QVERIFY(supplier()->findChild<QCheckBox*>("CHK_IVA_PRO")->isChecked());
        // The list behind already shows the new row: the two from init() and this one.
        QCOMPARE(column(1).size(), 3);
    }

    // Opened from the menu, a double-click opens the supplier.
    void aDoubleClickOpensTheSupplier() {
        ObrirFormulari<F_ProveidorsM>();
        doubleClick(1);
        QVERIFY(supplier());
        QCOMPARE(box("TXT_NIF_PRO")->text(), QString("A0001"));
        // The list is locked while the supplier window is open and released when it closes.
        QVERIFY(!MarcFormulari(list())->isEnabled());
        CloseNow(supplier());
        QVERIFY(MarcFormulari(list())->isEnabled());
    }

    // Languages are 0 Catalan, 1 Spanish and 2 English. The table column names where the supplier
    // is referred to, so that both kinds of reference are seen to block the change.
    void theTaxNumberInUse_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("text");
        QTest::newRow("purchase note") << 0 << "ALBCOMPRACAP"
                                       << "El proveïdor està en ús: no se'n pot canviar el NIF.";
        QTest::newRow("article, Spanish")
            << 1 << "ARTICLES"
            << "El proveedor está en uso: no se puede cambiar su NIF.";
        QTest::newRow("article, English")
            << 2 << "ARTICLES"
            << "The supplier is in use: its tax number cannot be changed.";
    }
    void theTaxNumberInUse() {
        QFETCH(int, language);
        QFETCH(QString, table);
        QFETCH(QString, text);
        IdiomaActual = language;
        if (table == "ARTICLES")
            Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, "
                             "PROVEIDOR_ART) VALUES ('A1', 'Cargol', 'GN', 'A0001')");
        else
            AddReferringRow(table, "PROVEIDOR_ACC", "A0001");
        openSupplier();
        // Must exist before the number is typed, since the refusal is raised as the field is left.
        ScriptedDialogs boxes;
        typeInto("TXT_NIF_PRO", "C0003");
        tab();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, text);
        QCOMPARE(boxes.last().title, QString("Proveïdor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box("TXT_NIF_PRO")));
        // Closing must not save the refused number either: the row stays under A0001 and none
        // appears under C0003.
        CloseNow(supplier());
        QCOMPARE(Stored("RAO_SOCIAL_PRO").toString(), QString("Serradora"));
        QVERIFY(Stored("NIF_PRO", "C0003").isNull());
    }

    // The window goes on under the tax number taken.
    void aFreeTaxNumberIsTaken() {
        openSupplier();
        typeInto("TXT_NIF_PRO", "C0003");
        tab();
        QCOMPARE(Stored("RAO_SOCIAL_PRO", "C0003").toString(), QString("Serradora"));
        QVERIFY(Stored("NIF_PRO").isNull());
        // Typed after the change of key: the phone number reaches C0003 only if the window saves
        // under the new number and not the one it was opened with.
        typeInto("TXT_TELEFON_PRO", "972 20 30 40");
        CloseNow(supplier());
        QCOMPARE(Stored("TELEFON_PRO", "C0003").toString(), QString("972 20 30 40"));
    }

    // The key refuses a taken tax number; the window keeps the stored one and
    // goes on saving.
    void aTakenTaxNumberAndSavingAfterwards() {
        openSupplier();
        ScriptedDialogs boxes;
        typeInto("TXT_NIF_PRO", "B0002");
        tab();
        QCOMPARE(boxes.count(), 1);
        // The title differs from the "Proveïdor" of the in-use message. Only the start of the text
        // is compared, the error number and the dash; the wording after them is left open.
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(boxes.last().text.startsWith("-2147467259 - "));
        QCOMPARE(box("TXT_NIF_PRO")->text(), QString("A0001"));
        // Forgets the refusal, so that the count of 0 below covers only the later saves.
        boxes.clear();
        typeInto("TXT_RAO_SOCIAL_PRO", "Serradora Nova");
        // Leaving the postal code saves the record with the window still open and fills in the
        // town: 17001 gives Girona.
        typeInto("TXT_CP_PRO", "17001");
        tab();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(Stored("RAO_SOCIAL_PRO").toString(), QString("Serradora Nova"));
        QCOMPARE(Stored("LOCALITAT_PRO").toString(), QString("Girona"));
        QCOMPARE(Stored("RAO_SOCIAL_PRO", "B0002").toString(), QString("Ferros"));
    }

    void emptiedFieldsAreStoredAsNull() {
        Connexio.execute("UPDATE PROVEIDORS SET CP_PRO = '17001', LOCALITAT_PRO = 'Girona', "
                         "VENCIMENT_PRO = 'NO', DIA_PAG_PRO = 5 WHERE NIF_PRO = 'A0001'");
        openSupplier();
        QCOMPARE(box("TXT_DIA_PAG_PRO")->text(), QString("5"));
        typeInto("TXT_DIA_PAG_PRO", "");
        typeInto("TXT_VENCIMENT_PRO", "");
        // The postal code comes last because leaving it also empties the town, which is never
        // typed here yet must end as null too.
        typeInto("TXT_CP_PRO", "");
        tab();
        QCOMPARE(box("TXT_LOCALITAT_PRO")->text(), QString());
        CloseNow(supplier());
        for (const char* column : {"CP_PRO", "LOCALITAT_PRO", "VENCIMENT_PRO", "DIA_PAG_PRO"})
            QVERIFY2(Stored(column).isNull(), column);
    }

    void aPickWritesIntoTheArticle_data() {
        QTest::addColumn<bool>("listOpenAlready");
        QTest::newRow("list opened by the button") << false;
        QTest::newRow("list open from the menu already") << true;
    }
    // Opened from the menu, the list opens a supplier on a double-click; opened from the article,
    // it hands the supplier over and closes. With the list open already, the button must switch it
    // to the second way.
    void aPickWritesIntoTheArticle() {
        QFETCH(bool, listOpenAlready);
        if (listOpenAlready)
            ObrirFormulari<F_ProveidorsM>();
        Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, ACTIU_ART) "
                         "VALUES ('A1', 'Cargol', 'GN', -1)");
        auto* article = ObrirFormulari<F_Article>(QStringLiteral("A1"));
        // Set without saving, so that finding it in the table after the click proves that the
        // button saved the article.
        article->caixa("TXT_DESCRIPCIO_ART")->setText("Cargol llarg");
        QTest::mouseClick(article->findChild<QPushButton*>("B_PROVEIDOR"), Qt::LeftButton);
        // The article is saved before the list opens.
        QCOMPARE(Connexio.scalar("SELECT DESCRIPCIO_ART FROM ARTICLES").toString(),
                 QString("Cargol llarg"));
        QVERIFY(list());
        // Row 1 is Serradora, A0001. The pick closes the list, opens no supplier window, fills in
        // number and name, and leaves the number selected.
        doubleClick(1);
        QVERIFY(!list());
        QVERIFY(!supplier());
        QCOMPARE(article->caixa("TXT_PROVEIDOR_ART")->text(), QString("A0001"));
        QCOMPARE(article->caixa("NO_RAO_SOCIAL_PRO")->text(), QString("Serradora"));
        QCOMPARE(article->caixa("TXT_PROVEIDOR_ART")->selectedText(), QString("A0001"));
        CloseNow(article);
        QCOMPARE(Connexio.scalar("SELECT PROVEIDOR_ART FROM ARTICLES").toString(),
                 QString("A0001"));
    }

    // The article the list was opened for is closed before the pick: the
    // pick closes the list and writes nothing.
    void aPickForAClosedArticleClosesTheList() {
        Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, ACTIU_ART) "
                         "VALUES ('A1', 'Cargol', 'GN', -1)");
        auto* article = ObrirFormulari<F_Article>(QStringLiteral("A1"));
        QTest::mouseClick(article->findChild<QPushButton*>("B_PROVEIDOR"), Qt::LeftButton);
        QVERIFY(list());
        CloseNow(article);
        // Row 0 would be B0002; PROVEIDOR_ART has to stay null because the article window is gone.
        doubleClick(0);
        QVERIFY(!list());
        QVERIFY(!supplier());
        QVERIFY(Connexio.scalar("SELECT PROVEIDOR_ART FROM ARTICLES").isNull());
    }

    void rights_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("M") << "M" << true;
        QTest::newRow("C") << "C" << false;
    }
    void rights() {
        QFETCH(QString, letter);
        QFETCH(bool, enabled);
        // Set before the windows open, so that both the list buttons and the supplier fields are
        // built under this right.
        Permis_Proveidors = letter;
        auto* window = ObrirFormulari<F_ProveidorsM>();
        for (const char* button : {"B_NouProveidor", "B_EsborrarProveidor"})
            QCOMPARE(window->findChild<QPushButton*>(button)->isEnabled(), enabled);
        openSupplier();
        for (const char* name : {"TXT_NIF_PRO", "TXT_RAO_SOCIAL_PRO", "TXT_CP_PRO", "B_CP",
                                 "B_CP_ENV", "B_VENCIMENTSM", "CHK_IVA_PRO"})
            QVERIFY2(supplier()->findChild<QWidget*>(name)->isEnabled() == enabled, name);
        // These stay disabled under either letter, even for a user who may edit.
        for (const char* name : {"TXT_LOCALITAT_PRO", "TXT_LOCALITAT_ENV_PRO", "NO_DESCRIPCIO_VEN"})
            QVERIFY2(!box(name)->isEnabled(), name);
    }

    void languages_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Catalan") << 0 << QStringList{"Proveïdor", "Règim IVA", "Dia Pagament"};
        QTest::newRow("Spanish") << 1 << QStringList{"Proveedor", "Régimen IVA", "Día Pago"};
        QTest::newRow("English") << 2 << QStringList{"Supplier", "VAT Regime", "Payment Day"};
    }
    void languages() {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        IdiomaActual = language;
        openSupplier();
        EntrarFormulari("F_PROVEIDOR");
        QCOMPARE(supplier()->windowTitle(), texts[0]);
        QCOMPARE(supplier()->findChild<QCheckBox*>("CHK_IVA_PRO")->text(), texts[1]);
        QCOMPARE(supplier()->findChild<QLabel*>("LBL_DIA_PAG_PRO")->text(), texts[2]);
    }
};

// Supplies main() with a QApplication. The include below is needed because a class with Q_OBJECT
// is defined in a source file and not in a header.
QTEST_MAIN(TestFinestresProveidors)
#include "tst_finestresproveidors.moc"
