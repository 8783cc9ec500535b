#pragma once

#include <QString>
#include <QVariant>

// Rows that many tests start from, written straight into the main database.

// An active firm.
void AddFirm(const QString& code, const QString& name);

// A user with the rights "M" on customers, "C" on suppliers and "X" on the
// other areas.
void AddUser(const QString& code, const QString& name, const QVariant& password,
             const QString& active = QStringLiteral("S"), int language = 0,
             const QString& firm = {});
