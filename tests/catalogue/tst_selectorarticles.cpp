// Engines: SQLite and PostgreSQL
#include "catalogue/F_ArticlesMCS.h"
#include "core/Funcions_Comuns.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/FuncionsFinestres.h"
#include "shell/F_Principal.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// A document window with the code box of its line-entry panel.
class Document : public Formulari {
    Q_OBJECT
public:
    Document(const char* name, const char* box) : Formulari(QString::fromLatin1(name)) {
        resize(400, 200);
        auto* code = new QLineEdit(this);
        code->setObjectName(QString::fromLatin1(box));
        code->setText("res");
        new QLineEdit(this); // somewhere else for the focus to be
    }
    QLineEdit* box() const { return findChildren<QLineEdit*>().first(); }
};

} // namespace

class TestSelectorArticles : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

    static F_ArticlesMCS* picker() {
        return qobject_cast<F_ArticlesMCS*>(FormulariObert("F_ArticlesMCS"));
    }
    // What a document's "..." button does.
    static F_ArticlesMCS* openFrom(const QString& context) {
        ContextSeleccio = context;
        return ObrirFormulari<F_ArticlesMCS>();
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
        ContextObertura.clear();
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

    void listsOnlyActiveArticles() {
        openFrom("F_ALBARA;ARTICLE_AL");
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
        QVERIFY(picker()->Consulta().text.endsWith(" ORDER BY DESCRIPCIO_ART"));
        filter();
        QVERIFY(picker()->Consulta().text.endsWith(" ORDER BY CODI_ART"));
    }

    void writesIntoTheWindowTheContextNames_data() {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::newRow("quote") << "F_PRESSUPOST;ARTICLE_PL"
                               << "F_Pressupost"
                               << "TXT_ARTICLE_PL";
        QTest::newRow("order") << "F_COMANDA;ARTICLE_CL"
                               << "F_Comanda"
                               << "TXT_ARTICLE_CL";
        QTest::newRow("delivery note") << "F_ALBARA;ARTICLE_AL"
                                       << "F_Albara"
                                       << "TXT_ARTICLE_AL";
        QTest::newRow("invoice") << "F_FACTURA;ARTICLE_FL"
                                 << "F_Factura"
                                 << "TXT_ARTICLE_FL";
        QTest::newRow("transfer note") << "F_ALBMAG;ARTICLE_AAL"
                                       << "F_AlbMag"
                                       << "TXT_ARTICLE_AL";
        QTest::newRow("purchase note") << "F_ALBCOMPRA;ARTICLE_ACL"
                                       << "F_AlbCompra"
                                       << "TXT_ARTICLE_ACL";
    }
    void writesIntoTheWindowTheContextNames() {
        QFETCH(QString, context);
        QFETCH(QString, window);
        QFETCH(QString, box);
        // The delivery note and the transfer note have a box of the same name.
        auto* target = new Document(window.toLatin1(), box.toLatin1());
        target->Mostrar();
        auto* other =
            new Document(window == "F_Albara" ? "F_AlbMag" : "F_Albara", "TXT_ARTICLE_AL");
        other->Mostrar();
        auto* cerca = new Document("F_Cerca", "TXT_CERCA");
        cerca->Mostrar();
        openFrom(context);
        QVERIFY(MarcFormulari(target)->isEnabled()); // the caller stays usable
        filter();
        pick(1);
        QTRY_VERIFY(!picker());
        QCOMPARE(target->box()->text(), QString("B1"));
        QCOMPARE(target->box()->selectedText(), QString("B1"));
        QTRY_VERIFY(target->box()->hasFocus());
        QCOMPARE(other->box()->text(), QString("res"));
        QCOMPARE(ContextObertura, QString("F_ARTICLESMCS;EDIT"));
        QVERIFY(!FormulariCarregat("F_Cerca"));
    }

    void withoutATargetNothingIsWritten_data() {
        QTest::addColumn<QString>("context");
        QTest::newRow("names a window that is not open") << "F_COMANDA;ARTICLE_CL";
        QTest::newRow("another context") << "F_ALBARA;VALORAT";
        QTest::newRow("in other letters") << "f_albara;article_al";
        QTest::newRow("emptied") << "";
    }
    void withoutATargetNothingIsWritten() {
        QFETCH(QString, context);
        auto* note = new Document("F_Albara", "TXT_ARTICLE_AL");
        note->Mostrar();
        openFrom(context);
        filter();
        pick(0);
        QTest::qWait(20);
        QVERIFY(picker());
        QCOMPARE(note->box()->text(), QString("res"));
        QVERIFY(ContextObertura.isEmpty());
        // "Sortir" closes it without writing.
        QTest::mouseClick(picker()->findChild<QPushButton*>("B_Exit"), Qt::LeftButton);
        QTRY_VERIFY(!picker());
        QCOMPARE(note->box()->text(), QString("res"));
    }

    void theLastOpenerIsServed() {
        auto* quote = new Document("F_Pressupost", "TXT_ARTICLE_PL");
        quote->Mostrar();
        auto* note = new Document("F_Albara", "TXT_ARTICLE_AL");
        note->Mostrar();
        openFrom("F_PRESSUPOST;ARTICLE_PL");
        filter("A");
        openFrom("F_ALBARA;ARTICLE_AL"); // the open picker keeps its grid
        QCOMPARE(codes(), QStringList{"A1"});
        pick(0);
        QCOMPARE(note->box()->text(), QString("A1"));
        QCOMPARE(quote->box()->text(), QString("res"));
    }
};

QTEST_MAIN(TestSelectorArticles)
#include "tst_selectorarticles.moc"
