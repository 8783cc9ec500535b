/*
 * Acts as one user's desk working at random on a database that other desks may be changing.
 * Desk::step() draws a weighted action, runs it through the rules functions and turns its result
 * or its exception into one line of text, which Failed() can sort. Steps that work inside a
 * document hold an Editor, whose life spans lock, work and closing. Faults() afterwards reads the
 * stored rows and describes what does not agree. AddGoods() has to come first, and the text of the
 * running step is a plain global, so a process can run only one step at a time.
 */
#include "support/ChainDesk.h"

#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "delivery_notes/rules/LlistaAlbarans.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/rules/M_Facturacio.h"
#include "invoices/rules/M_Factures.h"
#include "orders/rules/LlistaComandes.h"
#include "orders/rules/M_Comandes.h"
#include "payments/rules/DesarPagament.h"
#include "payments/rules/M_Pagaments.h"
#include "payments/rules/PortadorPagaments.h"
#include "platform/db.h"
#include "platform/error.h"
#include "sales_lines/rules/EsborrarDocument.h"
#include "support/InvoicingNotes.h"
#include "support/PaymentChains.h"
#include "support/UndoChains.h"

#include <QMap>
#include <QThread>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace chain_desk {

namespace {

const QString kCustomer = QStringLiteral("C1");

// Read anew at each call, so a desk follows the current firm; the checks behind Faults() bind
// kChainFirm instead.
QString Firm() {
    return EmpresaActual;
}

// What a user would make of the failure: a refusal the desk expects of
// another desk's work, or a failure no desk should meet.
QString Outcome(const platform::AppError& error) {
    // Errors that may be retried count as expected too, whatever their number.
    const bool expected = error.number() == ErrDocument ||
                          error.number() == platform::err::NoCurrentRow ||
                          error.number() == platform::err::RowChanged || error.mayRetry();
    // Failed() searches for the second prefix, so the two must change together. simplified() folds
    // line breaks, which keeps an outcome on one line.
    return (expected ? QStringLiteral("refused: ") : QStringLiteral("failed: ")) +
           error.numberAndDescription().simplified();
}

// The moment a user takes between what a window showed and the command that
// acts on it.
void Think(std::mt19937& random) {
    // Waits 0 to 8 ms, both ends included, to give other desks time to change what was just read.
    // The wait comes from the desk's own generator, so it also uses up a draw of the seed's
    // sequence.
    QThread::msleep(std::uniform_int_distribution<int>(0, 8)(random));
}

// The query needs exactly two placeholders, firm first and customer second, and the wanted number
// in its first column.
QVector<int> Numbers(const QString& sql) {
    QVector<int> numbers;
    for (const QVariantList& row : Connexio.selectRows(sql, {Firm(), kCustomer}))
        numbers << row.at(0).toInt();
    return numbers;
}

// No lock is taken here, so a note in this list may be closed or deleted before the caller opens
// it; refuseClosed() and requireStored() exist for that.
QVector<int> OpenNotes() {
    return Numbers(QStringLiteral("SELECT NUMALB_AC FROM ALBARACAP WHERE EMPRESA_AC = ? AND "
                                  "CLIENT_AC = ? AND ESTAT_AC = 0 ORDER BY NUMALB_AC"));
}

// The customer chosen in a new document's header, with its VAT conditions,
// stored by the header's save over the values its editor read.
void ChooseCustomer(const TaulesDocument& t, int numero) {
    const std::pair<const char*, QVariant> chosen[] = {
        {"CLIENT", kCustomer}, {"CLIENT_DESC", QStringLiteral("Costa SL")}, {"IVA", -1}, {"RE", 0}};
    CanvisCapcalera canvis;
    for (const auto& [root, value] : chosen) {
        // The column and table names are put in by arg() because SQL cannot bind them, while
        // number and firm are bound. The value read goes along with the new one, so the save knows
        // what it is replacing.
        const QVariant read =
            Connexio.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
                                .arg(t.cap(root), QString::fromLatin1(t.capcalera), t.cap("NUMALB"),
                                     t.cap("EMPRESA")),
                            {numero, Firm()});
        canvis.append({t.cap(root), value, read});
    }
    DesarCapcalera_Document(t, numero, Firm(), canvis);
}

