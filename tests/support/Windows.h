#pragma once

#include "core_ui/Formulari.h"
#include "shell/OrdresPrincipal.h"

#include <QTest>
#include <memory>

class F_Principal;
class ProgramFolder;
class QLineEdit;

// Shows a main window, 1000 x 700, for the windows a test opens inside it.
F_Principal* ShowMainWindow();

// The desk the tests of the record windows start from: a program folder opened
// as start-up opens it, the administrator at work with every right "M", in
// Catalan, no selection nor opening context.
std::unique_ptr<ProgramFolder> StartRecordDesk();

// Opens the record window F on the record of that key as its list does: the
// window made on the key, shown and activated.
template <class F> F* OpenRecord(const QString& key) {
    F* window = ObrirFormulari<F>(key);
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the window %s is not active", F::staticMetaObject.className());
    return window;
}

// Closes every loaded window through its Unload, then deletes the main window,
// so that the next test starts with none.
void CloseEveryWindow();

// Runs the main window's menu item and returns the window it opened, shown;
// none when no window of that class opened.
template <class W> W* OpenFromMenu(const char* item) {
    ExecutarOrdre(QString::fromLatin1(item));
    auto* window = qobject_cast<W*>(FormulariObert(FinestraDeItem(QString::fromLatin1(item))));
    if (window)
        (void)QTest::qWaitForWindowExposed(window);
    return window;
}

// Types into a text box as the user does: the focus, its whole text selected,
// then the keys; an empty text is typed as Backspace.
void TypeInto(QLineEdit* box, const QString& text);

// Clicks at that point of the control as a real click comes: to its window
// first, where the toolkit picks the control under the pointer (and an open
// popup takes it), then waits for the events it posts.
void ClickThroughWindow(QWidget* target, QPoint at);

// Closes the window through its frame and lets it go at once.
void CloseNow(QWidget* window);

// Closes the window as CloseNow does; fails the running test unless it is
// gone.
void CloseAndCheckGone(QWidget* window);

// Gives the logged-in user the same letter in all ten areas.
void SetEveryRight(const QString& letter);
