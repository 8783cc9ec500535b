// Engines: SQLite and PostgreSQL
#include "catalogue/F_ArticlesMCS.h"
#include "core/Funcions_Comuns.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/FuncionsFinestres.h"
#include "shell/F_Principal.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A window that opens the picker for the code box of its line-entry panel,
// as a document does: the box takes what is picked.
class Document : public Formulari {
    Q_OBJECT
public:
    explicit Document(const char* name) : Formulari(QString::fromLatin1(name)) {
        resize(400, 200);
        auto* code = new QLineEdit(this);
        code->setText("res");
        new QLineEdit(this); // somewhere else for the focus to be
    }
    QLineEdit* box() const { return findChildren<QLineEdit*>().first(); }
    DestiSeleccio<QString> desti() {
        return {this, [this](const QString& code) {
                    box()->setText(code);
                    box()->selectAll();
                    box()->setFocus();
                }};
    }
};

} // namespace

class TestSelectorArticles : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    static F_ArticlesMCS* picker() {
        return qobject_cast<F_ArticlesMCS*>(FormulariObert("F_ArticlesMCS"));
    }
    // What a document's "..." button does; none: opened for nobody.
    static F_ArticlesMCS* openFor(Document* document) {
        F_ArticlesMCS* opened = ObrirFormulari<F_ArticlesMCS>();
        opened->TriarPer(document ? document->desti() : DestiSeleccio<QString>());
        return opened;
    }
    static void filter(const QString& code = {}, const QString& description = {}) {
        picker()->findChild<QLineEdit*>("TXT_CODI")->setText(code);
        picker()->findChild<QLineEdit*>("TXT_DESCRIPCIO")->setText(description);
        QTest::mouseClick(picker()->findChild<QPushButton*>("B_Filtre"), Qt::LeftButton);
    }
    static QStringList codes() {
        QStringList shown;
        QAbstractItemModel* model = picker()->graella()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->index(row, 0).data().toString();
        return shown;
    }
    static void pick(int row) {
        platform::DataGrid* grid = picker()->graella();
        const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        IdiomaActual = 0;
        for (const char* row : {"('A1', 'Cargol', -1)", "('A2', 'Femella', 0)",
                                "('B1', 'Cargol gran', -1)", "('NULO1', 'NULO', -1)"})
            Connexio.execute(QStringLiteral("INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART, "
                                            "ACTIU_ART) VALUES %1")
                                 .arg(QLatin1String(row)));
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() {
        CloseEveryWindow();
        folder_.reset();
    }

    // Enter in either filter box lists what the filters take, and the
    // keyboard stays in the box for the next filter.
    void enterInAFilterBoxFilters_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("code") << "TXT_CODI"
                              << "1" << QStringList{"A1", "B1", "NULO1"};
        QTest::newRow("description") << "TXT_DESCRIPCIO"
                                     << "gran" << QStringList{"B1"};
        QTest::newRow("empty code") << "TXT_CODI"
                                    << "" << QStringList{"A1", "B1", "NULO1"};
    }
    void enterInAFilterBoxFilters() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        openFor(nullptr);
        QVERIFY(QTest::qWaitForWindowActive(picker()->window()));
        auto* filterBox = picker()->findChild<QLineEdit*>(box);
        QTest::mouseClick(filterBox, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), filterBox);
        QTest::keyClicks(filterBox, typed);
        QTest::keyClick(filterBox, Qt::Key_Return);
        QCOMPARE(codes(), shown);
        QCOMPARE(QApplication::focusWidget(), filterBox);
        QVERIFY(picker());
    }

    void listsOnlyActiveArticles() {
        openFor(nullptr);
        QCOMPARE(picker()->windowTitle(), QString("Articles"));
        QCOMPARE(codes(), QStringList{"NULO1"}); // opens (in practice) empty
        filter();
        QCOMPARE(codes(), (QStringList{"A1", "B1", "NULO1"}));
        filter("", "cargol");
        QCOMPARE(codes(), (QStringList{"A1", "B1"}));
        filter("A");
        QCOMPARE(codes(), QStringList{"A1"});
        QCOMPARE(picker()->graella()->model()->headerData(4, Qt::Horizontal).toString(),
                 QString("Dte"));
        // A header sorts until the next filter.
        filter();
        QHeaderView* header = picker()->graella()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        QCOMPARE(codes(), (QStringList{"A1", "B1", "NULO1"}));
        QVERIFY(picker()->Consulta().text.endsWith(" ORDER BY DESCRIPCIO_ART, CODI_ART"));
        filter();
        QVERIFY(picker()->Consulta().text.endsWith(" ORDER BY CODI_ART"));
    }

    // The pick goes to the window that opened the picker alone, other
    // windows open beside it; the search window closes, the picker closes and
    // the window comes to the front.
    void handsThePickToTheWindowThatOpenedIt() {
        auto* target = new Document("F_Albara");
        target->Mostrar();
        auto* other = new Document("F_AlbMag");
        other->Mostrar();
        auto* cerca = new Document("F_Cerca");
        cerca->Mostrar();
        openFor(target);
        QVERIFY(MarcFormulari(target)->isEnabled()); // the caller stays usable
        filter();
        pick(1);
        QTRY_VERIFY(!picker());
        QCOMPARE(target->box()->text(), QString("B1"));
        QCOMPARE(target->box()->selectedText(), QString("B1"));
        QTRY_VERIFY(target->box()->hasFocus());
        QTRY_COMPARE(FormulariActiu(), target);
        QCOMPARE(other->box()->text(), QString("res"));
        QVERIFY(!FormulariCarregat("F_Cerca"));
    }

    // Opened for nobody, also once it has picked for a window, or for a
    // window closed meanwhile: a pick writes nothing and the picker stays
    // until "Sortir" closes it.
    void withoutATargetNothingIsWritten_data() {
        QTest::addColumn<QString>("situation");
        QTest::newRow("opened for nobody") << "nobody";
        QTest::newRow("opened for nobody after a window") << "nobody after";
        QTest::newRow("its window closed meanwhile") << "closed";
    }
    void withoutATargetNothingIsWritten() {
        QFETCH(QString, situation);
        auto* note = new Document("F_Albara");
        note->Mostrar();
        auto* gone = new Document("F_Pressupost");
        gone->Mostrar();
        if (situation == "closed") {
            openFor(gone);
            CloseNow(gone);
        } else {
            if (situation == "nobody after")
                openFor(note);
            openFor(nullptr);
        }
        filter();
        pick(0);
        QTest::qWait(20);
        QVERIFY(picker());
        QCOMPARE(note->box()->text(), QString("res"));
        // "Sortir" closes it without writing.
        QTest::mouseClick(picker()->findChild<QPushButton*>("B_Exit"), Qt::LeftButton);
        QTRY_VERIFY(!picker());
        QCOMPARE(note->box()->text(), QString("res"));
    }

    void theLastOpenerIsServed() {
        auto* quote = new Document("F_Pressupost");
        quote->Mostrar();
        auto* note = new Document("F_Albara");
        note->Mostrar();
        openFor(quote);
        filter("A");
        openFor(note); // the open picker keeps its grid
        QCOMPARE(codes(), QStringList{"A1"});
        pick(0);
        QCOMPARE(note->box()->text(), QString("A1"));
        QCOMPARE(quote->box()->text(), QString("res"));
    }
};

QTEST_MAIN(TestSelectorArticles)
#include "tst_selectorarticles.moc"
