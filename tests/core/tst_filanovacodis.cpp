// Engines: SQLite and PostgreSQL
// A row just typed into a code table and stored is changed again without
// closing the table: a box ticked (the warehouse's "Existències Negatives",
// the payment form's accounts and receipt) or another cell typed. The change
// is stored and no box is shown, whatever the database filled in for the
// columns the new row left untyped.
#include "core/Principal.h"
#include "core_ui/F_TaulaCodis.h"
#include "shell/F_Principal.h"
#include "support/DocumentWindows.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QTest>

namespace {

// A code table, the cell changed in the row just stored, what is typed there
// (nothing: a check box, ticked by a click) and the value stored.
struct Change {
    const char* item;
    const char* table;
    const char* code;
    int column;
    const char* field;
    const char* typed;
    double stored;
};

const QList<Change>& Changes() {
    static const QList<Change> changes = {
        {"M_Magatzems", "ALMACENES", "CODI_ALM", 2, "STOCK_NEG_ALM", "", -1},
        {"M_FormesPagament", "FORMES_PAGAMENT", "ID_FP", 2, "COMPTE_EMI_FP", "", -1},
        {"M_FormesPagament", "FORMES_PAGAMENT", "ID_FP", 4, "REBUT_FP", "", -1},
        {"M_IVA", "IVAS", "CODI_IVA", 2, "PORC_IVA", "7", 7},
        {"M_Venciments", "VENCIMENTS", "CODI_VEN", 2, "DIES_VEN", "30", 30},
        {"M_Marques", "MARQUES", "CODI_MAR", 1, "DESCRIPCIO_MAR", "Nova", 0},
        {"M_Families", "FAMILIES", "CODI_FAM", 1, "DESCRIPCIO_FAM", "Nova", 0},
        {"M_Subfamilies", "SUBFAMILIES", "CODI_SUBF", 1, "DESCRIPCIO_SUBF", "Nova", 0},
        {"M_CP", "CP", "CP_CP", 2, "PROVINCIA_CP", "Nova", 0},
    };
    return changes;
}

QVariant Stored(const Change& c, const QString& code) {
    return Connexio.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(QString::fromLatin1(c.field), QString::fromLatin1(c.table),
                                    QString::fromLatin1(c.code)),
                           {code});
}

int RowOf(platform::DataGrid* grid, const QString& code) {
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (grid->model()->index(row, 0).data().toString() == code)
            return row;
    return -1;
}

void ClickCell(platform::DataGrid* grid, int row, int column) {
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    ClickThroughWindow(grid->viewport(), at);
    QTest::qWait(0);
}

} // namespace

class TestFilaNovaCodis : public QObject {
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

    void aRowJustStoredIsChangedAgain_data() {
        QTest::addColumn<int>("change");
        for (int i = 0; i < Changes().size(); ++i)
            QTest::newRow(Changes()[i].field) << i;
    }
    void aRowJustStoredIsChangedAgain() {
        QFETCH(int, change);
        const Change& c = Changes()[change];
        // A row to click on, which leaves the new one.
        Connexio.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES ('00')")
                             .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.code)));
        auto* window = OpenFromMenu<F_TaulaCodis>(c.item);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window->window()));
        platform::DataGrid* grid = window->graella();
        ScriptedDialogs boxes;

        const int newRow = grid->recordsetModel()->newRow();
        TypeGridCell(grid, newRow, 0, "ZZ");
        TypeInGridCell(grid, newRow, 1, "Nou");
        ClickCell(grid, RowOf(grid, "00"), 0);
        QCOMPARE(Connexio
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 'ZZ'")
                                 .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.code)))
                     .toInt(),
                 1);

        const int row = RowOf(grid, "ZZ");
        QVERIFY(row >= 0);
        const QString typed = QString::fromLatin1(c.typed);
        if (typed.isEmpty())
            ClickCell(grid, row, c.column);
        else
            TypeInGridCell(grid, row, c.column, typed);
        ClickCell(grid, RowOf(grid, "00"), 0);

        QCOMPARE(boxes.count(), 0);
        QVERIFY(!grid->hasPendingEdit());
        if (typed.isEmpty() || c.stored != 0)
            QCOMPARE(Stored(c, "ZZ").toDouble(), c.stored);
        else
            QCOMPARE(Stored(c, "ZZ").toString(), typed);
    }
};

QTEST_MAIN(TestFilaNovaCodis)
#include "tst_filanovacodis.moc"
