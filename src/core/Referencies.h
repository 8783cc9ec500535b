#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

// A (table, column) pair of the main database that may refer to a code.
using Referencia = std::pair<const char*, const char*>;

// True at the first pair, in the given order, that has a row whose column
// equals the value; the tables further on are not read. A table that is not
// installed yet holds no row.
bool TeReferencies(const std::vector<Referencia>& referencies, const QVariant& valor);
