// The payment-carrier flag rule and its propagation along a chain.

#include "core/EditorsOberts.h"
#include "core/Errors.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "payments/rules/DocumentsCadena.h"
#include "payments/rules/M_Pagaments.h"

#include <algorithm>

#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <optional>

using platform::AppError;

namespace {

const char* const kFacturesMarcades = "Error: Hi ha factures marcades amb pagaments i altres no!";
const char* const kComandaTePagaments = "Error: La comanda té pagaments i no en pot tenir!";
const char* const kAlbaransMarcats = "Error: Hi ha albarans marcats amb pagaments i altres no!";
const char* const kAlbaraTePagaments = "Error: l'albarà té pagaments i no en pot tenir!";
const char* const kComandesIAltres = "Error: hi ha comandes amb pagaments i altres no!";
const char* const kAlbarans = "Error: hi ha albarans amb pagaments!";
const char* const kAlbaransIAltres = "Error: hi ha albarans amb pagaments i altres no!";
const char* const kComandes = "Error: hi ha comandes amb pagaments!";

[[noreturn]] void Conflicte(const char* missatge) {
    throw AppError(ErrDocument, QString::fromUtf8(missatge), TextError::FontFlagPagament);
}

QVector<int> Numeros(const QString& sql, const QVariantList& valors) {
    QVector<int> numeros;
    for (const QVariantList& fila : Connexio.selectRows(sql, valors))
        numeros << fila.at(0).toInt();
    return numeros;
}

// Ascending, each once.
void Ordenar(QVector<int>& numeros) {
    std::sort(numeros.begin(), numeros.end());
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
}

// What a propagation has read of the chain: each document's flag and
// payments and each link list are read once, not once for every document
// that looks at them. The propagation writes flags only through
// FixarFlag_Pagament, which keeps the flags read up to date; the links and
// the payments do not change while it runs, inside its transaction.
class LecturesCadena {
public:
    using Document = std::pair<QChar, int>;
    QHash<Document, bool> flags;
    QHash<Document, bool> pagaments;
    QHash<int, QVector<int>> comandesDeAlbara;
    QHash<int, QVector<int>> albaransDeFactura;
    QHash<int, std::optional<int>> facturaDeAlbara;
    // The documents in the worklist, those queued since it was last written,
    // and the flags the propagation wrote.
    QSet<Document> encuats;
    QVector<QVariantList> perEscriure;
    QHash<Document, bool> escrits;

