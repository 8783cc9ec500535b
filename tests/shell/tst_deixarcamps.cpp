// Engines: SQLite and PostgreSQL
// Every checked field of the entry panels, the document headers and the
// record windows, typed into and left once by a click on the next control and
// once by Tab, as two users would: both ways store the same rows, fill the
// same look-ups, write the same priced lines, or keep the focus alike.
#include "catalogue/F_Article.h"
#include "catalogue/rules/M_Articles.h"
#include "core/Bloquejos.h"
#include "core/Principal.h"
#include "delivery_notes/F_Albara.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/F_Factura.h"
#include "invoices/rules/M_Factures.h"
#include "orders/F_Comanda.h"
#include "orders/rules/M_Comandes.h"
#include "partners/F_Client.h"
#include "partners/F_Proveidor.h"
#include "platform/format.h"
#include "purchases/F_AlbCompra.h"
#include "quotes/F_Pressupost.h"
#include "quotes/rules/M_Pressupostos.h"
#include "stock/F_AlbMag.h"
#include "stock/rules/M_AlbMag.h"
#include "support/DocumentWindows.h"
#include "support/PurchaseDesk.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <functional>

namespace {

// The firm that AddHeader files sales documents under and that the customer cases read back with.
// Both sides must use the same code, or StoredHeader would look for a header that was not written.
const QString kFirm = QStringLiteral("0000000001");

// A sales document kind: its tables and how its list opens its editor.
struct Kind {
    // Starts the names of the kind's cases, as in "quote article", and so shows up in the test's
    // row names.
    const char* name;
    // Gives the names of the kind's tables and columns, so that one set of cases can serve the
    // four kinds.
    const TaulesDocument* t;
    // Takes a document number. A std::function, because each kind's editor is a class of its own
    // with its own type code.
    std::function<QWidget*(int)> open;
};

// The cases keep references to these elements and run long after the loop that made them, so the
// array has to live as long as the program.
const Kind kKinds[] = {
    {"quote", &TaulesPressupost,
     [](int n) { return OpenEditor<F_Pressupost>("PR", n, Obertura::Edicio); }},
    {"order", &TaulesComanda,
     [](int n) { return OpenEditor<F_Comanda>("P", n, Obertura::Edicio); }},
    {"delivery note", &TaulesAlbara,
     [](int n) { return OpenEditor<F_Albara>("AC", n, Obertura::Edicio); }},
    {"invoice", &TaulesFactura,
     [](int n) { return OpenEditor<F_Factura>("F", n, Obertura::Edicio); }},
};

// Finds a box anywhere below the window by its object name. A wrong name ends the whole run with
// that name printed, so callers can use the result without testing for null.
QLineEdit* Box(QWidget* window, const QString& name) {
    auto* box = window->findChild<QLineEdit*>(name);
    if (!box)
        qFatal("no box %s", qPrintable(name));
    return box;
}

// The name of an entry panel's box: TXT_, the root, then the kind's line suffix, so the root
// ARTICLE gives TXT_ARTICLE_ plus that suffix.
QString Lin(const Kind& k, const char* root) {
    return QStringLiteral("TXT_%1_%2")
        .arg(QString::fromLatin1(root), QString::fromLatin1(k.t->sufixLin));
}

// The name of a header control: the prefix in front of the kind's own column name. The same
// cap(root) names the column when a customer case reads the header back, so box and column stay
// paired.
QString Cap(const Kind& k, const char* prefix, const char* root) {
    return QString::fromLatin1(prefix) + k.t->cap(root);
}

// Types into the field as the user does, then leaves it: Tab, or a click on
// the next control.
void TypeAndLeave(QWidget* field, QLineEdit* typing, const QString& text, QWidget* next,
                  bool click) {
    // For a combo box the field is the combo and the typing goes to its line edit; for a plain box
    // they are the same widget. One turn of the event loop lets the focus change settle before the
    // text comes.
    field->setFocus();
    QTest::qWait(0);
    TypeInto(typing, text);
    // The click falls 5 pixels in from the left edge at mid height. Only this branch uses next, so
    // a caller that leaves by Tab may pass nullptr. Tab goes to whichever widget holds the focus
    // at that moment.
    if (click)
        QTest::mouseClick(next, Qt::LeftButton, {}, QPoint(5, next->height() / 2));
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Work queued by the change of focus gets a turn of the event loop, and what that work queues
    // in its turn gets a second one. Checks made sooner could read the state from before the
    // field's rule ran.
    QTest::qWait(0);
    QTest::qWait(0);
}

// The stored lines of the document: article, net unit price, units, net amount.
QStringList StoredLines(const TaulesDocument& t, int number) {
    // Names go in through arg() because they cannot be bound; the number is bound. Rows are
    // ordered by line number, so the expected list can be compared as it stands. Each row comes
    // back as one text with bars between its values, such as TAULA|100.00|3.00|300.00.
    return StoredRows(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = ? ORDER BY %7")
                          .arg(t.lin("ARTICLE"), t.lin("PREU_UNITARI"), t.lin("UNITATS"),
                               t.lin("IMPORT_NET"), QString::fromLatin1(t.linies), t.lin("NUMALB"),
                               t.lin("LIN")),
                      {number}, 1);
}

// A header of the kind's document 1, for the customer of that tax number
// with its VAT and surcharge flags, or for none.
void AddHeader(const TaulesDocument& t, const QString& nif = {}) {
    const QVariantList c = Connexio.firstRow(
        "SELECT IVA_CLI, RE_CLI, RAO_SOCIAL_CLI FROM CLIENTS WHERE NIF_CLI = ?", {nif});
    // Without a customer the values are constants and the row looked up above is not indexed, as
    // it may be empty. The flags then start at 0, so a later -1 shows that the customer's own
    // flags were taken over.
    const bool none = nif.isEmpty();
    AddHeaderRow(t, kFirm, 1,
                 {{"CLIENT", none ? QVariant() : QVariant(nif)},
                  {"CLIENT_DESC", none ? QVariant() : c.at(2)},
                  {"IVA", none ? QVariant(0) : c.at(0)},
                  {"RE", none ? QVariant(0) : c.at(1)},
                  {"IMPORT", 0}});
}

// One way of leaving a field and what the field's rule gives.
struct Case {
    // Must differ from case to case: with the way of leaving added, it names the data row and is
    // what tells a failure apart.
    QString name;
    // Run with true to leave the field by a click and with false to leave it by Tab. It opens its
    // own window and makes its own checks.
    std::function<void(bool click)> run;
};

} // namespace

