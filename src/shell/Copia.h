#pragma once

// The backup command: with every window closed, closes the databases, runs the
// backup program of the copia folder, waits for it and opens the databases again.
void Copia_Seguretat();
