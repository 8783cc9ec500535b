#pragma once

#include <QString>
#include <QStringList>

// The firm's VAT and surcharge flags as check-box values: 1 when the firm
// with that tax number charges VAT (IVA_EMP), or bears the equivalence
// surcharge (RE_EMP); 0 otherwise, also when no firm has the number. The
// documents copy them into their headers.
int AplicaIVA_Empresa(const QString& codi);
int AplicaRE_Empresa(const QString& codi);

// The firm block that heads printed documents: eleven texts, from the
// document's own firm when it is active, else from the first active firm by
// code ("Desconegut" and ten empty texts when none is active): 0 name, 1 tax
// number, 2 address, 3 telephone, 4 postal code, 5 town, 6 logo file, 7
// comment, 8 and 9 the quote footer texts, 10 the invoice footer text.
QStringList DadesCapcalera_Empresa(const QString& empresa);