// A document open in its editor: the lock taken as its opener takes it (error
// 1010 when another desk has it), the document as stored (error 3021 when it
// is gone); its closing deletes it when it has neither lines nor payments and
// releases the lock.
class Editor {
public:
    // If the lock is refused, the exception leaves the constructor, no Editor exists and the
    // destructor does not run, so the other desk's lock is not released from here.
    Editor(const TaulesDocument& t, int numero) : t_(t), numero_(numero) {
        BloquejarPerTipus_Document(t.tipus, QString::number(numero));
    }
    // Closes the document when a step ends early, by a return or an exception. Nothing may escape
    // from here: a throw out of a destructor would end the program.
    ~Editor() {
        try {
            close();
        } catch (...) {
            // The window shows it; the lock goes on its own retry.
        }
    }
    // A copy would close the same document a second time and release a lock that may by then
    // belong to another desk.
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // "Crear" in a list: a new header with its lock, which its editor takes
    // as it opens.
    static std::unique_ptr<Editor> Create(const TaulesDocument& t) {
        // The kind is told by the address of its table description: TaulesComanda creates an order
        // and anything else a note, so this must not be called for invoices.
        const int numero =
            CrearBloquejat_Document(t.tipus, [&t] {
                return QString::number(&t == &TaulesComanda ? Crear_Comanda() : Crear_Albara());
            }).toInt();
        return std::make_unique<Editor>(t, numero);
    }
    int numero() const { return numero_; }

    // Holding the lock does not prove that the document exists, since its number came from a list
    // read before the lock was taken.
    void requireStored() const {
        if (!Existeix_Document(t_, numero_, Firm()))
            throw ErrorInexistent_Document();
    }
    // The editor loaded a closed note (another desk invoiced it since the
    // list was read): its entry panel and line delete refuse. Closed then.
    QString refuseClosed() {
        // Returns an empty text when the note is open. Otherwise it has already closed the editor,
        // so the caller only has to hand the text on.
        requireStored();
        if (header("ESTAT").toInt() == 0)
            return {};
        close();
        return QStringLiteral("refused: closed");
    }
    QVariant header(const char* root) const {
        return Connexio.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
                                   .arg(t_.cap(root), QString::fromLatin1(t_.capcalera),
                                        t_.cap("NUMALB"), t_.cap("EMPRESA")),
                               {numero_, Firm()});
    }
    void close() {
        if (closed_)
            return;
        // Set before the work, so that if a call below throws, the destructor's own close()
        // returns at once instead of repeating the deletion.
        closed_ = true;
        const QString numero = QString::number(numero_);
        const QString payments = QString::fromLatin1(t_.tipus.pagament);
        // The emptiness check and the deletion come before the unlocking, while the document is
        // still this desk's. This is how a note created by serve() disappears again when there is
        // nothing to serve.
        if (!TeLinies_Document(t_, numero_, Firm()) && !TePagaments_Document(payments, numero_))
            EsborrarBuitEnTancar_Document(t_, numero_, Firm());
        Desbloquejar_Document(QString::fromLatin1(t_.tipus.bloqueig), Firm(), numero);
    }

private:
    // Held by reference, so the description must outlive the editor, as the global Taules objects
    // do.
    const TaulesDocument& t_;
    int numero_;
    bool closed_ = false;
};

// The note's editor: on an open note the list shows, or on a new one of C1.
std::unique_ptr<Editor> OpenNote(int note) {
    // Number 0 asks for a new note. Its customer is stored right away, because the lists in this
    // file select by customer and would not find it otherwise. If that save throws, the editor's
    // destructor closes the note.
    if (note != 0)
        return std::make_unique<Editor>(TaulesAlbara, note);
    std::unique_ptr<Editor> editor = Editor::Create(TaulesAlbara);
    ChooseCustomer(TaulesAlbara, editor->numero());
    return editor;
}

// Cost, price and VAT are fixed, so typed lines differ only in article and units. No order is
// named, so unlike the lines of serve() these serve none.
LiniaVenda TypedLine(const QString& article, double units) {
    return Preuar_LiniaVenda({.article = article,
                              .descripcio = article,
                              .cost = 5,
                              .unitats = units,
                              .porcIva = 21,
                              .preuUnitari = 10});
}

// Each line has a transaction of its own: if the second line of an order fails, the first stays
// stored. The error goes on to step().
void WriteLine(const TaulesDocument& t, int numero, const LiniaVenda& line) {
    EnTransaccio([&] { AfegirLinia_Document(t, numero, Firm(), line, false); });
}

