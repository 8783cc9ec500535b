// Engines: SQLite and PostgreSQL
// Typing lines into a purchase note: the entry panel's article look-up and
// pricing, the line written with its footer, stock movement and last cost in
// one transaction, and a failure that leaves nothing behind.
#include "catalogue/F_ArticlesMCS.h"
#include "core/Bloquejos.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/Control_Interface.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "purchases/F_AlbCompra.h"
#include "purchases/rules/M_AlbCompres.h"
#include "support/PurchaseDesk.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <memory>

namespace dialogs = platform::dialogs;

namespace {

const QString& kFirm = PurchaseDesk::kFirm;

QVariant scalar(const QString& sql, const QVariantList& values = {}) {
    return Connexio.scalar(sql, values);
}

int count(const char* table) {
    return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

double stock(const char* article) {
    return scalar("SELECT UNIDADES_ST FROM STOCK WHERE EMPRESA_ST = ? AND CODI_ART_ST = ? AND "
                  "ALMACEN_ST = 'M1'",
                  {kFirm, article})
        .toDouble();
}

double lastCost(const char* article) {
    return scalar("SELECT ULTIM_COST_ART FROM ARTICLES WHERE CODI_ART = ?", {article}).toDouble();
}

// Types into the box and leaves it with Tab, as the user does.
void typeAndLeave(QLineEdit* box, const QString& text) {
    TypeInto(box, text);
    QTest::qWait(0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::qWait(0);
}

} // namespace

class TestLiniesAlbCompra : public QObject {
    Q_OBJECT
    std::unique_ptr<PurchaseDesk> desk_;
    F_AlbCompra* window_ = nullptr;

    // Note 1 of supplier P1, VAT ticked and surcharge as asked, open in its
    // window under its lock.
    F_AlbCompra* open(bool surcharge = false) {
        window_ = PurchaseDesk::OpenNote(PurchaseDesk::AddNote(true, surcharge));
        return window_;
    }
    QLineEdit* box(const char* name) { return window_->findChild<QLineEdit*>(name); }
    // A line typed as the user does: article, description when given, cost
    // when given, units; leaving the units writes it.
    void enter(const QString& article, const QString& cost, const QString& units,
               const QString& description = {}) {
        typeAndLeave(box("TXT_ARTICLE_ACL"), article);
        if (!description.isEmpty())
            TypeInto(box("TXT_DESCRIPCIO_ACL"), description);
        if (!cost.isEmpty())
            typeAndLeave(box("TXT_COST_ACL"), cost);
        typeAndLeave(box("TXT_UNITATS_ACL"), units);
    }
    QString stored(const char* column, int line = 1) {
        return scalar(QStringLiteral("SELECT %1 FROM ALBCOMPRALIN WHERE LIN_ACL = ?").arg(column),
                      {line})
            .toString();
    }

    void deleteLine(int line, dialogs::Button answer = dialogs::Ok) {
        platform::Recordset* rs = window_->RsAlbCompraLin();
        rs->moveFirst();
        while (!rs->eof() && rs->value("LIN_ACL").toInt() != line)
            rs->moveNext();
        QVERIFY(!rs->eof());
        boxes_->answer(answer);
        QTest::mouseClick(window_->findChild<QPushButton*>("B_EsborrarLinia"), Qt::LeftButton);
    }
    QStringList footerCodes() {
        QStringList codes;
        platform::Recordset* rs = window_->RsAlbCompraPeu();
        for (int row = 0; row < rs->recordCount(); ++row)
            codes << rs->valueAt(row, rs->fieldIndex("TIPUS_IVA_ACP")).toString();
        return codes;
    }
    std::unique_ptr<ScriptedDialogs> boxes_;

private slots:
    void init() {
        desk_ = std::make_unique<PurchaseDesk>();
        Connexio.execute("INSERT INTO ALMACENES (CODI_ALM, DESC_ALM, STOCK_NEG_ALM) VALUES "
                         "('M1', 'Central', 0)");
        Connexio.execute(
            "INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, COST_ART, ULTIM_COST_ART, "
            "MARGE_ART, DESCOMPTE_ART, STOCK_ART, STOCK_MINIM_ART, MAGATZEM_ART, ACTIU_ART) "
            "VALUES ('A1', 'Cargol', 'GN', 12.345, 1, 0, 0, -1, 0, 'M1', -1), "
            "('A2', 'Femella', 'RD', 4, 1, 25, 20, 0, 0, NULL, -1), "
            "('A3', 'Rosca', 'ZZ', 2, 1, 0, 0, 0, 0, NULL, -1)");
    }
    void cleanup() {
        boxes_.reset();
        desk_.reset();
        window_ = nullptr;
    }

    // Cost 12.345 x 3: net 37.04, gross 44.82 at 21 %; the goods come into
    // the article's warehouse with a movement "C" of the note, the cost is the
    // article's last cost, the footer and total follow, the panel is empty
    // again and the header is locked.
    void aLineIsWritten() {
        open();
        ScriptedDialogs boxes;
        typeAndLeave(box("TXT_ARTICLE_ACL"), "A1");
        QCOMPARE(box("TXT_DESCRIPCIO_ACL")->text(), QString("Cargol"));
        QCOMPARE(box("TXT_COST_ACL")->text(), QString("12,345"));
        QCOMPARE(box("TXT_DTE_ART")->text(), QString("0,00000"));
        typeAndLeave(box("TXT_COST_ACL"), "12,345");
        typeAndLeave(box("TXT_UNITATS_ACL"), "3");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(count("ALBCOMPRALIN"), 1);
        QCOMPARE(stored("LIN_ACL"), QString("1"));
        QCOMPARE(stored("DESCRIPCIO_ACL"), QString("Cargol"));
        QCOMPARE(stored("COST_ACL").toDouble(), 12.345);
        QCOMPARE(stored("UNITATS_ACL").toDouble(), 3.0);
        QCOMPARE(stored("IMPORT_NET_ACL").toDouble(), 37.04);
        QCOMPARE(stored("IMPORT_BRUT_ACL").toDouble(), 44.82);
        QCOMPARE(stored("PORC_IVA_ACL").toDouble(), 21.0);
        QCOMPARE(stored("PORC_RE_ACL").toDouble(), 0.0);
        QCOMPARE(stock("A1"), 3.0);
        QCOMPARE(scalar("SELECT TIPO_MOV || ' ' || DOCUMENTO_MOV || ' ' || ALMACEN_MOV FROM "
                        "MOVIMIENTOS WHERE ARTICULO_MOV = 'A1'")
                     .toString(),
                 QString("C 1 M1"));
        QCOMPARE(scalar("SELECT UNIDADES_MOV FROM MOVIMIENTOS").toDouble(), 3.0);
        QCOMPARE(lastCost("A1"), 12.345);
        QCOMPARE(scalar("SELECT BASE_ACP FROM ALBCOMPRAPEU WHERE TIPUS_IVA_ACP = 'GN'").toDouble(),
                 37.04);
        QCOMPARE(box("TXT_IMPORT_ACC")->text(), QString("44,82"));
        QCOMPARE(window_->RsAlbCompraLin()->recordCount(), 1);
        QCOMPARE(window_->RsAlbCompraPeu()->recordCount(), 1);
        QTRY_VERIFY(box("TXT_ARTICLE_ACL")->hasFocus());
        QCOMPARE(box("TXT_ARTICLE_ACL")->text(), QString());
        QCOMPARE(box("TXT_COST_ACL")->text(), QString("0"));
        QCOMPARE(box("TXT_UNITATS_ACL")->text(), QString("1"));
        for (const char* fixed : {"TXT_NUMALB_ACC", "CMB_PROVEIDOR_ACC", "B_PROVEIDOR",
                                  "CHK_IVA_ACC", "CHK_RE_ACC", "DT_DATA_ACC"})
            QVERIFY2(!window_->findChild<QWidget*>(fixed)->isEnabled(), fixed);
        // The next line takes the next number; closing stores the total.
        enter("A1", "", "1");
        QCOMPARE(stored("LIN_ACL", 2), QString("2"));
        QCOMPARE(stock("A1"), 4.0);
        CloseNow(window_);
        QCOMPARE(scalar("SELECT IMPORT_ACC FROM ALBCOMPRACAP").toDouble(), 44.82 + 14.94);
    }

    // A note opened without a supplier shows no entry panel, whatever the user
    // does with its header; and the line write itself refuses such a note,
    // so no path stores a line, its stock or its cost. Once a supplier is
    // chosen the panel shows.
    void withoutASupplierNoLine_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("the supplier's arrow clicked") << "arrow";
        QTest::newRow("Escape in the supplier combo") << "escape";
        QTest::newRow("the number changed") << "number";
        QTest::newRow("the date changed") << "date";
    }
    void withoutASupplierNoLine() {
        QFETCH(QString, path);
        const QString number = Crear_AlbCompra();
        window_ = PurchaseDesk::OpenNote(number);
        auto* panel = window_->findChild<QWidget*>("FR_NOVA");
        auto* supplier = window_->findChild<platform::DataCombo*>("CMB_PROVEIDOR_ACC");
        QVERIFY(panel->isHidden());
        ScriptedDialogs boxes;
        if (path == "arrow") {
            QTest::mouseClick(supplier, Qt::LeftButton, {},
                              QPoint(supplier->width() - 6, supplier->height() / 2));
            QTRY_VERIFY(QApplication::activePopupWidget());
            // Escape goes where the keyboard is: the open list.
            QWidget* popup = QApplication::activePopupWidget();
            QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activePopupWidget());
            // The test platform leaves the closed list the active window.
            window_->window()->activateWindow();
            QTRY_VERIFY(window_->window()->isActiveWindow());
            QTest::mouseClick(box("TXT_OBSR_ACC"), Qt::LeftButton);
        } else if (path == "escape") {
            supplier->setFocus();
            QTRY_VERIFY(supplier->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTest::mouseClick(box("TXT_OBSR_ACC"), Qt::LeftButton);
        } else if (path == "number") {
            box("TXT_NUMALB_ACC")->setFocus();
            box("TXT_NUMALB_ACC")->selectAll();
            QTest::keyClicks(box("TXT_NUMALB_ACC"), "C-7");
            QTest::mouseClick(box("TXT_OBSR_ACC"), Qt::LeftButton);
            QCOMPARE(window_->NumAlbAnterior(), QString("C-7"));
        } else {
            auto* date = window_->findChild<QDateEdit*>("DT_DATA_ACC");
            date->setFocus();
            date->setDate(date->date().addDays(-1));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTest::qWait(0);
        QCOMPARE(boxes.count(), 0);
        QVERIFY(panel->isHidden());
        window_->B_Actualitzacio();
        QVERIFY(panel->isHidden());

        LiniaAlbCompra l;
        l.article = "A1";
        l.cost = 2;
        l.unitats = 3;
        l.porcIva = 21;
        try {
            Transaccio transaccio;
            EscriureLinia_AlbCompra(window_->NumAlbAnterior(), kFirm, l);
            transaccio.commit();
            QFAIL("a line was written without a supplier");
        } catch (const platform::AppError& error) {
            QCOMPARE(error.number(), 1010);
            QCOMPARE(error.description(),
                     QString("Un albarà de compra sense proveïdor no pren línies!"));
        }
        QCOMPARE(count("ALBCOMPRALIN"), 0);
        QCOMPARE(count("MOVIMIENTOS"), 0);
        QCOMPARE(count("STOCK"), 0);
        QCOMPARE(lastCost("A1"), 1.0);

        // A supplier chosen and left: the panel shows and takes lines.
        supplier->setFocus();
        QTRY_VERIFY(supplier->hasFocus());
        supplier->setBoundValue("P1");
        QTest::mouseClick(box("TXT_OBSR_ACC"), Qt::LeftButton);
        QTest::qWait(0);
        QCOMPARE(box("TXT_PROVEIDOR_ACC")->text(), QString("P1"));
        QVERIFY(!panel->isHidden());
        enter("A1", "2", "3");
        QCOMPARE(count("ALBCOMPRALIN"), 1);
        QCOMPARE(stock("A1"), 3.0);
    }

    // The cost prices the sale side: the list price whose article discount
    // gives the cost, its gross price, and the margin; the line keeps them.
    void theCostPricesTheLine() {
        open(true);
        typeAndLeave(box("TXT_ARTICLE_ACL"), "A2");
        QCOMPARE(box("TXT_PORC_MARGE_ACL")->text(), QString("25,00000"));
        QCOMPARE(box("TXT_DTE_ART")->text(), QString("20,00000"));
        typeAndLeave(box("TXT_COST_ACL"), "10");
        QCOMPARE(box("TXT_PREU_UNITARI_ACL")->text(), QString("12,50"));
        // 12.50 + 1.25 VAT + 0.18 surcharge.
        QCOMPARE(box("TXT_PVP_ACL")->text(), QString("13,93"));
        QCOMPARE(box("TXT_DESCOMPTE_ACL")->text(), QString("0,00000"));
        QCOMPARE(box("TXT_PORC_MARGE_ACL")->text(), QString("25,00000"));
        typeAndLeave(box("TXT_UNITATS_ACL"), "2");
        QCOMPARE(stored("PREU_UNITARI_ACL").toDouble(), 12.5);
        QCOMPARE(stored("PVP_ACL").toDouble(), 13.93);
        QCOMPARE(stored("PORC_MARGE_ACL").toDouble(), 25.0);
        QCOMPARE(stored("MARGE_ACL").toDouble(), 5.0);
        QCOMPARE(stored("PORC_RE_ACL").toDouble(), 1.4);
        // 20.00 + 2.00 + 0.28: an article that keeps no stock moves none.
        QCOMPARE(stored("IMPORT_BRUT_ACL").toDouble(), 22.28);
        QCOMPARE(count("STOCK") + count("MOVIMIENTOS"), 0);
        QCOMPARE(lastCost("A2"), 10.0);
    }

    // "VAR" is a line of free text: no stock, no last cost; "var" is an
    // article code like any other, and a code of no article keeps the focus
    // until Escape empties the panel.
    void freeTextAndUnknownCodes() {
        open();
        ScriptedDialogs boxes;
        enter("VAR", "7,5", "2", "Pintura");
        QCOMPARE(stored("ARTICLE_ACL"), QString("VAR"));
        QCOMPARE(stored("DESCRIPCIO_ACL"), QString("Pintura"));
        QCOMPARE(stored("IMPORT_NET_ACL").toDouble(), 15.0);
        QCOMPARE(stored("IMPORT_BRUT_ACL").toDouble(), 18.15);
        QCOMPARE(count("STOCK") + count("MOVIMIENTOS"), 0);
        QCOMPARE(lastCost("A1") + lastCost("A2"), 2.0);
        for (const char* code : {"var", "CAP"}) {
            QTRY_VERIFY(box("TXT_ARTICLE_ACL")->hasFocus());
            typeAndLeave(box("TXT_ARTICLE_ACL"), code);
            QCOMPARE(box("TXT_DESCRIPCIO_ACL")->text(), QString("???"));
            QVERIFY(box("TXT_ARTICLE_ACL")->hasFocus());
            QCOMPARE(box("TXT_ARTICLE_ACL")->text(), QString(code));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QCOMPARE(box("TXT_ARTICLE_ACL")->text(), QString());
            QCOMPARE(box("TXT_DESCRIPCIO_ACL")->text(), QString());
        }
        // Units left without an article write nothing.
        typeAndLeave(box("TXT_UNITATS_ACL"), "4");
        QCOMPARE(count("ALBCOMPRALIN"), 1);
        QCOMPARE(box("TXT_UNITATS_ACL")->text(), QString("1"));
        // Units that are no number keep the focus.
        typeAndLeave(box("TXT_ARTICLE_ACL"), "A1");
        typeAndLeave(box("TXT_UNITATS_ACL"), "tres");
        QVERIFY(box("TXT_UNITATS_ACL")->hasFocus());
        QCOMPARE(count("ALBCOMPRALIN"), 1);
        QCOMPARE(boxes.count() ? boxes.last().text : QString(), QString());
    }

    // Negative units that the warehouse cannot give: one box, nothing of the
    // line written, and the window shows the stored footer and total.
    void aStockRefusalLeavesNothing() {
        open();
        enter("A1", "10", "2");
        QCOMPARE(box("TXT_IMPORT_ACC")->text(), QString("24,20"));
        ScriptedDialogs boxes;
        enter("A1", "10", "-5");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("1001 - Operació fallida. No hi ha prou STOCK!"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(count("ALBCOMPRALIN"), 1);
        QCOMPARE(count("MOVIMIENTOS"), 1);
        QCOMPARE(stock("A1"), 2.0);
        QCOMPARE(scalar("SELECT BASE_ACP FROM ALBCOMPRAPEU").toDouble(), 20.0);
        QCOMPARE(box("TXT_IMPORT_ACC")->text(), QString("24,20"));
        QCOMPARE(window_->RsAlbCompraLin()->recordCount(), 1);
        QCOMPARE(window_->RsAlbCompraPeu()->value("BASE_ACP").toDouble(), 20.0);
        QCOMPARE(box("TXT_ARTICLE_ACL")->text(), QString());
        // The window goes on: the next line is written.
        boxes.clear();
        enter("A1", "10", "-2");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(count("ALBCOMPRALIN"), 2);
        QCOMPARE(box("TXT_IMPORT_ACC")->text(), QString("0,00"));
    }

    // An article whose VAT type does not exist: pricing says so in the
    // window's error box and lets the field go; the write fails through its
    // failure path with one box and writes nothing.
    void aVatTypeThatDoesNotExist() {
        open();
        typeAndLeave(box("TXT_ARTICLE_ACL"), "A3");
        ScriptedDialogs boxes;
        typeAndLeave(box("TXT_COST_ACL"), "3");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("13 - Type mismatch"));
        QVERIFY(box("TXT_UNITATS_ACL")->hasFocus());
        boxes.clear();
        typeAndLeave(box("TXT_UNITATS_ACL"), "1");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("13 - Type mismatch"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(count("ALBCOMPRALIN") + count("ALBCOMPRAPEU"), 0);
        QCOMPARE(lastCost("A3"), 1.0);
    }

    // Leaving the cost ends with the pricing from the discount even when the
    // cost's own pricing failed: the VAT type its box complains of, added at
    // another workstation while the box is up, prices the line once the box
    // is closed, with no second box.
    void theDiscountPricesAfterAFailedCostPricing() {
        open();
        typeAndLeave(box("TXT_ARTICLE_ACL"), "A3");
        QStringList shown;
        dialogs::setResponder([&](const dialogs::Message& message) {
            if (shown.isEmpty())
                desk_->equips().other().execute("INSERT INTO IVAS (CODI_IVA, DESC_IVA, PORC_IVA, "
                                                "RE_IVA) VALUES ('ZZ', 'Zeta', 10, 1)");
            shown << message.text;
            return dialogs::Ok;
        });
        const auto answered = qScopeGuard([] { dialogs::setResponder({}); });
        typeAndLeave(box("TXT_COST_ACL"), "10");
        QCOMPARE(shown, QStringList{"13 - Type mismatch"});
        QCOMPARE(box("TXT_PREU_UNITARI_ACL")->text(), QString("10,00"));
        QCOMPARE(box("TXT_PVP_ACL")->text(), QString("11,00"));
        QCOMPARE(box("TXT_COST_ACL")->text(), QString("10,000"));
        QVERIFY(box("TXT_UNITATS_ACL")->hasFocus());
    }

    // Escape in the cost box empties the panel: the cost, left on the way
    // back to the article, has nothing to price, so the VAT type of no
    // article raises no box.
    void escapeInTheCostPricesNothing() {
        open();
        typeAndLeave(box("TXT_ARTICLE_ACL"), "A3");
        QLineEdit* cost = box("TXT_COST_ACL");
        ScriptedDialogs boxes;
        QTest::mouseClick(cost, Qt::LeftButton);
        QTRY_VERIFY(cost->hasFocus());
        TypeInto(cost, "3");
        QTest::keyClick(cost, Qt::Key_Escape);
        // The cost's leave check runs once the focus has moved.
        QTest::qWait(0);
        QVERIFY(box("TXT_ARTICLE_ACL")->hasFocus());
        QCOMPARE(boxes.count(), 0);
        for (const char* name : {"TXT_COST_ACL", "TXT_PREU_UNITARI_ACL", "TXT_PVP_ACL"})
            QCOMPARE(box(name)->text(), QString("0"));
        QCOMPARE(box("TXT_ARTICLE_ACL")->text(), QString());
    }

    // The question, in the interface language; Cancel changes nothing.
    void deletingALineAsksFirst_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("question");
        QTest::newRow("ca") << 0 << "Segur d'esborrar la línia 1 ?";
        QTest::newRow("es") << 1 << "¿Seguro de eliminar la línea 1 ?";
        QTest::newRow("en") << 2 << "Are you sure to delete line 1 ?";
    }
    void deletingALineAsksFirst() {
        QFETCH(int, language);
        QFETCH(QString, question);
        open();
        enter("A1", "10", "3");
        IdiomaActual = language;
        boxes_ = std::make_unique<ScriptedDialogs>();
        deleteLine(1, dialogs::Cancel);
        IdiomaActual = 0;
        QCOMPARE(boxes_->count(), 1);
        QCOMPARE(boxes_->last().text, question);
        QCOMPARE(boxes_->last().title, QString("Pelvanor"));
        QCOMPARE(boxes_->last().buttons, dialogs::Buttons(dialogs::Ok | dialogs::Cancel));
        QCOMPARE(boxes_->last().icon, dialogs::Icon::None);
        QCOMPARE(count("ALBCOMPRALIN"), 1);
        QCOMPARE(stock("A1"), 3.0);
        QCOMPARE(count("MOVIMIENTOS"), 1);
        QCOMPARE(scalar("SELECT BASE_ACP FROM ALBCOMPRAPEU").toDouble(), 30.0);
        QCOMPARE(box("TXT_IMPORT_ACC")->text(), QString("36,30"));
    }

    // Deleting lines: their units go back out with a movement of the note,
    // the footer is built again from the lines left (a VAT % gone loses its
    // row), and after the last one the note has no footer, a total of 0 and
    // its header editable again; line numbers go on from the highest.
    void deletingLines() {
        open();
        enter("VAR", "10", "1", "Pintura");
        enter("A2", "4", "5");
        enter("A1", "10", "3");
        QCOMPARE(footerCodes(), (QStringList{"GN", "RD"}));
        boxes_ = std::make_unique<ScriptedDialogs>();
        deleteLine(1);
        QCOMPARE(boxes_->count(), 1);
        QCOMPARE(count("ALBCOMPRALIN"), 2);
        QCOMPARE(footerCodes(), (QStringList{"GN", "RD"}));
        QCOMPARE(scalar("SELECT BASE_ACP FROM ALBCOMPRAPEU WHERE TIPUS_IVA_ACP = 'GN'").toDouble(),
                 30.0);
        deleteLine(3);
        QCOMPARE(stock("A1"), 0.0);
        QCOMPARE(scalar("SELECT SUM(UNIDADES_MOV) FROM MOVIMIENTOS WHERE DOCUMENTO_MOV = '1' AND "
                        "TIPO_MOV = 'C'")
                     .toDouble(),
                 0.0);
        QCOMPARE(count("MOVIMIENTOS"), 2);
        QCOMPARE(footerCodes(), QStringList{"RD"});
        QCOMPARE(box("TXT_IMPORT_ACC")->text(), QString("22,00"));
        QVERIFY(!box("TXT_NUMALB_ACC")->isEnabled());
        enter("A1", "10", "1");
        QCOMPARE(stored("LIN_ACL", 3), QString("3"));
        deleteLine(3);
        deleteLine(2);
        QCOMPARE(count("ALBCOMPRALIN") + count("ALBCOMPRAPEU"), 0);
        QCOMPARE(window_->RsAlbCompraPeu()->recordCount(), 0);
        QCOMPARE(box("TXT_IMPORT_ACC")->text(), QString("0,00"));
        for (const char* free : {"TXT_NUMALB_ACC", "CMB_PROVEIDOR_ACC", "B_PROVEIDOR",
                                 "CHK_IVA_ACC", "CHK_RE_ACC", "DT_DATA_ACC"})
            QVERIFY2(window_->findChild<QWidget*>(free)->isEnabled(), free);
        QCOMPARE(boxes_->count(), 4);
    }

    // Units that the warehouse no longer holds: one box, the stock engine's,
    // and the line, the stock and the footer stay as they were.
    void aStockRefusalKeepsTheLine() {
        open();
        enter("A1", "10", "3");
        Connexio.execute("UPDATE STOCK SET UNIDADES_ST = 1");
        boxes_ = std::make_unique<ScriptedDialogs>();
        deleteLine(1);
        QCOMPARE(boxes_->count(), 2);
        QCOMPARE(boxes_->last().text, QString("1001 - Operació fallida. No hi ha prou STOCK!"));
        QCOMPARE(boxes_->last().icon, dialogs::Icon::Critical);
        QCOMPARE(count("ALBCOMPRALIN"), 1);
        QCOMPARE(stock("A1"), 1.0);
        QCOMPARE(count("MOVIMIENTOS"), 1);
        QCOMPARE(scalar("SELECT BASE_ACP FROM ALBCOMPRAPEU").toDouble(), 30.0);
        QCOMPARE(window_->RsAlbCompraLin()->recordCount(), 1);
        QCOMPARE(box("TXT_IMPORT_ACC")->text(), QString("36,30"));
        QVERIFY(!box("TXT_NUMALB_ACC")->isEnabled());
    }

    // A closed note, or one without lines: "Eliminar" does nothing.
    void nothingToDelete() {
        open();
        boxes_ = std::make_unique<ScriptedDialogs>();
        QTest::mouseClick(window_->findChild<QPushButton*>("B_EsborrarLinia"), Qt::LeftButton);
        enter("A1", "10", "3");
        Connexio.execute("UPDATE ALBCOMPRACAP SET ESTAT_ACC = -1");
        CloseNow(window_);
        BloquejarPerTipus_Document(TipusAlbCompra, "1");
        window_ = ObrirFormulari<F_AlbCompra>("1", Obertura::Edicio);
        QVERIFY(window_->findChild<QCheckBox*>("CHK_ESTAT_ACC")->isChecked());
        deleteLine(1);
        QCOMPARE(boxes_->count(), 0);
        QCOMPARE(count("ALBCOMPRALIN"), 1);
        QCOMPARE(stock("A1"), 3.0);
    }

    // A click on a footer column's header sorts the VAT rows by its field,
    // and a rebuild keeps that order.
    void theFooterSortsByItsColumns() {
        open();
        enter("A1", "100", "3");
        enter("A2", "10", "1");
        auto* grid = window_->findChild<platform::DataGrid*>("G_AlbCompraPeu");
        QTest::mouseClick(window_->findChild<QWidget*>("OPT.1"), Qt::LeftButton);
        QVERIFY(grid->isVisible());
        QVERIFY(window_->findChild<QWidget*>("FR_NOVA")->isHidden());
        QCOMPARE(footerCodes(), (QStringList{"GN", "RD"}));
        QHeaderView* header = grid->horizontalHeader();
        const auto clickHeader = [header](int column) {
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
        };
        clickHeader(7); // "Import": 11 before 363
        QCOMPARE(footerCodes(), (QStringList{"RD", "GN"}));
        QTest::mouseClick(window_->findChild<QPushButton*>("B_VALORAR"), Qt::LeftButton);
        QCOMPARE(footerCodes(), (QStringList{"RD", "GN"}));
        Connexio.execute("UPDATE ALBCOMPRALIN SET IMPORT_NET_ACL = 1000 WHERE LIN_ACL = 2");
        QTest::mouseClick(window_->findChild<QPushButton*>("B_VALORAR"), Qt::LeftButton);
        QCOMPARE(footerCodes(), (QStringList{"GN", "RD"}));
        clickHeader(1); // "Descripció": General, Reduït
        QCOMPARE(footerCodes(), (QStringList{"GN", "RD"}));
        QVERIFY(grid->isVisible());
        // "Nova Línia" hides the footer and shows the panel again.
        QTest::mouseClick(window_->findChild<QWidget*>("OPT.0"), Qt::LeftButton);
        QVERIFY(grid->isHidden());
        QVERIFY(window_->findChild<QWidget*>("FR_NOVA")->isVisible());
    }

    // The panel's "..." opens the article list as the picker of this panel:
    // a double-click there puts the code into the article field.
    void theArticlePicker() {
        open();
        QTest::mouseClick(window_->findChild<QPushButton*>("B_ARTICLESM"), Qt::LeftButton);
        auto* picker = qobject_cast<F_ArticlesMCS*>(FormulariObert("F_ArticlesMCS"));
        QVERIFY(picker);
        QVERIFY(window_->isEnabled());
        CloseNow(picker);
    }
};

QTEST_MAIN(TestLiniesAlbCompra)
#include "tst_liniesalbcompra.moc"
