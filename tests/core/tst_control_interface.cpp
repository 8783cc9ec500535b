// Engines: SQLite and PostgreSQL
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/FinestraPagaments.h"
#include "core_ui/Formulari.h"
#include "core_ui/FuncionsFinestres.h"
#include "platform/db.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "support/DocumentWindows.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// A window of the given name; its Unload runs what the test gives it.
class Finestra : public Formulari {
    Q_OBJECT
public:
    // The line edit gives the keyboard a place inside the window: the chain test looks for a focus
    // widget below the window, and the window itself would not count as its own descendant.
    explicit Finestra(const QString& name, std::function<void()> unload = {})
        : Formulari(name), unload_(std::move(unload)) {
        resize(300, 200);
        (new QLineEdit(this))->setObjectName("TXT");
    }

protected:
    // Calling an empty std::function throws, hence the check. Returning true lets the closing go
    // on. What the function writes to DOCS must be seen by the list, so the list has to be read
    // again after this has run.
    bool Unload() override {
        if (unload_)
            unload_();
        return true;
    }

private:
    std::function<void()> unload_;
};

// The payments window of a document of that kind, as the hooks see it.
class Pagaments : public Finestra, public FinestraPagaments {
    Q_OBJECT
public:
    // The window name is the same for every kind of document, so the name cannot tell which editor
    // to cover; the hooks have to ask TipusDocumentPagat().
    explicit Pagaments(const TipusDocument& tipus) : Finestra("F_PagDoc"), tipus_(tipus) {}
    const TipusDocument* TipusDocumentPagat() const override { return &tipus_; }

private:
    // Held by reference and handed out as a pointer, so the kind given to the constructor must
    // outlive the window.
    const TipusDocument& tipus_;
};

// A list window over the documents of the test table.
class Llista : public Formulari {
    Q_OBJECT
public:
    // Ordering by NUM makes row n document n while none is deleted, which the expected positions
    // rely on. The recordset is only prepared here, not opened.
    explicit Llista(const QString& name)
        : Formulari(name), rs_(Connexio, "SELECT * FROM DOCS ORDER BY NUM") {
        resize(300, 200);
    }
    // The window owns the recordset and lends it out. The tests move and read the very object that
    // the hooks reposition, so it is valid only as long as the window.
    platform::Recordset* RecordsetLlista() override { return &rs_; }

protected:
    // The recordset opens when the window loads, so Mostrar() must come before any position is
    // set; ObrirLlista() sees to that.
    void Load() override { rs_.open(); }

private:
    platform::Recordset rs_;
};

// The window has no parent and comes back as a bare pointer. No test uses that pointer once the
// window is closed; from then on they ask for it by name with FormulariCarregat().
Finestra* Obrir(const QString& name, std::function<void()> unload = {}) {
    auto* w = new Finestra(name, std::move(unload));
    w->Mostrar();
    return w;
}

Llista* ObrirLlista(const QString& name) {
    auto* w = new Llista(name);
    w->Mostrar();
    return w;
}

} // namespace