// Puts a deletion's result into the same wording as Outcome(). The lock error is read only for
// Obert and the failure only for Fallat, so the rules must have filled them in those cases; Fallat
// leaves the switch so that the function ends in a return.
QString Deletion(const EsborramentDocument& result) {
    switch (result.resultat) {
    case EsborramentDocument::Resultat::Esborrat:
        return QStringLiteral("done");
    case EsborramentDocument::Resultat::Obert:
        return Outcome(*result.bloqueig);
    case EsborramentDocument::Resultat::Refusat:
        return QStringLiteral("refused: ") + result.refus.simplified();
    case EsborramentDocument::Resultat::Fallat:
        break;
    }
    return Outcome(*result.fallada);
}

// The step now running, for its outcome's line.
QString Doing;

// Any letter other than the order's or the note's is taken as an invoice, so callers must pass
// only letters read from stored documents or payments.
const TaulesDocument& KindOf(const QString& letter) {
    if (letter == QLatin1String(PagamentComanda))
        return TaulesComanda;
    if (letter == QLatin1String(PagamentAlbara))
        return TaulesAlbara;
    return TaulesFactura;
}

// A payment as the payments window hands a new row: form "EF", today, the
// amount typed.
platform::RowWrite NewPayment(double amount) {
    platform::RowWrite row;
    row.table = QStringLiteral("PAGAMENTS");
    row.isNew = true;
    row.columns = {{QStringLiteral("PAGAMENT_PAG"), {}, QStringLiteral("EF")},
                   {QStringLiteral("DATA_PAG"), {}, QDate::currentDate().toString(Qt::ISODate)},
                   {QStringLiteral("IMPORT_PAG"), {}, amount}};
    return row;
}

} // namespace

// Stores what the steps rely on: stock of A1 and A2, the two articles anArticle() picks from, the
// payment form EF that NewPayment() writes, and the firm that Faults() examines, which also
// becomes ADMIN's firm.
void AddGoods() {
    undo_chain::AddGoods();
    undo_chain::Purchase(QStringLiteral("1"),
                         {{QStringLiteral("A1"), 990.0}, {QStringLiteral("A2"), 990.0}});
    Connexio.execute(
        QStringLiteral("INSERT INTO FORMES_PAGAMENT (ID_FP, DESCRIPCIO_FP) VALUES ('EF', "
                       "'Efectiu')"));
    Connexio.execute(QStringLiteral("INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP, ACTIU_EMP) "
                                    "VALUES (?, 'Fusteria Pons', -1)"),
                     {kChainFirm});
    Connexio.execute(QStringLiteral("UPDATE USUARIS SET EMPRESA_USU = ? WHERE CODI_USU = 'ADMIN'"),
                     {kChainFirm});
}

// The same seed repeats the same draws, but not the same run once other desks change the data
// those draws pick from.
Desk::Desk(quint32 seed) : random_(seed) {}

// Gives 0 to count - 1. The count must be at least 1, as the distribution has no valid range
// otherwise; callers picking from a list therefore return on an empty one first.
int Desk::below(int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(random_);
}

QString Desk::step() {
    using Step = QString (Desk::*)();
    // The weights add up to 21, so serving comes up 6 times in 21 and deleting a note once. A new
    // step only needs its pair here, as the total is summed below.
    static const std::pair<int, Step> steps[] = {
        {3, &Desk::newOrder},       {6, &Desk::serve},      {1, &Desk::typeIntoNote},
        {2, &Desk::deleteNoteLine}, {1, &Desk::deleteNote}, {3, &Desk::invoice},
        {1, &Desk::deleteInvoice},  {3, &Desk::addPayment}, {1, &Desk::deletePayment}};
    int total = 0;
    for (const auto& [weight, step] : steps)
        total += weight;
    int chosen = below(total);
    Step run = nullptr;
    // Walks the weights, taking off each one passed. A draw of 10 becomes 7 after newOrder, 1
    // after serve and 0 after typeIntoNote, which is below the 2 of deleteNoteLine, so that one
    // runs. The draw is below the total, so a step is always found.
    for (const auto& [weight, step] : steps) {
        if (chosen < weight) {
            run = step;
            break;
        }
        chosen -= weight;
    }
    // Some steps return before naming themselves; without this their outcome would carry the
    // previous step's text. With no note stored, deleteNote() yields just ": no note".
    Doing.clear();
    QString outcome;
    // By the time a handler runs, the step's Editor has been destroyed and has tried to close its
    // document. Only an AppError can turn out as a refusal; other standard exceptions count as
    // failures.
    try {
        outcome = (this->*run)();
    } catch (const platform::AppError& error) {
        outcome = Outcome(error);
    } catch (const std::exception& error) {
        outcome = QStringLiteral("failed: ") + QString::fromUtf8(error.what());
    }
    return Doing + QStringLiteral(": ") + outcome;
}

