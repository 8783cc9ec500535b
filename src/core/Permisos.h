#pragma once

#include "core/Principal.h"
#include "core/TipusDocument.h"

#include <QString>
#include <QVariant>

// The logged-in user's right letter per area, kept in the session's state.
inline QString& Permis_Clients = Sessio.Permis_Clients;
inline QString& Permis_Proveidors = Sessio.Permis_Proveidors;
inline QString& Permis_Articles = Sessio.Permis_Articles;
inline QString& Permis_Usuaris = Sessio.Permis_Usuaris;
inline QString& Permis_CP = Sessio.Permis_CP;
inline QString& Permis_Venciments = Sessio.Permis_Venciments;
inline QString& Permis_Pressupostos = Sessio.Permis_Pressupostos;
inline QString& Permis_Comandes = Sessio.Permis_Comandes;
inline QString& Permis_Albarans = Sessio.Permis_Albarans;
inline QString& Permis_Factures = Sessio.Permis_Factures;

// True for "C", "S" and "M", exactly.
bool TePermis(const QString& letter);
// A document opened from another window obeys its kind's letter: without
// access, the box that says so (critical icon, "Pelvanor", in the interface
// language) and false; the window then opens nothing and takes no lock.
bool PermetObrir_Document(const TipusDocument& tipus);
// Loads the letters of the active user with that code; an unknown or
// inactive user gets "X" everywhere.
void LlegirPermisos_Usuari(const QString& codi);
// A visibility setting holds a truth value as text: "False" in any letter
// case or a number 0 hides; "True", any other number, anything else or no
// setting shows.
bool MenuVisible(const QString& setting);

// The two readings of a right letter: a list grants only "M"; a record or
// document window is editable for "M" and "S".
bool LecturaLlista(const QString& lletra);
bool LecturaEdicio(const QString& lletra);
// The built-in administrator: the user code "ADMIN" exactly.
bool EsAdministrador();

// Whether the logged-in user may write through the window of that name (any
// letter case): create and delete from a list, add and edit rows of a code
// table and delete them with its button, save a record window. False for a
// window that has no such rule, and so for a document kind's editor and list
// and the payments window: those windows answer from their kind's descriptor.
bool PotModificar(const QString& finestra);
// A document kind's editor is editable for its kind's letter as
// LecturaEdicio reads it; its list creates and deletes for it as
// LecturaLlista reads it.
bool PotModificar_Document(const TipusDocument& tipus);
bool PotModificar_LlistaDocument(const TipusDocument& tipus);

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
