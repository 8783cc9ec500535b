#include "support/PaymentChains.h"

#include "core/Principal.h"
#include "payments/M_Pagaments.h"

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
               const QString& firm, const QDate& date) {
    Connexio.execute("INSERT INTO PAGAMENTS (DOCUMENT_PAG, NUMALB_PAG, EMPRESA_PAG, CLIENT_PAG, "
                     "PAGAMENT_PAG, DATA_PAG, IMPORT_PAG) VALUES (?, ?, ?, ?, 'EF', ?, ?)",
                     {kind, number, firm, customer, date.toString(Qt::ISODate), amount});
    return Connexio.scalar("SELECT MAX(ID_PAG) FROM PAGAMENTS").toInt();
}

QVariant StoredFlag(const QString& kind, int number, const QString& firm) {
    const TipusPagament* t = TipusPagament_Document(kind);
    return Connexio.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
                               .arg(QString::fromLatin1(t->flag), QString::fromLatin1(t->capcalera),
                                    QString::fromLatin1(t->numero),
                                    QString::fromLatin1(t->empresa)),
                           {number, firm});
}
