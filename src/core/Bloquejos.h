#pragma once

// Edit locks: one row of LOCKS per document open for editing, held by the
// workstation that opened it. The table's key refuses a second row for the
// same document, whichever workstation asks, this one included.

#include "platform/db.h"

#include <QString>

// A workstation as the locks see it: its connection to the main database and
// its identifier.
struct Estacio {
    const platform::Connection* connexio;
    QString equip;
};
// This workstation: Connexio and IdEquip.
Estacio AquestaEstacio();

// Takes the lock; false when the table's key says the document is locked
// already. Any other failure to write the row is raised as it is.
bool Bloquejar_Document(const QString& tipus, const QString& empresa, const QString& numero,
                        const Estacio& estacio = AquestaEstacio());

// Releases the workstation's own lock. True when the workstation holds no lock
// on the document afterwards (released now, or none was held); another
// workstation's lock is left alone. False when the deletion failed.
bool Desbloquejar_Document(const QString& tipus, const QString& empresa, const QString& numero,
                           const Estacio& estacio = AquestaEstacio());

// Deletes every lock the workstation holds (after each log-in).
void EsborrarBloquejos_Equip(const Estacio& estacio = AquestaEstacio());

// Takes the lock of a document of the current firm for this workstation, or
// raises error 1010 with the refusal in the interface language and the
// document window's name as source. An unknown kind takes no lock.
void BloquejarPerTipus_Document(const QString& tipus, const QString& numero);

// A document of the current firm locked by this workstation for as long as
// one routine runs (a deletion from a list): taken as BloquejarPerTipus_Document
// takes it, error 1010 when it is refused, and released however the routine
// leaves.
class BloqueigDocument {
public:
    BloqueigDocument(const QString& tipus, const QString& numero);
    ~BloqueigDocument();
    BloqueigDocument(const BloqueigDocument&) = delete;
    BloqueigDocument& operator=(const BloqueigDocument&) = delete;

private:
    QString tipus_;
    QString empresa_;
    QString numero_;
};
