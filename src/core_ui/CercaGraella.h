#pragma once

// A click of the right mouse button on a list's grid opens the main window's
// search window over that list (Menus()->cercarLlista); other buttons do
// nothing, and so does any click while there is no main window.

class Formulari;
class QAbstractItemView;

void CercarAmbBotoDret(QAbstractItemView* graella, Formulari* llista);
