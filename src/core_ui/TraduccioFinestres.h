#pragma once

// The texts of the current language put on the windows, the report layouts
// and the main window's menu items (core/M_Idiomes.h reads them).

#include <QString>

namespace platform::report {
class Report;
}

// Applies the texts of the current language to the loaded window of that name
// (compared in capitals). A control without a row keeps its design text. A row
// that names a property the control lacks raises error 438.
void Traduir_Objecte(const QString& name);
// The same for a report layout, by its name; a label the layout lacks raises
// the renderer's error.
void Traduir_Objecte(platform::report::Report& report);

// Stores the language as the current user's, makes it current, translates
// every loaded window and captions the user and firm menu items anew.
void CanviarIdioma(int language);

// Captions the main window's user and firm items (TitolUsuari, TitolEmpresa);
// for a language other than 0, 1, 2 they stay as they are.
void TitolarUsuariEmpresa();
// The firm item alone, after a change of firm.
void TitolarEmpresa();

// Ticks the main window's menu item of that language and clears the other
// two; the language commands call it before CanviarIdioma.
void MarcarIdioma(int language);
