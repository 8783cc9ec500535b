#pragma once

// Payments received against the current firm's sales documents: table
// PAGAMENTS, one row per payment, by document kind ("P" order, "A" delivery
// note, "F" invoice), number and firm.

#include "core/Consultes.h"
#include "core/TipusDocument.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// The kinds that take payments: those whose descriptor has a payment letter,
// in the order of their chain and of the pending list (orders, delivery notes,
// invoices). The kinds sit above the payments: they are read from the kinds
// the start-up hands core (TipusDocuments), and the payments read the header
// of each (its table, its columns NUMALB, EMPRESA, PAGAMENT (-1 carries the
// chain's payments), DATA, CLIENT, CLIENT_DESC and IMPORT, its editor's lock)
// from its descriptor.
QList<const TipusDocument*> TipusPagaments();
// The kind of that letter (exact); none for a letter that takes no payments.
const TipusDocument* TipusPagament_Document(const QString& tipus);

// The document's payments: ID_PAG, DOCUMENT_PAG, NUMALB_PAG, EMPRESA_PAG,
// CLIENT_PAG, PAGAMENT_PAG, DATA_PAG, IMPORT_PAG of the current firm, by date
// and then by ID_PAG; the text ends in " ORDER BY DATA_PAG, ID_PAG".
ConsultaSql SqlPagaments_Document(const QString& tipus, int numero);
// The sum of the document's payments, unrounded; 0 without payments.
double TotalPagat_Document(const QString& tipus, int numero);
// True when the document of the current firm has at least one payment.
bool TePagaments_Document(const QString& tipus, int numero);
// The same for the document of that firm.
bool TePagaments_Document(const QString& tipus, int numero, const QString& empresa);
// The document's payment-carrier flag, read from its header; false when the
// current firm has no such header or the kind takes no payments.
bool FlagPagament_Document(const QString& tipus, int numero);
// "Segur d'esborrar el pagament <id> ?" in the interface language (empty in
// another), asked before Esborrar_Pagament.
QString PreguntaEsborrar_Pagament(int id);
// Once the user has said OK to the question, deletes that payment of the
// document and settles its chain's flags, in one transaction that holds the
// document's header first and runs again when another workstation's meets it
// (EnTransaccio): a chain in conflict raises its error and keeps the payment. A payment gone
// meanwhile deletes nothing, without a word. No list is refreshed: the caller does that.
void Esborrar_Pagament(const QString& tipus, int numero, int id);

// Why a document with payments cannot be deleted from its list: "No es pot
// esborrar. Hi ha pagaments!", which its list shows with the critical icon;
// empty when it has none.
QString RefusarPerPagaments_Document(const QString& tipus, int numero);

// The payment-carrier flag of a chain: an order, the delivery notes that
// serve it and their invoices. The latest document of the chain carries the
// chain's payments unless an earlier one already has payments, which then
// keeps it.

// What a status routine answers about a document's linked documents of one
// kind, each answering yes or no (flag set, or has payments).
inline constexpr int EstatSenseDocuments = 1; // none is linked
inline constexpr int EstatTots = -1;          // each answers yes
inline constexpr int EstatCap = 0;            // each answers no
inline constexpr int EstatBarrejat = 2;       // the answers differ

// The status routines read the linked documents one by one and queue each
// whose answer agrees in the local worklist FLAG_PAGAMENTS_TEMP (once); they
// stop at the first answer that differs, which they neither look at further
// nor queue. The kind argument of the _Albara and _Factura routines is their
// own document's and is not used. Any failure reaches the caller.

// The order's delivery notes: their flags.
int EstatFlagAlbarans_Comanda(int comanda);
// The invoices of the order's delivery notes: their flags.
int EstatFlagFactures_Comanda(int comanda);
// The delivery note's orders: their flags.
int EstatFlagComandes_Albara(const QString& tipus, int albara);
// The delivery note's orders: whether they have payments.
int EstatPagamentsComandes_Albara(const QString& tipus, int albara);
// The note's invoice: its flag; never EstatBarrejat.
int EstatFlagFactura_Albara(const QString& tipus, int albara);
// The invoice's delivery notes: their flags.
int EstatFlagAlbarans_Factura(const QString& tipus, int factura);
// The invoice's delivery notes: whether they have payments.
int EstatPagamentsAlbarans_Factura(const QString& tipus, int factura);
// The orders of the invoice's delivery notes: their flags.
int EstatFlagComandes_Factura(const QString& tipus, int factura);

