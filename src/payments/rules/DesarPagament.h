#pragma once

// A payment written from the payments window (core/DesarFila.h: the window
// hands the row it changed), with its chain's flags in one transaction.

#include "platform/db.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// A payment's own fields, as the user gives them: its payment form (a code),
// its date (ISO text) and its amount; a null value is a field left empty.
struct DadesPagament {
    QVariant forma;
    QVariant data;
    QVariant import;
};
// Why those fields make no payment: the column at fault (PAGAMENT_PAG,
// DATA_PAG, IMPORT_PAG) and one line in the interface language.
struct RefusPagament {
    QString camp;
    QString text;
};
// A payment names its form, has a valid date and an amount that, rounded to
// cents, is not 0; none when the fields make one.
std::optional<RefusPagament> Refusar_Pagament(const DadesPagament& dades);

// Writes a payment of the document as the payments window hands it: a new
// row of PAGAMENTS (of that customer), or one named by its ID_PAG as read,
// with the columns the user changed as typed (PAGAMENT_PAG, DATA_PAG,
// IMPORT_PAG; the others are the document's own and are not taken). In one
// transaction the document's stored flag is read, the payment written with
// its amount rounded to cents, and the chain's flags settled (run again when
// another workstation's transaction meets it, EnTransaccio); a refusal or a
// failure leaves neither. A document that does not carry its chain's
// payments is refused (error 1010: "<kind> <number> no pot tenir
// pagaments!" and the carriers), and so are fields that make no payment
// (error 1010, the refusal's text); a chain in conflict raises its error; a
// payment gone or changed meanwhile in a column written is a row changed.
// Answers the payment as stored: ID_PAG, DATA_PAG, IMPORT_PAG.
QVariantMap Desar_Pagament(const QString& tipus, int numero, const QString& client,
                           const platform::RowWrite& fila);
