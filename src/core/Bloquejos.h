#pragma once

// Edit locks: one row of LOCKS per document open for editing, held by the
// workstation that opened it. The table's key refuses a second row for the
// same document, whichever workstation asks, this one included.
//
// A lock whose workstation no longer runs is stale and refuses nobody: every
// workstation that takes a lock first claims its presence on the main
// database (platform/presence), which lasts exactly as long as it runs, and a
// lock row of another workstation without that claim is taken over.

#include "core/TipusDocument.h"
#include "platform/db.h"

#include <QString>
#include <QStringList>
#include <functional>

// A workstation as the locks see it: its connection to the main database and
// its identifier.
struct Estacio {
    const platform::Connection* connexio;
    QString equip;
};
// This workstation: Connexio and IdEquip.
Estacio AquestaEstacio();

// Claims that the workstation runs (once per run; taking a lock does it).
void PresenciaEquip(const Estacio& estacio = AquestaEstacio());
// True when the workstation named is not this one and no longer runs: its
// locks are stale.
bool EquipCaducat(const QString& equip, const Estacio& estacio = AquestaEstacio());
// Deletes every stale lock (one left in a restored copy of the database, or
// by a workstation that was killed).
void EsborrarBloquejosCaducats(const Estacio& estacio = AquestaEstacio());

// Takes the lock; false when the table's key says the document is locked
// already by another workstation that runs, or by this one for a window or
// routine of this run (a stale lock is taken over, and so is a row of this
// workstation that nothing of this run holds). Any other failure to write the
// row is raised as it is.
bool Bloquejar_Document(const QString& tipus, const QString& empresa, const QString& numero,
                        const Estacio& estacio = AquestaEstacio());

// Releases the workstation's own lock. True when the workstation holds no lock
// on the document afterwards (released now, or none was held); another
// workstation's lock is left alone. False when the deletion failed: it is
// tried again every few seconds, and before this workstation takes or
// releases a lock, until it goes.
bool Desbloquejar_Document(const QString& tipus, const QString& empresa, const QString& numero,
                           const Estacio& estacio = AquestaEstacio());

// Releases every lock this run took and still holds, but those the function
// says a window shows (kind, firm, number), and tries the failed releases once
// more (the connection is about to close). What fails is left to the next
// log-in.
void AlliberarBloquejos_Equip(const std::function<bool(const QStringList&)>& mostrat);

// Deletes every lock the workstation holds (after each log-in).
void EsborrarBloquejos_Equip(const Estacio& estacio = AquestaEstacio());
// The same after a log-in of this workstation, which a run that ended without
// closing its windows (killed, crashed) left its locks to: the presence
// claimed first, so no other workstation takes them for stale meanwhile;
// then, document by document, under the lock it still holds, the empty
// documents of those kinds deleted as their editors' closing would delete
// them (TipusDocument::esborrarBuit), each with its lock row in one
// transaction; then every lock row left. A document whose deletion fails
// stays, and the first such failure is raised once the locks are gone.
void EsborrarBloquejosIBuits_Equip(const QList<const TipusDocument*>& tipus);

// After the connection to the server was made again (it restarted): the
// workstation's presence is claimed again, and each lock it took and has not
// released is its own again; one whose row
// went meanwhile is written again, and one that another workstation took
// meanwhile is let go, its documents named in one box once the command ends
// (by the kind's name when the lock was taken through its descriptor, else by
// its lock code).
void RestaurarBloquejos_Equip();
// Forgets the locks noted for that: the main database is opened anew.
void OblidarBloquejos_Equip();

// Documents of one kind and firm that this workstation locks inside one
// transaction of its own (the invoicing run's delivery notes). They are
// released together before the commit; when the transaction fails instead,
// its rollback takes their rows and the workstation forgets them, so a
// reconnection never writes them again.
class BloquejosTransaccio {
public:
    BloquejosTransaccio(const TipusDocument& tipus, const QString& empresa);
    ~BloquejosTransaccio();
    BloquejosTransaccio(const BloquejosTransaccio&) = delete;
    BloquejosTransaccio& operator=(const BloquejosTransaccio&) = delete;

    // As Bloquejar_Document, for this workstation.
    bool bloquejar(const QString& numero);
    // The same for each of the documents; those refused, in their order.
    QStringList bloquejarTots(const QStringList& numeros);
    // The same, once for each number however often asked; a refusal raises
    // error 1010 as BloquejarPerTipus_Document raises it.
    void bloquejarORefusar(const QString& numero);
    // Deletes the rows of every lock taken, and forgets them.
    void alliberar();

private:
    QString tipus_;
    QString empresa_;
    const char* finestra_;
    QStringList numeros_;
};

// Takes the lock of a document of the current firm for this workstation, or
// raises error 1010 with the refusal in the interface language and the kind's
// editor window as source.
void BloquejarPerTipus_Document(const TipusDocument& tipus, const QString& numero);

// "Crear" in a list: the document that `crear` writes (its number) and its
// lock, in one transaction, so that a run stopped before its editor opened
// leaves a lock that the next log-in frees with the empty document. The row
// is left for the editor that opens the document: Bloquejar_Document takes a
// row of this workstation that nothing of this run holds. A refused lock
// raises error 1010 as BloquejarPerTipus_Document does and writes nothing.
QString CrearBloquejat_Document(const TipusDocument& tipus, const std::function<QString()>& crear);

// A document of the current firm locked by this workstation for as long as
// one routine runs (a deletion from a list): taken as BloquejarPerTipus_Document
// takes it, error 1010 when it is refused, and released however the routine
// leaves.
class BloqueigDocument {
public:
    BloqueigDocument(const TipusDocument& tipus, const QString& numero);
    ~BloqueigDocument();
    BloqueigDocument(const BloqueigDocument&) = delete;
    BloqueigDocument& operator=(const BloqueigDocument&) = delete;

private:
    QString tipus_;
    QString empresa_;
    QString numero_;
};