// The windows here are nearly empty, and it is mostly their names that decide which others are
// covered. Payments windows and line editors are the exception, being tied to a document. The
// tests read the result from isEnabled() and from the position and count of the lists' recordsets.
class TestControlInterface : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    // The argument is the last number wanted, not how many to add: after a call with 3, a call
    // with 5 adds only 4 and 5. Numbers already there are skipped and keep their NOM.
    static void AfegirDocuments(int fins) {
        for (int n = 1; n <= fins; ++n)
            Connexio.execute("INSERT INTO DOCS (NUM, NOM) VALUES (?, ?) ON CONFLICT DO NOTHING",
                             {n, QString("Doc %1").arg(n)});
    }

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        // Needs the connection that open() has just made. The primary key is what ON CONFLICT in
        // AfegirDocuments() works against.
        Connexio.execute("CREATE TABLE DOCS (NUM INTEGER PRIMARY KEY, NOM TEXT)");
    }
    // The order matters. The refill function goes first because it captures locals of a test that
    // has already returned, and closing a list's document could still call it. The windows close
    // while the database is there, since closing reads lists again, and only then does the folder
    // go. PunterNormal() keeps a wait cursor from reaching the next test.
    void cleanup() {
        FixarOmplirPendents({});
        CloseEveryWindow();
        PunterNormal();
        folder_.reset();
    }

    void closingADocumentReReadsItsListOnTheSameRow_data() {
        QTest::addColumn<bool>("inMainWindow");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<QVariantList>("deleted"); // documents gone when the window closes
        QTest::addColumn<int>("endRow");
        QTest::addColumn<int>("endDocument");
        QTest::newRow("edited") << false << 7 << QVariantList{} << 7 << 7;
        QTest::newRow("edited, inside the main window") << true << 7 << QVariantList{} << 7 << 7;
        // The row is kept, not the document: with 7 gone, document 8 moves up into row 7.
        QTest::newRow("deleted on close") << false << 7 << QVariantList{7} << 7 << 8;
        // Nine rows are left, so row 10 no longer exists and the last one, 9, is taken.
        QTest::newRow("the last one deleted") << false << 10 << QVariantList{10} << 9 << 9;
        // Seven rows are left, 4 to 10. Row 9 is past the end, so the position falls back to row
        // 7, which holds document 10.
        QTest::newRow("list shorter by three") << false << 9 << QVariantList{1, 2, 3} << 7 << 10;
        // No row is left to stand on, so the position is 0; the -1 tells the test to skip the
        // comparison of the document.
        QTest::newRow("list emptied")
            << false << 4 << QVariantList{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 0 << -1;
    }
    void closingADocumentReReadsItsListOnTheSameRow() {
        QFETCH(bool, inMainWindow);
        QFETCH(int, startRow);
        QFETCH(QVariantList, deleted);
        QFETCH(int, endRow);
        QFETCH(int, endDocument);
        if (inMainWindow) {
            // The main window has to exist before the list and the document are shown, so that
            // both open inside it.
            FormulariPrincipal = new F_Principal;
            FormulariPrincipal->show();
        }
        AfegirDocuments(10);
        Llista* list = ObrirLlista("F_AlbaransM");
        platform::Recordset& rs = *list->RecordsetLlista();
        rs.setAbsolutePosition(startRow);

        // The document saves itself and, without lines, deletes itself on close.
        Finestra* note = Obrir("F_Albara", [&] {
            // The new name is the proof of a fresh read: a list that merely kept its old rows
            // would still show "Doc 7".
            Connexio.execute("UPDATE DOCS SET NOM = 'Desat' WHERE NUM = ?", {startRow});
            for (const QVariant& n : deleted)
                Connexio.execute("DELETE FROM DOCS WHERE NUM = ?", {n});
        });
        QVERIFY(!list->isEnabled());
        QVERIFY(note->isEnabled());

        QVERIFY(TancarFormulari(note));
        QVERIFY(list->isEnabled());
        QCOMPARE(rs.absolutePosition(), endRow);
        if (endDocument > 0)
            QCOMPARE(rs.value("NUM").toInt(), endDocument);
        // After deletions the current row need not be the saved document. In "list shorter by
        // three" document 9 is saved, but the list ends on document 10.
        if (deleted.isEmpty())
            QCOMPARE(rs.value("NOM").toString(), QString("Desat"));
    }

    void aDocumentOpenedFromThePaymentListsCoversBoth() {
        // The pending list's table is refilled first, for that list.
        QList<QWidget*> refills;
        // The counts reveal the order on closing. Unload brings the table to 5 documents and the
        // payments list reads 5; the refill then raises it to 6 and the pending list, read after
        // it, has 6. With the refill first, both would count 6.
        FixarOmplirPendents([&](QWidget* list) {
            refills << list;
            AfegirDocuments(6);
        });
        AfegirDocuments(3);
        Llista* payments = ObrirLlista("F_PagamentsM");
        Llista* pending = ObrirLlista("F_PagPendM");
        payments->RecordsetLlista()->setAbsolutePosition(2);
        pending->RecordsetLlista()->setAbsolutePosition(3);
        // No F_AlbaransM is open here, so the note counts as opened from the payment lists and
        // both of them are covered.
        Finestra* note = Obrir("F_Albara", [] { AfegirDocuments(5); });
        QVERIFY(!payments->isEnabled());
        QVERIFY(!pending->isEnabled());

        TancarFormulari(note);
        QVERIFY(payments->isEnabled());
        QVERIFY(pending->isEnabled());
        QCOMPARE(payments->RecordsetLlista()->recordCount(), 5);
        QCOMPARE(payments->RecordsetLlista()->absolutePosition(), 2);
        QCOMPARE(refills, QList<QWidget*>{pending});
        QCOMPARE(pending->RecordsetLlista()->recordCount(), 6);
        QCOMPARE(pending->RecordsetLlista()->absolutePosition(), 3);
    }

    void aDocumentOpenedFromItsListLeavesThePaymentListsAlone() {
        AfegirDocuments(3);
        Llista* orders = ObrirLlista("F_ComandesM");
        Llista* payments = ObrirLlista("F_PagamentsM");
        ObrirLlista("F_PagPendM");
        int refills = 0;
        FixarOmplirPendents([&](QWidget*) { ++refills; });
        // The order's own list is open, so only that one is covered and read again. The payments
        // list still counts 3 although the table now has 4, and the refill function is not called.
        Finestra* order = Obrir("F_Comanda", [] { AfegirDocuments(4); });
        QVERIFY(!orders->isEnabled());
        QVERIFY(payments->isEnabled());
        TancarFormulari(order);
        QCOMPARE(orders->RecordsetLlista()->recordCount(), 4);
        QCOMPARE(payments->RecordsetLlista()->recordCount(), 3);
        QCOMPARE(refills, 0);
    }

    void aListEnablesItsSearchWindowAndNeverOpensIt() {
        Finestra* search = Obrir("F_ComandesS");
        Finestra* list = Obrir("F_ComandesM");
        QVERIFY(!search->isEnabled());
        TancarFormulari(list);
        QVERIFY(search->isEnabled());

        TancarFormulari(search);
        // The search window of this list was never open. Closing the list may enable a search
        // window it finds, but must not create one.
        TancarFormulari(Obrir("F_AlbMagM"));
        QVERIFY(!FormulariCarregat("F_ComandesS"));
        QVERIFY(!FormulariCarregat("F_AlbMagS"));
    }

    // A chain in the main window: each opening leaves the newest window
    // active, the keyboard in it; showing a covered window again (its menu
    // command, the window menu) brings the newest window of its chain
    // forward; each closing gives the window below back, active.
    void theNewestWindowOfAChainTakesTheInput() {
        ShowMainWindow();
        // Qt reports a focus widget only while one of the program's windows is active, so the
        // checks below would fail without this wait.
        QVERIFY(QTest::qWaitForWindowActive(FormulariPrincipal));
        // Both halves are needed: the window may be the active one by the program's own account
        // while the keyboard is still in another.
        const auto hasTheKeyboard = [](QWidget* window) {
            return FormulariActiu() == window && window->isAncestorOf(QApplication::focusWidget());
        };
        Finestra* search = Obrir("F_PressupostosS");
        search->setWindowTitle("Selecció Pressupostos");
        QVERIFY(hasTheKeyboard(search));
        Finestra* list = Obrir("F_PressupostosM");
        QVERIFY(hasTheKeyboard(list));
        Finestra* quote = Obrir("F_Pressupost");
        QVERIFY(hasTheKeyboard(quote));
        // Inside the main window it is the frame around each covered window that is disabled, so
        // the frame is what gets checked.
        QVERIFY(!MarcFormulari(search)->isEnabled());
        QVERIFY(!MarcFormulari(list)->isEnabled());

        search->Mostrar();
        QVERIFY(hasTheKeyboard(quote));
        list->Mostrar();
        QVERIFY(hasTheKeyboard(quote));
        QMenu* windows = FormulariPrincipal->menu("M_Windows");
        // Emitting the signal by hand has the menu filled without opening it, so its items can be
        // triggered directly.
        emit windows->aboutToShow();
        for (QAction* item : windows->actions())
            if (item->text() == "Selecció Pressupostos")
                item->trigger();
        QVERIFY(hasTheKeyboard(quote));

        TancarFormulari(quote);
        // Lets the pending events run before the check, as the window below may become active only
        // once they are handled.
        QTest::qWait(0);
        QVERIFY(hasTheKeyboard(list));
        TancarFormulari(list);
        QTest::qWait(0);
        QVERIFY(hasTheKeyboard(search));
        QCOMPARE(FormularisCarregats(), (QList<QWidget*>{FormulariPrincipal, search}));
    }

    // The window menu opens only while a window is open, and then lists it,
    // also after a click on it with no window open.
    void theWindowMenuListsTheOpenWindows() {
        ShowMainWindow();
        QVERIFY(QTest::qWaitForWindowActive(FormulariPrincipal));
        QMenu* windows = FormulariPrincipal->menu("M_Windows");
        QMenuBar* bar = FormulariPrincipal->menuBar();
        // Taken once, while no window is open; the same point on the bar is clicked in all three
        // states.
        const QPoint at = bar->actionGeometry(windows->menuAction()).center();
        const auto click = [&] {
            QTest::mouseClick(bar, Qt::LeftButton, {}, at);
            QTest::qWait(50);
        };

        // This click on the disabled title is part of the test: it must not keep the menu from
        // opening later, when a window is there.
        click();
        QVERIFY(!windows->isVisible());

        Finestra* search = Obrir("F_PressupostosS");
        search->setWindowTitle("Selecció Pressupostos");
        // The title is enabled through the event loop and not necessarily by the time Obrir()
        // returns, hence the retrying check.
        QTRY_VERIFY(windows->menuAction()->isEnabled());
        click();
        QTRY_VERIFY(windows->isVisible());
        QVERIFY(!windows->size().isEmpty());
        QCOMPARE(windows->actions().size(), 1);
        QCOMPARE(windows->actions().first()->text(), QString("Selecció Pressupostos"));
        // The popup is closed first, so that the last click reaches the bar and not an open menu.
        windows->close();

        QVERIFY(TancarFormulari(search));
        QTRY_VERIFY(!windows->menuAction()->isEnabled());
        click();
        QVERIFY(!windows->isVisible());
    }

    void aLineEditorGivesBackTheDocumentItCovered_data() {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("document");
        // The same editor name appears with two documents, so the name alone cannot say what it
        // covers; the document has to be given.
        QTest::newRow("quote") << "F_Detall_Linia"
                               << "F_Pressupost";
        QTest::newRow("invoice") << "F_Detall_Linia"
                                 << "F_Factura";
        QTest::newRow("purchase note") << "F_Detall_LiniaC"
                                       << "F_AlbCompra";
    }
    // The editor covers the document it was given, whatever other document
    // is open; closing it frees that one.
    void aLineEditorGivesBackTheDocumentItCovered() {
        QFETCH(QString, editor);
        QFETCH(QString, document);
        Finestra* doc = Obrir(document);
        Finestra* other = Obrir("F_Comanda");
        auto* lines = new Finestra(editor);
        // Must come before Mostrar(), because the covering takes place when the window is shown.
        FixarFinestraCoberta(lines, doc);
        lines->Mostrar();
        QVERIFY(!doc->isEnabled());
        QVERIFY(other->isEnabled());

        TancarFormulari(lines);
        QVERIFY(doc->isEnabled());
        QVERIFY(other->isEnabled());
    }

    void aLineEditorGivenNoDocumentCoversNothing() {
        Finestra* quote = Obrir("F_Pressupost");
        // Obrir() shows the editor without naming a document. The quote is a document this editor
        // can cover, as the test above shows, yet it must stay enabled: nothing is guessed from
        // what happens to be open.
        Finestra* lines = Obrir("F_Detall_Linia");
        QVERIFY(quote->isEnabled());
        TancarFormulari(lines);
        QVERIFY(quote->isEnabled());
    }

    // The payments window covers the editor of its document's kind, and no
    // other editor that is open.
    void thePaymentsWindowCoversItsDocument_data() {
        QTest::addColumn<QString>("kind"); // its lock code
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("other");
        QTest::newRow("order") << "P"
                               << "F_Comanda"
                               << "F_Factura";
        QTest::newRow("delivery note") << "AC"
                                       << "F_Albara"
                                       << "F_Comanda";
        QTest::newRow("invoice") << "F"
                                 << "F_Factura"
                                 << "F_Albara";
    }
    void thePaymentsWindowCoversItsDocument() {
        QFETCH(QString, kind);
        QFETCH(QString, document);
        QFETCH(QString, other);
        Finestra* doc = Obrir(document);
        Finestra* otherDoc = Obrir(other);
        // The lock code picks the kind, and the kind picks the editor. With "P" F_Comanda is
        // disabled while F_Factura, open as well, stays enabled.
        auto* payments = new Pagaments(DocumentKind(kind.toLatin1().constData()));
        payments->Mostrar();
        QVERIFY(!doc->isEnabled());
        QVERIFY(otherDoc->isEnabled());
        TancarFormulari(payments);
        QVERIFY(doc->isEnabled());
        QVERIFY(otherDoc->isEnabled());
    }

    void aPickerLeavesItsCallerEnabled() {
        Finestra* customer = Obrir("F_Client");
        Obrir("F_CPM");
        QVERIFY(customer->isEnabled());
    }

    void namesAreComparedInCapitals() {
        AfegirDocuments(3);
        Llista* customers = ObrirLlista("F_ClientsM");
        customers->RecordsetLlista()->setAbsolutePosition(2);
        // The hook is called directly, in small letters and with no window of that name open. The
        // name alone is enough to cover F_ClientsM, and the matching call on leaving must read the
        // list again: 4 documents, still on row 2.
        EntrarFormulari("f_client");
        QVERIFY(!customers->isEnabled());
        AfegirDocuments(4);
        SortirFormulari("f_client");
        QVERIFY(customers->isEnabled());
        QCOMPARE(customers->RecordsetLlista()->recordCount(), 4);
        QCOMPARE(customers->RecordsetLlista()->absolutePosition(), 2);
    }

    void closingAnyWindowClosesTheSearchWindow() {
        // A QPointer, because this window is closed by the closing of another one and not by the
        // test, and a plain pointer could be left dangling.
        QPointer<Finestra> search = Obrir("F_Cerca");
        Finestra* other = Obrir("F_Qualsevol");
        TancarFormulari(other);
        QVERIFY(!FormulariCarregat("F_Cerca"));

        // Closing the search window itself runs the same rule on the very window being closed,
        // which must still end normally and report success.
        search = Obrir("F_Cerca");
        QVERIFY(TancarFormulari(search));
        QVERIFY(!FormulariCarregat("F_Cerca"));
    }

    void entryRestoresTheNormalPointerForKnownWindowsOnly() {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Obrir("F_Desconegut");
        QVERIFY(QApplication::overrideCursor() != nullptr);
        // Qt stacks override cursors, and the one set above is still there, so two are now in
        // place. The known window must remove both: a single restore would leave the first and
        // overrideCursor() would not be null.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Obrir("F_ClientsM");
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void entryTranslatesKnownWindowsOnly() {
        // The unknown window gets a text as well, so its empty title shows that it is not
        // translated at all, rather than that nothing was found. The names are stored in capitals
        // while the windows open in mixed case.
        for (const char* name : {"F_CLIENTSM", "F_DESCONEGUT"})
            ConnexioLocal.execute("INSERT INTO TEXTS VALUES (?, 0, ?, 'CAPTION', 'Traduït')",
                                  {name, name});
        QCOMPARE(Obrir("F_ClientsM")->windowTitle(), QString("Traduït"));
        QCOMPARE(Obrir("F_Desconegut")->windowTitle(), QString());
    }

    void aFailingHookGoesToTheWindowsErrorRoutine() {
        // Without its table the translation done on entering a known window fails, which is the
        // error this test needs.
        ConnexioLocal.execute("DROP TABLE TEXTS");
        // Must exist before the window opens, since the message comes up during Obrir(). The
        // window has to end up visible all the same, with exactly one message that begins with the
        // error number.
        ScriptedDialogs dialogs;
        Finestra* customers = Obrir("F_ClientsM");
        QVERIFY(customers->isVisible());
        QCOMPARE(dialogs.count(), 1);
        QVERIFY(dialogs.last().text.startsWith("-2147467259 - "));
        QCOMPARE(dialogs.last().title, QString("Pelvanor"));
        QCOMPARE(dialogs.last().icon, platform::dialogs::Icon::Critical);
    }
};

QTEST_MAIN(TestControlInterface)
#include "tst_control_interface.moc"
