#pragma once

// The invoicing run: the delivery notes of a selection (SqlSeleccio_Facturacio)
// become one invoice of the current firm, a heading line and copies of the
// lines per note, with its VAT footer; the notes are marked invoiced and the
// payment-carrier flags of the new chain settled. The number "PROFORMA" makes
// a pro-forma invoice 0 that marks nothing. No stock moves. The run holds the
// edit lock of every note of the selection for as long as its transaction
// lasts: a note open on any workstation is not invoiced.

#include "core/Bloquejos.h"
#include "core/Consultes.h"

#include <QDate>
#include <QString>

// The number text of a pro-forma invoice, compared exactly.
inline const QString TextProForma = QStringLiteral("PROFORMA");

// The highest invoice number of the current firm + 1; 1 for none.
int NumeroRecomanat_Facturacio();
// The latest date among the selection's notes; avui when it holds none.
QDate DataMaxima_Facturacio(const ConsultaSql& seleccio, const QDate& avui = QDate::currentDate());
// Empty when no note of the selection is closed, else the warning that lists
// them in number order (Catalan in every language).
QString AvisAlbaransFacturats_Facturacio(const ConsultaSql& seleccio);
// The most lines one invoice holds: its line number is a 16-bit column.
constexpr int kMaxLiniesFactura = 32767;
// Empty when the selection's notes fit in one invoice (a heading line and the
// lines of each note with lines, kMaxLiniesFactura at most), else the
// refusal that says how many lines they would make and how many of them, in
// number order, one invoice takes, in the interface language.
QString AvisMassaLinies_Facturacio(const ConsultaSql& seleccio);
// True when the selection's notes share one (VAT, surcharge) pair.
bool MateixIVA_Facturacio(const ConsultaSql& seleccio);
// The invoice number a text names: 0 for TextProForma, else the text as a
// whole number (blanks around it allowed, "0012" is 12). Error 13 when it is
// no number, 6 beyond 32 bits.
int NumeroFactura_Facturacio(const QString& text);

// Inside the caller's transaction, once MateixIVA_Facturacio holds: the
// header from the lowest note (its customer and VAT flags), the lines of
// every note in one read, written note by note in number order (a heading
// line "Albarán <number> de <date>" before each note's copies; a note
// without lines gets none), and the footer, with the surcharge when the
// invoice charges it. Writes nothing and answers false when the selection
// holds no note.
bool GenerarFactura_Facturacio(const ConsultaSql& seleccio, int numero, const QDate& data);
// Inside the caller's transaction: every note of the selection closed and
// naming the invoice in decimal digits.
void MarcarAlbarans_Facturacio(const ConsultaSql& seleccio, int numero);

// Inside the caller's transaction: the edit lock of every note of the
// selection for this workstation, taken through the locks given (which the
// caller releases before it commits), or error 1010 naming the notes in use in
// the interface language ("Albarans en ús: 1, 3!"), source F_Albara. Answers
// the selection kept to the notes locked: a note that enters the selection
// afterwards (another workstation's new note) is not read nor marked.
ConsultaSql BloquejarAlbarans_Facturacio(const ConsultaSql& seleccio,
                                         BloquejosTransaccio& bloquejos);

struct ResultatFacturacio {
    bool continuat = false; // false: refused or not asked to go on, nothing written
    bool escrita = false;   // an invoice header was written
    int numero = 0;
    bool proForma = false;
    QString refusat; // why a selection too large for one invoice was refused
    // The number was another invoice's by the time the run wrote it: the
    // text that names it and the next free one; nothing written.
    QString ocupat;
    // Notes of the selection were closed after the caller asked about the
    // closed ones (another workstation invoiced them): the warning about the
    // closed notes as they now stand, to ask again; nothing written.
    QString facturats;
};

// The first number above the invoice number that no invoice of the current
// firm has.
int SeguentLliure_Facturacio(int numero);

// The whole run, once its caller has asked about the notes already closed
// (AvisAlbaransFacturats_Facturacio) and been told to go on: avisAcceptat is
// the warning it asked, empty when there was none to ask. A selection too
// large for one invoice is refused first (AvisMassaLinies_Facturacio, in
// refusat), writing nothing. Then one transaction: the notes' locks (error
// 1010 when any is open anywhere), the warning read again under them (when
// notes are closed that it does not name, nothing is written and it comes
// back in facturats: a closed note is invoiced again only when the user was
// asked about it), error 1005 when the notes differ in their VAT conditions, the
// number, the invoice, and for a number other than the pro-forma's the
// marking of the notes and the flags of the chain; the transaction runs again
// when another workstation's meets it (EnTransaccio). A number that another
// invoice has by then writes nothing and comes back in ocupat. Any other
// failure rolls everything back and reaches the caller.
ResultatFacturacio Facturar_Facturacio(const ConsultaSql& seleccio, const QString& numeroText,
                                       const QDate& data, const QString& avisAcceptat);