QString Desk::newOrder() {
    Doing = QStringLiteral("order");
    const std::unique_ptr<Editor> editor = Editor::Create(TaulesComanda);
    const int order = editor->numero();
    Doing += QStringLiteral(" P%1").arg(order);
    ChooseCustomer(TaulesComanda, order);
    // The number of lines, 1 to 3, is drawn once, when the loop starts.
    for (int lines = 1 + below(3); lines > 0; --lines) {
        const QString article = anArticle();
        const int units = 1 + below(5);
        // Added before the write, so that a failing line is already named in the outcome, as in
        // "order P7 A1x3 A2x1".
        Doing += QStringLiteral(" %1x%2").arg(article).arg(units);
        WriteLine(TaulesComanda, order, TypedLine(article, units));
    }
    // Closed by hand rather than left to the destructor, which swallows errors: a failure while
    // closing has to reach step(). The other steps do the same.
    editor->close();
    return QStringLiteral("done");
}

QString Desk::anArticle() {
    return below(2) == 0 ? QStringLiteral("A1") : QStringLiteral("A2");
}

// Takes closed notes as well as open ones, so that the deleting steps also meet the refusals.
// Returns 0 when there is no note.
int Desk::anyNote() {
    const QVector<int> notes = Numbers(QStringLiteral(
        "SELECT NUMALB_AC FROM ALBARACAP WHERE EMPRESA_AC = ? AND CLIENT_AC = ? ORDER BY 1"));
    return notes.isEmpty() ? 0 : notes.at(below(notes.size()));
}

// Returns 0, for a new note, when none is open and otherwise one time in three.
int Desk::noteToWorkOn() {
    const QVector<int> open = OpenNotes();
    if (open.isEmpty() || below(3) == 0)
        return 0;
    return open.at(below(open.size()));
}

// The pending-order picker of the note's editor lists C1's lines still to
// serve; one is picked, its units typed over the pending ones proposed, and
// the units box left writes the line.
QString Desk::serve() {
    Doing = QStringLiteral("serve");
    const std::unique_ptr<Editor> editor = OpenNote(noteToWorkOn());
    const int note = editor->numero();
    Doing += QStringLiteral(" A%1").arg(note);
    if (const QString closed = editor->refuseClosed(); !closed.isEmpty())
        return closed;
    // This step locks the note, not the order, so another desk may serve the same line between
    // this read and the write. Faults() looks for the damage that could do: more units served than
    // ordered.
    const ConsultaSql pending = ConsultaPendents_Comanda(kCustomer, {}, {});
    const QVector<QVariantList> rows = Connexio.selectRows(pending.text, pending.valors);
    if (rows.isEmpty()) {
        editor->close();
        return QStringLiteral("nothing to serve");
    }
    const QVariantList& row = rows.at(below(rows.size()));
    // The columns are taken by position, here and in the line below, so a change to the column
    // order of ConsultaPendents_Comanda must be followed in this method.
    const double left = row.at(7).toDouble();
    // Half the time all the pending units, otherwise a whole number up to them: with 4 left, 1 to
    // 4. The pending units must be at least 1 for that draw.
    const double units = below(2) == 0 ? left : 1 + below(int(left));
    Doing += QStringLiteral(" <- P%1|%2 x%3 of %4")
                 .arg(row.at(0).toInt())
                 .arg(row.at(3).toInt())
                 .arg(units)
                 .arg(left);
    Think(random_);
    // The order and line numbers passed at the end tie the new line to the order line it serves;
    // the rest is copied from the row read before the wait.
    WriteLine(TaulesAlbara, note,
              Preuar_LiniaVenda({.article = row.at(4).toString(),
                                 .descripcio = row.at(5).toString(),
                                 .cost = row.at(6).toDouble(),
                                 .unitats = units,
                                 .porcMarge = row.at(8).toDouble(),
                                 .porcIva = row.at(10).toDouble(),
                                 .preuUnitari = row.at(9).toDouble(),
                                 .pvp = row.at(11).toDouble(),
                                 .descompte = row.at(12).toDouble(),
                                 .comanda = row.at(0).toInt(),
                                 .liniaComanda = row.at(3).toInt()}));
    editor->close();
    return QStringLiteral("done");
}

QString Desk::typeIntoNote() {
    const QString article = anArticle();
    const int units = 1 + below(3);
    // The details are added only once the note is open, so a refused lock is reported as plain
    // "type".
    Doing = QStringLiteral("type");
    const std::unique_ptr<Editor> editor = OpenNote(noteToWorkOn());
    const int note = editor->numero();
    Doing += QStringLiteral(" A%1 %2x%3").arg(note).arg(article).arg(units);
    if (const QString closed = editor->refuseClosed(); !closed.isEmpty())
        return closed;
    Think(random_);
    WriteLine(TaulesAlbara, note, TypedLine(article, units));
    editor->close();
    return QStringLiteral("done");
}

