#pragma once

// Printouts of what a window shows: the rows of a grid, and the window's image.
// Both are reports, handed to the print sink like any other.

#include "platform_ui/report/report.h"

class QTableView;

namespace platform::report {

// The rows of the grid under its visible columns, in the order and with the
// captions and widths they have on screen (narrowed together when they do not
// fit across the paper, which turns to landscape first); each line on the
// grid's row colour (its palette's Base), a text too long for its column
// wraps and pushes the next line down. Check-box cells print "X" when ticked.
// The new-row line of an editable grid is not printed. The report header holds
// the title; every page footer its page number.
Report gridReport(const QTableView& grid, const QString& title);

// The image as large as the page takes it, its proportions kept; landscape
// for a picture wider than tall.
Report imageReport(const QImage& image, const QString& name, const QString& title);

} // namespace platform::report
