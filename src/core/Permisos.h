#pragma once

#include "core/Principal.h"

#include <QString>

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
// A document of the payment-carrier kind "P" (order), "A" (delivery note) or
// "F" (invoice) opened from another window obeys its kind's letter: without
// access, the box that says so (critical icon, "Pelvanor", in the interface
// language) and false; the window then opens nothing and takes no lock.
bool PermetObrir_Document(const QString& tipus);
// Loads the letters of the active user with that code; an unknown or
// inactive user gets "X" everywhere.
void LlegirPermisos_Usuari(const QString& codi);
// A visibility setting holds a truth value as text: "False" in any letter
// case or a number 0 hides; "True", any other number, anything else or no
// setting shows.
bool MenuVisible(const QString& setting);
