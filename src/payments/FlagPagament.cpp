// The payment-carrier flag rule and its propagation along a chain.

#include "core/Errors.h"
#include "core/Principal.h"
#include "payments/DocumentsCadena.h"
#include "payments/FinestraPagament.h"
#include "payments/M_Pagaments.h"

#include <algorithm>

#include <QCoreApplication>
#include <optional>

using platform::AppError;

namespace {

// RevisarComanda raises the texts on marked invoices, marked notes and an order with payments;
// RevisarAlbara raises the one on a note with payments. kComandesIAltres serves both RevisarAlbara
// and RevisarFactura, and the remaining ones belong to RevisarFactura.
const char* const kFacturesMarcades = "Error: Hi ha factures marcades amb pagaments i altres no!";
const char* const kComandaTePagaments = "Error: La comanda té pagaments i no en pot tenir!";
const char* const kAlbaransMarcats = "Error: Hi ha albarans marcats amb pagaments i altres no!";
const char* const kAlbaraTePagaments = "Error: l'albarà té pagaments i no en pot tenir!";
const char* const kComandesIAltres = "Error: hi ha comandes amb pagaments i altres no!";
const char* const kAlbarans = "Error: hi ha albarans amb pagaments!";
const char* const kAlbaransIAltres = "Error: hi ha albarans amb pagaments i altres no!";
const char* const kComandes = "Error: hi ha comandes amb pagaments!";

// Throwing ends the whole walk along the chain, since ActualitzarFlags_Pagament does not catch it.
// The texts hold accented letters, hence the conversion from UTF-8.
[[noreturn]] void Conflicte(const char* missatge) {
    throw AppError(ErrDocument, QString::fromUtf8(missatge), TextError::FontFlagPagament);
}

// Queues the document for a visit unless it is in the worklist already,
// visited or not.
// The worklist's writes in one transaction of the local database. What it
// wrote stays however the refresh ends, as each write on its own would: a
// refresh that fails keeps its worklist.
class TreballLocal {
public:
    TreballLocal() { ConnexioLocal.beginTransaction(); }
    // Without a completed commit, as when a conflict is thrown, the worklist is still committed
    // here, and rolled back if that fails. Both failures are swallowed because an exception
    // leaving a destructor ends the program.
    ~TreballLocal() {
        if (acabat_)
            return;
        try {
            ConnexioLocal.commit();
        } catch (...) {
            try {
                ConnexioLocal.rollback();
            } catch (...) {
            }
        }
    }
    // A copy would end the same transaction a second time.
    TreballLocal(const TreballLocal&) = delete;
    TreballLocal& operator=(const TreballLocal&) = delete;
    void commit() {
        ConnexioLocal.commit();
        acabat_ = true;
    }

private:
    bool acabat_ = false;
};

// FLAG 0 marks a document still to visit and -1 a visited one. The search ignores FLAG, so a
// visited document is not queued again; this is what ends the walk, as orders, notes and invoices
// point back at each other.
void Encuar(const QString& tipus, int numero) {
    if (ConnexioLocal
            .scalar(QStringLiteral("SELECT COUNT(*) FROM FLAG_PAGAMENTS_TEMP WHERE DOCUMENT = ? "
                                   "AND NUMALB = ?"),
                    {tipus, numero})
            .toInt() > 0)
        return;
    ConnexioLocal.execute(QStringLiteral("INSERT INTO FLAG_PAGAMENTS_TEMP (DOCUMENT, NUMALB, FLAG) "
                                         "VALUES (?, ?, 0)"),
                          {tipus, numero});
}

QVector<int> Numeros(const QString& sql, const QVariantList& valors) {
    QVector<int> numeros;
    for (const QVariantList& fila : Connexio.selectRows(sql, valors))
        numeros << fila.at(0).toInt();
    return numeros;
}

// Lines with order number 0 belong to no order and are left out. Lines with orders 7, 3, 7 give 3,
// 7.
QVector<int> ComandesDeAlbara(int albara) {
    // Sorted here: asked for DISTINCT and an order, SQLite walks the firm's
    // order index instead of the note's few lines.
    QVector<int> comandes = Numeros(QStringLiteral("SELECT COMANDA_AL FROM ALBARALIN WHERE "
                                                   "EMPRESA_AL = ? AND NUMALB_AL = ? AND "
                                                   "COMANDA_AL <> 0"),
                                    {EmpresaActual, albara});
    std::sort(comandes.begin(), comandes.end());
    // unique only drops equal neighbours, so it depends on the sort above.
    comandes.erase(std::unique(comandes.begin(), comandes.end()), comandes.end());
    return comandes;
}

QVector<int> AlbaransDeFactura(int factura) {
    // The invoice number is bound as text, in line with FacturaDeAlbara, which reads the same
    // column as text.
    return Numeros(QStringLiteral("SELECT NUMALB_AC FROM ALBARACAP WHERE EMPRESA_AC = ? AND "
                                  "NUMFAC_AC = ? ORDER BY NUMALB_AC"),
                   {EmpresaActual, QString::number(factura)});
}

// The status of the linked documents read so far.
class Estat {
public:
    // One linked document's answer. The document is queued when the answers
    // still agree; false when they now differ and the reading stops.
    bool afegir(const QString& tipus, int numero, bool resposta) {
        const int valor = resposta ? EstatTots : EstatCap;
        // The first answer sets the status and later ones can only confirm it or break it. Answers
        // yes, yes, no queue the first two documents and end as EstatBarrejat, with the third not
        // queued.
        if (valor_ == EstatSenseDocuments) {
            valor_ = valor;
        } else if (valor != valor_) {
            valor_ = EstatBarrejat;
            return false;
        }
        Encuar(tipus, numero);
        return true;
    }
    int valor() const { return valor_; }

private:
    int valor_ = EstatSenseDocuments;
};

using Resposta = bool (*)(const QString&, int);

// Asks the same question, flag or payments, of each document until the answers differ. An empty
// list gives EstatSenseDocuments, which callers must tell apart from EstatCap, where documents
// exist and none says yes.
int EstatDe(const char* tipus, const QVector<int>& documents, Resposta resposta) {
    const QString t = QString::fromLatin1(tipus);
    Estat estat;
    for (int numero : documents)
        if (!estat.afegir(t, numero, resposta(t, numero)))
            break;
    return estat.valor();
}

// When every earlier document linked carries the flag, what counts is
// whether they have payments; when none has, they hand the flag over.
int Traspassar(int estat, int (*pagaments)(const QString&, int),
               void (*treure)(const QString&, int, int), const QString& tipus, int n) {
    // Mixed, absent or unflagged documents are returned as they are; payments are only looked up
    // when all carry the flag.
    if (estat != EstatTots)
        return estat;
    const int ambPagaments = pagaments(tipus, n);
    // After the flags are taken off, the caller receives EstatCap and is free to set the flag on
    // its own document. If all have payments it receives EstatTots and must give up the flag
    // instead.
    if (ambPagaments == EstatCap)
        treure(tipus, n, 0);
    return ambPagaments;
}

// Sets an order's flag from its notes and invoices. Reading their status also queues them, so the
// walk moves on to them afterwards.
void RevisarComanda(int n) {
    const bool te = TePagaments_Document(QStringLiteral("P"), n);
    const int sa = EstatFlagAlbarans_Comanda(n);
    const int sf = EstatFlagFactures_Comanda(n);
    if (sf == EstatBarrejat)
        Conflicte(kFacturesMarcades);
    // The latest level that has documents decides.
    const int posterior = sf == EstatTots ? EstatTots : sa;
    if (posterior == EstatBarrejat)
        Conflicte(kAlbaransMarcats);
    if (posterior == EstatTots && te)
        Conflicte(kComandaTePagaments);
    FixarFlag_Pagament(QStringLiteral("P"), n, posterior == EstatTots ? 0 : -1);
}

void RevisarAlbara(int n) {
    const QString a = QStringLiteral("A");
    // The handover from the orders comes first, so that sp already tells whether they keep the
    // flag or have released it.
    const int sp = Traspassar(EstatFlagComandes_Albara(a, n), EstatPagamentsComandes_Albara,
                              FixarFlagComandes_Albara, a, n);
    const bool fa = FlagPagament_Document(a, n);
    const int sf = EstatFlagFactura_Albara(a, n);
    // This test precedes the one for mixed orders, so a flagged invoice settles the note's flag
    // even when its orders disagree.
    if (sf == EstatTots || sp == EstatTots) {
        if (fa)
            Conflicte(kAlbaraTePagaments);
        FixarFlag_Pagament(a, n, 0);
    } else if (sp == EstatBarrejat) {
        Conflicte(kComandesIAltres);
    } else {
        FixarFlag_Pagament(a, n, -1);
    }
}

// Sets an invoice's flag from its notes and orders. Notes may hand their flag over, but orders are
// only read for their flag and never changed from here.
void RevisarFactura(int n) {
    const QString f = QStringLiteral("F");
    const bool ff = FlagPagament_Document(f, n);
    const int sa = Traspassar(EstatFlagAlbarans_Factura(f, n), EstatPagamentsAlbarans_Factura,
                              FixarFlagAlbarans_Factura, f, n);
    const int sp = EstatFlagComandes_Factura(f, n);
    if (sa == EstatBarrejat)
        Conflicte(kAlbaransIAltres);
    // An invoice that already has the flag keeps it only if neither its notes nor its orders hold
    // it as a whole; any such overlap is a conflict.
    if (ff) {
        if (sa == EstatTots)
            Conflicte(kAlbarans);
        if (sp == EstatTots)
            Conflicte(kComandes);
        if (sp == EstatBarrejat)
            Conflicte(kComandesIAltres);
        FixarFlag_Pagament(f, n, -1);
        return;
    }
    if (sp == EstatBarrejat)
        Conflicte(kComandesIAltres);
    if (sa == EstatTots && sp == EstatTots)
        Conflicte(kComandes);
    // Reached with at most one earlier level holding the flag. With sa at EstatCap and sp at
    // EstatTots the invoice gets 0; with both at EstatCap it gets -1.
    FixarFlag_Pagament(f, n, sa == EstatTots || sp == EstatTots ? 0 : -1);
}

} // namespace

