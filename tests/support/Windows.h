#pragma once

class F_Principal;

// Shows a main window, 1000 x 700, for the windows a test opens inside it.
F_Principal* ShowMainWindow();

// Closes every loaded window through its Unload, then deletes the main window,
// so that the next test starts with none.
void CloseEveryWindow();
