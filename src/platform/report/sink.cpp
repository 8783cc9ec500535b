/*
 * Lays a report out as pages and hands them to the sink in force, which prints them, writes them
 * as a PDF or shows them in a preview. The free functions at the end do the layout and call the
 * sink; the one used by default paints through Qt's printer and dialogs. Another can take its
 * place through one pointer shared by the whole process, which is looked up anew at each call.
 */
#include "platform/report/sink.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace platform::report {

namespace {

// The pages a printer was asked for: all, or the range chosen in its dialog.
std::pair<int, int> chosenPages(const QPrinter& printer) {
    if (printer.printRange() == QPrinter::PageRange)
        return {printer.fromPage(), printer.toPage()};
    // Any choice other than a range gives 0, 0, which stands for all pages.
    return {0, 0};
}

class DeviceSink : public PrintSink {
public:
    bool print(const Document& document) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(document.title);
        printer.setPageSize(document.setup.size);
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setMinMax(1, int(document.pages.size()));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        const auto [first, last] = chosenPages(printer);
        paint(document, printer, first, last);
        return true;
    }

    void writePdf(const Document& document, const QString& path) override {
        savePdf(document, path);
    }

    void preview(const Document& document) override {
        auto* window = new QPrintPreviewDialog(QApplication::activeWindow());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(document.name);
        window->setWindowTitle(document.title);
        window->printer()->setDocName(document.title);
        // The window is shown without waiting for it, so requests to paint can come after this
        // call has returned: the handler holds its own copy of the document.
        QObject::connect(window, &QPrintPreviewDialog::paintRequested, window,
                         [document](QPrinter* printer) {
                             const auto [first, last] = chosenPages(*printer);
                             paint(document, *printer, first, last);
                         });
        window->show();
    }
};

PrintSink*& current() {
    static PrintSink* sink = nullptr;
    return sink;
}

} // namespace

PrintSink& printSink() {
    static DeviceSink real;
    return current() ? *current() : real;
}

// The sink is not owned, so it must live as long as it is set; nullptr brings the device sink
// back.
void setPrintSink(PrintSink* sink) {
    current() = sink;
}

bool print(const Report& report) {
    return printSink().print(layOut(report));
}

void writePdf(const Report& report, const QString& path) {
    printSink().writePdf(layOut(report), path);
}

void preview(const Report& report) {
    printSink().preview(layOut(report));
}

} // namespace platform::report
