// Engines: SQLite and PostgreSQL
// The firm selector the log-in and "Empresa" of the main window show.
#include "core/Principal.h"
#include "shell/SelectorEmpresa.h"
#include "support/ProgramFolder.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

void addFirm(const QString& code, const QString& name) {
    Connexio.execute("INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP, ACTIU_EMP) VALUES (?, ?, -1)",
                     {code, name});
}

} // namespace

class TestSelectorEmpresa : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        IdiomaActual = 0;
        UsuariActual = "ADMIN";
        EmpresaActual.clear();
    }
    void cleanup() { folder_.reset(); }

    void selectorGivesTheChosenCodeOrNothing() {
        addFirm("0000000001", "Bbb");
        addFirm("0000000002", "Aaa");
        SelectorEmpresa selector("0000000001", 0);
        QCOMPARE(selector.llista()->rowCount(), 2);
        QCOMPARE(selector.llista()->item(0, 1)->text(), QString("Aaa"));
        QCOMPARE(selector.llista()->currentRow(), 1); // the current firm is chosen
        selector.llista()->selectRow(0);
        selector.accept();
        QCOMPARE(selector.empresaTriada(), QString("0000000002"));
        SelectorEmpresa cancelled("0000000001", 2);
        QCOMPARE(cancelled.llista()->currentRow(), 1);
        QCOMPARE(cancelled.windowTitle(), QString("Companies"));
        cancelled.reject();
        QCOMPARE(cancelled.empresaTriada(), QString());
    }

    // Enter or "Acceptar" choose the row that has the focus, the first one
    // when the user has no firm yet, without a click on it first.
    void selectorChoosesTheRowWithTheFocus_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("rowsDown");
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("no firm yet, Enter") << "" << 0 << false << "0000000002";
        QTest::newRow("no firm yet, Acceptar") << "" << 0 << true << "0000000002";
        QTest::newRow("the current firm, Enter") << "0000000001" << 0 << false << "0000000001";
        QTest::newRow("a row down, Enter") << "" << 1 << false << "0000000001";
        QTest::newRow("a firm that is gone, Acceptar") << "0000000009" << 0 << true << "0000000002";
    }
    void selectorChoosesTheRowWithTheFocus() {
        QFETCH(QString, current);
        QFETCH(int, rowsDown);
        QFETCH(bool, byButton);
        QFETCH(QString, chosen);
        addFirm("0000000001", "Bbb");
        addFirm("0000000002", "Aaa");
        bool answered = false;
        bool focused = false;
        QTimer::singleShot(0, [&] {
            auto* selector = qobject_cast<SelectorEmpresa*>(QApplication::activeModalWidget());
            if (!selector)
                return;
            answered = true;
            QTableWidget* list = selector->llista();
            focused = QTest::qWaitForWindowActive(selector) && list->hasFocus();
            for (int i = 0; i < rowsDown; ++i)
                QTest::keyClick(list, Qt::Key_Down);
            if (byButton)
                QTest::mouseClick(
                    selector->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                    Qt::LeftButton);
            else
                QTest::keyClick(list, Qt::Key_Return);
        });
        const QString triada = SelectorEmpresa::Triar(current, 0);
        QVERIFY(answered);
        QVERIFY(focused);
        QCOMPARE(triada, chosen);
    }
};

QTEST_MAIN(TestSelectorEmpresa)
#include "tst_selectorempresa.moc"
