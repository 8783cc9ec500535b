/*
 * Times the invoicing of a customer's delivery notes into one invoice and compares it with
 * Plainly, which writes the same rows with prepared statements. MeasureInvoicing switches to a
 * firm of its own, has FillNotes create the notes once, and then lets Compare run both sides on
 * the same selection. Each side starts from Reset, outside its time, because a run leaves the
 * notes invoiced. RowsWritten and Written then read the result back, and the plain side fails
 * unless its counts and values equal those of the run, so the two times stand for equal work.
 */
#include "InvoicingMeasure.h"

#include "BenchData.h"
#include "BenchSupport.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "delivery_notes/rules/LlistaAlbarans.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/rules/M_Facturacio.h"
#include "platform/format.h"

#include <QDate>
#include <QScopeGuard>
#include <QSqlQuery>
#include <algorithm>
#include <tuple>

namespace {

// Also the length of kVat and kSurcharge, which FillNotes indexes by line: a higher number needs
// more entries in both.
constexpr int kLinesPerNote = 5;
const QString kCustomer = QStringLiteral("B17000001");
// The firm the notes are of: one of its own, so that the run and its reset
// touch none of the filled database's documents.
const QString kFirm = QStringLiteral("02");
// The line VAT % and surcharge % by line number: two footer rows.
constexpr double kVat[] = {21, 21, 10, 21, 10};
// Paired with kVat by position, so 21 goes with 5.2 and 10 with 1.4.
constexpr double kSurcharge[] = {5.2, 5.2, 1.4, 5.2, 1.4};

double Net(int note, int line) {
    return 10 + (note * kLinesPerNote + line) % 97;
}

void FillNotes(int notes) {
    // A kept database has them from its first run.
    if (Connexio
            .scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTS WHERE NIF_CLI = ?"), {kCustomer})
            .toInt() > 0)
        return;
    // The customer is the mark the check above looks for, so it is written in the same transaction
    // as the notes and lines: once it is found, they are there too. A kept database keeps the
    // number of notes of its first run, whatever notes says now.
    Transaccio transaccio;
    Connexio.execute(
        QStringLiteral("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, IVA_CLI, RE_CLI) "
                       "VALUES (?, 'Ferreteria Bench SL', -1, -1)"),
        {kCustomer});
    // The days go round every 300 notes, and the last of them is the very day the invoice is
    // dated, so no note is later than its invoice. The payment flag is -1 although no payment is
    // written, which Plainly checks.
    InsertRows(QStringLiteral("ALBARACAP"),
               {QStringLiteral("NUMALB_AC"), QStringLiteral("EMPRESA_AC"),
                QStringLiteral("DATA_AC"), QStringLiteral("CLIENT_AC"),
                QStringLiteral("CLIENT_DESC_AC"), QStringLiteral("IVA_AC"), QStringLiteral("RE_AC"),
                QStringLiteral("PAGAMENT_AC")},
               notes, [](int i) {
                   return QVariantList{i + 1,
                                       EmpresaActual,
                                       QDate(2026, 1, 1).addDays(i % 300).toString(Qt::ISODate),
                                       kCustomer,
                                       QStringLiteral("Ferreteria Bench SL"),
                                       -1,
                                       -1,
                                       -1};
               });
    InsertRows(QStringLiteral("ALBARALIN"),
               {QStringLiteral("NUMALB_AL"), QStringLiteral("EMPRESA_AL"), QStringLiteral("LIN_AL"),
                QStringLiteral("ARTICLE_AL"), QStringLiteral("DESCRIPCIO_AL"),
                QStringLiteral("UNITATS_AL"), QStringLiteral("PREU_UNITARI_AL"),
                QStringLiteral("PORC_IVA_AL"), QStringLiteral("PORC_RE_AL"),
                QStringLiteral("IMPORT_NET_AL")},
               notes * kLinesPerNote, [](int i) {
                   // Row 13 is the fourth line of note number 3: 13 / 5 = 2 and 13 % 5 = 3, both
                   // counted from 0. Two units at half of Net bring the line back to its net
                   // amount, 2 x 11.5 = 23.
                   const int note = i / kLinesPerNote;
                   const int line = i % kLinesPerNote;
                   return QVariantList{note + 1,
                                       EmpresaActual,
                                       line + 1,
                                       BenchArticleCode(i),
                                       BenchArticleDescription(i),
                                       2.0,
                                       Net(note, line) / 2,
                                       kVat[line],
                                       kSurcharge[line],
                                       Net(note, line)};
               });
    transaccio.commit();
    AnalyseTables();
}

// The customer's notes as the delivery-note list shows them when the search
// window names the customer and no row is selected.
ConsultaSql Selection() {
    FiltresDocument filtres;
    filtres.ambClient = true;
    filtres.client = kCustomer;
    return SqlSeleccio_Facturacio(filtres, {});
}

// What the run wrote, as one text: the rows of the firm's invoice tables and
// the notes' state, every column, in key order.
QString Written() {
    // The keys in ORDER BY make the text independent of the order in which the rows were written.
    // SELECT * takes in columns that Plainly does not set, so a value the run puts there shows up
    // as a difference.
    QString text;
    for (const auto& [table, firm, order] :
         {std::tuple{"FACTURACAP", "EMPRESA_FC", "NUMALB_FC"},
          std::tuple{"FACTURALIN", "EMPRESA_FL", "NUMALB_FL, LIN_FL"},
          std::tuple{"FACTURAPEU", "EMPRESA_FP", "NUMALB_FP, PORC_IVA_FP"}}) {
        for (const QVariantList& row :
             Connexio.selectRows(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3")
                                     .arg(QString::fromLatin1(table), QString::fromLatin1(firm),
                                          QString::fromLatin1(order)),
                                 {kFirm}))
            for (const QVariant& value : row)
                text += value.toString() + QLatin1Char('|');
        text += QLatin1Char('\n');
    }
    // Of the notes only the number and the three columns that Reset restores are read, the same
    // three that Plainly updates.
    for (const QVariantList& row :
         Connexio.selectRows(QStringLiteral("SELECT NUMALB_AC, ESTAT_AC, NUMFAC_AC, PAGAMENT_AC "
                                            "FROM ALBARACAP WHERE EMPRESA_AC = ? ORDER BY "
                                            "NUMALB_AC"),
                             {kFirm}))
        for (const QVariant& value : row)
            text += value.toString() + QLatin1Char('|');
    return text;
}

// With five lines to a note, n notes give 1 header, 6n lines with the headings, 2 footer rows and
// n marked notes: 703 for 100 notes. The '1' is the invoice number that both sides write.
int RowsWritten() {
    const auto count = [](const char* table, const char* firm) {
        return Connexio
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                        .arg(QString::fromLatin1(table), QString::fromLatin1(firm)),
                    {kFirm})
            .toInt();
    };
    return count("FACTURACAP", "EMPRESA_FC") + count("FACTURALIN", "EMPRESA_FL") +
           count("FACTURAPEU", "EMPRESA_FP") +
           Connexio
               .scalar(QStringLiteral("SELECT COUNT(*) FROM ALBARACAP WHERE EMPRESA_AC = ? AND "
                                      "NUMFAC_AC = '1'"),
                       {kFirm})
               .toInt();
}

