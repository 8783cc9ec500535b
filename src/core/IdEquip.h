#pragma once

#include <QString>

namespace platform {
class Connection;
}

// The identifier of this workstation, kept in the table EQUIP of its local
// database: made once when the program folder is laid out, so it is stable
// across runs and different for every program folder, two on one machine
// included; at most 50 characters.
QString IdentificadorEquip(const platform::Connection& local);
// Gives the program folder a new identifier, kept in place of the one it had,
// and returns it.
QString NouIdentificadorEquip(const platform::Connection& local);
