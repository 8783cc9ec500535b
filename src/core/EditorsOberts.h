#pragma once

// The document editors loaded in this run, for the paths that open one and
// for the notice of what a rule changed, and the lists told of it. Each
// editor joins as it loads and leaves as it unloads; a kind has one editor at
// a time.
//
// A rule writes the tables only. It tells which documents it changed (kind,
// number, firm) with AvisarCanvi_Document; once the transaction it wrote in
// has committed, the editor open on such a document reads again what it
// shows of it. A rolled-back transaction tells nobody: the editors keep what
// they showed and what the user typed.

#include "core/TipusDocument.h"

#include <QString>
#include <QVariant>

class EditorObert {
public:
    // The kind, as the locks name it (TipusDocument::bloqueig).
    virtual QString TipusEditor() const = 0;
    // The number whose edit lock the editor holds: the number loaded, or the
    // last one a change of number accepted.
    virtual QString DocumentBloquejat() const = 0;
    // A rule changed the document the editor holds, and what it wrote is
    // stored: the editor reads again from the tables what it shows of it (its
    // state, payment flag, total, lines and footer), keeping what the user
    // typed and has not saved. It writes nothing; a failure is its own to
    // show.
    virtual void DocumentCanviat() = 0;

protected:
    // An editor destroyed without unloading leaves too.
    ~EditorObert();
};

// A list window that shows documents (the pending payments): told after a
// commit that changed any document of the current firm, whatever its kind,
// once for the whole transaction (outside one, at each notice), it reads
// again what it shows and keeps its row. It writes nothing; a failure is its
// own to show.
class LlistaOberta {
public:
    virtual void DocumentsCanviats() = 0;

protected:
    // A list destroyed without unloading leaves too.
    ~LlistaOberta();
};

void RegistrarLlista(LlistaOberta* llista);
void DesregistrarLlista(const LlistaOberta* llista);

void RegistrarEditor(EditorObert* editor);
void DesregistrarEditor(const EditorObert* editor);

// The loaded editor of that kind (exact); none otherwise.
EditorObert* EditorObert_Tipus(const QString& tipus);

// A rule changed the document of that kind (its lock code, or its
// descriptor), number and firm. Inside the main transaction the notice waits
// for the commit, once for each document however often it was told, and a
// rollback drops it; outside one it is delivered at once.
void AvisarCanvi_Document(const QString& tipus, const QVariant& numero, const QString& empresa);
void AvisarCanvi_Document(const TipusDocument& tipus, const QVariant& numero,
                          const QString& empresa);

// The transaction's side (core/Transaccio): the notices held are delivered
// after the commit, or dropped by the rollback.
void LliurarAvisos_Documents();
void OblidarAvisos_Documents();
