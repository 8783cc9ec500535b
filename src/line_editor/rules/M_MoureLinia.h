#pragma once

// Moving a line of a sales document one place up or down: its line number
// swapped with its neighbour's.

#include "sales_lines/rules/DocumentVenda.h"

namespace platform {
class Recordset;
}

// Moves the line the document's lines stand on down (avall) or up, in a
// transaction of its own; true when it changed places. The kind's own part in
// its lines may keep a line where it is (PassosLinia::movible). A failure is
// rolled back and raised.
bool MoureLinia_Document(const TaulesDocument& t, platform::Recordset& linies, bool avall);
