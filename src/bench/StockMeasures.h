#pragma once

// The stock measures: the stock list and the stock move of a document line,
// each against the database's own way of doing the same work.

#include "BenchSupport.h"

// Fills three warehouses and the current firm's stock of the bench articles:
// every article in one of the first two warehouses, every fifth also in the
// third. Returns the number of stock rows.
int FillStock(int articles);

// The warehouse of that index, among the three.
QString BenchWarehouse(int index);

QVector<Measure> MeasureStock(int articles);
