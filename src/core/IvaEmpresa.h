#pragma once

#include <QString>

// The firm's VAT and surcharge flags as check-box values: 1 when the firm
// with that tax number charges VAT (IVA_EMP), or bears the equivalence
// surcharge (RE_EMP); 0 otherwise, also when no firm has the number. The
// documents copy them into their headers.
int AplicaIVA_Empresa(const QString& codi);
int AplicaRE_Empresa(const QString& codi);