// The line delete of the note's editor: refused on a closed note; the line
// as the editor's grid read it, undone with the footer and the flags in one
// transaction.
QString Desk::deleteNoteLine() {
    const int note = anyNote();
    if (note == 0)
        return QStringLiteral("no note");
    Doing = QStringLiteral("delete a line of A%1").arg(note);
    Editor editor(TaulesAlbara, note);
    if (const QString closed = editor.refuseClosed(); !closed.isEmpty())
        return closed;
    // Article and units are read along with the line number because EsborrarLinia_Albara takes all
    // three, as they stood before the wait.
    const QVector<QVariantList> lines = Connexio.selectRows(
        QStringLiteral("SELECT LIN_AL, ARTICLE_AL, UNITATS_AL FROM ALBARALIN WHERE NUMALB_AL = ? "
                       "AND EMPRESA_AL = ? ORDER BY LIN_AL"),
        {note, Firm()});
    if (lines.isEmpty()) {
        editor.close();
        return QStringLiteral("no line");
    }
    const QVariantList& line = lines.at(below(lines.size()));
    Doing += QStringLiteral(" |%1").arg(line.at(0).toInt());
    Think(random_);
    {
        // The line goes first, so that the footer is rebuilt from the lines that remain. The block
        // ends the transaction before close() looks at the note: when the last line went and there
        // are no payments, closing deletes the note too.
        Transaccio transaccio;
        EsborrarLinia_Albara(note, Firm(), line.at(0).toInt(), line.at(1).toString(),
                             line.at(2).toDouble());
        EsborrarPeu_Document(TaulesAlbara, note, Firm());
        RecalcularPeu_Document(TaulesAlbara, note, Firm(), false);
        ActualitzarFlags_Pagament(QString::fromLatin1(PagamentAlbara), note);
        transaccio.commit();
    }
    editor.close();
    return QStringLiteral("done");
}

QString Desk::deleteNote() {
    const int note = anyNote();
    if (note == 0)
        return QStringLiteral("no note");
    Doing = QStringLiteral("delete A%1").arg(note);
    Think(random_);
    // No Editor here: the locked deletion is handed the number and two callbacks, one that deletes
    // the rows and one that gives the reason to refuse.
    return Deletion(EsborrarBloquejat_Document(
        TaulesAlbara, note, Firm(), [&] { EsborrarFiles_Albara(note, Firm()); },
        [&] { return RefusarEsborrar_Albara(note, Firm()); }));
}

// Open notes chosen in the list, the invoicing dialog's proposal taken; a
// number taken meanwhile is told with the next free one, which is typed in.
QString Desk::invoice() {
    QVector<int> open = OpenNotes();
    if (open.isEmpty())
        return QStringLiteral("no open note");
    // Shuffling and then cutting gives a random choice without repeats, of 1 to 3 notes or as many
    // as there are. From 2, 5, 7, 9 shuffled to 7, 2, 9, 5 and cut to two, sorting leaves 2, 7.
    std::shuffle(open.begin(), open.end(), random_);
    open.resize(std::min<qsizetype>(open.size(), 1 + below(3)));
    std::sort(open.begin(), open.end());
    Doing = QStringLiteral("invoice");
    for (const int note : open)
        Doing += QStringLiteral(" A%1").arg(note);
    const ConsultaSql selection = SqlSeleccio_Facturacio(InvoicingCustomerC1(), open);
    // Asked about the notes already closed, the user stops.
    if (!AvisAlbaransFacturats_Facturacio(selection).isEmpty())
        return QStringLiteral("refused: closed meanwhile");
    // The number is only proposed, not reserved, so another desk can use it during the wait; the
    // date is settled before the wait as well.
    const int proposed = NumeroRecomanat_Facturacio();
    const QDate date = DataMaxima_Facturacio(selection);
    Doing += QStringLiteral(" as F%1").arg(proposed);
    Think(random_);
    ResultatFacturacio result = Facturar_Facturacio(selection, QString::number(proposed), date, {});
    if (!result.ocupat.isEmpty()) {
        // Tried again only once. If the second number is taken too, the result still has ocupat
        // set and ends as a refusal below.
        const int free = SeguentLliure_Facturacio(proposed);
        Doing += QStringLiteral(" (taken) as F%1").arg(free);
        result = Facturar_Facturacio(selection, QString::number(free), date, {});
    }
    if (!result.refusat.isEmpty())
        return QStringLiteral("refused: ") + result.refusat.simplified();
    // Asked again about the notes closed meanwhile, the user stops.
    if (!result.facturats.isEmpty())
        return QStringLiteral("refused: closed meanwhile, asked again");
    if (!result.ocupat.isEmpty())
        return QStringLiteral("refused: ") + result.ocupat.simplified();
    // Reached when no reason was given; a run that wrote nothing is told apart but does not count
    // as a failure.
    return result.escrita ? QStringLiteral("done") : QStringLiteral("nothing written");
}

