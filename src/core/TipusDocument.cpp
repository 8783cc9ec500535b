/*
 * Holds the list of document kinds shared by the whole program and derives column names from a
 * kind's suffixes. FixarTipusDocuments has to run before TipusDocuments is read. The list stores
 * pointers, so the descriptors must outlive it.
 */
#include "core/TipusDocument.h"

#include "core/M_Idiomes.h"
#include "platform/error.h"

namespace {

QList<const TipusDocument*>& Registre() {
    static QList<const TipusDocument*> tipus;
    return tipus;
}

} // namespace

QString TipusDocument::Nom() const {
    return TextIdioma(nom[0], nom[1], nom[2]);
}

namespace {

QString Columna(const char* arrel, const char* sufix) {
    return QString::fromLatin1(arrel) + QLatin1Char('_') + QString::fromLatin1(sufix);
}

} // namespace

QString TipusDocument::cap(const char* arrel) const {
    return Columna(arrel, sufixCap);
}

QString TipusDocument::lin(const char* arrel) const {
    return Columna(arrel, sufixLin);
}

QString TipusDocument::colPeu(const char* arrel) const {
    return Columna(arrel, sufixPeu);
}

void FixarTipusDocuments(const QList<const TipusDocument*>& tipus) {
    // Replaces the former list instead of adding to it. An empty list counts as not given.
    Registre() = tipus;
}

bool TipusDocumentsFixats() {
    return !Registre().isEmpty();
}

const QList<const TipusDocument*>& TipusDocuments() {
    if (Registre().isEmpty())
        throw platform::AppError(platform::err::Internal,
                                 QStringLiteral("The kinds of document were not given."));
    return Registre();
}
