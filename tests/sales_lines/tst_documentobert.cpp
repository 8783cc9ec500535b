// Engines: SQLite and PostgreSQL
// Two windows open while a rule changes a document one of them shows: what
// the open editor shows, and later stores, agrees with the tables after a
// commit and after a rollback, a rule never deletes a document that an
// editor holds, and a document made from another can take payments at once.
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/Formulari.h"
#include "delivery_notes/F_AlbaransM.h"
#include "delivery_notes/F_AlbaransS.h"
#include "invoices/F_Facturar.h"
#include "invoices/F_FacturesM.h"
#include "invoices/F_FacturesS.h"
#include "line_editor/F_Detall_Linia.h"
#include "orders/F_ComandesM.h"
#include "orders/F_ComandesS.h"
#include "platform/db.h"
#include "platform_ui/dialogs.h"
#include "sales_lines/FinestraDocument.h"
#include "support/DocumentLists.h"
#include "support/DocumentWindows.h"
#include "support/EntryPanel.h"
#include "support/PaymentChains.h"
#include "support/SalesLines.h"
#include "support/ScriptedDialogs.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"
#include "support/WorkstationProcess.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

QString today() {
    return QDate::currentDate().toString(Qt::ISODate);
}

int count(const QString& sql, const QVariantList& values = {}) {
    return Connexio.scalar(sql, values).toInt();
}

// The document dated today, so that the line editor's commands find it as
// the customer's document of the day.
void makeTodays(const KindUnderTest& kind, int number) {
    const TaulesDocument& t = *kind.tables;
    Connexio.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                         .arg(QString::fromLatin1(t.capcalera), t.cap("DATA"), t.cap("NUMALB")),
                     {today(), number});
}

// "Acceptar" or "Descartar" in the line editor opened on that row of the
// window, the question answered OK.
void lineCommand(FinestraDocument* window, int row, const char* button, ScriptedDialogs& boxes) {
    QVERIFY(OpenLineEditor(window, row));
    boxes.answer(dialogs::Ok);
    QTest::mouseClick(LineEditor()->findChild<QPushButton*>(button), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A delivery-note line of the order line, its units served.
void serve(int note, int order, int line, double units) {
    AddLine(Kind("F_ALBARA"), note, 1, "A2", units);
    Connexio.execute("UPDATE ALBARALIN SET COMANDA_AL = ?, COMANDA_LIN_AL = ? WHERE NUMALB_AL = ?",
                     {order, line, note});
    Connexio.execute("UPDATE COMANDALIN SET SERVIDES_CL = ? WHERE NUMALB_CL = ? AND LIN_CL = ?",
                     {units, order, line});
}

// The note invoiced on that invoice, which carries its chain's payments or not.
void invoiceNote(int note, int invoice, bool carries) {
    AddDocument(Kind("F_FACTURA"), invoice);
    Connexio.execute("UPDATE FACTURACAP SET PAGAMENT_FC = ?, DATA_FC = ? WHERE NUMALB_FC = ?",
                     {carries ? -1 : 0, today(), invoice});
    Connexio.execute("UPDATE ALBARACAP SET ESTAT_AC = -1, NUMFAC_AC = ? WHERE NUMALB_AC = ?",
                     {QString::number(invoice), note});
}

// Every order whose complete mark says other than its lines: complete when
// it has lines and none has units left to serve.
QStringList ordersAtOdds() {
    QStringList odd;
    for (const QVariantList& row : Connexio.selectRows(
             "SELECT NUMALB_CC, ESTAT_CC, (SELECT COUNT(*) FROM COMANDALIN WHERE NUMALB_CL = "
             "NUMALB_CC AND EMPRESA_CL = EMPRESA_CC), (SELECT COUNT(*) FROM COMANDALIN WHERE "
             "NUMALB_CL = NUMALB_CC AND EMPRESA_CL = EMPRESA_CC AND UNITATS_CL - SERVIDES_CL > 0) "
             "FROM COMANDACAP ORDER BY NUMALB_CC")) {
        const bool complete = row.at(2).toInt() > 0 && row.at(3).toInt() == 0;
        if ((row.at(1).toInt() != 0) != complete)
            odd << row.at(0).toString();
    }
    return odd;
}

// Lines and footer rows of delivery notes whose header is not there.
int orphanNoteRows() {
    return count("SELECT COUNT(*) FROM ALBARALIN WHERE NOT EXISTS (SELECT 1 FROM ALBARACAP WHERE "
                 "NUMALB_AC = NUMALB_AL AND EMPRESA_AC = EMPRESA_AL)") +
           count("SELECT COUNT(*) FROM ALBARAPEU WHERE NOT EXISTS (SELECT 1 FROM ALBARACAP WHERE "
                 "NUMALB_AC = NUMALB_AP AND EMPRESA_AC = EMPRESA_AP)");
}

// The document's editor opened as its list opens it, beside the windows open.
FinestraDocument* open(const KindUnderTest& kind, int number) {
    OpenDocument(kind, number);
    return qobject_cast<FinestraDocument*>(
        FormulariObert(QString::fromLatin1(kind.tables->tipus.finestra)));
}

QCheckBox* box(QWidget* window, const QString& name) {
    auto* found = window->findChild<QCheckBox*>(name);
    if (!found)
        qFatal("no box %s", qPrintable(name));
    return found;
}

// A line command of the line editor that writes lines into, or deletes lines
// from, a document the first "Acceptar" made: from a quote, its order; from
// an order, its delivery note.
struct LineCommand {
    const char* source;
    const char* target;
    const char* paymentsKind; // the target as the other workstation opens it
    int row;                  // of the source window, after the first "Acceptar"
    const char* button;
    const char* state; // of the source line, which the refused command leaves
};

const LineCommand kCommands[] = {
    {"F_PRESSUPOST", "F_COMANDA", "P", 0, "B_DESCARTAR", "ESTAT"},
    {"F_PRESSUPOST", "F_COMANDA", "P", 1, "B_ACCEPTAR", "ESTAT"},
    {"F_COMANDA", "F_ALBARA", "A", 0, "B_DESCARTAR", "SERVIDES"},
    {"F_COMANDA", "F_ALBARA", "A", 1, "B_ACCEPTAR", "SERVIDES"},
};

// A row for each of the four kinds, by its context.
void kindRows() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"F_PRESSUPOST", "F_COMANDA", "F_ALBARA", "F_FACTURA"})
        QTest::newRow(kind) << kind;
}

