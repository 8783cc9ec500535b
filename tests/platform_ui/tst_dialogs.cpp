#include "platform/language.h"
#include "platform_ui/dialogs.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace dialogs = platform::dialogs;

// The message boxes as the user sees them, read while they are open.
class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    // A window manager draws the title in a bold face beside the window's
    // icon and its buttons: a short text under a longer title must not cut
    // the title short.
    void aBoxIsAsWideAsItsTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("Catalan") << "Usuari"
                                 << "Incorrecte !!!";
        QTest::newRow("Spanish") << "Usuario"
                                 << "¡¡¡ Incorrecto !!!";
        QTest::newRow("English") << "User"
                                 << "Incorrect !!!";
        QTest::newRow("a long title") << "Pelvanor: còpia de seguretat de la base de dades"
                                      << "D'acord?";
    }
    void aBoxIsAsWideAsItsTitle() {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QString shownTitle;
        QString shownText;
        int width = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            shownTitle = box->windowTitle();
            shownText = box->text();
            width = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        QCOMPARE(dialogs::show(text, title), dialogs::Ok);
        QCOMPARE(shownTitle, title);
        QCOMPARE(shownText, text);
        QFont bold = QApplication::font("QMdiSubWindowTitleBar");
        bold.setBold(true);
        // The icon and three buttons of a title bar take some 100 pixels.
        const int need = QFontMetrics(bold).horizontalAdvance(title) + 100;
        QVERIFY2(width >= need, qPrintable(QString("%1 < %2").arg(width).arg(need)));
    }

    // The buttons speak the interface language the toolkit's texts were
    // loaded in.
    void buttonsInTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("ok");
        QTest::newRow("Catalan") << "ca"
                                 << "D'acord";
        QTest::newRow("Spanish") << "es"
                                 << "Aceptar";
        QTest::newRow("English") << "en"
                                 << "OK";
    }
    void buttonsInTheInterfaceLanguage() {
        QFETCH(QString, code);
        QFETCH(QString, ok);
        QVERIFY(platform::language::setToolkitLanguage(code));
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown = box->button(QMessageBox::Ok)->text().remove('&');
            box->button(QMessageBox::Ok)->click();
        });
        QCOMPARE(dialogs::show("Has de seleccionar una Empresa!", "Pelvanor", dialogs::Ok,
                               dialogs::Icon::Critical),
                 dialogs::Ok);
        QCOMPARE(shown, ok);
        platform::language::setToolkitLanguage("en");
    }

    // Enter presses the button the box names as its default, else the
    // toolkit's first affirmative one.
    void enterPressesTheDefaultButton_data() {
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("answer");
        QTest::newRow("none named") << int(dialogs::NoButton) << int(dialogs::Yes);
        QTest::newRow("No") << int(dialogs::No) << int(dialogs::No);
        QTest::newRow("Yes") << int(dialogs::Yes) << int(dialogs::Yes);
    }
    void enterPressesTheDefaultButton() {
        QFETCH(int, defaultButton);
        QFETCH(int, answer);
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(int(dialogs::show({.text = "Segur?",
                                    .title = "Pelvanor",
                                    .buttons = dialogs::Yes | dialogs::No,
                                    .defaultButton = dialogs::Button(defaultButton)})),
                 answer);
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
