/*
 * Fills the tables that an entry panel works with and drives the panel through its widgets. Boxes
 * and most captions are found by object names built from a root and the window's own line suffix,
 * so the same calls serve different document windows. EnterLine goes box by box through PanelBox
 * and TypeAndLeave, since leaving a box is what makes the window act on it. The goods have to be
 * in the tables before a line that uses them is typed.
 */
#include "support/EntryPanel.h"

#include "core/Principal.h"
#include "platform/db.h"
#include "platform_ui/dialogs.h"
#include "sales_lines/FinestraDocument.h"
#include "support/DocumentWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/StockRows.h"
#include "support/Windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

void AddPanelGoods() {
    Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, IVA_CLI, RE_CLI) VALUES "
                     "('C0003', 'Vidal', 0, 0)");
    AddWarehouse(QStringLiteral("M1"), false);
    AddStockArticle(QStringLiteral("CADIRA"), QStringLiteral("GN"), 40, 20, QStringLiteral("M1"));
    AddStockArticle(QStringLiteral("SERVEI"), QStringLiteral("RD"), 0, 0, {});
    AddStockArticle(QStringLiteral("ESTRANY"), QStringLiteral("ZZ"), 10, 0, QStringLiteral("M1"));
    SetStock(QStringLiteral("CADIRA"), QStringLiteral("M1"), 10);
    // TAULA has its own INSERT because it needs a description and a margin of 15, which the calls
    // above do not pass.
    Connexio.execute("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, COST_ART, "
                     "DESCOMPTE_ART, MARGE_ART) VALUES ('TAULA', 'Taula de roure', 'GN', 80, 20, "
                     "15)");
}

QLineEdit* PanelBox(const FinestraDocument* window, const char* root) {
    const QString name =
        QStringLiteral("TXT_%1_%2")
            .arg(QString::fromLatin1(root), QString::fromLatin1(window->Taules().sufixLin));
    // The search covers all descendants and matches the type as well as the name. A miss ends in
    // qFatal, so callers can use the result without testing it for null.
    auto* found = window->findChild<QLineEdit*>(name);
    if (!found)
        qFatal("no box %s", qPrintable(name));
    return found;
}

QStringList PanelCaptions(const FinestraDocument* window) {
    const QString sufix = QString::fromLatin1(window->Taules().sufixLin);
    QStringList captions;
    // The captions come out in the order of these roots, and the rows of NoteAndInvoiceCaptionRows
    // must list theirs in the same order.
    for (const char* root :
         {"ARTICLE", "DESCRIPCIO", "DTE", "DESCOMPTE", "PORC_MARGE", "PREU_UNITARI", "UNITATS"}) {
        // The article discount's label carries no document suffix; the others do, as in
        // L_ARTICLE_AL for the suffix AL.
        const QString name = qstrcmp(root, "DTE") == 0
                                 ? QStringLiteral("L_DTE_ART")
                                 : QStringLiteral("L_%1_%2").arg(QString::fromLatin1(root), sufix);
        auto* label = window->findChild<QLabel*>(name);
        if (!label)
            qFatal("no label %s", qPrintable(name));
        captions << label->text();
    }
    return captions;
}

void NoteAndInvoiceCaptionRows() {
    // QFETCH asks for a column by name and exact type, so a test must fetch an int and a
    // QStringList.
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("Catalan") << 0 << QStringList{"Article",     "Descripció / Cost",
                                                 "Dte Art (%)", "Descompte",
                                                 "Marge",       "PVP Net / PVP Brut",
                                                 "Unitats"};
    QTest::newRow("Spanish") << 1 << QStringList{"Artículo",    "Descripción / Coste",
                                                 "Dto Art (%)", "Descuento",
                                                 "Margen",      "PVP Neto/ PVP Bruto",
                                                 "Unidades"};
    QTest::newRow("English") << 2 << QStringList{"Article",    "Description / Cost",
                                                 "Art. Disc.", "Discount",
                                                 "Margin",     "Net / Gross Price",
                                                 "Units"};
}

void TypeAndLeave(QLineEdit* box, const QString& text) {
    box->setFocus();
    // One turn of the event loop lets work queued by leaving the previous box run before the new
    // text arrives.
    QTest::qWait(0);
    TypeInto(box, text);
    TabOut();
}

void EnterLine(const FinestraDocument* window, const QString& article, const QString& units) {
    // The units stay last because leaving them writes the line with what the other boxes hold by
    // then.
    TypeAndLeave(PanelBox(window, "ARTICLE"), article);
    TypeAndLeave(PanelBox(window, "DESCOMPTE"), QStringLiteral("0"));
    TypeAndLeave(PanelBox(window, "UNITATS"), units);
}

void DeleteLine(FinestraDocument* window, ScriptedDialogs& boxes, int row,
                platform::dialogs::Button answer) {
    // Recordset positions count from 1, so row 0 is position 1.
    window->RecordsetLinies()->setAbsolutePosition(row + 1);
    // The answer is queued before the click because the question comes up while the click is still
    // being handled.
    boxes.answer(answer);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("B_EsborrarLinia")),
                      Qt::LeftButton);
}
