#pragma once

// Lays a report out on pages and paints the pages on any paged device.
//
// layOut() runs in two passes: the first places the bands on pages (every
// page begins with the page header, the report header above it on the first
// page, then as many detail lines as fit above the page footer; the report
// footer follows the last detail line, on a new page when it does not fit);
// the second, once the page count is known, puts the page number and count in
// place of "%p" and "%P". The result is a snapshot: later changes to the
// report or its rows do not change it.
//
// Every text stays within its control's sides: a text too wide for its
// control (a line of it; a word, where the control grows) is drawn at the
// largest smaller size that fits, down to 6 points, on the baseline it would
// have had. Too wide even at 6 points, it wraps at blanks there and its
// control grows, as a growing control does; a word still too long breaks
// where the line is full, except a figure (digits and no letters), which is
// never cut or wrapped but drawn smaller still.

#include "platform_ui/report/report.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>

class QPagedPaintDevice;
class QPainter;

namespace platform::report {

// One thing painted on a page, at its place in twips from the paper's corner.
struct Item {
    QString key; // the control's key, "NAME.section"
    QRectF rect;
    std::optional<QColor> background;
    bool border = false;
    // Text: one entry per printed line, already wrapped to the control, in
    // the font that fits it there.
    QStringList lines;
    QFont font; // pixel size in twips
    // Where the first line begins below the rect's top: a text drawn smaller
    // than its control's font keeps the baseline of its line.
    double textTop = 0;
    QColor foreground = Qt::black;
    Alignment alignment = Alignment::Left;
    // Image.
    QImage picture;
    PictureSize pictureSize = PictureSize::Clip;
};

struct Page {
    QList<Item> items;
    // Items of a control by key, in band order (a detail control has one per line).
    QList<const Item*> find(const QString& key) const;
};

struct Document {
    QString name; // the report's name
    QString title;
    QString fileName; // the report's fileName()
    PageSetup setup;
    QSizeF paperTwips; // the paper in its orientation
    QList<Page> pages;
};

Document layOut(const Report& report);

// Paints every page, or pages first to last (1-based) when given, onto a
// device that has not begun painting; sets the device's paper to the
// document's. Raises platform::err::FileAccess when the device cannot be painted.
void paint(const Document& document, QPagedPaintDevice& device, int first = 0, int last = 0);

// Paints one page with a painter whose units are twips.
void paintPage(const Page& page, QPainter& painter);

// Writes the document as a PDF file, replacing the file only once the whole
// file is written. Raises platform::err::FileAccess when it cannot.
void savePdf(const Document& document, const QString& path);

} // namespace platform::report
