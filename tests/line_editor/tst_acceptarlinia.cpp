// Engines: SQLite and PostgreSQL
// "Acceptar" and "Descartar" in the line editor: a quote line accepted into
// the customer's order of the day (or delivery note, orders switched off),
// an order line served whole into the customer's delivery note of the day,
// and both undone; each in one transaction, the editor closing afterwards.
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/Formulari.h"
#include "line_editor/F_Detall_Linia.h"
#include "platform/db.h"
#include "platform_ui/dialogs.h"
#include "sales_lines/FinestraDocument.h"
#include "support/DocumentWindows.h"
#include "support/PaymentChains.h"
#include "support/SalesLines.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

const QString kAcceptQuote = "Segur d'acceptar aquesta línia del pressupost ?";
const QString kAcceptOrder = "Segur de generar Albarà per aquesta línia de la Comanda ?";
const QString kDiscardQuote = "Segur de descartar aquesta línia del pressupost ?";
const QString kDiscardOrder = "Segur d'eliminar de l'Albarà aquesta línia de Comanda ?";

QString today() {
    return QDate::currentDate().toString(Qt::ISODate);
}

// A header of the kind dated today, open unless closed.
void addTodays(const KindUnderTest& kind, int number, const QString& customer,
               bool closed = false) {
    AddDocument(kind, number, customer);
    const TaulesDocument& t = *kind.tables;
    Connexio.execute(
        QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?")
            .arg(QString::fromLatin1(t.capcalera), t.cap("DATA"), t.cap("ESTAT"), t.cap("NUMALB")),
        {today(), closed ? -1 : 0, number});
}