QString Desk::deleteInvoice() {
    const QVector<int> invoices = Numbers(QStringLiteral(
        "SELECT NUMALB_FC FROM FACTURACAP WHERE EMPRESA_FC = ? AND CLIENT_FC = ? ORDER BY 1"));
    if (invoices.isEmpty())
        return QStringLiteral("no invoice");
    const int invoice = invoices.at(below(invoices.size()));
    Doing = QStringLiteral("delete F%1").arg(invoice);
    Think(random_);
    const EsborramentDocument result = EsborrarBloquejat_Document(
        TaulesFactura, invoice, Firm(), [&] { EsborrarFiles_Factura(invoice, Firm()); },
        [&] {
            return RefusarPerPagaments_Document(QString::fromLatin1(PagamentFactura), invoice);
        });
    // Only after a real deletion: a refused or failed one leaves the invoice in place, so the
    // flags must stay as they are.
    if (result.resultat == EsborramentDocument::Resultat::Esborrat)
        ActualitzarFlagsEsborrada_Factura(invoice);
    return Deletion(result);
}

// A document whose flag the lists show set opens in its editor; its payments
// button and the payments window's write each read the stored flag, and a
// payment is typed there.
QString Desk::addPayment() {
    // The constant letter in each part tells KindOf() which kind the number belongs to, since the
    // three kinds may share numbers. The placeholders go in pairs, firm then customer, one pair
    // for each part.
    const QVector<QVariantList> carriers = Connexio.selectRows(
        QStringLiteral("SELECT 'P', NUMALB_CC FROM COMANDACAP WHERE EMPRESA_CC = ? AND "
                       "CLIENT_CC = ? AND PAGAMENT_CC <> 0 UNION ALL "
                       "SELECT 'A', NUMALB_AC FROM ALBARACAP WHERE EMPRESA_AC = ? AND "
                       "CLIENT_AC = ? AND PAGAMENT_AC <> 0 UNION ALL "
                       "SELECT 'F', NUMALB_FC FROM FACTURACAP WHERE EMPRESA_FC = ? AND "
                       "CLIENT_FC = ? AND PAGAMENT_FC <> 0 ORDER BY 1, 2"),
        {Firm(), kCustomer, Firm(), kCustomer, Firm(), kCustomer});
    if (carriers.isEmpty())
        return QStringLiteral("no carrier");
    const QVariantList& carrier = carriers.at(below(carriers.size()));
    const QString kind = carrier.at(0).toString();
    const int number = carrier.at(1).toInt();
    // Drawn in whole cents, 100 to 999, which gives amounts from 1.00 to 9.99.
    const int cents = 100 + below(900);
    Doing = QStringLiteral("pay %1%2 %3").arg(kind).arg(number).arg(cents / 100.0);
    Editor editor(KindOf(kind), number);
    editor.requireStored();
    // The list was read before the lock was taken, so another desk may have cleared the flag
    // since. Existence is checked first, so that a deleted document is reported as gone and not as
    // one that no longer carries.
    if (!PortaPagaments_Document(kind, number)) {
        editor.close();
        return QStringLiteral("refused: no longer carries");
    }
    Think(random_);
    Desar_Pagament(kind, number, kCustomer, NewPayment(cents / 100.0));
    editor.close();
    return QStringLiteral("done");
}

// A payment deleted in the payments window of its document's editor.
QString Desk::deletePayment() {
    // The payment's own row names its document, so the editor to open follows from the payment
    // chosen. Nothing is locked yet, and the payment may be gone when its turn comes.
    const QVector<QVariantList> payments = Connexio.selectRows(
        QStringLiteral("SELECT ID_PAG, DOCUMENT_PAG, NUMALB_PAG FROM PAGAMENTS WHERE "
                       "EMPRESA_PAG = ? AND CLIENT_PAG = ? ORDER BY ID_PAG"),
        {Firm(), kCustomer});
    if (payments.isEmpty())
        return QStringLiteral("no payment");
    const QVariantList& payment = payments.at(below(payments.size()));
    const QString kind = payment.at(1).toString();
    const int number = payment.at(2).toInt();
    const int id = payment.at(0).toInt();
    Doing = QStringLiteral("unpay %1%2 #%3").arg(kind).arg(number).arg(id);
    Editor editor(KindOf(kind), number);
    editor.requireStored();
    Think(random_);
    Esborrar_Pagament(kind, number, id);
    editor.close();
    return QStringLiteral("done");
}