// Document 1 of the kind, with one line of article A2, open in its editor.
FinestraDocument* openWithALine(const KindUnderTest& kind, double units = 1) {
    AddDocument(kind, 1);
    AddLine(kind, 1, 1, "A2", units);
    return open(kind, 1);
}

int lockRows(const KindUnderTest& kind, int number) {
    return count("SELECT COUNT(*) FROM LOCKS WHERE DOCUMENT_LCK = ? AND NUMERO_LCK = ?",
                 {QString::fromLatin1(kind.tables->tipus.bloqueig), QString::number(number)});
}

} // namespace

Q_DECLARE_METATYPE(const LineCommand*)

class TestDocumentObert : public SalesDeskTest {
    Q_OBJECT

private slots:
    // A quote line accepted into a new order, the quote's "OK?" ticked, and
    // remarks typed into the quote; the order's line deleted in the order
    // window while the quote stays open: the quote is open again in its
    // window, and closing it stores its remarks, the quote open, without a
    // box.
    void aQuoteReopensWhenItsOrderLineGoes() {
        const KindUnderTest quote = Kind("F_PRESSUPOST");
        FinestraDocument* quoteWindow = openWithALine(quote, 2);
        ScriptedDialogs boxes;
        lineCommand(quoteWindow, 0, "B_ACCEPTAR", boxes);
        QCOMPARE(count("SELECT COUNT(*) FROM COMANDALIN"), 1);
        QVERIFY(box(quoteWindow, "CHK_ESTAT_PC")->isChecked());
        TypeInto(quoteWindow->findChild<QLineEdit*>("TXT_OBSR_PC"), "Obra nova");

        FinestraDocument* orderWindow = open(Kind("F_COMANDA"), 1);
        QVERIFY(orderWindow);
        DeleteLine(orderWindow, boxes, 0);
        QCOMPARE(count("SELECT COUNT(*) FROM COMANDALIN"), 0);
        Click(orderWindow, "B_Exit");
        QCOMPARE(LineValue(quote, 1, 1, "ESTAT").toInt(), 0);
        QCOMPARE(HeaderValue(quote, 1, "ESTAT").toInt(), 0);
        QVERIFY(!box(quoteWindow, "CHK_ESTAT_PC")->isChecked());
        boxes.clear();
        Click(quoteWindow, "B_Exit");
        QVERIFY(!FormulariObert("F_Pressupost"));
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(HeaderValue(quote, 1, "ESTAT").toInt(), 0);
        QCOMPARE(HeaderValue(quote, 1, "OBSR").toString(), QString("Obra nova"));
    }