// The notes as they were before any run: open, not invoiced, carrying their
// payments; no invoice.
void Reset() {
    // Lines and footer rows go before the header whose number they carry. The flag is set back to
    // -1 because invoicing moves it from the notes to the invoice; without this update the next
    // run would find its notes already closed and fail.
    Transaccio transaccio;
    for (const auto& [table, firm] :
         {std::pair{"FACTURALIN", "EMPRESA_FL"}, std::pair{"FACTURAPEU", "EMPRESA_FP"},
          std::pair{"FACTURACAP", "EMPRESA_FC"}})
        Connexio.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                             .arg(QString::fromLatin1(table), QString::fromLatin1(firm)),
                         {kFirm});
    Connexio.execute(QStringLiteral("UPDATE ALBARACAP SET ESTAT_AC = 0, NUMFAC_AC = '', "
                                    "PAGAMENT_AC = -1 WHERE EMPRESA_AC = ?"),
                     {kFirm});
    transaccio.commit();
}

// The columns of a line the invoice copies.
const QString kCopied = QStringLiteral(
    "ARTICLE_%1, DESCRIPCIO_%1, COST_%1, UNITATS_%1, PORC_MARGE_%1, PREU_UNITARI_%1, "
    "PORC_IVA_%1, PORC_RE_%1, PVP_%1, IMPORT_NET_%1, IMPORT_BRUT_%1, MARGE_%1, DTE_%1");
