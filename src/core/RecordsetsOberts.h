#pragma once

// The registry of open recordsets. A recordset registers itself when it opens
// and unregisters when it closes.

#include "platform/db.h"

// Closes every registered recordset that is still open and empties the registry.
inline void TancarRecordsetsRegistrats() {
    platform::registry::closeAll();
}
