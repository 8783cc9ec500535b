#pragma once

// The transfer-note list's query.

#include "core/Consultes.h"

// The filters of the transfer-note search window as they stand: the number
// range as typed, the date range (a null date leaves that side open), and
// pieces of the origin and destination warehouse codes and of a line's
// article code and description ("%" or empty for none).
struct FiltresAlbMag {
    QString numeroDesde = QStringLiteral("0");
    QString numeroFins = QStringLiteral("999999999");
    QDate dataDesde;
    QDate dataFins;
    QString origen = QStringLiteral("%");
    QString desti = QStringLiteral("%");
    QString article = QStringLiteral("%");
    QString descripcio = QStringLiteral("%");
};

// The transfer-note list of the current firm over the filters, without a sort
// clause: NUMALB, DATA, ORI, DEST, OBSR, IMPORT and ESTAT of the header; with
// an article filter the lines are joined, one line meets both article
// filters, and each note is listed once. Conditions in order: firm, number,
// date, origin, destination, article code, article description. A number
// range of 0 to 999999999 adds nothing; a text that is not a number raises
// error 13.
ConsultaSql ConsultaLlistat_AlbMag(const FiltresAlbMag& filtres);
