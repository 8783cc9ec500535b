#pragma once

// What the sales documents (quotes, orders, delivery notes, invoices) share:
// a header, numbered lines and a VAT footer in three tables whose columns
// differ only by their suffix, and the routines that number, check, total and
// delete them. Each kind states its tables once; the routines read them. A
// document's number is the sales kinds' whole number, or a purchase note's
// text, bound as it is given. The delete questions and boxes are the
// windows' (sales_lines/EsborrarDocument.h).

#include "core/Consultes.h"
#include "core/TipusDocument.h"
#include "platform/error.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

struct PassosLinia;

struct TaulesDocument {
    const TipusDocument& tipus; // the kind whose tables they are
    // The footer rebuild deletes the rows of the VAT percentages no line has
    // any more (delivery notes, invoices); otherwise they stay until the
    // footer is deleted whole.
    bool peuSenseOrfes = false;
    // The header has the state column ESTAT, the document's closed mark
    // ("OK?"); invoices have none.
    bool teEstat = true;
    // The kind's own part in a new sales line (sales_lines/rules/LiniaVenda.h);
    // none for a kind whose lines are written otherwise.
    const PassosLinia* passosLinia = nullptr;
    // The header, the lines, the footer and their columns' suffixes, as the
    // kind's descriptor states them.
    const char* capcalera = tipus.capcalera; // "PRESSUPOSTCAP"
    const char* sufixCap = tipus.sufixCap;   // "PC": NUMALB_PC, EMPRESA_PC ...
    const char* linies = tipus.linies;       // "PRESSUPOSTLIN"
    const char* sufixLin = tipus.sufixLin;   // "PL"
    const char* peu = tipus.peu;             // "PRESSUPOSTPEU"
    const char* sufixPeu = tipus.sufixPeu;   // "PP"

    // The column of that root in each table: cap("NUMALB") is "NUMALB_PC".
    QString cap(const char* arrel) const;
    QString lin(const char* arrel) const;
    QString colPeu(const char* arrel) const;
    // The header and the lines as a document list reads them.
    TaulesLlistaDocument llista() const;
    // The header and the footer, for a list of sums over the footer rows.
    TaulesLlistaDocument llistaPeu() const;
};

// How many numbers a new document tries before the header's key refusal is
// raised: each refusal means another workstation took the number meanwhile.
inline constexpr int IntentsNumero_Document = 10;

// Inserts a new document of the firm under its next number and returns that
// number. inserir writes the header with the number it is given; when the
// header's key refuses it, the number is computed again and inserir called
// again, up to intents times in all, and the last refusal is raised.
int InserirNumerat_Document(const TaulesDocument& t, const QString& empresa,
                            const std::function<void(int numero)>& inserir,
                            int intents = IntentsNumero_Document);
// The same with the number that seguent computes at each try.
QVariant InserirNumerat(const std::function<QVariant()>& seguent,
                        const std::function<void(const QVariant& numero)>& inserir,
                        int intents = IntentsNumero_Document);
// A header of the current firm, with its name, dated avui, under the firm's
// next number (InserirNumerat_Document); every other column keeps its
// default. Error 1010 "Empresa" when there is no current firm: nothing is
// written. No lock is taken.
int Crear_Document(const TaulesDocument& t, const QDate& avui);
// The same under the number that seguent computes for the current firm.
QVariant Crear_Document(const TaulesDocument& t, const QDate& avui,
                        const std::function<QVariant()>& seguent);

// The next free number of the firm's documents: the highest + 1, 1 for the
// firm's first; a number freed by deleting the highest is given out again.
int SeguentNumero_Document(const TaulesDocument& t, const QString& empresa);
// The next line number of the document: its highest + 1, 1 for the first.
// Line numbers are 16-bit: past 32767 raises error 6 (overflow).
int SeguentLinia_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa);
bool Existeix_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa);
// The error of a document whose header is no longer stored (another
// workstation deleted it): error 3021, "El document ja no existeix.".
platform::AppError ErrorInexistent_Document();
// Whether the header is stored. Inside a transaction the header stays locked
// until it ends where the engine locks rows: a write takes the document's
// header first, then its lines, then the chain's other documents; a delete
// takes it before it reads what the document holds, so that a line or a
// payment written meanwhile has committed before it reads, or finds the
// header gone.
bool BloquejarCapcalera_Document(const TaulesDocument& t, const QVariant& numero,
                                 const QString& empresa);
// Takes the header as that, and raises that error when it is not stored:
// nothing is written under a header that is not there.
void ExigirCapcalera_Document(const TaulesDocument& t, const QVariant& numero,
                              const QString& empresa);
// The customer stored in the document's header, trimmed; empty without one
// or without the header.
QString Client_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa);
bool TeLinies_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa);

// The footer's totals summed, rounded to cents; 0 without footer rows.
double TotalBrut_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa);
// Whether some line of the document has a discount.
bool TeDescomptes_Document(const TaulesDocument& t, int numero, const QString& empresa);

// Deletes every footer row of the document (before a full rebuild); nothing
// for a kind without a footer.
void EsborrarPeu_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa);
// Takes the header (BloquejarCapcalera_Document), then deletes the footer
// rows, the lines and the header, in that order. The caller holds the
// transaction.
//
// Every routine here that writes a document's lines, footer or header tells
// the editor open on it (AvisarCanvi_Document), which reads it again once the
// caller's transaction has committed.
void EsborrarFiles_Document(const TaulesDocument& t, const QVariant& numero,
                            const QString& empresa);

// A stored line as its undo reads it.
struct LiniaDesfer {
    int linia;
    QString article;
    double unitats;
};

