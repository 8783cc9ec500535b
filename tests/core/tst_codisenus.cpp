// Engines: SQLite and PostgreSQL
// A code that another table names is not changed in its code table: one box
// says that it is in use and where, and the grid shows the stored code again;
// a code nothing names changes. The row is left by a click on another row or
// by "Sortir".
#include "catalogue/F_FamiliesM.h"
#include "catalogue/F_IvasM.h"
#include "catalogue/F_MarquesM.h"
#include "catalogue/F_SubfamiliesM.h"
#include "core/Principal.h"
#include "partners/F_CPM.h"
#include "partners/F_FormesPagamentM.h"
#include "partners/F_VencimentsM.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "stock/F_MagatzemsM.h"
#include "support/ProgramFolder.h"
#include "support/ReferringRows.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

// A code table: its menu item, its table and code column, and a column
// elsewhere that names its codes.
struct Table {
    const char* item;
    const char* table;
    const char* code;
    const char* referringTable;
    const char* referringColumn;
};

const QList<Table>& Tables() {
    static const QList<Table> tables = {
        {"M_IVA", "IVAS", "CODI_IVA", "ARTICLES", "IVA_ART"},
        {"M_Marques", "MARQUES", "CODI_MAR", "ARTICLES", "MARCA_ART"},
        {"M_Families", "FAMILIES", "CODI_FAM", "ARTICLES", "FAMILIA_ART"},
        {"M_Subfamilies", "SUBFAMILIES", "CODI_SUBF", "ARTICLES", "SUBFAMILIA_ART"},
        {"M_FormesPagament", "FORMES_PAGAMENT", "ID_FP", "VENCIMENTS", "FP_VEN"},
        {"M_Venciments", "VENCIMENTS", "CODI_VEN", "CLIENTS", "VENCIMENT_CLI"},
        {"M_CP", "CP", "CP_CP", "PROVEIDORS", "CP_PRO"},
        {"M_Magatzems", "ALMACENES", "CODI_ALM", "STOCK", "ALMACEN_ST"},
    };
    return tables;
}

int Rows(const Table& t, const QString& code) {
    return Connexio
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                    .arg(QString::fromLatin1(t.table), QString::fromLatin1(t.code)),
                {code})
        .toInt();
}

int RowOf(F_TaulaCodis* window, const QString& code) {
    QAbstractItemModel* model = window->graella()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data().toString() == code)
            return row;
    return -1;
}

QPoint CellCentre(F_TaulaCodis* window, int row, int column) {
    platform::DataGrid* grid = window->graella();
    return grid->visualRect(grid->model()->index(row, column)).center();
}

// Types a code over the cell's own, as the user does: the keys on the
// current cell, the first of which opens its editor.
void TypeCode(F_TaulaCodis* window, int row, const QString& code) {
    platform::DataGrid* grid = window->graella();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, 0));
    for (const QChar c : code)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// Leaves the row typed into: a click on another row, or "Sortir".
void LeaveRow(F_TaulaCodis* window, int row, bool bySortir) {
    if (bySortir)
        QTest::mouseClick(window->findChild<QPushButton*>("B_Exit"), Qt::LeftButton);
    else
        ClickThroughWindow(window->graella()->viewport(), CellCentre(window, row == 0 ? 1 : 0, 0));
    QTest::qWait(0);
}

} // namespace

class TestCodisEnUs : public QObject {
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

    void aCodeInUseIsNotRenamed_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<bool>("bySortir");
        for (int i = 0; i < Tables().size(); ++i) {
            const QByteArray name = Tables()[i].table;
            QTest::newRow(name + ", another row clicked") << i << false;
            QTest::newRow(name + ", Sortir") << i << true;
        }
    }
    void aCodeInUseIsNotRenamed() {
        QFETCH(int, table);
        QFETCH(bool, bySortir);
        const Table& t = Tables()[table];
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                                   .arg(QString::fromLatin1(t.table), QString::fromLatin1(t.code));
        Connexio.execute(insert, {"Z1"});
        Connexio.execute(insert, {"Z3"});
        AddReferringRow(QString::fromLatin1(t.referringTable),
                        QString::fromLatin1(t.referringColumn), "Z1");
        auto* window = OpenFromMenu<F_TaulaCodis>(t.item);
        QVERIFY(window);

        const QString name = window->objectName();
        ScriptedDialogs boxes;
        const int row = RowOf(window, "Z1");
        TypeCode(window, row, "Z2");
        LeaveRow(window, row, bySortir);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text,
                 QString("El codi Z1 està en ús a %1: no se'n pot canviar el codi !!!")
                     .arg(QString::fromLatin1(t.referringTable)));
        QCOMPARE(boxes.last().icon, dialogs::Icon::Critical);
        QCOMPARE(Rows(t, "Z1"), 1);
        QCOMPARE(Rows(t, "Z2"), 0);
        // "Sortir" closes the table once the refused row is dropped.
        QCOMPARE(!FormulariObert(name), bySortir);
        if (bySortir)
            window = OpenFromMenu<F_TaulaCodis>(t.item);
        QVERIFY(RowOf(window, "Z1") >= 0);

        // A code that nothing names changes.
        const int free = RowOf(window, "Z3");
        TypeCode(window, free, "Z4");
        LeaveRow(window, free, bySortir);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(Rows(t, "Z3"), 0);
        QCOMPARE(Rows(t, "Z4"), 1);
    }
};

QTEST_MAIN(TestCodisEnUs)
#include "tst_codisenus.moc"
