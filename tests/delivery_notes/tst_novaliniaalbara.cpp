// Engines: SQLite and PostgreSQL
// The delivery-note editor's lines: the entry panel writing a line with its
// order link, footer, stock and payment flags, all of it or nothing; the
// line delete giving the stock and the order units back; the re-pricing
// after a change of customer; and the footer rebuild that needs the editor.
#include "core/Bloquejos.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/EntradaBloquejada.h"
#include "delivery_notes/F_Albara.h"
#include "platform/db.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "stock/rules/M_Stock.h"
#include "support/DocumentWindows.h"
#include "support/EntryPanel.h"
#include "support/PaymentChains.h"
#include "support/ScriptedDialogs.h"
#include "support/StockRows.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace dialogs = platform::dialogs;

namespace {

const QString kFirm = QStringLiteral("0000000001");
const QString kNoStock = QStringLiteral("1001 - Operació fallida. No hi ha prou STOCK!");
const QString kNoPayments =
    QStringLiteral("1010 - No es poden afegir línies a l'albarà si no pot tenir pagaments!");

// A note of customer A0001 (VAT, no surcharge) with its payment flag.
void addNote(int number, int flag = 0) {
    Connexio.execute("INSERT INTO ALBARACAP (NUMALB_AC, EMPRESA_AC, EMP_DESC_AC, DATA_AC, "
                     "CLIENT_AC, CLIENT_DESC_AC, IVA_AC, RE_AC, ESTAT_AC, IMPORT_AC, "
                     "PAGAMENT_AC) VALUES (?, ?, 'Fusteria Pons', '2026-03-01', 'A0001', 'Pons', "
                     "-1, 0, 0, 0, ?)",
                     {number, kFirm, flag});
}

// A stored line of the note at 21 %, net 10 a unit, serving an order line or
// none, and the note's footer and total for the lines it has.
void addLine(int note, int line, const QString& article, double units, int order = 0,
             int orderLine = 0) {
    Connexio.execute(
        "INSERT INTO ALBARALIN (NUMALB_AL, EMPRESA_AL, LIN_AL, ARTICLE_AL, DESCRIPCIO_AL, "
        "COST_AL, PREU_UNITARI_AL, UNITATS_AL, PORC_IVA_AL, PORC_RE_AL, IMPORT_NET_AL, "
        "IMPORT_BRUT_AL, DTE_AL, PVP_AL, PORC_MARGE_AL, MARGE_AL, COMANDA_AL, COMANDA_LIN_AL) "
        "VALUES (?, ?, ?, ?, 'Stored', 0, 10, ?, 21, 0, ?, ?, 0, 12.1, 0, 0, ?, ?)",
        {note, kFirm, line, article, units, 10 * units, 12.1 * units, order, orderLine});
    const double base =
        Connexio.scalar("SELECT SUM(IMPORT_NET_AL) FROM ALBARALIN WHERE NUMALB_AL = ?", {note})
            .toDouble();
    Connexio.execute("DELETE FROM ALBARAPEU WHERE NUMALB_AP = ?", {note});
    Connexio.execute("INSERT INTO ALBARAPEU (NUMALB_AP, EMPRESA_AP, TIPUS_IVA_AP, DESC_IVA_AP, "
                     "PORC_IVA_AP, PORC_RE_AP, BASE_AP, IVA_AP, RE_AP, IMPORT_AP) "
                     "VALUES (?, ?, 'GN', 'General', 21, 0, ?, ?, 0, ?)",
                     {note, kFirm, base, base * 0.21, base * 1.21});
    Connexio.execute("UPDATE ALBARACAP SET IMPORT_AC = ? WHERE NUMALB_AC = ?", {base * 1.21, note});
}

// An order line of that many units with some served.
void addOrderLine(int order, int line, const QString& article, double units, double served) {
    Connexio.execute("INSERT INTO COMANDALIN (NUMALB_CL, EMPRESA_CL, LIN_CL, ARTICLE_CL, "
                     "DESCRIPCIO_CL, UNITATS_CL, SERVIDES_CL, PORC_IVA_CL, PORC_RE_CL, "
                     "PREU_UNITARI_CL, PVP_CL, COST_CL, DTE_CL, PORC_MARGE_CL) "
                     "VALUES (?, ?, ?, ?, 'Demanat', ?, ?, 21, 0, 10, 12.1, 0, 0, 0)",
                     {order, kFirm, line, article, units, served});
}

QString amount(const QVariant& value) {
    return QString::number(value.toDouble(), 'f', 2);
}

// line|article|units|VAT %|net|gross|order|order line
QStringList storedLines(int note) {
    QStringList lines;
    for (const QVariantList& row : Connexio.selectRows(
             "SELECT LIN_AL, ARTICLE_AL, UNITATS_AL, PORC_IVA_AL, IMPORT_NET_AL, IMPORT_BRUT_AL, "
             "COMANDA_AL, COMANDA_LIN_AL FROM ALBARALIN WHERE NUMALB_AL = ? ORDER BY LIN_AL",
             {note}))
        lines << QStringList{row.at(0).toString(), row.at(1).toString(), amount(row.at(2)),
                             amount(row.at(3)),    amount(row.at(4)),    amount(row.at(5)),
                             row.at(6).toString(), row.at(7).toString()}
                     .join('|');
    return lines;
}

// code|VAT %|base|VAT|total
QStringList storedFooter(int note) {
    QStringList rows;
    for (const QVariantList& row :
         Connexio.selectRows("SELECT TIPUS_IVA_AP, PORC_IVA_AP, BASE_AP, IVA_AP, IMPORT_AP FROM "
                             "ALBARAPEU WHERE NUMALB_AP = ? ORDER BY PORC_IVA_AP",
                             {note}))
        rows << QStringList{row.at(0).toString(), amount(row.at(1)), amount(row.at(2)),
                            amount(row.at(3)), amount(row.at(4))}
                    .join('|');
    return rows;
}

QString served(int order, int line) {
    return amount(Connexio.scalar(
        "SELECT SERVIDES_CL FROM COMANDALIN WHERE NUMALB_CL = ? AND LIN_CL = ?", {order, line}));
}

int orderState(int order) {
    return Connexio.scalar("SELECT ESTAT_CC FROM COMANDACAP WHERE NUMALB_CC = ?", {order}).toInt();
}

F_Albara* editor() {
    return qobject_cast<F_Albara*>(FormulariObert("F_Albara"));
}

QLineEdit* box(const char* name) {
    auto* found = editor()->findChild<QLineEdit*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no box %s", name);
    return found;
}

void typeAndLeave(const char* name, const QString& text) {
    TypeAndLeave(box(name), text);
}

} // namespace

