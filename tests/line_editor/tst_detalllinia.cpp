// Engines: SQLite and PostgreSQL
// The line editor opened on a line of a quote, an order, a delivery note or
// an invoice: the line's values as its window's grid holds them, the fields
// that price the line when they are left, the line that has moved on and may
// no longer change, and the closing that writes the line back with its stock
// and its document's footer, all of it or nothing.
#include "catalogue/F_ArticlesMCS.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/F_TaulaCodis.h"
#include "core_ui/Formulari.h"
#include "line_editor/F_Detall_Linia.h"
#include "platform/db.h"
#include "platform_ui/dialogs.h"
#include "sales_lines/FinestraDocument.h"
#include "support/DocumentWindows.h"
#include "support/SalesLines.h"
#include "support/ScriptedDialogs.h"
#include "support/WaysOut.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

const QStringList kKinds{"F_PRESSUPOST", "F_COMANDA", "F_ALBARA", "F_FACTURA"};

// The eight controls a line that has moved on closes.
const char* const kEditable[] = {
    "TXT_IVA_ART",         "B_IVA",          "TXT_COST_PL", "TXT_PORC_MARGE_PL",
    "TXT_PREU_UNITARI_PL", "TXT_UNITATS_PL", "TXT_DTE_PL",  "TXT_PVP_PL"};

QWidget* editorControl(const char* name) {
    auto* control = LineEditor()->findChild<QWidget*>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

// Into the box as a user types, then Tab: the box's check has run.
void typeAndLeave(const char* name, const QString& text) {
    TypeInto(EditorBox(name), text);
    TabOut();
}

void closeEditor() {
    QPointer<F_Detall_Linia> editor(LineEditor());
    QTest::mouseClick(qobject_cast<QPushButton*>(editorControl("B_Exit")), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!editor);
}

bool yellow(const QWidget* control) {
    return control->styleSheet().contains("FFFFC0", Qt::CaseInsensitive);
}

} // namespace

class TestDetallLinia : public SalesDeskTest {
    Q_OBJECT

private slots:
    // The line double-clicked, with the document's VAT boxes; the document
    // window stays disabled until the editor closes.
    void opensOnTheLine_data() {
        QTest::addColumn<QString>("kind");
        for (const QString& kind : kKinds)
            QTest::newRow(qPrintable(kind)) << kind;
    }
    void opensOnTheLine() {
        QFETCH(QString, kind);
        const KindUnderTest k = Kind(kind);
        AddDocument(k, 1, "B0002");
        AddLine(k, 1, 1, "A2", 1);
        AddLine(k, 1, 2, "A1", 3, 1000);
        FinestraDocument* window = OpenDocument(k, 1);
        QVERIFY(window);
        QVERIFY(OpenLineEditor(window, 1));
        const QList<std::pair<const char*, QString>> shown{{"TXT_LIN_PL", "2"},
                                                           {"TXT_ARTICLE_PL", "A1"},
                                                           {"TXT_COST_PL", "50,00"},
                                                           {"TXT_PORC_MARGE_PL", "100,00000"},
                                                           {"TXT_MARGE_PL", "2.850,00"},
                                                           {"TXT_DTE_ART", "20,00000"},
                                                           {"TXT_PREU_UNITARI_PL", "1.000,00"},
                                                           {"TXT_UNITATS_PL", "3,00"},
                                                           {"TXT_DTE_PL", "0,00000"},
                                                           {"TXT_PVP_PL", "1.210,00"},
                                                           {"TXT_IVA_ART", "GN"},
                                                           {"NO_DESC_IVA", "General"},
                                                           {"TXT_IMPORT_NET_PL", "3.000,00"}};
        for (const auto& [name, text] : shown)
            QVERIFY2(EditorBox(name)->text() == text, name);
        QCOMPARE(LineEditor()->findChild<QPlainTextEdit*>("TXT_DESCRIPCIO_PL")->toPlainText(),
                 QString("Línia 2"));
        QVERIFY(LineEditor()->findChild<QCheckBox*>("CHK_IVA_PC")->isChecked());
        QVERIFY(LineEditor()->findChild<QCheckBox*>("CHK_RE_PC")->isChecked());
        QCOMPARE(LineEditor()->UnitatsDesades(), 3.0);
        const bool chain = kind == "F_PRESSUPOST" || kind == "F_COMANDA";
        QCOMPARE(editorControl("B_ACCEPTAR")->isVisibleTo(LineEditor()), chain);
        QCOMPARE(editorControl("B_DESCARTAR")->isVisibleTo(LineEditor()), chain);
        QVERIFY(!MarcFormulari(window)->isEnabled());
        closeEditor();
        QVERIFY(MarcFormulari(window)->isEnabled());
    }

