#pragma once

// Moving the current line of a document one place up or down: its line
// number swapped with its neighbour's.

class FinestraDocument;

// Moves the current line of the document window down (avall) or up, in a
// transaction of its own; the window's lines are read again with the moved
// line current. Orders whose lines a quote line names, order lines with
// served units or beside such a line, and delivery notes filled straight
// from quotes do not move; nothing is said then. A failure is rolled back
// and shown in a box with an OK button only, no icon.
void MoureLinia_Document(bool avall, FinestraDocument& finestra);
