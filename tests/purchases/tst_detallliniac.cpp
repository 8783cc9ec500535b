// Engines: SQLite and PostgreSQL
// The purchase line editor: opened by a double-click on a line of the purchase
// note window, it shows the line, reprices it as its cost, units and VAT type
// change (the net amount is cost x units), and its closing saves the line with
// its stock, the note's footer and the article's last cost in one
// transaction; a failed save leaves everything as it was, and a save the
// stock refuses keeps the editor open with what was typed.
#include "core/Bloquejos.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/F_TaulaCodis.h"
#include "core_ui/Formulari.h"
#include "platform/format.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "purchases/F_AlbCompra.h"
#include "purchases/rules/CalcularLiniaCompra.h"
#include "purchases/rules/M_AlbCompres.h"
#include "support/DocumentWindows.h"
#include "support/PurchaseDesk.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>

namespace dialogs = platform::dialogs;

namespace {

const QString& kFirm = PurchaseDesk::kFirm;

QVariant scalar(const QString& sql, const QVariantList& values = {}) {
    return Connexio.scalar(sql, values);
}

QVariant stored(const char* column, int line = 1) {
    return scalar(QStringLiteral("SELECT %1 FROM ALBCOMPRALIN WHERE LIN_ACL = ?").arg(column),
                  {line});
}

double stock() {
    return scalar("SELECT UNIDADES_ST FROM STOCK WHERE CODI_ART_ST = 'A1' AND ALMACEN_ST = 'M1'")
        .toDouble();
}

// The movements of article A1, their units in ascending order; every one of
// type "C".
QList<double> movements() {
    QList<double> units;
    for (const QVariantList& row :
         Connexio.selectRows("SELECT TIPO_MOV, UNIDADES_MOV, DOCUMENTO_MOV FROM MOVIMIENTOS "
                             "WHERE ARTICULO_MOV = 'A1' AND ALMACEN_MOV = 'M1'")) {
        if (row[0].toString() != "C" || row[2].toString() != "1")
            return {-999};
        units << row[1].toDouble();
    }
    std::sort(units.begin(), units.end());
    return units;
}

// The footer rows as "code base total", by code.
QStringList footer() {
    QStringList rows;
    for (const QVariantList& row :
         Connexio.selectRows("SELECT TIPUS_IVA_ACP, BASE_ACP, IMPORT_ACP FROM ALBCOMPRAPEU "
                             "ORDER BY TIPUS_IVA_ACP"))
        rows << QString("%1 %2 %3")
                    .arg(row[0].toString())
                    .arg(row[1].toDouble())
                    .arg(row[2].toDouble());
    return rows;
}

double lastCost(const char* article = "A1") {
    return scalar("SELECT ULTIM_COST_ART FROM ARTICLES WHERE CODI_ART = ?", {article}).toDouble();
}

} // namespace

class TestDetallLiniaC : public QObject {
    Q_OBJECT
    std::unique_ptr<PurchaseDesk> desk_;
    F_AlbCompra* note_ = nullptr;
    QString number_;

