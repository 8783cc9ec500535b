// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// A document's deletion under its edit lock, as the rule gives it: deleted,
// open, refused for its kind's reason, or failed and rolled back; the lock is
// never left behind. The question and boxes around it are tested with the
// windows in tst_esborrardocument.
#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Principal.h"
#include "platform/db.h"
#include "quotes/rules/M_Pressupostos.h"
#include "sales_lines/rules/EsborrarDocument.h"
#include "support/ProgramFolder.h"
#include "support/QuoteRows.h"

#include <QTest>

using namespace quote_rows;
using Resultat = EsborramentDocument::Resultat;

Q_DECLARE_METATYPE(EsborramentDocument::Resultat)

namespace {

int Bloquejos() {
    return Connexio.scalar("SELECT COUNT(*) FROM LOCKS").toInt();
}

} // namespace

class TestEsborramentDocument : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kFirm;
        IdiomaActual = 0;
    }
    void cleanup() { folder_.reset(); }

    void deletion_data() {
        QTest::addColumn<Resultat>("resultat");
        QTest::newRow("deleted") << Resultat::Esborrat;
        QTest::newRow("open in this run") << Resultat::Obert;
        QTest::newRow("refused for its kind's reason") << Resultat::Refusat;
        QTest::newRow("failed after a first write") << Resultat::Fallat;
    }
    void deletion() {
        QFETCH(Resultat, resultat);
        addQuote(3);
        addLine(3, 1, 21, 0, 10);
        addFooter(3, 21, 0, 12.1);
        std::optional<BloqueigDocument> obert;
        if (resultat == Resultat::Obert)
            obert.emplace(TipusPressupost, QStringLiteral("3"));

        std::function<void()> esborrar;
        if (resultat == Resultat::Fallat)
            esborrar = [] {
                EsborrarFiles_Document(TaulesPressupost, 3, kFirm);
                throw platform::AppError(platform::err::RowChanged, QStringLiteral("changed"));
            };
        std::function<QString()> refusat;
        if (resultat == Resultat::Refusat)
            refusat = [] { return QStringLiteral("Té pagaments"); };

        const EsborramentDocument r =
            EsborrarBloquejat_Document(TaulesPressupost, 3, kFirm, esborrar, refusat);
        QCOMPARE(r.resultat, resultat);
        QCOMPARE(r.refus,
                 resultat == Resultat::Refusat ? QStringLiteral("Té pagaments") : QString());
        QCOMPARE(r.bloqueig.has_value(), resultat == Resultat::Obert);
        if (r.bloqueig) {
            QCOMPARE(r.bloqueig->number(), ErrDocument);
            QCOMPARE(r.bloqueig->source(), QStringLiteral("F_Pressupost"));
        }
        const int queden = resultat == Resultat::Esborrat ? 0 : 1;
        QCOMPARE(count("PRESSUPOSTCAP", "NUMALB_PC", 3), queden);
        QCOMPARE(count("PRESSUPOSTLIN", "NUMALB_PL", 3), queden);
        QCOMPARE(count("PRESSUPOSTPEU", "NUMALB_PP", 3), queden);
        // Only the lock this run's open document holds is left.
        QCOMPARE(Bloquejos(), resultat == Resultat::Obert ? 1 : 0);
    }
};

QTEST_MAIN(TestEsborramentDocument)
#include "tst_esborramentdocument.moc"
