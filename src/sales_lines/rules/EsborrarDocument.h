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
        // Any other failure: rolled back, the document stays whole.
        Fallat,
    };
    Resultat resultat;
    std::optional<platform::AppError> bloqueig;
    QString refus;
};

// The document's edit lock of the tables' kind is taken for the deletion and
// released before returning; under it refusat, when given, may refuse with its
// reason, then esborrar (by default the footer, the lines and the header) runs
// in one transaction. Stock and movements are left to esborrar.
EsborramentDocument EsborrarBloquejat_Document(const TaulesDocument& t, const QVariant& numero,
                                               const QString& empresa,
                                               const std::function<void()>& esborrar = {},
                                               const std::function<QString()>& refusat = {});
