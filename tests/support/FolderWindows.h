#pragma once

// What a program folder does for the windows as it opens and closes. A test
// program with windows links support/FolderWindows.cpp; one that links the
// rules libraries only links support/rules/FolderRules.cpp, which does none of
// it (tests/CMakeLists.txt).

// Before the connections open.
void ObrirFinestresCarpeta();
// Once the folder is open.
void FixarFinestresCarpeta();
// Closes the connections, and what the windows read from them first.
void TancarCarpeta();