// Clicks the command with the answer given to its question.
void click(const char* button, dialogs::Button answer, ScriptedDialogs& boxes) {
    boxes.answer(answer);
    QTest::mouseClick(LineEditor()->findChild<QPushButton*>(button), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int count(const QString& sql, const QVariantList& values = {}) {
    return Connexio.scalar(sql, values).toInt();
}

QString quoteLink(int line = 1) {
    const QVariantList row = Connexio.firstRow(
        "SELECT ESTAT_PL, COMANDA_PL, COMANDA_LIN_PL FROM PRESSUPOSTLIN WHERE LIN_PL = ?", {line});
    return QStringLiteral("%1 %2 %3")
        .arg(row.at(0).toInt())
        .arg(row.at(1).toInt())
        .arg(row.at(2).toInt());
}

} // namespace

class TestAcceptarLinia : public SalesDeskTest {
    Q_OBJECT

    // A quote of A0001 with a line of 2 units of A2 at 100, its editor open
    // on the line.
    static FinestraDocument* quoteLine(const QString& article = "A2", double units = 2) {
        const KindUnderTest k = Kind("F_PRESSUPOST");
        AddDocument(k, 1);
        AddLine(k, 1, 1, article, units);
        FinestraDocument* window = OpenDocument(k, 1);
        OpenLineEditor(window, 0);
        return window;
    }

    // An order of A0001 with a line of units of A1 at 100, served as given.
    static FinestraDocument* orderLine(double units, const QVariant& served = 0) {
        const KindUnderTest k = Kind("F_COMANDA");
        AddDocument(k, 3);
        AddLine(k, 3, 1, "A1", units);
        Connexio.execute("UPDATE COMANDALIN SET SERVIDES_CL = ?", {served});
        FinestraDocument* window = OpenDocument(k, 3);
        OpenLineEditor(window, 0);
        return window;
    }

private slots:
    // Into the customer's open order of today: the next line, the copy of
    // the editor's line, the order's header untouched; the quote line points
    // at it and, being the last one, closes the quote.
    void acceptIntoTodaysOrder() {
        const KindUnderTest order = Kind("F_COMANDA");
        addTodays(order, 5, "A0001");
        Connexio.execute("UPDATE COMANDACAP SET IVA_CC = 0, CLIENT_DESC_CC = 'Pons i fills'");
        AddLine(order, 5, 1, "A2", 1);
        FinestraDocument* window = quoteLine();
        QVERIFY(LineEditor());
        typeAndLeaveUnits("3");
        ScriptedDialogs boxes;
        click("B_ACCEPTAR", dialogs::Ok, boxes);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, kAcceptQuote);
        QCOMPARE(boxes.last().icon, dialogs::Icon::None);
        QCOMPARE(boxes.last().buttons, dialogs::Ok | dialogs::Cancel);
        QVERIFY(!LineEditor());
        QCOMPARE(quoteLink(), QString("-1 5 2"));
        QCOMPARE(LineValue(order, 5, 2, "UNITATS").toDouble(), 3.0);
        QCOMPARE(LineValue(order, 5, 2, "IMPORT_NET").toDouble(), 300.0);
        QCOMPARE(LineValue(order, 5, 2, "PORC_IVA").toDouble(), 21.0);
        QCOMPARE(LineValue(order, 5, 2, "SERVIDES").toDouble(), 0.0);
        QCOMPARE(LineValue(order, 5, 2, "DESCRIPCIO").toString(), QString("Línia 1"));
        QCOMPARE(HeaderValue(order, 5, "IVA").toInt(), 0);
        QCOMPARE(HeaderValue(order, 5, "CLIENT_DESC").toString(), QString("Pons i fills"));
        QCOMPARE(Footer(order, 5), QStringList{"21|400.00|484.00"});
        QCOMPARE(HeaderValue(order, 5, "IMPORT").toDouble(), 484.0);
        QCOMPARE(count("SELECT COUNT(*) FROM COMANDACAP"), 1);
        // The editor's save followed: the quote line has the units typed.
        QCOMPARE(LineValue(Kind("F_PRESSUPOST"), 1, 1, "UNITATS").toDouble(), 3.0);
        QVERIFY(window->findChild<QCheckBox*>("CHK_ESTAT_PC")->isChecked());
    }

    // Today's order of the customer is complete, or another day's: a new
    // order with the quote's customer, name, VAT and surcharge.
    void acceptIntoANewOrder_data() {
        QTest::addColumn<bool>("complete");
        QTest::newRow("complete today") << true;
        QTest::newRow("none today") << false;
    }
    void acceptIntoANewOrder() {
        QFETCH(bool, complete);
        Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, IVA_CLI, RE_CLI) "
                         "VALUES ('D0004', 'L''Olivera', -1, -1)");
        const KindUnderTest order = Kind("F_COMANDA");
        if (complete)
            addTodays(order, 5, "D0004", true);
        else
            AddDocument(order, 5, "D0004");
        const KindUnderTest quote = Kind("F_PRESSUPOST");
        AddDocument(quote, 1, "D0004");
        AddLine(quote, 1, 1, "A2", 2);
        QVERIFY(OpenLineEditor(OpenDocument(quote, 1), 0));
        ScriptedDialogs boxes;
        click("B_ACCEPTAR", dialogs::Ok, boxes);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(quoteLink(), QString("-1 6 1"));
        QCOMPARE(HeaderValue(order, 6, "CLIENT").toString(), QString("D0004"));
        QCOMPARE(HeaderValue(order, 6, "CLIENT_DESC").toString(), QString("L'Olivera"));
        QCOMPARE(HeaderValue(order, 6, "IVA").toInt(), -1);
        QCOMPARE(HeaderValue(order, 6, "RE").toInt(), -1);
        QCOMPARE(HeaderValue(order, 6, "DATA").toString().left(10), today());
        QCOMPARE(HeaderValue(order, 6, "EMPRESA").toString(), kFirm);
    }

    // Cancel, or a line already accepted: nothing written, the editor closes.
    void nothingToDo_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("state");
        QTest::newRow("accept, cancel") << "B_ACCEPTAR" << int(dialogs::Cancel) << 0;
        QTest::newRow("accept accepted") << "B_ACCEPTAR" << int(dialogs::Ok) << -1;
        QTest::newRow("discard, cancel") << "B_DESCARTAR" << int(dialogs::Cancel) << -1;
        QTest::newRow("discard not accepted") << "B_DESCARTAR" << int(dialogs::Ok) << 0;
    }
    void nothingToDo() {
        QFETCH(QString, button);
        QFETCH(int, answer);
        QFETCH(int, state);
        quoteLine();
        Connexio.execute("UPDATE PRESSUPOSTLIN SET ESTAT_PL = ?, COMANDA_PL = ?, "
                         "COMANDA_LIN_PL = ?",
                         {state, state ? 9 : 0, state ? 1 : 0});
        ScriptedDialogs boxes;
        click(button.toLatin1().constData(), dialogs::Button(answer), boxes);
        QCOMPARE(boxes.count(), 1);
        QVERIFY(!LineEditor());
        QCOMPARE(count("SELECT COUNT(*) FROM COMANDACAP"), 0);
        QCOMPARE(quoteLink().left(2).trimmed().toInt(), state);
    }

    // Orders switched off: the quote line goes into today's delivery note,
    // without an order link, its goods out of stock and the note carrying
    // its payments; discarding it is refused.
    void ordersSwitchedOff() {
        Permis_Comandes = QStringLiteral("X");
        quoteLine("A1", 2);
        ScriptedDialogs boxes;
        click("B_ACCEPTAR", dialogs::Ok, boxes);
        QCOMPARE(boxes.count(), 1);
        const KindUnderTest note = Kind("F_ALBARA");
        QCOMPARE(quoteLink(), QString("-1 1 1"));
        QCOMPARE(LineValue(note, 1, 1, "UNITATS").toDouble(), 2.0);
        QCOMPARE(LineValue(note, 1, 1, "COMANDA").toInt(), 0);
        QCOMPARE(HeaderValue(note, 1, "CLIENT").toString(), QString("A0001"));
        QCOMPARE(Footer(note, 1), QStringList{"21|200.00|242.00"});
        QCOMPARE(StockA1(), 8.0);
        QCOMPARE(Movements(), QStringList{"AC 1 -2"});
        QCOMPARE(HeaderValue(note, 1, "PAGAMENT").toInt(), -1);
        QCOMPARE(count("SELECT COUNT(*) FROM COMANDACAP"), 0);

        QVERIFY(OpenLineEditor(qobject_cast<FinestraDocument*>(FormulariObert("F_Pressupost")), 0));
        boxes.clear();
        click("B_DESCARTAR", dialogs::Ok, boxes);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, QString("No es pot esborrar el pressupost. Ja hi ha Albarà!!"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(boxes.last().buttons, dialogs::Ok);
        QVERIFY(!LineEditor());
        QCOMPARE(quoteLink(), QString("-1 1 1"));
        QCOMPARE(count("SELECT COUNT(*) FROM ALBARALIN"), 1);
    }

    // Discarding the only line of an order deletes the order with its
    // footer, unless a payment is recorded against it; the quote line is
    // free again and the quote open.
    void discardEmptiesTheOrder_data() {
        QTest::addColumn<bool>("payment");
        QTest::newRow("no payment") << false;
        QTest::newRow("with a payment") << true;
    }
    void discardEmptiesTheOrder() {
        QFETCH(bool, payment);
        FinestraDocument* window = quoteLine();
        ScriptedDialogs boxes;
        click("B_ACCEPTAR", dialogs::Ok, boxes);
        QCOMPARE(quoteLink(), QString("-1 1 1"));
        QVERIFY(window->findChild<QCheckBox*>("CHK_ESTAT_PC")->isChecked());
        if (payment)
            AddPayment("P", 1, 50, "A0001", kFirm);
        QVERIFY(OpenLineEditor(window, 0));
        boxes.clear();
        click("B_DESCARTAR", dialogs::Ok, boxes);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, kDiscardQuote);
        QVERIFY(!LineEditor());
        QCOMPARE(quoteLink(), QString("0 0 0"));
        QCOMPARE(count("SELECT COUNT(*) FROM COMANDALIN"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM COMANDACAP"), payment ? 1 : 0);
        QCOMPARE(count("SELECT COUNT(*) FROM COMANDAPEU"), 0);
        if (payment)
            QCOMPARE(HeaderValue(Kind("F_COMANDA"), 1, "IMPORT").toDouble(), 0.0);
        QVERIFY(!window->findChild<QCheckBox*>("CHK_ESTAT_PC")->isChecked());
    }

    // Two lines, at 21 % and at 0 %, accepted one after the other and the
    // 0 % one discarded again: the target's 21 % row keeps its surcharge
    // (the discarded line bore none), the 0 % row goes, and the header's
    // total is the footer's.
    void discardKeepsTheOtherRows_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<double>("total");
        QTest::newRow("quote to order, surcharge") << "F_PRESSUPOST"
                                                   << "F_COMANDA"
                                                   << "B0002"
                                                   << "21|100.00|126.20" << 126.2;
        QTest::newRow("quote to order, no surcharge") << "F_PRESSUPOST"
                                                      << "F_COMANDA"
                                                      << "A0001"
                                                      << "21|100.00|121.00" << 121.0;
        QTest::newRow("order to delivery note, surcharge") << "F_COMANDA"
                                                           << "F_ALBARA"
                                                           << "B0002"
                                                           << "21|100.00|126.20" << 126.2;
        QTest::newRow("order to delivery note, no surcharge") << "F_COMANDA"
                                                              << "F_ALBARA"
                                                              << "A0001"
                                                              << "21|100.00|121.00" << 121.0;
    }
    void discardKeepsTheOtherRows() {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, customer);
        QFETCH(QString, footer);
        QFETCH(double, total);
        const KindUnderTest k = Kind(source);
        const TaulesDocument& t = *k.tables;
        const double surcharge = customer == "B0002" ? 5.2 : 0;
        AddDocument(k, 1, customer);
        AddLine(k, 1, 1, "A2", 1);
        AddLine(k, 1, 2, "A2", 1);
        const QString lines = QString::fromLatin1(t.linies);
        Connexio.execute(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = 1")
                             .arg(lines, t.lin("PORC_RE"), t.lin("IMPORT_BRUT"), t.lin("LIN")),
                         {surcharge, 121 + surcharge});
        Connexio.execute(QStringLiteral("UPDATE %1 SET %2 = 0, %3 = 0, %4 = 100 WHERE %5 = 2")
                             .arg(lines, t.lin("PORC_IVA"), t.lin("PORC_RE"), t.lin("IMPORT_BRUT"),
                                  t.lin("LIN")));
        RebuildFooter(k, 1);
        FinestraDocument* window = OpenDocument(k, 1);
        ScriptedDialogs boxes;
        for (int row : {0, 1}) {
            QVERIFY(OpenLineEditor(window, row));
            click("B_ACCEPTAR", dialogs::Ok, boxes);
        }
        const KindUnderTest into = Kind(target);
        QCOMPARE(Footer(into, 1), QStringList({"0|100.00|100.00", footer}));
        QVERIFY(OpenLineEditor(window, 1));
        click("B_DESCARTAR", dialogs::Ok, boxes);
        QCOMPARE(boxes.count(), 3);
        QVERIFY(!LineEditor());
        QCOMPARE(Footer(into, 1), QStringList{footer});
        QCOMPARE(HeaderValue(into, 1, "IMPORT").toDouble(), total);
    }

    // The order line the quote line went into has served units: refused.
    void discardRefusedWhenServed() {
        quoteLine();
        ScriptedDialogs boxes;
        click("B_ACCEPTAR", dialogs::Ok, boxes);
        Connexio.execute("UPDATE COMANDALIN SET SERVIDES_CL = 1");
        QVERIFY(OpenLineEditor(qobject_cast<FinestraDocument*>(FormulariObert("F_Pressupost")), 0));
        boxes.clear();
        click("B_DESCARTAR", dialogs::Ok, boxes);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, QString("No es pot esborrar la comanda. Ja hi ha Albarà!!"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(!LineEditor());
        QCOMPARE(quoteLink(), QString("-1 1 1"));
        QCOMPARE(count("SELECT COUNT(*) FROM COMANDALIN"), 1);
    }

    // An order line of 5 units served whole into a new note of the day: the
    // note's line linked to it, its served units 5, the goods out of stock,
    // the order complete.
    void acceptAnOrderLine() {
        FinestraDocument* window = orderLine(5);
        QVERIFY(LineEditor());
        ScriptedDialogs boxes;
        click("B_ACCEPTAR", dialogs::Ok, boxes);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, kAcceptOrder);
        QVERIFY(!LineEditor());
        const KindUnderTest note = Kind("F_ALBARA");
        QCOMPARE(LineValue(note, 1, 1, "UNITATS").toDouble(), 5.0);
        QCOMPARE(LineValue(note, 1, 1, "COMANDA").toInt(), 3);
        QCOMPARE(LineValue(note, 1, 1, "COMANDA_LIN").toInt(), 1);
        QCOMPARE(HeaderValue(note, 1, "CLIENT_DESC").toString(), QString("Pons"));
        QCOMPARE(LineValue(Kind("F_COMANDA"), 3, 1, "SERVIDES").toDouble(), 5.0);
        QCOMPARE(StockA1(), 5.0);
        QCOMPARE(Movements(), QStringList{"AC 1 -5"});
        QVERIFY(window->findChild<QCheckBox*>("CHK_ESTAT_CC")->isChecked());
    }

    // The order line served whole by the first "Acceptar", whether its
    // served units were 0 or never recorded: a second one, in the editor
    // opened again, serves nothing more.
    void acceptServesOnce_data() {
        QTest::addColumn<QVariant>("served");
        QTest::newRow("none served") << QVariant(0);
        QTest::newRow("served units not recorded") << QVariant();
    }
    void acceptServesOnce() {
        QFETCH(QVariant, served);
        FinestraDocument* window = orderLine(5, served);
        ScriptedDialogs boxes;
        click("B_ACCEPTAR", dialogs::Ok, boxes);
        QVERIFY(!LineEditor());
        const QVariant servedNow = LineValue(Kind("F_COMANDA"), 3, 1, "SERVIDES");
        QVERIFY(!servedNow.isNull());
        QCOMPARE(servedNow.toDouble(), 5.0);
        OpenLineEditor(window, 0);
        QVERIFY(LineEditor());
        click("B_ACCEPTAR", dialogs::Ok, boxes);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, kAcceptOrder);
        QCOMPARE(count("SELECT COUNT(*) FROM ALBARALIN"), 1);
        QCOMPARE(LineValue(Kind("F_ALBARA"), 1, 1, "UNITATS").toDouble(), 5.0);
        QCOMPARE(LineValue(Kind("F_COMANDA"), 3, 1, "SERVIDES").toDouble(), 5.0);
        QCOMPARE(StockA1(), 5.0);
        QCOMPARE(Movements(), QStringList{"AC 1 -5"});
    }

    // Not enough stock: the engine's box is the only one, everything is
    // rolled back and the editor stays open.
    void stockRefusalRollsBack() {
        orderLine(20);
        ScriptedDialogs boxes;
        click("B_ACCEPTAR", dialogs::Ok, boxes);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, QString("1001 - Operació fallida. No hi ha prou STOCK!"));
        QVERIFY(LineEditor());
        QCOMPARE(count("SELECT COUNT(*) FROM ALBARACAP"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM ALBARALIN"), 0);
        QCOMPARE(LineValue(Kind("F_COMANDA"), 3, 1, "SERVIDES").toDouble(), 0.0);
        QCOMPARE(StockA1(), 10.0);
        QCOMPARE(Movements(), QStringList());
    }

    // Served into two notes, one of them closed: the open note's line goes
    // (stock back, served units down, the emptied note deleted), the closed
    // one stays, and one box says so. The open note's line is its second, so
    // the line is found by the order line it serves, not by its own number.
    void discardAnOrderLine() {
        const KindUnderTest note = Kind("F_ALBARA");
        AddDocument(note, 10);
        AddLine(note, 10, 2, "A1", 2);
        AddDocument(note, 11);
        AddLine(note, 11, 1, "A1", 3);
        Connexio.execute("UPDATE ALBARALIN SET COMANDA_AL = 3, COMANDA_LIN_AL = 1");
        Connexio.execute("UPDATE ALBARACAP SET ESTAT_AC = -1 WHERE NUMALB_AC = 11");
        FinestraDocument* window = orderLine(5, 5);
        QVERIFY(LineEditor());
        ScriptedDialogs boxes;
        click("B_DESCARTAR", dialogs::Ok, boxes);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.shown().at(0).text, kDiscardOrder);
        QCOMPARE(boxes.last().text, QString("No s'ha pogut desfer l'albarà. Està Facturat!!"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(!LineEditor());
        QCOMPARE(count("SELECT COUNT(*) FROM ALBARACAP WHERE NUMALB_AC = 10"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM ALBARAPEU WHERE NUMALB_AP = 10"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM ALBARALIN WHERE NUMALB_AL = 11"), 1);
        QCOMPARE(LineValue(Kind("F_COMANDA"), 3, 1, "SERVIDES").toDouble(), 3.0);
        QCOMPARE(StockA1(), 12.0);
        QCOMPARE(Movements(), QStringList{"AC 10 2"});
        QVERIFY(!window->findChild<QCheckBox*>("CHK_ESTAT_CC")->isChecked());
    }

    // Served units given back in parts end at exactly 0: the line is free
    // again and may be served anew.
    void servedUnitsBackToZero() {
        const KindUnderTest note = Kind("F_ALBARA");
        AddDocument(note, 10);
        AddLine(note, 10, 1, "A2", 0.1);
        AddDocument(note, 11);
        AddLine(note, 11, 1, "A2", 0.2);
        Connexio.execute("UPDATE ALBARALIN SET COMANDA_AL = 3, COMANDA_LIN_AL = 1");
        AddPayment("A", 11, 5, "A0001", kFirm);
        orderLine(0.3, 0.3);
        ScriptedDialogs boxes;
        click("B_DESCARTAR", dialogs::Ok, boxes);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(LineValue(Kind("F_COMANDA"), 3, 1, "SERVIDES").toDouble(), 0.0);
        QCOMPARE(count("SELECT COUNT(*) FROM ALBARALIN"), 0);
        // The note with a payment stays, without lines.
        QCOMPARE(count("SELECT COUNT(*) FROM ALBARACAP"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM ALBARACAP WHERE NUMALB_AC = 11"), 1);
    }

private:
    static void typeAndLeaveUnits(const QString& units) {
        TypeInto(EditorBox("TXT_UNITATS_PL"), units);
        TabOut();
    }
};

QTEST_MAIN(TestAcceptarLinia)
#include "tst_acceptarlinia.moc"
