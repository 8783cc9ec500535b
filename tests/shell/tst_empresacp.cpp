// Engines: SQLite and PostgreSQL
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/F_TaulaCodis.h"
#include "core_ui/FuncionsFinestres.h"
#include "shell/F_Empresa.h"
#include "support/HeldWrite.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The firm window's postal code: the town follows the code when the code is
// left, and the postal-code picker fills both.
class TestEmpresaCP : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;
    F_Empresa* firm_ = nullptr;

    QLineEdit* box(const char* name) const {
        return firm_->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    static QVariant stored(const char* column) {
        return Connexio.scalar(QStringLiteral("SELECT %1 FROM EMPRESES WHERE NIF_EMP = 'B1'")
                                   .arg(QString::fromLatin1(column)));
    }
    // Tab out of the code; its leave rule runs once the focus has moved on.
    static void tabOut() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(0);
    }
    void leaveTheCode() {
        QVERIFY(QTest::qWaitForWindowActive(firm_->window()));
        box("TXT_CP_EMP")->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), box("TXT_CP_EMP"));
        tabOut();
    }
    // Picks the row of that code and town in the open postal-code window.
    static void pick(const QString& code, const QString& town) {
        auto* window = qobject_cast<F_TaulaCodis*>(FormulariObert("F_CPM"));
        QVERIFY(window);
        const platform::RecordsetModel* model = window->graella()->recordsetModel();
        int row = 0;
        while (row < window->RecordsetLlista()->recordCount() &&
               (model->index(row, 0).data().toString() != code ||
                model->index(row, 1).data().toString() != town))
            ++row;
        const QPoint at = window->graella()->visualRect(model->index(row, 0)).center();
        QTest::mouseClick(window->graella()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(window->graella()->viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(!FormulariCarregat("F_CPM"));
    }

private slots:
    void init() {
        folder_ = StartRecordDesk();
        // Girona comes first for its code on both engines.
        Connexio.execute("INSERT INTO CP (CP_CP, LOCALITAT_CP) VALUES ('17001', 'Girona'), "
                         "('17001', 'Sant Gregori'), ('25001', 'Lleida')");
        Connexio.execute(
            "INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP) VALUES ('B1', 'Fusteria')");
        ShowMainWindow();
        firm_ = ObrirFormulari<F_Empresa>(QStringLiteral("B1"));
        QVERIFY(QTest::qWaitForWindowActive(firm_->window()));
    }
    void cleanup() {
        CloseEveryWindow();
        folder_.reset();
    }

    void leavingTheCodeFillsItsFirstTown() {
        TypeInto(box("TXT_CP_EMP"), "17001");
        tabOut();
        QCOMPARE(box("TXT_LOCALITAT_EMP")->text(), QString("Girona"));
        QCOMPARE(stored("CP_EMP").toString(), QString("17001"));
        QCOMPARE(stored("LOCALITAT_EMP").toString(), QString("Girona"));

        // Another code: its own town, whatever the box held.
        TypeInto(box("TXT_CP_EMP"), "25001");
        tabOut();
        QCOMPARE(box("TXT_LOCALITAT_EMP")->text(), QString("Lleida"));

        // A code that no row carries leaves no town.
        TypeInto(box("TXT_CP_EMP"), "99999");
        tabOut();
        QCOMPARE(box("TXT_LOCALITAT_EMP")->text(), QString());
    }

    void emptyingTheCodeEmptiesTheTown() {
        Connexio.execute("UPDATE EMPRESES SET CP_EMP = '17001', LOCALITAT_EMP = 'Girona'");
        CloseNow(firm_);
        firm_ = ObrirFormulari<F_Empresa>(QStringLiteral("B1"));
        QVERIFY(QTest::qWaitForWindowActive(firm_->window()));
        TypeInto(box("TXT_CP_EMP"), "");
        tabOut();
        QCOMPARE(box("TXT_LOCALITAT_EMP")->text(), QString());
        QVERIFY(stored("CP_EMP").isNull());
        QVERIFY(stored("LOCALITAT_EMP").isNull());
    }

    void aPickedSecondTownStays() {
        QTest::mouseClick(firm_->findChild<QPushButton*>("B_CP_EMP"), Qt::LeftButton);
        QVERIFY(FormulariCarregat("F_CPM"));
        QVERIFY(firm_->isEnabled()); // a picker leaves its caller enabled
        pick("17001", "Sant Gregori");
        QCOMPARE(box("TXT_CP_EMP")->text(), QString("17001"));
        QCOMPARE(box("TXT_LOCALITAT_EMP")->text(), QString("Sant Gregori"));
        leaveTheCode();
        QCOMPARE(box("TXT_LOCALITAT_EMP")->text(), QString("Sant Gregori"));
        QCOMPARE(stored("LOCALITAT_EMP").toString(), QString("Sant Gregori"));
    }

    void theButtonSavesTheFirmFirst() {
        box("TXT_RAO_SOCIAL_EMP")->setText("Fusteria Nova");
        QTest::mouseClick(firm_->findChild<QPushButton*>("B_CP_EMP"), Qt::LeftButton);
        QCOMPARE(stored("RAO_SOCIAL_EMP").toString(), QString("Fusteria Nova"));
        QVERIFY(!QApplication::overrideCursor());
    }

    // A save that fails before the picker opens is shown once, and the picker
    // opens all the same; what was typed stays in the window.
    void aFailedSaveStillOpensThePicker() {
        box("TXT_RAO_SOCIAL_EMP")->setText("Fusteria Nova");
        HeldWrite held("UPDATE EMPRESES SET CP_EMP = CP_EMP WHERE NIF_EMP = 'B1'");
        ScriptedDialogs boxes;
        QTest::mouseClick(firm_->findChild<QPushButton*>("B_CP_EMP"), Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.last().text.startsWith("-2147467259 - "), qPrintable(boxes.last().text));
        QVERIFY(FormulariCarregat("F_CPM"));
        QVERIFY(!QApplication::overrideCursor());
        held.release();
        QCOMPARE(stored("RAO_SOCIAL_EMP").toString(), QString("Fusteria"));
        QCOMPARE(box("TXT_RAO_SOCIAL_EMP")->text(), QString("Fusteria Nova"));
        pick("25001", "Lleida");
        QCOMPARE(box("TXT_CP_EMP")->text(), QString("25001"));
    }

    // Brought forward from the menu while it picks for the firm, the picker
    // still picks for it.
    void openedFromTheMenuWhilePickingForTheFirm() {
        QTest::mouseClick(firm_->findChild<QPushButton*>("B_CP_EMP"), Qt::LeftButton);
        ExecutarOrdre("M_CP");
        pick("25001", "Lleida");
        QCOMPARE(box("TXT_CP_EMP")->text(), QString("25001"));
        QCOMPARE(box("TXT_LOCALITAT_EMP")->text(), QString("Lleida"));
    }

    // Opened from the menu alone, it picks for nobody: it closes writing
    // nothing into the firm.
    void openedFromTheMenuAloneClosesWithoutWriting() {
        ExecutarOrdre("M_CP");
        pick("25001", "Lleida");
        QCOMPARE(box("TXT_CP_EMP")->text(), QString());
    }
};

QTEST_MAIN(TestEmpresaCP)
#include "tst_empresacp.moc"