    // The editor opens as the active window with the price in hand, also
    // when other windows stand behind the document: what the user types goes
    // into the price, and Tab moves on inside the editor without bringing
    // any other window forward.
    void takesTheKeyboard_data() {
        QTest::addColumn<QString>("kind");
        for (const QString& kind : kKinds)
            QTest::newRow(qPrintable(kind)) << kind;
    }
    void takesTheKeyboard() {
        QFETCH(QString, kind);
        const KindUnderTest k = Kind(kind);
        AddDocument(k, 1, "B0002");
        AddLine(k, 1, 1, "A1", 3, 1000);
        QVERIFY(OpenFromMenu<Formulari>("M_Subfamilies"));
        QVERIFY(ObrirFormulari<F_ArticlesMCS>());
        FinestraDocument* window = OpenDocument(k, 1);
        QVERIFY(window);
        QVERIFY(OpenLineEditor(window, 0));
        QCOMPARE(FormulariActiu(), LineEditor());
        QLineEdit* price = EditorBox("TXT_PREU_UNITARI_PL");
        QCOMPARE(FocusedWidget(), price);
        QCOMPARE(price->selectedText(), QString("1.000,00"));
        QTest::keyClicks(FocusedWidget(), "18,50");
        TabOut();
        QCOMPARE(price->text(), QString("18,50"));
        QCOMPARE(FormulariActiu(), LineEditor());
        QVERIFY(LineEditor()->isAncestorOf(FocusedWidget()));
        QCOMPARE(EditorBox("TXT_IMPORT_NET_PL")->text(), QString("55,50"));
    }

