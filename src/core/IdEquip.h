#pragma once

#include <QString>

// The identifier of this workstation: stable across runs, different between
// workstations; at most 50 characters.
QString IdentificadorEquip();
