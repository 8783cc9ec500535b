// Engines: SQLite and PostgreSQL
#include "catalogue/rules/M_Articles.h"
#include "catalogue/rules/M_Families.h"
#include "catalogue/rules/M_IVA.h"
#include "catalogue/rules/M_Marques.h"
#include "catalogue/rules/M_Subfamilies.h"
#include "core/Principal.h"
#include "core/Referencies.h"
#include "core/TipusDocument.h"
#include "partners/rules/M_CP.h"
#include "partners/rules/M_Venciments.h"
#include "platform/error.h"
#include "shell/rules/M_Empresa.h"
#include "shell/rules/M_Inici.h"
#include "support/ProgramFolder.h"

#include <QTest>

Q_DECLARE_METATYPE(std::vector<Referencia>)

// The in-use checks read the tables that may still refer to a code: every
// pair they name exists in the installed schema, except the tables of
// subsystems not built yet, which are named in one list.
class TestReferencies : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    // The kinds of document are read while the test data is made, before any
    // program folder is open.
    void initTestCase() { FixarTipus_Documents(); }
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
    }
    void cleanup() { folder_.reset(); }

    void everyPairExistsOrIsPending_data() {
        QTest::addColumn<std::vector<Referencia>>("pairs");
        QTest::newRow("TeRegistres_Empresa") << ReferenciesEmpresa();
        QTest::newRow("EnUs_Article") << ReferenciesArticle();
        QTest::newRow("EnUs_Familia") << ReferenciesFamilia();
        QTest::newRow("EnUs_Subfamilia") << ReferenciesSubfamilia();
        QTest::newRow("EnUs_Marca") << ReferenciesMarca();
        QTest::newRow("EnUs_Iva") << ReferenciesIva();
        QTest::newRow("EnUs_CP") << ReferenciesCP();
        QTest::newRow("EnUs_FormaPagament") << ReferenciesFormaPagament();
        QTest::newRow("EnUs_Venciment") << ReferenciesVenciment();
        // What the kinds of document name, as their descriptors list it.
        for (const char* table : {"CLIENTS", "PROVEIDORS", "ALMACENES"})
            QTest::newRow(table) << Referencies_Documents(table);
    }
    void everyPairExistsOrIsPending() {
        QFETCH(std::vector<Referencia>, pairs);
        QVERIFY(!pairs.empty());
        for (const auto& [table, column] : pairs) {
            if (EsTaulaPendent(table))
                continue;
            QVERIFY2(Connexio.hasTable(table), qPrintable(table));
            QVERIFY2(Connexio.columns(table).contains(column, Qt::CaseInsensitive),
                     qPrintable(table + "." + column));
        }
    }

    // Before the start-up hands the kinds of document over, a check that
    // reads them raises instead of finding no document naming the code.
    void theKindsNotHandedOverAreAnError() {
        FixarTipusDocuments({});
        QVERIFY_THROWS_EXCEPTION(platform::AppError, ReferenciesEmpresa());
        FixarTipus_Documents();
        QVERIFY(!ReferenciesEmpresa().empty());
    }

    // A subsystem that installs its tables takes them off the list.
    void noPendingTableIsInstalled() {
        for (const TaulaPendent& t : TaulesPendents())
            QVERIFY2(!Connexio.hasTable(QString::fromLatin1(t.taula)),
                     qPrintable(QString("%1 is installed: take it off TaulesPendents (%2)")
                                    .arg(t.taula, t.subsistema)));
    }

    // A misspelt table or column is an error, never "not in use".
    void aMisspeltPairIsAnError_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("table") << "ARTICLE"
                               << "MARCA_ART";
        QTest::newRow("column") << "ARTICLES"
                                << "MARCA";
    }
    void aMisspeltPairIsAnError() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QVERIFY_THROWS_EXCEPTION(platform::AppError, TeReferencies({{table, column}}, "AD"));
    }

    void aPendingTableHoldsNoRow() {
        QVERIFY(!TeReferencies({{"ALBCOMPRALIN", "ARTICLE_ACL"}}, "0000000001"));
    }
};

QTEST_MAIN(TestReferencies)
#include "tst_referencies.moc"
