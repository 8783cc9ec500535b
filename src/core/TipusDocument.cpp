#include "core/TipusDocument.h"

#include "core/M_Idiomes.h"

QString TipusDocument::Nom() const {
    return TextIdioma(nom[0], nom[1], nom[2]);
}
