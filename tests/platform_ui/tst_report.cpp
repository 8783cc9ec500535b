/*
 * Checks report printing from definition to output: a small report is built in memory, given rows,
 * laid out into pages of positioned items, and then written to a PDF or painted to an image that
 * is read back. Tests assert either on the layout, in twips, or on the words and pixels recovered
 * from the output, in points or image dots. Layout items carry keys made of the control name, a
 * dot and the section number, so "L_NETO.5" is a control of section 5. Expected figures depend on
 * the Catalan locale set before the first test. The tests also share one temporary folder, where
 * each file name written again replaces the earlier file.
 */
#include "platform/db.h"
#include "platform_ui/report/render.h"
#include "platform_ui/report/sink.h"
#include "support/CapturedPrints.h"
#include "support/DrawnText.h"
#include "support/PdfText.h"

#include <QPainter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QTest>

using namespace platform::report;
using platform::AppError;

namespace {

const QColor kGrey(0xE0, 0xE0, 0xE0);
constexpr int kDetailPadding = 60; // detail height 315, its text boxes 255

// A small layout in the manner of the documents: a page header with grey
// column captions, a detail line with a growing description and a
// right-aligned amount, a page footer with the page number, and a report
// footer with the sum of the amounts.
Report smallReport() {
    // Sections go by number: 2 is the page header, 3 the detail line, 4 the page footer and 5 the
    // report footer. Positions and sizes are in twips, 1440 to the inch and 20 to the point, so
    // the 9825 of the amount column is 491.25 points from the left. Many tests rely on these exact
    // names, heights and edges.
    Report r(QStringLiteral("DR_Prova"), QStringLiteral("Prova"));
    r.section(2).height = 1000;
    r.section(3).height = 315;
    r.section(4).height = 500;
    r.section(5).height = 600;
    r.add(2, {.name = "L_TITOL",
              .left = 600,
              .top = 100,
              .width = 4000,
              .height = 255,
              .caption = "HEADING"});
    r.add(2, {.name = "L_DESCRIPCIO_PL",
              .left = 600,
              .top = 700,
              .width = 6000,
              .height = 255,
              .background = kGrey,
              .border = true,
              .caption = "Description"});
    r.add(2, {.name = "L_IMPORT",
              .left = 9825,
              .top = 700,
              .width = 900,
              .height = 255,
              .alignment = Alignment::Right,
              .background = kGrey,
              .border = true,
              .caption = "Amount"});
    // This box starts at the top of its section and is 255 high in a section of 315, which leaves
    // the 60 twips that kDetailPadding stands for. Changing either height means changing that
    // constant as well.
    r.add(3, {.name = "TXT_DESCRIPCIO",
              .kind = ControlKind::TextBox,
              .left = 600,
              .width = 6000,
              .height = 255,
              .canGrow = true,
              .dataField = "DESCRIPCIO"});
    // The third part of the format, a single blank, is what a zero prints as. The second part is
    // empty, and a negative amount then still prints through the first part with a minus sign, so
    // -12 comes out as "-12,00".
    r.add(3, {.name = "TXT_IMPORT",
              .kind = ControlKind::TextBox,
              .left = 9825,
              .width = 900,
              .height = 255,
              .alignment = Alignment::Right,
              .dataField = "IMPORT",
              .format = "#,##0.00;; "});
    r.add(4, {.name = "L_PEU",
              .left = 600,
              .top = 100,
              .width = 3000,
              .height = 255,
              .caption = "FOOTER"});
    // The caption is a pattern: %p becomes the page number and %P the page count, so the first
    // page of three shows "1/3". That needs the total number of pages before any footer text is
    // final.
    r.add(4, {.name = "Texto20",
              .left = 9405,
              .top = 100,
              .width = 1815,
              .height = 300,
              .alignment = Alignment::Right,
              .font = Font{"Times New Roman", 9, true},
              .caption = "%p/%P"});
    r.add(5, {.name = "L_NETO",
              .left = 7035,
              .top = 150,
              .width = 1950,
              .height = 255,
              .alignment = Alignment::Right,
              .caption = "NETTOTAL"});
    // The total reads the same field as TXT_IMPORT and prints in the report footer. Its format has
    // one part only, unlike the detail amount.
    r.add(5, {.name = "SUMA_IMPORT",
              .kind = ControlKind::Sum,
              .left = 9825,
              .top = 150,
              .width = 900,
              .height = 255,
              .alignment = Alignment::Right,
              .dataField = "IMPORT",
              .format = "#,##0.00"});
    return r;
}

std::shared_ptr<RowList> lines(int count) {
    // The column names must match the dataField names in smallReport. Row i holds "Line i" and 10
    // * i, so the text tells which rows were printed and the total is easy to work out: 100 rows
    // sum to 10 * 5050 = 50500.
    auto rows =
        std::make_shared<RowList>(QStringList{"DESCRIPCIO", "IMPORT"}, QList<QVariantList>{});
    for (int i = 1; i <= count; ++i)
        rows->append({QStringLiteral("Line %1").arg(i), 10.0 * i});
    return rows;
}

QList<int> lineNumbers(const QString& text) {
    // Numbers are returned in the order in which they stand in the text, repeats included, so
    // comparing with an expected list catches lines that are lost, doubled or out of order.
    QList<int> numbers;
    static const QRegularExpression re(QStringLiteral("\\bLine (\\d+)\\b"));
    for (auto it = re.globalMatch(text); it.hasNext();)
        numbers.append(it.next().captured(1).toInt());
    return numbers;
}

QList<PdfWord> wordsOn(const QList<PdfWord>& words, int page, const QString& text) {
    // Pages count from 1 here, while Document::pages is indexed from 0. The comparison is on the
    // whole word, so "5,00" does not match "15,00".
    QList<PdfWord> found;
    for (const PdfWord& w : words)
        if (w.page == page && w.text == text)
            found.append(w);
    return found;
}

// The word that follows "Line n" on the same line of the page.
const PdfWord* wordAfter(const QList<PdfWord>& words, int page, const QString& first,
                         const QString& second) {
    // Testing i + 1 against the size keeps the look-ahead inside the list and also covers an empty
    // one. The result points into the caller's list, which has to stay alive and unchanged while
    // the pointer is used.
    for (qsizetype i = 0; i + 1 < words.size(); ++i)
        if (words[i].page == page && words[i].text == first && words[i + 1].text == second)
            return &words[i + 1];
    return nullptr;
}

QImage pageImage(const Document& doc, int page) {
    const double scale = 0.1; // 144 dots per inch
    QImage image(QSize(int(doc.paperTwips.width() * scale), int(doc.paperTwips.height() * scale)),
                 QImage::Format_RGB32);
    // A new QImage has undefined contents, so it is filled first; the tests take white to mean
    // that nothing was painted there.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paintPage(doc.pages[page], painter);
    return image;
}

QRgb pixelAt(const QImage& image, double xTwips, double yTwips) {
    // Takes page coordinates in twips and applies the same factor of 0.1 as pageImage, so the two
    // must change together. The mask drops the alpha byte, which lets callers compare with plain
    // values such as 0xFF0000.
    return image.pixel(int(xTwips * 0.1), int(yTwips * 0.1)) & 0xFFFFFF;
}

} // namespace

