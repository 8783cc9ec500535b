#include "InvoicingMeasure.h"

#include "BenchData.h"
#include "BenchSupport.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "delivery_notes/rules/LlistaAlbarans.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/rules/M_Facturacio.h"

#include <QScopeGuard>
#include <QSqlQuery>

namespace {

constexpr int kLinesPerNote = 5;
const QString kCustomer = QStringLiteral("B17000001");
// The firm the notes are of: one of its own, so that the run and its reset
// touch none of the filled database's documents.
const QString kFirm = QStringLiteral("02");
// The line VAT % and surcharge % by line number: two footer rows.
constexpr double kVat[] = {21, 21, 10, 21, 10};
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
    Transaccio transaccio;
    Connexio.execute(
        QStringLiteral("INSERT INTO CLIENTS (NIF_CLI, RAO_SOCIAL_CLI, IVA_CLI, RE_CLI) "
                       "VALUES (?, 'Ferreteria Bench SL', -1, -1)"),
        {kCustomer});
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

// The same work done by plain statements: the notes read and each one's
// lock written, their lines read, then the same rows written by prepared
// statements (the header, a heading and five lines per note, two footer rows
// and the header's total), the notes marked invoiced and the flags of the
// chain set, and the locks deleted, in one transaction.
double Plainly(const ConsultaSql& selection) {
    QSqlQuery header = Prepared(QStringLiteral(
        "INSERT INTO FACTURACAP (NUMALB_FC, EMPRESA_FC, EMP_DESC_FC, DATA_FC, CLIENT_FC, "
        "CLIENT_DESC_FC, IVA_FC, RE_FC) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery line = Prepared(QStringLiteral(
        "INSERT INTO FACTURALIN (NUMALB_FL, EMPRESA_FL, LIN_FL, ARTICLE_FL, DESCRIPCIO_FL, "
        "COST_FL, UNITATS_FL, PORC_MARGE_FL, PREU_UNITARI_FL, PORC_IVA_FL, PORC_RE_FL, PVP_FL, "
        "IMPORT_NET_FL, IMPORT_BRUT_FL, MARGE_FL, DTE_FL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?)"));
    QSqlQuery footer = Prepared(QStringLiteral(
        "INSERT INTO FACTURAPEU (NUMALB_FP, EMPRESA_FP, TIPUS_IVA_FP, DESC_IVA_FP, PORC_IVA_FP, "
        "PORC_RE_FP, BASE_FP, IVA_FP, RE_FP, IMPORT_FP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery total =
        Prepared(QStringLiteral("UPDATE FACTURACAP SET IMPORT_FC = ?, PAGAMENT_FC = -1 WHERE "
                                "NUMALB_FC = ? AND EMPRESA_FC = ?"));
    QSqlQuery mark =
        Prepared(QStringLiteral("UPDATE ALBARACAP SET ESTAT_AC = -1, NUMFAC_AC = ?, "
                                "PAGAMENT_AC = 0 WHERE EMPRESA_AC = ? AND CLIENT_AC = ?"));
    QSqlQuery lock = Prepared(QStringLiteral("INSERT INTO LOCKS (DOCUMENT_LCK, EMPRESA_LCK, "
                                             "NUMERO_LCK, EQUIP_LCK) VALUES (?, ?, ?, ?)"));
    QSqlQuery unlock = Prepared(QStringLiteral(
        "DELETE FROM LOCKS WHERE DOCUMENT_LCK = ? AND EMPRESA_LCK = ? AND EQUIP_LCK = ?"));
    const QString kind = QString::fromLatin1(BloqueigAlbara);
    return Milliseconds([&] {
        if (!MainDatabase().transaction())
            Fail(QStringLiteral("The baseline transaction failed."));
        const Rows notes = ReadAll(
            {QStringLiteral("SELECT NUMALB_AC, DATA_AC, CLIENT_AC, CLIENT_DESC_AC, IVA_AC, RE_AC "
                            "FROM (%1) AS SELECCIO ORDER BY NUMALB_AC")
                 .arg(selection.text),
             selection.valors});
        for (const QVector<QVariant>& note : notes)
            Run(lock, {kind, EmpresaActual, note[0].toString(), IdEquip});
        const Rows lines = ReadAll(
            {QStringLiteral("SELECT NUMALB_AL, ARTICLE_AL, DESCRIPCIO_AL, UNITATS_AL, "
                            "PREU_UNITARI_AL, PORC_IVA_AL, PORC_RE_AL, IMPORT_NET_AL FROM "
                            "ALBARALIN WHERE EMPRESA_AL = ? AND NUMALB_AL IN (SELECT NUMALB_AC "
                            "FROM (%1) AS SELECCIO) ORDER BY NUMALB_AL, LIN_AL")
                 .arg(selection.text),
             QVariantList{EmpresaActual} + selection.valors});
        Run(header, {1, EmpresaActual, QStringLiteral("Bench"), QStringLiteral("2026-10-27"),
                     kCustomer, notes[0][3], -1, -1});
        int counter = 1;
        qsizetype next = 0;
        for (const QVector<QVariant>& note : notes) {
            Run(line,
                {1, EmpresaActual, counter++, QStringLiteral(""),
                 QStringLiteral("Albarán %1 de %2").arg(note[0].toInt()).arg(note[1].toString()),
                 0.0, 0.0, 0.0, 0.0, kVat[0], kSurcharge[0], 0.0, 0.0, 0.0, 0.0, 0.0});
            for (; next < lines.size() && lines[next][0] == note[0]; ++next) {
                const QVector<QVariant>& l = lines[next];
                Run(line, {1, EmpresaActual, counter++, l[1], l[2], 0.0, l[3], 0.0, l[4], l[5],
                           l[6], 0.0, l[7], 0.0, 0.0, 0.0});
            }
        }
        for (int k = 0; k < 2; ++k)
            Run(footer,
                {1, EmpresaActual, k ? QStringLiteral("GN") : QStringLiteral("RD"),
                 QStringLiteral("IVA"), k ? 21.0 : 10.0, k ? 5.2 : 1.4, 100.0, 21.0, 5.2, 126.2});
        Run(total, {252.4, 1, EmpresaActual});
        Run(mark, {QStringLiteral("1"), EmpresaActual, kCustomer});
        Run(unlock, {kind, EmpresaActual, IdEquip});
        if (!MainDatabase().commit())
            Fail(QStringLiteral("The baseline commit failed."));
    });
}

} // namespace

Measure MeasureInvoicing(int notes, int* written) {
    const QString firm = std::exchange(EmpresaActual, kFirm);
    const auto back = qScopeGuard([firm] { EmpresaActual = firm; });
    NomEmpresaActual = QStringLiteral("Bench");
    FillNotes(notes);
    const ConsultaSql selection = Selection();
    const Measure measure = Compare(
        QStringLiteral("invoicing run"),
        [&] {
            Reset();
            const double ms = Milliseconds([&] {
                // The dialog looks for notes already closed before it runs.
                if (!AvisAlbaransFacturats_Facturacio(selection).isEmpty())
                    Fail(QStringLiteral("The invoicing run's notes are already closed."));
                const ResultatFacturacio result =
                    Facturar_Facturacio(selection, QStringLiteral("1"), QDate(2026, 10, 27));
                if (!result.escrita)
                    Fail(QStringLiteral("The invoicing run wrote no invoice."));
            });
            *written = RowsWritten();
            return ms;
        },
        [&] {
            Reset();
            const double ms = Plainly(selection);
            if (RowsWritten() != *written)
                Fail(QStringLiteral("The plain statements wrote %1 rows, the run %2.")
                         .arg(RowsWritten())
                         .arg(*written));
            return ms;
        },
        1.5);
    return measure;
}
