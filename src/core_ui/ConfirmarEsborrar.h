#pragma once

// The question a window asks before it runs a record's delete rule, and the
// box that tells why the rule refused.

#include <QString>

// Asks the question (OK and Cancel, no icon, title "Pelvanor"); true on OK.
bool ConfirmarEsborrar(const QString& pregunta);
// The rule's refusal, when it gives one (OK, no icon, title "Pelvanor").
void MostrarRefusEsborrar(const QString& refus);
