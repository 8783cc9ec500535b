// Engines: SQLite and PostgreSQL
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/Formulari.h"
#include "core_ui/FuncionsFinestres.h"
#include "platform/db.h"
#include "platform_ui/dialogs.h"
#include "shell/F_Principal.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/Windows.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTest>

using platform::AppError;

namespace {

class Prova : public Formulari {
    Q_OBJECT
public:
    explicit Prova(bool failLoad = false) : Formulari("F_Prova"), failLoad_(failLoad) {
        resize(400, 300);
    }
    QStringList log;
    bool visibleAtLoad = true;
    bool refuse = false;

    using Formulari::VincularRecordset;
    template <class F> void Fer(F&& handler) { AmbGestioError(std::forward<F>(handler)); }

protected:
    void Load() override {
        log << "Load";
        visibleAtLoad = MarcFormulari(this)->isVisible();
        if (failLoad_)
            throw AppError(1001, "No es pot carregar");
        CentrarFormulari(this);
    }
    bool Unload() override {
        log << "Unload";
        return !refuse;
    }

private:
    bool failLoad_;
};

// Counts its activations.
class Activable : public Formulari {
    Q_OBJECT
public:
    explicit Activable(const char* name) : Formulari(QString::fromLatin1(name)) {
        resize(300, 200);
    }
    int activations = 0;

protected:
    void Activate() override { ++activations; }
};

void DeferredDeletes() {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Where a window of that size is centred on a screen, or in a main window's
// area, of the given size.
QPoint Centrat(const QSize& size,
               const QSize& screen = QGuiApplication::primaryScreen()->geometry().size()) {
    return {qRound((screen.width() - size.width()) / 2.0),
            qRound((screen.height() * 0.875 - size.height()) / 2.0)};
}

} // namespace

class TestFormulari : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        CloseEveryWindow();
        QVERIFY(FormularisCarregats().isEmpty());
    }

    void shownOnItsOwnWithoutTheMainWindow() {
        QPointer<Prova> w = ObrirFormulari<Prova>();
        QVERIFY(w->isWindow());
        QVERIFY(w->isVisible());
        QCOMPARE(w->log, QStringList{"Load"});
        QVERIFY(!w->visibleAtLoad);
        QCOMPARE(w->pos(), Centrat(QSize(400, 300))); // placed at Load, before it has a frame
        QVERIFY(FormulariCarregat("f_prova"));

        // Each window exists once: opening it again shows the loaded one.
        QCOMPARE(ObrirFormulari<Prova>(), w.data());
        QCOMPARE(w->log, QStringList{"Load"});
        QCOMPARE(FormularisCarregats().size(), 1);
        auto second = std::make_unique<Prova>();
        QVERIFY_THROWS_EXCEPTION(std::logic_error, second->Mostrar());
        QCOMPARE(FormularisCarregats().size(), 1);

        QVERIFY(w->close());
        QCOMPARE(w->log, (QStringList{"Load", "Unload"}));
        QVERIFY(!FormulariCarregat("F_PROVA"));
        DeferredDeletes();
        QVERIFY(w.isNull());
    }

    void shownAsAChildOfTheMainWindow() {
        FormulariPrincipal = new F_Principal;
        FormulariPrincipal->resize(1000, 800);
        FormulariPrincipal->show();
        QPointer<Prova> w = ObrirFormulari<Prova>();
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        QVERIFY(sub);
        QCOMPARE(FormulariPrincipal->area()->activeSubWindow(), sub);
        QCOMPARE(w->size(), QSize(400, 300)); // the designed size survives the frame
        // In the main window's area, wherever the main window stands on the screen.
        QVERIFY(FormulariPrincipal->area()->viewport()->size() !=
                QGuiApplication::primaryScreen()->geometry().size());
        QCOMPARE(sub->pos(), Centrat(sub->size(), FormulariPrincipal->area()->viewport()->size()));
        QCOMPARE(FormularisCarregats(), (QList<QWidget*>{FormulariPrincipal, w}));
        QCOMPARE(FormulariObert("F_PRINCIPAL"), FormulariPrincipal.data());

        // A window that closes itself takes its frame with it.
        QVERIFY(w->close());
        DeferredDeletes();
        QVERIFY(w.isNull());
        QVERIFY(FormulariPrincipal->area()->subWindowList().isEmpty());
        QCOMPARE(FormularisCarregats(), QList<QWidget*>{FormulariPrincipal});
    }

    void activatedEachTimeItBecomesTheActiveWindow_data() {
        QTest::addColumn<bool>("inMainWindow");
        QTest::newRow("inside the main window") << true;
        QTest::newRow("windows of their own") << false;
    }
    void activatedEachTimeItBecomesTheActiveWindow() {
        QFETCH(bool, inMainWindow);
        if (inMainWindow) {
            FormulariPrincipal = new F_Principal;
            FormulariPrincipal->resize(1000, 800);
            FormulariPrincipal->show();
            QVERIFY(QTest::qWaitForWindowActive(FormulariPrincipal));
        }
        auto* a = ObrirFormulari<Activable>("F_A");
        QTRY_COMPARE(a->activations, 1);
        auto* b = new Activable("F_B");
        b->Mostrar();
        QTRY_COMPARE(b->activations, 1);
        ActivarFormulari(a);
        QTRY_COMPARE(a->activations, 2);
        // Shown again while active: no new activation.
        a->Mostrar();
        QTest::qWait(20);
        QCOMPARE(a->activations, 2);

        // Another program's window, or a message box, and back: no activation.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        ActivarFormulari(inMainWindow ? static_cast<QWidget*>(FormulariPrincipal) : a);
        if (inMainWindow)
            FormulariPrincipal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(inMainWindow ? static_cast<QWidget*>(FormulariPrincipal)
                                                         : a->window()));
        QTest::qWait(20);
        QCOMPARE(a->activations, 2);
        QCOMPARE(b->activations, 1);
    }

    void aWindowKeptOnTopStaysAWindowOfItsOwn() {
        FormulariPrincipal = new F_Principal;
        FormulariPrincipal->show();
        auto* w = new Prova;
        w->setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
        w->Mostrar();
        QVERIFY(w->isWindow());
        QVERIFY(w->isVisible());
        QVERIFY(FormulariPrincipal->area()->subWindowList().isEmpty());
    }

    void unloadCanRefuseTheClosing_data() {
        QTest::addColumn<bool>("inMainWindow");
        QTest::newRow("own window") << false;
        QTest::newRow("child of the main window") << true;
    }
    void unloadCanRefuseTheClosing() {
        QFETCH(bool, inMainWindow);
        if (inMainWindow) {
            FormulariPrincipal = new F_Principal;
            FormulariPrincipal->show();
        }
        QPointer<Prova> w = ObrirFormulari<Prova>();
        w->refuse = true;
        QVERIFY(!TancarFormulari(w));
        QVERIFY(w->isVisible());
        QVERIFY(FormulariCarregat("F_Prova"));

        w->refuse = false;
        QVERIFY(TancarFormulari(w));
        QVERIFY(!FormulariCarregat("F_Prova"));
        DeferredDeletes();
        QVERIFY(w.isNull());
    }

    void aFailedLoadLeavesTheWindowUnloaded() {
        ScriptedDialogs dialogs;
        QVERIFY_THROWS_EXCEPTION(AppError, ObrirFormulari<Prova>(true));
        QVERIFY(!FormulariCarregat("F_Prova"));
        DeferredDeletes();
        QCOMPARE(QApplication::topLevelWidgets().size(), 0);
        QCOMPARE(dialogs.count(), 0);
    }

    void errorRoutine_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("cancelsEdit");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("thrown");
        const QString description = "Descripció de l'error";
        // The row changed under an update is described in the user's language;
        // a routine that says more in its own words is shown as it says it.
        QTest::newRow("row changed under the update")
            << -2147217864 << false << true
            << "No es troba la fila per actualitzar-la: un altre equip pot haver-ne canviat o "
               "esborrat els valors des que es va llegir."
            << "Row cannot be located for updating. Some values may have been changed since it "
               "was last read.";
        QTest::newRow("row changed, in the routine's words")
            << -2147217864 << false << true << description << description;
        QTest::newRow("failed write") << -2147467259 << false << true << description << description;
        // Busy or out of reach: what was typed stays pending for the next try.
        QTest::newRow("database busy")
            << -2147467259 << true << false << description << description;
        QTest::newRow("any other error") << 1001 << false << false << description << description;
    }
    void errorRoutine() {
        QFETCH(int, number);
        QFETCH(bool, busy);
        QFETCH(bool, cancelsEdit);
        QFETCH(QString, shown);
        QFETCH(QString, thrown);
        ProgramFolder folder;
        folder.open();
        platform::Recordset user(Connexio, "SELECT * FROM USUARIS WHERE CODI_USU = ?", {"ADMIN"});
        user.setUpdateTable("USUARIS");
        user.open();
        platform::Recordset closed(Connexio, "SELECT * FROM USUARIS");
        Prova* w = ObrirFormulari<Prova>();
        w->VincularRecordset(&user);
        w->VincularRecordset(&closed);
        user.setValue("DESCRIPCIO_USU", "Canviat");
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::setOverrideCursor(Qt::WaitCursor);

        ScriptedDialogs dialogs;
        w->Fer([number, busy, thrown] {
            throw AppError(number, thrown, {},
                           busy ? AppError::Cause::Unavailable : AppError::Cause::Other);
        });
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().text, QString::number(number) + " - " + shown);
        QCOMPARE(dialogs.last().title, QString("Pelvanor"));
        QCOMPARE(dialogs.last().buttons, int(platform::dialogs::Ok));
        QCOMPARE(dialogs.last().icon, platform::dialogs::Icon::Critical);
        if (cancelsEdit) {
            QCOMPARE(user.editMode(), platform::Recordset::EditMode::None);
            QCOMPARE(user.value("DESCRIPCIO_USU").toString(), QString("Administrador"));
            QVERIFY(QApplication::overrideCursor() == nullptr);
        } else if (busy) {
            QCOMPARE(user.editMode(), platform::Recordset::EditMode::Edit);
            QCOMPARE(user.value("DESCRIPCIO_USU").toString(), QString("Canviat"));
            QVERIFY(QApplication::overrideCursor() == nullptr);
        } else {
            QCOMPARE(user.editMode(), platform::Recordset::EditMode::Edit);
            QVERIFY(QApplication::overrideCursor() != nullptr);
            PunterNormal();
        }
        TancarFormulari(w);
    }
};

QTEST_MAIN(TestFormulari)
#include "tst_formulari.moc"
