#pragma once

// The question a window asks before it runs a record's delete rule.

#include <QString>

// Asks the question (OK and Cancel, no icon, title "Pelvanor"); true on OK.
bool ConfirmarEsborrar(const QString& pregunta);
