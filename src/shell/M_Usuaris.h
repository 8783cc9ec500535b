#pragma once

// Users: creation, deletion, passwords; and the free codes of the master
// tables.

#include <QString>
#include <QVariant>

// The lowest free ten-digit code of a table's key: the first gap in the run
// 0000000001, 0000000002, ... as the keys above "0000000000" sort. Tables:
// ARTICLES, CLIENTS, PROVEIDORS, USUARIS, FAMILIES, EMPRESES (letter case
// ignored); any other name is an error. Past 0000032767 it fails with an
// overflow. The code is not reserved: the caller's insert may still meet it.
QString ProperCodiLliure(const QString& taula);

// Inserts a user with the next free code, no password, active, in the current
// language and with no right; returns the code.
QString Crear_Usuari();

// Asks, then deletes the user; the administrator and the logged-in user are
// refused after the question.
void Esborrar_Usuari(const QString& codi);

// The stored form of a password: a salted one-way hash.
QString ResumClau_Usuari(const QString& clau);

// Whether a typed password opens a stored CLAU_USU: a hash is checked, a value
// stored as plain text is compared exactly, and no password (Null or empty)
// is opened by an empty entry only.
bool ComprovarClau_Usuari(const QString& escrita, const QVariant& desada);
