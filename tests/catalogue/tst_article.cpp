// Engines: SQLite and PostgreSQL
#include "catalogue/F_Article.h"
#include "catalogue/F_FamiliesM.h"
#include "core/Funcions_Comuns.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/FuncionsFinestres.h"
#include "platform/notation.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/OptionalDateEdit.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "support/HeldWrite.h"
#include "support/ProgramFolder.h"
#include "support/ReferringRows.h"
#include "support/ScriptedDialogs.h"
#include "support/WaysOut.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

// Inserts the figures as given, with no check that they agree, so a test can start from a row that
// the price rule would never produce, such as cost 10, margin 50 and price 99. The family,
// supplier, last cost and drop date are left out; -1 is the stored form of a ticked check box. The
// brand NK has its row in MARQUES from init.
void AddArticle(const QString& code, double cost, double margin, double price, double discount) {
    Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, MARCA_ART, "
                     "COST_ART, MARGE_ART, PVP_NET_ART, DESCOMPTE_ART, ACTIU_ART, ALTA_ART) "
                     "VALUES (?, 'Cargol', 'GN', 'NK', ?, ?, ?, ?, -1, '2020-05-04')",
                     {code, cost, margin, price, discount});
}

// Reads the row in the database, never the window, which is how the tests tell what is saved from
// what is only shown. The column goes into the SQL text because a placeholder can stand only for a
// value; an expression such as COUNT(*) therefore works too. The code itself is bound.
QVariant Stored(const QString& column, const QString& code = QStringLiteral("A1")) {
    return Connexio.scalar(QStringLiteral("SELECT %1 FROM ARTICLES WHERE CODI_ART = ?").arg(column),
                           {code});
}

} // namespace

// Drives the article window with real key presses and clicks, then compares its boxes with the row
// in ARTICLES. Edits normally stay in the window until it closes; the exceptions tested here are
// an accepted new code and the opening of a picker, which both write at once. Each test starts on
// a new program folder from init, adds its own articles before it opens the window, and leaves to
// cleanup whatever it does not close itself.
class TestArticle : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    // The article must already be in the table: the row is added first, then the window is opened
    // on it.
    static F_Article* open(const QString& code = QStringLiteral("A1")) {
        return OpenRecord<F_Article>(code);
    }
    // Closing is what writes the edited fields, so a test calls this before it looks for them with
    // Stored. The pointer is dead afterwards; a test that goes on must open the window again.
    static void close(F_Article* window) { CloseAndCheckGone(window); }
    // The check of the field left runs before anything else is typed, as for the user.
    static void typeInto(F_Article* window, const char* box, const QString& text) {
        TypeInto(window->caixa(box), text);
        // A wait of 0 ms still processes the pending events, which is all the field check needs.
        QTest::qWait(0);
    }
    static void tab() {
        // The key goes to whatever widget has the focus, not to a window passed in, so the box to
        // leave must have been typed into or focused just before.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(0);
    }
    // The texts come in the order cost, margin, price, discount, the same as AddArticle's
    // parameters and the rows of the test data. They are compared as shown, so a wrong number of
    // decimals or a wrong separator fails as well.
    static QStringList prices(F_Article* window) {
        QStringList texts;
        for (const char* box :
             {"TXT_COST_ART", "TXT_MARGE_ART", "TXT_PVP_NET_ART", "TXT_DESCOMPTE_ART"})
            texts << window->caixa(box)->text();
        return texts;
    }

