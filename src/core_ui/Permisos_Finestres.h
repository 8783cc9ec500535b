#pragma once

// The logged-in user's rights applied to the windows: one dispatcher by window
// name, setting each window's controls by the rules of core/Permisos.h. The
// windows' create, save and delete routines ask the same rules again before
// they write, so a control that is disabled is never the only guard.

#include "core/Permisos.h"

#include <QString>
#include <QVariant>
#include <initializer_list>

class QWidget;

// Why the delivery-note list may not invoice, in the interface language:
// delivery notes and invoices not both "M", or no customer in the filter of
// the search window it lists over (cerca; none, no customer). Empty when it
// may.
QString MotiuNoFacturar_Albarans(QWidget* cerca);

// A list over the filters of the search window that opened it: the rights
// that read those filters ask the list for that window.
class LlistaAmbCerca {
public:
    virtual ~LlistaAmbCerca() = default;
    // None when the list lists over the defaults, or the window is closed.
    virtual QWidget* FinestraCerca() const = 0;
};

// Sets the controls of the loaded window of that name (any letter case) from
// the current right letters, as the window answers whether the user may write
// through it. A name without a row, or a window not loaded, is left alone; a
// control that the window lacks raises error 424.
void AplicarPermisos(const QString& finestra);

// The appliers of the record windows and of the code tables; AplicarPermisos
// calls them with the loaded window.
void AplicarPermisos_Usuari(QWidget* finestra);
void AplicarPermisos_Client(QWidget* finestra);
void AplicarPermisos_Proveidor(QWidget* finestra);
void AplicarPermisos_Article(QWidget* finestra);
void AplicarPermisos_Empresa(QWidget* finestra);
// With the rule: the delete button enabled, and the grid taking new rows and
// edits; never deleting rows itself.
void AplicarPermisos_TaulaCodis(QWidget* finestra, bool modificar, const char* botoEsborrar,
                                const char* graella);

// The control of that name in the window; error 424 when it has none.
QWidget* ControlPermisos(QWidget* finestra, const char* nom);
// Enables or disables each control of those names.
void HabilitarControls(QWidget* finestra, std::initializer_list<const char*> noms, bool habilitat);
