#pragma once

#include <QString>

// The logged-in user's right letter per area: "M" modify, "C" consult, "X" no
// access; a stored "S" also gives access.
inline QString Permis_Clients;
inline QString Permis_Proveidors;
inline QString Permis_Articles;
inline QString Permis_Usuaris;
inline QString Permis_CP;
inline QString Permis_Venciments;
inline QString Permis_Pressupostos;
inline QString Permis_Comandes;
inline QString Permis_Albarans;
inline QString Permis_Factures;

// True for "C", "S" and "M", exactly.
bool TePermis(const QString& letter);
// A document of the payment-carrier kind "P" (order), "A" (delivery note) or
// "F" (invoice) opened from another window obeys its kind's letter: without
// access, the box that says so (critical icon, "Pelvanor", in the interface
// language) and false; the window then opens nothing and takes no lock.
bool PermetObrir_Document(const QString& tipus);
// Loads the letters of the active user with that code and enables the menu items by them.
void CarregarPermisos_Usuari(const QString& codi);
// False locks the menus while nobody is logged in; true unlocks the top menus.
void ActivarMenus(bool desbloquejar);