// Each private slot is a test that Qt Test runs on this one object, and a slot ending in _data
// supplies the rows for the test of the same name. Nearly every test builds its own report, so
// changes to captions, formats or visibility do not leak from one to the next.
class TestReport : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Runs layout and file output in one go and returns the path for reading back. With the
    // default name a second call overwrites the first file, so a test has to read its words or
    // pages before it calls this again.
    QString pdf(const Report& report, const QString& name = QStringLiteral("report.pdf")) {
        const QString path = dir_.filePath(name);
        savePdf(layOut(report), path);
        return path;
    }

private slots:
    // Qt Test calls this before the other slots. The Catalan locale groups thousands with a dot
    // and writes decimals after a comma, which expected texts such as "1.234,50" depend on.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }

    void everyPageHasHeaderAndFooterAndTheReportFooterComesOnce() {
        Report report = smallReport();
        report.setDataSource(lines(100));
        const QStringList pages = pdfPages(pdf(report));
        QCOMPARE(pages.size(), 3);
        QList<int> printed;
        for (int p = 0; p < pages.size(); ++p) {
            QVERIFY2(pages[p].contains("HEADING"), qPrintable(QString::number(p)));
            QVERIFY(pages[p].contains("Description"));
            QVERIFY(pages[p].contains("FOOTER"));
            // Finds the text made from "%p/%P". Its first number has to follow the page position
            // and its second has to be 3 on each page.
            const QRegularExpression number(QStringLiteral("\\b(\\d+)/(\\d+)\\b"));
            const auto match = number.match(pages[p]);
            QVERIFY(match.hasMatch());
            QCOMPARE(match.captured(1).toInt(), p + 1);
            QCOMPARE(match.captured(2).toInt(), 3);
            printed += lineNumbers(pages[p]);
            QCOMPARE(pages[p].count("NETTOTAL"), p == 2 ? 1 : 0);
        }
        // The numbers gathered over the three pages must be exactly 1 to 100 in order, which shows
        // that no row is lost or repeated at a page break.
        QList<int> all;
        for (int i = 1; i <= 100; ++i)
            all.append(i);
        QCOMPARE(printed, all);
        // The report footer follows the last line and the sum covers every row.
        const QString last = pages[2];
        QVERIFY(last.indexOf("Line 100") < last.indexOf("NETTOTAL"));
        QVERIFY(last.contains("50.500,00"));
    }

    void reportFooterThatDoesNotFitGoesToANewPage() {
        // Find the first line count whose last page leaves no room for the
        // report footer.
        int full = 0;
        // The count is searched for instead of fixed, so the test does not depend on how many
        // lines fit on the paper. Each added line takes 315 twips until the 600 of the report
        // footer no longer fit; the loop stops at the first count whose last page has no detail
        // line. If there is none below 140, full stays 0 and the check after the loop fails.
        for (int n = 30; n < 140 && !full; ++n) {
            Report report = smallReport();
            report.setDataSource(lines(n));
            const Document doc = layOut(report);
            if (doc.pages.last().find("TXT_DESCRIPCIO.3").isEmpty())
                full = n;
        }
        QVERIFY(full > 0);

        Report report = smallReport();
        report.setDataSource(lines(full));
        const Document doc = layOut(report);
        const Page& last = doc.pages.last();
        // The page opened for the report footer alone is still a full page, with its page header
        // and page footer, each exactly once.
        QCOMPARE(last.find("L_NETO.5").size(), 1);
        QCOMPARE(last.find("L_TITOL.2").size(), 1);
        QCOMPARE(last.find("Texto20.4").size(), 1);
        // The same report with one line less keeps the footer below its last line.
        report.setDataSource(lines(full - 1));
        const Document shorter = layOut(report);
        QCOMPARE(shorter.pages.size(), doc.pages.size() - 1);
        const Page& end = shorter.pages.last();
        // Items come back in printing order, so last() is the lowest detail line of the page. The
        // footer may touch that line but not overlap it.
        QVERIFY(end.find("L_NETO.5").first()->rect.top() >=
                end.find("TXT_DESCRIPCIO.3").last()->rect.bottom());
    }

    void reportWithoutRowsPrintsItsFrameOnce() {
        // No data source is set at all here, which is accepted: the result is one page with header
        // and footers and no detail line.
        const QStringList pages = pdfPages(pdf(smallReport()));
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains("HEADING"));
        QVERIFY(pages[0].contains("1/1"));
        QCOMPARE(pages[0].count("NETTOTAL"), 1);
        QVERIFY(lineNumbers(pages[0]).isEmpty());
    }

    void growingDescriptionPushesTheNextLinesDown() {
        Report report = smallReport();
        auto rows = lines(8);
        // Row 3 holds two line breaks and a trailing non-breaking space, character 160, which must
        // not show up in the laid-out lines. Row 5 is 60 words long and has to wrap by width. Each
        // is followed by a short row, whose position shows how far the grown line pushed it.
        auto data = std::make_shared<RowList>(
            QStringList{"DESCRIPCIO", "IMPORT"},
            QList<QVariantList>{
                {"Line 1", 1.0},
                {"Line 2", 2.0},
                {QString("first part\r\nsecond part\r\nthird part") + QChar(160), 3.0},
                {"Line 4", 4.0},
                {QString("Long ").repeated(60).trimmed(), 5.0},
                {"Line 6", 6.0}});
        report.setDataSource(data);

        const Document doc = layOut(report);
        const QList<const Item*> descriptions = doc.pages[0].find("TXT_DESCRIPCIO.3");
        const QList<const Item*> amounts = doc.pages[0].find("TXT_IMPORT.3");
        QCOMPARE(descriptions.size(), 6);
        QCOMPARE(descriptions[2]->lines, QStringList({"first part", "second part", "third part"}));
        QVERIFY(descriptions[4]->lines.size() >= 2);
        // The font's pixel size is in twips, so its line spacing is too and can be compared
        // directly with the item rectangles.
        const double step = QFontMetricsF(descriptions[2]->font).lineSpacing();
        for (int i : {2, 4}) {
            // The grown line keeps its other columns at its top and the next
            // line starts below all of its text.
            QCOMPARE(descriptions[i]->rect.height(), descriptions[i]->lines.size() * step);
            QCOMPARE(amounts[i]->rect.top(), descriptions[i]->rect.top());
            QCOMPARE(amounts[i]->rect.height(), 255.0);
            QCOMPARE(descriptions[i + 1]->rect.top(),
                     descriptions[i]->rect.bottom() + kDetailPadding);
        }

        // The same in the printed file.
        const QList<PdfWord> words = pdfWords(pdf(report));
        const double first = wordsOn(words, 1, "first").first().yMin;
        const double second = wordsOn(words, 1, "second").first().yMin;
        const double third = wordsOn(words, 1, "third").first().yMin;
        const PdfWord* line4 = wordAfter(words, 1, "Line", "4");
        QVERIFY(line4);
        // PDF positions are in points and layout distances in twips, hence the division by 20.
        // Half a point, 10 twips, is allowed for rounding.
        const auto near = [](double points, double twips) {
            return qAbs(points - twips / 20) < 0.5;
        };
        QVERIFY(near(second - first, step));
        QVERIFY(near(third - second, step));
        // From the last text line of the grown row to the next row is one line spacing plus the 60
        // twips, 3 points, of padding that the section keeps below its box.
        QVERIFY(near(line4->yMin - third, step + kDetailPadding));
        QVERIFY(near(wordsOn(words, 1, "3,00").first().yMin - first, 0));
    }

    void amountsAlignRightAndDescriptionsLeft() {
        Report report = smallReport();
        report.setDataSource(std::make_shared<RowList>(
            QStringList{"DESCRIPCIO", "IMPORT"},
            QList<QVariantList>{{"A", 5.0}, {"B", 1234.5}, {"C", 99999.99}, {"D", -12.0}}));
        const QList<PdfWord> words = pdfWords(pdf(report));
        // Text stays 30 twips clear of the box edge. On the right that gives 10725 - 30 = 10695
        // twips, or 534.75 points, and on the left 630 twips, or 31.5 points. The column captions
        // share these edges with the values below them, so they are checked in the same loops.
        const double rightEdge = (9825 + 900 - 30) / 20.0; // points
        const double leftEdge = (600 + 30) / 20.0;
        for (const QString amount : {"5,00", "1.234,50", "99.999,99", "-12,00", "Amount"}) {
            const QList<PdfWord> found = wordsOn(words, 1, amount);
            // The total of the four rows is 101.227,49, which equals none of the listed amounts,
            // so each of them must be found exactly once.
            QVERIFY2(found.size() == 1, qPrintable(amount));
            QVERIFY2(qAbs(found[0].xMax - rightEdge) < 0.6,
                     qPrintable(QString("%1 ends at %2").arg(amount).arg(found[0].xMax)));
        }
        for (const QString text : {"A", "B", "C", "D", "Description"}) {
            const QList<PdfWord> found = wordsOn(words, 1, text);
            QVERIFY2(found.size() == 1, qPrintable(text));
            QVERIFY2(qAbs(found[0].xMin - leftEdge) < 0.6, qPrintable(text));
        }
    }

    // A detail line of a discount box and, to its right, the box under test
    // (900 wide, in Arial 8.25), then a second line: a text too wide for its
    // box is drawn smaller, down to 6 points; a text too wide even then grows
    // its line; a figure is never cut.
    void aTextTooWideForItsBoxStaysInsideIt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("canGrow");
        QTest::addColumn<QString>("size"); // own, smaller, smallest, below smallest
        QTest::addColumn<int>("lineCount");
        // The alignment travels through the data table as an int and is turned back into the enum
        // where the box is added.
        const int right = int(Alignment::Right);
        const int center = int(Alignment::Center);
        const int left = int(Alignment::Left);
        QTest::newRow("a figure that fits") << "999.999,99" << right << false << "own" << 1;
        QTest::newRow("tens of millions") << "13.449.827,30" << right << false << "smaller" << 1;
        QTest::newRow("negative, centred") << "-13.449.827,30" << center << false << "smaller" << 1;
        QTest::newRow("a figure too wide at 6 points is drawn smaller still, whole")
            << "13.449.827.300.000.000,00" << right << false << "below smallest" << 1;
        // This box may not grow by its own setting. The text is first reduced to 6 points and
        // wraps only because it is still too wide, and the line grows all the same.
        QTest::newRow("words too wide at 6 points wrap and grow the line")
            << "Costa i Fills, Plaça Nova, Barcelona" << left << false << "smallest" << 3;
        // A growing box takes the other order: it wraps at blanks while keeping its own size, and
        // shrinks only when a single word does not fit.
        QTest::newRow("a growing box wraps at blanks in its own font")
            << "Costa i Fills SL" << left << true << "own" << 2;
        QTest::newRow("a growing box breaks a word too long at 6 points")
            << "Contraindicacions" << left << true << "smallest" << 2;
        QTest::newRow("a growing box never breaks a figure")
            << "13.449.827.300.000.000,00" << right << true << "below smallest" << 1;
    }
    void aTextTooWideForItsBoxStaysInsideIt() {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(bool, canGrow);
        QFETCH(QString, size);
        QFETCH(int, lineCount);
        Report report(QStringLiteral("DR_Xifres"));
        report.section(3).height = 285;
        // The neighbour ends at 8985 + 795 = 9780 and the tested box starts at 9840, so just 60
        // twips separate them. A figure running out of its box to the left would soon reach the
        // discount.
        report.add(3, {.name = "TXT_DTE",
                       .kind = ControlKind::TextBox,
                       .left = 8985,
                       .width = 795,
                       .height = 240,
                       .alignment = Alignment::Right,
                       .dataField = "DTE"});
        report.add(3, {.name = "TXT_X",
                       .kind = ControlKind::TextBox,
                       .left = 9840,
                       .width = 900,
                       .height = 240,
                       .alignment = Alignment(alignment),
                       .canGrow = canGrow,
                       .dataField = "X"});
        // The second row is there only to measure how far the first one pushes it down.
        report.setDataSource(std::make_shared<RowList>(
            QStringList{"DTE", "X"}, QList<QVariantList>{{"10,00", text}, {"15,00", "1,00"}}));
        const Document doc = layOut(report);
        CheckInkInsideBoxes(doc);
        // A check that fails inside a helper function returns from that helper only, so the test
        // has to stop itself here.
        if (QTest::currentTestFailed())
            return;

        const QList<const Item*> boxes = doc.pages[0].find("TXT_X.3");
        const QList<const Item*> discounts = doc.pages[0].find("TXT_DTE.3");
        const Item& box = *boxes[0];
        // Blanks are removed on both sides because wrapping drops the blank at a break, while
        // joining adds one in the middle of a word that was split.
        QCOMPARE(box.lines.join(' ').remove(' '), QString(text).remove(' '));
        QCOMPARE(box.lines.size(), lineCount);
        // Font sizes are in twips as well: 8.25 points make 165 and the 6 point limit makes 120.
        // So "smaller" means strictly between 120 and 165, and "below smallest" means under 120.
        const int own = qRound(8.25 * TwipsPerPoint);
        const int smallest = 6 * TwipsPerPoint;
        const int pixels = box.font.pixelSize();
        if (size == "own")
            QCOMPARE(pixels, own);
        else if (size == "smaller")
            QVERIFY2(pixels < own && pixels > smallest, qPrintable(QString::number(pixels)));
        else if (size == "smallest")
            QCOMPARE(pixels, smallest);
        else
            QVERIFY2(pixels < smallest, qPrintable(QString::number(pixels)));
        // A line that grows keeps its neighbour at its top and pushes the next
        // line below all of its text.
        const double height =
            qMax(240.0, box.textTop + lineCount * QFontMetricsF(box.font).lineSpacing());
        QCOMPARE(box.rect.height(), height);
        QCOMPARE(discounts[0]->rect.top(), box.rect.top());
        QCOMPARE(discounts[1]->rect.top(), box.rect.top() + height + 45);
        // The search below looks for the whole text as one word, which works only for the one-line
        // rows, since those are figures without blanks.
        if (lineCount > 1)
            return;

        // Read back: the text whole, on the line of its neighbour, apart from
        // it, and aligned as its box says.
        const QString path = pdf(report, QStringLiteral("figures.pdf"));
        QVERIFY(pdfHasLine(pdfPages(path), "10,00 " + text));
        const QList<PdfWord> words = wordsOn(pdfWords(path), 1, text);
        QCOMPARE(words.size(), 1);
        // The middle of the box is 10290 twips, or 514.5 points, and its right text edge is 10710
        // twips, or 535.5 points.
        const double middle = (9840 + 450) / 20.0;
        const double edge = (9840 + 900 - 30) / 20.0;
        if (Alignment(alignment) == Alignment::Right)
            QVERIFY(qAbs(words[0].xMax - edge) < 0.6);
        else
            QVERIFY(qAbs((words[0].xMin + words[0].xMax) / 2 - middle) < 0.6);
        // The neighbour's box ends at 9780 twips, so the figure has to start to the right of 489
        // points.
        QVERIFY(words[0].xMin > discounts[0]->rect.right() / 20.0);
    }

    void columnCaptionsHaveAGreyBackgroundAndABorder() {
        Report report = smallReport();
        const Document doc = layOut(report);
        const Item* heading = doc.pages[0].find("L_DESCRIPCIO_PL.2").first();
        const QImage image = pageImage(doc, 0);
        const QRectF r = heading->rect;
        // The points are chosen to miss the text: 200 twips inside the right edge is empty
        // background, since the short caption starts at the left, and 200 outside it lies in the
        // gap between 6600 and 9825 before the next caption. The third point sits on the top edge,
        // where the border is drawn in black.
        QCOMPARE(pixelAt(image, r.right() - 200, r.center().y()), kGrey.rgb() & 0xFFFFFF);
        QCOMPARE(pixelAt(image, r.right() + 200, r.center().y()), 0xFFFFFFu);
        QCOMPARE(pixelAt(image, r.left() + 2000, r.top()), 0x000000u);
        // A caption without a background leaves the page white.
        const Item* title = doc.pages[0].find("L_TITOL.2").first();
        QCOMPARE(pixelAt(image, title->rect.right() - 100, title->rect.bottom() - 20), 0xFFFFFFu);
    }

    void hiddenControlsDoNotPrint() {
        Report report = smallReport();
        report.setDataSource(lines(5));
        report.setVisible(3, "TXT_IMPORT", false);
        report.setVisible(5, "SUMA_IMPORT", false);
        // A caption is emptied by setting it to a blank; the control itself stays visible.
        report.setCaption(2, "L_IMPORT", " ");
        const QString text = pdfPages(pdf(report)).join('\f');
        QVERIFY(text.contains("Line 5"));
        QVERIFY(!text.contains("Amount"));
        // The pattern matches any number with two decimals, so it covers the detail amounts and
        // the total together. The page number "1/1" has no comma and does not match.
        QVERIFY(!text.contains(QRegularExpression("\\d,\\d\\d")));
        QVERIFY(layOut(report).pages[0].find("TXT_IMPORT.3").isEmpty());

        // Shown again, they print again.
        report.setVisible(3, "TXT_IMPORT", true);
        QVERIFY(pdfPages(pdf(report)).join('\f').contains("50,00"));
    }

    void captionsBySectionAndName() {
        Report report = smallReport();
        // Section 2 already has an L_TITOL. Names need to be unique within a section only, which
        // is why texts are keyed by name and section together.
        report.add(5, {.name = "L_TITOL",
                       .left = 600,
                       .top = 150,
                       .width = 3000,
                       .height = 255,
                       .caption = "L_TITOL"});
        report.setDataSource(lines(2));

        // Interface texts keyed like the translation reads them.
        const QHash<QString, QString> texts{{"L_DESCRIPCIO_PL.2", "Descripció"},
                                            {"L_TITOL.5", "Peu del títol"},
                                            {"L_NOEXISTEIX.2", "ignored"}};
        QStringList keys;
        // Going through the controls and looking up each key means a text without a control, such
        // as L_NOEXISTEIX.2, is passed over. Calling setCaption for it would throw.
        for (const Report::ControlRef& ref : report.controls()) {
            keys.append(ref.key());
            if (texts.contains(ref.key()))
                report.setCaption(ref.section, ref.control->name, texts[ref.key()]);
        }
        QVERIFY(keys.contains("L_DESCRIPCIO_PL.2"));
        QVERIFY(keys.contains("Texto20.4"));
        QCOMPARE(keys.count("TXT_IMPORT.3"), 1);

        QCOMPARE(report.control(2, "L_TITOL").caption, QString("HEADING"));
        // Names are found without regard to case.
        QCOMPARE(report.control(5, "l_titol").caption, QString("Peu del títol"));
        QCOMPARE(report.findByKey("L_TITOL.5"), &report.control(5, "L_TITOL"));
        // A key without a section, with the wrong section or with a section that does not exist
        // gives a null pointer, in contrast to the lookups that throw.
        QCOMPARE(report.findByKey("L_TITOL"), nullptr);
        QCOMPARE(report.findByKey("L_TITOL.3"), nullptr);
        QCOMPARE(report.findByKey("L_TITOL.9"), nullptr);

        const QString text = pdfPages(pdf(report)).join('\f');
        QVERIFY(text.contains("Descripció"));
        QVERIFY(text.contains("Peu del títol"));
        QVERIFY(text.contains("HEADING"));
    }

    void namingAControlTheSectionLacksFails_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("name");
        QTest::newRow("fifth VAT row") << 5 << "L_BASE_5";
        QTest::newRow("control of another section") << 3 << "L_TITOL";
        QTest::newRow("no such section") << 6 << "L_TITOL";
    }
    void namingAControlTheSectionLacksFails() {
        QFETCH(int, section);
        QFETCH(QString, name);
        Report report = smallReport();
        // The error is caught by hand because its number and description are checked too, not just
        // its type. The description has to name the section.
        try {
            report.setCaption(section, name, "x");
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), err::NoSuchControl);
            QVERIFY(e.description().contains(QString::number(section)));
        }
        // find and control lead to the same object, so a change made through one is seen through
        // the other.
        QCOMPARE(report.find(3, "TXT_IMPORT"), &report.control(3, "txt_import"));
    }

    void aDuplicateNameInOneSectionIsRefused() {
        Report report = smallReport();
        // The name differs from the existing L_TITOL in case only and still counts as a duplicate.
        // The same name in section 3 is accepted; an exception there would fail the test.
        QVERIFY_THROWS_EXCEPTION(AppError, report.add(2, {.name = "l_titol"}));
        report.add(3, {.name = "L_TITOL"});
    }

    void formatsSetAtPrintTimeApply() {
        Report report = smallReport();
        report.setDataSource(std::make_shared<RowList>(
            QStringList{"DESCRIPCIO", "IMPORT"},
            QList<QVariantList>{{"Zero", 0.0}, {"Thousands", 1234.5}, {"Null", QVariant()}}));
        const QList<PdfWord> before = pdfWords(pdf(report));
        QVERIFY(!wordAfter(before, 1, "Zero", "0,00")); // blank under "#,##0.00;; "
        // The total of these rows is also 1.234,50, so the amount is looked for right after the
        // word of its own line.
        QVERIFY(wordAfter(before, 1, "Thousands", "1.234,50"));
        report.setFormat(3, "TXT_IMPORT", "0.0");
        const QList<PdfWord> after = pdfWords(pdf(report));
        QVERIFY(wordAfter(after, 1, "Zero", "0,0"));
        QVERIFY(wordAfter(after, 1, "Thousands", "1234,5"));
        // A null prints nothing even when the format shows zeros, so it stays distinct from 0.
        QVERIFY(!wordAfter(after, 1, "Null", "0,0"));
    }

    void aBoundFieldTheRowsLackFails() {
        Report report = smallReport();
        report.setDataSource(
            std::make_shared<RowList>(QStringList{"DESCRIPCIO"}, QList<QVariantList>{{"x"}}));
        try {
            // Setting rows that lack a bound field is accepted; the error comes from layOut, and
            // its description names the missing field.
            layOut(report);
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), platform::err::NoSuchField);
            QVERIFY(e.description().contains("IMPORT"));
        }
    }

    void detailReadsTheVisibleRowsOfARecordset() {
        platform::Connection connection(QStringLiteral("report-rows"));
        connection.open(dir_.filePath("rows.db"), platform::Connection::Mode::CreateIfMissing);
        connection.execute("CREATE TABLE T (LIN INTEGER, DESCRIPCIO TEXT, IMPORT DOUBLE)");
        for (int i = 1; i <= 6; ++i)
            connection.execute("INSERT INTO T VALUES (?, ?, ?)",
                               {i, QStringLiteral("Line %1").arg(i), i * 1.5});
        {
            // The inner block ends the life of the recordset and the report before the connection
            // is closed.
            platform::Recordset rs(connection, "SELECT * FROM T ORDER BY LIN");
            rs.open();
            rs.setFilter(
                [](platform::Recordset::RowValues row) { return row[0].toInt() % 2 == 0; });
            // The cursor is left on the last of the three visible rows. Printing still has to
            // start from the first one, and afterwards the position must again be 3.
            rs.moveLast();
            Report report = smallReport();
            report.setDataSource(rs);
            const QString text = pdfPages(pdf(report)).join('\f');
            QCOMPARE(lineNumbers(text), QList<int>({2, 4, 6}));
            QVERIFY(text.contains("18,00")); // 3 + 6 + 9
            QCOMPARE(rs.absolutePosition(), 3);
            rs.close();
        }
        connection.close();
    }

    void pictures_data() {
        QTest::addColumn<PictureSize>("mode");
        QTest::addColumn<bool>("nearCorner");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("below");
        // A picture of 48 x 24 pixels at 96 dots per inch (720 x 360 twips)
        // in a control of 1440 x 1440 twips.
        QTest::newRow("clip") << PictureSize::Clip << true << false << false;
        QTest::newRow("stretch") << PictureSize::Stretch << true << true << true;
        QTest::newRow("zoom") << PictureSize::Zoom << true << true << false;
    }
    void pictures() {
        QFETCH(PictureSize, mode);
        QFETCH(bool, nearCorner);
        QFETCH(bool, right);
        QFETCH(bool, below);
        QImage red(48, 24, QImage::Format_RGB32);
        red.fill(Qt::red);
        // 3780 dots per metre is about 96 per inch, so the 48 x 24 pixels measure 0.5 x 0.25
        // inches.
        red.setDotsPerMeterX(3780);
        red.setDotsPerMeterY(3780);
        Report report = smallReport();
        report.add(2, {.name = "IMG_LOGO",
                       .kind = ControlKind::Image,
                       .left = 5000,
                       .top = 0,
                       .width = 1440,
                       .height = 1440,
                       .pictureSize = mode});
        report.setPicture(2, "IMG_LOGO", red);
        const Document doc = layOut(report);
        const QImage page = pageImage(doc, 0);
        // Control positions run from the left edge of the paper across, but from the top margin
        // down, so only y needs an offset.
        const double x = 5000, y = doc.setup.topMargin;
        const auto isRed = [&](double dx, double dy) {
            return pixelAt(page, x + dx, y + dy) == 0xFF0000u;
        };
        // Clipped, the picture keeps its 720 x 360 twips and covers only the first point.
        // Stretched, it fills 1440 x 1440 and covers all three. Zoomed, it doubles to 1440 x 720
        // at the top of the control, reaching 1200 across but not 1200 down. All points lie above
        // or below the grey caption, which spans 700 to 955.
        QCOMPARE(isRed(300, 150), nearCorner);
        QCOMPARE(isRed(1200, 150), right);
        QCOMPARE(isRed(300, 1200), below);
        QVERIFY(!isRed(1600, 150)); // never past the control
    }

    void loadingPictures() {
        // An empty path means no picture and gives a null image. A path to a missing file and a
        // file that is not an image are errors, each with its own number.
        QCOMPARE(loadPicture(QString()).isNull(), true);
        try {
            loadPicture(dir_.filePath("missing.png"));
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), platform::err::FileNotFound);
        }
        QFile junk(dir_.filePath("junk.png"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture");
        // The file is closed first so that its buffered bytes are on disk when loadPicture reads
        // it.
        junk.close();
        try {
            loadPicture(junk.fileName());
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), err::InvalidPicture);
        }
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(dir_.filePath("logo.png")));
        QCOMPARE(loadPicture(dir_.filePath("logo.png")).size(), QSize(10, 10));
    }

    void outputsGoThroughTheSink() {
        CapturedPrints captured;
        Report report = smallReport();
        report.setDataSource(lines(60));

        QVERIFY(print(report));
        preview(report);
        writePdf(report, dir_.filePath("sink.pdf"));
        captured.setPrintAccepted(false);
        QVERIFY(!print(report));

        // Four calls leave three entries: the refused print returns false and records nothing.
        // Entries stand in the order of the calls.
        QCOMPARE(captured.entries().size(), 3);
        QCOMPARE(captured.entries()[0].output, CapturedPrints::Output::Printer);
        QCOMPARE(captured.entries()[1].output, CapturedPrints::Output::Preview);
        QCOMPARE(captured.entries()[2].output, CapturedPrints::Output::Pdf);
        QCOMPARE(captured.entries()[2].pdf, dir_.filePath("sink.pdf"));
        for (const auto& entry : captured.entries()) {
            QCOMPARE(entry.document.title, QString("Prova"));
            QCOMPARE(pdfPages(entry.pdf).size(), 2);
        }
    }

    void previewWindowShowsThePagesWithoutWaiting() {
        Report report = smallReport();
        report.setDataSource(lines(100));
        preview(report);
        // The report may change or go once shown: the window keeps its pages.
        report.clearDataSource();
        QPrintPreviewDialog* window = nullptr;
        // No capture is active in this test, so preview opens a real window and returns at once.
        // The window is looked for among the application's top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible())
                window = d;
        QVERIFY(window);
        QCOMPARE(window->objectName(), QString("DR_Prova"));
        QCOMPARE(window->windowTitle(), QString("Prova"));
        auto* pages = window->findChild<QPrintPreviewWidget*>();
        QVERIFY(pages);
        // The page count is polled while events are processed, because the preview may fill in
        // only after control returns to the event loop.
        QTRY_COMPARE(pages->pageCount(), 3);
        // The guarded pointer turns null when the window is destroyed, which shows that closing
        // deletes the window and does not merely hide it.
        QPointer<QPrintPreviewDialog> guard(window);
        window->close();
        QTRY_VERIFY(guard.isNull());
    }

    void aPdfThatCannotBeWrittenFails() {
        // A folder with the name of the target file makes the write fail on any platform, without
        // changing permissions.
        QVERIFY(QDir(dir_.path()).mkpath("in-the-way.pdf"));
        try {
            savePdf(layOut(smallReport()), dir_.filePath("in-the-way.pdf"));
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), platform::err::FileAccess);
            QVERIFY(e.description().contains("in-the-way.pdf"));
        }
    }
};

// Supplies main with the application object that the preview window needs. The moc output is
// included after the class because the class is defined in this source file.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