// The cases are built once, before the data rows, and each is run twice on a desk set up afresh by
// init. Their lambdas run well after the functions that made them have returned, so they may not
// refer to ordinary locals of those functions.
class TestDeixarCamps : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;
    // Filled by initTestCase, which Qt runs before leave_data. The data rows hold indexes into
    // this list, so it must not change after that.
    QList<Case> cases_;

    // The sales kinds' fields: the article looked up and priced, the units
    // writing the line at that price, the customer taken whole.
    void addSalesCases() {
        // k refers to the array element itself, so capturing it by reference stays valid after the
        // loop has ended.
        for (const Kind& k : kKinds) {
            const QString kind = QString::fromLatin1(k.name);
            cases_.append(
                {kind + " article", [&k](bool click) {
                     AddHeader(*k.t, "B0002");
                     QWidget* w = k.open(1);
                     QLineEdit* article = Box(w, Lin(k, "ARTICLE"));
                     TypeAndLeave(article, article, "TAULA", Box(w, Lin(k, "DESCRIPCIO")), click);
                     QCOMPARE(Box(w, Lin(k, "DESCRIPCIO"))->text(), QString("Taula de roure"));
                     // The list price from the cost and the article's discount.
                     QCOMPARE(Box(w, Lin(k, "PREU_UNITARI"))->text(), QString("100,00"));
                     // A refused article would keep the focus, so this tells an accepted one from
                     // one that merely filled the panel.
                     QVERIFY(!article->hasFocus());
                 }});
            cases_.append(
                {kind + " units", [&k](bool click) {
                     AddHeader(*k.t, "B0002");
                     QWidget* w = k.open(1);
                     QLineEdit* article = Box(w, Lin(k, "ARTICLE"));
                     // The article is left by Tab in both runs; only the way of leaving the units
                     // differs between them. No next control is needed here.
                     TypeAndLeave(article, article, "TAULA", nullptr, false);
                     QLineEdit* units = Box(w, Lin(k, "UNITATS"));
                     // The click goes to a header box outside the entry panel. The line must be
                     // written by leaving the units alone: 3 units at 100.00 make 300.00.
                     TypeAndLeave(units, units, "3", Box(w, Cap(k, "TXT_", "OBSR")), click);
                     QCOMPARE(StoredLines(*k.t, 1), QStringList{"TAULA|100.00|3.00|300.00"});
                 }});
            cases_.append(
                {kind + " customer", [&k](bool click) {
                     AddHeader(*k.t);
                     QWidget* w = k.open(1);
                     auto* combo = w->findChild<QComboBox*>(Cap(k, "CMB_", "CLIENT_DESC"));
                     // Only the name is typed. The tax number B0002 and both flags have to come
                     // from the customer's row, since the header was made without any of them.
                     TypeAndLeave(combo, combo->lineEdit(), "Costa", Box(w, Cap(k, "TXT_", "OBSR")),
                                  click);
                     // Reads the header from the database and not from the window, so the check
                     // fails if the choice was shown but not saved.
                     const auto stored = [&k](const char* root) {
                         return StoredHeader(*k.t, kFirm, 1, k.t->cap(root).toLatin1()).toString();
                     };
                     QCOMPARE(QStringList({stored("CLIENT"), stored("CLIENT_DESC"), stored("IVA"),
                                           stored("RE")}),
                              QStringList({"B0002", "Costa", "-1", "-1"}));
                     QVERIFY(w->findChild<QGroupBox*>("FR_NOVA")->isVisible());
                 }});
        }
    }

    // The transfer note: its two warehouses stored, its panel looked up and
    // priced, its line written at that price.
    void addTransferCases() {
        // The note the cases open, the last one made.
        static int note = 0;
        // Makes a new note and sets its warehouses directly, an empty argument giving null, so a
        // case can start at the step it tests. The variable note is static and therefore not
        // captured: lambdas copied into the cases still see the number of the latest note.
        const auto open = [](const QString& origin, const QString& destination) {
            note = Crear_AlbMag();
            Connexio.execute("UPDATE ALBALMCAP SET ORI_AAC = ?, DEST_AAC = ? WHERE NUMALB_AAC = ?",
                             {origin.isEmpty() ? QVariant() : QVariant(origin),
                              destination.isEmpty() ? QVariant() : QVariant(destination), note});
            BloquejarPerTipus_Document(TipusAlbMag, QString::number(note));
            // A widget gets the keyboard focus only in an active window, so the wait comes before
            // any typing. A timeout does not fail here; it would show in the case's own checks.
            auto* w = ObrirFormulari<F_AlbMag>(note, Obertura::Edicio);
            (void)QTest::qWaitForWindowActive(w);
            return w;
        };
        const auto stored = [](const char* column) {
            return Connexio.scalar(
                QStringLiteral("SELECT %1 FROM ALBALMCAP WHERE NUMALB_AAC = ?").arg(column),
                {note});
        };
        cases_.append({"transfer origin", [=](bool click) {
                           QWidget* w = open({}, {});
                           QLineEdit* origin = Box(w, "TXT_ORI_AAC");
                           TypeAndLeave(origin, origin, "M1", Box(w, "TXT_DEST_AAC"), click);
                           QCOMPARE(stored("ORI_AAC").toString(), QString("M1"));
                       }});
        // The origin is already stored, so leaving the destination completes the pair, and the
        // group box FR_NOVA must then be showing.
        cases_.append({"transfer destination", [=](bool click) {
                           QWidget* w = open("M1", {});
                           QLineEdit* destination = Box(w, "TXT_DEST_AAC");
                           TypeAndLeave(destination, destination, "M2", Box(w, "TXT_OBSR_AAC"),
                                        click);
                           QCOMPARE(stored("DEST_AAC").toString(), QString("M2"));
                           QVERIFY(w->findChild<QGroupBox*>("FR_NOVA")->isVisible());
                       }});
        cases_.append({"transfer article", [=](bool click) {
                           QWidget* w = open("M1", "M2");
                           QLineEdit* article = Box(w, "TXT_ARTICLE_AL");
                           TypeAndLeave(article, article, "TAULA", Box(w, "TXT_DESCRIPCIO_AL"),
                                        click);
                           QCOMPARE(Box(w, "TXT_DESCRIPCIO_AL")->text(), QString("Taula de roure"));
                           QCOMPARE(Box(w, "TXT_PREU_UNITARI_AL")->text(), QString("100,00"));
                       }});
        // The panel shows 100,00, but the line stores its price with 21 % added: 121.00, and 2
        // units make 242.00.
        cases_.append({"transfer units", [=](bool click) {
                           QWidget* w = open("M1", "M2");
                           QLineEdit* article = Box(w, "TXT_ARTICLE_AL");
                           TypeAndLeave(article, article, "TAULA", nullptr, false);
                           QLineEdit* units = Box(w, "TXT_UNITATS_AL");
                           TypeAndLeave(units, units, "2", Box(w, "TXT_OBSR_AAC"), click);
                           QCOMPARE(
                               StoredRows("SELECT ARTICLE_AAL, UNITATS_AAL, PVP_AAL, "
                                          "IMPORT_BRUT_AAL FROM ALBALMLIN WHERE NUMALB_AAL = ?",
                                          {note}, 1),
                               QStringList{"TAULA|2.00|121.00|242.00"});
                       }});
    }

    // The purchase note: the article priced from its cost, the line written
    // at that price.
    void addPurchaseCases() {
        // The supplier is added here and not in init because the supplier case further down
        // inserts a P1 of its own, which would then be there twice.
        const auto open = [] {
            Connexio.execute("INSERT INTO PROVEIDORS (NIF_PRO, RAO_SOCIAL_PRO, IVA_PRO) VALUES "
                             "('P1', 'Ferros', -1)");
            return PurchaseDesk::OpenNote(PurchaseDesk::AddNote());
        };
        cases_.append({"purchase article", [=](bool click) {
                           QWidget* w = open();
                           QLineEdit* article = Box(w, "TXT_ARTICLE_ACL");
                           TypeAndLeave(article, article, "TAULA", Box(w, "TXT_DESCRIPCIO_ACL"),
                                        click);
                           // The cost shows three decimals and the price two: 80 is the article's
                           // cost, 100 its price before the 20 % discount.
                           QCOMPARE(Box(w, "TXT_COST_ACL")->text(), QString("80,000"));
                           QCOMPARE(Box(w, "TXT_PREU_UNITARI_ACL")->text(), QString("100,00"));
                       }});
        cases_.append({"purchase units", [=](bool click) {
                           QWidget* w = open();
                           QLineEdit* article = Box(w, "TXT_ARTICLE_ACL");
                           TypeAndLeave(article, article, "TAULA", nullptr, false);
                           QLineEdit* units = Box(w, "TXT_UNITATS_ACL");
                           TypeAndLeave(units, units, "2", Box(w, "TXT_OBSR_ACC"), click);
                           // No condition on the note: the table must hold this one line and
                           // nothing else, so a line written twice fails as well.
                           QCOMPARE(StoredRows("SELECT ARTICLE_ACL, COST_ACL, UNITATS_ACL, "
                                               "PREU_UNITARI_ACL FROM ALBCOMPRALIN",
                                               {}, 1),
                                    QStringList{"TAULA|80.00|2.00|100.00"});
                       }});
    }

    // The record windows: a refused field keeps the focus, its text selected,
    // with the box its rule gives.
    void addRecordCases() {
        // Leaves the field with a text its rule refuses and checks that nothing moved. A failed
        // check returns from this lambda only, so a case calls it as its last step.
        const auto refused = [](QWidget* w, const char* field, const QString& text,
                                const char* next, const QString& box, bool click) {
            // Set up before the field is left, so that a box shown by the leave rule is counted.
            ScriptedDialogs boxes;
            QLineEdit* f = Box(w, field);
            TypeAndLeave(f, f, text, Box(w, next), click);
            QCOMPARE(QApplication::focusWidget(), f);
            // With an emptied field both sides are empty, so there the focus and the box carry the
            // check.
            QCOMPARE(f->selectedText(), text);
            QCOMPARE(boxes.count(), box.isEmpty() ? 0 : 1);
            if (!box.isEmpty())
                QCOMPARE(boxes.last().text, box);
        };
        cases_.append({"customer code", [=](bool click) {
                           QWidget* w = OpenRecord<F_Client>("B0002");
                           refused(w, "TXT_CODI_CLIENT_CLI", "C001", "TXT_RAO_SOCIAL_CLI",
                                   "El codi de client ha de ser un número.", click);
                       }});
        cases_.append({"customer code in English", [=](bool click) {
                           // The language is a global that init here does not set itself. The
                           // guard puts 0 back however the case ends, or the cases after it would
                           // get English texts.
                           IdiomaActual = 2;
                           const auto catalan = qScopeGuard([] { IdiomaActual = 0; });
                           QWidget* w = OpenRecord<F_Client>("B0002");
                           refused(w, "TXT_CODI_CLIENT_CLI", "C001", "TXT_RAO_SOCIAL_CLI",
                                   "The customer code must be a number.", click);
                       }});
        // The message is the one for a number already in use, so the case needs a customer A0001
        // on the desk besides the B0002 it opens.
        cases_.append({"customer tax number", [=](bool click) {
                           QWidget* w = OpenRecord<F_Client>("B0002");
                           refused(w, "TXT_NIF_CLI", "A0001", "TXT_RAO_SOCIAL_CLI",
                                   "Ja Existeix !!!", click);
                       }});
        cases_.append({"article cost", [](bool click) {
                           QWidget* w = OpenRecord<F_Article>("TAULA");
                           QLineEdit* cost = Box(w, "TXT_COST_ART");
                           // The cost goes from 80 to 90. The 15 and 20 given to the rule below
                           // are the margin and discount of the article inserted in init and must
                           // change with it.
                           TypeAndLeave(cost, cost, "90", Box(w, "TXT_DESCRIPCIO_ART"), click);
                           // The four prices follow the cost, as the price rule has them.
                           const std::array<double, 4> preus =
                               CalcularPreus_Article(90, 15, 0, 20, "COST_ART");
                           // The expected values come from the rule itself, so this checks that
                           // the window applies it, not its arithmetic. Two of the four results
                           // are compared: the net price and the margin, the latter to five
                           // decimals.
                           QCOMPARE(Box(w, "TXT_PVP_NET_ART")->text(),
                                    platform::format(preus[2], "#,##0.00"));
                           QCOMPARE(Box(w, "TXT_MARGE_ART")->text(),
                                    platform::format(preus[1], "#,##0.00000"));
                       }});
        cases_.append({"supplier tax number emptied", [=](bool click) {
                           Connexio.execute("INSERT INTO PROVEIDORS (NIF_PRO, RAO_SOCIAL_PRO) "
                                            "VALUES ('P1', 'Ferros'), ('P2', 'Fustes')");
                           QWidget* w = OpenRecord<F_Proveidor>("P2");
                           refused(w, "TXT_NIF_PRO", "", "TXT_RAO_SOCIAL_PRO",
                                   "El NIF no pot quedar buit.", click);
                       }});
    }