// Deletes the whole document inside the caller's transaction, undoing its
// lines first: desfer runs on each line, in line order, giving back what
// writing the line did (its stock, its links) and deleting it; then the
// footer, any line left and the header go (EsborrarFiles_Document). A
// failure reaches the caller, which rolls back.
void EsborrarDesfent_Document(const TaulesDocument& t, const QVariant& numero,
                              const QString& empresa,
                              const std::function<void(const LiniaDesfer& l)>& desfer);

// Deletes the document when it has no lines, read once its header is taken:
// its footer rows and its header. The caller holds the transaction. True when
// it was deleted.
bool EsborrarBuit_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa);
// The same as its editor closes it, by the kind's own deletion of an empty
// document (TipusDocument::esborrarBuit: an invoice frees the delivery notes
// that name it; a document with payments stays), in one transaction: only for
// a user who may change the kind (a user who only reads it deletes nothing,
// and is told nothing). True when it was deleted.
bool EsborrarBuitEnTancar_Document(const TaulesDocument& t, const QVariant& numero,
                                   const QString& empresa);

// A rule that writes a document for the user raises error 1010 "No tens
// permís per modificar aquest document!" (in the interface language) when
// the user may not change its kind (PotModificar_Document, core/Permisos.h):
// a disabled button is not the only guard.
void ExigirModificar_Document(const TipusDocument& tipus);

// A header's column as the user changed it, by its name ("OBSR_PC"): the
// value typed (a date as ISO text, a check box -1 or 0, an empty box Null or
// an empty text as its binding says), and the value the window last read
// from the header.
struct CanviCapcalera {
    QString columna;
    QVariant valor;
    QVariant llegit;
};
using CanvisCapcalera = QList<CanviCapcalera>;

// The header save of every kind, in one transaction: the header of that
// number and firm takes the columns given and no other, and a total still
// Null takes 0; with a new number, the header and its footer rows move
// under it. With nothing to write nothing is written. Refused, nothing
// written: a user who may not change the kind (ExigirModificar_Document);
// a whole number that is not positive, or a number the firm has already
// (error 1010); a column given that another writer changed since the window
// read it (the row changed, as a recordset's update says it); a header no longer stored
// (ErrorInexistent_Document). Inside a transaction another routine owns, the
// editor open on the document is told after its commit.
void DesarCapcalera_Document(const TaulesDocument& t, const QVariant& numero,
                             const QString& empresa, const CanvisCapcalera& canvis,
                             const QVariant& nouNumero = {});
// A document number a user may give: a positive whole number for the kinds
// numbered so, any text but a blank one for the purchase notes.
bool NumeroValid_Document(const QVariant& numero);

// Rebuilds the VAT footer from the lines, inside the caller's transaction,
// stores the gross total (TotalBrut_Document) in the header (nothing when the
// header is missing) and returns it.
//
// The lines are grouped by VAT % and surcharge %; groups of one VAT % add their
// bases into that VAT %'s one row. A row created now takes the code and
// description of the VAT type of that percentage, and its surcharge % when
// ambRecarrec, else 0, and stays even at a total of 0; a row that existed keeps
// its percentages, takes the new base and amounts, and is deleted when its
// total is 0 at the cent. VAT and surcharge are rounded to cents; the total is
// their plain sum with the base. A percentage no line has any more keeps its
// row (callers that can remove one delete the footer first), unless the
// kind's tables say peuSenseOrfes or the caller asks PeuOrfes::Esborrar: then
// its row is deleted. A VAT % that no VAT type has, when its row does not
// exist yet, fails with error 13. despresGrup runs after each row is written
// (the editor re-reads its footer). With PeuZero::Esborrar a row created at a
// total of 0 is deleted as well.
enum class PeuZero { ConservarNova, Esborrar };
enum class PeuOrfes { SegonsTaules, Esborrar };
double RecalcularPeu_Document(const TaulesDocument& t, const QVariant& numero,
                              const QString& empresa, bool ambRecarrec,
                              const std::function<void()>& despresGrup = {},
                              PeuZero zero = PeuZero::ConservarNova,
                              PeuOrfes orfes = PeuOrfes::SegonsTaules);

// The same rebuild with the surcharge the document's header charges (its RE
// column), as the editor's surcharge box shows it once stored.
double RecalcularPeuCapcalera_Document(const TaulesDocument& t, const QVariant& numero,
                                       const QString& empresa,
                                       PeuZero zero = PeuZero::ConservarNova);

// The same rebuild for a caller without the document's window: the surcharge
// applies to rows created now when recarrec > 0.
double RecalcularPeuDirecte_Document(const TaulesDocument& t, const QVariant& numero,
                                     const QString& empresa, double recarrec,
                                     PeuOrfes orfes = PeuOrfes::SegonsTaules);

// The document's closed mark cleared, where the kind has one (a document that
// takes a new line is open again), inside the caller's transaction.
void Obrir_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa);

// Deletes one line of the document, inside the caller's transaction.
void EsborrarLinia_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa,
                            int linia);

// Re-prices every line of the document for the VAT and surcharge its header
// charges, inside the caller's transaction: with VAT a line takes the
// percentages of its article's VAT type (a free-text line and an unknown
// article that of "GN"), without VAT both 0; its gross amount follows from
// its net unit price. Every other column keeps its value. A VAT type that
// does not exist fails with error 13. The footer is left to the caller.
void RecalcularLinies_Document(const TaulesDocument& t, const QVariant& numero,
                               const QString& empresa, bool ambIva, bool ambRecarrec);
