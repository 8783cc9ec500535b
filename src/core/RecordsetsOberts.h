#pragma once

// The registry of open recordsets. A recordset registers itself when it opens
// and unregisters when it closes; these are the names the rest of the program
// uses for the registry.

#include "platform/db.h"

inline void RegistrarRecordset(platform::Recordset& rs) {
    platform::registry::add(&rs);
}
inline void DesregistrarRecordset(const platform::Recordset& rs) {
    platform::registry::remove(&rs);
}
// Closes every registered recordset that is still open and empties the registry.
inline void TancarRecordsetsRegistrats() {
    platform::registry::closeAll();
}
