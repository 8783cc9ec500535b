/*
 * Carries a report to a PDF file through one pending record shared by the whole process, so one
 * file is in progress at a time. PrepararPDF probes the path and records it, ImprimirInforme_PDF
 * writes there and marks the record written, and FinalitzarPDF clears the record and checks the
 * outcome. An AppError along the way clears the record too and comes out as ErrPdf.
 */
#include "core_ui/PDF.h"

#include "core/Connexions.h"
#include "core/Errors.h"
#include "core/Principal.h"
#include "platform/error.h"
#include "platform_ui/dialogs.h"
#include "platform_ui/report/sink.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using platform::AppError;

namespace {

// The file between PrepararPDF and FinalitzarPDF or CancelarPDF.
struct PendingPdf {
    QString path;
    bool written = false;
};
PendingPdf& pending() {
    static PendingPdf file;
    return file;
}

void checkWritable(const QString& path) {
    if (path.isEmpty())
        throw AppError(ErrPdf, QStringLiteral("No PDF file name"));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so cancelling
    // the probe leaves a PDF already there untouched.
    QSaveFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        throw AppError(ErrPdf, QStringLiteral("Cannot write the PDF file %1: %2")
                                   .arg(QDir::toNativeSeparators(path), probe.errorString()));
    probe.cancelWriting();
}

} // namespace

void PrepararPDF(const QString& path) {
    try {
        CancelarPDF();
        CrearCarpetes(CarpetaTemp);
        checkWritable(path);
        pending() = {path, false};
    } catch (const AppError& e) {
        platform::dialogs::show(e.numberAndDescription(), QStringLiteral("Dormelic"),
                                platform::dialogs::Ok, platform::dialogs::Icon::Critical);
        CancelarPDF();
        throw AppError(ErrPdf, TextError::PdfCreant);
    }
}

void ImprimirInforme_PDF(const platform::report::Report& report) {
    // Copied before the work starts; an empty path means that nothing was prepared, or that a
    // failure already cleared the record.
    const QString path = pending().path;
    try {
        if (path.isEmpty())
            throw AppError(ErrPdf, TextError::PdfCreant);
        platform::report::writePdf(report, path);
        pending().written = true;
    } catch (const AppError&) {
        CancelarPDF();
        throw AppError(ErrPdf, TextError::PdfCreant);
    }
}

void FinalitzarPDF() {
    // Works on a copy so that the record is cleared whether the check below passes or raises.
    const PendingPdf file = pending();
    CancelarPDF();
    if (file.path.isEmpty() || !file.written || !QFileInfo(file.path).isFile())
        throw AppError(ErrPdf, TextError::PdfCreant);
}

void CancelarPDF() {
    pending() = {};
}
