/*
 * Turns a report and its rows into pages of placed items, then paints those pages on a printer or
 * into a PDF file. A Layouter measures the controls of a section as a band, stacks the bands down
 * the page and closes the page when the next band does not fit. Labels with page tokens are laid
 * out with a provisional number and set again once the page count is known. Positions and font
 * sizes are in twips until paint scales them, so laying out needs no device.
 */
#include "platform_ui/report/render.h"

#include "platform/format.h"

#include <QDir>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>
#include <functional>
#include <iterator>

namespace platform::report {

namespace {

// Room between a text and its control's left and right edges.
constexpr double kTextPadding = 30;
// A border's line, about one pixel on screen.
constexpr double kBorderWidth = 15;
// The smallest size a text is drawn at to fit its control, in points: below
// it a figure is no longer read at a glance on paper.
constexpr double kSmallestPointSize = 6;

// The pixel size holds the height in twips, the unit of the layout: 10 points give 200. Qt refuses
// a pixel size below 1, hence the minimum. Without hinting, widths keep their proportions when
// paint scales the text.
QFont toQFont(const Font& font) {
    QFont f(font.family);
    f.setPixelSize(qMax(1, qRound(font.pointSize * TwipsPerPoint)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Both measure and paintPage take the step from here, so the height reserved for a text matches
// the lines drawn.
double lineHeight(const QFont& font) {
    return QFontMetricsF(font).lineSpacing();
}

QString chopTrailingBlanks(QString text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// A word that holds a digit and no letter: an amount, a percentage, a date,
// a page number. It is never broken over two lines.
bool isFigure(const QString& word) {
    // "12,50" and "3%" are figures; "12kg" is not, nor is a lone dash or an empty word, which has
    // no digit.
    bool digit = false;
    for (const QChar c : word) {
        if (c.isLetter())
            return false;
        digit = digit || c.isDigit();
    }
    return digit;
}

QString normalisedBreaks(QString text) {
    // The pair goes first: replacing single returns first would make two line breaks of it.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The lines of a text in a control of the given width: a line break in the
// text starts a new line, and a line too long for the width wraps at a blank.
// A word longer than a whole line stays whole unless breakWords, which breaks
// it where the line is full; a figure stays whole even then.
QStringList wrap(const QString& text, const QFont& font, double width, bool breakWords) {
    const QFontMetricsF metrics(font);
    const auto fits = [&](const QString& s) { return metrics.horizontalAdvance(s) <= width; };
    QStringList lines;
    // Starts a line with a word; a word to break fills whole lines first.
    const auto startLine = [&](QString word) {
        // Each pass cuts off at least one character, so the loop ends even when not one fits. With
        // room for four letters, a word of ten gives two lines of four, and the last two letters
        // are returned to begin the line still being filled.
        while (breakWords && word.size() > 1 && !fits(word) && !isFigure(word)) {
            qsizetype n = word.size() - 1;
            while (n > 1 && !fits(word.left(n)))
                --n;
            lines.append(word.left(n));
            word = word.mid(n);
        }
        return word;
    };
    for (const QString& paragraph : normalisedBreaks(text).split(QLatin1Char('\n'))) {
        // Repeated blanks give empty words, so joining the words again keeps the spacing inside a
        // line.
        const QStringList words = paragraph.split(QLatin1Char(' '));
        QString line = startLine(words.first());
        for (qsizetype w = 1; w < words.size(); ++w) {
            const QString candidate = line + QLatin1Char(' ') + words[w];
            // Blanks at the end take no room, so they alone do not cause a wrap.
            if (fits(chopTrailingBlanks(candidate))) {
                line = candidate;
            } else {
                lines.append(chopTrailingBlanks(line));
                line = startLine(words[w]);
            }
        }
        lines.append(chopTrailingBlanks(line));
    }
    // An empty text gives no lines and breaks at the end add no height; empty lines in the middle
    // stay.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The width of the widest of the texts.
double widest(const QFont& font, const QStringList& texts) {
    // Trailing blanks are left out as in wrap, so both agree on what fits. An empty list gives 0,
    // so a text without figures passes the test for figures.
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& text : texts)
        widest = qMax(widest, metrics.horizontalAdvance(chopTrailingBlanks(text)));
    return widest;
}

QFont withPixelSize(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

// The largest pixel size from low to high at which fits holds; none: 0.
int largestFitting(int low, int high, const std::function<bool(const QFont&)>& fits,
                   const QFont& font) {
    // A binary search, which counts on a text getting narrower as its size shrinks. From 120 to
    // 199 it tries 159 first, then 179 if that fits or 139 if not. A range with low above high
    // gives 0.
    int found = 0;
    while (low <= high) {
        const int middle = (low + high) / 2;
        if (fits(withPixelSize(font, middle))) {
            found = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return found;
}

// A text as it is drawn in its control.
struct FittedText {
    QFont font;
    QStringList lines;
    double top = 0; // of the first line, below the control's top
    // Whether the text wraps and may need more height than designed; fitText sets it even for a
    // control that cannot grow, when shrinking was not enough.
    bool grows = false;
};

// The font and lines of a text in a control of that inner width, as the
// header says: what must fit is each line of the text, or, where the control
// grows, each word.
FittedText fitText(const QString& text, const QFont& font, double width, bool grows) {
    if (width <= 0) // no room for any text: as it comes
        return {font, wrap(text, font, width, grows), 0, grows};
    const QStringList paragraphs = normalisedBreaks(text).split(QLatin1Char('\n'));
    // Line breaks count as blanks here, so that no word spans two lines.
    const QStringList words = paragraphs.join(QLatin1Char(' ')).split(QLatin1Char(' '));
    QStringList figures;
    std::copy_if(words.begin(), words.end(), std::back_inserter(figures), isFigure);
    // What must fit on one line.
    const QStringList& whole = grows ? words : paragraphs;
    const auto fits = [&](const QFont& f) { return widest(f, whole) <= width; };
    const auto figuresFit = [&](const QFont& f) { return widest(f, figures) <= width; };

    FittedText fitted{font, {}, 0, grows};
    const int own = font.pixelSize();
    // A font already below the smallest size is its own lower limit: the search then has an empty
    // range, finds nothing, and the text wraps at its own size.
    const int smallest = qMin(own, qRound(kSmallestPointSize * TwipsPerPoint));
    if (!fits(font)) {
        if (const int size = largestFitting(smallest, own - 1, fits, font)) {
            fitted.font = withPixelSize(font, size);
        } else {
            // No readable size fits, so the text wraps at the smallest one instead. Only a figure
            // still too wide takes it below that size, because wrap never breaks a figure.
            fitted.grows = true;
            fitted.font = withPixelSize(font, smallest);
            if (!figuresFit(fitted.font))
                fitted.font =
                    withPixelSize(font, qMax(1, largestFitting(1, smallest - 1, figuresFit, font)));
        }
        // Moves the smaller text down so that its first baseline stays where the full-size font
        // would put it.
        fitted.top = QFontMetricsF(font).ascent() - QFontMetricsF(fitted.font).ascent();
    }
    fitted.lines = wrap(text, fitted.font, width, fitted.grows);
    return fitted;
}

// The rectangle is left alone: measure sets it afterwards from the line count, and the second pass
// of run keeps it.
void setText(Item& item, const FittedText& fitted) {
    item.font = fitted.font;
    item.lines = fitted.lines;
    item.textTop = fitted.top;
}

// Only labels are searched, so data that happens to hold "%p" prints as it is.
bool hasPageTokens(const Control& c) {
    return c.kind == ControlKind::Label &&
           (c.caption.contains(QLatin1String("%p")) || c.caption.contains(QLatin1String("%P")));
}

// The replacement minds case, which keeps the two tokens apart: "%p/%P" on page 2 of 7 becomes
// "2/7".
QString withPageNumbers(QString caption, int page, int pages) {
    caption.replace(QLatin1String("%p"), QString::number(page));
    caption.replace(QLatin1String("%P"), QString::number(pages));
    return caption;
}

// A band: the controls of one section placed for one row, relative to the
// band's top-left corner.
struct Band {
    double height = 0;
    QList<Item> items;
    // Items whose caption holds "%p" or "%P", wrapped again once the page
    // count is known.
    struct Token {
        // Index in the band's items; place turns it into an index on the page.
        int item;
        QString caption;
        // The font before any shrinking, so the second pass fits from the full size again.
        QFont font;
        bool grows;
    };
    QList<Token> tokens;
};

// Serves for one call of run, since pending_ is filled on the way and not cleared. It refers to
// the report and finds its controls by address, so the report must stay alive and unchanged until
// run returns.
class Layouter {
public:
    explicit Layouter(const Report& report) : report_(report), rows_(report.dataSource()) {
        // Without a data source there are no rows, which keeps the loops below and textOf from
        // using rows_.
        rowCount_ = rows_ ? rows_->rowCount() : 0;
        for (int s = 1; s <= 5; ++s) {
            for (const Control& c : report.section(s).controls) {
                if (c.kind != ControlKind::TextBox && c.kind != ControlKind::Sum)
                    continue;
                // Fields are looked up before any page is made, so a wrong name fails at once,
                // even with no rows.
                const int field = rows_ ? rows_->fieldIndex(c.dataField) : -1;
                if (rows_ && field < 0)
                    throw AppError(err::NoSuchDataField,
                                   QStringLiteral("The data source of %1 has no field %2 (%3)")
                                       .arg(report.name(), c.dataField, Report::key(s, c.name)));
                fields_.insert(&c, field);
                if (c.kind == ControlKind::Sum) {
                    // The total covers all rows, whichever section the control is in, and is added
                    // up once for every page that shows it.
                    double sum = 0;
                    for (int r = 0; r < rowCount_; ++r)
                        sum += rows_->value(r, field).toDouble();
                    sums_.insert(&c, sum);
                }
            }
        }
    }

    Document run() {
        Document doc;
        doc.name = report_.name();
        doc.title = report_.title();
        doc.fileName = report_.fileName();
        doc.setup = report_.page;
        const QSizeF points = report_.page.size.size(QPageSize::Point);
        doc.paperTwips = QSizeF(points.width() * TwipsPerPoint, points.height() * TwipsPerPoint);
        if (report_.page.landscape)
            doc.paperTwips.transpose();
        const double bottom = doc.paperTwips.height() - report_.page.bottomMargin;

        // Where the next band goes, measured from the top of the paper.
        double y = 0;
        // Top of the page footer, where the body must end.
        double limit = 0;
        // True while the page holds no body band yet.
        bool fresh = true;
        int lastRow = -1;
        Band footer;
        // Section 1 comes on the first page only, above section 2. The footer is measured before
        // the body because its height sets the limit. The row is the one about to be placed, or
        // the last one when only section 5 remains: after row 4 of 10 it is row 5.
        const auto startPage = [&] {
            doc.pages.append(Page());
            y = report_.page.topMargin;
            const int row = lastRow + 1 < rowCount_ ? lastRow + 1 : lastRow;
            if (doc.pages.size() == 1)
                place(doc, measure(1, 0), y, bottom);
            place(doc, measure(2, row), y, bottom);
            footer = measure(4, row);
            limit = bottom - footer.height;
            fresh = true;
        };
        const auto finishPage = [&] {
            // A copy, because place moves the position it is given.
            double footerTop = limit;
            place(doc, footer, footerTop, bottom);
        };
        const auto placeBody = [&](const Band& band) {
            // A band too tall for a page is placed on a fresh one and cut there; turning the page
            // again would only leave one without a body.
            if (y + band.height > limit && !fresh) {
                finishPage();
                startPage();
            }
            place(doc, band, y, limit);
            fresh = false;
        };

        startPage();
        for (int row = 0; row < rowCount_; ++row) {
            placeBody(measure(3, row));
            // Set after placing: on a page break startPage takes lastRow + 1 as the row being
            // placed.
            lastRow = row;
        }
        // With no rows, text boxes here stay empty and sums are formatted from 0.
        placeBody(measure(5, lastRow < 0 ? 0 : lastRow));
        finishPage();

        // Second pass: the page count is known.
        const int pages = int(doc.pages.size());
        // Items are found by index, since pointers would not survive the growing lists of the
        // first pass. The rectangle keeps its measured height, so a page number never moves other
        // items.
        for (const Pending& p : pending_) {
            Item& item = doc.pages[p.page].items[p.item];
            setText(item, fitText(withPageNumbers(p.caption, p.page + 1, pages), p.font,
                                  item.rect.width() - 2 * kTextPadding, p.grows));
        }
        return doc;
    }

private:
    // The row matters only to text boxes; one asked for a row that does not exist is empty.
    QString textOf(const Control& c, int row) const {
        switch (c.kind) {
        case ControlKind::Label:
            return c.caption;
        case ControlKind::TextBox:
            if (!rows_ || row < 0 || row >= rowCount_)
                return {};
            return platform::format(rows_->value(row, fields_.value(&c)), c.format);
        case ControlKind::Sum:
            return platform::format(sums_.value(&c), c.format);
        case ControlKind::Image:
            break;
        }
        return {};
    }

    // Touches no page and needs no page number, so a band measured before a page break can be
    // placed after it.
    Band measure(int sectionIndex, int row) const {
        const Section& section = report_.section(sectionIndex);
        Band band;
        double designBottom = 0;
        QList<const Control*> order;
        for (const Control& c : section.controls) {
            // Hidden controls count too, so the gap kept at the bottom is that of the design.
            designBottom = qMax(designBottom, double(c.top + c.height));
            if (c.visible)
                order.append(&c);
        }
        // In this order the controls above one are already measured when its turn comes. The lists
        // order, moved and grown share their indexes.
        std::stable_sort(order.begin(), order.end(),
                         [](const Control* a, const Control* b) { return a->top < b->top; });

        // How far each placed control moved down and grew.
        QList<double> moved;
        QList<double> grown;
        double bottom = 0;
        for (const Control* c : order) {
            // Only controls that end at or above this one's top push it, and the largest push
            // counts, not their sum. One at 0 that grows from 300 to 500 moves a control at 300
            // down by 200, to 500.
            double shift = 0;
            for (qsizetype i = 0; i < moved.size(); ++i) {
                const Control* above = order[i];
                if (above->top + above->height <= c->top)
                    shift = qMax(shift, moved[i] + grown[i]);
            }
            Item item;
            item.key = Report::key(sectionIndex, c->name);
            item.background = c->background;
            item.border = c->border;
            item.foreground = c->foreground;
            item.alignment = c->alignment;
            double height = c->height;
            if (c->kind == ControlKind::Image) {
                item.picture = c->picture;
                item.pictureSize = c->pictureSize;
            } else {
                const QFont font = toQFont(c->font.value_or(report_.defaultFont));
                QString text = textOf(*c, row);
                if (hasPageTokens(*c)) {
                    // Taken before the item is appended, when the number of items is the index it
                    // will get.
                    band.tokens.append({int(band.items.size()), text, font, c->canGrow});
                    // Two digits stand in for the real numbers, so wrapping and height are
                    // measured for numbers up to 99.
                    text = withPageNumbers(text, 99, 99);
                }
                const FittedText fitted =
                    fitText(text, font, c->width - 2 * kTextPadding, c->canGrow);
                setText(item, fitted);
                // A control never gets lower than its design, so nothing below it moves up.
                if (fitted.grows)
                    height = qMax(height, fitted.top + item.lines.size() * lineHeight(item.font));
            }
            item.rect = QRectF(c->left, c->top + shift, c->width, height);
            moved.append(shift);
            grown.append(height - c->height);
            bottom = qMax(bottom, item.rect.bottom());
            band.items.append(item);
        }
        // The free space under the lowest control is kept: in a section of 400 whose control grows
        // from 300 to 500, the 100 left over makes the band 600 high.
        band.height =
            qMax(double(section.height), bottom + qMax(0.0, section.height - designBottom));
        return band;
    }

    // Puts a band on the last page at y and moves y below it; what reaches
    // below the limit is cut there.
    void place(Document& doc, const Band& band, double& y, double limit) {
        Page& page = doc.pages.last();
        const int pageIndex = int(doc.pages.size()) - 1;
        const double left = report_.page.leftMargin;
        for (qsizetype i = 0; i < band.items.size(); ++i) {
            Item item = band.items[i];
            item.rect.translate(left, y);
            // An item that begins at or below the limit is dropped whole, together with its token.
            if (item.rect.top() >= limit)
                continue;
            if (item.rect.bottom() > limit)
                item.rect.setBottom(limit);
            // The index on the page is read before the append; it differs from i once the page
            // holds other bands.
            for (const Band::Token& token : band.tokens)
                if (token.item == i)
                    pending_.append({pageIndex, int(page.items.size()), token.caption, token.font,
                                     token.grows});
            page.items.append(item);
        }
        // The full height counts even where the band was cut, so the next body band starts a new
        // page.
        y += band.height;
    }

    // A text to set again in the second pass. Both indexes count from 0, so run adds 1 to the page
    // for the number shown.
    struct Pending {
        int page;
        int item;
        QString caption;
        QFont font;
        bool grows;
    };

    const Report& report_;
    const RowSource* rows_;
    int rowCount_ = 0;
    // Field index of each text box and sum, -1 without a data source.
    QHash<const Control*, int> fields_;
    QHash<const Control*, double> sums_;
    QList<Pending> pending_;
};

// Drawn from the top-left corner of the control in each mode and cut at its edges.
void drawPicture(const Item& item, QPainter& painter) {
    if (item.picture.isNull())
        return;
    painter.save();
    painter.setClipRect(item.rect, Qt::IntersectClip);
    const QSizeF pixels = item.picture.size();
    QRectF target = item.rect;
    switch (item.pictureSize) {
    case PictureSize::Clip: {
        // The picture's own size from its resolution (96 dots per inch when it names none).
        const double dpmX = item.picture.dotsPerMeterX() > 0 ? item.picture.dotsPerMeterX() : 3780;
        const double dpmY = item.picture.dotsPerMeterY() > 0 ? item.picture.dotsPerMeterY() : 3780;
        // Pixels become metres, inches, then twips: 300 pixels at 11811 dots per metre come to
        // about one inch, 1440 twips.
        target.setSize(QSizeF(pixels.width() / dpmX * 39.3701 * TwipsPerInch,
                              pixels.height() / dpmY * 39.3701 * TwipsPerInch));
        break;
    }
    case PictureSize::Stretch:
        break;
    case PictureSize::Zoom:
        // A picture of 200 by 100 in a control of 1000 by 1000 is drawn 1000 by 500, with the free
        // space below it.
        target.setSize(pixels.scaled(item.rect.size(), Qt::KeepAspectRatio));
        break;
    }
    painter.drawImage(target, item.picture);
    painter.restore();
}

} // namespace

// A control repeated for several rows gives several items with one key, hence the list. The
// pointers lead into items and hold only while that list is unchanged.
QList<const Item*> Page::find(const QString& key) const {
    QList<const Item*> found;
    for (const Item& item : items)
        if (item.key.compare(key, Qt::CaseInsensitive) == 0)
            found.append(&item);
    return found;
}

Document layOut(const Report& report) {
    return Layouter(report).run();
}

// Works in twips; the caller sets the painter's scale. The border comes last so that the item's
// own background and picture do not cover it.
void paintPage(const Page& page, QPainter& painter) {
    for (const Item& item : page.items) {
        if (item.background)
            painter.fillRect(item.rect, *item.background);
        drawPicture(item, painter);
        if (!item.lines.isEmpty()) {
            painter.save();
            painter.setFont(item.font);
            painter.setPen(item.foreground);
            const double step = lineHeight(item.font);
            const double top = item.rect.top() + item.textTop;
            // At least one line high, so the first line shows whole even in a control lower than
            // its font.
            const double bottom = qMax(item.rect.bottom(), top + step);
            // Lines below the control are cut. The layout keeps a text within
            // the control's sides; no side clip, so a rounding never cuts a figure.
            const double wide = 1e5;
            painter.setClipRect(QRectF(item.rect.left() - wide, item.rect.top(),
                                       item.rect.width() + 2 * wide, bottom - item.rect.top()),
                                Qt::IntersectClip);
            int flags = Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine;
            flags |= item.alignment == Alignment::Right    ? Qt::AlignRight
                     : item.alignment == Alignment::Center ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
            for (qsizetype i = 0; i < item.lines.size(); ++i) {
                const QRectF line(item.rect.left() + kTextPadding, top + i * step,
                                  item.rect.width() - 2 * kTextPadding, step);
                if (line.top() >= bottom)
                    break;
                painter.drawText(line, flags, item.lines[i]);
            }
            painter.restore();
        }
        if (item.border) {
            painter.save();
            painter.setPen(QPen(Qt::black, kBorderWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(item.rect);
            painter.restore();
        }
    }
}

void paint(const Document& document, QPagedPaintDevice& device, int first, int last) {
    // Item positions already include the report's margins, so the origin must be the corner of the
    // paper: full page on a printer, and zero margins in the layout below.
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        printer->setFullPage(true);
    device.setPageLayout(
        QPageLayout(document.setup.size,
                    document.setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                    QMarginsF(0, 0, 0, 0)));
    const int count = int(document.pages.size());
    // Pages count from 1, and 0 or less leaves that end open: 0 and 3 of 5 pages paint 1 to 3.
    first = first > 0 ? qMin(first, count) : 1;
    last = last > 0 ? qMin(last, count) : count;

    QPainter painter;
    if (!painter.begin(&device))
        throw AppError(platform::err::FileAccess,
                       QStringLiteral("Cannot print the report %1").arg(document.title));
    // Device units per twip: at 1200 dots per inch, 1200 / 1440, about 0.83.
    const double sx = device.logicalDpiX() / double(TwipsPerInch);
    const double sy = device.logicalDpiY() / double(TwipsPerInch);
    for (int p = first; p <= last; ++p) {
        // The painter's begin has already opened the first page.
        if (p > first)
            device.newPage();
        // Undone after the page, or the scale would multiply from one page to the next.
        painter.save();
        painter.scale(sx, sy);
        paintPage(document.pages[p - 1], painter);
        painter.restore();
    }
    painter.end();
}

// QSaveFile writes to a temporary file that replaces the target only at commit, so when paint
// throws, a file already at the path stays as it was.
void savePdf(const Document& document, const QString& path) {
    QSaveFile file(path);
    const auto failed = [&](const QString& reason) {
        return AppError(platform::err::FileAccess,
                        QStringLiteral("Cannot write the file %1: %2")
                            .arg(QDir::toNativeSeparators(path), reason));
    };
    if (!file.open(QIODevice::WriteOnly))
        throw failed(file.errorString());
    {
        // In a scope of its own, so the writer is gone before commit closes the file.
        QPdfWriter writer(&file);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Pelvanor"));
        writer.setResolution(1200);
        paint(document, writer);
    }
    // Write errors met while painting are reported here as well.
    if (!file.commit())
        throw failed(file.errorString());
}

} // namespace platform::report
