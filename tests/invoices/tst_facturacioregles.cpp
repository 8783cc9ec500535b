// Engines: SQLite and PostgreSQL
// Links: the rules libraries only
// The invoicing run without its dialog: the selected delivery notes of one
// customer become one invoice with a heading line and copies of the lines per
// note, its VAT footer, the notes marked and the chain's flags settled, in one
// transaction that leaves nothing behind when any step fails; the warning about
// notes already invoiced it gives its dialog to ask before it, and whether the
// dialog asks about the print after it. The dialog's boxes and the print are
// tested in tst_facturacio.
#include "core/Bloquejos.h"
#include "core/Consultes.h"
#include "core/Principal.h"
#include "delivery_notes/rules/LlistaAlbarans.h"
#include "invoices/rules/M_Facturacio.h"
#include "invoices/rules/M_Factures.h"
#include "platform/error.h"
#include "platform/presence.h"
#include "support/InvoiceRows.h"
#include "support/InvoicingNotes.h"
#include "support/StoredRows.h"
#include "support/TwoWorkstations.h"
#include "support/WorkstationProcess.h"
#include "support/rules/CaughtNotices.h"
#include "support/rules/OtherClient.h"

#include <QProcess>
#include <QTest>

namespace {

const QString kFirm = kChainFirm;
const QDate kDate(2026, 5, 12);

using Setup = InvoicingSetup;

void addNotes(Setup setup) {
    AddInvoicingNotes(setup);
}

QString number(const QVariant& value) {
    return QString::number(value.toDouble());
}

QStringList rows(const QString& sql, const QVariantList& values = {}) {
    QStringList texts;
    for (const QVariantList& row : Connexio.selectRows(sql, values)) {
        QStringList cells;
        for (const QVariant& cell : row)
            cells << (cell.typeId() == QMetaType::QString ? cell.toString() : number(cell));
        texts << cells.join('|');
    }
    return texts;
}

QStringList invoiceLines(int invoice) {
    return rows("SELECT LIN_FL, ARTICLE_FL, DESCRIPCIO_FL, UNITATS_FL, PORC_IVA_FL, PORC_RE_FL, "
                "IMPORT_NET_FL FROM FACTURALIN WHERE NUMALB_FL = ? AND EMPRESA_FL = ? "
                "ORDER BY LIN_FL",
                {invoice, kFirm});
}

QStringList footer(int invoice) {
    return rows("SELECT TIPUS_IVA_FP, PORC_IVA_FP, PORC_RE_FP, BASE_FP, IVA_FP, RE_FP, IMPORT_FP "
                "FROM FACTURAPEU WHERE NUMALB_FP = ? AND EMPRESA_FP = ? ORDER BY PORC_IVA_FP",
                {invoice, kFirm});
}

// Each note's state, invoice and payment flag.
QStringList notes() {
    return rows("SELECT NUMALB_AC, ESTAT_AC, NUMFAC_AC, PAGAMENT_AC FROM ALBARACAP "
                "WHERE EMPRESA_AC = ? ORDER BY NUMALB_AC",
                {kFirm});
}

// The print question the dialog asks after the run wrote an invoice other than
// a pro-forma.
const QString kPrintQuestion = "Vols Imprimir la Factura que acabes de generar?";

// The run as its dialog runs it, the questions it asks answered in turn (true
// for Yes): what it asks (the warning about notes already invoiced, the print
// question) and the failure its box shows. Printing is the dialog's.
struct Run {
    QStringList asked;
    QString failure;
};
Run run(const ConsultaSql& selection, const QString& text, QList<bool> answers = {}) {
    Run done;
    try {
        const QString warning = AvisAlbaransFacturats_Facturacio(selection);
        if (!warning.isEmpty()) {
            done.asked << warning;
            if (answers.isEmpty() || !answers.takeFirst())
                return done;
        }
        const ResultatFacturacio result = Facturar_Facturacio(selection, text, kDate, warning);
        if (result.escrita && !result.proForma)
            done.asked << kPrintQuestion;
        if (!result.ocupat.isEmpty())
            done.failure = result.ocupat;
    } catch (const platform::AppError& error) {
        done.failure = error.numberAndDescription();
    }
    return done;
}

const QStringList kNotesBefore{"12|0||-1", "14|0||-1", "15|0||-1", "30|0||-1"};

const QStringList kSevenLines{"1||Albarán 12 de 10/05/2026|0|21|5.2|0",
                              "2|A1|Cargol|2|21|5.2|100",
                              "3|VAR|Ports|2|21|5.2|20",
                              "4||Albarán 14 de 12/05/2026|0|10|1.4|0",
                              "5|A2|Llibre|2|10|1.4|50",
                              "6|A1|Cargol|2|21|5.2|30",
                              "7|A3|Pa|2|21|5.2|10"};

// VAT and surcharge on every row: 21 % on 160, 10 % on 50.
const QStringList kFooter{"RD|10|1.4|50|5|0.7|55.7", "GN|21|5.2|160|33.6|8.32|201.92"};

} // namespace

