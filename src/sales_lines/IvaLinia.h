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

// 1 when the customer's VAT flag, or its surcharge flag, is a stored yes; 0
// for no, Null or an unknown customer. A check box takes the value as it is.
int AplicaIVA_Client(const QString& nif);
int AplicaRE_Client(const QString& nif);
