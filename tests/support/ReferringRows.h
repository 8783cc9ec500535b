#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// Adds a row to the main database's table whose column holds the value, as the
// in-use checks count it. A table not installed yet is created with that one
// column; the other required columns of an installed table get fillers.
void AddReferringRow(const QString& table, const QString& column, const QVariant& value);
// The same with several columns of the row given.
void AddReferringRow(const QString& table, const QVariantMap& values);
