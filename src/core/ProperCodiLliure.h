#pragma once

#include <QString>

// The lowest free ten-digit code of a table's key: the first gap in the run
// 0000000001, 0000000002, ... as the keys above "0000000000" sort. Tables:
// ARTICLES, CLIENTS, PROVEIDORS, USUARIS, FAMILIES, EMPRESES (letter case
// ignored); any other name is an error. Past 0000032767 it fails with an
// overflow. The code is not reserved: the caller's insert may still meet it.
QString ProperCodiLliure(const QString& taula);