    // The only line of today's order served whole in the order's line editor
    // while the order stays open: the order is complete in its table at
    // once, so a quote line of the customer accepted next goes into an order
    // that is still to serve, and every order's mark agrees with its lines
    // once both windows are closed.
    void anOrderIsCompleteWhenItsLinesAreServed() {
        const KindUnderTest order = Kind("F_COMANDA");
        AddDocument(order, 6);
        makeTodays(order, 6);
        AddLine(order, 6, 1, "A2", 1);
        FinestraDocument* orderWindow = open(order, 6);
        ScriptedDialogs boxes;
        lineCommand(orderWindow, 0, "B_ACCEPTAR", boxes);
        QCOMPARE(LineValue(order, 6, 1, "SERVIDES").toDouble(), 1.0);
        QVERIFY(box(orderWindow, "CHK_ESTAT_CC")->isChecked());
        QCOMPARE(HeaderValue(order, 6, "ESTAT").toInt(), -1);

        const KindUnderTest quote = Kind("F_PRESSUPOST");
        FinestraDocument* quoteWindow = openWithALine(quote, 2);
        lineCommand(quoteWindow, 0, "B_ACCEPTAR", boxes);
        QCOMPARE(LineValue(quote, 1, 1, "ESTAT").toInt(), -1);
        Click(quoteWindow, "B_Exit");
        Click(orderWindow, "B_Exit");
        QVERIFY(!FormulariObert("F_Comanda"));
        QCOMPARE(ordersAtOdds(), QStringList());
        // The accepted line waits to be served in an order the pending-order
        // picker lists.
        const int into = LineValue(quote, 1, 1, "COMANDA").toInt();
        QCOMPARE(HeaderValue(order, into, "ESTAT").toInt(), 0);
        QCOMPARE(LineValue(order, into, LineValue(quote, 1, 1, "COMANDA_LIN").toInt(), "SERVIDES")
                     .toDouble(),
                 0.0);
    }

    // Order 5, served into note 1 (invoiced on invoice 7, which carries its
    // payments) and note 2 (open, carrying them), has remarks typed in its
    // window; invoicing note 2 fails as the order's invoices would differ in
    // carrying payments. The order window shows the flag its table holds, the
    // payments window opens from it, and closing it stores the remarks.
    void aRolledBackRunLeavesTheOpenOrderAsItWas() {
        const KindUnderTest order = Kind("F_COMANDA");
        const KindUnderTest note = Kind("F_ALBARA");
        AddDocument(order, 5);
        AddLine(order, 5, 1, "A2", 1);
        AddLine(order, 5, 2, "A2", 1);
        Connexio.execute("UPDATE COMANDACAP SET PAGAMENT_CC = -1, ESTAT_CC = -1");
        for (int n : {1, 2}) {
            AddDocument(note, n);
            makeTodays(note, n);
            serve(n, 5, n, 1);
        }
        Connexio.execute("UPDATE ALBARACAP SET PAGAMENT_AC = -1 WHERE NUMALB_AC = 2");
        invoiceNote(1, 7, true);

        FinestraDocument* orderWindow = open(order, 5);
        TypeInto(orderWindow->findChild<QLineEdit*>("TXT_OBSR_CC"), "Trucar abans");

        auto* search = OpenFromMenu<F_AlbaransS>("M_Albarans");
        QVERIFY(search);
        ChooseListCustomer(search, "A0001");
        Control<QDateEdit>(search, "DT_DATA_ENTRE")->setDate(QDate(2000, 1, 1));
        Click(search, "B_Albarans");
        auto* list = Loaded<F_AlbaransM>();
        QVERIFY(list);
        QCOMPARE(GridColumn(list->graella(), 0), QStringList({"1", "2"}));
        ClickGridRow(list->graella(), 1);
        Click(list, "B_FACT");
        auto* dialog = Loaded<F_Facturar>();
        QVERIFY(dialog);
        ScriptedDialogs boxes;
        Click(dialog, "B_CONTINUAR");
        QCOMPARE(boxes.last().text,
                 QString("1010 - Error: Hi ha factures marcades amb pagaments i altres no!"));
        QCOMPARE(count("SELECT COUNT(*) FROM FACTURACAP"), 1);
        Click(list, "B_Exit");
        Click(search, "B_Exit");

        QCOMPARE(HeaderValue(order, 5, "PAGAMENT").toInt(), -1);
        QVERIFY(box(orderWindow, "CHK_PAGAMENT_CC")->isChecked());
        boxes.clear();
        Click(orderWindow, "B_Pagaments");
        QCOMPARE(boxes.count(), 0);
        QVERIFY(FormulariObert("F_PagDoc"));
        Click(FormulariObert("F_PagDoc"), "B_Exit");
        Click(orderWindow, "B_Exit");
        QVERIFY(!FormulariObert("F_Comanda"));
        QCOMPARE(HeaderValue(order, 5, "OBSR").toString(), QString("Trucar abans"));
    }

