#pragma once

#include "sales_lines/rules/DocumentVenda.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// A document kind as its deletion from its list is tested: one document of
// that number written whole for a firm, the rows that link to it or must be
// told apart from it, and its deletion as its list runs it (question, lock,
// refusal, boxes) for the current firm.
struct DeletionKind {
    const TaulesDocument* tables = nullptr;
    const char* lockKind = nullptr;
    const char* paymentKind = nullptr; // none for a kind without payments
    int number = 0;
    QVariant key;  // the number as the header stores it
    int lines = 0; // the lines and footer rows write() gives the document
    int footers = 0;
    std::function<void(const QString& firm)> write;
    std::function<void()> addLinks;
    // The linked rows as they stand, as linksKept before the deletion and
    // linksAfter once the document is gone.
    std::function<QStringList()> links;
    QStringList linksKept;
    QStringList linksAfter;
    std::function<bool()> erase;
};

// "delivery note", "order", "invoice", "quote", "purchase note".
const DeletionKind& DeletionKindNamed(const QString& name);
