/*
 * Runs the M_PrintScreen command against small windows built for the purpose and checks what
 * reaches the print sink and what the user is told. A window with grids should give one document
 * per grid, a window without any a single picture of itself. Each test shows its window, then puts
 * a capturing or failing sink and the scripted dialogs in place, and only then runs the command,
 * since the output and the message boxes are caught by those objects. The tables the grids read
 * are created anew for each test, and the checks also cover the state left behind: the grids'
 * colours and the cursor.
 */
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/Formulari.h"
#include "core_ui/FuncionsFinestres.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "shell/OrdresPrincipal.h"
#include "support/CapturedPrints.h"
#include "support/PdfText.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace dialogs = platform::dialogs;
namespace report = platform::report;
using Column = platform::RecordsetModel::Column;

namespace {

// None of these is white, so a white cell in a print can't be the grid's own colour, and a grid
// left white after printing is noticed.
const QColor kYellow(255, 255, 160);
const QColor kCyan(160, 255, 255);
const QColor kGreen(200, 255, 200);

// A window with two grids: the articles, and their families with a check-box
// column, a hidden one and the new-row line of an editable grid.
class DuesGraelles : public Formulari {
    Q_OBJECT
public:
    // Only builds the recordsets and widgets; the queries are opened in Load. Both grids have the
    // window as parent, so Qt deletes them with it.
    DuesGraelles()
        : Formulari("F_Dues"), articles_(Connexio, "SELECT CODI, DESCRIPCIO, PREU FROM PROVA_ART "
                                                   "ORDER BY CODI"),
          families_(Connexio, "SELECT CODI_FAM, SECRET_FAM, ACTIVA_FAM FROM PROVA_FAM"),
          first_(new platform::DataGrid(this)), second_(new platform::DataGrid(this)) {
        setWindowTitle("Dues graelles");
        resize(600, 400);
        // A child whose text starts like a grid's object name but which is no grid. If it were
        // printed too, the count of two prints would fail.
        auto* note = new QLabel("G_ no és una graella", this);
        note->setObjectName("L_Nota");
        first_->setObjectName("G_Articles");
        first_->setGeometry(0, 0, 600, 180);
        second_->setObjectName("G_Families");
        second_->setGeometry(0, 200, 600, 180);
        families_.setUpdateTable("PROVA_FAM");
        // The first grid gets two different colours, so a restore that mixed up Base and
        // AlternateBase would show.
        setColours(first_, kYellow, kCyan);
        setColours(second_, kGreen, kGreen);
    }
    platform::DataGrid* first() const { return first_; }
    platform::DataGrid* second() const { return second_; }

    // Changes a copy of the grid's palette and sets it back, so the other colour roles keep their
    // values.
    static void setColours(QWidget* grid, const QColor& even, const QColor& odd) {
        QPalette palette = grid->palette();
        palette.setColor(QPalette::Base, even);
        palette.setColor(QPalette::AlternateBase, odd);
        grid->setPalette(palette);
    }

protected:
    // Opens each recordset before handing it to its grid, then defines the columns.
    void Load() override {
        articles_.open();
        families_.open();
        first_->setRecordset(&articles_);
        first_->setColumns({{"CODI", "Codi"},
                            {"DESCRIPCIO", "Descripció"},
                            {.field = "PREU",
                             .caption = "Preu",
                             .kind = platform::RecordsetModel::Kind::Number,
                             .alignment = Qt::AlignRight | Qt::AlignVCenter}});
        second_->setRecordset(&families_);
        second_->setColumns({{"CODI_FAM", "Família"},
                             {"SECRET_FAM", "Amagada"},
                             {.field = "ACTIVA_FAM",
                              .caption = "Activa",
                              .kind = platform::RecordsetModel::Kind::YesNo}});
        // Index 1 is SECRET_FAM in the column list just set, so the two must change together.
        second_->setColumnHidden(1, true);
        second_->setAllowAddNew(true);
    }

private:
    platform::Recordset articles_;
    platform::Recordset families_;
    platform::DataGrid* first_;
    platform::DataGrid* second_;
};

// A record window without grids.
class Fitxa : public Formulari {
    Q_OBJECT
public:
    // Magenta is a colour the picture can be recognised by, and autoFillBackground makes the
    // widget paint it itself. The box starts at (200, 100), which leaves the corner that the test
    // samples plain background. At 500 by 260 the window is wider than tall, which the landscape
    // check relies on.
    Fitxa() : Formulari("F_Fitxa") {
        setWindowTitle("Fitxa");
        resize(500, 260);
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Qt::magenta);
        setPalette(palette);
        auto* box = new QLineEdit("Contingut", this);
        box->setObjectName("TXT_NOM");
        box->setGeometry(200, 100, 200, 24);
    }
};

