#pragma once

// Whether a Qt SQL driver calls the same database library as this program:
// a driver built with a copy of its own would hand over handles of that copy.

class QSqlDriver;

namespace platform {

// True when the driver's plugin resolves symbol to the function at ours.
bool DriverCallsOurLibrary(const QSqlDriver* driver, const char* symbol, const void* ours);

} // namespace platform
