// Engines: SQLite and PostgreSQL
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "platform_ui/dialogs.h"
#include "stock/F_MagatzemsM.h"
#include "support/ProgramFolder.h"
#include "support/ReferringRows.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace dialogs = platform::dialogs;

// Stands in for a window that picks a warehouse: its code box.
class Picker : public Formulari {
    Q_OBJECT
public:
    Picker(const QString& name, const char* box) : Formulari(name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(box));
    }
    QString text() const { return findChild<QLineEdit*>()->text(); }
};

namespace {

int rows(const QString& code) {
    return Connexio.scalar("SELECT COUNT(*) FROM ALMACENES WHERE CODI_ALM = ?", {code}).toInt();
}

void doubleClick(F_TaulaCodis* window, int row) {
    platform::DataGrid* grid = window->graella();
    const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class TestMagatzems : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = StartRecordDesk();
        Connexio.execute("INSERT INTO ALMACENES (CODI_ALM, DESC_ALM, STOCK_NEG_ALM) VALUES "
                         "('M1', 'Central', 0), ('M2', 'Botiga', -1)");
    }
    void cleanup() {
        CloseEveryWindow();
        folder_.reset();
    }

    // A double-click writes the code into the target the selection context
    // names, when that window is loaded, and the table closes in any case.
    void picks_data() {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("written");
        QTest::newRow("article") << "F_ARTICLE;MAGATZEM_ART"
                                 << "F_Article"
                                 << "TXT_MAGATZEM_ART" << true;
        QTest::newRow("transfer origin") << "F_ALBMAG;ORI_AAC"
                                         << "F_AlbMag"
                                         << "TXT_ORI_AAC" << true;
        QTest::newRow("transfer destination") << "F_ALBMAG;DEST_AAC"
                                              << "F_AlbMag"
                                              << "TXT_DEST_AAC" << true;
        QTest::newRow("search origin") << "F_ALBMAGS;TXT_ORI"
                                       << "F_AlbMagS"
                                       << "TXT_ORI" << true;
        QTest::newRow("search destination") << "F_ALBMAGS;TXT_DESTI"
                                            << "F_AlbMagS"
                                            << "TXT_DESTI" << true;
        QTest::newRow("context in other letters") << "f_article;magatzem_art"
                                                  << "F_Article"
                                                  << "TXT_MAGATZEM_ART" << false;
        QTest::newRow("opening context only") << ""
                                              << "F_Article"
                                              << "TXT_MAGATZEM_ART" << false;
    }
    void picks() {
        QFETCH(QString, context);
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(bool, written);
        ShowMainWindow();
        auto* caller = new Picker(window, qPrintable(box));
        caller->Mostrar();
        // The other code tables pick by the opening context: it names no
        // warehouse target.
        ContextObertura = QTest::currentDataTag() == QByteArray("opening context only")
                              ? "F_ARTICLE;MAGATZEM_ART"
                              : "";
        SetEveryRight("C"); // picking needs no right to change the table
        ContextSeleccio = context;
        auto* table = OpenFromMenu<F_MagatzemsM>("M_Magatzems");
        QVERIFY(table);
        QVERIFY(!table->graella()->allowUpdate());
        QVERIFY(!table->botoEsborrar()->isEnabled());
        QPointer<QWidget> alive(table);
        doubleClick(table, 1);
        QTRY_VERIFY(!alive);
        QCOMPARE(caller->text(), written ? QString("M2") : QString());
    }

    // The code of a warehouse in use cannot be changed in the grid; a free
    // one can.
    void codeChange_data() {
        QTest::addColumn<bool>("inUse");
        QTest::newRow("in use") << true;
        QTest::newRow("free") << false;
    }
    void codeChange() {
        QFETCH(bool, inUse);
        if (inUse)
            AddReferringRow("STOCK", "ALMACEN_ST", "M1");
        ShowMainWindow();
        auto* table = OpenFromMenu<F_MagatzemsM>("M_Magatzems");
        QCOMPARE(table->windowTitle(), QString("Magatzems"));
        QCOMPARE(table->graella()->columnCaption(2), QString("Existències Negatives"));
        auto* model = table->graella()->model();
        table->graella()->setCurrentIndex(model->index(0, 0));
        ScriptedDialogs boxes;
        QVERIFY(model->setData(model->index(0, 0), "M9", Qt::EditRole));
        QCOMPARE(table->graella()->writePending(), !inUse);
        QCOMPARE(rows("M1"), inUse ? 1 : 0);
        QCOMPARE(rows("M9"), inUse ? 0 : 1);
        QCOMPARE(boxes.count(), inUse ? 1 : 0);
        if (inUse)
            QCOMPARE(boxes.last().text,
                     QString("El magatzem està en ús: no se'n pot canviar el codi !!!"));
    }
};

QTEST_MAIN(TestMagatzems)
#include "tst_magatzems.moc"
