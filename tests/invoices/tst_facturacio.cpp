// Engines: SQLite and PostgreSQL
// The invoicing run as its dialog asks around it, without opening the dialog:
// the refusal of a selection too large for one invoice in a box, the warning
// about notes already invoiced before the run and the print question after
// it, each with its buttons and icon, and the print on Yes. The run itself is
// tested without windows in tst_facturacioregles.
#include "core/Principal.h"
#include "delivery_notes/rules/LlistaAlbarans.h"
#include "invoices/F_Facturar.h"
#include "invoices/rules/M_Facturacio.h"
#include "platform/error.h"
#include "platform_ui/dialogs.h"
#include "support/CapturedPrints.h"
#include "support/InvoicingNotes.h"
#include "support/PdfText.h"
#include "support/ScriptedDialogs.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"

#include <QTest>

namespace dialogs = platform::dialogs;

namespace {

const QString kFirm = kChainFirm;
const QDate kDate(2026, 5, 12);

using Setup = InvoicingSetup;

// The run as its dialog runs it: the failure is what its box shows.
QString run(const ConsultaSql& selection, const QString& text) {
    try {
        PreguntarImprimir_Facturacio(FacturarPreguntant_Facturacio(selection, text, kDate));
        return {};
    } catch (const platform::AppError& error) {
        return error.numberAndDescription();
    }
}

const QString kPrintQuestion = "Vols Imprimir la Factura que acabes de generar?";
const QString kWarning16 = "Hi ha Albarans ja Facturats: \r     16\r\r\r          Segur que "
                           "vols Continuar?\r";

} // namespace

Q_DECLARE_METATYPE(InvoicingSetup)

