#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What pdftotext reads in a PDF file.

// The text of each page, laid out as on the page.
QStringList pdfPages(const QString& path);

// Whether a line of the pages holds the words (blank-separated) in a row,
// each whole: a word run into its neighbour is not read apart.
bool pdfHasLine(const QStringList& pages, const QString& words);

// Every word with its box in points from the page's top-left corner.
struct PdfWord {
    int page; // 1-based
    QString text;
    double xMin, yMin, xMax, yMax;
};
QList<PdfWord> pdfWords(const QString& path);
