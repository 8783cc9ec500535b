#pragma once

// What the locks, the rights and the yes/no columns need to know of a kind of
// document, stated once by each kind in its own rules library beside its
// tables; core takes it wherever a kind's facts are needed, and so names no
// kind itself.

#include "core/Principal.h"

#include <QList>
#include <QString>
#include <QStringList>

// The yes/no columns of one of a kind's tables.
struct ColumnesSiNo {
    const char* taula;
    QStringList columnes;
};

// A column of a kind's tables that names a row of another table.
struct ReferenciaDocument {
    enum Taula { Capcalera, Linies, Peu };
    const char* taula;    // the table of the row it names: "CLIENTS"
    const char* arrel;    // the column's root: "CLIENT" (CLIENT_PC)
    Taula de = Capcalera; // the kind's table that holds the column
};

struct TipusDocument {
    // The kind as the locks name it: "PR".
    const char* bloqueig;
    // The editor window, the source of a refused lock: "F_Pressupost".
    const char* finestra;
    // Its list and the search window that opens the list: "F_PressupostosM",
    // "F_PressupostosS".
    const char* llista;
    const char* cerca;
    // The document as a box names it, by language (Catalan, Spanish, English).
    const char* nom[3];
    // The header table and the suffix of its columns: "PRESSUPOSTCAP", "PC"
    // (NUMALB_PC, EMPRESA_PC ...).
    const char* capcalera;
    const char* sufixCap;
    // The lines table and the suffix of its columns: "PRESSUPOSTLIN", "PL".
    const char* linies;
    const char* sufixLin;
    // The VAT footer table and its suffix: "PRESSUPOSTPEU", "PP"; none for a
    // kind without one.
    const char* peu;
    const char* sufixPeu;
    // The kind as a payment names its document ("P"); none for a kind that
    // has no payments.
    const char* pagament;
    // The user's right letter the kind obeys, in the session's state; every
    // kind has one.
    QString EstatSessio::*permis;
    // The yes/no columns of its tables: none is ever Null.
    QList<ColumnesSiNo> siNo;
    // Its columns that name a customer, supplier, store, firm or article:
    // while one does, that record is in use and is not deleted
    // (Referencies_Documents).
    QList<ReferenciaDocument> referencies;
    // Deletes the document of that number and firm, inside the caller's
    // transaction, when its editor's closing would delete it: it has no line
    // (nor, for a kind that takes payments, any payment). True when deleted.
    bool (*esborrarBuit)(const QString& numero, const QString& empresa) = nullptr;

    // The name in the interface language.
    QString Nom() const;
    // The header's column of that root: cap("NUMALB") is "NUMALB_PC".
    QString cap(const char* arrel) const;
    // The lines' column of that root: lin("ARTICLE") is "ARTICLE_PL".
    QString lin(const char* arrel) const;
    // The footer's column of that root: colPeu("BASE") is "BASE_PP".
    QString colPeu(const char* arrel) const;
};

// The kinds of document the program keeps, each stated in its own rules,
// handed once by the layer over them all before any rule reads them
// (FixarTipus_Documents).
void FixarTipusDocuments(const QList<const TipusDocument*>& tipus);
// Raises an internal error when they were not handed: a start-up that forgot
// them would find no document naming a customer, and delete it.
const QList<const TipusDocument*>& TipusDocuments();
// Whether they were handed: the window framework, which may show a window
// before start-up hands them, asks first.
bool TipusDocumentsFixats();
