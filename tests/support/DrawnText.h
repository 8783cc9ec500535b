#pragma once

// Where the painting of a laid-out report puts its texts: a paint device that
// records every text drawn on it with the rectangle its glyphs cover.

#include "platform_ui/report/render.h"

#include <QList>
#include <QRectF>
#include <QString>

struct DrawnText {
    QString text;
    QRectF ink; // twips from the paper's corner
};

// The texts that painting the item draws.
QList<DrawnText> DrawnTexts(const platform::report::Item& item);

// Fails the running test unless every text of every item of the document is
// drawn inside the item's box: within its sides, and its top and bottom to a
// twip (check QTest::currentTestFailed after it).
void CheckInkInsideBoxes(const platform::report::Document& document);
