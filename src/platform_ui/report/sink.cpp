#include "platform_ui/report/sink.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>

namespace platform::report {

namespace {

// The pages a printer was asked for: all, or the range chosen in its dialog.
std::pair<int, int> chosenPages(const QPrinter& printer) {
    if (printer.printRange() == QPrinter::PageRange)
        return {printer.fromPage(), printer.toPage()};
    return {0, 0};
}

// The PDF file a print to a file proposes: named after the document ("P-12"
// for quote 12, so that printing the next one does not replace it) in the
// user's documents folder, or the home folder where there is none. The
// dialog would propose the working folder and a name of its own.
void proposeFile(QPrintDialog& dialog, const Document& document) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QString name = document.fileName;
    static const QRegularExpression notInAName(QStringLiteral("[/\\:*?\"<>|]"));
    name.replace(notInAName, QStringLiteral("-"));
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
        file->setText(QDir(folder).filePath(name + QStringLiteral(".pdf")));
}

class DeviceSink : public PrintSink {
public:
    bool print(const Document& document) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(document.fileName);
        printer.setPageSize(document.setup.size);
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        proposeFile(dialog, document);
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