    static Document Clau(const QString& tipus, int numero) { return {tipus.at(0), numero}; }
};

// Set while a propagation runs.
LecturesCadena* Lectures = nullptr;

// Queues the document for a visit unless it is in the worklist already,
// visited or not.
void Encuar(const QString& tipus, int numero) {
    if (Lectures) {
        // A propagation knows what it queued since it emptied the list, and
        // writes it before its next pass reads the list.
        const LecturesCadena::Document clau = LecturesCadena::Clau(tipus, numero);
        if (Lectures->encuats.contains(clau))
            return;
        Lectures->encuats.insert(clau);
        Lectures->perEscriure.append({tipus, numero});
        return;
    }
    if (ConnexioLocal
            .scalar(QStringLiteral("SELECT COUNT(*) FROM FLAG_PAGAMENTS_TEMP WHERE "
                                   "DOCUMENT = ? AND NUMALB = ?"),
                    {tipus, numero})
            .toInt() > 0)
        return;
    ConnexioLocal.execute(QStringLiteral("INSERT INTO FLAG_PAGAMENTS_TEMP (DOCUMENT, NUMALB, FLAG) "
                                         "VALUES (?, ?, 0)"),
                          {tipus, numero});
}

// The documents a propagation queued since its last pass, written to the
// worklist a few hundred to a statement.
void EscriureEncuats() {
    constexpr qsizetype kPerSentencia = 200;
    const QVector<QVariantList> files = std::exchange(Lectures->perEscriure, {});
    for (qsizetype inici = 0; inici < files.size(); inici += kPerSentencia) {
        const qsizetype quants = std::min(kPerSentencia, files.size() - inici);
        QVariantList valors;
        for (qsizetype i = inici; i < inici + quants; ++i)
            valors << files[i];
        ConnexioLocal.execute(
            QStringLiteral("INSERT INTO FLAG_PAGAMENTS_TEMP (DOCUMENT, NUMALB, FLAG) VALUES %1")
                .arg(QStringList(quants, QStringLiteral("(?, ?, 0)")).join(QStringLiteral(", "))),
            valors);
    }
}

template <class Valor, class Clau, class Llegir>
Valor Recordat(QHash<Clau, Valor> LecturesCadena::*taula, const Clau& clau, Llegir&& llegir) {
    if (!Lectures)
        return llegir();
    auto& valors = Lectures->*taula;
    if (const auto trobat = valors.constFind(clau); trobat != valors.cend())
        return *trobat;
    return *valors.insert(clau, llegir());
}

bool Flag(const QString& tipus, int numero) {
    return Recordat(&LecturesCadena::flags, LecturesCadena::Clau(tipus, numero),
                    [&] { return FlagPagament_Document(tipus, numero); });
}

bool Pagaments(const QString& tipus, int numero) {
    return Recordat(&LecturesCadena::pagaments, LecturesCadena::Clau(tipus, numero),
                    [&] { return TePagaments_Document(tipus, numero); });
}

QVector<int> ComandesDeAlbara(int albara) {
    return Recordat(&LecturesCadena::comandesDeAlbara, albara, [&] {
        // Sorted here: asked for DISTINCT and an order, SQLite walks the
        // firm's order index instead of the note's few lines.
        QVector<int> comandes = Numeros(QStringLiteral("SELECT COMANDA_AL FROM ALBARALIN WHERE "
                                                       "EMPRESA_AL = ? AND NUMALB_AL = ? AND "
                                                       "COMANDA_AL <> 0"),
                                        {EmpresaActual, albara});
        Ordenar(comandes);
        return comandes;
    });
}

// The notes of an invoice as a condition on a column holding note numbers.
QString NotesDeFactura(const char* columna) {
    return QString::fromLatin1(columna) +
           QStringLiteral(" IN (SELECT NUMALB_AC FROM ALBARACAP WHERE EMPRESA_AC = ? AND "
                          "NUMFAC_AC = ?)");
}

// Within a propagation, the invoice's notes are read together with what the
// rule asks of each of them: its flag, its payments, its orders and its
// invoice, one statement each for all the notes instead of one per note.
QVector<int> LlegirAlbaransDeFactura(int factura) {
    const QString text = QString::number(factura);
    if (!Lectures)
        return Numeros(QStringLiteral("SELECT NUMALB_AC FROM ALBARACAP WHERE EMPRESA_AC = ? AND "
                                      "NUMFAC_AC = ? ORDER BY NUMALB_AC"),
                       {EmpresaActual, text});
    QVector<int> albarans;
    for (const QVariantList& fila :
         Connexio.selectRows(QStringLiteral("SELECT NUMALB_AC, PAGAMENT_AC FROM ALBARACAP WHERE "
                                            "EMPRESA_AC = ? AND NUMFAC_AC = ? ORDER BY NUMALB_AC"),
                             {EmpresaActual, text})) {
        const int albara = fila.at(0).toInt();
        albarans << albara;
        Lectures->flags.insert({QLatin1Char('A'), albara}, fila.at(1).toInt() != 0);
        Lectures->pagaments.insert({QLatin1Char('A'), albara}, false);
        Lectures->comandesDeAlbara.insert(albara, {});
        Lectures->facturaDeAlbara.insert(albara, factura);
    }
    for (const QVariantList& fila : Connexio.selectRows(
             QStringLiteral("SELECT DISTINCT NUMALB_PAG FROM PAGAMENTS WHERE DOCUMENT_PAG = 'A' "
                            "AND EMPRESA_PAG = ? AND ") +
                 NotesDeFactura("NUMALB_PAG"),
             {EmpresaActual, EmpresaActual, text}))
        Lectures->pagaments.insert({QLatin1Char('A'), fila.at(0).toInt()}, true);
    for (const QVariantList& fila : Connexio.selectRows(
             QStringLiteral("SELECT NUMALB_AL, COMANDA_AL FROM ALBARALIN WHERE EMPRESA_AL = ? AND "
                            "COMANDA_AL <> 0 AND ") +
                 NotesDeFactura("NUMALB_AL"),
             {EmpresaActual, EmpresaActual, text}))
        Lectures->comandesDeAlbara[fila.at(0).toInt()] << fila.at(1).toInt();
    for (const int albara : albarans)
        Ordenar(Lectures->comandesDeAlbara[albara]);
    return albarans;
}

QVector<int> AlbaransDeFactura(int factura) {
    return Recordat(&LecturesCadena::albaransDeFactura, factura,
                    [&] { return LlegirAlbaransDeFactura(factura); });
}

// Writes the flag (-1 or 0) of those documents of one kind, in their order,
// a few hundred to a statement; a statement that finds fewer rows than it
// names (a document that is not there keeps reading as not carrying) is
// followed by one for each of its documents, which says which are there.
void FixarFlags(const QString& tipus, const QVector<int>& numeros, int valor) {
    const TipusDocument* t = TipusPagament_Document(tipus);
    if (!t)
        return;
    const bool marcat = valor != 0;
    QVector<int> perEscriure;
    for (const int numero : numeros) {
        const LecturesCadena::Document clau = LecturesCadena::Clau(tipus, numero);
        // The propagation writes each document's flag once for each value.
        if (!Lectures || Lectures->escrits.value(clau, !marcat) != marcat)
            perEscriure << numero;
    }
    constexpr qsizetype kPerSentencia = 200;
    for (qsizetype inici = 0; inici < perEscriure.size(); inici += kPerSentencia) {
        const QVector<int> tros = perEscriure.mid(inici, kPerSentencia);
        QVariantList valors{marcat ? -1 : 0, EmpresaActual};
        for (const int numero : tros)
            valors << numero;
        const int escrits = Connexio.execute(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %4 IN (%5)")
                .arg(QString::fromLatin1(t->capcalera), t->cap("PAGAMENT"), t->cap("EMPRESA"),
                     t->cap("NUMALB"),
                     QStringList(tros.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
            valors);
        if (escrits < tros.size()) {
            if (tros.size() > 1)
                for (const int numero : tros)
                    FixarFlags(tipus, {numero}, valor);
            continue;
        }
        for (const int numero : tros) {
            AvisarCanvi_Document(*t, numero, EmpresaActual);
            if (Lectures) {
                const LecturesCadena::Document clau = LecturesCadena::Clau(tipus, numero);
                Lectures->flags.insert(clau, marcat);
                Lectures->escrits.insert(clau, marcat);
            }
        }
    }
}

// The status of the linked documents read so far.
class Estat {
public:
    // One linked document's answer. The document is queued when the answers
    // still agree; false when they now differ and the reading stops.
    bool afegir(const QString& tipus, int numero, bool resposta) {
        const int valor = resposta ? EstatTots : EstatCap;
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
    if (estat != EstatTots)
        return estat;
    const int ambPagaments = pagaments(tipus, n);
    if (ambPagaments == EstatCap)
        treure(tipus, n, 0);
    return ambPagaments;
}

void RevisarComanda(int n) {
    const bool te = Pagaments(QStringLiteral("P"), n);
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
    const int sp = Traspassar(EstatFlagComandes_Albara(a, n), EstatPagamentsComandes_Albara,
                              FixarFlagComandes_Albara, a, n);
    const bool fa = Flag(a, n);
    const int sf = EstatFlagFactura_Albara(a, n);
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

void RevisarFactura(int n) {
    const QString f = QStringLiteral("F");
    const bool ff = Flag(f, n);
    const int sa = Traspassar(EstatFlagAlbarans_Factura(f, n), EstatPagamentsAlbarans_Factura,
                              FixarFlagAlbarans_Factura, f, n);
    const int sp = EstatFlagComandes_Factura(f, n);
    if (sa == EstatBarrejat)
        Conflicte(kAlbaransIAltres);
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
    FixarFlag_Pagament(f, n, sa == EstatTots || sp == EstatTots ? 0 : -1);
}

} // namespace

QVector<int> AlbaransDeComanda(int comanda) {
    return Numeros(QStringLiteral("SELECT DISTINCT NUMALB_AL FROM ALBARALIN WHERE EMPRESA_AL = ? "
                                  "AND COMANDA_AL = ? ORDER BY NUMALB_AL"),
                   {EmpresaActual, comanda});
}

std::optional<int> FacturaDeAlbara(int albara) {
    return Recordat(&LecturesCadena::facturaDeAlbara, albara, [&]() -> std::optional<int> {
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
    });
}

QVector<std::pair<QString, int>> DocumentsCadena(const QString& tipus, int numero) {
    QVector<std::pair<QString, int>> cadena{{tipus, numero}};
    const auto afegir = [&cadena](const char* lletra, int n) {
        const std::pair<QString, int> document{QString::fromLatin1(lletra), n};
        if (!cadena.contains(document))
            cadena << document;
    };
    // Each document found adds those linked to it, until none is new.
    for (qsizetype i = 0; i < cadena.size(); ++i) {
        const auto [t, n] = cadena.at(i);
        if (t == QLatin1String("P")) {
            for (const int albara : AlbaransDeComanda(n))
                afegir("A", albara);
        } else if (t == QLatin1String("A")) {
            for (const int comanda : ComandesDeAlbara(n))
                afegir("P", comanda);
            if (const std::optional<int> factura = FacturaDeAlbara(n))
                afegir("F", *factura);
        } else if (t == QLatin1String("F")) {
            for (const int albara : AlbaransDeFactura(n))
                afegir("A", albara);
        }
    }
    return cadena;
}

int EstatFlagAlbarans_Comanda(int comanda) {
    return EstatDe("A", AlbaransDeComanda(comanda), Flag);
}

int EstatFlagFactures_Comanda(int comanda) {
    const QString f = QStringLiteral("F");
    Estat estat;
    for (int albara : AlbaransDeComanda(comanda))
        if (const std::optional<int> factura = FacturaDeAlbara(albara))
            if (!estat.afegir(f, *factura, Flag(f, *factura)))
                break;
    return estat.valor();
}

int EstatFlagComandes_Albara(const QString&, int albara) {
    return EstatDe("P", ComandesDeAlbara(albara), Flag);
}

int EstatPagamentsComandes_Albara(const QString&, int albara) {
    return EstatDe("P", ComandesDeAlbara(albara), Pagaments);
}

int EstatFlagFactura_Albara(const QString&, int albara) {
    const std::optional<int> factura = FacturaDeAlbara(albara);
    if (!factura)
        return EstatSenseDocuments;
    return EstatDe("F", {*factura}, Flag);
}

int EstatFlagAlbarans_Factura(const QString&, int factura) {
    return EstatDe("A", AlbaransDeFactura(factura), Flag);
}

int EstatPagamentsAlbarans_Factura(const QString&, int factura) {
    return EstatDe("A", AlbaransDeFactura(factura), Pagaments);
}

int EstatFlagComandes_Factura(const QString&, int factura) {
    const QString p = QStringLiteral("P");
    Estat estat;
    for (int albara : AlbaransDeFactura(factura))
        for (int comanda : ComandesDeAlbara(albara))
            if (!estat.afegir(p, comanda, Flag(p, comanda)))
                return estat.valor();
    return estat.valor();
}

void FixarFlag_Pagament(const QString& tipus, int numero, int valor) {
    FixarFlags(tipus, {numero}, valor);
}

void FixarFlagComandes_Albara(const QString&, int albara, int valor) {
    FixarFlags(QStringLiteral("P"), ComandesDeAlbara(albara), valor);
}

void FixarFlagAlbarans_Factura(const QString&, int factura, int valor) {
    FixarFlags(QStringLiteral("A"), AlbaransDeFactura(factura), valor);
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

void ActualitzarFlags_Pagament(const QString& tipus, int numero) {
    ActualitzarFlags_Pagament(tipus, QVector<int>{numero});
}

void ActualitzarFlags_Pagament(const QString& tipus, const QVector<int>& numeros) {
    // The worklist is written in one transaction of its own: once to disk
    // instead of twice a document. It is emptied first whatever it held.
    TreballLocal treball;
    LecturesCadena lectures;
    const auto recordades = std::exchange(Lectures, Lectures ? Lectures : &lectures);
    const auto oblidar = qScopeGuard([recordades] { Lectures = recordades; });
    ConnexioLocal.execute(QStringLiteral("DELETE FROM FLAG_PAGAMENTS_TEMP"));
    Lectures->encuats.clear();
    Lectures->perEscriure.clear();
    for (const int numero : numeros)
        Encuar(tipus, numero);
    for (;;) {
        // The documents queued during a pass wait for the next one.
        EscriureEncuats();
        const QVector<QVariantList> pendents = ConnexioLocal.selectRows(
            QStringLiteral("SELECT DOCUMENT, NUMALB FROM FLAG_PAGAMENTS_TEMP WHERE FLAG = 0"));
        if (pendents.isEmpty()) {
            treball.commit();
            return;
        }
        qsizetype visitats = 0;
        try {
            for (const QVariantList& fila : pendents) {
                RevisarFlag_Pagament(fila.at(0).toString(), fila.at(1).toInt());
                ++visitats;
            }
        } catch (...) {
            // The worklist is left as far as the propagation came: those
            // visited marked, those queued written.
            for (const QVariantList& fila : pendents.first(visitats))
                ConnexioLocal.execute(QStringLiteral("UPDATE FLAG_PAGAMENTS_TEMP SET FLAG = -1 "
                                                     "WHERE DOCUMENT = ? AND NUMALB = ?"),
                                      fila);
            EscriureEncuats();
            throw;
        }
        // Those queued meanwhile are not written yet: the pass marks its own.
        ConnexioLocal.execute(
            QStringLiteral("UPDATE FLAG_PAGAMENTS_TEMP SET FLAG = -1 WHERE FLAG = 0"));
    }
}