class TestNovaLiniaAlbara : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    static void open(int number) {
        OpenEditor<F_Albara>("AC", number, QStringLiteral("F_ALBARANSM;EDIT"));
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        AddEditorCustomers();
        Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, IVA_CLI, RE_CLI) VALUES "
                         "('C0003', 'Vidal', 0, 0)");
        // Chairs kept in a warehouse that refuses negative stock, 10 of them;
        // a service that keeps none; an article of a VAT type that is gone.
        AddWarehouse("M1", false);
        AddStockArticle("CADIRA", "GN", 40, 20, "M1");
        AddStockArticle("SERVEI", "RD", 0, 0, {});
        AddStockArticle("ESTRANY", "ZZ", 10, 0, "M1");
        SetStock("CADIRA", "M1", 10);
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    // Cost 40 with 20 % off its list price: 50 net, 60.50 gross; three of
    // them leave the warehouse with a movement "AC" of the note.
    void aLineIsWritten() {
        addNote(1);
        open(1);
        QCOMPARE(FocusedWidget(), box("TXT_ARTICLE_AL"));
        ScriptedDialogs boxes;
        EnterLine(editor(), "CADIRA", "3");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(storedLines(1), QStringList{"1|CADIRA|3.00|21.00|150.00|181.50|0|0"});
        QCOMPARE(storedFooter(1), QStringList{"GN|21.00|150.00|31.50|181.50"});
        QCOMPARE(StoredStock("CADIRA", "M1").toDouble(), 7.0);
        QCOMPARE(StoredMovements(), QStringList{"AC|M1|1|-3"});
        QCOMPARE(box("TXT_IMPORT_AC")->text(), QString("181,50"));
        QCOMPARE(editor()->RecordsetLinies()->recordCount(), 1);
        QCOMPARE(editor()->RecordsetPeu()->recordCount(), 1);
        QCOMPARE(box("TXT_ARTICLE_AL")->text(), QString());
        QTRY_COMPARE(FocusedWidget(), box("TXT_ARTICLE_AL"));
        QVERIFY(!editor()->findChild<QWidget*>("CMB_CLIENT_DESC_AC")->isEnabled());
        QVERIFY(!EntradaBloquejada());
        QVERIFY(!TransaccioOberta());
        // The header save on closing stores the total the footer gave.
        CloseNow(editor());
        QCOMPARE(amount(Connexio.scalar("SELECT IMPORT_AC FROM ALBARACAP WHERE NUMALB_AC = 1")),
                 QString("181.50"));
    }

    // The panel shows its numbers grouped in the workstation's notation and
    // reads them back so: a cost of 1.234,50 is written as 1234.5. The
    // margin travels to the line without being shown.
    void groupedNumbersReadBack() {
        AddStockArticle("ARMARI", "GN", 1234.5, 0, {});
        addNote(1);
        open(1);
        QVERIFY(box("TXT_PORC_MARGE_AL")->isHidden());
        QVERIFY(editor()->findChild<QWidget*>("L_PORC_MARGE_AL")->isHidden());
        typeAndLeave("TXT_ARTICLE_AL", "ARMARI");
        typeAndLeave("TXT_DESCOMPTE_AL", "0");
        QCOMPARE(box("TXT_COST_AL")->text(), QString("1.234,50"));
        QCOMPARE(box("TXT_PREU_UNITARI_AL")->text(), QString("1.234,50"));
        QCOMPARE(box("TXT_PVP_AL")->text(), QString("1.493,75"));
        ScriptedDialogs boxes;
        typeAndLeave("TXT_UNITATS_AL", "2");
        QCOMPARE(boxes.count(), 0);
        const QVariantList row = Connexio.firstRow(
            "SELECT COST_AL, PREU_UNITARI_AL, PVP_AL, IMPORT_NET_AL FROM ALBARALIN");
        QCOMPARE(row.at(0).toDouble(), 1234.5);
        QCOMPARE(row.at(1).toDouble(), 1234.5);
        QCOMPARE(row.at(2).toDouble(), 1493.75);
        QCOMPARE(row.at(3).toDouble(), 2469.0);
    }

    // A free-text line and an article that keeps no stock move nothing.
    void noStockMoved_data() {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("line");
        QTest::newRow("free text") << "VAR"
                                   << "1|VAR|2.00|21.00|0.00|0.00|0|0";
        QTest::newRow("a service") << "SERVEI"
                                   << "1|SERVEI|2.00|10.00|0.00|0.00|0|0";
    }
    void noStockMoved() {
        QFETCH(QString, article);
        QFETCH(QString, line);
        addNote(1);
        open(1);
        ScriptedDialogs boxes;
        EnterLine(editor(), article, "2");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(storedLines(1), QStringList{line});
        QCOMPARE(StoredMovements(), QStringList{});
        QCOMPARE(StoredStock("CADIRA", "M1").toDouble(), 10.0);
    }

    // One box for each failure, input free before it, and nothing of the
    // line left: row, footer, stock, movement; the window shows the stored
    // lines, footer and total again and the panel is empty.
    void aFailedLineLeavesNothing_data() {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("units");
        QTest::addColumn<QString>("text");
        QTest::newRow("not enough stock") << "CADIRA"
                                          << "11" << kNoStock;
        QTest::newRow("the article's VAT type is gone") << "ESTRANY"
                                                        << "1"
                                                        << "13 - Type mismatch";
    }
    void aFailedLineLeavesNothing() {
        QFETCH(QString, article);
        QFETCH(QString, units);
        QFETCH(QString, text);
        addNote(1);
        addLine(1, 1, "VAR", 1);
        open(1);
        const QStringList lines = storedLines(1);
        const QStringList footer = storedFooter(1);
        QList<dialogs::Message> shown;
        bool blockedAtBox = false;
        dialogs::setResponder([&](const dialogs::Message& message) {
            shown << message;
            blockedAtBox = blockedAtBox || EntradaBloquejada();
            return dialogs::Ok;
        });
        EnterLine(editor(), article, units);
        dialogs::setResponder({});
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.last().text, text);
        QCOMPARE(shown.last().icon, dialogs::Icon::Critical);
        QCOMPARE(shown.last().buttons, dialogs::Ok);
        QCOMPARE(shown.last().title, QString("Pelvanor"));
        QVERIFY(!blockedAtBox);
        QCOMPARE(storedLines(1), lines);
        QCOMPARE(storedFooter(1), footer);
        QCOMPARE(StoredStock("CADIRA", "M1").toDouble(), 10.0);
        QCOMPARE(StoredMovements(), QStringList{});
        QCOMPARE(editor()->RecordsetLinies()->recordCount(), 1);
        QCOMPARE(editor()->RecordsetPeu()->recordCount(), 1);
        QCOMPARE(box("TXT_IMPORT_AC")->text(), QString("12,10"));
        QCOMPARE(box("TXT_ARTICLE_AL")->text(), QString());
        QVERIFY(!EntradaBloquejada());
        QVERIFY(!TransaccioOberta());
    }

    // The note's served orders and the payment-carrier flag: orders that all
    // carry it and have payments, or that differ, refuse the line; orders
    // that carry it without payments let it in, the note's own flag cleared
    // first.
    void paymentPreCheck_data() {
        QTest::addColumn<int>("flag8");
        QTest::addColumn<bool>("paid7");
        QTest::addColumn<bool>("written");
        QTest::newRow("all carry, all paid") << -1 << true << false;
        QTest::newRow("all carry, none paid") << -1 << false << true;
        QTest::newRow("flags differ") << 0 << false << false;
    }
    void paymentPreCheck() {
        QFETCH(int, flag8);
        QFETCH(bool, paid7);
        QFETCH(bool, written);
        AddOrder(7, -1, kFirm, "A0001");
        AddOrder(8, flag8, kFirm, "A0001");
        addOrderLine(7, 1, "VAR", 5, 1);
        addOrderLine(8, 1, "VAR", 5, 1);
        if (paid7) {
            AddPayment("P", 7, 10, "A0001");
            AddPayment("P", 8, 10, "A0001");
        }
        addNote(1, -1);
        addLine(1, 1, "VAR", 1, 7, 1);
        addLine(1, 2, "VAR", 1, 8, 1);
        open(1);
        ScriptedDialogs boxes;
        EnterLine(editor(), "VAR", "1");
        QCOMPARE(storedLines(1).size(), written ? 3 : 2);
        if (written) {
            QCOMPARE(boxes.count(), 0);
            return;
        }
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, kNoPayments);
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(StoredFlag("A", 1).toInt(), -1);
        QVERIFY(!TransaccioOberta());
    }

    // The pre-check cleared the note's flag through the window's header
    // save, then the stock refused the line: the flag box shows the stored
    // flag again and the next header save goes through.
    void aRolledBackFlagIsShownAsStored() {
        AddOrder(7, -1, kFirm, "A0001");
        addOrderLine(7, 1, "VAR", 5, 1);
        addNote(1, -1);
        addLine(1, 1, "VAR", 1, 7, 1);
        open(1);
        auto* flagBox = editor()->findChild<QCheckBox*>("CHK_PAGAMENT_AC");
        QVERIFY(flagBox->isChecked());
        ScriptedDialogs boxes;
        EnterLine(editor(), "CADIRA", "11");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, kNoStock);
        QVERIFY(flagBox->isChecked());
        QCOMPARE(StoredFlag("A", 1).toInt(), -1);
        box("TXT_OBSR_AC")->setText("Després");
        editor()->DesarCapcalera();
        QCOMPARE(Connexio.scalar("SELECT OBSR_AC FROM ALBARACAP WHERE NUMALB_AC = 1").toString(),
                 QString("Després"));
        QCOMPARE(StoredFlag("A", 1).toInt(), -1);
        QCOMPARE(boxes.count(), 1);
    }

    // The pending-order picker's pick fills the panel; the window's
    // activation takes the order line's rates and the focus goes to the
    // units; the line written serves the order line. The next line typed
    // serves none.
    void aPendingOrderLineIsServed() {
        AddOrder(5, 0, kFirm, "A0001");
        addOrderLine(5, 2, "CADIRA", 10, 0);
        addNote(1);
        open(1);
        // The picker is a window of its own over the editor.
        QTest::mouseClick(editor()->findChild<QPushButton*>("B_ARTICLESM"), Qt::LeftButton);
        QWidget* picker = FormulariObert("F_ArticlesMCS");
        QVERIFY(picker);
        editor()->OmplirLiniaPerServir({.article = "CADIRA",
                                        .descripcio = "Demanat",
                                        .cost = 40,
                                        .porcMarge = 0,
                                        .preuUnitari = 10,
                                        .codiIva = "GN",
                                        .pvp = 12.1,
                                        .descompte = 0,
                                        .comanda = 5,
                                        .liniaComanda = 2,
                                        .unitats = 4});
        ContextObertura = "EDIT_COMANDA";
        CloseNow(picker);
        QTRY_COMPARE(FocusedWidget(), box("TXT_UNITATS_AL"));
        QCOMPARE(box("TXT_UNITATS_AL")->selectedText(), QString("4"));
        ScriptedDialogs boxes;
        TabOut();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(storedLines(1), QStringList{"1|CADIRA|4.00|21.00|40.00|48.40|5|2"});
        QCOMPARE(served(5, 2), QString("4.00"));
        QCOMPARE(StoredStock("CADIRA", "M1").toDouble(), 6.0);
        QCOMPARE(box("TXT_COMANDA_AL")->text(), QString("0"));
        QCOMPARE(box("TXT_COMANDA_LIN_AL")->text(), QString("0"));
        ContextObertura = "F_ALBARANSM;EDIT";
        EnterLine(editor(), "CADIRA", "1");
        QCOMPARE(storedLines(1).value(1), QString("2|CADIRA|1.00|21.00|50.00|60.50|0|0"));
        QCOMPARE(served(5, 2), QString("4.00"));
    }

    // A line that served 4 of an order line's 10 units: deleted, the order
    // line has 4 units fewer served, the order is open again and the 4 units
    // are back with a movement of +4; the footer follows the lines left.
    void deletingAServedLine() {
        AddOrder(5, 0, kFirm, "A0001");
        Connexio.execute("UPDATE COMANDACAP SET ESTAT_CC = -1 WHERE NUMALB_CC = 5");
        addOrderLine(5, 1, "CADIRA", 10, 4);
        addNote(1);
        addLine(1, 1, "CADIRA", 4, 5, 1);
        addLine(1, 2, "VAR", 1);
        Connexio.execute("UPDATE STOCK SET UNIDADES_ST = 6 WHERE ALMACEN_ST = 'M1'");
        open(1);
        ScriptedDialogs boxes;
        DeleteLine(editor(), boxes, 0);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("Segur d'esborrar la línia 1 ?"));
        QCOMPARE(storedLines(1), QStringList{"2|VAR|1.00|21.00|10.00|12.10|0|0"});
        QCOMPARE(served(5, 1), QString("0.00"));
        QCOMPARE(orderState(5), 0);
        QCOMPARE(StoredStock("CADIRA", "M1").toDouble(), 10.0);
        QCOMPARE(StoredMovements(), QStringList{"AC|M1|1|4"});
        QCOMPARE(storedFooter(1), QStringList{"GN|21.00|10.00|2.10|12.10"});
        QCOMPARE(box("TXT_IMPORT_AC")->text(), QString("12,10"));
        QCOMPARE(editor()->RecordsetLinies()->recordCount(), 1);
        QVERIFY(!TransaccioOberta());
    }

    // The question is answered while no transaction is open, in the user's
    // language; Cancel deletes nothing but the footer is rebuilt.
    void theQuestion_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("question");
        QTest::newRow("Catalan") << 0 << "Segur d'esborrar la línia 2 ?";
        QTest::newRow("Spanish") << 1 << "¿Seguro de eliminar la línea 2 ?";
        QTest::newRow("English") << 2 << "Are you sure to delete line 2 ?";
    }
    void theQuestion() {
        QFETCH(int, language);
        QFETCH(QString, question);
        addNote(1);
        addLine(1, 1, "VAR", 1);
        addLine(1, 2, "CADIRA", 2);
        // A stale footer row that the rebuild removes.
        Connexio.execute("INSERT INTO ALBARAPEU (NUMALB_AP, EMPRESA_AP, TIPUS_IVA_AP, "
                         "PORC_IVA_AP, PORC_RE_AP, BASE_AP, IVA_AP, RE_AP, IMPORT_AP) "
                         "VALUES (1, ?, 'RD', 10, 0, 5, 0.5, 0, 5.5)",
                         {kFirm});
        IdiomaActual = language;
        open(1);
        bool openWhenAsked = true;
        dialogs::Message asked;
        dialogs::setResponder([&](const dialogs::Message& message) {
            asked = message;
            openWhenAsked = TransaccioOberta();
            return dialogs::Cancel;
        });
        editor()->RecordsetLinies()->setAbsolutePosition(2);
        QTest::mouseClick(editor()->findChild<QPushButton*>("B_EsborrarLinia"), Qt::LeftButton);
        dialogs::setResponder({});
        QCOMPARE(asked.text, question);
        QCOMPARE(asked.title, QString("Pelvanor"));
        QCOMPARE(asked.buttons, dialogs::Ok | dialogs::Cancel);
        QVERIFY(!openWhenAsked);
        QCOMPARE(storedLines(1).size(), 2);
        QCOMPARE(StoredMovements(), QStringList{});
        QCOMPARE(storedFooter(1), QStringList{"GN|21.00|30.00|6.30|36.30"});
        QCOMPARE(box("TXT_IMPORT_AC")->text(), QString("36,30"));
    }

    // With orders switched off, the quote line converted straight into the
    // note's line is freed and its quote opened again.
    void aLineFromAQuote() {
        Connexio.execute("INSERT INTO PRESSUPOSTCAP (NUMALB_PC, EMPRESA_PC, DATA_PC, ESTAT_PC) "
                         "VALUES (3, ?, '2026-03-01', -1)",
                         {kFirm});
        Connexio.execute("INSERT INTO PRESSUPOSTLIN (NUMALB_PL, EMPRESA_PL, LIN_PL, ARTICLE_PL, "
                         "ESTAT_PL, COMANDA_PL, COMANDA_LIN_PL) VALUES (3, ?, 1, 'VAR', -1, 1, 1), "
                         "(3, ?, 2, 'VAR', -1, 1, 2)",
                         {kFirm, kFirm});
        addNote(1);
        addLine(1, 1, "VAR", 1);
        addLine(1, 2, "VAR", 1);
        Permis_Comandes = "X";
        open(1);
        ScriptedDialogs boxes;
        DeleteLine(editor(), boxes, 0);
        QCOMPARE(storedLines(1).size(), 1);
        const QVector<QVariantList> quoteLines = Connexio.selectRows(
            "SELECT ESTAT_PL, COMANDA_PL, COMANDA_LIN_PL FROM PRESSUPOSTLIN ORDER BY LIN_PL");
        QCOMPARE(quoteLines.at(0), (QVariantList{0, 0, 0}));
        QCOMPARE(quoteLines.at(1).at(0).toInt(), -1);
        QCOMPARE(Connexio.scalar("SELECT ESTAT_PC FROM PRESSUPOSTCAP").toInt(), 0);
    }

    // A change of customer re-prices the lines for the new VAT and surcharge
    // boxes and rebuilds the footer; when a VAT type is missing everything
    // is rolled back, shown once, and the stored lines and footer shown.
    void repricingAfterTheCustomer_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<bool>("noExemptType");
        QTest::addColumn<QStringList>("footer");
        QTest::addColumn<int>("boxes");
        QTest::newRow("VAT and surcharge")
            << "B0002" << false << QStringList{"GN|21.00|30.00|6.30|37.86"} << 0;
        QTest::newRow("no VAT") << "C0003" << false << QStringList{"EX|0.00|30.00|0.00|30.00"} << 0;
        QTest::newRow("no VAT type of 0 %")
            << "C0003" << true << QStringList{"GN|21.00|30.00|6.30|36.30"} << 1;
    }
    void repricingAfterTheCustomer() {
        QFETCH(QString, customer);
        QFETCH(bool, noExemptType);
        QFETCH(QStringList, footer);
        QFETCH(int, boxes);
        if (noExemptType)
            Connexio.execute("DELETE FROM IVAS WHERE PORC_IVA = 0");
        addNote(1);
        addLine(1, 1, "VAR", 1);
        addLine(1, 2, "VAR", 2);
        open(1);
        ScriptedDialogs shown;
        PickCustomer("F_ALBARA;CMB_CLIENT_DESC_AC", customer);
        QCOMPARE(shown.count(), boxes);
        if (boxes)
            QCOMPARE(shown.last().text, QString("13 - Type mismatch"));
        QCOMPARE(storedFooter(1), footer);
        QCOMPARE(editor()->RecordsetPeu()->recordCount(), 1);
    }
};

QTEST_MAIN(TestNovaLiniaAlbara)
#include "tst_novaliniaalbara.moc"
