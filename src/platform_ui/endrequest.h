#pragma once

#include <functional>

// The windows' part when the system asks the program to end (SIGTERM, SIGINT,
// SIGHUP: platform/process.h): whatever dialog is open, the program ends as
// its own exit ends it.
namespace platform::endrequest {

// Installs the handler of the system's request to end. It closes every
// dialog open (a message box, the print dialog, any modal window or popup),
// each as its close button closes it (a box gives the answer that closing it
// gives), and one that opens meanwhile as well; then, once the program is back
// in its main event loop (each dialog's wait and any other wait of the
// program, such as a child process it waits for, has returned), it runs end.
void onRequest(std::function<void()> end);

} // namespace platform::endrequest
