// Engines: SQLite and PostgreSQL
// A record window's save that fails keeps what was typed in its fields, and
// the next save stores it.
#include "core/Principal.h"
#include "core_ui/Formulari.h"
#include "shell/F_Principal.h"
#include "support/HeldWrite.h"
#include "support/ProgramFolder.h"
#include "support/RecordWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QTest>

class TestDesarFitxes : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = StartRecordDesk();
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() {
        ScriptedDialogs boxes;
        CloseEveryWindow();
        folder_.reset();
    }

    // Another workstation holds the database (the file's write lock, the
    // row on a server) while "Sortir" saves: one box, the window stays with
    // what was typed, and so it does at a second try while the hold lasts;
    // the first "Sortir" after it stores what was typed and closes.
    void aHeldDatabaseKeepsWhatWasTyped_data() {
        QTest::addColumn<int>("window");
        for (int i = 0; i < RecordWindows().size(); ++i)
            QTest::newRow(RecordWindows()[i].name) << i;
    }
    void aHeldDatabaseKeepsWhatWasTyped() {
        QFETCH(int, window);
        const RecordWindow& record = RecordWindows()[window];
        const QString key = record.create();
        QWidget* shown = record.open(key);
        QVERIFY(shown);
        const QVariant before = StoredRecordValue(record, key, record.column);
        TypeRecordFields(record, shown);

        HeldWrite held(
            QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %2 = ?")
                .arg(QString::fromLatin1(record.table), QString::fromLatin1(record.keyColumn)),
            {key});
        for (int attempt = 0; attempt < 2; ++attempt) {
            ScriptedDialogs boxes;
            ClickSortir(shown);
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.last().text.startsWith("-2147467259 - "), qPrintable(boxes.last().text));
            QCOMPARE(FormulariObert(record.name), shown);
            CheckTypedRecordFields(record, shown);
        }
        held.release();
        QCOMPARE(StoredRecordValue(record, key, record.column), before);

        ScriptedDialogs boxes;
        ClickSortir(shown);
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!FormulariObert(record.name));
        CheckStoredRecordFields(record, key);
    }
};

QTEST_MAIN(TestDesarFitxes)
#include "tst_desarfitxes.moc"
