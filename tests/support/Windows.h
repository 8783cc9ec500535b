#pragma once

#include "core/Formulari.h"
#include "shell/OrdresPrincipal.h"

#include <QtTest>

class F_Principal;
class QLineEdit;

// Shows a main window, 1000 x 700, for the windows a test opens inside it.
F_Principal* ShowMainWindow();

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

// Closes the window through its frame and lets it go at once.
void CloseNow(QWidget* window);

// Gives the logged-in user the same letter in all ten areas.
void SetEveryRight(const QString& letter);
