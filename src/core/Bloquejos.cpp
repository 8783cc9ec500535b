#include "core/Bloquejos.h"

#include "core/Errors.h"
#include "core/Principal.h"
#include "platform/presence.h"

using platform::AppError;

namespace {

struct TipusBloqueig {
    const char* tipus;
    const char* finestra;
};

constexpr TipusBloqueig kTipus[] = {
    {"PR", "F_Pressupost"}, {"P", "F_Comanda"},   {"AC", "F_Albara"},
    {"F", "F_Factura"},     {"C", "F_AlbCompra"}, {"AM", "F_AlbMag"},
};

} // namespace

Estacio AquestaEstacio() {
    return {&Connexio, IdEquip};
}

namespace {

bool InserirBloqueig(const QString& tipus, const QString& empresa, const QString& numero,
                     const Estacio& estacio) {
    try {
        estacio.connexio->execute(
            QStringLiteral("INSERT INTO LOCKS (DOCUMENT_LCK, EMPRESA_LCK, NUMERO_LCK, EQUIP_LCK) "
                           "VALUES (?, ?, ?, ?)"),
            {tipus, empresa, numero, estacio.equip});
        return true;
    } catch (const AppError& error) {
        // Only the key says another row holds the lock; any other failure (no
        // firm, a busy or vanished database) is the caller's error.
        if (error.cause() == AppError::Cause::DuplicateKey)
            return false;
        throw;
    }
}

// Deletes the document's lock when the workstation that holds it no longer
// runs; true when it did. This workstation's own lock is never stale.
bool EsborrarBloqueigCaducat(const QString& tipus, const QString& empresa, const QString& numero,
                             const Estacio& estacio) {
    const QString clau =
        QStringLiteral("DOCUMENT_LCK = ? AND EMPRESA_LCK = ? AND NUMERO_LCK = ? AND EQUIP_LCK = ?");
    const QVariant equip = estacio.connexio->scalar(
        QStringLiteral("SELECT EQUIP_LCK FROM LOCKS WHERE DOCUMENT_LCK = ? AND EMPRESA_LCK = ? "
                       "AND NUMERO_LCK = ?"),
        {tipus, empresa, numero});
    if (!equip.isValid() || !EquipCaducat(equip.toString(), estacio))
        return false;
    estacio.connexio->execute(QStringLiteral("DELETE FROM LOCKS WHERE ") + clau,
                              {tipus, empresa, numero, equip});
    return true;
}

} // namespace

void PresenciaEquip(const Estacio& estacio) {
    platform::presence::claim(*estacio.connexio, estacio.equip);
}

bool EquipCaducat(const QString& equip, const Estacio& estacio) {
    return equip.compare(estacio.equip, Qt::CaseInsensitive) != 0 &&
           !platform::presence::held(*estacio.connexio, equip);
}

bool Bloquejar_Document(const QString& tipus, const QString& empresa, const QString& numero,
                        const Estacio& estacio) {
    PresenciaEquip(estacio);
    if (InserirBloqueig(tipus, empresa, numero, estacio))
        return true;
    // A lock left by a workstation that stopped without releasing it is taken
    // over; two workstations taking it over at once get one success.
    return EsborrarBloqueigCaducat(tipus, empresa, numero, estacio) &&
           InserirBloqueig(tipus, empresa, numero, estacio);
}

void EsborrarBloquejosCaducats(const Estacio& estacio) {
    const QVector<QVariantList> equips =
        estacio.connexio->selectRows(QStringLiteral("SELECT DISTINCT EQUIP_LCK FROM LOCKS"));
    for (const QVariantList& fila : equips)
        if (EquipCaducat(fila.at(0).toString(), estacio))
            estacio.connexio->execute(QStringLiteral("DELETE FROM LOCKS WHERE EQUIP_LCK = ?"),
                                      {fila.at(0)});
}

bool Desbloquejar_Document(const QString& tipus, const QString& empresa, const QString& numero,
                           const Estacio& estacio) {
    try {
        estacio.connexio->execute(
            QStringLiteral("DELETE FROM LOCKS WHERE DOCUMENT_LCK = ? AND EMPRESA_LCK = ? "
                           "AND NUMERO_LCK = ? AND EQUIP_LCK = ?"),
            {tipus, empresa, numero, estacio.equip});
        return true;
    } catch (const AppError&) {
        return false;
    }
}

void EsborrarBloquejos_Equip(const Estacio& estacio) {
    estacio.connexio->execute(QStringLiteral("DELETE FROM LOCKS WHERE EQUIP_LCK = ?"),
                              {estacio.equip});
}

void BloquejarPerTipus_Document(const QString& tipus, const QString& numero) {
    const QString refus = TextDocumentEnUs(IdiomaActual);
    for (const TipusBloqueig& t : kTipus) {
        if (tipus != QLatin1String(t.tipus))
            continue;
        if (!Bloquejar_Document(tipus, EmpresaActual, numero))
            throw AppError(ErrDocument, refus, QString::fromLatin1(t.finestra));
        return;
    }
}

BloqueigDocument::BloqueigDocument(const QString& tipus, const QString& numero)
    : tipus_(tipus), empresa_(EmpresaActual), numero_(numero) {
    BloquejarPerTipus_Document(tipus_, numero_);
}

BloqueigDocument::~BloqueigDocument() {
    Desbloquejar_Document(tipus_, empresa_, numero_);
}