// The leading colon is the one step() puts before an outcome: "serve A3: failed: ..." matches,
// "serve A3: refused: ..." does not.
bool Failed(const QString& outcome) {
    return outcome.contains(QLatin1String(": failed: "));
}

namespace {

// The query takes one placeholder, the firm. Each column fills the lowest marker left, so the
// format must number its markers in column order: a row 4, 2, 6, 5 in "%1|%2: served %3 of %4"
// reads "4|2: served 6 of 5".
QStringList Rows(const QString& sql, const QString& format) {
    QStringList found;
    for (const QVariantList& row : Connexio.selectRows(sql, {kChainFirm})) {
        QString text = format;
        for (const QVariant& value : row)
            text = text.arg(value.toString());
        found << text;
    }
    return found;
}

// Rows of a kind's lines or footer whose header is gone.
QStringList WithoutHeader(const TaulesDocument& t, const char* table, const QString& suffix) {
    // DISTINCT reports a document once, however many of its rows were left behind. The suffix
    // completes the column names, so AL gives NUMALB_AL and EMPRESA_AL.
    return Rows(QStringLiteral("SELECT DISTINCT NUMALB_%1, EMPRESA_%1 FROM %2 WHERE EMPRESA_%1 = ? "
                               "AND NOT EXISTS (SELECT 1 FROM %3 WHERE %4 = NUMALB_%1 AND %5 = "
                               "EMPRESA_%1)")
                    .arg(suffix, QString::fromLatin1(table), QString::fromLatin1(t.capcalera),
                         t.cap("NUMALB"), t.cap("EMPRESA")),
                QString::fromLatin1(table) + QStringLiteral(" %1 of firm %2 without its header"));
}

// The copies of each note's lines in each invoice, by the heading line the
// invoicing run writes before them, where the note names another invoice or
// none (its goods invoiced twice, or after the note went), or holds another
// number of lines (lines written into or deleted from it once invoiced). A
// desk never confirms invoicing a closed note again.
QStringList NotesApartFromTheirInvoices() {
    QMap<std::pair<int, int>, int> copies; // (invoice, note): lines copied
    int note = 0;
    // The order by line matters: a heading applies to the copied lines after it, until another
    // heading or a line that was not copied, which sets the note back to 0.
    for (const QVariantList& row : Connexio.selectRows(
             QStringLiteral("SELECT NUMALB_FL, DESCRIPCIO_FL, ARTICLE_FL, COPIADA_FL FROM "
                            "FACTURALIN WHERE EMPRESA_FL = ? ORDER BY NUMALB_FL, LIN_FL"),
             {kChainFirm})) {
        const int invoice = row.at(0).toInt();
        const QString text = row.at(1).toString();
        if (row.at(3).toInt() == 0) {
            note = 0;
        } else if (row.at(2).toString().isEmpty() && text.startsWith(QStringLiteral("Albarán "))) {
            // The note's number is the second word, so "Albarán 12" gives 12. Adding 0 creates the
            // entry, so a heading with no lines under it is still compared; two copied lines after
            // it make the count 2.
            note = text.section(QLatin1Char(' '), 1, 1).toInt();
            copies[{invoice, note}] += 0;
        } else if (note != 0) {
            ++copies[{invoice, note}];
        }
    }
    QStringList apart;
    for (auto copy = copies.cbegin(); copy != copies.cend(); ++copy) {
        const auto [invoice, number] = copy.key();
        // Reads the invoice the note names and its present number of lines in one row; an empty
        // row means that the note is gone.
        const QVariantList stored = Connexio.firstRow(
            QStringLiteral("SELECT NUMFAC_AC, (SELECT COUNT(*) FROM ALBARALIN WHERE EMPRESA_AL = "
                           "EMPRESA_AC AND NUMALB_AL = NUMALB_AC) FROM ALBARACAP WHERE "
                           "EMPRESA_AC = ? AND NUMALB_AC = ?"),
            {kChainFirm, number});
        const QString names = stored.isEmpty() ? QString() : stored.at(0).toString().trimmed();
        // The name is checked first, and the line counts only when it matches, so each pair of
        // invoice and note is reported once at most.
        if (names != QString::number(invoice))
            apart << QStringLiteral("F%1 took A%2, which names invoice %3")
                         .arg(invoice)
                         .arg(number)
                         .arg(stored.isEmpty() ? QStringLiteral("(gone)") : names);
        else if (stored.at(1).toInt() != copy.value())
            apart << QStringLiteral("F%1 holds %2 lines of A%3, which has %4")
                         .arg(invoice)
                         .arg(copy.value())
                         .arg(number)
                         .arg(stored.at(1).toInt());
    }
    // The opposite direction: a note that names an invoice in which no copy of it was found. Notes
    // without lines are left out, having nothing to look for.
    for (const QVariantList& row : Connexio.selectRows(
             QStringLiteral("SELECT NUMALB_AC, NUMFAC_AC FROM ALBARACAP WHERE EMPRESA_AC = ? AND "
                            "NUMFAC_AC <> '' AND EXISTS (SELECT 1 FROM ALBARALIN WHERE "
                            "EMPRESA_AL = EMPRESA_AC AND NUMALB_AL = NUMALB_AC) ORDER BY 1"),
             {kChainFirm}))
        if (!copies.contains({row.at(1).toString().toInt(), row.at(0).toInt()}))
            apart << QStringLiteral("A%1 names invoice %2, which holds none of its lines")
                         .arg(row.at(0).toString(), row.at(1).toString());
    return apart;
}

} // namespace

