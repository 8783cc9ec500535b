#pragma once

// The VAT type of a line and the customer's VAT conditions, read fresh on
// every call.

#include <QString>
#include <array>

// A VAT type: 0 code, 1 description, 2 VAT % and 3 surcharge % as text in the
// workstation's notation (platform::textToNumber reads them back); four empty
// texts when no VAT type matches, and an empty text for a Null column.
using RegistreIva = std::array<QString, 4>;

RegistreIva LlegirIva_Codi(const QString& codi);
// A VAT type of that percentage, compared as a number; whichever comes first
// when several share it.
RegistreIva LlegirIva_Percentatge(double percentatge);

// The VAT and surcharge percentages of a line or a footer row.
struct PercentatgesIva {
    double iva = 0;
    double re = 0;
};
// The VAT % of the VAT type, and its surcharge % when ambRecarrec, else 0.
// Error 13 when a percentage taken is empty: no VAT type matched.
PercentatgesIva Percentatges(const RegistreIva& tipus, bool ambRecarrec);
// The percentages a document line takes from the VAT type of that code: with
// VAT those of the type (Percentatges), without VAT both 0 and nothing read.
PercentatgesIva PercentatgesLinia(const QString& codiIva, bool ambIva, bool ambRecarrec);

// 1 when the customer's VAT flag, or its surcharge flag, is a stored yes; 0
// for no, Null or an unknown customer. A check box takes the value as it is.
int AplicaIVA_Client(const QString& nif);
int AplicaRE_Client(const QString& nif);
