#pragma once

// The logged-in user's rights applied to the windows: one dispatcher by window
// name, and the rules it applies. The windows' create, save and delete
// routines ask the same rules again before they write, so a control that is
// disabled is never the only guard.

#include <QString>
#include <QVariant>
#include <initializer_list>

class QWidget;

// The two readings of a right letter: a list grants only "M"; a record or
// document window is editable for "M" and "S".
bool LecturaLlista(const QString& lletra);
bool LecturaEdicio(const QString& lletra);
// The built-in administrator: the user code "ADMIN" exactly.
bool EsAdministrador();

// Whether the logged-in user may write through the window of that name (any
// letter case): create and delete from a list, add and edit rows of a code
// table and delete them with its button, save a record or document window.
// False for a window that has no such rule.
bool PotModificar(const QString& finestra);

// The user window's row of that code is the administrator's: "ADMIN" exactly
// (a Null code is not).
bool FilaAdministrador_Usuari(const QVariant& codi);
// Whether the code, the active flag and the right letters of that user's row
// may be changed: never the administrator's.
bool PotCanviarDrets_Usuari(const QVariant& codi);
// Whether the password of that user's row may be changed: the administrator's
// only by the administrator.
bool PotCanviarClau_Usuari(const QVariant& codi);
// Whether the customer code may be changed: the customers letter allows
// editing and the user is the administrator.
bool PotCanviarCodi_Client();
// Whether the delivery-note list may invoice: delivery notes and invoices
// "M" and a customer in the filter of the delivery-note search window.
bool PotFacturar_Albarans();

// Sets the controls of the loaded window of that name (any letter case) from
// the current right letters. A name without a row, or a window not loaded,
// is left alone; a control that the window lacks raises error 424.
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
