// The grids of the document windows as a user sees them, in the three
// languages: rows and headers as compact as the window designs were drawn
// for, so that a window shows within its designed size the rows and columns
// it was designed to show; and the rows the document lists draw selected.
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core_ui/Disseny.h"
#include "core_ui/FormulariLlista.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/rules/M_Factures.h"
#include "orders/rules/M_Comandes.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/DataGrid.h"
#include "purchases/rules/M_AlbCompres.h"
#include "quotes/rules/M_Pressupostos.h"
#include "support/DocumentLists.h"
#include "support/DocumentWindows.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace {

const QString kFirm = QStringLiteral("0000000001");
// A line grid shows at least this many lines at once.
constexpr int kLinesShown = 12;

// A document kind: the menu item, list button and list that open its editor.
struct Kind {
    const char* menu;
    const char* listButton;
    const char* list;
    const char* editor;
    const TaulesDocument* tables; // none: the transfer note
};

const Kind kKinds[] = {
    {"M_Pressupostos", "B_Pressupostos", "F_PressupostosM", "F_Pressupost", &TaulesPressupost},
    {"M_Comandes", "B_COMANDES", "F_ComandesM", "F_Comanda", &TaulesComanda},
    {"M_Albarans", "B_Albarans", "F_AlbaransM", "F_Albara", &TaulesAlbara},
    {"M_Factures", "B_Factures", "F_FacturesM", "F_Factura", &TaulesFactura},
    {"M_Compres", "B_Albarans", "F_AlbCompresM", "F_AlbCompra", &TaulesAlbCompra},
    {"M_AlbMag", "B_Albarans", "F_AlbMagM", "F_AlbMag", nullptr},
};

// The four VAT types, as wide as their amounts come.
struct VatRow {
    const char* type;
    const char* description;
    double percent;
    double surcharge;
};
const VatRow kVatRows[] = {{"GN", "General", 21, 5.2},
                           {"RD", "Reduït", 10, 1.4},
                           {"SR", "Superreduït", 4, 0.5},
                           {"EX", "Exempt", 0, 0}};

// The header of that number of a kind with tables, dated today, for the
// customer B17000000 (the supplier P1 of a purchase note).
void WriteHeader(const Kind& kind, int number) {
    const TaulesDocument& t = *kind.tables;
    const bool purchase = &t == &TaulesAlbCompra;
    Connexio.execute(QString("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8) VALUES (?, ?, ?, ?, "
                             "'Construccions Ripollès i Garrotxa SL', -1, -1)")
                         .arg(t.capcalera, t.cap("NUMALB"), t.cap("EMPRESA"), t.cap("DATA"),
                              t.cap(purchase ? "PROVEIDOR" : "CLIENT"),
                              t.cap(purchase ? "PROVEIDOR_DESC" : "CLIENT_DESC"), t.cap("IVA"),
                              t.cap("RE")),
                     {number, kFirm, DataSQL(QDate::currentDate()), purchase ? "P1" : "B17000000"});
}

// Document 1 of the kind, dated today, with a dozen lines over the four VAT
// types and, for a kind with a VAT footer, its four footer rows.
void WriteDocument(const Kind& kind) {
    const QString today = DataSQL(QDate::currentDate());
    if (!kind.tables) {
        Connexio.execute("INSERT INTO ALBALMCAP (NUMALB_AAC, EMPRESA_AAC, EMP_DESC_AAC, DATA_AAC, "
                         "ORI_AAC, DEST_AAC, OBSR_AAC, IMPORT_AAC, ESTAT_AAC) VALUES (1, ?, "
                         "'Fusteria Pons SL', ?, 'M1', 'M2', 'Reposició', 12345.67, 0)",
                         {kFirm, today});
        for (int line = 1; line <= kLinesShown; ++line)
            Connexio.execute("INSERT INTO ALBALMLIN (NUMALB_AAL, EMPRESA_AAL, LIN_AAL, "
                             "ARTICLE_AAL, DESCRIPCIO_AAL, UNITATS_AAL, PVP_AAL, IMPORT_BRUT_AAL) "
                             "VALUES (1, ?, ?, 'A1', 'Cargol de rosca', 1234.5, 16460.89, "
                             "20320968.7)",
                             {kFirm, line});
        return;
    }
    const TaulesDocument& t = *kind.tables;
    WriteHeader(kind, 1);
    for (int line = 1; line <= kLinesShown; ++line) {
        const VatRow& vat = kVatRows[line % 4];
        Connexio.execute(
            QString("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11) VALUES (1, ?, ?, "
                    "'A1', 'Cargol de rosca', 16460.89, 1234.5, ?, ?, 20320968.7)")
                .arg(t.linies, t.lin("NUMALB"), t.lin("EMPRESA"), t.lin("LIN"), t.lin("ARTICLE"),
                     t.lin("DESCRIPCIO"), t.lin("PREU_UNITARI"), t.lin("UNITATS"),
                     t.lin("PORC_IVA"), t.lin("PORC_RE"))
                .arg(t.lin("IMPORT_NET")),
            {kFirm, line, vat.percent, vat.surcharge});
    }
    for (const VatRow& vat : kVatRows)
        Connexio.execute(
            QString("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10, %11) VALUES (1, ?, ?, "
                    "?, ?, ?, 40641937.4, 8534806.85, 2113380.74, 51290124.99)")
                .arg(t.peu, t.colPeu("NUMALB"), t.colPeu("EMPRESA"), t.colPeu("TIPUS_IVA"),
                     t.colPeu("DESC_IVA"), t.colPeu("PORC_IVA"), t.colPeu("PORC_RE"),
                     t.colPeu("BASE"), t.colPeu("IVA"), t.colPeu("RE"))
                .arg(t.colPeu("IMPORT")),
            {kFirm, vat.type, vat.description, vat.percent, vat.surcharge});
}

