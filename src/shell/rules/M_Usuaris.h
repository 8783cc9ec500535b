#pragma once

// Users: creation, deletion, passwords.

#include <QString>
#include <QVariant>

namespace platform {
struct RowWrite;
}

// Inserts a user with the next free code, no password, active, in the current
// language and with no right; returns the code.
QString Crear_Usuari();

// "Segur d'esborrar l'usuari <name> ?" in the interface language (empty in
// another), asked before Esborrar_Usuari.
QString PreguntaEsborrar_Usuari(const QString& codi);
// Once the user has said OK to the question, deletes the user; the
// administrator and the logged-in user are refused, and the refusal's text
// comes back (empty in a language other than 0, 1 and 2, as when deleted).
QString Esborrar_Usuari(const QString& codi);

// Writes what the user window changed in the user's row, in one transaction.
// The session follows its own user: a change of the logged-in user's code or
// name is the session's once it is stored.
void Desar_Usuari(const platform::RowWrite& canvis);

// The stored form of a password: a salted one-way hash.
QString ResumClau_Usuari(const QString& clau);

// Whether a typed password opens a stored CLAU_USU: a hash is checked, a value
// stored as plain text is compared exactly, and no password (Null or empty)
// is opened by an empty entry only. A hash is checked in every case, so the
// time taken tells nothing of what is stored; a user code that does not exist
// is checked as a Null CLAU_USU.
bool ComprovarClau_Usuari(const QString& escrita, const QVariant& desada);

// After a successful log-in: a password still stored as plain text that the
// typed one opened is replaced by its hash form.
void ResumirClauAntiga_Usuari(const QString& codi, const QString& escrita, const QVariant& desada);
