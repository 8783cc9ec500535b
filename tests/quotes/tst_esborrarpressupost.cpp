// Engines: SQLite and PostgreSQL
// A quote line's deletion from its editor: the question in the three
// languages, and what each answer leaves. The quote's deletion from its list
// is tested with the other kinds in tst_esborrardocument.
#include "core/Principal.h"
#include "platform_ui/dialogs.h"
#include "quotes/EsborrarPressupost.h"
#include "quotes/rules/M_Pressupostos.h"
#include "support/ProgramFolder.h"
#include "support/QuoteRows.h"
#include "support/ScriptedDialogs.h"

#include <QTest>
#include <memory>

namespace dialogs = platform::dialogs;
using namespace quote_rows;

class TestEsborrarPressupost : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        EmpresaActual = kFirm;
        IdiomaActual = 0;
    }
    void cleanup() {
        folder_.reset();
        IdiomaActual = 0;
    }

    // The accepted row answers OK like the first one, so there the line can stay only because of
    // its accepted state, not because of the answer.
    void lineDeletion_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("OK") << 0 << int(dialogs::Ok) << false << "Segur d'esborrar la línia 2 ?"
                            << true;
        QTest::newRow("Cancel") << 1 << int(dialogs::Cancel) << false
                                << "¿Seguro de eliminar la línea 2 ?" << false;
        QTest::newRow("accepted line stays")
            << 2 << int(dialogs::Ok) << true << "Are you sure to delete line 2 ?" << false;
    }
    void lineDeletion() {
        QFETCH(int, language);
        QFETCH(int, answer);
        QFETCH(bool, accepted);
        QFETCH(QString, question);
        QFETCH(bool, deleted);
        IdiomaActual = language;
        addQuote(1);
        addLine(1, 1, 21, 0, 10);
        addLine(1, 2, 21, 0, 10, accepted);
        ScriptedDialogs boxes;
        // Queued before the call, because the question is asked and answered inside
        // EsborrarLinia_Pressupost.
        boxes.answer(dialogs::Button(answer));
        EsborrarLinia_Pressupost(1, kFirm, 2);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, question);
        QCOMPARE(boxes.last().title, QString("Pelvanor"));
        QCOMPARE(boxes.last().buttons, dialogs::Ok | dialogs::Cancel);
        QCOMPARE(boxes.last().icon, dialogs::Icon::None);
        QCOMPARE(count("PRESSUPOSTLIN", "NUMALB_PL", 1), deleted ? 1 : 2);
        // True is expected just for the accepted line that stays. The cancelled line was never
        // accepted and a deleted line must read as false.
        QCOMPARE(EstatLinia_Pressupost(1, kFirm, 2), !deleted && accepted);
    }
};

QTEST_MAIN(TestEsborrarPressupost)
#include "tst_esborrarpressupost.moc"
