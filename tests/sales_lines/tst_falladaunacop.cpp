// Engines: SQLite and PostgreSQL
// A save that fails while another workstation holds the database shows one
// box, whichever handler catches it: a line written from the entry panel of a
// delivery note, an invoice, a purchase note and a transfer note, the line
// editor's save, a line deleted and the total rebuilt. On a server the other
// workstation holds the article's stock row (or the document's header for the
// total), so the failure is met by the stock engine inside the save and
// raised on in its place. Nothing of the save is stored, and what was typed
// stays.
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "line_editor/F_Detall_Linia.h"
#include "purchases/F_AlbCompra.h"
#include "sales_lines/FinestraDocument.h"
#include "sales_lines/rules/DocumentVenda.h"
#include "stock/F_AlbMag.h"
#include "support/DocumentWindows.h"
#include "support/EntryPanel.h"
#include "support/HeldWrite.h"
#include "support/PurchaseDesk.h"
#include "support/SalesLines.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/TransferNotes.h"
#include "support/Windows.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

const QString kHeldStock = QStringLiteral(
    "UPDATE STOCK SET UNIDADES_ST = UNIDADES_ST WHERE CODI_ART_ST = 'A1' AND ALMACEN_ST = 'M1'");

QLineEdit* boxOf(const QWidget* window, const char* name) {
    auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(name));
    if (!box)
        qFatal("no box %s", name);
    return box;
}

void clickButton(const QWidget* window, const char* name) {
    QTest::mouseClick(window->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
}

// One place where a save fails: what opens the window and types (before the
// other workstation holds the database), what saves, and what must still be
// there afterwards.
struct Place {
    std::function<void()> typeIn;
    QString held;
    std::function<void(ScriptedDialogs&)> save;
    // Boxes asked before the save (a question answered OK).
    int questions = 0;
    std::function<void()> typedStays;
};

// A line typed into an entry panel: A1 in the article box, the value in the
// box of root next, 3 in the units box, which is then left. open opens the
// window; box finds a panel box by its root ("ARTICLE"); lines is the table
// the line would be stored in.
Place NewPanelLine(const std::function<QWidget*()>& open,
                   const std::function<QLineEdit*(const QWidget*, const char*)>& box,
                   const char* next, const QString& value, const QString& lines) {
    auto window = std::make_shared<QWidget*>();
    return {.typeIn =
                [=] {
                    *window = open();
                    QVERIFY(*window);
                    TypeAndLeave(box(*window, "ARTICLE"), "A1");
                    TypeAndLeave(box(*window, next), value);
                    box(*window, "UNITATS")->setFocus();
                    TypeInto(box(*window, "UNITATS"), "3");
                },
            .held = kHeldStock,
            .save = [](ScriptedDialogs&) { TabOut(); },
            .typedStays =
                [=] {
                    QCOMPARE(box(*window, "ARTICLE")->text(), QString("A1"));
                    QCOMPARE(box(*window, "UNITATS")->text(), QString("3"));
                    QCOMPARE(CountRows(lines), 0);
                }};
}

Place NewSalesLine(const char* context) {
    const KindUnderTest k = Kind(context);
    return NewPanelLine(
        [k] {
            AddDocument(k, 1);
            return OpenDocument(k, 1);
        },
        [](const QWidget* window, const char* root) {
            return PanelBox(qobject_cast<const FinestraDocument*>(window), root);
        },
        "DESCOMPTE", "0", QString::fromLatin1(k.tables->linies));
}

// The box TXT_<root>_<suffix> of a purchase or transfer note's panel.
std::function<QLineEdit*(const QWidget*, const char*)> PanelBoxWithSuffix(const char* suffix) {
    return [suffix](const QWidget* window, const char* root) {
        return boxOf(window, QStringLiteral("TXT_%1_%2")
                                 .arg(QString::fromLatin1(root), QString::fromLatin1(suffix))
                                 .toLatin1()
                                 .constData());
    };
}

// The line editor on a delivery note's line of 2 units, 5 typed, closed.
Place LineEditorSave() {
    return {.typeIn =
                [] {
                    const KindUnderTest k = Kind("F_ALBARA");
                    AddDocument(k, 1);
                    AddLine(k, 1, 1, "A1", 2);
                    QVERIFY(OpenLineEditor(OpenDocument(k, 1), 0));
                    TypeInto(EditorBox("TXT_UNITATS_PL"), "5");
                    TabOut();
                },
            .held = kHeldStock,
            .save = [](ScriptedDialogs&) { clickButton(LineEditor(), "B_Exit"); },
            .typedStays =
                [] {
                    QVERIFY(LineEditor());
                    QCOMPARE(EditorBox("TXT_UNITATS_PL")->text(), QString("5"));
                    QCOMPARE(LineValue(Kind("F_ALBARA"), 1, 1, "UNITATS").toDouble(), 2.0);
                }};
}

// A delivery note's line of 2 units deleted: its units would go back.
Place DeletedLine() {
    auto window = std::make_shared<FinestraDocument*>();
    return {.typeIn =
                [=] {
                    const KindUnderTest k = Kind("F_ALBARA");
                    AddDocument(k, 1);
                    AddLine(k, 1, 1, "A1", 2);
                    *window = OpenDocument(k, 1);
                    QVERIFY(*window);
                },
            .held = kHeldStock,
            .save = [=](ScriptedDialogs& boxes) { DeleteLine(*window, boxes, 0); },
            .questions = 1,
            .typedStays =
                [=] {
                    QCOMPARE((*window)->RecordsetLinies()->recordCount(), 1);
                    QCOMPARE(LineValue(Kind("F_ALBARA"), 1, 1, "UNITATS").toDouble(), 2.0);
                }};
}

// The footer of an order rebuilt by B_VALORAR while its rows are held.
Place RebuiltTotal() {
    auto footer = std::make_shared<QStringList>();
    const KindUnderTest k = Kind("F_COMANDA");
    const TaulesDocument& t = *k.tables;
    return {.typeIn =
                [=] {
                    AddDocument(k, 1);
                    AddLine(k, 1, 1, "A1", 2);
                    *footer = Footer(k, 1);
                    QVERIFY(OpenDocument(k, 1));
                },
            .held = QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %2 = 1")
                        .arg(QString::fromLatin1(t.peu), t.colPeu("NUMALB")),
            .save =
                [](ScriptedDialogs&) {
                    clickButton(FormulariObert(QStringLiteral("F_Comanda")), "B_VALORAR");
                },
            .typedStays = [=] { QCOMPARE(Footer(k, 1), *footer); }};
}

Place NewPurchaseLine() {
    return NewPanelLine(
        [] {
            Connexio.execute("INSERT INTO PROVEIDORS (NIF_PRO, RAO_SOCIAL_PRO, IVA_PRO) "
                             "VALUES ('P1', 'Ferros', -1)");
            return PurchaseDesk::OpenNote(PurchaseDesk::AddNote());
        },
        PanelBoxWithSuffix("ACL"), "COST", "10", "ALBCOMPRALIN");
}

// From M1 to M2.
Place NewTransferLine() {
    return NewPanelLine(
        [] {
            Connexio.execute("INSERT INTO ALMACENES (CODI_ALM, DESC_ALM, STOCK_NEG_ALM) "
                             "VALUES ('M2', 'Botiga', 0)");
            AddTransferNote(4, DataSQL(QDate::currentDate()), "M1", "M2");
            return OpenEditor<F_AlbMag>("AM", 4, Obertura::Edicio);
        },
        PanelBoxWithSuffix("AL"), "PREU_UNITARI", "10", "ALBALMLIN");
}

} // namespace