// An empty list means that no check found anything. The checks are separate queries, so a step
// running meanwhile could look like a fault; call this when the desks are at rest. Pass true when
// locks may rightly remain.
QStringList Faults(bool locksLeft) {
    QStringList faults = undo_chain::StockApartFromMovements() +
                         undo_chain::ServedApartFromServingLines() +
                         undo_chain::PathsWithoutOneCarrier() + undo_chain::NamesOfMissing() +
                         NotesApartFromTheirInvoices();
    faults << Rows(QStringLiteral("SELECT NUMALB_CL, LIN_CL, SERVIDES_CL, UNITATS_CL FROM "
                                  "COMANDALIN WHERE EMPRESA_CL = ? AND SERVIDES_CL > UNITATS_CL "
                                  "ORDER BY 1, 2"),
                   QStringLiteral("%1|%2: served %3 of %4"));
    for (const TaulesDocument* t : {&TaulesComanda, &TaulesAlbara, &TaulesFactura})
        faults << WithoutHeader(*t, t->linies, QString::fromLatin1(t->sufixLin))
               << WithoutHeader(*t, t->peu, QString::fromLatin1(t->sufixPeu));
    // A payment needs a document of its own kind, number and firm with the flag set. For an 'A'
    // payment the order and invoice subqueries find nothing, so the note's alone decides.
    faults << Rows(QStringLiteral("SELECT ID_PAG, DOCUMENT_PAG, NUMALB_PAG FROM PAGAMENTS WHERE "
                                  "EMPRESA_PAG = ? AND NOT EXISTS (SELECT 1 FROM COMANDACAP "
                                  "WHERE DOCUMENT_PAG = 'P' AND NUMALB_CC = NUMALB_PAG AND "
                                  "EMPRESA_CC = EMPRESA_PAG AND PAGAMENT_CC <> 0) AND NOT EXISTS "
                                  "(SELECT 1 FROM ALBARACAP WHERE DOCUMENT_PAG = 'A' AND "
                                  "NUMALB_AC = NUMALB_PAG AND EMPRESA_AC = EMPRESA_PAG AND "
                                  "PAGAMENT_AC <> 0) AND NOT EXISTS (SELECT 1 FROM FACTURACAP "
                                  "WHERE DOCUMENT_PAG = 'F' AND NUMALB_FC = NUMALB_PAG AND "
                                  "EMPRESA_FC = EMPRESA_PAG AND PAGAMENT_FC <> 0) ORDER BY 1"),
                   QStringLiteral("payment %1 on %2%3, which does not carry"));
    // Closing an editor releases its lock, so once the desks have finished, a row here means that
    // some document was not released.
    if (!locksLeft)
        faults << Rows(QStringLiteral("SELECT DOCUMENT_LCK, NUMERO_LCK, EQUIP_LCK FROM LOCKS "
                                      "WHERE EMPRESA_LCK = ? ORDER BY 1, 2"),
                       QStringLiteral("lock %1 %2 of %3 left"));
    return faults;
}

} // namespace chain_desk
