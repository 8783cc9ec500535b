#pragma once

// Where a laid-out report goes: the printer through the print dialog, a PDF
// file, or the preview window. Every output of the program passes through the
// one sink in force, which a test replaces to take the pages without a dialog.

#include "platform_ui/report/render.h"

namespace platform::report {

class PrintSink {
public:
    virtual ~PrintSink() = default;
    // Prints through the print dialog, all pages unless the user chooses
    // others; returns when the pages are handed to the printer, false when the
    // user cancelled the dialog. A print to a PDF file proposes the document's
    // file name in the user's documents folder.
    virtual bool print(const Document& document) = 0;
    // Writes a PDF file; raises platform::err::FileAccess when it cannot.
    virtual void writePdf(const Document& document, const QString& path) = 0;
    // Shows the pages in a preview window and returns at once; the user prints
    // from there. The window keeps its own copy of the pages.
    virtual void preview(const Document& document) = 0;
};

// The sink in force.
PrintSink& printSink();
// Puts a sink in force; the caller keeps it alive while it is in force.
// nullptr brings back the real one.
void setPrintSink(PrintSink* sink);

// Lay the report out and hand it to the sink in force.
bool print(const Report& report);
void writePdf(const Report& report, const QString& path);
void preview(const Report& report);

} // namespace platform::report