    // Note 1, invoiced on invoice 7, open with remarks typed while invoice 7
    // is deleted from the invoice list: the invoice stays, a box says why, and
    // closing the note stores its remarks.
    void aFailedInvoiceDeleteLeavesTheOpenNoteAsItWas() {
        const KindUnderTest order = Kind("F_COMANDA");
        const KindUnderTest note = Kind("F_ALBARA");
        AddDocument(order, 5);
        for (int n : {1, 3, 4}) {
            AddLine(order, 5, n, "A2", 1);
            AddDocument(note, n);
            makeTodays(note, n);
            serve(n, 5, n, 1);
        }
        invoiceNote(1, 7, false);
        invoiceNote(3, 9, true);
        invoiceNote(4, 10, false);

        FinestraDocument* noteWindow = open(note, 1);
        TypeInto(noteWindow->findChild<QLineEdit*>("TXT_OBSR_AC"), "Porta del darrere");

        auto* list = OpenDocumentList<F_FacturesS, F_FacturesM>("M_Factures", "B_Factures");
        QVERIFY(list);
        QCOMPARE(GridColumn(list->graella(), 0), QStringList({"7", "9", "10"}));
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Ok);
        OpenOrDeleteRow(list, 0, false, "B_EsborrarFactura");
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM FACTURACAP WHERE NUMALB_FC = 7"), 1);
        QCOMPARE(Connexio.firstRow("SELECT ESTAT_AC, NUMFAC_AC FROM ALBARACAP WHERE NUMALB_AC = 1"),
                 QVariantList({-1, "7"}));
        Click(list, "B_Exit");
        Click(FormulariObert("F_FacturesS"), "B_Exit");