// Positions in a line read: the note, its order, then the copied columns.
enum { LNote, LOrder, LFirst, LVat = LFirst + 6, LSurcharge, LNet = LFirst + 9 };

// A footer row: the VAT type of the percentage, and the lines' base.
struct Footer {
    double vat = 0;
    // The sum of the net amounts of the copied lines with this percentage.
    double base = 0;
};

// The same work done by plain statements, the fastest honest way: the notes
// read and each one's lock written, their lines read with their orders and
// the notes' payments (what the flags of the chain depend on), the VAT types
// read; then the same rows written by prepared statements (the header, a
// heading and the copied lines per note, the footer rows from the lines'
// groups and the header's total and flag), the notes marked invoiced, their
// flags cleared, and the locks deleted, in one transaction.
double Plainly(const ConsultaSql& selection) {
    // The statements are prepared before the clock starts, so only running them counts. The total
    // and the payment flag are left out here, as they are known only once the lines have been
    // added up.
    QSqlQuery header = Prepared(QStringLiteral(
        "INSERT INTO FACTURACAP (NUMALB_FC, EMPRESA_FC, EMP_DESC_FC, DATA_FC, CLIENT_FC, "
        "CLIENT_DESC_FC, IVA_FC, RE_FC) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // Three leading values and the 13 of kCopied make the 16 placeholders. arg() replaces each %1
    // in kCopied, which gives the same columns with the ending FL here and AL when they are read.
    QSqlQuery line = Prepared(
        QStringLiteral("INSERT INTO FACTURALIN (NUMALB_FL, EMPRESA_FL, LIN_FL, %1, COPIADA_FL) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, -1)")
            .arg(kCopied.arg(QStringLiteral("FL"))));
    QSqlQuery footer = Prepared(QStringLiteral(
        "INSERT INTO FACTURAPEU (NUMALB_FP, EMPRESA_FP, TIPUS_IVA_FP, DESC_IVA_FP, PORC_IVA_FP, "
        "PORC_RE_FP, BASE_FP, IVA_FP, RE_FP, IMPORT_FP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery total =
        Prepared(QStringLiteral("UPDATE FACTURACAP SET IMPORT_FC = ?, PAGAMENT_FC = -1 WHERE "
                                "NUMALB_FC = ? AND EMPRESA_FC = ?"));
    // One statement for the whole firm and customer, which is enough because FillNotes gives the
    // firm no other customer's notes.
    QSqlQuery mark =
        Prepared(QStringLiteral("UPDATE ALBARACAP SET ESTAT_AC = -1, NUMFAC_AC = ?, "
                                "PAGAMENT_AC = 0 WHERE EMPRESA_AC = ? AND CLIENT_AC = ?"));
    QSqlQuery lock = Prepared(QStringLiteral("INSERT INTO LOCKS (DOCUMENT_LCK, EMPRESA_LCK, "
                                             "NUMERO_LCK, EQUIP_LCK) VALUES (?, ?, ?, ?)"));
    QSqlQuery unlock = Prepared(QStringLiteral(
        "DELETE FROM LOCKS WHERE DOCUMENT_LCK = ? AND EMPRESA_LCK = ? AND EQUIP_LCK = ?"));
    const QString kind = QString::fromLatin1(BloqueigAlbara);
    const QString dateFormat = platform::shortDateFormat();
    return Milliseconds([&] {
        if (!MainDatabase().transaction())
            Fail(QStringLiteral("The baseline transaction failed."));
        // The selection is nested as a subquery, so its own values follow in their own order.
        // Sorting by number matters: the loop below walks notes and lines side by side.
        const Rows notes = ReadAll(
            {QStringLiteral("SELECT NUMALB_AC, DATA_AC, CLIENT_AC, CLIENT_DESC_AC, IVA_AC, RE_AC "
                            "FROM (%1) AS SELECCIO ORDER BY NUMALB_AC")
                 .arg(selection.text),
             selection.valors});
        for (const QVector<QVariant>& note : notes)
            Run(lock, {kind, EmpresaActual, note[0].toString(), IdEquip});
        // The firm comes before the selection's values because its placeholder stands first in the
        // text. The order by note and line has to match that of the notes.
        const Rows lines = ReadAll(
            {QStringLiteral("SELECT NUMALB_AL, COMANDA_AL, %1 FROM ALBARALIN WHERE EMPRESA_AL = ? "
                            "AND NUMALB_AL IN (SELECT NUMALB_AC FROM (%2) AS SELECCIO) ORDER BY "
                            "NUMALB_AL, LIN_AL")
                 .arg(kCopied.arg(QStringLiteral("AL")), selection.text),
             QVariantList{EmpresaActual} + selection.valors});
        const Rows paid = ReadAll(
            {QStringLiteral("SELECT DISTINCT NUMALB_PAG FROM PAGAMENTS WHERE DOCUMENT_PAG = 'A' "
                            "AND EMPRESA_PAG = ? AND NUMALB_PAG IN (SELECT NUMALB_AC FROM (%1) AS "
                            "SELECCIO)")
                 .arg(selection.text),
             QVariantList{EmpresaActual} + selection.valors});
        // Payments and orders would need further updates that are not made here, so notes that
        // have them stop the measurement instead of giving a time for less work.
        if (!paid.isEmpty() || std::any_of(lines.cbegin(), lines.cend(),
                                           [](const auto& l) { return l[LOrder].toInt() != 0; }))
            Fail(QStringLiteral("The baseline's notes have payments or orders."));
        const Rows types = ReadAll({QStringLiteral("SELECT PORC_IVA, CODI_IVA, DESC_IVA, RE_IVA "
                                                   "FROM IVAS"),
                                    {}});
        // Customer name and flags come from the first note, so there must be at least one. Number
        // and date have to be those given to Facturar_Facturacio, or the comparison of the written
        // values fails.
        Run(header, {1, EmpresaActual, NomEmpresaActual, QStringLiteral("2026-10-27"), kCustomer,
                     notes[0][3], ValorNoNul(notes[0][4], 0), ValorNoNul(notes[0][5], 0)});
        // Numbers headings and copied lines in one sequence over the whole invoice: the first note
        // takes 1 for its heading and 2 to 6 for its lines, the second starts at 7.
        int counter = 1;
        // The first line not yet copied. It only moves forward, so the lines are passed once for
        // all the notes together.
        qsizetype next = 0;
        QVector<Footer> footers;
        const bool charged = ValorNoNul(notes[0][5], 0).toInt() != 0;
        for (const QVector<QVariant>& note : notes) {
            if (next == lines.size() || lines[next][LNote] != note[0])
                continue; // a note without lines has no heading
            // The heading takes its VAT and surcharge percentages from the note's first line; its
            // amounts are zero, so it adds nothing to a footer.
            const QVector<QVariant>& first = lines[next];
            Run(line,
                {1, EmpresaActual, counter++, QStringLiteral(""),
                 QStringLiteral("Albarán %1 de %2")
                     .arg(note[0].toInt())
                     .arg(QDate::fromString(note[1].toString().left(10), Qt::ISODate)
                              .toString(dateFormat)),
                 0.0, 0.0, 0.0, 0.0, first[LVat], first[LSurcharge], 0.0, 0.0, 0.0, 0.0, 0.0});
            for (; next < lines.size() && lines[next][LNote] == note[0]; ++next) {
                const QVector<QVariant>& l = lines[next];
                // mid(LFirst) drops the note and its order, which leaves the 13 copied values in
                // the order of the insert.
                QVariantList values{1, EmpresaActual, counter++};
                values.append(l.mid(LFirst));
                Run(line, values);
                const double vat = l[LVat].toDouble();
                // Grouped by the percentage alone. Comparing doubles for equality works because
                // equal percentages come from the same column unchanged. The nets 10 to 14 of the
                // first note give a base of 34 at 21 % and 26 at 10 %.
                auto same = std::find_if(footers.begin(), footers.end(),
                                         [vat](const Footer& f) { return f.vat == vat; });
                if (same == footers.end())
                    footers.append({vat, l[LNet].toDouble()});
                else
                    same->base += l[LNet].toDouble();
            }
        }
        double sum = 0;
        for (const Footer& f : footers) {
            // Code, description and surcharge come from the VAT type with this percentage, not
            // from the lines. A percentage without a type fails, as its footer row could not be
            // filled.
            const auto type = std::find_if(types.cbegin(), types.cend(),
                                           [&](const auto& t) { return t[0].toDouble() == f.vat; });
            if (type == types.cend())
                Fail(QStringLiteral("The baseline found no VAT type of %1 %.").arg(f.vat));
            // The surcharge applies only if the first note carries the flag, the same one written
            // to the header.
            const double surcharge = charged ? (*type)[3].toDouble() : 0.0;
            // Each footer row's taxes are rounded before they are added, so the invoice total is
            // the sum of the stored amounts. Bases of 34 and 26 give 7.14 and 2.60 of VAT.
            const double vat = Arrodonir(f.base * f.vat / 100, 2);
            const double re = Arrodonir(f.base * surcharge / 100, 2);
            Run(footer, {1, EmpresaActual, (*type)[1], (*type)[2], f.vat, surcharge, f.base, vat,
                         re, f.base + vat + re});
            sum += f.base + vat + re;
        }
        // The sum is rounded once more, since adding doubles can leave a trace beyond the second
        // decimal. The same statement sets the invoice's payment flag.
        Run(total, {Arrodonir(sum, 2), 1, EmpresaActual});
        Run(mark, {QStringLiteral("1"), EmpresaActual, kCustomer});
        // Removes in one statement the locks written one by one above, picked out by kind, firm
        // and IdEquip.
        Run(unlock, {kind, EmpresaActual, IdEquip});
        if (!MainDatabase().commit())
            Fail(QStringLiteral("The baseline commit failed."));
    });
}

} // namespace

Measure MeasureInvoicing(int notes, int* written) {
    // FillNotes, Plainly and the invoicing rules work on the firm in EmpresaActual, so it is
    // switched before any of them runs. The guard puts the old firm back however the function is
    // left.
    const QString firm = std::exchange(EmpresaActual, kFirm);
    const auto back = qScopeGuard([firm] { EmpresaActual = firm; });
    // Plainly writes this name into the invoice header, where it has to equal the one the run
    // writes.
    NomEmpresaActual = QStringLiteral("Bench");
    FillNotes(notes);
    const ConsultaSql selection = Selection();
    QString wrote;
    // The run has to go first: the plain side checks itself against the count and the text that
    // the run leaves in written and wrote. The caller must pass a valid pointer for written.
    const Measure measure = Compare(
        QStringLiteral("invoicing run"),
        [&] {
            Reset();
            // The check for closed notes is inside the time because a user waits for it as well.
            const double ms = Milliseconds([&] {
                // The dialog looks for notes already closed before it runs.
                if (!AvisAlbaransFacturats_Facturacio(selection).isEmpty())
                    Fail(QStringLiteral("The invoicing run's notes are already closed."));
                const ResultatFacturacio result =
                    Facturar_Facturacio(selection, QStringLiteral("1"), QDate(2026, 10, 27), {});
                if (!result.escrita)
                    Fail(QStringLiteral("The invoicing run wrote no invoice."));
            });
            *written = RowsWritten();
            // Read back after the clock has stopped, so that checking the result costs neither
            // side any time.
            wrote = Written();
            return ms;
        },
        [&] {
            Reset();
            const double ms = Plainly(selection);
            if (RowsWritten() != *written)
                Fail(QStringLiteral("The plain statements wrote %1 rows, the run %2.")
                         .arg(RowsWritten())
                         .arg(*written));
            if (Written() != wrote)
                Fail(QStringLiteral("The plain statements wrote other values than the run."));
            return ms;
        },
        1.5);
    return measure;
}