bool IsFooter(const QTableView* grid) {
    return grid->objectName().endsWith("PEU", Qt::CaseInsensitive);
}

// How many rows show whole, top to bottom, without scrolling down.
int RowsShownWhole(const QTableView* grid) {
    int shown = 0;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->rowViewportPosition(r) >= 0 &&
            grid->rowViewportPosition(r) + grid->rowHeight(r) <= grid->viewport()->height())
            ++shown;
    return shown;
}

} // namespace

class TestGraellesFinestres : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;
    QStringList problems_;

    void problem(const QTableView* grid, const QString& what) {
        problems_ << QString("[%1] %2: %3").arg(IdiomaActual).arg(grid->objectName(), what);
    }

    void checkGrid(const QTableView* grid) {
        // A row one line of text high, a header no taller than a row and a
        // half: what the designs' twips were drawn for.
        if (grid->verticalHeader()->defaultSectionSize() > Pixels(225))
            problem(grid,
                    QString("rows %1 px high").arg(grid->verticalHeader()->defaultSectionSize()));
        if (grid->horizontalHeader()->height() > Pixels(255))
            problem(grid, QString("header %1 px high").arg(grid->horizontalHeader()->height()));
        const QHeaderView* header = grid->horizontalHeader();
        const int margin = grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
            if (header->fontMetrics().horizontalAdvance(caption) + 2 * margin >
                header->sectionSize(c))
                problem(grid, "caption \"" + caption + "\" cut short");
        }
        const int rows = grid->model()->rowCount();
        if (IsFooter(grid)) {
            if (RowsShownWhole(grid) != rows || grid->verticalScrollBar()->maximum() > 0)
                problem(grid,
                        QString("%1 of %2 VAT rows shown").arg(RowsShownWhole(grid)).arg(rows));
            if (grid->horizontalScrollBar()->maximum() > 0)
                problem(grid, "scrolls sideways");
        } else if (RowsShownWhole(grid) < kLinesShown) {
            problem(grid, QString("%1 of %2 lines shown").arg(RowsShownWhole(grid)).arg(rows));
        }
    }