QVector<int> AlbaransDeComanda(int comanda) {
    return Numeros(QStringLiteral("SELECT DISTINCT NUMALB_AL FROM ALBARALIN WHERE EMPRESA_AL = ? "
                                  "AND COMANDA_AL = ? ORDER BY NUMALB_AL"),
                   {EmpresaActual, comanda});
}

// Text such as " 152 " gives 152 and a blank gives no invoice. Text that is not a whole number
// throws instead of passing for a note not yet invoiced.
std::optional<int> FacturaDeAlbara(int albara) {
    const QString text = Connexio
                             .scalar(QStringLiteral("SELECT NUMFAC_AC FROM ALBARACAP WHERE "
                                                    "NUMALB_AC = ? AND EMPRESA_AC = ?"),
                                     {albara, EmpresaActual})
                             .toString()
                             .trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int factura = text.toInt(&ok);
    if (!ok)
        throw AppError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    return factura;
}

int EstatFlagAlbarans_Comanda(int comanda) {
    return EstatDe("A", AlbaransDeComanda(comanda), FlagPagament_Document);
}

// Reaches the invoices through the order's notes and skips notes without one, so one flagged
// invoice and one note not invoiced still give EstatTots. Two notes on the same invoice do no
// harm, as Encuar keeps one row.
int EstatFlagFactures_Comanda(int comanda) {
    const QString f = QStringLiteral("F");
    Estat estat;
    for (int albara : AlbaransDeComanda(comanda))
        if (const std::optional<int> factura = FacturaDeAlbara(albara))
            if (!estat.afegir(f, *factura, FlagPagament_Document(f, *factura)))
                break;
    return estat.valor();
}

