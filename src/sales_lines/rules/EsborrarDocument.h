#pragma once

// A whole document's deletion from its list, as a rule: under the document's
// edit lock, refused while the document is open anywhere or when the kind
// gives a reason, otherwise deleted in one transaction. The question before
// it and the boxes after it are the window's (sales_lines/EsborrarDocument.h).

#include "platform/error.h"
#include "sales_lines/rules/DocumentVenda.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

struct EsborramentDocument {
    enum class Resultat {
        Esborrat,
        // Open for editing here or on another workstation: bloqueig holds the
        // lock's refusal as raised.
        Obert,
        // refusat gave its reason, in refus (payments).
        Refusat,
        // Any other failure: rolled back with the lock, the document stays
        // whole; fallada holds the failure.
        Fallat,
    };
    Resultat resultat;
    std::optional<platform::AppError> bloqueig;
    QString refus;
    std::optional<platform::AppError> fallada;
};

// The document's edit lock of the tables' kind is taken for the deletion, in
// its transaction, and released with it however it ends; under it refusat,
// when given, may refuse with its reason, then esborrar (by default the
// footer, the lines and the header) runs in the same transaction. Stock and
// movements are left to esborrar.
EsborramentDocument EsborrarBloquejat_Document(const TaulesDocument& t, const QVariant& numero,
                                               const QString& empresa,
                                               const std::function<void()>& esborrar = {},
                                               const std::function<QString()>& refusat = {});
