/*
 * Paints report items onto a device that keeps texts instead of pixels, then compares each text's
 * ink with the box of its item. Every item gets a fresh device and a page of its own, so a
 * recorded text belongs to the item that drew it. QPainter takes the engine from the device,
 * paintPage draws through the painter, and the engine appends to the list that is returned once
 * painting has ended.
 */
#include "support/DrawnText.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QTest>

using namespace platform::report;

namespace {

// Paints nothing; keeps each text item with its glyphs' bounding rectangle.
class RecordingEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating missing ones, which could turn a text
    // into paths or pixmaps that this engine drops.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& origin, const QTextItem& item) override {
        const QRectF ink = QFontMetricsF(item.font()).tightBoundingRect(item.text());
        // The tight rectangle is relative to the baseline origin, so it is moved there first and
        // mapped to device units afterwards; a top of -200 at origin y 1000 becomes 800 before the
        // transform.
        texts.append({item.text(), painter()->transform().mapRect(ink.translated(origin))});
    }
    Type type() const override { return QPaintEngine::User; }

    QList<DrawnText> texts;
};

// One unit a twip.
class RecordingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 20 * TwipsPerInch;
        case PdmWidthMM:
        case PdmHeightMM:
            // The same 20 inches in whole millimetres: 20 * 254 / 10 = 508.
            return 20 * 254 / 10;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return TwipsPerInch;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt reads this metric in fixed point, where the bare scale factor means a ratio of 1.
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }
};

// Sideways strictly; at the top and the bottom to a twip, where a large
// font fills a line's box.
bool inside(const QRectF& ink, const QRectF& box) {
    // A box from top 100 to bottom 340 takes ink from 99 to 341, while sideways the ink may touch
    // an edge but not cross it.
    return ink.left() >= box.left() && ink.right() <= box.right() && ink.top() >= box.top() - 1 &&
           ink.bottom() <= box.bottom() + 1;
}

} // namespace

QList<DrawnText> DrawnTexts(const Item& item) {
    RecordingDevice device;
    Page page;
    page.items.append(item);
    QPainter painter(&device);
    paintPage(page, painter);
    painter.end();
    // The list is copied out because the engine is a member of the device and ends with it.
    return device.engine.texts;
}

void CheckInkInsideBoxes(const Document& document) {
    // QVERIFY2 returns at the first stray text, so later items go unchecked; an item that draws no
    // text passes.
    for (qsizetype p = 0; p < document.pages.size(); ++p)
        for (const Item& item : document.pages[p].items)
            for (const DrawnText& drawn : DrawnTexts(item))
                QVERIFY2(inside(drawn.ink, item.rect),
                         qPrintable(QStringLiteral("page %1, %2: \"%3\" inked at %4..%5 x "
                                                   "%6..%7, its box %8..%9 x %10..%11")
                                        .arg(p + 1)
                                        .arg(item.key, drawn.text)
                                        .arg(drawn.ink.left())
                                        .arg(drawn.ink.right())
                                        .arg(drawn.ink.top())
                                        .arg(drawn.ink.bottom())
                                        .arg(item.rect.left())
                                        .arg(item.rect.right())
                                        .arg(item.rect.top())
                                        .arg(item.rect.bottom())));
}
