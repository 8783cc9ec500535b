// Engines: SQLite and PostgreSQL
// The entry panel and the line delete of the delivery-note and invoice
// editors, a row per kind: the panel's captions, a delete whose stock
// give-back fails rolled back whole, and a delete the document does not
// allow doing nothing at all.
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "delivery_notes/F_Albara.h"
#include "invoices/F_Factura.h"
#include "platform/db.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "support/DocumentWindows.h"
#include "support/EntryPanel.h"
#include "support/PaymentChains.h"
#include "support/SalesLines.h"
#include "support/ScriptedDialogs.h"
#include "support/StockRows.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace dialogs = platform::dialogs;

namespace {

FinestraDocument* open(const KindUnderTest& kind, int number) {
    if (kind.tables == &TaulesAlbara)
        return OpenEditor<F_Albara>("AC", number, QStringLiteral("F_ALBARANSM;EDIT"));
    return OpenEditor<F_Factura>("F", number, QStringLiteral("F_FACTURESM;EDIT"));
}

// line|article|units|net
QStringList storedLines(const KindUnderTest& kind, int number) {
    const TaulesDocument& t = *kind.tables;
    return StoredRows(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = ? ORDER BY %1")
                          .arg(t.lin("LIN"), t.lin("ARTICLE"), t.lin("UNITATS"),
                               t.lin("IMPORT_NET"), QString::fromLatin1(t.linies), t.lin("NUMALB")),
                      {number}, 2);
}

// A footer row of a VAT % that no line of the document has, on a base of 5.
void addStaleFooterRow(const KindUnderTest& kind, int number) {
    const TaulesDocument& t = *kind.tables;
    Connexio.execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10) "
                                    "VALUES (?, ?, 'OL', 10, 0, 5, 0.5, 0, 5.5)")
                         .arg(QString::fromLatin1(t.peu), t.colPeu("NUMALB"), t.colPeu("EMPRESA"),
                              t.colPeu("TIPUS_IVA"), t.colPeu("PORC_IVA"), t.colPeu("PORC_RE"),
                              t.colPeu("BASE"), t.colPeu("IVA"), t.colPeu("RE"))
                         .arg(t.colPeu("IMPORT")),
                     {number, kFirm});
}

QLineEdit* totalBox(const KindUnderTest& kind) {
    return ControlOf<QLineEdit>(kind.tables == &TaulesAlbara ? "F_Albara" : "F_Factura",
                                qPrintable("TXT_" + kind.tables->cap("IMPORT")));
}

void clickDelete(FinestraDocument* window) {
    QTest::mouseClick(window->findChild<QPushButton*>("B_EsborrarLinia"), Qt::LeftButton);
}

} // namespace

class TestNovaLinia : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        AddEditorCustomers();
        // Chairs kept in a warehouse that refuses negative stock, 10 of them.
        AddWarehouse("M1", false);
        AddStockArticle("CADIRA", "GN", 40, 20, "M1");
        SetStock("CADIRA", "M1", 10);
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    // The entry panel's captions in the three languages, the note's and the
    // invoice's alike.
    void panelTexts_data() { NoteAndInvoiceCaptionRows(); }
    void panelTexts() {
        QFETCH(int, language);
        QFETCH(QStringList, captions);
        IdiomaActual = language;
        for (const char* context : {"F_ALBARA", "F_FACTURA"}) {
            const KindUnderTest kind = Kind(context);
            AddDocument(kind, 1);
            QCOMPARE(PanelCaptions(open(kind, 1)), captions);
            CloseEveryWindow();
        }
    }

    // A stock give-back whose movement cannot be logged (another workstation
    // has taken the movements' table away) fails: the stock engine's one box,
    // and the whole delete rolled back: the line, the footer, the total, and
    // the units a note's line served of its order line.
    void aFailingStockMoveUndoesTheDelete_data() {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("total");
        QTest::newRow("note") << "F_ALBARA"
                              << "484,00";
        QTest::newRow("invoice") << "F_FACTURA"
                                 << "484,00";
    }
    void aFailingStockMoveUndoesTheDelete() {
        QFETCH(QString, context);
        QFETCH(QString, total);
        const KindUnderTest kind = Kind(context);
        AddDocument(kind, 1);
        AddLine(kind, 1, 1, "CADIRA", 4);
        const bool note = kind.tables == &TaulesAlbara;
        if (note) {
            AddOrder(5, 0, kFirm, "A0001");
            Connexio.execute("INSERT INTO COMANDALIN (NUMALB_CL, EMPRESA_CL, LIN_CL, ARTICLE_CL, "
                             "UNITATS_CL, SERVIDES_CL) VALUES (5, ?, 1, 'CADIRA', 10, 4)",
                             {kFirm});
            Connexio.execute("UPDATE ALBARALIN SET COMANDA_AL = 5, COMANDA_LIN_AL = 1");
        }
        FinestraDocument* window = open(kind, 1);
        const QStringList lines = storedLines(kind, 1);
        const QStringList footer = Footer(kind, 1);
        stations_->other().execute("ALTER TABLE MOVIMIENTOS RENAME TO MOVIMIENTOS_FORA");
        ScriptedDialogs boxes;
        DeleteLine(window, boxes, 0);
        stations_->other().execute("ALTER TABLE MOVIMIENTOS_FORA RENAME TO MOVIMIENTOS");
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.shown().at(0).text, QString("Segur d'esborrar la línia 1 ?"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(storedLines(kind, 1), lines);
        QCOMPARE(Footer(kind, 1), footer);
        QCOMPARE(StoredMovements(), QStringList{});
        QCOMPARE(window->RecordsetLinies()->recordCount(), 1);
        QCOMPARE(totalBox(kind)->text(), total);
        if (note)
            QCOMPARE(Connexio.scalar("SELECT SERVIDES_CL FROM COMANDALIN").toDouble(), 4.0);
        QVERIFY(!TransaccioOberta());
    }

    // A closed note, or a document without lines: the button does nothing at
    // all, not even rebuilding the footer.
    void deleteDoesNothing_data() {
        QTest::addColumn<QString>("context");
        QTest::addColumn<bool>("closed");
        QTest::newRow("note: closed") << "F_ALBARA" << true;
        QTest::newRow("note: no lines") << "F_ALBARA" << false;
        QTest::newRow("invoice: no lines") << "F_FACTURA" << false;
    }
    void deleteDoesNothing() {
        QFETCH(QString, context);
        QFETCH(bool, closed);
        const KindUnderTest kind = Kind(context);
        AddDocument(kind, 1);
        if (closed) {
            AddLine(kind, 1, 1, "VAR", 1, 10);
            Connexio.execute("UPDATE ALBARACAP SET ESTAT_AC = -1 WHERE NUMALB_AC = 1");
        } else {
            addStaleFooterRow(kind, 1);
        }
        FinestraDocument* window = open(kind, 1);
        const QStringList footer = Footer(kind, 1);
        ScriptedDialogs boxes;
        clickDelete(window);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(storedLines(kind, 1).size(), closed ? 1 : 0);
        QCOMPARE(Footer(kind, 1), footer);
        if (!closed) {
            QCOMPARE(footer, QStringList{"10|5.00|5.50"});
            QCOMPARE(totalBox(kind)->text(), QString("0,00"));
        }
    }
};

QTEST_MAIN(TestNovaLinia)
#include "tst_novalinia.moc"
