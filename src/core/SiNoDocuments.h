#pragma once

// The yes/no columns of the documents' tables. None is ever Null, since the
// lists ask for 0 ("ESTAT_PC = 0" is an open quote): a document is created
// with 0 in each one it is not given, and set-up turns the Nulls an older
// installation holds into 0. Each kind states its columns (TipusDocument).

#include "core/TipusDocument.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform {
class Connection;
}

// Inserts a row into one of the kind's tables on the main connection: the
// columns given with their values, and 0 in every yes/no column of the table
// that is not among them.
void InserirAmbSiNo_Document(const TipusDocument& tipus, const QString& taula, QStringList columnes,
                             QVariantList valors);

// Sets 0 in every yes/no column of those kinds' tables that is Null.
void OmplirSiNoNuls_Documents(const platform::Connection& connexio,
                              const QList<const TipusDocument*>& tipus);
