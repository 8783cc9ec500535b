#pragma once

// The measures of the bench: each times a part of the program and the
// database's own way of doing the same work, in the same run.

#include <QString>
#include <QVector>
#include <functional>

struct Measure {
    QString name;
    double ours = 0; // ms, the median of the runs
    double baseline = 0;
    double ratio() const { return baseline > 0 ? ours / baseline : 0; }
};

// Each side runs this many times, the two in turn; the median counts.
constexpr int kRuns = 5;

// Times both sides; each function runs once and returns its time in ms.
Measure Compare(const QString& name, const std::function<double()>& ours,
                const std::function<double()>& baseline);

// The measures, over a main database filled with that many articles, with the
// main window shown.
QVector<Measure> MeasureArticles(int rows);
// The peak resident memory, in MB, of opening the article list and showing it.
double PeakMemoryWithListOpen(int rows);