    // The captions of the interface language.
    void translated_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("accept");
        QTest::addColumn<QString>("net");
        QTest::newRow("ca") << 0 << "Detall Línia"
                            << "Acceptar"
                            << "Preu Net";
        QTest::newRow("es") << 1 << "Detalle Línea"
                            << "Aceptar"
                            << "Precio Neto";
        QTest::newRow("en") << 2 << "Line Detail"
                            << "Accept"
                            << "Net Price";
    }
    void translated() {
        QFETCH(int, language);
        QFETCH(QString, caption);
        QFETCH(QString, accept);
        QFETCH(QString, net);
        const KindUnderTest k = Kind("F_PRESSUPOST");
        AddDocument(k, 1);
        AddLine(k, 1, 1, "A2", 1);
        IdiomaActual = language;
        FinestraDocument* window = OpenDocument(k, 1);
        QVERIFY(OpenLineEditor(window, 0));
        IdiomaActual = 0;
        QCOMPARE(LineEditor()->windowTitle(), caption);
        QCOMPARE(qobject_cast<QPushButton*>(editorControl("B_ACCEPTAR"))->text(), accept);
        QCOMPARE(qobject_cast<QLabel*>(editorControl("L_PREU_UNITARI_PL"))->text(), net);
    }

    // Closing without a change still writes the row as shown (the cost's
    // third decimal goes), rebuilds the footer and reads the lines again,
    // for the document that opened the editor whatever the selection
    // context became meanwhile.
    void closingUnchangedRewritesRowAndFooter() {
        const KindUnderTest k = Kind("F_PRESSUPOST");
        AddDocument(k, 1);
        AddLine(k, 1, 1, "A2", 2, 1234.5);
        Connexio.execute("UPDATE PRESSUPOSTLIN SET COST_PL = 50.126");
        Connexio.execute("UPDATE PRESSUPOSTPEU SET BASE_PP = 1, IMPORT_PP = 1");
        FinestraDocument* window = OpenDocument(k, 1);
        QVERIFY(OpenLineEditor(window, 0));
        closeEditor();
        QCOMPARE(LineValue(k, 1, 1, "COST").toDouble(), 50.13);
        QCOMPARE(LineValue(k, 1, 1, "PREU_UNITARI").toDouble(), 1234.5);
        QCOMPARE(Footer(k, 1), QStringList{"21|2469.00|2987.49"});
        QCOMPARE(window->findChild<QLineEdit*>("TXT_IMPORT_PC")->text(), QString("2.987,49"));
        QCOMPARE(window->RecordsetLinies()->value("COST_PL").toDouble(), 50.13);
        QVERIFY(MarcFormulari(window)->isEnabled());
    }

    // The prices re-price the line only when left with another number than
    // they had on getting the focus; the units whenever they are left. The
    // stored net amount 999 shows whether the line was priced again.
    void fieldLeft_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("net");
        QTest::newRow("cost unchanged") << "TXT_COST_PL"
                                        << "50"
                                        << "999,00";
        QTest::newRow("cost") << "TXT_COST_PL"
                              << "60"
                              << "120,00";
        QTest::newRow("margin unchanged") << "TXT_PORC_MARGE_PL"
                                          << "100"
                                          << "999,00";
        QTest::newRow("net price unchanged") << "TXT_PREU_UNITARI_PL"
                                             << "100"
                                             << "999,00";
        QTest::newRow("net price") << "TXT_PREU_UNITARI_PL"
                                   << "150"
                                   << "300,00";
        QTest::newRow("discount") << "TXT_DTE_PL"
                                  << "10"
                                  << "90,00";
        QTest::newRow("gross price unchanged") << "TXT_PVP_PL"
                                               << "121"
                                               << "999,00";
        QTest::newRow("units unchanged") << "TXT_UNITATS_PL"
                                         << "2"
                                         << "200,00";
        QTest::newRow("units") << "TXT_UNITATS_PL"
                               << "3"
                               << "300,00";
    }
    void fieldLeft() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, net);
        const KindUnderTest k = Kind("F_PRESSUPOST");
        AddDocument(k, 1);
        AddLine(k, 1, 1, "A2", 2);
        Connexio.execute("UPDATE PRESSUPOSTLIN SET IMPORT_NET_PL = 999");
        QVERIFY(OpenLineEditor(OpenDocument(k, 1), 0));
        typeAndLeave(field.toLatin1().constData(), typed);
        QCOMPARE(EditorBox("TXT_IMPORT_NET_PL")->text(), net);
    }

    // A price typed prices the line before the closing writes it, whatever
    // way the editor is left: the close box, or a click elsewhere first (its
    // title bar, another program) and then "Sortir".
    void aPriceTypedIsPricedWhateverWayTheEditorIsLeft_data() {
        QTest::addColumn<int>("way");
        for (const auto& [name, way] : WaysOut())
            QTest::newRow(name) << int(way);
    }
    void aPriceTypedIsPricedWhateverWayTheEditorIsLeft() {
        QFETCH(int, way);
        const KindUnderTest k = Kind("F_PRESSUPOST");
        AddDocument(k, 1);
        AddLine(k, 1, 1, "A2", 2);
        Connexio.execute("UPDATE PRESSUPOSTLIN SET IMPORT_NET_PL = 999");
        QVERIFY(OpenLineEditor(OpenDocument(k, 1), 0));
        QPointer<F_Detall_Linia> editor(LineEditor());
        TypeInto(EditorBox("TXT_PREU_UNITARI_PL"), "150");
        LeaveWindow(editor, WayOut(way));
        QVERIFY(!editor);
        QCOMPARE(LineValue(k, 1, 1, "PREU_UNITARI").toDouble(), 150.0);
        QCOMPARE(LineValue(k, 1, 1, "IMPORT_NET").toDouble(), 300.0);
        QCOMPARE(Footer(k, 1), QStringList{"21|300.00|363.00"});
    }

    // A text that is not a number (letters, infinite, nan, beyond what the
    // column keeps) keeps the focus and prices nothing.
    void notANumberKeepsTheFocus_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("cost") << "TXT_COST_PL"
                              << "abc";
        QTest::newRow("units empty") << "TXT_UNITATS_PL"
                                     << "";
        QTest::newRow("gross price") << "TXT_PVP_PL"
                                     << "1,2,3";
        QTest::newRow("infinite units") << "TXT_UNITATS_PL"
                                        << "inf";
        QTest::newRow("units beyond the column") << "TXT_UNITATS_PL"
                                                 << "1e20";
        QTest::newRow("cost not a number") << "TXT_COST_PL"
                                           << "nan";
    }
    void notANumberKeepsTheFocus() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        const KindUnderTest k = Kind("F_PRESSUPOST");
        AddDocument(k, 1);
        AddLine(k, 1, 1, "A2", 2);
        QVERIFY(OpenLineEditor(OpenDocument(k, 1), 0));
        typeAndLeave(field.toLatin1().constData(), typed);
        QCOMPARE(FocusedWidget(), EditorBox(field.toLatin1().constData()));
        QCOMPARE(EditorBox("TXT_IMPORT_NET_PL")->text(), QString("200,00"));
    }

    // The point key types a comma. (A number shown with its grouping reads
    // back whole: closingUnchangedRewritesRowAndFooter.)
    void pointTypesAComma() {
        const KindUnderTest k = Kind("F_PRESSUPOST");
        AddDocument(k, 1);
        AddLine(k, 1, 1, "A2", 2);
        QVERIFY(OpenLineEditor(OpenDocument(k, 1), 0));
        EditorBox("TXT_UNITATS_PL")->setFocus();
        EditorBox("TXT_UNITATS_PL")->selectAll();
        QTest::keyClicks(EditorBox("TXT_UNITATS_PL"), "1.5");
        QCOMPARE(EditorBox("TXT_UNITATS_PL")->text(), QString("1,5"));
        TabOut();
        QCOMPARE(EditorBox("TXT_IMPORT_NET_PL")->text(), QString("150,00"));
        EditorBox("TXT_PREU_UNITARI_PL")->setFocus();
        EditorBox("TXT_PREU_UNITARI_PL")->selectAll();
        QTest::keyClicks(EditorBox("TXT_PREU_UNITARI_PL"), "1234.56");
        TabOut();
        QCOMPARE(EditorBox("TXT_IMPORT_NET_PL")->text(), QString("1.851,84"));
        closeEditor();
        QCOMPARE(LineValue(k, 1, 1, "PREU_UNITARI").toDouble(), 1234.56);
        QCOMPARE(LineValue(k, 1, 1, "UNITATS").toDouble(), 1.5);
    }

    // The VAT code left prices the line for its type; with VAT charged a
    // code no VAT type has keeps the focus. The footer is rebuilt from
    // nothing when the editor closes, not before.
    void vatCode_data() {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QStringList>("footer");
        QTest::newRow("reduced") << "A0001"
                                 << "RD" << false << QStringList{"10|200.00|220.00"};
        QTest::newRow("unknown") << "A0001"
                                 << "ZZ" << true << QStringList{"21|200.00|242.00"};
        QTest::newRow("empty") << "A0001"
                               << "" << true << QStringList{"21|200.00|242.00"};
        QTest::newRow("no VAT charged") << "C0003"
                                        << "ZZ" << false << QStringList{"0|200.00|200.00"};
    }
    void vatCode() {
        QFETCH(QString, customer);
        QFETCH(QString, code);
        QFETCH(bool, kept);
        QFETCH(QStringList, footer);
        const KindUnderTest k = Kind("F_PRESSUPOST");
        AddDocument(k, 1, customer);
        AddLine(k, 1, 1, "A2", 2);
        QVERIFY(OpenLineEditor(OpenDocument(k, 1), 0));
        typeAndLeave("TXT_IVA_ART", code);
        QCOMPARE(FocusedWidget() == EditorBox("TXT_IVA_ART"), kept);
        QCOMPARE(Footer(k, 1), QStringList{"21|200.00|242.00"});
        if (kept)
            typeAndLeave("TXT_IVA_ART", "GN");
        closeEditor();
        QCOMPARE(Footer(k, 1), footer);
    }

    // B_IVA opens the VAT types with the editor still enabled; a double-click
    // writes the code and its description into the editor and gives the code
    // the focus; leaving it prices the line, and the closing rebuilds the
    // footer for it.
    void vatPicker() {
        const KindUnderTest k = Kind("F_PRESSUPOST");
        AddDocument(k, 1);
        AddLine(k, 1, 1, "A2", 2);
        QVERIFY(OpenLineEditor(OpenDocument(k, 1), 0));
        QTest::mouseClick(qobject_cast<QPushButton*>(editorControl("B_IVA")), Qt::LeftButton);
        auto* list = qobject_cast<F_TaulaCodis*>(FormulariObert("F_IvasM"));
        QVERIFY(list);
        QVERIFY(MarcFormulari(LineEditor())->isEnabled());
        const QStringList codes = GridColumn(list->graella(), 0);
        DoubleClickGridRow(list->graella(), int(codes.indexOf("RD")));
        QTest::qWait(0);
        QVERIFY(!FormulariObert("F_IvasM"));
        QCOMPARE(EditorBox("TXT_IVA_ART")->text(), QString("RD"));
        QCOMPARE(EditorBox("NO_DESC_IVA")->text(), QString("Reduït"));
        QTRY_COMPARE(FocusedWidget(), EditorBox("TXT_IVA_ART"));
        TabOut();
        QCOMPARE(LineEditor()->PorcIvaLinia(), 10.0);
        closeEditor();
        QCOMPARE(Footer(k, 1), QStringList{"10|200.00|220.00"});
    }

    // A save that fails after the VAT code was left keeps the footer and
    // the line as stored: the other line's VAT % has no VAT type, so the
    // footer cannot be built again from nothing.
    void failingSaveKeepsLineAndFooter() {
        const KindUnderTest k = Kind("F_PRESSUPOST");
        AddDocument(k, 1);
        AddLine(k, 1, 1, "A2", 2);
        AddLine(k, 1, 2, "A2", 1);
        Connexio.execute("UPDATE PRESSUPOSTLIN SET PORC_IVA_PL = 7 WHERE LIN_PL = 2");
        Connexio.execute("INSERT INTO PRESSUPOSTPEU (NUMALB_PP, EMPRESA_PP, TIPUS_IVA_PP, "
                         "PORC_IVA_PP, PORC_RE_PP, BASE_PP, IVA_PP, RE_PP, IMPORT_PP) VALUES "
                         "(1, ?, 'XX', 7, 0, 100, 7, 0, 107)",
                         {kFirm});
        const QStringList footer = Footer(k, 1);
        FinestraDocument* window = OpenDocument(k, 1);
        const QString total = window->findChild<QLineEdit*>("TXT_IMPORT_PC")->text();
        QVERIFY(OpenLineEditor(window, 0));
        typeAndLeave("TXT_IVA_ART", "RD");
        typeAndLeave("TXT_UNITATS_PL", "5");
        ScriptedDialogs boxes;
        closeEditor();
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().text.startsWith("13 - "), qPrintable(boxes.last().text));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(Footer(k, 1), footer);
        QCOMPARE(LineValue(k, 1, 1, "UNITATS").toDouble(), 2.0);
        QCOMPARE(LineValue(k, 1, 1, "PORC_IVA").toDouble(), 21.0);
        QCOMPARE(window->findChild<QLineEdit*>("TXT_IMPORT_PC")->text(), total);
        QVERIFY(MarcFormulari(window)->isEnabled());
    }

    // A line that has moved on in the chain, or whose document is closed,
    // opens read-only; "Acceptar" and "Descartar" stay on a quote or order.
    void readOnly_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("quote line") << "F_PRESSUPOST"
                                    << "" << false;
        QTest::newRow("accepted quote line") << "F_PRESSUPOST"
                                             << "UPDATE PRESSUPOSTLIN SET ESTAT_PL = -1" << true;
        QTest::newRow("order line") << "F_COMANDA"
                                    << "" << false;
        QTest::newRow("served order line") << "F_COMANDA"
                                           << "UPDATE COMANDALIN SET SERVIDES_CL = 0.5" << true;
        QTest::newRow("note line") << "F_ALBARA"
                                   << "" << false;
        QTest::newRow("note line without order link")
            << "F_ALBARA"
            << "UPDATE ALBARALIN SET COMANDA_AL = NULL" << false;
        QTest::newRow("note line serving an order")
            << "F_ALBARA"
            << "UPDATE ALBARALIN SET COMANDA_AL = 4, COMANDA_LIN_AL = 1" << true;
        QTest::newRow("closed note") << "F_ALBARA"
                                     << "UPDATE ALBARACAP SET ESTAT_AC = -1" << true;
        QTest::newRow("invoice line") << "F_FACTURA"
                                      << "" << false;
        QTest::newRow("invoice made from notes")
            << "F_FACTURA"
            << "INSERT INTO ALBARACAP (NUMALB_AC, EMPRESA_AC, ESTAT_AC, NUMFAC_AC) VALUES "
               "(8, '0000000001', -1, '1')"
            << true;
    }
    void readOnly() {
        QFETCH(QString, kind);
        QFETCH(QString, change);
        QFETCH(bool, readOnly);
        const KindUnderTest k = Kind(kind);
        AddDocument(k, 1);
        AddLine(k, 1, 1, "VAR", 2);
        if (!change.isEmpty())
            Connexio.execute(change);
        QVERIFY(OpenLineEditor(OpenDocument(k, 1), 0));
        for (const char* name : kEditable)
            QVERIFY2(editorControl(name)->isEnabled() == !readOnly, name);
        QCOMPARE(editorControl("TXT_DESCRIPCIO_PL")->isEnabled(), !readOnly);
        QCOMPARE(yellow(editorControl("TXT_UNITATS_PL")), readOnly);
        const bool chain = kind == "F_PRESSUPOST" || kind == "F_COMANDA";
        QCOMPARE(editorControl("B_ACCEPTAR")->isVisibleTo(LineEditor()), chain);
        // Read-only, it is still written back as shown; no stock moves.
        ScriptedDialogs boxes;
        closeEditor();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(Movements(), QStringList());
    }

    // "VAR" exactly opens its description for typing, Enter there is a line
    // break stored as CR LF, and Tab passes it by; "var" keeps it closed.
    void freeTextLine() {
        const KindUnderTest k = Kind("F_PRESSUPOST");
        AddDocument(k, 1);
        AddLine(k, 1, 1, "VAR", 1);
        AddLine(k, 1, 2, "var", 1);
        FinestraDocument* window = OpenDocument(k, 1);
        QVERIFY(OpenLineEditor(window, 0));
        auto* description = LineEditor()->findChild<QPlainTextEdit*>("TXT_DESCRIPCIO_PL");
        QVERIFY(description->isEnabled());
        QVERIFY(!description->isReadOnly());
        QVERIFY(!yellow(description));
        EditorBox("TXT_IVA_ART")->setFocus();
        TabOut();
        QVERIFY(FocusedWidget() != description);
        QTest::mouseClick(description->viewport(), Qt::LeftButton);
        QCOMPARE(FocusedWidget(), description);
        description->moveCursor(QTextCursor::End);
        QTest::keyClick(description, Qt::Key_Return);
        QTest::keyClicks(description, "Roure");
        QCOMPARE(FocusedWidget(), description);
        closeEditor();
        QCOMPARE(LineValue(k, 1, 1, "DESCRIPCIO").toString(), QString("Línia 1\r\nRoure"));
        QVERIFY(OpenLineEditor(window, 1));
        description = LineEditor()->findChild<QPlainTextEdit*>("TXT_DESCRIPCIO_PL");
        QVERIFY(!description->isEnabled());
        QVERIFY(yellow(description));
    }

    // A line stored with a line break shows it as one, and keeps it.
    void lineBreakReadBack() {
        const KindUnderTest k = Kind("F_FACTURA");
        AddDocument(k, 1);
        AddLine(k, 1, 1, "VAR", 1);
        Connexio.execute("UPDATE FACTURALIN SET DESCRIPCIO_FL = ?", {QString("A\r\nB")});
        QVERIFY(OpenLineEditor(OpenDocument(k, 1), 0));
        QCOMPARE(LineEditor()->findChild<QPlainTextEdit*>("TXT_DESCRIPCIO_PL")->toPlainText(),
                 QString("A\nB"));
        closeEditor();
        QCOMPARE(LineValue(k, 1, 1, "DESCRIPCIO").toString(), QString("A\r\nB"));
    }

    // Delivery-note and invoice lines give their units back to stock and
    // take the new ones out when the units changed; 2 typed on 2,00 is no
    // change; quotes and orders move nothing.
    void stock_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("units");
        QTest::addColumn<QStringList>("movements");
        QTest::addColumn<double>("stock");
        QTest::newRow("note") << "F_ALBARA"
                              << "5" << QStringList{"AC 1 -5", "AC 1 2"} << 7.0;
        QTest::newRow("note unchanged") << "F_ALBARA"
                                        << "2" << QStringList{} << 10.0;
        QTest::newRow("invoice") << "F_FACTURA"
                                 << "5" << QStringList{"F 1 -5", "F 1 2"} << 7.0;
        QTest::newRow("invoice fewer") << "F_FACTURA"
                                       << "1" << QStringList{"F 1 -1", "F 1 2"} << 11.0;
        QTest::newRow("quote") << "F_PRESSUPOST"
                               << "5" << QStringList{} << 10.0;
        QTest::newRow("order") << "F_COMANDA"
                               << "5" << QStringList{} << 10.0;
    }
    void stock() {
        QFETCH(QString, kind);
        QFETCH(QString, units);
        QFETCH(QStringList, movements);
        QFETCH(double, stock);
        const KindUnderTest k = Kind(kind);
        AddDocument(k, 1);
        AddLine(k, 1, 1, "A1", 2);
        QVERIFY(OpenLineEditor(OpenDocument(k, 1), 0));
        typeAndLeave("TXT_UNITATS_PL", units);
        ScriptedDialogs boxes;
        closeEditor();
        QCOMPARE(boxes.count(), 0);
        QStringList written = Movements();
        written.sort();
        QCOMPARE(written, movements);
        QCOMPARE(StockA1(), stock);
        QCOMPARE(LineValue(k, 1, 1, "UNITATS").toDouble(), units.toDouble());
    }

    // The second stock step refused: the engine's box alone, nothing of the
    // save is left, and the editor stays open with the units typed; units
    // the stock can give then close it.
    void refusedStockUndoesTheSave() {
        const KindUnderTest k = Kind("F_ALBARA");
        AddDocument(k, 1);
        AddLine(k, 1, 1, "A1", 2);
        const QStringList footer = Footer(k, 1);
        FinestraDocument* window = OpenDocument(k, 1);
        QVERIFY(OpenLineEditor(window, 0));
        typeAndLeave("TXT_UNITATS_PL", "13");
        ScriptedDialogs boxes;
        QTest::mouseClick(qobject_cast<QPushButton*>(editorControl("B_Exit")), Qt::LeftButton);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QString("1001 - Operació fallida. No hi ha prou STOCK!"));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QVERIFY(LineEditor());
        QCOMPARE(EditorBox("TXT_UNITATS_PL")->text(), QString("13"));
        QCOMPARE(Movements(), QStringList());
        QCOMPARE(StockA1(), 10.0);
        QCOMPARE(LineValue(k, 1, 1, "UNITATS").toDouble(), 2.0);
        QCOMPARE(Footer(k, 1), footer);
        QVERIFY(!MarcFormulari(window)->isEnabled());
        QCOMPARE(window->RecordsetLinies()->value("UNITATS_AL").toDouble(), 2.0);

        boxes.clear();
        typeAndLeave("TXT_UNITATS_PL", "12");
        closeEditor();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(StockA1(), 0.0);
        QCOMPARE(LineValue(k, 1, 1, "UNITATS").toDouble(), 12.0);
        QVERIFY(MarcFormulari(window)->isEnabled());
        QCOMPARE(window->RecordsetLinies()->value("UNITATS_AL").toDouble(), 12.0);
    }
};

QTEST_MAIN(TestDetallLinia)
#include "tst_detalllinia.moc"
