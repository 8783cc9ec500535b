// Engines: SQLite and PostgreSQL
#include "catalogue/F_Article.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/DestiSeleccio.h"
#include "core_ui/FuncionsFinestres.h"
#include "platform_ui/dialogs.h"
#include "stock/F_MagatzemsM.h"
#include "support/ProgramFolder.h"
#include "support/ReferringRows.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace dialogs = platform::dialogs;

// Stands in for a window that picks a warehouse: its code box.
class Picker : public Formulari {
    Q_OBJECT
public:
    Picker(const QString& name, const char* box) : Formulari(name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(box));
    }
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

    // A double-click writes the code into the box of the window the table
    // picks for, while that window is loaded, and the table closes in any
    // case. The article's button opens the table through the main window.
    void picks_data() {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("written");
        QTest::newRow("the article's button") << "article" << true;
        QTest::newRow("for a window") << "window" << true;
        QTest::newRow("for nobody") << "" << false;
        QTest::newRow("for a window closed meanwhile") << "closed" << false;
    }
    void picks() {
        QFETCH(QString, opener);
        QFETCH(bool, written);
        ShowMainWindow();
        QLineEdit* box = nullptr;
        F_TaulaCodis* table = nullptr;
        if (opener == "article") {
            Connexio.execute(
                "INSERT INTO ARTICLES (CODI_ART, DESCRIPCIO_ART) VALUES ('A1', 'Cargol')");
            SetEveryRight("M");
            auto* article = OpenRecord<F_Article>("A1");
            QVERIFY(article);
            box = article->caixa("TXT_MAGATZEM_ART");
            SetEveryRight("C"); // picking needs no right to change the table
            QTest::mouseClick(article->findChild<QPushButton*>("B_MAGATZEM"), Qt::LeftButton);
            table = qobject_cast<F_TaulaCodis*>(FormulariObert("F_MagatzemsM"));
        } else {
            SetEveryRight("C");
            auto* caller = new Picker("F_AlbMagS", "TXT_ORI");
            caller->Mostrar();
            box = caller->findChild<QLineEdit*>();
            table = OpenFromMenu<F_MagatzemsM>("M_Magatzems");
            if (!opener.isEmpty())
                table->TriarPer(DestiCodi(caller, box));
            if (opener == "closed") {
                TancarFormulari(caller);
                QTRY_VERIFY(!FormulariCarregat("F_AlbMagS"));
                box = nullptr;
            }
        }
        QVERIFY(table);
        QVERIFY(!table->graella()->allowUpdate());
        QVERIFY(!table->botoEsborrar()->isEnabled());
        QPointer<QWidget> alive(table);
        doubleClick(table, 1);
        QTRY_VERIFY(!alive);
        if (box)
            QCOMPARE(box->text(), written ? QString("M2") : QString());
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
                     QString("El codi M1 està en ús a STOCK: no se'n pot canviar el codi !!!"));
    }
};

QTEST_MAIN(TestMagatzems)
#include "tst_magatzems.moc"
