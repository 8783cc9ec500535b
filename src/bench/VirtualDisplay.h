#pragma once

// An X server of the bench's own (Xvfb) on a free display, with a window
// manager (openbox) that activates the windows shown on it as a desktop
// does, for as long as the object lives.

#include <sys/types.h>

class VirtualDisplay {
public:
    VirtualDisplay() = default;
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();
    // Starts both and sets DISPLAY to the display; false (saying why on
    // stderr) when either does not start.
    bool start();

private:
    bool startServer(int number);
    bool startWindowManager();
    pid_t server_ = -1;
    pid_t manager_ = -1;
};
