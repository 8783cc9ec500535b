/*
 * Writes orders, notes, invoices and payments row by row and reads back their payment flags.
 * WriteChain() turns a short text into calls of the Add functions, and Flagged() answers with the
 * same letters and numbers, so a test can state a chain and its expected flags as two strings. The
 * inserts set only what they are given: a payment does not set its document's flag, and a link
 * does not create the order or invoice it names.
 */
#include "support/PaymentChains.h"

#include "core/Principal.h"
#include "payments/rules/M_Pagaments.h"

#include <QRegularExpression>
#include <QTest>

void AddOrder(int number, int flag, const QString& firm, const QString& customer,
              const QVariant& total, const QDate& date) {
    Connexio.execute(
        "INSERT INTO COMANDACAP (NUMALB_CC, EMPRESA_CC, DATA_CC, CLIENT_CC, "
        "CLIENT_DESC_CC, IMPORT_CC, PAGAMENT_CC) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {number, firm, date.toString(Qt::ISODate), customer, "Nom de " + customer, total, flag});
}

void AddNote(int number, int flag, const QString& invoice, const QString& firm,
             const QString& customer, const QVariant& total, const QDate& date) {
    Connexio.execute("INSERT INTO ALBARACAP (NUMALB_AC, EMPRESA_AC, DATA_AC, CLIENT_AC, "
                     "CLIENT_DESC_AC, IMPORT_AC, NUMFAC_AC, PAGAMENT_AC) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {number, firm, date.toString(Qt::ISODate), customer, "Nom de " + customer,
                      total, invoice, flag});
}

