// The figures of a printed delivery note and invoice, from one unit to tens
// of millions and below zero, in the price, amount and VAT boxes of their
// layouts: read back from the PDF whole, on their line and apart from their
// neighbours, and drawn inside their boxes.
#include "core/Principal.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/rules/M_Factures.h"
#include "shell/F_Principal.h"
#include "support/CapturedPrints.h"
#include "support/DocumentWindows.h"
#include "support/DrawnText.h"
#include "support/PdfText.h"
#include "support/PrintedDocuments.h"
#include "support/TwoWorkstations.h"
#include "support/Windows.h"

#include <QTest>

namespace {

const QString kFirm = QStringLiteral("0000000001");

struct Kind {
    const TaulesDocument* taules;
    const char* total; // the caption of the total line
};

const Kind kKinds[] = {
    {&TaulesAlbara, "TOTAL ALBARÀ:"},
    {&TaulesFactura, "TOTAL FACTURA:"},
};

} // namespace

class TestXifresImpreses : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = StartEditorDesk();
        AddPrintFirm(kFirm);
        AddPrintCustomer("B0002");
        QVERIFY(QTest::qWaitForWindowActive(ShowMainWindow()));
    }
    void cleanup() { CloseEditorDesk(stations_); }

    // One line at 21 % less 10 %: its price and amount boxes are 900 twips
    // wide, the discount box between them, the VAT row's boxes 1050.
    void figuresStayWholeInTheirBoxes_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("priceText");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("total");
        struct Figures {
            const char* name;
            double price;
            const char *priceText, *amount, *vat, *total;
        };
        const Figures figures[] = {
            {"one", 1.11, "1,11", "1,00", "0,21", "1,21"},
            {"a million less a cent", 1111111.10, "1.111.111,10", "999.999,99", "210.000,00",
             "1.209.999,99"},
            {"tens of millions", 14944252.56, "14.944.252,56", "13.449.827,30", "2.824.463,73",
             "16.274.291,03"},
            {"negative", -14944252.56, "-14.944.252,56", "-13.449.827,30", "-2.824.463,73",
             "-16.274.291,03"},
        };
        for (int k = 0; k < 2; ++k)
            for (const Figures& f : figures)
                QTest::addRow("%s, %s", k == 0 ? "delivery note" : "invoice", f.name)
                    << k << f.price << f.priceText << f.amount << f.vat << f.total;
    }
    void figuresStayWholeInTheirBoxes() {
        QFETCH(int, kind);
        QFETCH(double, price);
        QFETCH(QString, priceText);
        QFETCH(QString, amount);
        QFETCH(QString, vat);
        QFETCH(QString, total);
        const Kind& k = kKinds[kind];
        AddPrintHeader(*k.taules, kFirm, 7, "B0002");
        AddPrintLine(*k.taules, kFirm, 7, 1, {"Armari de roure", 1, price, 10, 21});
        QWidget* editor = OpenSalesEditor(*k.taules, 7);
        QVERIFY(editor);

        CapturedPrints prints;
        PrintOnce(editor, "B_PRINT_VALORAT", prints);
        if (QTest::currentTestFailed())
            return;
        const QStringList pages = pdfPages(prints.entries()[0].pdf);
        for (const QString& line :
             {"Armari de roure 1,00 " + priceText + " 10,00 " + amount, "Total net: " + amount,
              amount + " 21,00 " + vat + " 0,00 0,00 " + total,
              QString::fromUtf8(k.total) + ' ' + total})
            QVERIFY2(pdfHasLine(pages, line), qPrintable(line + " in:\n" + pages.join('\n')));
        CheckInkInsideBoxes(prints.entries()[0].document);
    }
};

QTEST_MAIN(TestXifresImpreses)
#include "tst_xifresimpreses.moc"
