#pragma once

// The selection of payments that the payments search window holds: a date
// range, a customer, a payment form and an amount range, and the two queries
// built on it, the payments list's and the condition of the flag check.

#include "core/Consultes.h"

#include <QDate>
#include <QString>

struct FiltresPagament {
    // A null date leaves that side of the range open.
    QDate dataDesde;
    QDate dataFins;
    // The customer box holds text; client is the tax number of the row it
    // stands on (empty when it stands on none).
    bool ambClient = false;
    QString client;
    // The same for the payment-form box and its code.
    bool ambFormaPagament = false;
    QString formaPagament;
    // As typed; 0 to 999999999 sets no amount condition.
    QString importDesde = QStringLiteral("0");
    QString importFins = QStringLiteral("999999999");
};

// The criteria the search window starts with: from one calendar month before
// today (the last day of a shorter month) to today, no customer, no payment
// form, every amount.
FiltresPagament FiltresInicials_Pagament(const QDate& avui);

// The payments of the current firm that meet the criteria: ID_PAG,
// DOCUMENT_PAG, NUMALB_PAG, EMPRESA_PAG, CLIENT_PAG, RAO_SOCIAL_CLI, DATA_PAG,
// PAGAMENT_PAG, DESCRIPCIO_FP, IMPORT_PAG, sorted by date and ID_PAG. A
// payment whose form is gone is not listed; one whose customer is gone is,
// without a name. Error 13 when an amount is no number.
ConsultaSql SqlSeleccio_Pagament(const FiltresPagament& filtres);

// The condition " WHERE <firm column> = ?" for the current firm, with the
// date range on the date column and the customer on the customer column;
// the payment form and the amounts play no part.
ConsultaSql FiltreSeleccio_Pagament(const FiltresPagament& filtres, const QString& columnaData,
                                    const QString& columnaClient, const QString& columnaEmpresa);
