/*
 * Runs pdftotext and parses what it prints, as laid-out text for pages and lines or as its
 * XML-like word boxes for positions. A failed run ends the whole test program, so callers never
 * get a partial result.
 */
#include "support/PdfText.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace {

QByteArray run(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qFatal("pdftotext failed on %s: %s", qPrintable(arguments.join(' ')),
               process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

} // namespace

QStringList pdfPages(const QString& path) {
    QStringList pages =
        QString::fromUtf8(run({QStringLiteral("-layout"), path, QStringLiteral("-")}))
            .split(QLatin1Char('\f'));
    // A form feed ends each page, so three pages split into four pieces. Only that last empty
    // piece goes; blank pages before it keep their place.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

bool pdfHasLine(const QStringList& pages, const QString& words) {
    // The blanks at both ends make the match whole-word: "Total 12" is not found in "Total 12,50".
    const QString wanted = QLatin1Char(' ') + words.simplified() + QLatin1Char(' ');
    for (const QString& page : pages)
        for (const QString& line : page.split(QLatin1Char('\n')))
            if ((QLatin1Char(' ') + line.simplified() + QLatin1Char(' ')).contains(wanted))
                return true;
    return false;
}

QList<PdfWord> pdfWords(const QString& path) {
    QXmlStreamReader xml(run({QStringLiteral("-bbox"), path, QStringLiteral("-")}));
    QList<PdfWord> words;
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const auto a = xml.attributes();
            PdfWord w{page,
                      {},
                      a.value("xMin").toDouble(),
                      a.value("yMin").toDouble(),
                      a.value("xMax").toDouble(),
                      a.value("yMax").toDouble()};
            // Reading the text moves the reader on, so the attributes are taken before it.
            w.text = xml.readElementText();
            words.append(w);
        }
    }
    return words;
}