Q_DECLARE_METATYPE(InvoicingSetup)

class TestFacturacioRegles : public QObject {
    Q_OBJECT
    std::unique_ptr<TwoWorkstations> stations_;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain)); }
    void init() {
        stations_ = std::make_unique<TwoWorkstations>();
        NomEmpresaActual = "Fusteria Pons";
    }
    void cleanup() { stations_.reset(); }

    void run_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<bool>>("answers"); // to the questions asked, true for Yes
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("error"); // the box's text begins so
        QTest::addColumn<int>("invoice");   // -1: no invoice written
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("footer");
        QTest::addColumn<QStringList>("notes");

        const QList<bool> no{false};
        const QStringList invoiced7{"12|-1|7|0", "14|-1|7|0", "15|-1|7|0", "30|0||-1"};
        QTest::newRow("12, 15, 14: lines 1 to 7, 15 marked, header from 12")
            << Setup::None << QList<int>{12, 15, 14} << "7" << no << QStringList{kPrintQuestion}
            << "" << 7 << kSevenLines << kFooter << invoiced7;
        QTest::newRow("no row selected: every note listed, C2's not")
            << Setup::None << QList<int>{} << "7" << no << QStringList{kPrintQuestion} << "" << 7
            << kSevenLines << kFooter << invoiced7;
        QTest::newRow("12 and 14: 15 stays open")
            << Setup::None << QList<int>{14, 12} << "7" << no << QStringList{kPrintQuestion} << ""
            << 7 << kSevenLines << kFooter
            << QStringList{"12|-1|7|0", "14|-1|7|0", "15|0||-1", "30|0||-1"};
        QTest::newRow("0012 is invoice 12, the notes name 12")
            << Setup::None << QList<int>{12, 14, 15} << "0012" << no << QStringList{kPrintQuestion}
            << "" << 12 << kSevenLines << kFooter
            << QStringList{"12|-1|12|0", "14|-1|12|0", "15|-1|12|0", "30|0||-1"};
        QTest::newRow("PROFORMA: invoice 0, nothing marked, no flags, no question")
            << Setup::None << QList<int>{12, 14, 15} << "PROFORMA" << QList<bool>{} << QStringList{}
            << "" << 0 << kSevenLines << kFooter << kNotesBefore;
        QTest::newRow("proforma in small letters is no number")
            << Setup::None << QList<int>{12, 14, 15} << "proforma" << QList<bool>{} << QStringList{}
            << "13 - " << -1 << QStringList{} << QStringList{} << kNotesBefore;
        QTest::newRow("different VAT pairs: 1005, nothing written")
            << Setup::NoSurchargeNote17 << QList<int>{12, 17} << "7" << QList<bool>{}
            << QStringList{}
            << "1005 - Els Albarans seleccionats no tenen les mateixes condicions d'IVA i RE!!!"
            << -1 << QStringList{} << QStringList{}
            << QStringList{"12|0||-1", "14|0||-1", "15|0||-1", "17|0||-1", "30|0||-1"};
        const QString warning = "Hi ha Albarans ja Facturats: \r     16\r\r\r          Segur que "
                                "vols Continuar?\r";
        const QStringList closed16{"12|0||-1", "14|0||-1", "15|0||-1", "16|-1|3|-1", "30|0||-1"};
        QTest::newRow("warning No: nothing written, nothing more asked")
            << Setup::ClosedNote16 << QList<int>{12, 16} << "7" << no << QStringList{warning} << ""
            << -1 << QStringList{} << QStringList{} << closed16;
        QTest::newRow("warning Yes: 16 now names the new invoice")
            << Setup::ClosedNote16 << QList<int>{16, 12} << "7" << QList<bool>{true, false}
            << QStringList{warning, kPrintQuestion} << "" << 7
            << QStringList{"1||Albarán 12 de 10/05/2026|0|21|5.2|0", "2|A1|Cargol|2|21|5.2|100",
                           "3|VAR|Ports|2|21|5.2|20", "4||Albarán 16 de 13/05/2026|0|21|5.2|0",
                           "5|A1|Cargol|2|21|5.2|40"}
            << QStringList{"GN|21|5.2|160|33.6|8.32|201.92"}
            << QStringList{"12|-1|7|0", "14|0||-1", "15|0||-1", "16|-1|7|0", "30|0||-1"};
        QTest::newRow("the last note's first line at 0 % surcharge: the footer keeps it")
            << Setup::ZeroSurchargeLine << QList<int>{12, 14} << "7" << no
            << QStringList{kPrintQuestion} << "" << 7
            << QStringList{"1||Albarán 12 de 10/05/2026|0|21|5.2|0",
                           "2|A1|Cargol|2|21|5.2|100",
                           "3|VAR|Ports|2|21|5.2|20",
                           "4||Albarán 14 de 12/05/2026|0|10|0|0",
                           "5|A2|Llibre|2|10|0|50",
                           "6|A1|Cargol|2|21|5.2|30",
                           "7|A3|Pa|2|21|5.2|10"}
            << kFooter << QStringList{"12|-1|7|0", "14|-1|7|0", "15|0||-1", "30|0||-1"};
        QTest::newRow("a number the firm has: it and the next free one told, nothing written")
            << Setup::Invoice7Exists << QList<int>{12, 14} << "7" << QList<bool>{} << QStringList{}
            << "La factura número 7 ja existeix. El següent número lliure és el 8." << -1
            << QStringList{} << QStringList{} << kNotesBefore;
        QTest::newRow("a VAT % without VAT type after the lines: nothing left")
            << Setup::VatWithoutType << QList<int>{12, 14} << "7" << QList<bool>{} << QStringList{}
            << "13 - " << -1 << QStringList{} << QStringList{} << kNotesBefore;
        QTest::newRow("a flag conflict in the last step: nothing left")
            << Setup::PaymentOnNote12 << QList<int>{12, 14} << "7" << QList<bool>{} << QStringList{}
            << "1010 - Error: " << -1 << QStringList{} << QStringList{} << kNotesBefore;
    }

    void run() {
        QFETCH(Setup, setup);
        QFETCH(QList<int>, selected);
        QFETCH(QString, text);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, asked);
        QFETCH(QString, error);
        QFETCH(int, invoice);
        addNotes(setup);
        CaughtNotices notices;
        const Run done =
            ::run(SqlSeleccio_Facturacio(InvoicingCustomerC1(), selected), text, answers);
        if (error.isEmpty())
            QCOMPARE(done.failure, QString());
        else
            QVERIFY2(done.failure.startsWith(error), qPrintable(done.failure));
        QCOMPARE(done.asked, asked);
        QCOMPARE(notices.count(), 0);
        QTEST(notes(), "notes");
        // Whether it invoiced or failed, the run leaves none of its locks, not
        // even once a reconnection writes the workstation's locks again: the
        // other workstation opens the notes.
        RestaurarBloquejos_Equip();
        QCOMPARE(CountRows("LOCKS", "1 = 1"), 0);
        for (int note : selected)
            QVERIFY(Bloquejar_Document("AC", kFirm, QString::number(note), stations_->b()));
        if (invoice < 0) {
            QCOMPARE(InvoicingRows(), 0);
            return;
        }
        QTEST(invoiceLines(invoice), "lines");
        QTEST(footer(invoice), "footer");
        QCOMPARE(rows("SELECT EMP_DESC_FC, DATA_FC, CLIENT_FC, CLIENT_DESC_FC, IVA_FC, RE_FC, "
                      "IMPORT_FC, PAGAMENT_FC FROM FACTURACAP WHERE NUMALB_FC = ? AND "
                      "EMPRESA_FC = ?",
                      {invoice, kFirm}),
                 QStringList{QString("Fusteria Pons|2026-05-12|C1|Costa SL|-1|-1|%1|%2")
                                 .arg(number(Connexio.scalar(
                                     "SELECT SUM(IMPORT_FP) FROM FACTURAPEU WHERE NUMALB_FP = ?",
                                     {invoice})))
                                 .arg(text == TextProForma ? 0 : -1)});
    }

    // The dialog found no note of the selection closed; before its run,
    // another workstation invoices note 14. The run writes nothing and hands
    // back the warning that names 14, to be asked; the run that the user
    // then lets go on with that warning invoices 12 and 14.
    void aNoteInvoicedMeanwhileIsAskedAbout() {
        addNotes(Setup::None);
        const ConsultaSql selection = SqlSeleccio_Facturacio(InvoicingCustomerC1(), {12, 14});
        QCOMPARE(AvisAlbaransFacturats_Facturacio(selection), QString());
        stations_->other().execute("UPDATE ALBARACAP SET ESTAT_AC = -1, NUMFAC_AC = '3' WHERE "
                                   "NUMALB_AC = 14");
        const QString warning = "Hi ha Albarans ja Facturats: \r     14\r\r\r          Segur que "
                                "vols Continuar?\r";
        CaughtNotices notices;
        const ResultatFacturacio unasked = Facturar_Facturacio(selection, "7", kDate, {});
        QCOMPARE(unasked.facturats, warning);
        QVERIFY(!unasked.continuat && !unasked.escrita);
        QCOMPARE(notes(), (QStringList{"12|0||-1", "14|-1|3|-1", "15|0||-1", "30|0||-1"}));
        QCOMPARE(InvoicingRows(), 0);
        QCOMPARE(CountRows("LOCKS", "1 = 1"), 0);

        const ResultatFacturacio asked = Facturar_Facturacio(selection, "7", kDate, warning);
        QCOMPARE(asked.facturats, QString());
        QVERIFY(asked.escrita);
        QCOMPARE(notes(), (QStringList{"12|-1|7|0", "14|-1|7|0", "15|0||-1", "30|0||-1"}));
        QCOMPARE(notices.count(), 0);
    }

    // On a server, a note that enters the selection while the run waits for
    // a note's lock (another workstation writes it and commits) is left
    // open: the run invoices the notes it locked, and only those.
    void aNoteWrittenMeanwhileIsLeftOut() {
        if (Connexio.engine() != platform::Connection::Engine::PostgreSQL)
            QSKIP("a SQLite writer holds the whole file: no note is written while the run reads");
        addNotes(Setup::None);
        const ConsultaSql selection = SqlSeleccio_Facturacio(InvoicingCustomerC1(), {});
        const std::unique_ptr<QProcess> other = StartOtherClient(
            stations_->folder().mainDatabase(),
            "BEGIN;\n"
            "CREATE TEMP TABLE NOU AS SELECT * FROM ALBARACAP WHERE NUMALB_AC = 12;\n"
            "UPDATE NOU SET NUMALB_AC = 16;\n"
            "INSERT INTO ALBARACAP SELECT * FROM NOU;\n"
            "INSERT INTO LOCKS (DOCUMENT_LCK, EMPRESA_LCK, NUMERO_LCK, EQUIP_LCK) "
            "SELECT 'AC', EMPRESA_AC, '12', 'EQUIP-C' FROM NOU;\n"
            "SELECT pg_sleep(1);\n"
            "DELETE FROM LOCKS WHERE EQUIP_LCK = 'EQUIP-C';\n"
            "COMMIT;\n");
        QVERIFY(WaitForOtherClient(stations_->other(), "SELECT pg_sleep"));
        const ResultatFacturacio run = Facturar_Facturacio(selection, "7", kDate, {});
        QVERIFY(other->waitForFinished(30000));
        QCOMPARE(other->exitCode(), 0);
        QVERIFY(run.escrita);
        // Number, state, invoice.
        QStringList stored;
        for (const QString& note : notes())
            stored << note.section('|', 0, 2);
        QCOMPARE(stored, (QStringList{"12|-1|7", "14|-1|7", "15|-1|7", "16|0|", "30|0|"}));
    }

    // A note open on another workstation is not invoiced: one in this
    // process's second connection, one in the editor of a process on a
    // program folder of its own. The run writes nothing, takes no lock, and
    // names both notes in the interface language; once they are closed it
    // invoices them.
    void notesOpenElsewhereAreNotInvoiced_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("error");
        QTest::newRow("Catalan") << 0 << "1010 - Albarans en ús: 12, 14!";
        QTest::newRow("Spanish") << 1 << "1010 - Albaranes en uso: 12, 14!";
        QTest::newRow("English") << 2 << "1010 - Delivery notes locked: 12, 14!";
    }
    void notesOpenElsewhereAreNotInvoiced() {
        QFETCH(int, language);
        addNotes(Setup::None);
        QVERIFY(Bloquejar_Document("AC", kFirm, "12", stations_->b()));
        WorkstationProcess other;
        other.start(stations_->secondFolder(), {"open", "A", "14"});
        QVERIFY(other.waitForLine());
        QCOMPARE(other.lines(), QStringList{"open"});
        IdiomaActual = language;
        CaughtNotices notices;
        const Run refused = ::run(SqlSeleccio_Facturacio(InvoicingCustomerC1(), {}), "7");
        QTEST(refused.failure, "error");
        QCOMPARE(refused.asked, QStringList());
        QCOMPARE(notices.count(), 0);
        QCOMPARE(notes(), kNotesBefore);
        QCOMPARE(InvoicingRows(), 0);
        QCOMPARE(CountRows("LOCKS", "EQUIP_LCK = 'EQUIP-A'"), 0);
        // Nor after a reconnection: 15, which it locked before it met 14,
        // stays free.
        RestaurarBloquejos_Equip();
        QCOMPARE(CountRows("LOCKS", "EQUIP_LCK = 'EQUIP-A'"), 0);

        const QStringList holders = LockHolders("AC", kFirm, 14);
        QCOMPARE(holders.size(), 1);
        other.kill();
        QTRY_VERIFY(!platform::presence::held(Connexio, holders.first()));
        QVERIFY(Desbloquejar_Document("AC", kFirm, "12", stations_->b()));
        QCOMPARE(::run(SqlSeleccio_Facturacio(InvoicingCustomerC1(), {}), "7").failure, QString());
        QCOMPARE(notes(), QStringList({"12|-1|7|0", "14|-1|7|0", "15|-1|7|0", "30|0||-1"}));
        QCOMPARE(CountRows("LOCKS", "1 = 1"), 0);
    }

    // One invoice holds 32,767 lines, a heading and the lines of each note:
    // a selection that would make more is refused before anything is written
    // or asked (the dialog shows the refusal in a box, tst_facturacio), saying how many lines it
    // would make and how many of its notes, in number order, one invoice takes. Notes 12 and 14
    // make 7 lines; note 15 is given that many lines more.
    void tooManyLinesForOneInvoice_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("noteLines");
        QTest::addColumn<QString>("box");
        QTest::newRow("one line too many, Catalan")
            << 0 << 32760
            << "Una factura pot tenir com a molt 32.767 línies, i els albarans seleccionats en "
               "farien 32.768 (una línia de capçalera per albarà i les seves línies): una "
               "factura en pot agafar 2, en l'ordre dels números. No s'ha escrit res.";
        QTest::newRow("Spanish")
            << 1 << 32760
            << "Una factura puede tener como máximo 32.767 líneas, y los albaranes "
               "seleccionados harían 32.768 (una línea de cabecera por albarán y sus líneas): "
               "una factura puede tomar 2, en el orden de los números. No se ha escrito nada.";
        QTest::newRow("English")
            << 2 << 32767
            << "One invoice can hold at most 32.767 lines, and the selected delivery notes "
               "would make 32.775 (a heading line for each note and its lines): one invoice "
               "can take 2 of them, in number order. Nothing was written.";
        QTest::newRow("just fits") << 0 << 32759 << "";
    }
    void tooManyLinesForOneInvoice() {
        QFETCH(int, language);
        QFETCH(int, noteLines);
        QFETCH(QString, box);
        addNotes(Setup::None);
        Connexio.execute(QString("INSERT INTO ALBARALIN (NUMALB_AL, EMPRESA_AL, LIN_AL, "
                                 "ARTICLE_AL, DESCRIPCIO_AL) WITH RECURSIVE N(I) AS (SELECT 1 "
                                 "UNION ALL SELECT I + 1 FROM N WHERE I < %1) SELECT 15, ?, I, "
                                 "'VAR', 'Ports' FROM N")
                             .arg(noteLines),
                         {kFirm});
        IdiomaActual = language;
        const ConsultaSql selection = SqlSeleccio_Facturacio(InvoicingCustomerC1(), {});
        const QString refusal = AvisMassaLinies_Facturacio(selection);
        IdiomaActual = 0;
        QCOMPARE(refusal, box);
        if (box.isEmpty())
            return;
        // The run itself refuses it on any path, without a notice of its own.
        IdiomaActual = language;
        CaughtNotices notices;
        const ResultatFacturacio direct = Facturar_Facturacio(selection, "7", kDate, {});
        IdiomaActual = 0;
        QCOMPARE(direct.refusat, box);
        QVERIFY(!direct.continuat && !direct.escrita);
        QCOMPARE(notices.count(), 0);
        QCOMPARE(notes(), kNotesBefore);
        QCOMPARE(InvoicingRows(), 0);
        QCOMPARE(CountRows("LOCKS", "1 = 1"), 0);
    }

    // The run's questions, its failure and its heading lines read the same in
    // every language.
    void sameTextsInEveryLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("Spanish") << 1;
        QTest::newRow("English") << 2;
    }
    void sameTextsInEveryLanguage() {
        QFETCH(int, language);
        IdiomaActual = language;
        addNotes(Setup::ClosedNote16);
        AddInvoicingNote(17, "2026-05-09", "C1", 0);
        AddInvoicingLine(17, 1, "A1", "Cargol", 10, 21, 0);
        const Run failure = ::run(SqlSeleccio_Facturacio(InvoicingCustomerC1(), {12, 17}), "7");
        const Run ok = ::run(SqlSeleccio_Facturacio(InvoicingCustomerC1(), {12, 16}), "7", {true});
        IdiomaActual = 0;
        QCOMPARE(failure.failure, QString("1005 - Els Albarans seleccionats no tenen les mateixes "
                                          "condicions d'IVA i RE!!!"));
        QCOMPARE(ok.failure, QString());
        QCOMPARE(failure.asked + ok.asked,
                 (QStringList{"Hi ha Albarans ja Facturats: \r     16\r\r\r          "
                              "Segur que vols Continuar?\r",
                              kPrintQuestion}));
        QCOMPARE(
            rows("SELECT DESCRIPCIO_FL FROM FACTURALIN WHERE LIN_FL IN (1, 4) ORDER BY LIN_FL"),
            (QStringList{"Albarán 12 de 10/05/2026", "Albarán 16 de 13/05/2026"}));
    }

    // A copy keeps every column of the note's line but its order link.
    void copiesEveryColumn() {
        addNotes(Setup::None);
        QCOMPARE(::run(SqlSeleccio_Facturacio(InvoicingCustomerC1(), {12}), "7").failure,
                 QString());
        const QString columns = "ARTICLE_%1, DESCRIPCIO_%1, PREU_UNITARI_%1, UNITATS_%1, "
                                "PORC_IVA_%1, PORC_RE_%1, IMPORT_NET_%1, DTE_%1, PVP_%1, COST_%1, "
                                "PORC_MARGE_%1, MARGE_%1, IMPORT_BRUT_%1";
        QCOMPARE(rows("SELECT " + columns.arg("FL") + " FROM FACTURALIN WHERE LIN_FL = 2"),
                 rows("SELECT " + columns.arg("AL") +
                      " FROM ALBARALIN WHERE NUMALB_AL = 12 AND "
                      "LIN_AL = 1"));
        QCOMPARE(rows("SELECT COST_FL, UNITATS_FL, PREU_UNITARI_FL, PVP_FL, DTE_FL, MARGE_FL, "
                      "PORC_MARGE_FL, IMPORT_BRUT_FL FROM FACTURALIN WHERE LIN_FL = 1"),
                 QStringList{"0|0|0|0|0|0|0|0"});
        // The heading's article is an empty text, not missing.
        QCOMPARE(CountRows("FACTURALIN", "LIN_FL = 1 AND ARTICLE_FL = ''"), 1);
    }

    // Deleting the invoice the run made opens its notes again.
    void deletionOpensTheNotes() {
        addNotes(Setup::None);
        QCOMPARE(::run(SqlSeleccio_Facturacio(InvoicingCustomerC1(), {}), "7").failure, QString());
        invoice_rows::deleteInvoice(7);
        QCOMPARE(InvoicingRows(), 0);
        QCOMPARE(rows("SELECT NUMALB_AC, ESTAT_AC, NUMFAC_AC FROM ALBARACAP ORDER BY NUMALB_AC"),
                 QStringList({"12|0|", "14|0|", "15|0|", "30|0|"}));
    }

    // An empty selection writes no invoice and asks nothing.
    void emptySelection() {
        addNotes(Setup::None);
        FiltresDocument filtres = InvoicingCustomerC1();
        filtres.client = "C7";
        CaughtNotices notices;
        const ConsultaSql selection = SqlSeleccio_Facturacio(filtres, {});
        const Run done = ::run(selection, "7");
        QCOMPARE(done.failure, QString());
        QCOMPARE(done.asked, QStringList());
        QCOMPARE(notices.count(), 0);
        QCOMPARE(InvoicingRows(), 0);
        QCOMPARE(DataMaxima_Facturacio(selection, QDate(2026, 6, 1)), QDate(2026, 6, 1));
    }

    // The proposals: the next number of the firm, the latest note's date.
    void proposals() {
        addNotes(Setup::None);
        QCOMPARE(NumeroRecomanat_Facturacio(), 1);
        for (int n : {1, 2, 4})
            AddInvoice(n);
        AddInvoice(9, 0, "0000000002");
        QCOMPARE(NumeroRecomanat_Facturacio(), 5);
        QCOMPARE(PrimerForat_Factura(), 3);
        QCOMPARE(DataMaxima_Facturacio(SqlSeleccio_Facturacio(InvoicingCustomerC1(), {12, 15})),
                 QDate(2026, 5, 11));
        QCOMPARE(DataMaxima_Facturacio(SqlSeleccio_Facturacio(InvoicingCustomerC1(), {})),
                 QDate(2026, 5, 12));
    }

    // With an article filter the list joins the lines: the derived tables
    // still read each note once.
    void articleFilter() {
        addNotes(Setup::None);
        FiltresDocument filtres = InvoicingCustomerC1();
        filtres.article = "A";
        const ConsultaSql selection = SqlSeleccio_Facturacio(filtres, {12, 14, 15});
        QVERIFY(MateixIVA_Facturacio(selection));
        QCOMPARE(DataMaxima_Facturacio(selection), QDate(2026, 5, 12));
        QCOMPARE(::run(selection, "7").failure, QString());
        QCOMPARE(invoiceLines(7), kSevenLines);
        // Note 15 has no line with an article: the list does not show it.
        QCOMPARE(notes(), QStringList({"12|-1|7|0", "14|-1|7|0", "15|0||-1", "30|0||-1"}));
    }

    void numberText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number"); // -1: error 13, -2: error 6
        QTest::newRow("PROFORMA") << "PROFORMA" << 0;
        QTest::newRow("0012") << "0012" << 12;
        QTest::newRow("blanks around") << " 12 " << 12;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("letters") << "12a" << -1;
        QTest::newRow("decimals") << "12,5" << -1;
        QTest::newRow("beyond 32 bits") << "2147483648" << -2;
    }
    void numberText() {
        QFETCH(QString, text);
        QFETCH(int, number);
        try {
            QCOMPARE(NumeroFactura_Facturacio(text), number);
        } catch (const platform::AppError& error) {
            QVERIFY2(number < 0, qPrintable(error.description()));
            QCOMPARE(error.number(), number == -1 ? 13 : 6);
        }
    }
};

QTEST_MAIN(TestFacturacioRegles)
#include "tst_facturacioregles.moc"