    // Note 1 of supplier P1, with VAT and surcharge as asked, open in its
    // window under its lock.
    void openNote(bool vat = true, bool surcharge = false) {
        number_ = PurchaseDesk::AddNote(vat, surcharge);
        note_ = PurchaseDesk::OpenNote(number_);
    }
    // A line as the entry panel writes it: stock in, footer, last cost.
    void addLine(const QString& article, const QString& description, double cost, double units,
                 double vat) {
        LiniaAlbCompra l;
        l.article = article;
        l.descripcio = description;
        l.cost = cost;
        l.unitats = units;
        l.porcIva = vat;
        l.preus = CalcularLinia_AlbCompra(cost, units, 25, 0, vat, 0, 0, 0, 0,
                                          QStringLiteral("PORC_MARGE_ACL"));
        Transaccio transaccio;
        EscriureLinia_AlbCompra(number_, kFirm, l);
        transaccio.commit();
        note_->RsAlbCompraLin()->requery();
    }
    QWidget* editor() { return FormulariObert("F_Detall_LiniaC"); }
    QLineEdit* box(const char* name) { return editor()->findChild<QLineEdit*>(name); }
    QWidget* control(const char* name) { return editor()->findChild<QWidget*>(name); }
    void openEditor(int row = 0) {
        DoubleClickGridRow(note_->findChild<platform::DataGrid*>("G_AlbCompraLin"), row);
        QVERIFY(editor());
        QVERIFY(QTest::qWaitForWindowActive(editor()));
    }
    void type(const char* name, const QString& text) {
        QLineEdit* field = box(name);
        field->setFocus();
        QTest::qWait(0);
        TypeInto(field, text);
        TabOut();
    }
    void closeEditor() {
        QTest::mouseClick(editor()->findChild<QPushButton*>("B_Exit"), Qt::LeftButton);
        QTest::qWait(0);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init() {
        desk_ = std::make_unique<PurchaseDesk>();
        Connexio.execute("INSERT INTO ALMACENES (CODI_ALM, DESC_ALM, STOCK_NEG_ALM) VALUES "
                         "('M1', 'Central', 0)");
        Connexio.execute(
            "INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, COST_ART, ULTIM_COST_ART, "
            "MARGE_ART, DESCOMPTE_ART, STOCK_ART, STOCK_MINIM_ART, MAGATZEM_ART, ACTIU_ART) "
            "VALUES ('A1', 'Cargol', 'GN', 12.345, 1, 25, 10, -1, 0, 'M1', -1)");
        Connexio.execute("INSERT INTO IVAS (CODI_IVA, DESC_IVA, PORC_IVA, RE_IVA) VALUES "
                         "('NG', 'Negatiu', -100, 0)");
    }
    void cleanup() {
        {
            ScriptedDialogs boxes;
            desk_.reset();
        }
        note_ = nullptr;
    }

    // What the editor shows of the line, in its formats, and what the user
    // may change.
    void shown() {
        openNote(true, true);
        addLine("A1", "Cargol", 12.345, 5, 21);
        openEditor();
        QCOMPARE(editor()->windowTitle(), QString("Detall Línia"));
        QCOMPARE(box("TXT_LIN_PL")->text(), QString("1"));
        QCOMPARE(box("TXT_ARTICLE_PL")->text(), QString("A1"));
        QCOMPARE(box("TXT_COST_PL")->text(), QString("12,345"));
        QCOMPARE(box("TXT_UNITATS_PL")->text(), QString("5,00"));
        QCOMPARE(box("TXT_PORC_MARGE_PL")->text(), QString("25,00000"));
        QCOMPARE(box("TXT_DTE_ART")->text(), QString("10,00000"));
        QCOMPARE(box("TXT_IVA_ART")->text(), QString("GN"));
        QCOMPARE(box("NO_DESC_IVA")->text(), QString("General"));
        QCOMPARE(box("TXT_IMPORT_NET_PL")->text(), QString("61,73"));
        QVERIFY(editor()->findChild<QCheckBox*>("CHK_IVA_PC")->isChecked());
        QVERIFY(editor()->findChild<QCheckBox*>("CHK_RE_PC")->isChecked());
        QCOMPARE(box("TXT_COST_PL")->selectedText(), QString("12,345"));
        QVERIFY(!box("TXT_PREU_UNITARI_PL")->hasSelectedText());
        for (const char* name : {"TXT_IVA_ART", "B_IVA", "TXT_COST_PL", "TXT_UNITATS_PL",
                                 "TXT_PREU_UNITARI_PL", "TXT_PVP_PL"})
            QVERIFY2(control(name)->isEnabled(), name);
        for (const char* name :
             {"TXT_PORC_MARGE_PL", "TXT_DTE_PL", "TXT_MARGE_PL", "TXT_IMPORT_NET_PL", "TXT_LIN_PL",
              "TXT_ARTICLE_PL", "TXT_DESCRIPCIO_PL", "CHK_IVA_PC", "CHK_RE_PC"})
            QVERIFY2(!control(name)->isEnabled(), name);
        for (const char* name : {"TXT_PREU_UNITARI_PL", "TXT_PVP_PL"})
            QVERIFY2(box(name)->isReadOnly(), name);
        QVERIFY(!box("TXT_UNITATS_PL")->isReadOnly());
        QVERIFY(!editor()->findChild<QPushButton*>("B_ACCEPTAR"));
        QVERIFY(!note_->isEnabled());
        closeEditor();
        QVERIFY(!editor());
        QVERIFY(note_->isEnabled());
    }

    // Every close saves: the row as shown, the footer rebuilt, the article's
    // last cost; the stock moves only when the units shown changed.
    void closes_data() {
        QTest::addColumn<bool>("vat");
        QTest::addColumn<QString>("units");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("vatCode");
        QTest::addColumn<double>("storedUnits");
        QTest::addColumn<double>("storedCost");
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("gross");
        QTest::addColumn<double>("vatPercent");
        QTest::addColumn<QList<double>>("moves");
        QTest::addColumn<QStringList>("rows");

        // The stored cost 12.3456 is shown and saved as 12,346; the net amount
        // is kept as loaded while nothing reprices it.
        QTest::newRow("unchanged") << true << ""
                                   << ""
                                   << "" << 5.0 << 12.346 << 61.73 << 74.69 << 21.0
                                   << QList<double>{5} << QStringList{"GN 61.73 74.69"};
        QTest::newRow("units typed as shown") << true << "5"
                                              << ""
                                              << "" << 5.0 << 12.346 << 61.73 << 74.69 << 21.0
                                              << QList<double>{5} << QStringList{"GN 61.73 74.69"};
        QTest::newRow("units 5 to 8") << true << "8"
                                      << ""
                                      << "" << 8.0 << 12.346 << 98.77 << 119.51 << 21.0
                                      << QList<double>{-5, 5, 8} << QStringList{"GN 98.77 119.51"};
        QTest::newRow("cost changed") << true << ""
                                      << "2,5"
                                      << "" << 5.0 << 2.5 << 12.5 << 15.13 << 21.0
                                      << QList<double>{5} << QStringList{"GN 12.5 15.13"};
        QTest::newRow("another VAT type") << true << ""
                                          << ""
                                          << "RD" << 5.0 << 12.346 << 61.73 << 67.9 << 10.0
                                          << QList<double>{5} << QStringList{"RD 61.73 67.9"};
        QTest::newRow("a note without VAT")
            << false << "3"
            << ""
            << "RD" << 3.0 << 12.346 << 37.04 << 37.04 << 0.0 << QList<double>{-5, 3, 5}
            << QStringList{"EX 37.04 37.04"};
    }
    void closes() {
        QFETCH(bool, vat);
        QFETCH(QString, units);
        QFETCH(QString, cost);
        QFETCH(QString, vatCode);
        QFETCH(double, storedUnits);
        QFETCH(double, storedCost);
        QFETCH(double, net);
        QFETCH(double, gross);
        QFETCH(double, vatPercent);
        QFETCH(QList<double>, moves);
        QFETCH(QStringList, rows);
        openNote(vat);
        addLine("A1", "Cargol", 12.345, 5, vat ? 21 : 0);
        Connexio.execute("UPDATE ALBCOMPRALIN SET COST_ACL = 12.3456");
        Connexio.execute("UPDATE ALBCOMPRAPEU SET BASE_ACP = 1, IMPORT_ACP = 1");
        Connexio.execute("UPDATE ARTICLES SET ULTIM_COST_ART = 1");
        note_->RsAlbCompraLin()->requery();
        ScriptedDialogs boxes;
        openEditor();
        if (!vatCode.isEmpty())
            type("TXT_IVA_ART", vatCode);
        if (!cost.isEmpty())
            type("TXT_COST_PL", cost);
        if (!units.isEmpty())
            type("TXT_UNITATS_PL", units);
        closeEditor();
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!editor());
        QCOMPARE(stored("UNITATS_ACL").toDouble(), storedUnits);
        QCOMPARE(stored("COST_ACL").toDouble(), storedCost);
        QCOMPARE(stored("IMPORT_NET_ACL").toDouble(), net);
        QCOMPARE(stored("IMPORT_BRUT_ACL").toDouble(), gross);
        QCOMPARE(stored("PORC_IVA_ACL").toDouble(), vatPercent);
        QCOMPARE(stored("PORC_RE_ACL").toDouble(), 0.0);
        QCOMPARE(movements(), moves);
        QCOMPARE(stock(), storedUnits);
        QCOMPARE(footer(), rows);
        QCOMPARE(lastCost(), storedCost);
        QCOMPARE(note_->findChild<QLineEdit*>("TXT_IMPORT_ACC")->text(),
                 platform::format(gross, "#,##0.00"));
        QCOMPARE(note_->RsAlbCompraLin()->value("UNITATS_ACL").toDouble(), storedUnits);
    }

