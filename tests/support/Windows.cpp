/*
 * Shows, drives and closes the program's windows for the tests. The main window lives in the
 * global FormulariPrincipal, which ShowMainWindow sets and CloseEveryWindow deletes after the
 * other loaded forms. The close helpers deliver the deferred deletions themselves, so a closed
 * window need not wait for an event loop.
 */
#include "support/Windows.h"

#include "core_ui/Formulari.h"
#include "shell/F_Principal.h"

#include "core/Permisos.h"
#include "core/Principal.h"
#include "core_ui/Control_Interface.h"
#include "support/ProgramFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QWindow>

F_Principal* ShowMainWindow() {
    FormulariPrincipal = new F_Principal;
    FormulariPrincipal->resize(1000, 700);
    FormulariPrincipal->show();
    return FormulariPrincipal;
}

std::unique_ptr<ProgramFolder> StartRecordDesk() {
    auto folder = std::make_unique<ProgramFolder>();
    folder->open();
    IdiomaActual = 0;
    UsuariActual = QStringLiteral("ADMIN");
    SetEveryRight(QStringLiteral("M"));
    return folder;
}

void CloseEveryWindow() {
    for (QWidget* w : FormularisCarregats())
        if (w != FormulariPrincipal)
            TancarFormulari(w);
    delete FormulariPrincipal.data();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ClickThroughWindow(QWidget* target, QPoint at) {
    QWindow* window = target->window()->windowHandle();
    // The point goes through screen coordinates, as the target may sit several widgets deep while
    // the event needs the window's own coordinates.
    QTest::mouseClick(window, Qt::LeftButton, {}, window->mapFromGlobal(target->mapToGlobal(at)));
    QTest::qWait(0);
}

void TypeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    // Typing an empty text would send no key and leave the selected old text in the box.
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
}

void CloseNow(QWidget* window) {
    TancarFormulari(window);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void CloseAndCheckGone(QWidget* window) {
    // The guarded pointer turns null when the widget is destroyed, which the plain one cannot
    // show.
    QPointer<QWidget> alive(window);
    CloseNow(window);
    QVERIFY(!alive);
}

void SetEveryRight(const QString& letter) {
    for (QString* p : {&Permis_Clients, &Permis_Proveidors, &Permis_Articles, &Permis_Usuaris,
                       &Permis_CP, &Permis_Venciments, &Permis_Pressupostos, &Permis_Comandes,
                       &Permis_Albarans, &Permis_Factures})
        *p = letter;
}
