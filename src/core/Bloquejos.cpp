#include "core/Bloquejos.h"

#include "core/Errors.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "platform/notices.h"
#include "platform/presence.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <optional>

using platform::AppError;

namespace {

// The kinds whose locks were taken through their descriptor this run, by
// lock code: the box after a reconnection names their documents.
QHash<QString, const TipusDocument*>& Coneguts() {
    static QHash<QString, const TipusDocument*> coneguts;
    return coneguts;
}

QString Conegut(const TipusDocument& tipus) {
    const QString codi = QString::fromLatin1(tipus.bloqueig);
    Coneguts().insert(codi, &tipus);
    return codi;
}

// This workstation's locks, each as kind, firm and number: those it took and
// has not released, and those whose release failed (the server was away).
QList<QStringList>& Tinguts() {
    static QList<QStringList> tinguts;
    return tinguts;
}
QList<QStringList>& PerAlliberar() {
    static QList<QStringList> perAlliberar;
    return perAlliberar;
}

const QString kEsborrar = QStringLiteral("DELETE FROM LOCKS WHERE DOCUMENT_LCK = ? AND "
                                         "EMPRESA_LCK = ? AND NUMERO_LCK = ? AND EQUIP_LCK = ?");

// Deletes the rows whose release failed, each that goes now; the others wait
// for the next try. Never inside a transaction, whose rollback would bring
// the rows back once they are forgotten.
void ReintentarAlliberaments() {
    if (TransaccioOberta())
        return;
    PerAlliberar().removeIf([](const QStringList& clau) {
        try {
            Connexio.executeAlone(kEsborrar, {clau[0], clau[1], clau[2], IdEquip});
            return true;
        } catch (const AppError&) {
            return false;
        }
    });
}

// While a release has failed, it is tried again every few seconds, so that
// the lock goes once the database takes writes again (a full disk freed).
void ProgramarReintent() {
    static QTimer* temporitzador = nullptr;
    if (!temporitzador) {
        temporitzador = new QTimer(QCoreApplication::instance());
        temporitzador->setInterval(10000);
        QObject::connect(temporitzador, &QTimer::timeout, [] {
            ReintentarAlliberaments();
            if (PerAlliberar().isEmpty())
                temporitzador->stop();
        });
    }
    if (!PerAlliberar().isEmpty() && !temporitzador->isActive())
        temporitzador->start();
}

// Forgets this workstation's locks on those documents.
void Oblidar(const QString& tipus, const QString& empresa, const QStringList& numeros) {
    const QSet<QString> conjunt(numeros.cbegin(), numeros.cend());
    Tinguts().removeIf([&](const QStringList& clau) {
        return clau[0] == tipus && clau[1] == empresa && conjunt.contains(clau[2]);
    });
}

bool EsAquesta(const Estacio& estacio) {
    return estacio.connexio == &Connexio && estacio.equip == IdEquip;
}

const QString kInserir = QStringLiteral(
    "INSERT INTO LOCKS (DOCUMENT_LCK, EMPRESA_LCK, NUMERO_LCK, EQUIP_LCK) VALUES (?, ?, ?, ?)");
// True when the lock is this workstation's after the reconnection: it still
// was, or its row had gone and is written again.
bool Recuperar(const QStringList& clau) {
    const QVariantList valors{clau[0], clau[1], clau[2], IdEquip};
    try {
        Connexio.executeAlone(kInserir, valors);
        return true;
    } catch (const AppError& error) {
        if (error.cause() != AppError::Cause::DuplicateKey)
            throw;
    }
    return Connexio
               .scalar(QStringLiteral("SELECT EQUIP_LCK FROM LOCKS WHERE DOCUMENT_LCK = ? AND "
                                      "EMPRESA_LCK = ? AND NUMERO_LCK = ?"),
                       valors.mid(0, 3))
               .toString()
               .compare(IdEquip, Qt::CaseInsensitive) == 0;
}

QString NomDocument(const QStringList& clau) {
    const TipusDocument* tipus = Coneguts().value(clau[0]);
    return (tipus ? tipus->Nom() : clau[0]) + QLatin1Char(' ') + clau[2];
}

void AvisarPerduts(const QStringList& documents) {
    const QString text =
        TextIdioma("Mentre el servidor no responia, un altre equip ha obert aquests documents, "
                   "que aquest equip tenia oberts: %1. Tanqueu-ne les finestres sense fer-hi "
                   "més canvis.",
                   "Mientras el servidor no respondía, otro equipo ha abierto estos documentos, "
                   "que este equipo tenía abiertos: %1. Cierre sus ventanas sin hacer más "
                   "cambios.",
                   "While the server did not answer, another workstation opened these "
                   "documents, which this workstation had open: %1. Close their windows "
                   "without changing them further.")
            .arg(documents.join(QStringLiteral(", ")));
    // Not inside the statement that reconnected: once the command has ended.
    QTimer::singleShot(0, QCoreApplication::instance(), [text] {
        platform::notices::post(
            {text, QStringLiteral("Pelvanor"), platform::notices::Icon::Warning});
    });
}

} // namespace

