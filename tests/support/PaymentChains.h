#pragma once

#include <QDate>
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
// A payment of the document; returns its ID_PAG.
int AddPayment(const QString& kind, int number, double amount,
               const QString& customer = QStringLiteral("C1"), const QString& firm = kChainFirm,
               const QDate& date = QDate(2026, 5, 20));
// The stored payment-carrier flag of a header: -1, 0, or Null when missing.
QVariant StoredFlag(const QString& kind, int number, const QString& firm = kChainFirm);
