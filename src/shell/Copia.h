#pragma once

// The backup command: refused while a window is open; asked first; then closes
// the databases, runs the backup program of the copia folder, waits for it,
// opens the databases again and says which folder holds the copy.
void Copia_Seguretat();
