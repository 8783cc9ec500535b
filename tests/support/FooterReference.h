#pragma once

// The VAT footer of a sales document as the documents work it out, in whole
// cents and hundredths of a percent, to check a rebuild against: lines
// grouped by VAT % (their surcharge % only splits groups that end in the same
// row), a new row's percentages from its VAT type, an old row's kept, VAT and
// surcharge rounded half away from zero, a found row whose total is 0 deleted.

#include <QList>
#include <QString>
#include <map>

namespace footer {

struct Line {
    double vat;
    double surcharge;
    double net;
};
struct Row {
    QString code;
    long long vatH; // hundredths of a percent
    long long surchargeH;
    long long base; // cents
    long long vatAmount;
    long long surchargeAmount;
    long long total;
};
struct VatType {
    QString code;
    long long vatH;
    long long surchargeH;
};

long long Cents(double amount);
long long Hundredths(double percent);

// The rows after a rebuild, by VAT % in hundredths.
std::map<long long, Row> Reference(const QList<Line>& lines, std::map<long long, Row> rows,
                                   const QList<VatType>& types, bool surcharge);

// Lines and old rows given as flat lists of three values each: VAT %,
// surcharge %, net (lines) or total (old rows, whose code is "OL").
QList<Line> Lines(const QList<double>& values);
std::map<long long, Row> OldRows(const QList<double>& values);

// The VAT types of a new installation.
extern const QList<VatType> kTypes;

// Compares the footer rows of the document in the table whose columns end in
// the suffix ("PRESSUPOSTPEU", "PP") with the expected rows; a difference
// fails the running test (check QTest::currentTestFailed after it).
void Check(const QString& table, const QString& suffix, int number,
           const std::map<long long, Row>& expected);

} // namespace footer
