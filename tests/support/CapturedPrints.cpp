/*
 * Records printed, exported and previewed documents in call order while one instance is installed
 * as the print sink.
 */
#include "support/CapturedPrints.h"

using namespace platform::report;

CapturedPrints::CapturedPrints() {
    setPrintSink(this);
}

CapturedPrints::~CapturedPrints() {
    setPrintSink(nullptr);
}

QString CapturedPrints::keep(Output output, const Document& document) {
    // Entries are never removed, so the count gives a fresh name; writePdf() entries count too,
    // which can leave gaps in the numbers.
    const QString path = dir_.filePath(QStringLiteral("output-%1.pdf").arg(entries_.size() + 1));
    savePdf(document, path);
    entries_.append({output, document, path});
    return path;
}

bool CapturedPrints::print(const Document& document) {
    // A declined print leaves no entry and no file.
    if (!accept_)
        return false;
    keep(Output::Printer, document);
    return true;
}

void CapturedPrints::writePdf(const Document& document, const QString& path) {
    savePdf(document, path);
    entries_.append({Output::Pdf, document, path});
}

void CapturedPrints::preview(const Document& document) {
    keep(Output::Preview, document);
}