void AddInvoice(int number, int flag, const QString& firm, const QString& customer,
                const QVariant& total, const QDate& date) {
    Connexio.execute(
        "INSERT INTO FACTURACAP (NUMALB_FC, EMPRESA_FC, DATA_FC, CLIENT_FC, "
        "CLIENT_DESC_FC, IMPORT_FC, PAGAMENT_FC) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {number, firm, date.toString(Qt::ISODate), customer, "Nom de " + customer, total, flag});
}

void AddNoteLine(int note, int order, const QString& firm) {
    const int line = Connexio
                         .scalar("SELECT COALESCE(MAX(LIN_AL), 0) + 1 FROM ALBARALIN WHERE "
                                 "NUMALB_AL = ? AND EMPRESA_AL = ?",
                                 {note, firm})
                         .toInt();
    Connexio.execute("INSERT INTO ALBARALIN (NUMALB_AL, EMPRESA_AL, LIN_AL, ARTICLE_AL, "
                     "COMANDA_AL, COMANDA_LIN_AL) VALUES (?, ?, ?, 'VAR', ?, ?)",
                     {note, firm, line, order, order ? 1 : 0});
}

int AddPayment(const QString& kind, int number, double amount, const QString& customer,
               const QString& firm, const QDate& date, const QString& form) {
    Connexio.execute("INSERT INTO PAGAMENTS (DOCUMENT_PAG, NUMALB_PAG, EMPRESA_PAG, CLIENT_PAG, "
                     "PAGAMENT_PAG, DATA_PAG, IMPORT_PAG) VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {kind, number, firm, customer, form, date.toString(Qt::ISODate), amount});
    // The highest id is the new row's as long as ids grow with each insert and nothing else adds
    // payments in between.
    return Connexio.scalar("SELECT MAX(ID_PAG) FROM PAGAMENTS").toInt();
}

void AddPaymentsOfMay() {
    Connexio.execute("INSERT INTO FORMES_PAGAMENT (ID_FP, DESCRIPCIO_FP) VALUES "
                     "('EF', 'Efectiu'), ('TR', 'Transferència'), ('T2', 'Transferència')");
    // Dates run in another order than the inserts: sorted by date, May reads note 4, invoice 6,
    // invoice 3, order 5. The last two payments fall outside the month or the firm, and their 1000
    // and 2000 would stand out in any total that let them in.
    AddPayment("F", 3, 10, "C1", kChainFirm, QDate(2026, 5, 20), "EF");
    AddPayment("A", 4, 5.25, "C1", kChainFirm, QDate(2026, 5, 2), "EF");
    AddPayment("P", 5, 20, "C2", kChainFirm, QDate(2026, 5, 30), "TR");
    AddPayment("F", 6, 30.5, "C1", kChainFirm, QDate(2026, 5, 10), "T2");
    AddPayment("F", 7, 1000, "C1", kChainFirm, QDate(2026, 4, 30), "EF");
    AddPayment("F", 8, 2000, "C1", "0000000002", QDate(2026, 5, 20), "EF");
}

ConsultaSql PaymentsList(const QDate& from, const QDate& to, const QString& customer) {
    // The inner join drops a payment whose form is not in FORMES_PAGAMENT, while the left join
    // keeps one whose customer is not in CLIENTS, with a Null name. The values are bound by
    // position, so they must stay in the order of the question marks.
    ConsultaSql query{"SELECT ID_PAG, DOCUMENT_PAG, NUMALB_PAG, EMPRESA_PAG, CLIENT_PAG, "
                      "RAO_SOCIAL_CLI, DATA_PAG, PAGAMENT_PAG, DESCRIPCIO_FP, IMPORT_PAG "
                      "FROM (FORMES_PAGAMENT INNER JOIN PAGAMENTS "
                      "ON FORMES_PAGAMENT.ID_FP = PAGAMENTS.PAGAMENT_PAG) "
                      "LEFT JOIN CLIENTS ON PAGAMENTS.CLIENT_PAG = CLIENTS.NIF_CLI "
                      "WHERE EMPRESA_PAG = ? AND DATA_PAG BETWEEN ? AND ?",
                      {EmpresaActual, from.toString(Qt::ISODate), to.toString(Qt::ISODate)}};
    if (!customer.isEmpty()) {
        query.text += " AND CLIENT_PAG = ?";
        query.valors << customer;
    }
    // The id settles the order of payments made on the same day.
    query.text += " ORDER BY DATA_PAG, ID_PAG";
    return query;
}

QVariant StoredFlag(const QString& kind, int number, const QString& firm) {
    const TipusDocument* t = TipusPagament_Document(kind);
    return Connexio.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
                               .arg(t->cap("PAGAMENT"), QString::fromLatin1(t->capcalera),
                                    t->cap("NUMALB"), t->cap("EMPRESA")),
                           {number, firm});
}

void WriteChain(const QString& chain) {
    // The marks must come in this order. "A10*<5<6>3$!" reads as note 10, flag set, serving orders
    // 5 and 6, on invoice 3, with a payment and the outside date.
    static const QRegularExpression word(R"(^([PAF])(\d+)(\*?)((?:<\d+)*)(?:>(\d+))?(\$?)(!?)$)");
    for (const QString& text : chain.split(' ', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = word.match(text);
        // A word that does not match fails the test and ends the function here; the documents of
        // the words before it stay written.
        QVERIFY2(m.hasMatch(), qPrintable(text));
        const QString kind = m.captured(1);
        const int number = m.captured(2).toInt();
        const int flag = m.captured(3).isEmpty() ? 0 : -1;
        const QDate date = m.captured(7).isEmpty() ? QDate(2026, 5, 14) : kOutsideDate;
        if (kind == "P")
            AddOrder(number, flag, kChainFirm, "C1", 100.0, date);
        else if (kind == "A")
            AddNote(number, flag, m.captured(5), kChainFirm, "C1", 100.0, date);
        else
            AddInvoice(number, flag, kChainFirm, "C1", 100.0, date);
        for (const QString& order : m.captured(4).split('<', Qt::SkipEmptyParts))
            AddNoteLine(number, order.toInt());
        // The payment is of 10 and keeps AddPayment()'s default date, even when "!" moves the
        // document to kOutsideDate.
        if (!m.captured(6).isEmpty())
            AddPayment(kind, number, 10);
    }
}

// Kinds follow the order of TipusPagaments(), and numbers ascend within a kind, so the text can be
// compared whole. With no flag set it is empty.
QString Flagged() {
    QStringList flagged;
    for (const TipusDocument* t : TipusPagaments())
        for (const QVariantList& row : Connexio.selectRows(
                 QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = -1 ORDER BY %1")
                     .arg(t->cap("NUMALB"), QString::fromLatin1(t->capcalera), t->cap("EMPRESA"),
                          t->cap("PAGAMENT")),
                 {kChainFirm}))
            flagged << QString::fromLatin1(t->pagament) + row.at(0).toString();
    return flagged.join(' ');
}

void RefuseNoteFlagWrites() {
    // The trigger fires on any UPDATE that names PAGAMENT_AC, even with an unchanged value.
    // Inserts pass, so AddNote() can still write flagged notes afterwards.
    if (Connexio.engine() == platform::Connection::Engine::SQLite) {
        Connexio.execute("CREATE TRIGGER REFUSE_FLAG BEFORE UPDATE OF PAGAMENT_AC ON ALBARACAP "
                         "BEGIN SELECT RAISE(ABORT, 'flag refused'); END");
        return;
    }
    // PostgreSQL takes no statements in the trigger itself, so the function it calls has to exist
    // first.
    Connexio.execute("CREATE FUNCTION refuse_flag() RETURNS trigger AS $$ BEGIN "
                     "RAISE EXCEPTION 'flag refused'; END $$ LANGUAGE plpgsql");
    Connexio.execute("CREATE TRIGGER REFUSE_FLAG BEFORE UPDATE OF PAGAMENT_AC ON ALBARACAP "
                     "FOR EACH ROW EXECUTE FUNCTION refuse_flag()");
}
