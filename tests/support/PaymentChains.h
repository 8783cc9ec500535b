#pragma once

#include "core/Consultes.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

// Documents of a payment chain written straight into the main database, for
// the firm kChainFirm unless another is given: orders, delivery notes whose
// lines serve orders, invoices that took notes, and payments against them.
inline const QString kChainFirm = QStringLiteral("0000000001");

// A header with its payment-carrier flag (-1 or 0), customer code and name,
// date and total (Null for none).
void AddOrder(int number, int flag = 0, const QString& firm = kChainFirm,
              const QString& customer = QStringLiteral("C1"),
              const QVariant& total = QVariant(100.0), const QDate& date = QDate(2026, 5, 14));
void AddNote(int number, int flag = 0, const QString& invoice = {},
             const QString& firm = kChainFirm, const QString& customer = QStringLiteral("C1"),
             const QVariant& total = QVariant(100.0), const QDate& date = QDate(2026, 5, 14));
void AddInvoice(int number, int flag = 0, const QString& firm = kChainFirm,
                const QString& customer = QStringLiteral("C1"),
                const QVariant& total = QVariant(100.0), const QDate& date = QDate(2026, 5, 14));
// A delivery-note line serving the order (0: a line typed into the note).
void AddNoteLine(int note, int order, const QString& firm = kChainFirm);
// A payment of the document in that payment form; returns its ID_PAG.
int AddPayment(const QString& kind, int number, double amount,
               const QString& customer = QStringLiteral("C1"), const QString& firm = kChainFirm,
               const QDate& date = QDate(2026, 5, 20), const QString& form = QStringLiteral("EF"));
// Payments of May 2026 in three forms, two of them sharing one description
// ("Efectiu" 15.25 for C1, "Transferència" 20 for C2 and 30.5 for C1), one of
// April and one of another firm.
void AddPaymentsOfMay();
// The payments list's query over the current firm's payments dated from one
// day to another (both included), of one customer when one is given.
ConsultaSql PaymentsList(const QDate& from, const QDate& to, const QString& customer = {});
// The stored payment-carrier flag of a header: -1, 0, or Null when missing.
QVariant StoredFlag(const QString& kind, int number, const QString& firm = kChainFirm);

// A day outside the selections the tests make, before every other date.
inline const QDate kOutsideDate{2025, 1, 2};

// A chain written from a short text, one document per word, all of the
// customer C1 and dated 14 May 2026:
//   P5      order 5            A10<5<6  note 10 serving orders 5 and 6
//   A10>3   note 10 invoiced on invoice 3
//   a "*" after the number sets the flag, a "$" after the links adds a
//   payment, and a final "!" dates the document kOutsideDate instead.
void WriteChain(const QString& chain);
// The documents of kChainFirm whose flag is set: "P5 A10".
QString Flagged();
// A trigger that refuses every change of the note headers' flag.
void RefuseNoteFlagWrites();
