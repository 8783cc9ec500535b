#include "core/TipusDocument.h"

#include "core/M_Idiomes.h"

QString TipusDocument::Nom() const {
    return TextIdioma(nom[0], nom[1], nom[2]);
}

QString TipusDocument::cap(const char* arrel) const {
    return QString::fromLatin1(arrel) + QLatin1Char('_') + QString::fromLatin1(sufixCap);
}
