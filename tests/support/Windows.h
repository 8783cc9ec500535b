#pragma once

// Closes every loaded window through its Unload, then deletes the main window,
// so that the next test starts with none.
void CloseEveryWindow();