// Writes the document's flag (-1 or 0) into its header row, every time it is
// asked for (once for each value within a propagation), and tells the editor
// open on it once the write is stored. A kind that takes no payments, or a
// document that is not there, changes nothing.
void FixarFlag_Pagament(const QString& tipus, int numero, int valor);
// The same for every order of the delivery note / every note of the invoice.
void FixarFlagComandes_Albara(const QString& tipus, int albara, int valor);
void FixarFlagAlbarans_Factura(const QString& tipus, int factura, int valor);

// Settles one document's flag from its linked documents and queues them. A
// chain in conflict raises error 1010, source "Flag Pagament", with one of
// the rule's Catalan messages, leaving the document's own flag alone.
void RevisarFlag_Pagament(const QString& tipus, int numero);

// Settles the flags of the whole chain of the document: the worklist is
// emptied, the document queued, and each pass visits the documents queued
// and not yet visited, until a pass finds none. Opens no transaction: the writes
// join the caller's. The first failure, a chain in conflict or any database
// failure, ends it and reaches the caller, whose rollback undoes the flags
// written so far.
void ActualitzarFlags_Pagament(const QString& tipus, int numero);
// The same from several documents of one kind at once, all visited in the
// first pass before any document they queue: the delivery notes an invoice's
// deletion frees are all free before the orders they serve are looked at.
void ActualitzarFlags_Pagament(const QString& tipus, const QVector<int>& numeros);

// The condition that selects the documents of one header table: called with
// the header's date, customer and firm columns ("DATA_CC", "CLIENT_CC",
// "EMPRESA_CC"), it answers " WHERE ..." with its values.
using FiltreDocuments =
    std::function<ConsultaSql(const QString& data, const QString& client, const QString& empresa)>;

// Sets the payment-carrier flag again, from scratch, for every chain of the
// orders, delivery notes and invoices the filter selects: the chains are
// built in the workstation's work table CHECK_FLAG_PAGAMENTS_TEMP, one row
// per chain (an order, a note serving it, the note's invoice; a selected
// note that no selected order reaches is linked to its invoice likewise);
// in each row the one level with payments carries, or without payments the
// latest level. A row where two levels have payments carries nowhere; its
// text "Error, P: <order> A: <note> F: <invoice>" comes back, in the rows'
// order, for the window to show once the check has committed. One
// transaction (joined when one is open); a failure rolls every flag back and
// reaches the caller.
QStringList ComprovarFlags_Pagament(const FiltreDocuments& filtre);
// Writes one document's flag for the check, as FixarFlag_Pagament writes it.
void FixarFlagSql_Pagament(const QString& tipus, int numero, int valor);

// What is still to be collected, in the workstation's work table
// PAGAMENTS_CLIENT (read through SqlPendents_Pagament), shown by the
// pending-payments list and the customer window's payments tab. Each fill
// empties the table first; the customer argument is a customer code, "" for
// every customer of the current firm.

// The rows of PAGAMENTS_CLIENT with a difference, by date, kind and number.
ConsultaSql SqlPendents_Pagament();

// The totals of what is still to be collected: the total of the carrying
// documents and that total less every payment of the firm (and customer),
// each in the workstation's number form "0.00"; the pending total rounded to
// cents. The window that asked shows them.
struct TotalsPendents {
    QString facturat;
    QString pendent;
};

// The current firm's documents that carry their chain's payments: per
// document its total, the sum of all its payments whatever customer code they
// carry, and the difference; amounts paid and differences rounded to cents.
// Answers the totals (TotalsPendents_Pagament).
TotalsPendents OmplirPendents_Pagament(const QString& client);
// The customer's orders of the current firm that do not carry their chain's
// payments and have lines partly served: the value still to serve of the
// lines with units served. Answers the totals of the carrying documents.
TotalsPendents OmplirComandesPendents_Client(const QString& client);
// The totals of the carrying documents of the firm (and customer).
TotalsPendents TotalsPendents_Pagament(const QString& client);
