#pragma once

#include "platform_ui/report/sink.h"

#include <QList>
#include <QTemporaryDir>

// Takes the place of the print sink while it lives: nothing reaches a printer
// or a window. Each output is kept with its pages; the printer and the preview
// are also written to a PDF file of their own so that a test can read them.
class CapturedPrints : public platform::report::PrintSink {
public:
    enum class Output { Printer, Pdf, Preview };
    struct Entry {
        Output output;
        platform::report::Document document;
        QString pdf; // the file written
    };

    CapturedPrints();
    ~CapturedPrints() override;

    // Whether the print dialog is answered with Print (the default) or Cancel.
    void setPrintAccepted(bool accepted) { accept_ = accepted; }
    const QList<Entry>& entries() const { return entries_; }

    bool print(const platform::report::Document& document) override;
    void writePdf(const platform::report::Document& document, const QString& path) override;
    void preview(const platform::report::Document& document) override;

private:
    QString keep(Output output, const platform::report::Document& document);

    QTemporaryDir dir_;
    QList<Entry> entries_;
    bool accept_ = true;
};
