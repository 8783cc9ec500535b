#pragma once

// The article measures: each times a part of the program and the database's
// own way of doing the same work, in the same run.

#include "BenchSupport.h"

// The measures, over a main database filled with that many articles, with the
// main window shown.
QVector<Measure> MeasureArticles(int rows);