// The unused kind parameter gives this function the signature that Traspassar expects for its
// function pointers.
int EstatFlagComandes_Albara(const QString&, int albara) {
    return EstatDe("P", ComandesDeAlbara(albara), FlagPagament_Document);
}

int EstatPagamentsComandes_Albara(const QString&, int albara) {
    return EstatDe("P", ComandesDeAlbara(albara), TePagaments_Document);
}

int EstatFlagFactura_Albara(const QString&, int albara) {
    const std::optional<int> factura = FacturaDeAlbara(albara);
    if (!factura)
        return EstatSenseDocuments;
    return EstatDe("F", {*factura}, FlagPagament_Document);
}

int EstatFlagAlbarans_Factura(const QString&, int factura) {
    return EstatDe("A", AlbaransDeFactura(factura), FlagPagament_Document);
}

int EstatPagamentsAlbarans_Factura(const QString&, int factura) {
    return EstatDe("A", AlbaransDeFactura(factura), TePagaments_Document);
}

int EstatFlagComandes_Factura(const QString&, int factura) {
    const QString p = QStringLiteral("P");
    Estat estat;
    for (int albara : AlbaransDeFactura(factura))
        for (int comanda : ComandesDeAlbara(albara))
            if (!estat.afegir(p, comanda, FlagPagament_Document(p, comanda)))
                return estat.valor();
    return estat.valor();
}

