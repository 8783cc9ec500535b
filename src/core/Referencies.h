#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

// A (table, column) pair of the main database that may refer to a code.
using Referencia = std::pair<QString, QString>;

// True at the first pair, in the given order, that has a row whose column
// equals the value; the tables further on are not read. Only a table of a
// subsystem not built yet (TaulesPendents) may be missing, and holds no row;
// any other missing table or column is an error.
bool TeReferencies(const std::vector<Referencia>& referencies, const QVariant& valor);
// The first pair, in the given order, that has a row whose column equals the
// value; none when no pair has one.
std::optional<Referencia> ReferenciaEnUs(const std::vector<Referencia>& referencies,
                                         const QVariant& valor);
// Where the kinds of document name a row of that table ("CLIENTS"): the
// columns their descriptors list for it (TipusDocument::referencies),
// followed by the pairs of the other tables, as an in-use check reads them.
std::vector<Referencia> Referencies_Documents(const char* taula,
                                              const std::vector<Referencia>& altres = {});

// The tables that the in-use checks name before their subsystem is built,
// with that subsystem's folder. A subsystem that installs its tables takes
// them off this list; it is empty once the last subsystem is built.
struct TaulaPendent {
    const char* taula;
    const char* subsistema;
};
const std::vector<TaulaPendent>& TaulesPendents();
bool EsTaulaPendent(const QString& taula);
// False only for a table of a subsystem not built yet that is missing: it
// holds no row, so a rule that reads or updates it has nothing to do.
bool TaulaInstallada(const QString& taula);