private slots:
    // The expected texts are written with a decimal comma and a point between thousands, as in
    // "1.234,50". Without this default they would depend on the machine that runs the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    // Runs before every test and every data row. The language and the permission are globals that
    // some tests change, so they are set again here: language 0 gives the Catalan texts and "M"
    // lets the fields be edited. The folder must be open before Connexio is used.
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        IdiomaActual = 0;
        UsuariActual = "ADMIN";
        Permis_Articles = "M";
        Connexio.execute("INSERT INTO MARQUES VALUES ('NK', 'Nike')");
        // Two families, so that the picker has a second row to choose; the tests also rely on F2
        // being "Fusta".
        Connexio.execute("INSERT INTO FAMILIES VALUES ('F1', 'Ferreteria'), ('F2', 'Fusta')");
    }
    // Runs after a failed test too, when windows may still be open. The order matters: the record
    // windows go first, because closing one can still save, then the main window, and the folder
    // last.
    void cleanup() {
        ScriptedDialogs boxes; // a code left refused is refused again as the window closes
        for (QWidget* w : FormularisCarregats())
            if (qobject_cast<Formulari*>(w))
                TancarFormulari(w);
        QTest::qWait(0);
        // Deleting a null pointer does nothing, so this line also serves when no main window
        // exists.
        delete FormulariPrincipal.data();
        folder_.reset();
    }

    // Tab goes through the fields as they are read, the "..." pickers left
    // to the mouse, the check boxes where they stand, "Sortir" after the
    // fields.
    void tabFollowsTheFields() {
        AddArticle("A1", 10, 50, 15, 0);
        F_Article* window = open();
        QStringList order;
        QWidget* w = window->caixa("TXT_CODI_ART");
        // The focus chain is a ring, so the walk ends when it is back at the code box. It keeps
        // widgets that take Tab, have a name and belong to this window; names starting with "qt_"
        // are those Qt gives to the inner parts of its own widgets. A picker button that accepted
        // Tab would turn up in the list and fail the comparison.
        do {
            if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() &&
                window->isAncestorOf(w) && !w->objectName().startsWith("qt_"))
                order << w->objectName();
            w = w->nextInFocusChain();
        } while (w != window->caixa("TXT_CODI_ART"));
        order.removeAll("DT_BAIXA_ART"); // the picker's parts carry no names of their own
        const QStringList expected{"TXT_CODI_ART",      "TXT_IVA_ART",         "TXT_DESCRIPCIO_ART",
                                   "TXT_MARCA_ART",     "TXT_FAMILIA_ART",     "TXT_SUBFAMILIA_ART",
                                   "TXT_PROVEIDOR_ART", "TXT_COST_ART",        "TXT_ULTIM_COST_ART",
                                   "TXT_PVP_NET_ART",   "TXT_DESCOMPTE_ART",   "TXT_MARGE_ART",
                                   "CHK_STOCK_ART",     "TXT_STOCK_MINIM_ART", "TXT_MAGATZEM_ART",
                                   "DT_ALTA_ART",       "CHK_ACTIU_ART",       "B_Exit"};
        QCOMPARE(order, expected);
        // Opened, the window stands on its first field.
        QCOMPARE(QApplication::focusWidget(), window->caixa("TXT_CODI_ART"));
    }

    void showsTheRow() {
        // These figures agree with each other: 1234.5 x 1.5 = 1851.75, and the margin of 617.25 is
        // 33.33333 % of that price.
        AddArticle("A1", 1234.5, 50, 1851.75, 33.33333);
        F_Article* window = open();
        QCOMPARE(window->windowTitle(), QString("Article"));
        QCOMPARE(window->caixa("TXT_CODI_ART")->text(), QString("A1"));
        // The code is wholly selected on opening, so the first key typed replaces it.
        QCOMPARE(window->caixa("TXT_CODI_ART")->selectedText(), QString("A1"));
        // Amounts are shown with two decimals, percentages with five.
        QCOMPARE(prices(window), (QStringList{"1.234,50", "50,00000", "1.851,75", "33,33333"}));
        QCOMPARE(window->caixa("NO_DESCRIPCIO_MAR")->text(), QString("Nike"));
        QCOMPARE(window->caixa("NO_DESC_IVA")->text(), QString("General"));
        QCOMPARE(window->findChild<QDateEdit*>("DT_ALTA_ART")->date(), QDate(2020, 5, 4));
        QVERIFY(!window->findChild<platform::OptionalDateEdit*>("DT_BAIXA_ART")->hasDate());
        QVERIFY(window->findChild<QCheckBox*>("CHK_ACTIU_ART")->isChecked());
    }

    void aPriceLeftRepricesTheOthers_data() {
        QTest::addColumn<QList<double>>("row"); // cost, margin, price, discount
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        // The margin is kept and the price follows: 20 x 1.5 = 30. The discount stays as it was,
        // since (30 - 20) / 30 is still 33.33333 %.
        QTest::newRow("cost moves the price")
            << QList<double>{10, 50, 15, 33.33333} << "TXT_COST_ART"
            << "20" << QStringList{"20,00", "50,00000", "30,00", "33,33333"};
        // The cost is kept: 10 x 1.25 = 12.50. The discount is worked out again from cost and
        // price: 2.50 / 12.50 = 20 %.
        QTest::newRow("margin moves the price")
            << QList<double>{10, 50, 15, 33.33333} << "TXT_MARGE_ART"
            << "25" << QStringList{"10,00", "25,00000", "12,50", "20,00000"};
        // Here the cost is kept and both percentages follow from the price: 2.50 over the cost of
        // 10 is a margin of 25 %, and over the price of 12.50 a discount of 20 %. The point typed
        // counts as the decimal sign although the notation uses a comma.
        QTest::newRow("price typed with the point key over a bare cost")
            << QList<double>{10, 0, 10, 0} << "TXT_PVP_NET_ART"
            << "12.5" << QStringList{"10,00", "25,00000", "12,50", "20,00000"};
        // The only case where the cost is the result: the price stays at 15, less 20 % gives 12,
        // and the 3 of difference over 12 is a margin of 25 %.
        QTest::newRow("discount moves the cost")
            << QList<double>{0, 0, 15, 0} << "TXT_DESCOMPTE_ART"
            << "20" << QStringList{"12,00", "25,00000", "15,00", "20,00000"};
    }
    // Follows one edit through both stages: leaving the box changes the other boxes but not the
    // row, and closing the window writes all four figures.
    void aPriceLeftRepricesTheOthers() {
        QFETCH(QList<double>, row);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        AddArticle("A1", row[0], row[1], row[2], row[3]);
        F_Article* window = open();
        typeInto(window, box.toLatin1().constData(), typed);
        tab();
        QCOMPARE(prices(window), shown);
        // Saved only when the window closes.
        QCOMPARE(Stored("COST_ART").toDouble(), row[0]);
        QCOMPARE(Stored("PVP_NET_ART").toDouble(), row[2]);
        close(window);
        // The stored number is formatted like its box before the comparison, so a figure such as
        // 33.33333 is compared only to the decimals shown.
        QCOMPARE(QLocale().toString(Stored("COST_ART").toDouble(), 'f', 2), shown[0]);
        QCOMPARE(QLocale().toString(Stored("MARGE_ART").toDouble(), 'f', 5), shown[1]);
        QCOMPARE(QLocale().toString(Stored("PVP_NET_ART").toDouble(), 'f', 2), shown[2]);
        QCOMPARE(QLocale().toString(Stored("DESCOMPTE_ART").toDouble(), 'f', 5), shown[3]);
    }

    // A price typed runs the price rule before the window saves, whatever way
    // the window is left: the close box, or a click elsewhere first (its
    // title bar, another program) and then "Sortir".
    void aPriceTypedIsRepricedWhateverWayTheWindowIsLeft_data() {
        QTest::addColumn<int>("way");
        for (const auto& [name, way] : WaysOut())
            QTest::newRow(name) << int(way);
    }
    void aPriceTypedIsRepricedWhateverWayTheWindowIsLeft() {
        QFETCH(int, way);
        ShowMainWindow();
        QVERIFY(QTest::qWaitForWindowActive(FormulariPrincipal));
        // Consistent at the start: 200 x 1.125 = 225. With the cost at 400 the price must become
        // 450; a save that skipped the price rule would leave 225 beside the new cost.
        AddArticle("A1", 200, 12.5, 225, 11.11111);
        // The pointer turns null when the window is destroyed, which is how the test knows that it
        // really closed.
        QPointer<F_Article> window = open();
        TypeInto(window->caixa("TXT_COST_ART"), "400");
        LeaveWindow(window, WayOut(way));
        QVERIFY(!window);
        QCOMPARE(Stored("COST_ART").toDouble(), 400.0);
        QCOMPARE(Stored("MARGE_ART").toDouble(), 12.5);
        QCOMPARE(Stored("PVP_NET_ART").toDouble(), 450.0);
    }

    // A price field that loses the focus without a check and gets it back
    // still knows it was typed into: leaving it then re-prices.
    void aPriceTypedIsRepricedAfterTheFocusWentAwayAndCameBack() {
        ShowMainWindow();
        QVERIFY(QTest::qWaitForWindowActive(FormulariPrincipal));
        AddArticle("A1", 200, 12.5, 225, 11.11111);
        F_Article* window = open();
        TypeInto(window->caixa("TXT_COST_ART"), "400");
        QWidget other;
        // A second top-level window that becomes active takes the focus from the cost box without
        // any Tab or click inside the article window.
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        FormulariPrincipal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FormulariPrincipal));
        // Makes sure that the focus is back in the same box; otherwise the Tab below would leave
        // some other field and prove nothing.
        QCOMPARE(QApplication::focusWidget(), window->caixa("TXT_COST_ART"));
        tab();
        QCOMPARE(prices(window), (QStringList{"400,00", "12,50000", "450,00", "11,11111"}));
    }

    void aPriceLeftUnchangedRepricesNothing() {
        // With cost 10 and margin 50 the rule would give 15, so a price that stays at 99 shows
        // that the rule did not run.
        AddArticle("A1", 10, 50, 99, 0); // not consistent: only an edit re-prices it
        F_Article* window = open();
        typeInto(window, "TXT_COST_ART", "10");
        tab();
        // The cost reads "10" and not "10,00": a value equal to the one held leaves the text as
        // typed.
        QCOMPARE(prices(window), (QStringList{"10", "50,00000", "99,00", "0,00000"}));
        // What is not a number gives way to what the field held.
        typeInto(window, "TXT_MARGE_ART", "abc");
        tab();
        QCOMPARE(prices(window), (QStringList{"10", "50,00000", "99,00", "0,00000"}));
        // The last cost takes part in no re-pricing.
        typeInto(window, "TXT_ULTIM_COST_ART", "7");
        tab();
        // Index 2 is the sale price.
        QCOMPARE(prices(window)[2], QString("99,00"));
        close(window);
        QCOMPARE(Stored("PVP_NET_ART").toDouble(), 99.0);
        QCOMPARE(Stored("ULTIM_COST_ART").toDouble(), 7.0);
    }

    // Each row gives the code typed over A1, the message expected and the code the article has
    // afterwards. B1 is the other article in the table.
    void codeChange_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");  // empty: no box
        QTest::addColumn<QString>("code"); // the article's code afterwards
        QTest::newRow("unchanged") << "A1"
                                   << ""
                                   << "A1";
        QTest::newRow("taken") << "B1"
                               << "Ja Existeix !!!"
                               << "A1";
        // The clash is found whatever the letter case, so "b1" is refused because of B1.
        QTest::newRow("taken, in other letters") << "b1"
                                                 << "Ja Existeix !!!"
                                                 << "A1";
        QTest::newRow("empty") << ""
                               << "Codi no vàlid !!!"
                               << "A1";
        // Spaces alone are treated like no code at all.
        QTest::newRow("blank") << "  "
                               << "Codi no vàlid !!!"
                               << "A1";
        QTest::newRow("the free-text code") << "VAR"
                                            << "Codi no vàlid !!!"
                                            << "A1";
        QTest::newRow("free") << "A9"
                              << ""
                              << "A9";
    }
    // The description is edited first, as a marker: if the row shows "Femella", the window has
    // saved; if it still shows "Cargol", nothing was written. That separates an accepted code from
    // a refused or unchanged one.
    void codeChange() {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, code);
        AddArticle("A1", 10, 50, 15, 33.33333);
        AddArticle("B1", 1, 0, 1, 0);
        F_Article* window = open();
        typeInto(window, "TXT_DESCRIPCIO_ART", "Femella");
        ScriptedDialogs boxes;
        typeInto(window, "TXT_CODI_ART", typed);
        tab();
        // An accepted code is written at once, with the rest of the row.
        const bool changed = code != "A1";
        // Read under the expected code and tried repeatedly, since the check of the field may
        // still be running when tab returns.
        QTRY_COMPARE(Stored("DESCRIPCIO_ART", code).toString(),
                     QString(changed ? "Femella" : "Cargol"));
        if (box.isEmpty()) {
            QCOMPARE(boxes.count(), 0);
            QVERIFY(!window->caixa("TXT_CODI_ART")->hasFocus());
        } else {
            QTRY_COMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().text, box);
            QCOMPARE(boxes.last().title, QString("Article"));
            QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
            // After a refusal the focus goes back to the code box with the refused text selected,
            // ready to be typed over.
            QTRY_VERIFY(window->caixa("TXT_CODI_ART")->hasFocus());
            QCOMPARE(window->caixa("TXT_CODI_ART")->selectedText(), typed);
        }
        // A new code renames the row: there are still two articles, and the next line checks that
        // the other one was not touched.
        QCOMPARE(Connexio.scalar("SELECT COUNT(*) FROM ARTICLES").toInt(), 2);
        QCOMPARE(Stored("DESCRIPCIO_ART", "B1").toString(), QString("Cargol"));
    }

    // No other article has the code when only its letter case changes: it is
    // taken as typed.
    void theCodeInOtherLettersIsTaken() {
        AddArticle("A1", 10, 50, 15, 33.33333);
        F_Article* window = open();
        ScriptedDialogs boxes;
        typeInto(window, "TXT_CODI_ART", "a1");
        tab();
        // Read without a condition on the code, as there is only one article, and compared with
        // its letter case: "a1" must have replaced "A1".
        QTRY_COMPARE(Connexio.scalar("SELECT CODI_ART FROM ARTICLES").toString(), QString("a1"));
        QCOMPARE(boxes.count(), 0);
        // Closing saves under the code taken.
        close(window);
        QCOMPARE(Connexio.scalar("SELECT CODI_ART FROM ARTICLES").toString(), QString("a1"));
    }

    void theCodeOfAnArticleInUseStays() {
        AddArticle("A1", 10, 50, 15, 33.33333);
        // A quotation line that names A1 is what puts the article in use.
        AddReferringRow("PRESSUPOSTLIN", "ARTICLE_PL", "A1");
        F_Article* window = open();
        ScriptedDialogs boxes;
        typeInto(window, "TXT_CODI_ART", "A9");
        tab();
        QTRY_COMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text,
                 QString("L'article està en ús: no se'n pot canviar el codi !!!"));
        QCOMPARE(boxes.last().title, QString("Article"));
        // Closing the window keeps the old code too.
        close(window);
        // The refused code is still in the box, so closing checks it again and shows a second
        // message, but the window does close.
        QCOMPARE(boxes.count(), 2);
        // Counts the rows whose code is A1: the article is still there under its old code.
        QCOMPARE(Stored("COUNT(*)").toInt(), 1);
    }

    // No Tab is pressed here: closing the window must itself check the code still being typed and
    // rename the row.
    void aFreeCodeTypedThenClosedIsKept() {
        AddArticle("A1", 10, 50, 15, 33.33333);
        F_Article* window = open();
        ScriptedDialogs boxes;
        typeInto(window, "TXT_CODI_ART", "A7");
        close(window);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(Stored("DESCRIPCIO_ART", "A7").toString(), QString("Cargol"));
    }

    void activeFlagDatesTheDrop() {
        AddArticle("A1", 10, 50, 15, 33.33333);
        F_Article* window = open();
        auto* active = window->findChild<QCheckBox*>("CHK_ACTIU_ART");
        auto* drop = window->findChild<platform::OptionalDateEdit*>("DT_BAIXA_ART");
        // The click lands 5 pixels from the left edge, on the tick square. A check box ignores
        // clicks beyond its square and label, so the middle of a wide one could miss.
        QTest::mouseClick(active, Qt::LeftButton, {}, QPoint(5, active->height() / 2));
        QCOMPARE(drop->date(), QDate::currentDate());
        close(window);
        QCOMPARE(Stored("ACTIU_ART").toInt(), 0);
        QCOMPARE(Stored("BAIXA_ART").toString(), QDate::currentDate().toString(Qt::ISODate));

        // The window is opened again to show that the date was read back from the row; the two
        // widget pointers belonged to the closed window and must be looked up anew.
        window = open();
        active = window->findChild<QCheckBox*>("CHK_ACTIU_ART");
        drop = window->findChild<platform::OptionalDateEdit*>("DT_BAIXA_ART");
        QCOMPARE(drop->date(), QDate::currentDate());
        QTest::mouseClick(active, Qt::LeftButton, {}, QPoint(5, active->height() / 2));
        QVERIFY(!drop->hasDate());
        close(window);
        QCOMPARE(Stored("ACTIU_ART").toInt(), -1);
        // Ticking the box again clears the date, and it is stored as null.
        QVERIFY(Stored("BAIXA_ART").isNull());
    }

    void aCodeLeftShowsItsDescription() {
        AddArticle("A1", 10, 50, 15, 33.33333);
        F_Article* window = open();
        // The family is found whatever the letter case, yet the row later receives "f2" as typed,
        // not the "F2" of the table.
        typeInto(window, "TXT_FAMILIA_ART", "f2");
        tab();
        QCOMPARE(window->caixa("NO_DESCRIPCIO_FAM")->text(), QString("Fusta"));
        // An unknown brand only empties the description: it is not refused, and it is saved on
        // closing.
        typeInto(window, "TXT_MARCA_ART", "ZZ");
        tab();
        QCOMPARE(window->caixa("NO_DESCRIPCIO_MAR")->text(), QString());
        QVERIFY(Stored("FAMILIA_ART").isNull()); // not saved yet
        close(window);
        QCOMPARE(Stored("FAMILIA_ART").toString(), QString("f2"));
        QCOMPARE(Stored("MARCA_ART").toString(), QString("ZZ"));
    }

    // The supplier's name stands beside its tax number, on opening and when
    // the tax number is left; an unknown one shows no name.
    void theSupplierShowsItsName() {
        Connexio.execute("INSERT INTO PROVEIDORS (NIF_PRO, RAO_SOCIAL_PRO) "
                         "VALUES ('B1', 'Fustes Pla'), ('B2', 'Ferros Vila')");
        AddArticle("A1", 10, 50, 15, 33.33333);
        // No condition is needed, as A1 is the only article.
        Connexio.execute("UPDATE ARTICLES SET PROVEIDOR_ART = 'B1'");
        F_Article* window = open();
        QCOMPARE(window->caixa("NO_RAO_SOCIAL_PRO")->text(), QString("Fustes Pla"));
        typeInto(window, "TXT_PROVEIDOR_ART", "b2");
        tab();
        QCOMPARE(window->caixa("NO_RAO_SOCIAL_PRO")->text(), QString("Ferros Vila"));
        typeInto(window, "TXT_PROVEIDOR_ART", "B9");
        tab();
        QCOMPARE(window->caixa("NO_RAO_SOCIAL_PRO")->text(), QString());
        close(window);
    }

    void pickAFamily() {
        AddArticle("A1", 10, 50, 15, 33.33333);
        F_Article* window = open();
        // An edit left pending on purpose, to see that the picker button saves it.
        typeInto(window, "TXT_DESCRIPCIO_ART", "Femella");
        QTest::mouseClick(window->findChild<QPushButton*>("B_FAMILIA"), Qt::LeftButton);
        // Saved before the picker opened.
        QCOMPARE(Stored("DESCRIPCIO_ART").toString(), QString("Femella"));
        auto* picker = qobject_cast<F_FamiliesM*>(FormulariObert("F_FamiliesM"));
        QVERIFY(picker);
        // While the picker is open the article window stays usable, and no wait cursor is left
        // behind.
        QVERIFY(MarcFormulari(window)->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(QTest::qWaitForWindowActive(picker));
        platform::DataGrid* grid = picker->graella();
        // Row 1 is the second one, F2. The clicks go to the viewport because that is the widget of
        // an item view that receives the mouse.
        const QPoint at = grid->visualRect(grid->model()->index(1, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(!FormulariCarregat("F_FamiliesM"));
        QCOMPARE(window->caixa("TXT_FAMILIA_ART")->text(), QString("F2"));
        QCOMPARE(window->caixa("NO_DESCRIPCIO_FAM")->text(), QString("Fusta"));
        window->activateWindow();
        QTRY_VERIFY(window->caixa("TXT_FAMILIA_ART")->hasFocus());
        // The family picked is in the box only; like a typed one, it waits for the window to
        // close.
        QVERIFY(Stored("FAMILIA_ART").isNull());
        close(window);
        QCOMPARE(Stored("FAMILIA_ART").toString(), QString("F2"));
    }

    // With permission "C" the fields, pickers, dates and check boxes are disabled, but the exit
    // button must stay enabled so that the window can be left.
    void consultOnlyDisablesTheFields() {
        Permis_Articles = "C";
        AddArticle("A1", 10, 50, 15, 33.33333);
        F_Article* window = open();
        for (const char* name :
             {"TXT_CODI_ART", "TXT_DESCRIPCIO_ART", "TXT_COST_ART", "TXT_MAGATZEM_ART", "B_FAMILIA",
              "B_PROVEIDOR", "DT_ALTA_ART", "DT_BAIXA_ART", "CHK_ACTIU_ART", "CHK_STOCK_ART"})
            QVERIFY2(!window->findChild<QWidget*>(name)->isEnabled(), name);
        QVERIFY(window->findChild<QPushButton*>("B_Exit")->isEnabled());
        close(window);
    }

    void shownInTheUsersLanguage() {
        // Set before the window opens; language 1 gives the Spanish texts.
        IdiomaActual = 1;
        AddArticle("A1", 10, 50, 15, 33.33333);
        F_Article* window = open();
        QCOMPARE(window->windowTitle(), QString("Artículo"));
        QCOMPARE(window->findChild<QLabel*>("LBL_COST_ART")->text(), QString("Coste"));
        close(window);
    }

    // A database that another writer holds past the wait keeps the window
    // open with what was typed; closing it again once the writer is done
    // stores it.
    void aBusyDatabaseKeepsTheWindowAndWhatWasTyped() {
        AddArticle("A1", 10, 50, 15, 0);
        F_Article* window = open();
        typeInto(window, "TXT_DESCRIPCIO_ART", "Cargol llarg");
        // Assigns the cost to itself: the row does not change, but the write keeps it locked
        // against the window's save until release is called.
        HeldWrite held("UPDATE ARTICLES SET COST_ART = COST_ART WHERE CODI_ART = 'A1'");
        ScriptedDialogs boxes;
        // Calls TancarFormulari directly because the window must refuse to close here, while the
        // close helper checks that it has gone.
        QVERIFY(!TancarFormulari(window));
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().text.startsWith("-2147467259 - "), qPrintable(boxes.last().text));
        QCOMPARE(window->caixa("TXT_DESCRIPCIO_ART")->text(), QString("Cargol llarg"));
        held.release();
        // Checked once the lock is released: the failed save left nothing in the row.
        QCOMPARE(Stored("DESCRIPCIO_ART").toString(), QString("Cargol"));
        close(window);
        // Still one message, the one from the failed attempt: the second closing succeeds without
        // any.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(Stored("DESCRIPCIO_ART").toString(), QString("Cargol llarg"));
    }

    // The figures reach the row as the boxes hold them, never read back from
    // their "#,##0.00" text, in either notation: an article opened and
    // closed keeps its cost 0.125 and last cost 0.0875; a last cost typed
    // with four decimals is stored so, the field left by Tab or by a click
    // on the next field; a margin typed re-prices the sale price and keeps
    // the cost it was worked from.
    void figuresAreStoredAsTheBoxesHoldThem_data() {
        QTest::addColumn<QLocale>("regional");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<QList<double>>("stored"); // cost, last cost, margin, price, discount
        const QLocale catalan(QLocale::Catalan, QLocale::Spain);
        const QLocale english(QLocale::English, QLocale::UnitedKingdom);
        // In the order cost, last cost, margin, price, discount. The price agrees with the margin,
        // 0.125 x 1.6 = 0.2, but the discount of 0 does not (it would be 37.5), so any re-pricing
        // by mistake would show.
        const QList<double> untouched{0.125, 0.0875, 60, 0.2, 0};
        for (const auto& [name, regional] : {std::pair{"Catalan", catalan}, {"English", english}}) {
            const QByteArray in = QByteArray(", ") + name;
            QTest::newRow("opened and closed" + in)
                << regional << QString() << QString() << false << untouched;
            QTest::newRow("last cost typed, Tab" + in)
                << regional << "TXT_ULTIM_COST_ART"
                << "0.1275" << false << QList<double>{0.125, 0.1275, 60, 0.2, 0};
            QTest::newRow("last cost typed, click" + in)
                << regional << "TXT_ULTIM_COST_ART"
                << "0.1275" << true << QList<double>{0.125, 0.1275, 60, 0.2, 0};
            // From the cost held, 0.125 x 2 = 0.25 and the discount is 50 %. Worked from the text
            // shown, 0.13, the price would come out as 0.26.
            QTest::newRow("margin typed, Tab" + in)
                << regional << "TXT_MARGE_ART"
                << "100" << false << QList<double>{0.125, 0.0875, 100, 0.25, 50};
            QTest::newRow("margin typed, click" + in)
                << regional << "TXT_MARGE_ART"
                << "100" << true << QList<double>{0.125, 0.0875, 100, 0.25, 50};
        }
    }
    void figuresAreStoredAsTheBoxesHoldThem() {
        QFETCH(QLocale, regional);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(bool, byClick);
        QFETCH(QList<double>, stored);
        platform::notation::setRegionalSettings(regional);
        // Runs however the test ends, also when a failed check returns early, so an English
        // notation cannot reach the tests that expect Catalan texts.
        const auto back = qScopeGuard([] {
            platform::notation::setRegionalSettings(QLocale::system());
            QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain));
        });
        ShowMainWindow();
        QVERIFY(QTest::qWaitForWindowActive(FormulariPrincipal));
        AddArticle("A1", 0.125, 60, 0.2, 0);
        Connexio.execute("UPDATE ARTICLES SET ULTIM_COST_ART = 0.0875");
        QPointer<F_Article> window = open();
        // Proves that the box shows a rounded figure: if the text were read back, the cost stored
        // would be 0.13 and not 0.125.
        QCOMPARE(window->caixa("TXT_COST_ART")->text(), regional.toString(0.13, 'f', 2));
        if (!box.isEmpty()) {
            QLineEdit* field = window->caixa(box.toLatin1().constData());
            TypeInto(field, typed);
            // Looked up before the field is left, so that Tab and click can both be checked to end
            // on the same widget.
            QWidget* next = field->nextInFocusChain();
            if (byClick)
                ClickThroughWindow(next, next->rect().center());
            else
                tab();
            QTest::qWait(0);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        close(window);
        const QStringList columns{"COST_ART", "ULTIM_COST_ART", "MARGE_ART", "PVP_NET_ART",
                                  "DESCOMPTE_ART"};
        // qFuzzyCompare is of no use when one side is 0, as the discount is in most rows; adding 1
        // to both sides avoids that and still allows for binary rounding. The message names the
        // column that differs.
        for (int i = 0; i < columns.size(); ++i)
            QVERIFY2(qFuzzyCompare(1 + Stored(columns[i]).toDouble(), 1 + stored[i]),
                     qPrintable(columns[i] + ": " + Stored(columns[i]).toString()));
    }
};

// Builds a main function with a QApplication, which the widgets need. The .moc file is included
// after it because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestArticle)
#include "tst_article.moc"