void FixarFlag_Pagament(const QString& tipus, int numero, int valor) {
    const TipusPagament* t = TipusPagament_Document(tipus);
    if (!t)
        return;
    // Any value other than zero is stored as -1, the form used for a set flag.
    const int flag = valor != 0 ? -1 : 0;
    FinestraPagament* finestra = FinestraPagament_Oberta(tipus);
    // When the open window of this kind stands on this very document, the change goes through its
    // box and its own update, and the direct UPDATE is skipped. A window on another number does
    // not count.
    if (finestra && finestra->NumeroEnVigor() == numero) {
        finestra->FixarCaixaPagament(flag != 0);
        finestra->B_Actualitzacio();
        return;
    }
    Connexio.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %4 = ?")
                         .arg(QString::fromLatin1(t->capcalera), QString::fromLatin1(t->flag),
                              QString::fromLatin1(t->numero), QString::fromLatin1(t->empresa)),
                     {flag, numero, EmpresaActual});
}

// Goes through FixarFlag_Pagament for each order, so one that is open in its window is changed
// there.
void FixarFlagComandes_Albara(const QString&, int albara, int valor) {
    for (int comanda : ComandesDeAlbara(albara))
        FixarFlag_Pagament(QStringLiteral("P"), comanda, valor);
}

void FixarFlagAlbarans_Factura(const QString&, int factura, int valor) {
    for (int albara : AlbaransDeFactura(factura))
        FixarFlag_Pagament(QStringLiteral("A"), albara, valor);
}

void RevisarFlag_Pagament(const QString& tipus, int numero) {
    if (!TipusPagament_Document(tipus))
        return;
    if (tipus == QLatin1String("P"))
        RevisarComanda(numero);
    else if (tipus == QLatin1String("A"))
        RevisarAlbara(numero);
    else if (tipus == QLatin1String("F"))
        RevisarFactura(numero);
}

// Follows the chain from one document until nothing is left to visit. For order 12 with note 30
// and no invoice, the first pass visits 12 and queues 30, the second visits 30, whose link back to
// 12 is ignored, and the third finds nothing and commits.
void ActualitzarFlags_Pagament(const QString& tipus, int numero) {
    // The worklist is written in one transaction of its own: once to disk
    // instead of twice a document. It is emptied first whatever it held.
    TreballLocal treball;
    ConnexioLocal.execute(QStringLiteral("DELETE FROM FLAG_PAGAMENTS_TEMP"));
    Encuar(tipus, numero);
    for (;;) {
        // The documents queued during a pass wait for the next one.
        const QVector<QVariantList> pendents = ConnexioLocal.selectRows(
            QStringLiteral("SELECT DOCUMENT, NUMALB FROM FLAG_PAGAMENTS_TEMP WHERE FLAG = 0"));
        if (pendents.isEmpty()) {
            treball.commit();
            return;
        }
        for (const QVariantList& fila : pendents) {
            RevisarFlag_Pagament(fila.at(0).toString(), fila.at(1).toInt());
            // Marked only after its review has succeeded, so a document whose review throws keeps
            // FLAG 0 in the worklist.
            ConnexioLocal.execute(QStringLiteral("UPDATE FLAG_PAGAMENTS_TEMP SET FLAG = -1 WHERE "
                                                 "DOCUMENT = ? AND NUMALB = ?"),
                                  fila);
        }
        // Lets the windows repaint between passes while holding back clicks and keys, so the user
        // cannot start anything in the middle of the walk.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}