        Click(noteWindow, "B_Exit");
        QVERIFY(!FormulariObert("F_Albara"));
        QCOMPARE(HeaderValue(note, 1, "OBSR").toString(), QString("Porta del darrere"));
        QCOMPARE(HeaderValue(note, 1, "ESTAT").toInt(), -1);
    }

    // Order 5, served into note 1, deleted from the order list while note 1
    // is open with remarks typed: the note's editor reads the note again at
    // once, its line serving no order and its customer free to change, and
    // closing it stores the remarks.
    void anOrderDeletedFromItsListFreesTheOpenNote() {
        const KindUnderTest order = Kind("F_COMANDA");
        const KindUnderTest note = Kind("F_ALBARA");
        AddDocument(order, 5);
        makeTodays(order, 5);
        AddLine(order, 5, 1, "A2", 1);
        AddDocument(note, 1);
        serve(1, 5, 1, 1);
        FinestraDocument* noteWindow = open(note, 1);
        auto* lines = noteWindow->findChild<QTableView*>("G_ALBLIN");
        const int orderColumn = 16;
        QCOMPARE(GridColumn(lines, orderColumn), QStringList{"5"});
        QVERIFY(!noteWindow->findChild<QPushButton*>("B_CLIENT")->isEnabled());
        TypeInto(noteWindow->findChild<QLineEdit*>("TXT_OBSR_AC"), "Porta del darrere");

        auto* list = OpenDocumentList<F_ComandesS, F_ComandesM>("M_Comandes", "B_COMANDES");
        QVERIFY(list);
        QCOMPARE(GridColumn(list->graella(), 0), QStringList{"5"});
        ScriptedDialogs boxes;
        boxes.answer(dialogs::Ok);
        OpenOrDeleteRow(list, 0, false, "B_EsborrarComanda");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Segur d'esborrar la Comanda 5 ?"));
        QCOMPARE(count("SELECT COUNT(*) FROM COMANDACAP"), 0);
        QCOMPARE(LineValue(note, 1, 1, "COMANDA").toInt(), 0);
        QCOMPARE(GridColumn(lines, orderColumn), QStringList{"0"});
        QVERIFY(noteWindow->findChild<QPushButton*>("B_CLIENT")->isEnabled());
        QCOMPARE(noteWindow->findChild<QLineEdit*>("TXT_OBSR_AC")->text(),
                 QString("Porta del darrere"));
        Click(list, "B_Exit");
        Click(FormulariObert("F_ComandesS"), "B_Exit");

        Click(noteWindow, "B_Exit");
        QVERIFY(!FormulariObert("F_Albara"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(HeaderValue(note, 1, "OBSR").toString(), QString("Porta del darrere"));
        QCOMPARE(LineValue(note, 1, 1, "COMANDA").toInt(), 0);
    }

    // An order line served whole into note 1, its only line, and note 1
    // open in its editor: "Descartar" on the order line is refused with the
    // lock's box and deletes nothing; a line typed into the note afterwards
    // goes under its header.
    void aDiscardLeavesANoteThatAnEditorHolds() {
        const KindUnderTest order = Kind("F_COMANDA");
        const KindUnderTest note = Kind("F_ALBARA");
        AddDocument(order, 3);
        AddLine(order, 3, 1, "A2", 5);
        FinestraDocument* orderWindow = open(order, 3);
        ScriptedDialogs boxes;
        lineCommand(orderWindow, 0, "B_ACCEPTAR", boxes);
        QCOMPARE(LineValue(note, 1, 1, "COMANDA").toInt(), 3);

        FinestraDocument* noteWindow = open(note, 1);
        QVERIFY(noteWindow);
        boxes.clear();
        lineCommand(orderWindow, 0, "B_DESCARTAR", boxes);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, QString("1010-Document en ús!"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(count("SELECT COUNT(*) FROM ALBARACAP WHERE NUMALB_AC = 1"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM ALBARALIN WHERE NUMALB_AL = 1"), 1);
        QCOMPARE(LineValue(order, 3, 1, "SERVIDES").toDouble(), 5.0);
        if (LineEditor())
            Click(LineEditor(), "B_Exit");

        EnterLine(noteWindow, "A2", "1");
        QCOMPARE(count("SELECT COUNT(*) FROM ALBARALIN WHERE NUMALB_AL = 1"), 2);
        QCOMPARE(orphanNoteRows(), 0);
        boxes.clear();
        Click(noteWindow, "B_Exit");
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!FormulariObert("F_Albara"));
        QCOMPARE(orphanNoteRows(), 0);
    }

    // The document the first "Acceptar" made is held by an editor, on this
    // workstation or on another: a "Descartar" that would delete its line, or
    // an "Acceptar" that would add one, is refused with the lock's box and
    // writes nothing; once the editor here lets it go, the same command goes
    // through and leaves no lock behind.
    void aCommandLeavesADocumentThatAnEditorHolds_data() {
        QTest::addColumn<const LineCommand*>("command");
        QTest::addColumn<bool>("elsewhere");
        for (const LineCommand& c : kCommands)
            for (bool elsewhere : {false, true})
                QTest::addRow("%s %s into %s, held %s", c.source, c.button, c.target,
                              elsewhere ? "elsewhere" : "here")
                    << &c << elsewhere;
    }
    void aCommandLeavesADocumentThatAnEditorHolds() {
        QFETCH(const LineCommand*, command);
        QFETCH(bool, elsewhere);
        const KindUnderTest source = Kind(command->source);
        const KindUnderTest target = Kind(command->target);
        AddDocument(source, 4);
        makeTodays(source, 4);
        AddLine(source, 4, 1, "A2", 2);
        AddLine(source, 4, 2, "A2", 3);
        FinestraDocument* sourceWindow = open(source, 4);
        ScriptedDialogs boxes;
        lineCommand(sourceWindow, 0, "B_ACCEPTAR", boxes);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1")
                           .arg(QString::fromLatin1(target.tables->linies))),
                 1);
        const int line = command->row + 1;
        const QVariant state = LineValue(source, 4, line, command->state);

        WorkstationProcess other;
        FinestraDocument* holder = nullptr;
        if (elsewhere) {
            other.start(desk().stations().secondFolder(), {"open", command->paymentsKind, "1"});
            QVERIFY(other.waitForLine());
            QCOMPARE(other.lines().last(), QString("open"));
        } else {
            holder = open(target, 1);
            QVERIFY(holder);
        }
        boxes.clear();
        lineCommand(sourceWindow, command->row, command->button, boxes);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, QString("1010-Document en ús!"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(LineValue(source, 4, line, command->state), state);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1")
                           .arg(QString::fromLatin1(target.tables->linies))),
                 1);
        QCOMPARE(HeaderValue(target, 1, "NUMALB").toInt(), 1);
        QVERIFY(LineEditor());
        Click(LineEditor(), "B_Exit");
        if (elsewhere) {
            other.kill();
            return;
        }

        Click(holder, "B_Exit");
        QVERIFY(!FormulariObert(QString::fromLatin1(target.tables->tipus.finestra)));
        boxes.clear();
        lineCommand(sourceWindow, command->row, command->button, boxes);
        QCOMPARE(boxes.count(), 1);
        QVERIFY(LineValue(source, 4, line, command->state) != state);
        QCOMPARE(lockRows(target, 1), 0);
    }

    // The header of the document open here goes on another workstation (as
    // an older program deletes it, without looking at the locks): a line
    // typed afterwards is refused with a box saying so, nothing is left under
    // the missing header, and the window closes without bringing it back.
    void noLineGoesUnderAHeaderThatIsGone_data() { kindRows(); }
    void noLineGoesUnderAHeaderThatIsGone() {
        QFETCH(QString, kind);
        const KindUnderTest k = Kind(kind);
        const TaulesDocument& t = *k.tables;
        FinestraDocument* window = openWithALine(k);
        QVERIFY(window);
        for (const char* table : {t.peu, t.linies, t.capcalera})
            desk().stations().other().execute(QStringLiteral("DELETE FROM %1").arg(table));
        ScriptedDialogs boxes;
        EnterLine(window, "A2", "1");
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().text.endsWith("El document ja no existeix."),
                 qPrintable(boxes.last().text));
        boxes.clear();
        Click(window, "B_Exit");
        QVERIFY(!FormulariObert(QString::fromLatin1(t.tipus.finestra)));
        for (const char* table : {t.peu, t.linies, t.capcalera})
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 0);
    }

    // A quote line accepted into a new order: the order, the only document
    // of its chain, carries the chain's payments at once, and its payments
    // window opens.
    void anOrderMadeFromAQuoteTakesPayments() {
        const KindUnderTest quote = Kind("F_PRESSUPOST");
        FinestraDocument* quoteWindow = openWithALine(quote, 2);
        ScriptedDialogs boxes;
        lineCommand(quoteWindow, 0, "B_ACCEPTAR", boxes);
        const KindUnderTest order = Kind("F_COMANDA");
        QCOMPARE(HeaderValue(order, 1, "PAGAMENT").toInt(), -1);

        FinestraDocument* orderWindow = open(order, 1);
        QVERIFY(orderWindow);
        boxes.clear();
        Click(orderWindow, "B_Pagaments");
        QCOMPARE(boxes.count(), 0);
        QVERIFY(FormulariObert("F_PagDoc"));
    }

    // A header save inside a transaction that is then rolled back does not
    // count as done: the remarks stay typed, still to save, and the window's
    // save at its closing stores them. The payment-flag box, ticked behind
    // the user's back, is never the window's to save.
    void aRolledBackHeaderSaveIsNotDone_data() { kindRows(); }
    void aRolledBackHeaderSaveIsNotDone() {
        QFETCH(QString, kind);
        const KindUnderTest k = Kind(kind);
        const TaulesDocument& t = *k.tables;
        FinestraDocument* window = openWithALine(k);
        QVERIFY(window);
        TypeInto(window->findChild<QLineEdit*>("TXT_" + t.cap("OBSR")), "Porta blava");
        {
            Transaccio transaccio;
            window->B_Actualitzacio();
            QCOMPARE(HeaderValue(k, 1, "OBSR").toString(), QString("Porta blava"));
        }
        QVERIFY(HeaderValue(k, 1, "OBSR").toString().isEmpty());
        auto* flag = window->findChild<QCheckBox*>("CHK_" + t.cap("PAGAMENT"));
        if (flag)
            flag->setChecked(true);
        ScriptedDialogs boxes;
        Click(window, "B_Exit");
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!FormulariObert(QString::fromLatin1(t.tipus.finestra)));
        QCOMPARE(HeaderValue(k, 1, "OBSR").toString(), QString("Porta blava"));
        if (flag)
            QCOMPARE(HeaderValue(k, 1, "PAGAMENT").toInt(), 0);
    }
};

QTEST_MAIN(TestDocumentObert)
#include "tst_documentobert.moc"
