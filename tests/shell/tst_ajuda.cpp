/*
 * Runs the help command and the status calls against a real main window and reads the resulting
 * windows back. Before a test, init opens a fresh program folder, sets the language to 0 and swaps
 * the desktop's URL opener for a lambda that records addresses, so a clicked link ends in opened_
 * and succeeds or fails as desktopOpens_ says. The help window is reached by name after its menu
 * command, the status window after MostrarStatus. Afterwards cleanup takes the opener out again
 * and closes the windows while the folder still exists.
 */
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/F_Status.h"
#include "core_ui/FuncionsFinestres.h"
#include "platform_ui/desktop.h"
#include "shell/F_Help.h"
#include "shell/F_Principal.h"
#include "shell/OrdresPrincipal.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

// The help window and the status window.
class TestAjuda : public QObject {
    Q_OBJECT
    std::unique_ptr<ProgramFolder> folder_;
    // Addresses handed to the desktop, in the order of the clicks. An address is recorded even
    // when the opener then reports failure.
    QList<QUrl> opened_;
    // The opener's answer, read at the moment of the click, so a test can still change it after
    // init has run.
    bool desktopOpens_ = true;

    // Goes through the menu command, as a user would. The result is null when no window is open
    // under that name or when it is of another type.
    F_Help* openHelp() {
        ExecutarOrdre("M_Help");
        return qobject_cast<F_Help*>(FormulariObert("F_Help"));
    }

private slots:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->open();
        IdiomaActual = 0;
        opened_.clear();
        desktopOpens_ = true;
        // The lambda keeps a pointer to this object, which is why cleanup puts an empty opener
        // back.
        platform::desktop::setUrlOpener([this](const QUrl& url) {
            opened_ << url;
            return desktopOpens_;
        });
        ShowMainWindow();
    }
    void cleanup() {
        platform::desktop::setUrlOpener({});
        CloseEveryWindow();
        PunterNormal();
        folder_.reset();
    }

    void ajudaOpensOneHelpWindowInsideTheMainWindow() {
        F_Help* help = openHelp();
        QVERIFY(help);
        QCOMPARE(FormulariPrincipal->area()->subWindowList().size(), 1);
        // The title-bar flags belong to the sub-window around the form, not to the form itself, so
        // they are read from the frame.
        auto* frame = qobject_cast<QMdiSubWindow*>(MarcFormulari(help));
        QVERIFY(frame);
        QVERIFY(!frame->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // The title bar draws its close box only with the system menu.
        QVERIFY(frame->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(frame->windowFlags().testFlag(Qt::WindowSystemMenuHint));
        QCOMPARE(help->windowTitle(), QString("Ajuda"));
        QCOMPARE(help->findChild<QLabel*>("L_Email")->text(),
                 QString("S'accepten suggeriments a: "));
        QVERIFY(!QApplication::overrideCursor());

        // Asked again, the same window comes to the front.
        ExecutarOrdre("M_Help");
        // The same pointer shows that the window was reused; the count below would give away a
        // second one opened beside it.
        QCOMPARE(FormulariObert("F_Help"), help);
        QCOMPARE(FormulariPrincipal->area()->subWindowList().size(), 1);
        QCOMPARE(FormulariPrincipal->area()->activeSubWindow(), frame);
    }

    // Language 0 has its texts checked in the test above, so the rows here are for 1 and 2.
    void translatedOnEntry_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("suggestions");
        QTest::newRow("Spanish") << 1 << "Ayuda"
                                 << "Se aceptan sugerencias en: ";
        QTest::newRow("English") << 2 << "Help"
                                 << "Suggestions are welcome at: ";
    }
    void translatedOnEntry() {
        QFETCH(int, language);
        QFETCH(QString, caption);
        QFETCH(QString, suggestions);
        // Set before the window opens, because the texts are read straight after and nothing
        // translates them later.
        IdiomaActual = language;
        F_Help* help = openHelp();
        QCOMPARE(help->windowTitle(), caption);
        QCOMPARE(help->findChild<QLabel*>("L_Email")->text(), suggestions);
    }

    void theLinksOpenThroughTheDesktop() {
        F_Help* help = openHelp();
        QVERIFY(!help->web()->text().isEmpty());
        QVERIFY(help->email()->text().contains('@'));
        // The right button goes first, while the list is still empty; after a left click the check
        // could not tell which button had opened the link.
        QTest::mouseClick(help->web(), Qt::RightButton);
        QVERIFY(opened_.isEmpty());

        QTest::mouseClick(help->web(), Qt::LeftButton);
        QCOMPARE(opened_.size(), 1);
        QCOMPARE(opened_[0], QUrl(help->web()->text()));

        // A new message to the maker, subject and body empty.
        QTest::mouseClick(help->email(), Qt::LeftButton);
        QCOMPARE(opened_.size(), 2);
        QCOMPARE(opened_[1].scheme(), QString("mailto"));
        QCOMPARE(opened_[1].toString(), "mailto:" + help->email()->text());
        QVERIFY(!opened_[1].hasQuery());
    }

    void aLinkTheDesktopCannotOpenChangesNothing() {
        // With the opener answering false, two entries in opened_ show that both links were tried,
        // and a box count of zero shows that the failure stays silent.
        desktopOpens_ = false;
        F_Help* help = openHelp();
        const QString web = help->web()->text();
        ScriptedDialogs boxes;
        QTest::mouseClick(help->web(), Qt::LeftButton);
        QTest::mouseClick(help->email(), Qt::LeftButton);
        QCOMPARE(opened_.size(), 2);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(FormulariObert("F_Help"), help);
        QCOMPARE(help->web()->text(), web);
    }

    void theStatusWindowShowsEachStepAboveTheOthers() {
        // Stands for the document being worked on. It is the one sub-window of the main area, so
        // the count below stays at 1 as long as the status window is top-level.
        auto* document = new Formulari("F_Pressupost");
        document->resize(400, 300);
        document->Mostrar();

        MostrarStatus("Generant l'arxiu PDF...");
        auto* status = qobject_cast<F_Status*>(FormulariObert("F_Status"));
        QVERIFY(status);
        QVERIFY(status->isVisible());
        QVERIFY(status->isWindow());
        QVERIFY(status->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(FormulariPrincipal->area()->subWindowList().size(), 1);
        QVERIFY(!status->isEnabled()); // clicks do not reach it
        QCOMPARE(status->windowTitle(), QString("Status"));
        QLabel* label = status->etiqueta();
        QCOMPARE(label->objectName(), QString("L_STATUS"));
        QCOMPARE(label->text(), QString("Generant l'arxiu PDF..."));
        // A disabled window paints with the Disabled colour group, so the red has to be set there
        // to be seen.
        QCOMPARE(label->palette().color(QPalette::Disabled, QPalette::WindowText),
                 QColor(0xC0, 0, 0));

        MostrarStatus("Generant el missatge d'email amb l'arxiu adjunt...");
        // A second step changes the label of the window already open; label, taken before the
        // call, therefore stays valid.
        QCOMPARE(FormulariObert("F_Status"), status);
        QCOMPARE(label->text(), QString("Generant el missatge d'email amb l'arxiu adjunt..."));

        // The user cannot close it (a close from the window system is
        // refused); its caller does.
        QPointer<F_Status> alive(status);
        // Qt marks events from the window system as spontaneous, which is how a user's close
        // differs from one made by the program. QSpontaneKeyEvent is Qt Test's means of setting
        // that mark.
        QCloseEvent fromTheUser;
        QSpontaneKeyEvent::setSpontaneous(&fromTheUser);
        // event() is protected in QWidget but public in QObject, hence the cast; the call still
        // reaches the window's own override.
        static_cast<QObject*>(status)->event(&fromTheUser);
        QVERIFY(!fromTheUser.isAccepted());
        QCoreApplication::processEvents();
        QVERIFY(alive);
        QVERIFY(FormulariCarregat("F_Status"));
        TancarStatus();
        // The window may be deleted only once the event loop runs, so the check waits for the
        // pointer to clear.
        QTRY_VERIFY(!alive);
        QVERIFY(!FormulariCarregat("F_Status"));
        QVERIFY(FormulariCarregat("F_Pressupost"));
        TancarStatus(); // nothing left to close
    }
};

QTEST_MAIN(TestAjuda)
#include "tst_ajuda.moc"
