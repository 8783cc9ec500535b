#pragma once

// The program's start-up as a user meets it: from the program's process
// started until its log-in window is drawn on the display, against the
// toolkit's own start-up drawing one window after opening the same main
// database.

#include "BenchSupport.h"

// Times both, each in a process of its own started from the program folder
// laid out at folder.
Measure MeasureStartUp(const QString& folder);

// The processes the measure starts: the program's start-up, or the bare
// start-up of the baseline; each writes a line once its window is drawn,
// then ends. Returns the process's exit status.
int RunStartUp(int& argc, char** argv, const QString& folder, bool bare);
