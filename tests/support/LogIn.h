#pragma once

class F_Subinici;

// Waits until the log-in window has checked the password its button was given
// (the check runs beside the window) and the window that closed is deleted.
// False when it did not end within ten seconds.
bool WaitForLogIn(F_Subinici* window);