Q_DECLARE_METATYPE(std::function<Place()>)

class TestFalladaUnaCop : public SalesDeskTest {
    Q_OBJECT

private slots:
    void aFailedSaveShowsOneBoxAndKeepsWhatWasTyped_data() {
        QTest::addColumn<std::function<Place()>>("place");
        QTest::newRow("delivery note, new line")
            << std::function([] { return NewSalesLine("F_ALBARA"); });
        QTest::newRow("invoice, new line")
            << std::function([] { return NewSalesLine("F_FACTURA"); });
        QTest::newRow("line editor") << std::function(LineEditorSave);
        QTest::newRow("line deleted") << std::function(DeletedLine);
        QTest::newRow("total rebuilt") << std::function(RebuiltTotal);
        QTest::newRow("purchase note, new line") << std::function(NewPurchaseLine);
        QTest::newRow("transfer note, new line") << std::function(NewTransferLine);
    }
    void aFailedSaveShowsOneBoxAndKeepsWhatWasTyped() {
        QFETCH(std::function<Place()>, place);
        const Place p = place();
        p.typeIn();
        if (QTest::currentTestFailed())
            return;
        const QStringList movements = Movements();
        {
            HeldWrite held(p.held);
            ScriptedDialogs boxes;
            p.save(boxes);
            QCOMPARE(boxes.count(), p.questions + 1);
            QVERIFY2(boxes.last().text.startsWith("-2147467259 - "), qPrintable(boxes.last().text));
            QCOMPARE(boxes.last().title, QString("Pelvanor"));
        }
        if (QTest::currentTestFailed())
            return;
        p.typedStays();
        QCOMPARE(StockA1(), 10.0);
        QCOMPARE(Movements(), movements);
    }
};

QTEST_MAIN(TestFalladaUnaCop)
#include "tst_falladaunacop.moc"