private slots:
    void initTestCase() {
        // The boxes are compared as text with a decimal comma, such as 100,00, so the locale is
        // set before any window opens. Stored rows are compared with a point.
        QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain));
        addSalesCases();
        addTransferCases();
        addPurchaseCases();
        addRecordCases();
    }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }
    void init() {
        // A new desk for each data row: the sales cases insert their header as number 1 every
        // time, and the supplier rows are inserted again by each case that needs them.
        stations_ = StartEditorDesk();
        ShowMainWindow();
        AddEditorCustomers();
        // M1 is also the warehouse named in the article's row below; the transfer cases type M1 as
        // origin and M2 as destination.
        Connexio.execute("INSERT INTO ALMACENES (CODI_ALM, DESC_ALM, STOCK_NEG_ALM) VALUES "
                         "('M1', 'Central', -1), ('M2', 'Botiga', -1)");
        // Cost 80 with 20 % off its list price of 100, the general rate; no
        // stock kept.
        Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, COST_ART, "
                         "DESCOMPTE_ART, MARGE_ART, STOCK_ART, MAGATZEM_ART) VALUES "
                         "('TAULA', 'Taula de roure', 'GN', 80, 20, 15, 0, 'M1')");
    }
    void cleanup() { CloseEditorDesk(stations_); }

    void leave_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("click");
        // Two rows for each case: 12 sales, 4 transfer, 2 purchase and 5 record cases make 23, and
        // so 46 rows.
        for (int i = 0; i < cases_.size(); ++i) {
            QTest::addRow("%s, by a click", qPrintable(cases_[i].name)) << i << true;
            QTest::addRow("%s, by Tab", qPrintable(cases_[i].name)) << i << false;
        }
    }
    void leave() {
        QFETCH(int, index);
        QFETCH(bool, click);
        // A failed check inside the case returns from its lambda to here, so nothing may follow
        // this call that relies on the case having passed.
        cases_[index].run(click);
    }
};

QTEST_MAIN(TestDeixarCamps)
#include "tst_deixarcamps.moc"
