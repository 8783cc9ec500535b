#include "support/FolderWindows.h"

#include "core/Connexions.h"

// Without windows there is nothing to set up, and no window shows a lock.
void ObrirFinestresCarpeta() {}

void FixarFinestresCarpeta() {}

void TancarCarpeta() {
    TancarConnexions([](const QStringList&) { return false; });
}
