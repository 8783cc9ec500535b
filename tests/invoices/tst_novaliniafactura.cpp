// Engines: SQLite and PostgreSQL
// The invoice editor's lines: the entry panel writing a line with its footer,
// its stock out and the chain's payment flags, refused afterwards when the
// invoice then does not carry the payments, all of it or nothing; the line
// delete giving the stock back and rebuilding the footer, refused for an
// invoice made from delivery notes.
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/EntradaBloquejada.h"
#include "invoices/F_Factura.h"
#include "platform/db.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "stock/rules/M_Stock.h"
#include "support/DocumentWindows.h"
#include "support/EntryPanel.h"
#include "support/PaymentChains.h"
#include "support/SalesLines.h"
#include "support/ScriptedDialogs.h"
#include "support/StockRows.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace dialogs = platform::dialogs;

namespace {

const QString kNoStock = QStringLiteral("1001 - Operació fallida. No hi ha prou STOCK!");
const QString kNoPayments =
    QStringLiteral("1010 - No es poden afegir línies a una factura que no pot tenir pagaments!");
const QString kFromNotes =
    QStringLiteral("Aquesta Factura conté Albarans, no es poden esborrar línies!!!");

const KindUnderTest kInvoice = Kind(QStringLiteral("F_FACTURA"));

// line|article|units|VAT %|surcharge %|net|gross
QStringList storedLines(int invoice) {
    return StoredRows("SELECT LIN_FL, ARTICLE_FL, UNITATS_FL, PORC_IVA_FL, PORC_RE_FL, "
                      "IMPORT_NET_FL, IMPORT_BRUT_FL FROM FACTURALIN WHERE NUMALB_FL = ? AND "
                      "EMPRESA_FL = ? ORDER BY LIN_FL",
                      {invoice, kFirm}, 2);
}

// code|VAT %|surcharge %|base|VAT|surcharge|total
QStringList storedFooter(int invoice) {
    return StoredRows("SELECT TIPUS_IVA_FP, PORC_IVA_FP, PORC_RE_FP, BASE_FP, IVA_FP, RE_FP, "
                      "IMPORT_FP FROM FACTURAPEU WHERE NUMALB_FP = ? AND EMPRESA_FP = ? "
                      "ORDER BY PORC_IVA_FP",
                      {invoice, kFirm}, 1);
}

// A footer row of a VAT % that no line of the invoice has, on a base of 5.
void addStaleFooterRow(int invoice, double vat = 10) {
    Connexio.execute("INSERT INTO FACTURAPEU (NUMALB_FP, EMPRESA_FP, TIPUS_IVA_FP, PORC_IVA_FP, "
                     "PORC_RE_FP, BASE_FP, IVA_FP, RE_FP, IMPORT_FP) "
                     "VALUES (?, ?, 'OL', ?, 0, 5, ?, 0, ?)",
                     {invoice, kFirm, vat, 0.05 * vat, 5 + 0.05 * vat});
}

F_Factura* editor() {
    return qobject_cast<F_Factura*>(FormulariObert("F_Factura"));
}

QLineEdit* box(const char* name) {
    return ControlOf<QLineEdit>("F_Factura", name);
}

QCheckBox* flagBox() {
    return ControlOf<QCheckBox>("F_Factura", "CHK_PAGAMENT_FC");
}

void clickDelete() {
    QTest::mouseClick(ControlOf<QPushButton>("F_Factura", "B_EsborrarLinia"), Qt::LeftButton);
}

} // namespace