    // A change of units moves the stock by the difference, the new units in
    // before the old out: 50 units down to 40 with 19 left leaves 9, in a
    // warehouse that allows no negative stock; the new cost is saved with it.
    void theStockMovesByTheDifference() {
        openNote();
        addLine("A1", "Cargol", 4, 50, 21);
        Connexio.execute("UPDATE STOCK SET UNIDADES_ST = 19");
        ScriptedDialogs boxes;
        openEditor();
        type("TXT_COST_PL", "4,5");
        type("TXT_UNITATS_PL", "40");
        closeEditor();
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!editor());
        QCOMPARE(stock(), 9.0);
        QCOMPARE(movements(), (QList<double>{-50, 40, 50}));
        QCOMPARE(stored("UNITATS_ACL").toDouble(), 40.0);
        QCOMPARE(stored("COST_ACL").toDouble(), 4.5);
        QCOMPARE(stored("IMPORT_NET_ACL").toDouble(), 180.0);
        QCOMPARE(lastCost(), 4.5);
        QCOMPARE(footer(), QStringList{"GN 180 217.8"});
    }

    // 10 units down to 7 with only 2 left would take the warehouse below 0:
    // the stock's one box, nothing is saved, and the editor stays open with
    // what was typed; units the stock can give then close it with the rest
    // of what was typed.
    void aRefusedStockKeepsWhatWasTyped() {
        openNote();
        addLine("A1", "Cargol", 4, 10, 21);
        Connexio.execute("UPDATE STOCK SET UNIDADES_ST = 2");
        const QStringList before = footer();
        ScriptedDialogs boxes;
        openEditor();
        type("TXT_IVA_ART", "RD");
        QCOMPARE(footer(), before);
        type("TXT_COST_PL", "5");
        type("TXT_UNITATS_PL", "7");
        closeEditor();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("1001 - Operació fallida. No hi ha prou STOCK!"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QVERIFY(editor());
        QVERIFY(!note_->isEnabled());
        QCOMPARE(box("TXT_UNITATS_PL")->text(), QString("7"));
        QCOMPARE(box("TXT_COST_PL")->text(), QString("5,000"));
        QCOMPARE(box("TXT_IVA_ART")->text(), QString("RD"));
        QCOMPARE(stored("UNITATS_ACL").toDouble(), 10.0);
        QCOMPARE(stored("COST_ACL").toDouble(), 4.0);
        QCOMPARE(stored("PORC_IVA_ACL").toDouble(), 21.0);
        QCOMPARE(stock(), 2.0);
        QCOMPARE(movements(), QList<double>{10});
        QCOMPARE(lastCost(), 4.0);
        QCOMPARE(footer(), before);
        QCOMPARE(note_->RsAlbCompraPeu()->recordCount(), 1);
        QCOMPARE(note_->findChild<QLineEdit*>("TXT_IMPORT_ACC")->text(), QString("48,40"));

        boxes.clear();
        type("TXT_UNITATS_PL", "9");
        closeEditor();
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!editor());
        QVERIFY(note_->isEnabled());
        QCOMPARE(stored("UNITATS_ACL").toDouble(), 9.0);
        QCOMPARE(stored("COST_ACL").toDouble(), 5.0);
        QCOMPARE(stored("PORC_IVA_ACL").toDouble(), 10.0);
        QCOMPARE(stock(), 1.0);
        QCOMPARE(movements(), (QList<double>{-10, 9, 10}));
        QCOMPARE(footer(), QStringList{"RD 45 49.5"});
    }

    // A huge amount is shown whole in its box, first and last digits in
    // sight; then saved.
    void aHugeAmountIsShownWhole() {
        openNote(false);
        addLine("A1", "Cargol", 4, 10, 0);
        ScriptedDialogs boxes;
        openEditor();
        type("TXT_COST_PL", "30");
        type("TXT_UNITATS_PL", "999999999");
        QLineEdit* amount = box("TXT_IMPORT_NET_PL");
        QCOMPARE(amount->text(), QString("29.999.999.970,00"));
        amount->update();
        (void)amount->grab();
        const int middle = amount->height() / 2;
        QCOMPARE(amount->cursorPositionAt(QPoint(4, middle)), 0);
        QCOMPARE(amount->cursorPositionAt(QPoint(amount->width() - 5, middle)),
                 amount->text().size());
        closeEditor();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(stored("IMPORT_NET_ACL").toDouble(), 29999999970.0);
    }

    // A free-text line: its description is typed into, Enter moves on, and
    // it is saved; a change of units moves no stock.
    void aFreeTextLine() {
        openNote();
        addLine("VAR", "Ports", 15, 1, 21);
        openEditor();
        auto* description = editor()->findChild<QPlainTextEdit*>("TXT_DESCRIPCIO_PL");
        QVERIFY(description->isEnabled());
        QVERIFY(!description->isReadOnly());
        description->setFocus();
        QTest::keyClick(description, Qt::Key_End);
        QTest::keyClicks(description, " urgents");
        QTest::keyClick(description, Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != description);
        QCOMPARE(description->toPlainText(), QString("Ports urgents"));
        type("TXT_UNITATS_PL", "2");
        closeEditor();
        QCOMPARE(stored("DESCRIPCIO_ACL").toString(), QString("Ports urgents"));
        QCOMPARE(stored("IMPORT_NET_ACL").toDouble(), 30.0);
        QCOMPARE(scalar("SELECT COUNT(*) FROM MOVIMIENTOS").toInt(), 0);
    }

    // A closed note: nothing can be changed; the close still saves the row as
    // shown and rebuilds the footer.
    void aClosedNote() {
        openNote();
        addLine("A1", "Cargol", 12.345, 5, 21);
        Connexio.execute("UPDATE ALBCOMPRACAP SET ESTAT_ACC = -1");
        Connexio.execute("UPDATE ALBCOMPRALIN SET COST_ACL = 12.3456");
        note_->RsAlbCompraLin()->requery();
        openEditor();
        for (const char* name :
             {"TXT_IVA_ART", "B_IVA", "TXT_COST_PL", "TXT_PORC_MARGE_PL", "TXT_PREU_UNITARI_PL",
              "TXT_UNITATS_PL", "TXT_DTE_PL", "TXT_PVP_PL", "TXT_DESCRIPCIO_PL"})
            QVERIFY2(!control(name)->isEnabled(), name);
        closeEditor();
        QCOMPARE(stored("COST_ACL").toDouble(), 12.346);
        QCOMPARE(movements(), QList<double>{5});
    }

    // A field left with no number keeps the focus; a VAT code that names no
    // VAT type too, while the note charges VAT.
    void refusedFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("cost") << "TXT_COST_PL"
                              << "abc";
        QTest::newRow("empty cost") << "TXT_COST_PL"
                                    << "";
        QTest::newRow("units") << "TXT_UNITATS_PL"
                               << "x";
        QTest::newRow("VAT code") << "TXT_IVA_ART"
                                  << "ZZ";
    }
    void refusedFields() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        openNote();
        addLine("A1", "Cargol", 12.345, 5, 21);
        ScriptedDialogs boxes;
        openEditor();
        type(qPrintable(field), text);
        QCOMPARE(QApplication::focusWidget(), box(qPrintable(field)));
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(box("TXT_IMPORT_NET_PL")->text(), QString("61,73"));
        QCOMPARE(footer().size(), 1);
    }

    // The calculator's division by zero is shown in the window's box; the
    // editor goes on with the values it had.
    void aCalculatorFailureIsShown() {
        openNote();
        addLine("A1", "Cargol", 12.345, 5, 21);
        ScriptedDialogs boxes;
        openEditor();
        type("TXT_IVA_ART", "NG");
        QLineEdit* pvp = box("TXT_PVP_PL");
        const QString before = pvp->text();
        // The price takes no typing here; the rule is reached as if it did.
        pvp->setReadOnly(false);
        type("TXT_PVP_PL", "10");
        pvp->setReadOnly(true);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("11 - Division by zero"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(editor());
        QCOMPARE(box("TXT_COST_PL")->text(), QString("12,345"));
        pvp->setText(before);
    }

    // B_IVA opens the VAT types for this editor, which stays enabled; a
    // double-click writes the code and its description into it, and the
    // close saves the line at that VAT type.
    void vatPicker() {
        openNote();
        addLine("A1", "Cargol", 10, 2, 21);
        openEditor();
        QTest::mouseClick(editor()->findChild<QPushButton*>("B_IVA"), Qt::LeftButton);
        auto* list = qobject_cast<F_TaulaCodis*>(FormulariObert("F_IvasM"));
        QVERIFY(list);
        QVERIFY(MarcFormulari(editor())->isEnabled());
        DoubleClickGridRow(list->graella(), int(GridColumn(list->graella(), 0).indexOf("SR")));
        QTest::qWait(0);
        QVERIFY(!FormulariObert("F_IvasM"));
        QCOMPARE(box("TXT_IVA_ART")->text(), QString("SR"));
        QCOMPARE(box("NO_DESC_IVA")->text(), QString("Superreduït"));
        QTRY_COMPARE(FocusedWidget(), box("TXT_IVA_ART"));
        TabOut();
        closeEditor();
        QCOMPARE(stored("PORC_IVA_ACL").toDouble(), 4.0);
        QCOMPARE(footer(), QStringList{"SR 20 20.8"});
    }

    void anEmptyNoteOpensNothing() {
        openNote();
        DoubleClickGridRow(note_->findChild<platform::DataGrid*>("G_AlbCompraLin"), 0);
        QVERIFY(!editor());
        QVERIFY(note_->isEnabled());
    }
};

QTEST_MAIN(TestDetallLiniaC)
#include "tst_detallliniac.moc"
