/*
 * Opens the program's windows on test data and measures the text of their labels, buttons, spin
 * boxes and grids against the room each control has. The one test runs three times, once per
 * language, and init and cleanup surround each run with a fresh folder and the same rows. A run
 * takes the windows of the menus first, then those reached through a search, a list or a document.
 * After a window opens or its view changes, checkOpenWindows hands each visible control to the
 * check for its kind. Misfits gather in problems_ and fail the test together at the end.
 */
#include "catalogue/F_Article.h"
#include "catalogue/F_ArticlesMC.h"
#include "catalogue/F_ArticlesMCS.h"
#include "core/Bloquejos.h"
#include "core/Funcions_Comuns.h"
#include "core/IdEquip.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/Disseny.h"
#include "core_ui/FormulariLlista.h"
#include "core_ui/TraduccioFinestres.h"
#include "delivery_notes/F_Albara.h"
#include "invoices/F_Factura.h"
#include "platform_ui/DataGrid.h"
#include "quotes/F_Pressupost.h"
#include "quotes/rules/M_Pressupostos.h"
#include "shell/F_Principal.h"
#include "shell/F_Subinici.h"
#include "shell/OrdresPrincipal.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Every window built so far, in each of the three languages, with rows whose
// values are as wide as they come: no caption, column header or cell may be
// wider than the room it has.
class TestTextsFinestres : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;
    // Misfits of the current language, in the order met. One test object serves the three data
    // rows, so this list and seen_ would carry over from one language to the next if everyTextFits
    // did not empty them.
    QStringList problems_;
    // Reports already made, kept without the language tag. A window that stays open is measured
    // again at each later check, and this set stops the same line from being listed twice.
    QSet<QString> seen_;

    // Files one misfit. The key holds the window, the control, the description and both sizes,
    // such as F_Client B_Exit "Sortir": needs 68 px, has 60. The same control with another text or
    // another size therefore makes a new line.
    void problem(QWidget* window, QWidget* control, const QString& what, int need, int room) {
        // The three texts go in through a single arg call, so a placeholder inside one of them is
        // not filled with another of the three. The two numbers then take %4 and %5.
        const QString text = QStringLiteral("%1 %2 %3: needs %4 px, has %5")
                                 .arg(window->objectName(), control->objectName(), what)
                                 .arg(need)
                                 .arg(room);
        if (!seen_.contains(text)) {
            seen_.insert(text);
            problems_ << QStringLiteral("[%1] ").arg(IdiomaActual) + text;
        }
    }

    // Measures a label's text as one line, in the label's own font, so the translated text counts
    // and not the one it was designed with.
    void checkLabel(QWidget* window, QLabel* label) {
        // A wrapped label spreads its text over several lines, so its one-line width proves
        // nothing, and a picture has no text to measure.
        if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull())
            return;
        const int need = label->fontMetrics().horizontalAdvance(label->text());
        // Margin and indent are taken off on both sides. A label with 100 px of contents, a margin
        // of 2 and an indent of 3 has 100 - 4 - 6 = 90 px: a text of 90 passes and one of 91 is
        // reported.
        const int room = label->contentsRect().width() - 2 * label->margin() - 2 * label->indent();
        if (need > room)
            problem(window, label, '"' + label->text() + '"', need, room);
        // The height is tested apart from the width: a short text can fit across and still be cut
        // at the top or bottom when the label is lower than one line of its font.
        const int lines = label->fontMetrics().height();
        if (lines > label->contentsRect().height())
            problem(window, label, "height of \"" + label->text() + '"', lines,
                    label->contentsRect().height());
    }

    // Takes push buttons, check boxes and the other button kinds alike; a button without text,
    // such as one with just an icon, has nothing to measure.
    void checkButton(QWidget* window, QAbstractButton* button) {
        if (button->text().isEmpty())
            return;
        // A check box is judged by its whole size hint, since that includes the square and the gap
        // before the text. For the others the need is worked out from the text: 60 px of text with
        // a style margin of 4 needs 60 + 2 * 4 = 68.
        const int need = button->sizeHint().width();
        // A push button keeps its design width; its text needs its own width
        // and the frame's margins, not the style's minimum width.
        const int textNeed =
            qobject_cast<QCheckBox*>(button)
                ? need
                : button->fontMetrics().horizontalAdvance(button->text()) +
                      2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        if (textNeed > button->width())
            problem(window, button, '"' + button->text() + '"', textNeed, button->width());
    }

    // Qt reckons a spin box's size hint from the texts of its lowest and highest values and the
    // buttons beside them, so a box showing 0 is still tested for the widest value it may come to
    // hold.
    void checkSpinBox(QWidget* window, QAbstractSpinBox* box) {
        if (box->sizeHint().width() > box->width())
            problem(window, box, '"' + box->text() + '"', box->sizeHint().width(), box->width());
    }

    // Checks the caption and the cells of each shown column. The column's width is the room for
    // both, so one narrow column can give a report for its header and one for each cell that does
    // not fit.
    void checkGrid(QWidget* window, QTableView* grid) {
        QHeaderView* header = grid->horizontalHeader();
        const int margin = grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        QAbstractItemModel* model = grid->model();
        for (int c = 0; c < model->columnCount(); ++c) {
            // A hidden column has no width, so each of its texts would be reported as too wide.
            if (grid->isColumnHidden(c) || header->isSectionHidden(c))
                continue;
            const QString caption = model->headerData(c, Qt::Horizontal).toString();
            // The style's header margin is kept free on both sides of the caption: 70 px of text
            // with a margin of 4 needs a section of 78.
            const int need = header->fontMetrics().horizontalAdvance(caption) + 2 * margin;
            if (need > header->sectionSize(c))
                problem(window, grid, "header \"" + caption + '"', need, header->sectionSize(c));
            for (int r = 0; r < model->rowCount(); ++r) {
                const QModelIndex index = model->index(r, c);
                // The hint comes from the cell's delegate, so it covers the value as it is
                // painted, with the delegate's own margins, and not just the bare text. Too much
                // width or too much height is enough to report the cell; the two numbers given are
                // the widths.
                const QSize hint = grid->sizeHintForIndex(index);
                if (hint.width() > grid->columnWidth(c) || hint.height() > grid->rowHeight(r))
                    problem(window, grid, "cell \"" + index.data().toString() + '"', hint.width(),
                            grid->columnWidth(c));
            }
        }
    }

    // Looks at the loaded windows together, not just the newest, so a list and the record window
    // opened from it are measured in the same call. The main window is left out. Call it again
    // after a change of view, because controls that are not showing are passed over.
    void checkOpenWindows() {
        QApplication::processEvents(); // the layouts follow the translated texts
        for (QWidget* window : FormularisCarregats()) {
            if (window == FormulariPrincipal)
                continue;
            // isVisibleTo asks whether the control would show once its window does, so a window
            // that is itself covered or hidden is still measured, while controls on a hidden panel
            // are not.
            for (QLabel* label : window->findChildren<QLabel*>())
                if (label->isVisibleTo(window))
                    checkLabel(window, label);
            // Buttons placed directly in a table, such as the corner button Qt gives a table view,
            // belong to the table and are not captions of the window.
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
                if (button->isVisibleTo(window) && !qobject_cast<QTableView*>(button->parent()))
                    checkButton(window, button);
            for (QAbstractSpinBox* box : window->findChildren<QAbstractSpinBox*>())
                if (box->isVisibleTo(window))
                    checkSpinBox(window, box);
            // findChildren also returns tables that are top-level windows of their own, such as a
            // drop-down; they are not laid out inside this window.
            for (QTableView* grid : window->findChildren<QTableView*>())
                if (grid->isVisibleTo(window) && !grid->isWindow())
                    checkGrid(window, grid);
        }
    }

    // Opens the record window of a list's first row, as a double-click does.
    static void openFirstRow(FormulariLlista* list) {
        // An empty list is left alone and nothing opens, so a caller that depends on the record
        // window has to verify that it is there.
        platform::DataGrid* grid = list->graella();
        if (grid->model()->rowCount() == 0)
            return;
        // The point is the middle of the second column in the first row, in viewport coordinates,
        // which is why both clicks go to the viewport and not to the grid. The single click comes
        // first, as with a real mouse.
        const QPoint at = grid->visualRect(grid->model()->index(0, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    // A quote with a line of each kind and its footer, opened as its list does.
    static void OpenQuote() {
        Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI) VALUES ('B17000001', "
                         "'Construccions i Reformes del Gironès SL')");
        Connexio.execute("INSERT INTO PRESSUPOSTCAP (NUMALB_PC, EMPRESA_PC, EMP_DESC_PC, DATA_PC, "
                         "CLIENT_PC, CLIENT_DESC_PC, IVA_PC, RE_PC, IMPORT_PC, ESTAT_PC) VALUES "
                         "(12345, '0000000001', 'Fusteria Pons SL', '2026-12-28', 'B17000001', "
                         "'Construccions i Reformes del Gironès SL', -1, -1, 1234567.89, 0)");
        for (int line : {1, 2})
            Connexio.execute(
                "INSERT INTO PRESSUPOSTLIN (NUMALB_PL, EMPRESA_PL, LIN_PL, ARTICLE_PL, "
                "DESCRIPCIO_PL, PREU_UNITARI_PL, UNITATS_PL, PORC_IVA_PL, PORC_RE_PL, "
                "IMPORT_NET_PL, DTE_PL, PVP_PL, ESTAT_PL, COST_PL, PORC_MARGE_PL, MARGE_PL, "
                "IMPORT_BRUT_PL, COMANDA_PL, COMANDA_LIN_PL) VALUES (12345, '0000000001', ?, "
                "'0000000001', 'Cargol de rosca', 16460.89, 1234.5, 21, 5.2, 20320968.7, 33.33, "
                "20731.45, ?, 12345.67, 33.33, 5079873.12, 25591680.44, ?, ?)",
                {line, line == 1 ? -1 : 0, line == 1 ? 7 : 0, line == 1 ? 1 : 0});
        // The footer adds up the two lines above: 2 x 20320968.7 = 40641937.4 as base, 21 % of it
        // is 8534806.85 and 5.2 % is 2113380.74, which together make 51290124.99. Change the lines
        // and these figures have to follow.
        Connexio.execute("INSERT INTO PRESSUPOSTPEU (NUMALB_PP, EMPRESA_PP, TIPUS_IVA_PP, "
                         "DESC_IVA_PP, PORC_IVA_PP, PORC_RE_PP, BASE_PP, IVA_PP, RE_PP, "
                         "IMPORT_PP) VALUES (12345, '0000000001', 'GN', 'General', 21, 5.2, "
                         "40641937.4, 8534806.85, 2113380.74, 51290124.99)");
        // The editor is opened directly by number, so the steps before it are done by hand: the
        // workstation gets its name and the document is locked before the window opens for
        // editing. The lock takes the number as text, the window as a number.
        IdEquip = "EQUIP-A";
        BloquejarPerTipus_Document(TipusPressupost, "12345");
        ObrirFormulari<F_Pressupost>(12345, Obertura::Edicio);
    }

    // An order with a line partly served and its footer, opened from its list.
    static void OpenOrder() {
        Connexio.execute("INSERT INTO COMANDACAP (NUMALB_CC, EMPRESA_CC, EMP_DESC_CC, DATA_CC, "
                         "CLIENT_CC, CLIENT_DESC_CC, OBSR_CC, IVA_CC, RE_CC, IMPORT_CC, "
                         "ESTAT_CC) VALUES (999999, '0000000001', 'Fusteria Pons SL', ?, "
                         "'B17000000', 'Construccions Ripollès i Garrotxa SL', 'Cuina i bany', "
                         "-1, -1, 1234567.89, 0)",
                         {DataSQL(QDate::currentDate())});
        // Partly served means 1000.5 of the 1234.5 units, which leaves 234 to serve.
        Connexio.execute(
            "INSERT INTO COMANDALIN (NUMALB_CL, EMPRESA_CL, LIN_CL, ARTICLE_CL, DESCRIPCIO_CL, "
            "PREU_UNITARI_CL, UNITATS_CL, PORC_IVA_CL, PORC_RE_CL, IMPORT_NET_CL, DTE_CL, PVP_CL, "
            "SERVIDES_CL, COST_CL, PORC_MARGE_CL, MARGE_CL, IMPORT_BRUT_CL) VALUES (999999, "
            "'0000000001', 1, '0000000001', 'Cargol de rosca', 16460.89, 1234.5, 21, 5.2, "
            "20320968.7, 33.33, 20731.45, 1000.5, 12345.67, 33.33, 5079873.12, 25591680.44)");
        Connexio.execute("INSERT INTO COMANDAPEU (NUMALB_CP, EMPRESA_CP, TIPUS_IVA_CP, "
                         "DESC_IVA_CP, PORC_IVA_CP, PORC_RE_CP, BASE_CP, IVA_CP, RE_CP, "
                         "IMPORT_CP) VALUES (999999, '0000000001', 'GN', 'General', 21, 5.2, "
                         "40641937.4, 8534806.85, 2113380.74, 51290124.99)");
        // The order is reached as a user would reach it: the menu item opens the search window,
        // its button opens the list, and the list's first row opens the order. The rows have to be
        // stored before this, since the list is filled from them.
        ExecutarOrdre("M_Comandes");
        QTest::mouseClick(FormulariObert("F_ComandesS")->findChild<QPushButton*>("B_COMANDES"),
                          Qt::LeftButton);
        auto* list = qobject_cast<FormulariLlista*>(FormulariObert("F_ComandesM"));
        // QVERIFY leaves the function it stands in with a plain return, so a helper that uses it
        // has to return void.
        QVERIFY(list);
        openFirstRow(list);
        QVERIFY(FormulariObert("F_Comanda"));
    }

    // An open delivery note and an invoice made by hand, their entry panels
    // shown, with a line as wide as they come.
    static void OpenOpenNoteAndInvoice() {
        // Number 999998 keeps this note apart from the 999999 that init stores. State 0 and no
        // invoice number make it an open one, where init's has state -1 and an invoice.
        Connexio.execute(
            "INSERT INTO ALBARACAP (NUMALB_AC, EMPRESA_AC, EMP_DESC_AC, DATA_AC, CLIENT_AC, "
            "CLIENT_DESC_AC, OBSR_AC, IMPORT_AC, ESTAT_AC, IVA_AC, RE_AC) VALUES (999998, "
            "'0000000001', 'Fusteria Pons SL', ?, 'B17000000', "
            "'Construccions Ripollès i Garrotxa SL', 'Cuina i bany', 9999999.99, 0, -1, -1)",
            {DataSQL(QDate::currentDate())});
        Connexio.execute(
            "INSERT INTO FACTURACAP (NUMALB_FC, EMPRESA_FC, EMP_DESC_FC, DATA_FC, CLIENT_FC, "
            "CLIENT_DESC_FC, OBSR_FC, IMPORT_FC, IVA_FC, RE_FC) VALUES (999998, '0000000001', "
            "'Fusteria Pons SL', ?, 'B17000000', 'Construccions Ripollès i Garrotxa SL', "
            "'Cuina i bany', 9999999.99, -1, -1)",
            {DataSQL(QDate::currentDate())});
        // The two editors are left open side by side, so the caller's one check measures both.
        IdEquip = "EQUIP-A";
        Editar_Albara(999998);
        QVERIFY(FormulariObert("F_Albara"));
        Editar_Factura(999998);
        QVERIFY(FormulariObert("F_Factura"));
    }

    // Closing a window may close others (the search window goes with the
    // window it searched): each is looked at again before it is closed.
    void closeAllBut(QWidget* keep) {
        // The list is copied first because closing windows changes the set being walked. A
        // QPointer turns null when its widget is destroyed, so a window that went with an earlier
        // one is skipped instead of being closed through a dangling pointer.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : FormularisCarregats())
            windows << w;
        // With a null keep, nothing but the main window stays.
        for (const QPointer<QWidget>& w : std::as_const(windows))
            if (w && w != FormulariPrincipal && w != keep)
                CloseNow(w);
    }

private slots:
    // The widths measured depend on the font, so the design font is applied once, before the first
    // window is built.
    void initTestCase() { AplicarFontDisseny(); }
    // Qt Test calls this before each data row, so each language starts from the same rows. That is
    // what lets the test store documents under fixed numbers without clashing with the run before.
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        // The folder is opened before the first statement goes to the connection, and the user and
        // rights are set before any window is opened.
        folder_->open();
        UsuariActual = "ADMIN";
        NomUsuariActual = "Administrador";
        SetEveryRight("M");
        Connexio.execute(
            "INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP, LOCALITAT_EMP, TELEFON_EMP, "
            "MOBIL_EMP, EMAIL_EMP, ACTIU_EMP) VALUES ('0000000001', "
            "'Fusteria Pons SL', 'Girona', '972 12 34 56', '666 12 34 56', "
            "'info@pons.cat', -1)");
        // The company just stored becomes the current one. The documents and stock below carry the
        // same code in their company columns, so a change here has to be made in them too.
        EmpresaActual = "0000000001";
        IdEquip = "EQUIP-A";
        // Rows without a column list give their values in the table's own column order, so a
        // column added to one of these tables breaks its statement here.
        Connexio.execute("INSERT INTO MARQUES VALUES ('NK', 'Nike')");
        Connexio.execute("INSERT INTO FAMILIES VALUES ('F1', 'Ferreteria')");
        Connexio.execute("INSERT INTO SUBFAMILIES VALUES ('S1', 'Cargols')");
        // The article refers to the brand, family and subfamily stored just above by their codes
        // NK, F1 and S1. Its own code, 0000000001, is the one that the document lines, the stock
        // and the movement use.
        Connexio.execute(
            "INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, IVA_ART, MARCA_ART, FAMILIA_ART, "
            "SUBFAMILIA_ART, COST_ART, ULTIM_COST_ART, MARGE_ART, PVP_NET_ART, DESCOMPTE_ART, "
            "STOCK_MINIM_ART, ACTIU_ART, ALTA_ART) VALUES ('0000000001', 'Cargol de rosca', "
            "'GN', 'NK', 'F1', 'S1', 12345.67, 12345.67, 33.33, 16460.89, 33.33, 1000, -1, "
            "'2026-12-28')");
        // This quote has a header and no lines: it is there to fill a row of the quotes list. The
        // editor is measured with the fuller quote of OpenQuote.
        Connexio.execute(
            "INSERT INTO PRESSUPOSTCAP (NUMALB_PC, EMPRESA_PC, DATA_PC, CLIENT_PC, "
            "CLIENT_DESC_PC, OBSR_PC, IMPORT_PC, ESTAT_PC) VALUES (999999, '0000000001', ?, "
            "'B17000000', 'Construccions Ripollès i Garrotxa SL', 'Cuina i bany', "
            "9999999.99, -1)",
            {DataSQL(QDate::currentDate())});
        // A closed, invoiced delivery note as wide as they come.
        Connexio.execute(
            "INSERT INTO ALBARACAP (NUMALB_AC, EMPRESA_AC, EMP_DESC_AC, DATA_AC, CLIENT_AC, "
            "CLIENT_DESC_AC, OBSR_AC, IMPORT_AC, ESTAT_AC, NUMFAC_AC, IVA_AC, RE_AC) VALUES "
            "(999999, '0000000001', 'Fusteria Pons SL', ?, 'B17000000', "
            "'Construccions Ripollès i Garrotxa SL', 'Cuina i bany', 9999999.99, -1, '999999', "
            "-1, -1)",
            {DataSQL(QDate::currentDate())});
        // The line that openFirstRow brings up when the test opens the first delivery note from
        // its list; without it the editor's grid would be measured with no stored values in it.
        Connexio.execute(
            "INSERT INTO ALBARALIN (NUMALB_AL, EMPRESA_AL, LIN_AL, ARTICLE_AL, DESCRIPCIO_AL, "
            "PREU_UNITARI_AL, UNITATS_AL, PORC_IVA_AL, PORC_RE_AL, IMPORT_NET_AL, DTE_AL, PVP_AL, "
            "COST_AL, PORC_MARGE_AL, MARGE_AL, IMPORT_BRUT_AL, COMANDA_AL, COMANDA_LIN_AL) VALUES "
            "(999999, '0000000001', 1, '0000000001', 'Cargol de rosca', 16460.89, 1234.5, 21, "
            "5.2, 20320968.7, 33.33, 20731.45, 12345.67, 33.33, 5079873.12, 25591680.44, "
            "999999, 999)");
        Connexio.execute("INSERT INTO ALBARAPEU (NUMALB_AP, EMPRESA_AP, TIPUS_IVA_AP, "
                         "DESC_IVA_AP, PORC_IVA_AP, PORC_RE_AP, BASE_AP, IVA_AP, RE_AP, "
                         "IMPORT_AP) VALUES (999999, '0000000001', 'GN', 'General', 21, 5.2, "
                         "40641937.4, 8534806.85, 2113380.74, 51290124.99)");
        // An invoice as wide as they come.
        Connexio.execute(
            "INSERT INTO FACTURACAP (NUMALB_FC, EMPRESA_FC, EMP_DESC_FC, DATA_FC, CLIENT_FC, "
            "CLIENT_DESC_FC, OBSR_FC, IMPORT_FC, IVA_FC, RE_FC) VALUES (999999, '0000000001', "
            "'Fusteria Pons SL', ?, 'B17000000', 'Construccions Ripollès i Garrotxa SL', "
            "'Cuina i bany', 9999999.99, -1, -1)",
            {DataSQL(QDate::currentDate())});
        Connexio.execute(
            "INSERT INTO FACTURALIN (NUMALB_FL, EMPRESA_FL, LIN_FL, ARTICLE_FL, DESCRIPCIO_FL, "
            "PREU_UNITARI_FL, UNITATS_FL, PORC_IVA_FL, PORC_RE_FL, IMPORT_NET_FL, DTE_FL, PVP_FL, "
            "COST_FL, PORC_MARGE_FL, MARGE_FL, IMPORT_BRUT_FL) VALUES (999999, '0000000001', 1, "
            "'0000000001', 'Cargol de rosca', 16460.89, 1234.5, 21, 5.2, 20320968.7, 33.33, "
            "20731.45, 12345.67, 33.33, 5079873.12, 25591680.44)");
        Connexio.execute("INSERT INTO FACTURAPEU (NUMALB_FP, EMPRESA_FP, TIPUS_IVA_FP, "
                         "DESC_IVA_FP, PORC_IVA_FP, PORC_RE_FP, BASE_FP, IVA_FP, RE_FP, "
                         "IMPORT_FP) VALUES (999999, '0000000001', 'GN', 'General', 21, 5.2, "
                         "40641937.4, 8534806.85, 2113380.74, 51290124.99)");
        Connexio.execute("INSERT INTO CP VALUES ('17001', 'Girona', 'Girona', 'Espanya')");
        // The code TR is used again by the due date below and by the payment that the test stores
        // later.
        Connexio.execute("INSERT INTO FORMES_PAGAMENT VALUES ('TR', 'Transferència bancària', "
                         "-1, 0, -1)");
        Connexio.execute("INSERT INTO VENCIMENTS VALUES ('30', '30 dies', 30, 1, 'TR')");
        Connexio.execute("INSERT INTO ALMACENES VALUES ('0000000001', 'Magatzem central', -1)");
        Connexio.execute("INSERT INTO STOCK (EMPRESA_ST, CODI_ART_ST, ALMACEN_ST, UNIDADES_ST) "
                         "VALUES ('0000000001', '0000000001', '0000000001', 12345.67)");
        // The minus sign makes the quantity one character wider than the stock's 12345.67 above,
        // so the column is tested with a sign as well.
        Connexio.execute(
            "INSERT INTO MOVIMIENTOS (EMPRESA_MOV, ARTICULO_MOV, FECHA_MOV, TIPO_MOV, "
            "ALMACEN_MOV, DOCUMENTO_MOV, UNIDADES_MOV) VALUES ('0000000001', '0000000001', ?, "
            "'AC', '0000000001', '0000000001', -12345.67)",
            {QDateTime(QDate::currentDate(), QTime(8, 0)).toString("yyyy-MM-dd hh:mm:ss")});
    }
    // The windows are closed while the folder they work on still exists; the folder goes last.
    void cleanup() {
        CloseEveryWindow();
        folder_.reset();
    }

    // The number is the one EstablirIdioma takes, and the row's name tells in the test's output
    // which language failed.
    void everyTextFits_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("Catalan") << 0;
        QTest::newRow("Spanish") << 1;
        QTest::newRow("English") << 2;
    }
    void everyTextFits() {
        QFETCH(int, language);
        problems_.clear();
        seen_.clear();
        // The language is set before the main window is shown, so the windows of this run are
        // opened under it and the tag in each report matches.
        EstablirIdioma(language);
        ShowMainWindow();
        // Lives for the whole run. It keeps the messages that come up, and the last one is given
        // as the reason when a window below fails to open.
        ScriptedDialogs boxes;

        // Each window of the menus, and the record window of its list's first row.
        for (QAction* item : FormulariPrincipal->findChildren<QAction*>()) {
            // Menu actions that are not tied to a window, such as plain commands, are skipped and
            // not run.
            if (FinestraDeItem(item->objectName()).isEmpty())
                continue;
            ExecutarOrdre(item->objectName());
            QWidget* opened = FormulariObert(FinestraDeItem(item->objectName()));
            // An item may run without leaving its window open; there is then nothing to measure
            // and the walk goes on.
            if (!opened)
                continue;
            checkOpenWindows();
            // The record window opened from the first row may have come to the front, so the list
            // is made active again before the search order is run. By the last check the list, its
            // record and its search can be open together.
            if (auto* list = qobject_cast<FormulariLlista*>(opened)) {
                openFirstRow(list);
                checkOpenWindows();
                // The search window over the list.
                ActivarFormulari(list);
                ExecutarOrdre("M_Search");
                checkOpenWindows();
            }
            // Closed before the next item, so that each item starts with just the main window and
            // later checks do not measure old windows again.
            closeAllBut(nullptr);
        }

        // The windows the menus reach only through others.
        ExecutarOrdre("M_Moviments");
        // The menu item leads to the search window alone; its button brings up the list, which the
        // loop above therefore did not reach.
        QTest::mouseClick(FormulariObert("F_MovimentsS")->findChild<QPushButton*>("B_Moviments"),
                          Qt::LeftButton);
        QVERIFY(FormulariObert("F_MovimentsM"));
        checkOpenWindows();
        closeAllBut(nullptr);
        // Stored just before use. The transfer has the same warehouse as origin and destination,
        // since init stores a single one.
        Connexio.execute("INSERT INTO ALBALMCAP (NUMALB_AAC, EMPRESA_AAC, EMP_DESC_AAC, DATA_AAC, "
                         "ORI_AAC, DEST_AAC, OBSR_AAC, IMPORT_AAC, ESTAT_AAC) VALUES (1, "
                         "'0000000001', 'Fusteria Pons SL', ?, '0000000001', '0000000001', "
                         "'Reposició de la botiga', 12345.67, 0)",
                         {DataSQL(QDate::currentDate())});
        Connexio.execute("INSERT INTO ALBALMLIN (NUMALB_AAL, EMPRESA_AAL, LIN_AAL, ARTICLE_AAL, "
                         "DESCRIPCIO_AAL, UNITATS_AAL, PVP_AAL, IMPORT_BRUT_AAL) VALUES (1, "
                         "'0000000001', 1, '0000000001', 'Cargol de rosca', 1000, 12.35, "
                         "12345.67)");
        ExecutarOrdre("M_AlbMag");
        QTest::mouseClick(FormulariObert("F_AlbMagS")->findChild<QPushButton*>("B_Albarans"),
                          Qt::LeftButton);
        auto* transfers = qobject_cast<FormulariLlista*>(FormulariObert("F_AlbMagM"));
        QVERIFY(transfers);
        checkOpenWindows();
        openFirstRow(transfers);
        QVERIFY2(FormulariObert("F_AlbMag"),
                 qPrintable(boxes.count() ? boxes.last().text : QString()));
        checkOpenWindows();
        closeAllBut(nullptr);
        ExecutarOrdre("M_Pressupostos");
        QTest::mouseClick(
            FormulariObert("F_PressupostosS")->findChild<QPushButton*>("B_Pressupostos"),
            Qt::LeftButton);
        QVERIFY(FormulariObert("F_PressupostosM"));
        checkOpenWindows();
        closeAllBut(nullptr);
        ExecutarOrdre("M_Albarans");
        QTest::mouseClick(FormulariObert("F_AlbaransS")->findChild<QPushButton*>("B_Albarans"),
                          Qt::LeftButton);
        auto* notes = qobject_cast<FormulariLlista*>(FormulariObert("F_AlbaransM"));
        QVERIFY(notes);
        checkOpenWindows();
        openFirstRow(notes);
        QVERIFY2(FormulariObert("F_Albara"),
                 qPrintable(boxes.count() ? boxes.last().text : QString()));
        checkOpenWindows();
        // The earlier check passed over whatever this choice had hidden, so the window is measured
        // a second time once OPT.1 is selected. The invoice, the quote and the order get the same
        // second look.
        QTest::mouseClick(FormulariObert("F_Albara")->findChild<QRadioButton*>("OPT.1"),
                          Qt::LeftButton);
        checkOpenWindows();
        closeAllBut(nullptr);
        ExecutarOrdre("M_Factures");
        QTest::mouseClick(FormulariObert("F_FacturesS")->findChild<QPushButton*>("B_Factures"),
                          Qt::LeftButton);
        auto* invoices = qobject_cast<FormulariLlista*>(FormulariObert("F_FacturesM"));
        QVERIFY(invoices);
        checkOpenWindows();
        openFirstRow(invoices);
        QVERIFY2(FormulariObert("F_Factura"),
                 qPrintable(boxes.count() ? boxes.last().text : QString()));
        checkOpenWindows();
        QTest::mouseClick(FormulariObert("F_Factura")->findChild<QRadioButton*>("OPT.1"),
                          Qt::LeftButton);
        checkOpenWindows();
        closeAllBut(nullptr);
        // Comes after the lists of notes and invoices, so the first row opened there was init's
        // 999999, the only one stored by then.
        OpenOpenNoteAndInvoice();
        checkOpenWindows();
        closeAllBut(nullptr);
        ObrirFormulari<F_ArticlesMC>(nullptr);
        checkOpenWindows();
        CloseNow(FormulariObert("F_ArticlesMC"));
        ObrirFormulari<F_ArticlesMCS>();
        checkOpenWindows();
        CloseNow(FormulariObert("F_ArticlesMCS"));
        ObrirFormulari<F_Article>(QStringLiteral("0000000001"));
        checkOpenWindows();
        CloseNow(FormulariObert("F_Article"));
        ObrirFormulari<F_Subinici>();
        // The translation is asked for by hand for this window, before the check, so that the
        // texts measured are those of the run's language.
        Traduir_Objecte("F_SUBINICI");
        checkOpenWindows();
        CloseNow(FormulariObert("F_Subinici"));
        OpenQuote();
        checkOpenWindows();
        QTest::mouseClick(FormulariObert("F_Pressupost")->findChild<QRadioButton*>("OPT.1"),
                          Qt::LeftButton);
        checkOpenWindows();
        CloseNow(FormulariObert("F_Pressupost"));
        OpenOrder();
        checkOpenWindows();
        QTest::mouseClick(FormulariObert("F_Comanda")->findChild<QRadioButton*>("OPT.1"),
                          Qt::LeftButton);
        checkOpenWindows();
        closeAllBut(nullptr);

        // The pending-payments list over the invoice, carrying its payments
        // and partly paid.
        Connexio.execute("UPDATE FACTURACAP SET PAGAMENT_FC = -1");
        // The payment is tied to invoice 999999 of init by type, number and company. It covers
        // 1234567.89 of the header's 9999999.99, which leaves 8765432.10.
        Connexio.execute("INSERT INTO PAGAMENTS (DOCUMENT_PAG, NUMALB_PAG, EMPRESA_PAG, "
                         "CLIENT_PAG, PAGAMENT_PAG, DATA_PAG, IMPORT_PAG) VALUES ('F', 999999, "
                         "'0000000001', 'B17000000', 'TR', ?, 1234567.89)",
                         {DataSQL(QDate::currentDate())});
        ExecutarOrdre("M_Cartera");
        QTest::mouseClick(FormulariObert("F_PagamentsS")->findChild<QPushButton*>("B_PENDENTS"),
                          Qt::LeftButton);
        QVERIFY2(FormulariObert("F_PagPendM"),
                 qPrintable(boxes.count() ? boxes.last().text : QString()));
        checkOpenWindows();
        closeAllBut(nullptr);

        // The verdict waits until here, so a run can list many misfits, one to a line. A QVERIFY
        // that fails earlier ends the run at that point, and the misfits gathered so far are not
        // printed.
        QVERIFY2(problems_.isEmpty(), qPrintable(problems_.join('\n')));
    }
};

// Supplies main with a QApplication, which widgets need. The class is declared in a .cpp file, so
// the code moc generates for it is included right after.
QTEST_MAIN(TestTextsFinestres)
#include "tst_textsfinestres.moc"