class TestNovaLiniaFactura : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

    static void open(int number) {
        OpenEditor<F_Factura>("F", number, QStringLiteral("F_FACTURESM;EDIT"));
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        AddEditorCustomers();
        // Chairs kept in a warehouse that refuses negative stock, 10 of them;
        // a service that keeps none.
        AddWarehouse("M1", false);
        AddStockArticle("CADIRA", "GN", 40, 20, "M1");
        AddStockArticle("SERVEI", "RD", 0, 0, {});
        SetStock("CADIRA", "M1", 10);
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    // Cost 40 with 20 % off its list price: 50 net. The line, its footer
    // row, the units out of the article's own warehouse with a movement "F"
    // of the invoice, and the invoice, alone in its chain, carrying the
    // payments. The footer row of a percentage no line has goes.
    void aLineIsWritten_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QStringList>("movements");
        QTest::addColumn<double>("stock");
        QTest::addColumn<QString>("total");
        QTest::addColumn<double>("margin"); // %
        QTest::newRow("VAT") << "A0001"
                             << "CADIRA"
                             << "1|CADIRA|3.00|21.00|0.00|150.00|181.50"
                             << "GN|21.00|0.00|150.00|31.50|0.00|181.50" << QStringList{"F|M1|1|-3"}
                             << 7.0 << "181,50" << 25.0;
        QTest::newRow("VAT and surcharge") << "B0002"
                                           << "CADIRA"
                                           << "1|CADIRA|3.00|21.00|5.20|150.00|189.30"
                                           << "GN|21.00|5.20|150.00|31.50|7.80|189.30"
                                           << QStringList{"F|M1|1|-3"} << 7.0 << "189,30" << 25.0;
        QTest::newRow("a service moves no stock")
            << "A0001"
            << "SERVEI"
            << "1|SERVEI|3.00|10.00|0.00|0.00|0.00"
            << "RD|10.00|0.00|0.00|0.00|0.00|0.00" << QStringList{} << 10.0 << "0,00" << 0.0;
    }
    void aLineIsWritten() {
        QFETCH(QString, customer);
        QFETCH(QString, article);
        QFETCH(QString, line);
        QFETCH(QString, footer);
        QFETCH(QStringList, movements);
        QFETCH(double, stock);
        QFETCH(QString, total);
        QFETCH(double, margin);
        AddDocument(kInvoice, 1, customer);
        addStaleFooterRow(1, 4);
        open(1);
        QCOMPARE(FocusedWidget(), box("TXT_ARTICLE_FL"));
        // The margin travels to the line without being shown.
        QVERIFY(box("TXT_PORC_MARGE_FL")->isHidden());
        QVERIFY(ControlOf("F_Factura", "L_PORC_MARGE_FL")->isHidden());
        QVERIFY(!flagBox()->isChecked());
        ScriptedDialogs boxes;
        EnterLine(editor(), article, "3");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(storedLines(1), QStringList{line});
        QCOMPARE(LineValue(kInvoice, 1, 1, "PORC_MARGE").toDouble(), margin);
        QCOMPARE(storedFooter(1), QStringList{footer});
        QCOMPARE(StoredMovements(), movements);
        QCOMPARE(StoredStock("CADIRA", "M1").toDouble(), stock);
        QCOMPARE(StoredFlag("F", 1).toInt(), -1);
        QVERIFY(flagBox()->isChecked());
        QCOMPARE(box("TXT_IMPORT_FC")->text(), total);
        QCOMPARE(editor()->RecordsetLinies()->recordCount(), 1);
        QCOMPARE(editor()->RecordsetPeu()->recordCount(), 1);
        QCOMPARE(box("TXT_ARTICLE_FL")->text(), QString());
        QTRY_COMPARE(FocusedWidget(), box("TXT_ARTICLE_FL"));
        QVERIFY(!ControlOf("F_Factura", "CMB_CLIENT_DESC_FC")->isEnabled());
        QVERIFY(!EntradaBloquejada());
        QVERIFY(!TransaccioOberta());
        // The header save on closing stores the total the footer gave.
        CloseNow(editor());
        QCOMPARE(QString::number(HeaderValue(kInvoice, 1, "IMPORT").toDouble(), 'f', 2),
                 QString(total).replace(',', '.'));
    }

    // Units that take the article below its minimum in its own warehouse:
    // the stock engine's warning, with input free, is no failure; the line,
    // its footer, its movement and the flags stay written and input stays
    // free.
    void aLineBelowTheMinimumIsWritten() {
        Connexio.execute("UPDATE ARTICLES SET STOCK_MINIM_ART = 8 WHERE CODI_ART = 'CADIRA'");
        AddDocument(kInvoice, 1, "A0001");
        open(1);
        QList<dialogs::Message> shown;
        bool blockedAtBox = true;
        dialogs::setResponder([&](const dialogs::Message& message) {
            shown << message;
            blockedAtBox = EntradaBloquejada();
            return dialogs::Ok;
        });
        EnterLine(editor(), "CADIRA", "3");
        dialogs::setResponder({});
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.last().text, QString("CADIRA: Article sota mínims."));
        QCOMPARE(shown.last().title, QString("Pelvanor"));
        QCOMPARE(shown.last().buttons, dialogs::Ok);
        QCOMPARE(shown.last().icon, dialogs::Icon::Critical);
        QVERIFY(!blockedAtBox);
        QCOMPARE(storedLines(1), QStringList{"1|CADIRA|3.00|21.00|0.00|150.00|181.50"});
        QCOMPARE(storedFooter(1), QStringList{"GN|21.00|0.00|150.00|31.50|0.00|181.50"});
        QCOMPARE(StoredMovements(), QStringList{"F|M1|1|-3"});
        QCOMPARE(StoredStock("CADIRA", "M1").toDouble(), 7.0);
        QCOMPARE(StoredFlag("F", 1).toInt(), -1);
        QCOMPARE(box("TXT_IMPORT_FC")->text(), QString("181,50"));
        QCOMPARE(editor()->RecordsetLinies()->recordCount(), 1);
        QVERIFY(!EntradaBloquejada());
        QVERIFY(!TransaccioOberta());
    }

    // "..." opens the article picker for the invoice's article box.
    void theArticlePicker() {
        AddDocument(kInvoice, 1);
        open(1);
        QTest::mouseClick(ControlOf<QPushButton>("F_Factura", "B_ARTICLESM"), Qt::LeftButton);
        QVERIFY(FormulariObert("F_ArticlesMCS"));
        QCOMPARE(ContextSeleccio, QString("F_FACTURA;ARTICLE_FL"));
    }

    // The units are read before the article: units that are no number keep
    // the focus even with no article; a number with no article writes
    // nothing and the panel starts again.
    void unitsComeBeforeTheArticle_data() {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("units");
        QTest::addColumn<bool>("kept");
        QTest::newRow("letters, no article") << ""
                                             << "tres" << true;
        QTest::newRow("letters with an article") << "CADIRA"
                                                 << "tres" << true;
        QTest::newRow("a number, no article") << ""
                                              << "3" << false;
    }
    void unitsComeBeforeTheArticle() {
        QFETCH(QString, article);
        QFETCH(QString, units);
        QFETCH(bool, kept);
        AddDocument(kInvoice, 1);
        open(1);
        ScriptedDialogs boxes;
        if (!article.isEmpty())
            TypeAndLeave(box("TXT_ARTICLE_FL"), article);
        TypeAndLeave(box("TXT_UNITATS_FL"), units);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(storedLines(1), QStringList{});
        QCOMPARE(StoredMovements(), QStringList{});
        if (kept) {
            QCOMPARE(FocusedWidget(), box("TXT_UNITATS_FL"));
            QCOMPARE(box("TXT_UNITATS_FL")->text(), units);
            return;
        }
        QCOMPARE(box("TXT_UNITATS_FL")->text(), QString("1"));
        QTRY_COMPARE(FocusedWidget(), box("TXT_ARTICLE_FL"));
    }

    // A line refused after it was written: the invoice does not carry the
    // payments once its chain's flags are settled (a delivery note put into
    // it meanwhile has payments and keeps them), or the stock refuses the
    // units. One box, input free before it, and nothing of the line left:
    // row, footer, stock, movement, flags; the window shows the stored
    // lines, footer, total and payment flag, and the next header save keeps
    // them.
    void aRefusedLineLeavesEverythingAsBefore_data() {
        QTest::addColumn<bool>("paidNote");
        QTest::addColumn<QString>("units");
        QTest::addColumn<QString>("text");
        QTest::newRow("the invoice may not carry the payments") << true << "2" << kNoPayments;
        QTest::newRow("not enough stock") << false << "11" << kNoStock;
    }
    void aRefusedLineLeavesEverythingAsBefore() {
        QFETCH(bool, paidNote);
        QFETCH(QString, units);
        QFETCH(QString, text);
        AddDocument(kInvoice, 1);
        AddLine(kInvoice, 1, 1, "VAR", 1, 10);
        open(1);
        if (paidNote) {
            AddNote(10, -1, "1", kFirm, "A0001");
            AddPayment("A", 10, 5, "A0001");
        }
        const QStringList lines = storedLines(1);
        const QStringList footer = storedFooter(1);
        QList<dialogs::Message> shown;
        bool blockedAtBox = false;
        bool openAtBox = false;
        dialogs::setResponder([&](const dialogs::Message& message) {
            shown << message;
            blockedAtBox = blockedAtBox || EntradaBloquejada();
            openAtBox = openAtBox || TransaccioOberta();
            return dialogs::Ok;
        });
        EnterLine(editor(), "CADIRA", units);
        dialogs::setResponder({});
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.last().text, text);
        QCOMPARE(shown.last().icon, dialogs::Icon::Critical);
        QCOMPARE(shown.last().buttons, dialogs::Ok);
        QCOMPARE(shown.last().title, QString("Pelvanor"));
        QVERIFY(!blockedAtBox);
        if (paidNote)
            QVERIFY(!openAtBox);
        QCOMPARE(storedLines(1), lines);
        QCOMPARE(storedFooter(1), footer);
        QCOMPARE(StoredStock("CADIRA", "M1").toDouble(), 10.0);
        QCOMPARE(StoredMovements(), QStringList{});
        QCOMPARE(StoredFlag("F", 1).toInt(), 0);
        if (paidNote)
            QCOMPARE(StoredFlag("A", 10).toInt(), -1);
        QCOMPARE(editor()->RecordsetLinies()->recordCount(), 1);
        QCOMPARE(editor()->RecordsetPeu()->recordCount(), 1);
        QCOMPARE(box("TXT_IMPORT_FC")->text(), QString("12,10"));
        QVERIFY(!flagBox()->isChecked());
        QCOMPARE(box("TXT_ARTICLE_FL")->text(), QString());
        QVERIFY(!EntradaBloquejada());
        QVERIFY(!TransaccioOberta());
        box("TXT_OBSR_FC")->setText("Després");
        editor()->DesarCapcalera();
        QCOMPARE(HeaderValue(kInvoice, 1, "OBSR").toString(), QString("Després"));
        QCOMPARE(HeaderValue(kInvoice, 1, "IMPORT").toDouble(), 12.1);
        QCOMPARE(StoredFlag("F", 1).toInt(), 0);
    }

    // The question comes while no transaction is open. OK gives the 3 chairs
    // back with a movement of +3 and deletes the line; Cancel deletes
    // nothing. Either way the footer is built again from the lines left (the
    // row of a percentage no line has goes) and the chain's flags settled.
    void deletingALine_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<double>("stock");
        QTest::addColumn<QStringList>("movements");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QString>("total");
        QTest::newRow("OK") << int(dialogs::Ok) << QStringList{"2|VAR|1.00|21.00|0.00|10.00|12.10"}
                            << 10.0 << QStringList{"F|M1|1|3"}
                            << "GN|21.00|0.00|10.00|2.10|0.00|12.10"
                            << "12,10";
        QTest::newRow("Cancel") << int(dialogs::Cancel)
                                << QStringList{"1|CADIRA|3.00|21.00|0.00|150.00|181.50",
                                               "2|VAR|1.00|21.00|0.00|10.00|12.10"}
                                << 7.0 << QStringList{} << "GN|21.00|0.00|160.00|33.60|0.00|193.60"
                                << "193,60";
    }
    void deletingALine() {
        QFETCH(int, answer);
        QFETCH(QStringList, lines);
        QFETCH(double, stock);
        QFETCH(QStringList, movements);
        QFETCH(QString, footer);
        QFETCH(QString, total);
        AddDocument(kInvoice, 1);
        AddLine(kInvoice, 1, 1, "CADIRA", 3, 50);
        AddLine(kInvoice, 1, 2, "VAR", 1, 10);
        addStaleFooterRow(1);
        Connexio.execute("UPDATE STOCK SET UNIDADES_ST = 7 WHERE CODI_ART_ST = 'CADIRA'");
        open(1);
        dialogs::Message asked;
        bool openWhenAsked = true;
        dialogs::setResponder([&](const dialogs::Message& message) {
            asked = message;
            openWhenAsked = TransaccioOberta();
            return dialogs::Button(answer);
        });
        editor()->RecordsetLinies()->setAbsolutePosition(1);
        clickDelete();
        dialogs::setResponder({});
        QCOMPARE(asked.text, QString("Segur d'esborrar la línia 1 ?"));
        QCOMPARE(asked.title, QString("Pelvanor"));
        QCOMPARE(asked.buttons, dialogs::Ok | dialogs::Cancel);
        QVERIFY(!openWhenAsked);
        QCOMPARE(storedLines(1), lines);
        QCOMPARE(StoredStock("CADIRA", "M1").toDouble(), stock);
        QCOMPARE(StoredMovements(), movements);
        QCOMPARE(storedFooter(1), QStringList{footer});
        QCOMPARE(box("TXT_IMPORT_FC")->text(), total);
        QCOMPARE(editor()->RecordsetLinies()->recordCount(), lines.size());
        QCOMPARE(editor()->RecordsetPeu()->recordCount(), 1);
        QCOMPARE(StoredFlag("F", 1).toInt(), -1);
        QVERIFY(flagBox()->isChecked());
        QVERIFY(!TransaccioOberta());
    }

    // An invoice made from delivery notes keeps its lines: one box, in
    // Catalan whatever the language, and no question.
    void anInvoiceFromNotesKeepsItsLines_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("Catalan") << 0;
        QTest::newRow("Spanish") << 1;
        QTest::newRow("English") << 2;
    }
    void anInvoiceFromNotesKeepsItsLines() {
        QFETCH(int, language);
        AddDocument(kInvoice, 4);
        AddLine(kInvoice, 4, 1, "CADIRA", 3, 50);
        AddNote(3, 0, "4", kFirm, "A0001");
        IdiomaActual = language;
        open(4);
        const QStringList footer = storedFooter(4);
        ScriptedDialogs boxes;
        clickDelete();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, kFromNotes);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(boxes.last().buttons, dialogs::Ok);
        QCOMPARE(storedLines(4).size(), 1);
        QCOMPARE(storedFooter(4), footer);
        QCOMPARE(StoredMovements(), QStringList{});
        QCOMPARE(StoredStock("CADIRA", "M1").toDouble(), 10.0);
    }

    // An invoice of typed lines whose customer changes through the customer
    // picker: its lines re-priced for the new customer's surcharge, its
    // footer built again, in the header the new total.
    void repricingAfterTheCustomer() {
        AddDocument(kInvoice, 1);
        AddLine(kInvoice, 1, 1, "CADIRA", 3, 50);
        AddLine(kInvoice, 1, 2, "VAR", 1, 10);
        open(1);
        QVERIFY(ControlOf("F_Factura", "B_CLIENT")->isEnabled());
        ScriptedDialogs boxes;
        PickCustomer("F_FACTURA;CMB_CLIENT_DESC_FC", "B0002");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(storedLines(1), (QStringList{"1|CADIRA|3.00|21.00|5.20|150.00|189.30",
                                              "2|VAR|1.00|21.00|5.20|10.00|12.62"}));
        QCOMPARE(storedFooter(1), QStringList{"GN|21.00|5.20|160.00|33.60|8.32|201.92"});
        QCOMPARE(box("TXT_IMPORT_FC")->text(), QString("201,92"));
        QCOMPARE(HeaderValue(kInvoice, 1, "CLIENT").toString(), QString("B0002"));
        QCOMPARE(HeaderValue(kInvoice, 1, "RE").toInt(), -1);
    }
};

QTEST_MAIN(TestNovaLiniaFactura)
#include "tst_novaliniafactura.moc"
