/*
 * Works out the expected footer in integers and compares a stored one with it. Lines and OldRows
 * turn flat number lists into input, Reference folds the lines into the rows, and Check walks the
 * table beside the resulting map. Whole cents and hundredths of a percent keep the sums exact and
 * let a percentage serve as a map key.
 */
#include "support/FooterReference.h"

#include "core/Principal.h"

#include <QTest>
#include <cmath>
#include <cstdlib>

namespace footer {

namespace {

// a * b / d rounded half away from zero, in integers.
long long RoundedDivision(long long a, long long b, long long d) {
    // The sign is set aside so that halves round away from zero both ways: 1050 cents at 2100 over
    // 10000 give q 220 and r 5000, hence 221, and -1050 gives -221.
    const long long p = a * b;
    const long long q = std::llabs(p) / d;
    const long long r = std::llabs(p) % d;
    const long long m = 2 * r >= d ? q + 1 : q;
    return p < 0 ? -m : m;
}

} // namespace

const QList<VatType> kTypes{{"GN", 2100, 520}, {"RD", 1000, 140}, {"SR", 400, 50}, {"EX", 0, 0}};

long long Cents(double amount) {
    // Rounding rather than truncating matters: 1.15 * 100 falls just below 115 in a double.
    return std::llround(amount * 100);
}

long long Hundredths(double percent) {
    return std::llround(percent * 100);
}

// The rows come by value as a working copy; an old row whose percentage no line uses is returned
// as it was.
std::map<long long, Row> Reference(const QList<Line>& lines, std::map<long long, Row> rows,
                                   const QList<VatType>& types, bool surcharge) {
    QList<long long> order;
    std::map<long long, long long> bases;
    for (const Line& l : lines) {
        const long long vatH = Hundredths(l.vat);
        if (!bases.count(vatH))
            order << vatH;
        bases[vatH] += Cents(l.net);
    }
    for (long long vatH : order) {
        const bool found = rows.count(vatH);
        Row row = found ? rows[vatH] : Row{};
        if (!found) {
            // Without a matching type the new row keeps an empty code and zero percentages, so its
            // total is just its base.
            for (const VatType& t : types)
                if (t.vatH == vatH) {
                    row.code = t.code;
                    row.vatH = t.vatH;
                    row.surchargeH = surcharge ? t.surchargeH : 0;
                }
        }
        row.base = bases[vatH];
        row.vatAmount = RoundedDivision(row.base, row.vatH, 10000);
        row.surchargeAmount = RoundedDivision(row.base, row.surchargeH, 10000);
        row.total = row.base + row.vatAmount + row.surchargeAmount;
        // Only a row that was there before is erased at zero; a new one with a zero total is kept.
        if (found && row.total == 0)
            rows.erase(vatH);
        else
            rows[vatH] = row;
    }
    return rows;
}

QList<Line> Lines(const QList<double>& values) {
    QList<Line> lines;
    // A last group of fewer than three values is ignored.
    for (int i = 0; i + 2 < values.size(); i += 3)
        lines << Line{values[i], values[i + 1], values[i + 2]};
    return lines;
}

std::map<long long, Row> OldRows(const QList<double>& values) {
    std::map<long long, Row> rows;
    for (int i = 0; i + 2 < values.size(); i += 3) {
        const long long vatH = Hundredths(values[i]);
        // Base and tax amounts start at 0, and Reference fills them in if a line has this
        // percentage.
        rows[vatH] = Row{"OL", vatH, Hundredths(values[i + 1]), 0, 0, 0, Cents(values[i + 2])};
    }
    return rows;
}

void Check(const QString& table, const QString& suffix, int number,
           const std::map<long long, Row>& expected) {
    auto column = [&](const char* root) { return QString::fromLatin1(root) + "_" + suffix; };
    // The count comes first because the loop below looks only for expected rows and would not
    // notice extra ones.
    QCOMPARE(Connexio
                 .scalar("SELECT COUNT(*) FROM " + table + " WHERE " + column("NUMALB") + " = ?",
                         {number})
                 .toInt(),
             int(expected.size()));
    // Ascending percentage is also the order in which the map is walked, so the two sides pair up
    // row by row.
    platform::Recordset rs(Connexio,
                           "SELECT * FROM " + table + " WHERE " + column("NUMALB") +
                               " = ? ORDER BY " + column("PORC_IVA"),
                           {number});
    rs.open();
    for (const auto& [vatH, row] : expected) {
        QVERIFY(!rs.eof());
        QCOMPARE(rs.value(column("TIPUS_IVA")).toString(), row.code);
        QCOMPARE(Hundredths(rs.value(column("PORC_IVA")).toDouble()), row.vatH);
        QCOMPARE(Hundredths(rs.value(column("PORC_RE")).toDouble()), row.surchargeH);
        QCOMPARE(Cents(rs.value(column("BASE")).toDouble()), row.base);
        QCOMPARE(Cents(rs.value(column("IVA")).toDouble()), row.vatAmount);
        QCOMPARE(Cents(rs.value(column("RE")).toDouble()), row.surchargeAmount);
        QCOMPARE(Cents(rs.value(column("IMPORT")).toDouble()), row.total);
        rs.moveNext();
    }
}

} // namespace footer