// A printer that fails.
class FailingSink : public report::PrintSink {
public:
    // Registers itself for its own lifetime. The destructor sets null, not the sink that was there
    // before, so it should not be nested inside another sink's scope.
    FailingSink() { report::setPrintSink(this); }
    ~FailingSink() override { report::setPrintSink(nullptr); }
    bool print(const report::Document&) override {
        throw platform::AppError(platform::err::FileAccess, "the printer is gone");
    }
    void writePdf(const report::Document&, const QString&) override {}
    void preview(const report::Document&) override {}
};

// Every detail line's cells of a printed document.
QList<const report::Item*> DetailCells(const report::Document& document) {
    // The pointers lead into the document passed in, so the list must not outlive it.
    QList<const report::Item*> cells;
    for (const report::Page& page : document.pages)
        for (const report::Item& item : page.items)
            if (item.key.endsWith(".3"))
                cells << &item;
    return cells;
}

} // namespace

// Qt Test calls init before and cleanup after each test slot, so folder_ lives for one test.
class TestImprimirFormulari : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    // Catalan writes a decimal comma, which is why the price 0.25 is looked for as "0,25" and 1.5
    // as "1,5".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        // The folder is opened before the first statement goes through Connexio.
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        Connexio.execute("CREATE TABLE PROVA_ART (CODI VARCHAR(10) PRIMARY KEY, DESCRIPCIO "
                         "VARCHAR(50), PREU DOUBLE PRECISION)");
        Connexio.execute("INSERT INTO PROVA_ART VALUES ('A1', 'Cargol', 0.25), "
                         "('A2', 'Femella', 1.5), ('A3', 'Volandera', 12)");
        Connexio.execute("CREATE TABLE PROVA_FAM (CODI_FAM VARCHAR(10) PRIMARY KEY, SECRET_FAM "
                         "VARCHAR(20), ACTIVA_FAM SMALLINT)");
        // In the YesNo column -1 is a ticked box and 0 an empty one, so FERRO should print an X
        // and FUSTA none.
        Connexio.execute("INSERT INTO PROVA_FAM VALUES ('FERRO', 'Ocult1', -1), "
                         "('FUSTA', 'Ocult2', 0)");
        ShowMainWindow();
    }
    // Also runs after a failed test: windows close before the folder under their recordsets goes,
    // and the pointer is reset so that no override cursor reaches the next test.
    void cleanup() {
        CloseEveryWindow();
        PunterNormal();
        folder_.reset();
    }

    void eachGridPrintsItsRowsOnWhite() {
        auto* window = new DuesGraelles;
        window->Mostrar();
        CapturedPrints prints;
        ScriptedDialogs boxes;
        ExecutarOrdre("M_PrintScreen");
        QCOMPARE(boxes.count(), 0);
        // A null override cursor means that no wait cursor was left behind by the command.
        QVERIFY(!QApplication::overrideCursor());

        // One print per grid, in the window's order.
        QCOMPARE(prints.entries().size(), 2);
        QCOMPARE(prints.entries()[0].output, CapturedPrints::Output::Printer);
        QCOMPARE(prints.entries()[1].output, CapturedPrints::Output::Printer);
        QCOMPARE(prints.entries()[0].document.name, QString("G_Articles"));
        QCOMPARE(prints.entries()[1].document.name, QString("G_Families"));
        for (const CapturedPrints::Entry& entry : prints.entries()) {
            const QList<const report::Item*> cells = DetailCells(entry.document);
            QVERIFY(!cells.isEmpty());
            // The background is optional, so a cell with none set fails here as well: white has to
            // be stated.
            for (const report::Item* cell : cells)
                QCOMPARE(cell->background, std::optional<QColor>(QColor(Qt::white)));
        }

        const QString articles = pdfPages(prints.entries()[0].pdf).join('\f');
        for (const char* text : {"Dues graelles", "Codi", "Descripció", "Preu", "Cargol", "Femella",
                                 "Volandera", "0,25", "1,5", "12", "1/1"})
            QVERIFY2(articles.contains(QString::fromUtf8(text)), text);
        // Three articles by three columns, 9 cells; captions are not counted.
        QCOMPARE(DetailCells(prints.entries()[0].document).size(), 3 * 3);

        // Two rows, not the new-row line; the hidden column left out; a ticked box an X.
        const QString families = pdfPages(prints.entries()[1].pdf).join('\f');
        QVERIFY(families.contains("FERRO"));
        QVERIFY(families.contains("FUSTA"));
        QVERIFY(!families.contains("Ocult"));
        QVERIFY(!families.contains("Amagada"));
        // Two families by two visible columns, 4 cells. Printing the new-row line or the hidden
        // column would raise the count.
        QCOMPARE(DetailCells(prints.entries()[1].document).size(), 2 * 2);
        // Only spaces may stand between code and X, so an X on another line of the page's text
        // doesn't match.
        QVERIFY(QRegularExpression("FERRO +X").match(families).hasMatch());
        QVERIFY(!QRegularExpression("FUSTA +X").match(families).hasMatch());

        // The grids show their own colours again.
        QCOMPARE(window->first()->palette().color(QPalette::Base), kYellow);
        QCOMPARE(window->first()->palette().color(QPalette::AlternateBase), kCyan);
        QCOMPARE(window->second()->palette().color(QPalette::Base), kGreen);
    }

    void aWindowWithoutGridsPrintsItsImage() {
        auto* window = new Fitxa;
        window->Mostrar();
        CapturedPrints prints;
        ScriptedDialogs boxes;
        ExecutarOrdre("M_PrintScreen");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(prints.entries().size(), 1);
        const report::Document& document = prints.entries()[0].document;
        QCOMPARE(prints.entries()[0].output, CapturedPrints::Output::Printer);
        QCOMPARE(document.name, QString("F_Fitxa"));
        QVERIFY(document.setup.landscape); // wider than tall
        QCOMPARE(document.pages.size(), 1);
        QCOMPARE(document.pages[0].items.size(), 1);
        const QImage picture = document.pages[0].items[0].picture;
        // Equal sizes show that the picture holds the whole window, unscaled.
        QCOMPARE(picture.size(), window->size());
        QCOMPARE(picture.pixelColor(5, 5), QColor(Qt::magenta));
        QVERIFY(!QApplication::overrideCursor());
    }

    // The sink throws on the first grid, while its print is under way. The command must turn that
    // into one message box and still restore the cursor and the first grid's colours.
    void aFailedPrintShowsNoPuc() {
        auto* window = new DuesGraelles;
        window->Mostrar();
        FailingSink failing;
        ScriptedDialogs boxes;
        ExecutarOrdre("M_PrintScreen");
        QCOMPARE(boxes.count(), 1); // the second grid is not tried
        QCOMPARE(boxes.last().text, QString("No Puc !!!!!"));
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().buttons, dialogs::Buttons(dialogs::Ok));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(window->first()->palette().color(QPalette::Base), kYellow);
        QCOMPARE(window->first()->palette().color(QPalette::AlternateBase), kCyan);
    }

    // A print the user declines leaves neither a captured entry nor a message box, unlike the
    // thrown error above.
    void aCancelledPrintIsNoFailure() {
        auto* window = new DuesGraelles;
        window->Mostrar();
        CapturedPrints prints;
        prints.setPrintAccepted(false);
        ScriptedDialogs boxes;
        ExecutarOrdre("M_PrintScreen");
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(prints.entries().size(), 0);
    }
};

// Supplies a main with a QApplication, which widgets need. The moc include after it is required
// because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(TestImprimirFormulari)
#include "tst_imprimirformulari.moc"