class TestFacturacio : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = std::make_unique<TwoWorkstations>();
        NomEmpresaActual = "Fusteria Pons";
    }
    void cleanup() { stations_.reset(); }

    void questions_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("error"); // the box's text begins so
        QTest::addColumn<int>("invoices");  // the invoices written
        const QList<int> no{dialogs::No};
        QTest::newRow("an invoice: the print question")
            << Setup::None << QList<int>{12, 15, 14} << "7" << no << QStringList{kPrintQuestion}
            << "" << 1;
        QTest::newRow("PROFORMA: no question")
            << Setup::None << QList<int>{12, 14, 15} << "PROFORMA" << QList<int>{} << QStringList{}
            << "" << 1;
        QTest::newRow("a failure: no question")
            << Setup::NoSurchargeNote17 << QList<int>{12, 17} << "7" << QList<int>{}
            << QStringList{}
            << "1005 - Els Albarans seleccionats no tenen les mateixes condicions d'IVA i RE!!!"
            << 0;
        QTest::newRow("warning No: nothing more asked")
            << Setup::ClosedNote16 << QList<int>{12, 16} << "7" << no << QStringList{kWarning16}
            << "" << 0;
        QTest::newRow("warning Yes, then the print question")
            << Setup::ClosedNote16 << QList<int>{16, 12} << "7"
            << QList<int>{dialogs::Yes, dialogs::No} << QStringList{kWarning16, kPrintQuestion}
            << "" << 1;
    }
    // The dialog's questions: Yes and No, no icon, title "Pelvanor"; Enter
    // does not bill a note a second time.
    void questions() {
        QFETCH(Setup, setup);
        QFETCH(QList<int>, selected);
        QFETCH(QString, text);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, boxes);
        QFETCH(QString, error);
        QFETCH(int, invoices);
        AddInvoicingNotes(setup);
        ScriptedDialogs shown;
        for (int answer : answers)
            shown.answer(dialogs::Button(answer));
        const QString failure =
            ::run(SqlSeleccio_Facturacio(InvoicingCustomerC1(), selected), text);
        if (error.isEmpty())
            QCOMPARE(failure, QString());
        else
            QVERIFY2(failure.startsWith(error), qPrintable(failure));
        QStringList texts;
        for (const dialogs::Message& box : shown.shown()) {
            texts << box.text;
            QCOMPARE(box.title, QString("Pelvanor"));
            QCOMPARE(box.buttons, dialogs::Yes | dialogs::No);
            QCOMPARE(box.icon, dialogs::Icon::None);
            if (box.text.startsWith("Hi ha Albarans ja Facturats"))
                QCOMPARE(box.defaultButton, dialogs::No);
        }
        QCOMPARE(texts, boxes);
        QCOMPARE(CountRows("FACTURACAP", "CLIENT_FC <> 'C9'"), invoices);
    }

    // Note 16 is closed: its warning is asked and answered Yes, and while
    // it is shown another workstation invoices note 14. The run writes
    // nothing and the warning is asked again, naming 16 and 14; Yes invoices
    // the three notes.
    void aNoteInvoicedMeanwhileIsAskedAbout() {
        AddInvoicingNotes(Setup::ClosedNote16);
        QStringList asked;
        dialogs::setResponder([&](const dialogs::Message& box) {
            asked << box.text;
            if (asked.size() == 1)
                stations_->other().execute("UPDATE ALBARACAP SET ESTAT_AC = -1, NUMFAC_AC = '3' "
                                           "WHERE NUMALB_AC = 14");
            return box.text == kPrintQuestion ? dialogs::No : dialogs::Yes;
        });
        const QString failure =
            ::run(SqlSeleccio_Facturacio(InvoicingCustomerC1(), {12, 14, 16}), "7");
        dialogs::setResponder({});
        QCOMPARE(failure, QString());
        QCOMPARE(asked,
                 (QStringList{kWarning16,
                              "Hi ha Albarans ja Facturats: \r     14\r     16\r\r\r          "
                              "Segur que vols Continuar?\r",
                              kPrintQuestion}));
        QCOMPARE(CountRows("ALBARACAP", "NUMFAC_AC = '7'"), 3);
    }

    // A selection too large for one invoice is refused in a box, OK and the
    // warning icon, before anything is written or asked. Notes 12 and 14
    // make 7 lines; note 15 is given one line more than one invoice holds.
    void tooManyLinesRefusedInABox() {
        AddInvoicingNotes(Setup::None);
        Connexio.execute("INSERT INTO ALBARALIN (NUMALB_AL, EMPRESA_AL, LIN_AL, ARTICLE_AL, "
                         "DESCRIPCIO_AL) WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 "
                         "FROM N WHERE I < 32760) SELECT 15, ?, I, 'VAR', 'Ports' FROM N",
                         {kFirm});
        const ConsultaSql selection = SqlSeleccio_Facturacio(InvoicingCustomerC1(), {});
        const QString refusal = AvisMassaLinies_Facturacio(selection);
        QVERIFY(!refusal.isEmpty());
        ScriptedDialogs shown;
        QCOMPARE(::run(selection, "7"), QString());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.last().text, refusal);
        QCOMPARE(shown.last().title, QString("Pelvanor"));
        QCOMPARE(shown.last().buttons, dialogs::Ok);
        QCOMPARE(shown.last().icon, dialogs::Icon::Warning);
        QCOMPARE(InvoicingRows(), 0);
        QCOMPARE(CountRows("LOCKS", "1 = 1"), 0);
    }

    // Yes prints the new invoice through the print dialog, valued, with its
    // own footer.
    void printQuestionYes() {
        AddInvoicingNotes(Setup::None);
        ScriptedDialogs shown;
        shown.answer(dialogs::Yes);
        CapturedPrints prints;
        QCOMPARE(::run(SqlSeleccio_Facturacio(InvoicingCustomerC1(), {12, 14}), "7"), QString());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(prints.entries().size(), 1);
        QCOMPARE(prints.entries().first().output, CapturedPrints::Output::Printer);
        const QString text = pdfPages(prints.entries().first().pdf).join('\n');
        for (const char* piece : {"Albarán 12 de 10/05/2026", "Albarán 14 de 12/05/2026", "Cargol",
                                  "201,92", "55,70", "257,62"})
            QVERIFY2(text.contains(QString::fromUtf8(piece)), piece);
    }
};

QTEST_MAIN(TestFacturacio)
#include "tst_facturacio.moc"
