#pragma once

// What the sales documents (quotes, orders, delivery notes, invoices) share:
// a header, numbered lines and a VAT footer in three tables whose columns
// differ only by their suffix, and the routines that number, check, total and
// delete them. Each kind states its tables once; the routines read them.

#include <QString>
#include <functional>

struct TaulesDocument {
    const char* capcalera; // "PRESSUPOSTCAP"
    const char* sufixCap;  // "PC": NUMALB_PC, EMPRESA_PC ...
    const char* linies;    // "PRESSUPOSTLIN"
    const char* sufixLin;  // "PL"
    const char* peu;       // "PRESSUPOSTPEU"
    const char* sufixPeu;  // "PP"

    // The column of that root in each table: cap("NUMALB") is "NUMALB_PC".
    QString cap(const char* arrel) const;
    QString lin(const char* arrel) const;
    QString colPeu(const char* arrel) const;
};

// The next free number of the firm's documents: the highest + 1, 1 for the
// firm's first; a number freed by deleting the highest is given out again.
int SeguentNumero_Document(const TaulesDocument& t, const QString& empresa);
// The next line number of the document: its highest + 1, 1 for the first.
// Line numbers are 16-bit: past 32767 raises error 6 (overflow).
int SeguentLinia_Document(const TaulesDocument& t, int numero, const QString& empresa);
bool Existeix_Document(const TaulesDocument& t, int numero, const QString& empresa);
bool TeLinies_Document(const TaulesDocument& t, int numero, const QString& empresa);

// The footer's totals summed, rounded to cents; 0 without footer rows.
double TotalBrut_Document(const TaulesDocument& t, int numero, const QString& empresa);

// Deletes every footer row of the document (before a full rebuild).
void EsborrarPeu_Document(const TaulesDocument& t, int numero, const QString& empresa);
// Deletes the footer rows, the lines and the header, in that order. The
// caller holds the transaction.
void EsborrarFiles_Document(const TaulesDocument& t, int numero, const QString& empresa);

// Deletes the document when it has no lines: its footer rows and its header.
// The caller holds the transaction. True when it was deleted.
bool EsborrarBuit_Document(const TaulesDocument& t, int numero, const QString& empresa);

// Rebuilds the VAT footer from the lines, inside the caller's transaction, and
// returns the gross total (TotalBrut_Document).
//
// The lines are grouped by VAT % and surcharge %; groups of one VAT % add their
// bases into that VAT %'s one row. A row created now takes the code and
// description of the VAT type of that percentage, and its surcharge % when
// ambRecarrec, else 0, and stays even at a total of 0; a row that existed keeps
// its percentages, takes the new base and amounts, and is deleted when its
// total is 0 at the cent. VAT and surcharge are rounded to cents; the total is
// their plain sum with the base. A percentage no line has any more keeps its
// row: callers that can remove one delete the footer first. A VAT % that no
// VAT type has, when its row does not exist yet, fails with error 13.
// despresGrup runs after each row is written (the editor re-reads its footer).
double RecalcularPeu_Document(const TaulesDocument& t, int numero, const QString& empresa,
                              bool ambRecarrec, const std::function<void()>& despresGrup = {});