private slots:
    void initTestCase() { AplicarFontDisseny(); }
    void init() {
        folder_ = StartRecordDesk();
        EmpresaActual = kFirm;
        NomEmpresaActual = "Fusteria Pons SL";
        IdEquip = "EQUIP-A";
        Connexio.execute("INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP, ACTIU_EMP) VALUES (?, "
                         "'Fusteria Pons SL', -1)",
                         {kFirm});
        Connexio.execute("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, IVA_CLI, RE_CLI) VALUES "
                         "('B17000000', 'Construccions Ripollès i Garrotxa SL', -1, -1)");
        Connexio.execute("INSERT INTO PROVEIDORS (NIF_PRO, RAO_SOCIAL_PRO) VALUES ('P1', "
                         "'Construccions Ripollès i Garrotxa SL')");
        Connexio.execute("INSERT INTO ALMACENES VALUES ('M1', 'Magatzem central', -1)");
        Connexio.execute("INSERT INTO ALMACENES VALUES ('M2', 'Botiga', -1)");
    }
    void cleanup() {
        ScriptedDialogs boxes;
        CloseEveryWindow();
        EstablirIdioma(0);
        folder_.reset();
    }

    // Each document window opened from its list, its footer shown where it
    // has one: every grid of it compact, its captions whole, a dozen lines
    // in view, and the four rows of a VAT footer whole without scrolling
    // either way.
    void documentGridsShowTheirRows_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("language");
        const char* const languages[] = {"Catalan", "Spanish", "English"};
        for (int k = 0; k < int(std::size(kKinds)); ++k)
            for (int language = 0; language < 3; ++language)
                QTest::addRow("%s, %s", kKinds[k].editor, languages[language]) << k << language;
    }
    void documentGridsShowTheirRows() {
        QFETCH(int, kind);
        QFETCH(int, language);
        const Kind& k = kKinds[kind];
        problems_.clear();
        WriteDocument(k);
        EstablirIdioma(language);
        ShowMainWindow();
        ScriptedDialogs boxes;
        QWidget* search = OpenFromMenu<Formulari>(k.menu);
        QVERIFY(search);
        Click(search, k.listButton);
        auto* list = qobject_cast<FormulariLlista*>(FormulariObert(k.list));
        QVERIFY2(list, qPrintable(boxes.count() ? boxes.last().text : QString()));
        QCOMPARE(list->graella()->model()->rowCount(), 1);
        DoubleClickGridRow(list->graella(), 0);
        QWidget* editor = FormulariObert(k.editor);
        QVERIFY2(editor, qPrintable(boxes.count() ? boxes.last().text : QString()));
        QApplication::processEvents();
        for (const QTableView* grid : editor->findChildren<QTableView*>())
            if (!IsFooter(grid) && grid->isVisibleTo(editor))
                checkGrid(grid);
        if (auto* totals = editor->findChild<QRadioButton*>("OPT.1")) {
            // On its button, where a click takes.
            QTest::mouseClick(totals, Qt::LeftButton, {}, QPoint(6, totals->height() / 2));
            QVERIFY(totals->isChecked());
            QApplication::processEvents();
            int footers = 0;
            for (const QTableView* grid : editor->findChildren<QTableView*>())
                if (IsFooter(grid) && grid->isVisibleTo(editor)) {
                    ++footers;
                    QCOMPARE(grid->model()->rowCount(), 4);
                    checkGrid(grid);
                }
            QCOMPARE(footers, 1);
        }
        QVERIFY2(problems_.isEmpty(), qPrintable(problems_.join('\n')));
    }

    // A list draws selected only the rows the user chose. Where no row can be
    // selected (quotes and delivery notes without a customer, invoices, purchase
    // notes without a supplier), a click makes its row the one the commands
    // act on without drawing it selected; where several can be (a customer or
    // supplier chosen), the list opens with none and a click selects the row;
    // the order list keeps its current row drawn selected.
    void listsSelectWhatTheUserChose_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("partner");
        QTest::addColumn<QString>("selection");
        const char* const withoutPartner[] = {"none", "current", "none", "none", "none"};
        const char* const withPartner[] = {"several", "several", "several", "none", "several"};
        for (int k = 0; k < int(std::size(kKinds)); ++k) {
            if (!kKinds[k].tables)
                continue;
            QTest::addRow("%s", kKinds[k].list) << k << false << withoutPartner[k];
            QTest::addRow("%s, one partner", kKinds[k].list) << k << true << withPartner[k];
        }
    }
    void listsSelectWhatTheUserChose() {
        QFETCH(int, kind);
        QFETCH(bool, partner);
        QFETCH(QString, selection);
        const Kind& k = kKinds[kind];
        WriteHeader(k, 1);
        WriteHeader(k, 2);
        ShowMainWindow();
        ScriptedDialogs boxes;
        QWidget* search = OpenFromMenu<Formulari>(k.menu);
        QVERIFY(search);
        if (partner) {
            const bool purchase = k.tables == &TaulesAlbCompra;
            auto* combo =
                Control<platform::DataCombo>(search, purchase ? "CMB_PROVEIDOR" : "CMB_CLIENT");
            combo->setBoundValue(purchase ? "P1" : "B17000000");
            combo->setEditText("Construccions Ripollès i Garrotxa SL");
        }
        Click(search, k.listButton);
        auto* list = qobject_cast<FormulariLlista*>(FormulariObert(k.list));
        QVERIFY2(list, qPrintable(boxes.count() ? boxes.last().text : QString()));
        platform::DataGrid* grid = list->graella();
        QCOMPARE(grid->model()->rowCount(), 2);
        const auto selected = [grid] {
            QList<int> rows;
            for (const QModelIndex& index : grid->selectionModel()->selectedRows())
                rows << index.row();
            return rows;
        };
        QCOMPARE(selected(), selection == "current" ? QList<int>{0} : QList<int>{});
        ClickGridRow(grid, 1);
        QCOMPARE(list->RecordsetLlista()->absolutePosition(), 2);
        QCOMPARE(selected(), selection == "none" ? QList<int>{} : QList<int>{1});
    }
};

QTEST_MAIN(TestGraellesFinestres)
#include "tst_graellesfinestres.moc"