Estacio AquestaEstacio() {
    return {&Connexio, IdEquip};
}

namespace {

bool InserirBloqueig(const QString& tipus, const QString& empresa, const QString& numero,
                     const Estacio& estacio) {
    try {
        // A refused lock leaves the caller's transaction going.
        estacio.connexio->executeAlone(kInserir, {tipus, empresa, numero, estacio.equip});
        if (EsAquesta(estacio))
            Tinguts().append({tipus, empresa, numero});
        return true;
    } catch (const AppError& error) {
        // Only the key says another row holds the lock; any other failure (no
        // firm, a busy or vanished database) is the caller's error.
        if (error.cause() == AppError::Cause::DuplicateKey)
            return false;
        throw;
    }
}

// A row of LOCKS that refuses the lock: deleted when the workstation that
// holds it no longer runs; this workstation's own row, when nothing of this
// run holds it (a release that failed, a window that never showed), becomes
// the lock taken. True when the lock may be taken now.
bool BloqueigAlliberable(const QString& tipus, const QString& empresa, const QString& numero,
                         const Estacio& estacio) {
    const QVariant equip = estacio.connexio->scalar(
        QStringLiteral("SELECT EQUIP_LCK FROM LOCKS WHERE DOCUMENT_LCK = ? AND EMPRESA_LCK = ? "
                       "AND NUMERO_LCK = ?"),
        {tipus, empresa, numero});
    if (!equip.isValid())
        return false;
    if (equip.toString().compare(estacio.equip, Qt::CaseInsensitive) == 0) {
        const QStringList clau{tipus, empresa, numero};
        if (!EsAquesta(estacio) || Tinguts().contains(clau))
            return false;
        PerAlliberar().removeAll(clau);
        Tinguts().append(clau);
        return true;
    }
    if (!EquipCaducat(equip.toString(), estacio))
        return false;
    estacio.connexio->execute(
        QStringLiteral("DELETE FROM LOCKS WHERE DOCUMENT_LCK = ? AND "
                       "EMPRESA_LCK = ? AND NUMERO_LCK = ? AND EQUIP_LCK = ?"),
        {tipus, empresa, numero, equip});
    return InserirBloqueig(tipus, empresa, numero, estacio);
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
    if (EsAquesta(estacio))
        ReintentarAlliberaments();
    PresenciaEquip(estacio);
    // A lock left by a workstation that stopped without releasing it is taken
    // over; two workstations taking it over at once get one success.
    return InserirBloqueig(tipus, empresa, numero, estacio) ||
           BloqueigAlliberable(tipus, empresa, numero, estacio);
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
    const QStringList clau{tipus, empresa, numero};
    const bool aquesta = EsAquesta(estacio);
    if (aquesta) {
        Tinguts().removeAll(clau);
        ReintentarAlliberaments();
    }
    try {
        estacio.connexio->executeAlone(kEsborrar, {tipus, empresa, numero, estacio.equip});
        return true;
    } catch (const AppError&) {
        if (aquesta) {
            PerAlliberar().append(clau);
            ProgramarReintent();
        }
        return false;
    }
}

void AlliberarBloquejos_Equip(const std::function<bool(const QStringList&)>& mostrat) {
    for (const QStringList& clau : QList<QStringList>(Tinguts()))
        if (!mostrat(clau)) {
            Tinguts().removeAll(clau);
            PerAlliberar().append(clau);
        }
    ReintentarAlliberaments();
}

void EsborrarBloquejos_Equip(const Estacio& estacio) {
    estacio.connexio->execute(QStringLiteral("DELETE FROM LOCKS WHERE EQUIP_LCK = ?"),
                              {estacio.equip});
    if (EsAquesta(estacio))
        OblidarBloquejos_Equip();
}

void EsborrarBloquejosIBuits_Equip(const QList<const TipusDocument*>& tipus) {
    PresenciaEquip();
    std::optional<AppError> fallada;
    for (const QVariantList& fila :
         Connexio.selectRows(QStringLiteral("SELECT DOCUMENT_LCK, EMPRESA_LCK, NUMERO_LCK FROM "
                                            "LOCKS WHERE EQUIP_LCK = ?"),
                             {IdEquip})) {
        const QString codi = fila.at(0).toString();
        const auto t = std::find_if(tipus.cbegin(), tipus.cend(), [&](const TipusDocument* k) {
            return codi.compare(QLatin1String(k->bloqueig), Qt::CaseInsensitive) == 0;
        });
        if (t == tipus.cend() || !(*t)->esborrarBuit)
            continue;
        try {
            Transaccio transaccio;
            // The row still there shows the lock is this workstation's.
            if (Connexio.execute(kEsborrar, fila + QVariantList{IdEquip}) > 0)
                (*t)->esborrarBuit(fila.at(2).toString(), fila.at(1).toString());
            transaccio.commit();
        } catch (const AppError& error) {
            if (!fallada)
                fallada = error;
        }
    }
    EsborrarBloquejos_Equip();
    if (fallada)
        throw *fallada;
}

void OblidarBloquejos_Equip() {
    Tinguts().clear();
    PerAlliberar().clear();
}

void RestaurarBloquejos_Equip() {
    // The presence went with the server's session: claimed again first, so no
    // other workstation takes this one's locks for stale.
    PresenciaEquip();
    while (!PerAlliberar().isEmpty()) {
        const QStringList clau = PerAlliberar().constFirst();
        Connexio.execute(kEsborrar, {clau[0], clau[1], clau[2], IdEquip});
        PerAlliberar().removeFirst();
    }
    QStringList perduts;
    for (const QStringList& clau : QList<QStringList>(Tinguts()))
        if (!Recuperar(clau)) {
            Tinguts().removeAll(clau);
            perduts << NomDocument(clau);
        }
    if (!perduts.isEmpty())
        AvisarPerduts(perduts);
}

void BloquejarPerTipus_Document(const TipusDocument& tipus, const QString& numero) {
    if (!Bloquejar_Document(Conegut(tipus), EmpresaActual, numero))
        throw AppError(ErrDocument, TextDocumentEnUs(IdiomaActual),
                       QString::fromLatin1(tipus.finestra));
}

QString CrearBloquejat_Document(const TipusDocument& tipus, const std::function<QString()>& crear) {
    Transaccio transaccio;
    const QString numero = crear();
    BloquejarPerTipus_Document(tipus, numero);
    Oblidar(Conegut(tipus), EmpresaActual, {numero});
    transaccio.commit();
    return numero;
}

BloqueigDocument::BloqueigDocument(const TipusDocument& tipus, const QString& numero)
    : tipus_(QString::fromLatin1(tipus.bloqueig)), empresa_(EmpresaActual), numero_(numero) {
    BloquejarPerTipus_Document(tipus, numero_);
}

BloqueigDocument::~BloqueigDocument() {
    Desbloquejar_Document(tipus_, empresa_, numero_);
}

BloquejosTransaccio::BloquejosTransaccio(const TipusDocument& tipus, const QString& empresa)
    : tipus_(Conegut(tipus)), empresa_(empresa), finestra_(tipus.finestra) {}

BloquejosTransaccio::~BloquejosTransaccio() {
    // Left without a release: the transaction's rollback took the rows.
    Oblidar(tipus_, empresa_, numeros_);
}

bool BloquejosTransaccio::bloquejar(const QString& numero) {
    if (!Bloquejar_Document(tipus_, empresa_, numero))
        return false;
    numeros_ << numero;
    return true;
}

QStringList BloquejosTransaccio::bloquejarTots(const QStringList& numeros) {
    ReintentarAlliberaments();
    PresenciaEquip();
    // A few hundred rows to a statement; one that the key refuses is undone
    // alone, and its documents are then locked one by one.
    constexpr qsizetype kPerSentencia = 200;
    QStringList refusats;
    for (qsizetype inici = 0; inici < numeros.size(); inici += kPerSentencia) {
        const QStringList tros = numeros.mid(inici, kPerSentencia);
        QVariantList valors;
        for (const QString& numero : tros)
            valors << tipus_ << empresa_ << numero << IdEquip;
        try {
            Connexio.executeAlone(
                QStringLiteral("INSERT INTO LOCKS (DOCUMENT_LCK, EMPRESA_LCK, NUMERO_LCK, "
                               "EQUIP_LCK) VALUES %1")
                    .arg(QStringList(tros.size(), QStringLiteral("(?, ?, ?, ?)"))
                             .join(QStringLiteral(", "))),
                valors);
        } catch (const AppError& error) {
            if (error.cause() != AppError::Cause::DuplicateKey)
                throw;
            for (const QString& numero : tros)
                if (!bloquejar(numero))
                    refusats << numero;
            continue;
        }
        for (const QString& numero : tros)
            Tinguts().append({tipus_, empresa_, numero});
        numeros_ << tros;
    }
    return refusats;
}

void BloquejosTransaccio::bloquejarORefusar(const QString& numero) {
    if (!numeros_.contains(numero) && !bloquejar(numero))
        throw AppError(ErrDocument, TextDocumentEnUs(IdiomaActual), QString::fromLatin1(finestra_));
}

void BloquejosTransaccio::alliberar() {
    // A few hundred numbers to a statement keep under every engine's limit of
    // bound values.
    constexpr qsizetype kPerSentencia = 500;
    for (qsizetype inici = 0; inici < numeros_.size(); inici += kPerSentencia) {
        const QStringList tros = numeros_.mid(inici, kPerSentencia);
        QStringList marques(tros.size(), QStringLiteral("?"));
        QVariantList valors{tipus_, empresa_, IdEquip};
        for (const QString& numero : tros)
            valors << numero;
        Connexio.execute(QStringLiteral("DELETE FROM LOCKS WHERE DOCUMENT_LCK = ? AND EMPRESA_LCK "
                                        "= ? AND EQUIP_LCK = ? AND NUMERO_LCK IN (%1)")
                             .arg(marques.join(QLatin1Char(','))),
                         valors);
    }
    Oblidar(tipus_, empresa_, numeros_);
    numeros_.clear();
}
