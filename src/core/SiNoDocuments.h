#pragma once

// The yes/no columns of the documents' tables. None is ever Null, since the
// lists ask for 0 ("ESTAT_PC = 0" is an open quote): a document is created
// with 0 in each one it is not given, and set-up turns the Nulls an older
// installation holds into 0.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform {
class Connection;
}

// The yes/no columns of a table; none for a table that is no document's.
QStringList ColumnesSiNo_Document(const QString& taula);

// Inserts a row into a document's table on the main connection: the columns
// given with their values, and 0 in every yes/no column of the table that is
// not among them.
void InserirAmbSiNo_Document(const QString& taula, QStringList columnes, QVariantList valors);

// Sets 0 in every yes/no column of the documents' tables that is Null.
void OmplirSiNoNuls_Documents(const platform::Connection& connexio);
