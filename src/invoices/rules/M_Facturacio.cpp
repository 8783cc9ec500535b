/*
 * Turns a selection of delivery notes into one invoice. Facturar_Facturacio drives the run: it
 * checks the size, then in one transaction locks the notes, narrows the selection to them, repeats
 * the checks, writes header, lines and footer, and marks the notes. The selection is a query with
 * its values; it is wrapped as a derived table or extended with " AND ...", so its text must end
 * inside its WHERE clause. Wherever a query is put together, the values must stay in the order of
 * their marks.
 */
#include "invoices/rules/M_Facturacio.h"

#include "core/Bloquejos.h"
#include "core/Connexions.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/SiNoDocuments.h"
#include "core/Transaccio.h"
#include "delivery_notes/rules/M_Albarans.h"
#include "invoices/rules/M_Factures.h"
#include "payments/rules/M_Pagaments.h"
#include "platform/db.h"
#include "platform/format.h"

#include <QRegularExpression>

namespace {

// The delivery notes chosen for one invoice differ in their VAT or surcharge.
constexpr int ErrCondicionsIva = 1005;
const QString TextCondicionsIva =
    QStringLiteral("Els Albarans seleccionats no tenen les mateixes condicions d'IVA i RE!!!");

// Over a selection, as a derived table: its distinct (IVA_AC, RE_AC) pairs,
// and the latest DATA_AC (Null for none) as DATA.
ConsultaSql SqlParellsIva_Facturacio(const ConsultaSql& seleccio) {
    return {QStringLiteral("SELECT IVA_AC, RE_AC FROM (%1) AS SELECCIO GROUP BY IVA_AC, RE_AC")
                .arg(seleccio.text),
            seleccio.valors};
}

ConsultaSql SqlDataMaxima_Facturacio(const ConsultaSql& seleccio) {
    return {QStringLiteral("SELECT MAX(DATA_AC) AS DATA FROM (%1) AS SELECCIO").arg(seleccio.text),
            seleccio.valors};
}

// The columns of a delivery-note line copied into the invoice, in the order
// of the invoice's columns below.
const QStringList ArrelsLinia{"ARTICLE",      "DESCRIPCIO", "COST",    "UNITATS", "PORC_MARGE",
                              "PREU_UNITARI", "PORC_IVA",   "PORC_RE", "PVP",     "IMPORT_NET",
                              "IMPORT_BRUT",  "MARGE",      "DTE"};

// Gives "ARTICLE_AL, DESCRIPCIO_AL, ..." for "AL" and the same order for "FL". Reading and writing
// share this one list, which is what puts each copied value into its own column.
QString Columnes(const QString& sufix) {
    QStringList columnes;
    for (const QString& arrel : ArrelsLinia)
        columnes << arrel + QLatin1Char('_') + sufix;
    return columnes.join(QStringLiteral(", "));
}

// Positions in a line read (after NUMALB_AL) and in the values written.
enum { LinArticle, LinDescripcio, LinCost, LinUnitats, LinMarge, LinPreu, LinIva, LinRe };

// The lines are written this many at a time, one statement each: a server
// gets few round trips; SQLite, whose driver looks each value's marker up
// among all the statement's markers, short statements.
int LiniesPerInsercio() {
    return Connexio.engine() == platform::Connection::Engine::SQLite ? 8 : 50;
}

// The statement that writes that many lines, each marked as the run's.
QString InsercioLinies(int linies) {
    const QString fila = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, -1)");
    return QStringLiteral(
               "INSERT INTO FACTURALIN (NUMALB_FL, EMPRESA_FL, LIN_FL, %1, COPIADA_FL) VALUES %2")
        .arg(Columnes(QStringLiteral("FL")), QStringList(linies, fila).join(QStringLiteral(", ")));
}

// The selection's notes as a derived table, for a condition on their numbers.
ConsultaSql NumerosSeleccio(const ConsultaSql& seleccio) {
    return {QStringLiteral("SELECT NUMALB_AC FROM (%1) AS SELECCIO").arg(seleccio.text),
            seleccio.valors};
}

// The customer and the VAT conditions stay as variants, so a Null read from the note is still
// known as Null when the invoice header is written.
struct Albara {
    int numero;
    QString data; // ISO text
    QVariant client;
    QVariant nomClient;
    QVariant iva;
    QVariant re;
};

// The order matters twice: the first note gives the invoice its customer and VAT conditions, and
// GenerarFactura_Facturacio pairs the notes with their lines by walking both lists once.
QVector<Albara> LlegirAlbarans(const ConsultaSql& seleccio) {
    QVector<Albara> albarans;
    for (const QVariantList& fila : Connexio.selectRows(
             QStringLiteral("SELECT NUMALB_AC, DATA_AC, CLIENT_AC, CLIENT_DESC_AC, IVA_AC, RE_AC "
                            "FROM (%1) AS SELECCIO ORDER BY NUMALB_AC")
                 .arg(seleccio.text),
             seleccio.valors))
        albarans.append({fila.at(0).toInt(), fila.at(1).toString(), fila.at(2), fila.at(3),
                         fila.at(4), fila.at(5)});
    return albarans;
}

// Every line of the selection's notes, by note and line: the note's number,
// then the copied columns.
QVector<QVariantList> LlegirLinies(const ConsultaSql& seleccio) {
    // The lines of all the notes come from a single read. The firm's value goes first because its
    // mark stands before the subquery's marks.
    const ConsultaSql numeros = NumerosSeleccio(seleccio);
    return Connexio.selectRows(
        QStringLiteral("SELECT NUMALB_AL, %1 FROM ALBARALIN WHERE EMPRESA_AL = ? AND NUMALB_AL "
                       "IN (%2) ORDER BY NUMALB_AL, LIN_AL")
            .arg(Columnes(QStringLiteral("AL")), numeros.text),
        QVariantList{EmpresaActual} + numeros.valors);
}

// The first ten characters are the yyyy-MM-dd part, so a time after it is dropped. A text that is
// no date is returned unchanged, not refused.
QString TextData(const QString& iso, const QString& format) {
    const QDate data = QDate::fromString(iso.left(10), Qt::ISODate);
    return data.isValid() ? data.toString(format) : iso;
}

// The invoice's lines, numbered from 1 across the notes, written a few at a
// time; acabar writes those still held back.
class EscripturaLinies {
public:
    // The full-size statement is built once and used again for each full batch. Members are
    // initialised in the order they are declared, so perInsercio_ must stay declared before sql_,
    // which is built from it.
    explicit EscripturaLinies(int numero)
        : numero_(numero), perInsercio_(LiniesPerInsercio()), sql_(InsercioLinies(perInsercio_)),
          formatData_(platform::shortDateFormat()) {}

    // The heading of a note: its number and date, the percentages of its
    // first line, every amount 0.
    void capcalera(const Albara& albara, const QVariantList& primera) {
        // The list starts with 0 in every column, and the texts and percentages are then set over
        // it. A line as read has the note's number in front, so its VAT percentage, position 6
        // here, is at 7 there.
        QVariantList valors(ArrelsLinia.size(), 0.0);
        valors[LinArticle] = QStringLiteral(""); // an empty text, not Null
        valors[LinDescripcio] = QStringLiteral("Albarán ") + QString::number(albara.numero) +
                                QStringLiteral(" de ") + TextData(albara.data, formatData_);
        valors[LinIva] = primera.at(LinIva + 1);
        valors[LinRe] = primera.at(LinRe + 1);
        escriure(valors);
    }
    // Drops the note's number, leaving exactly the columns of ArrelsLinia.
    void copia(const QVariantList& linia) { escriure(linia.mid(1)); }
    void acabar() {
        // Must be called after the last line, or the lines still held are lost. With batches of 8,
        // 20 lines go out as 8, 8 and 4, and only the last needs a statement of its own length.
        // With nothing held it does nothing, so an exact multiple causes no empty insert.
        if (retingudes_ == 0)
            return;
        Connexio.execute(retingudes_ == perInsercio_ ? sql_ : InsercioLinies(retingudes_), valors_);
        valors_.clear();
        retingudes_ = 0;
    }

private:
    void escriure(const QVariantList& valors) {
        // 32767 is the last line number accepted. The exception leaves through the transaction, so
        // batches already sent are not kept.
        if (linia_ > 32767)
            throw platform::AppError(platform::err::Overflow, QStringLiteral("Overflow"));
        // Same order as the marks: number, firm, line, then the copied columns. The line number
        // advances for headings and copies alike.
        valors_ << numero_ << EmpresaActual << linia_++ << valors;
        if (++retingudes_ == perInsercio_)
            acabar();
    }

    int numero_;
    int perInsercio_;
    QString sql_;
    QString formatData_;
    int linia_ = 1;
    QVariantList valors_;
    int retingudes_ = 0;
};

// The date is the one from the dialog, while the customer and the VAT conditions are those of the
// lowest-numbered note. Null conditions are written as 0.
void InserirCapcalera(const Albara& primer, int numero, const QDate& data) {
    InserirAmbSiNo_Document(
        TipusFactura, QStringLiteral("FACTURACAP"),
        {QStringLiteral("NUMALB_FC"), QStringLiteral("EMPRESA_FC"), QStringLiteral("EMP_DESC_FC"),
         QStringLiteral("DATA_FC"), QStringLiteral("CLIENT_FC"), QStringLiteral("CLIENT_DESC_FC"),
         QStringLiteral("IVA_FC"), QStringLiteral("RE_FC")},
        {numero, EmpresaActual, NomEmpresaActual, DataSQL(data), primer.client, primer.nomClient,
         ValorNoNul(primer.iva, 0), ValorNoNul(primer.re, 0)});
}

// This text is also compared, in Facturar_Facturacio, with the one the user accepted. It must
// therefore depend on nothing but the closed notes and their order; a time or a counter in it
// would make each run ask again.
QString TextAvis(const QVector<QVariantList>& facturats) {
    QString text = QStringLiteral("Hi ha Albarans ja Facturats: \r");
    for (const QVariantList& albara : facturats)
        text += QStringLiteral("     ") + albara.at(0).toString() + QLatin1Char('\r');
    return text + QStringLiteral("\r\r          Segur que vols Continuar?\r");
}

QString TextAlbaransEnUs(const QStringList& numeros) {
    return TextIdioma("Albarans en ús: ", "Albaranes en uso: ", "Delivery notes locked: ") +
           numeros.join(QStringLiteral(", ")) + QLatin1Char('!');
}

} // namespace

// Locks every note of the selection or throws naming those in use. The query returned is the
// selection narrowed to the locked numbers, so a note that starts to match the filters later is
// not invoiced without a lock. Notes 5 and 9 add " AND NUMALB_AC IN (?,?)" and the values 5 and 9
// at the end.
ConsultaSql BloquejarAlbarans_Facturacio(const ConsultaSql& seleccio,
                                         BloquejosTransaccio& bloquejos) {
    QStringList numeros;
    ConsultaSql bloquejats{seleccio.text, seleccio.valors};
    for (const QVariantList& fila : Connexio.selectRows(
             QStringLiteral("SELECT NUMALB_AC FROM (%1) AS SELECCIO ORDER BY NUMALB_AC")
                 .arg(seleccio.text),
             seleccio.valors)) {
        numeros << fila.at(0).toString();
        bloquejats.valors << fila.at(0).toInt();
    }
    const QStringList enUs = bloquejos.bloquejarTots(numeros);
    // F_Facturar::Continuar recognises this error by its number and its source, so neither can
    // change here alone.
    if (!enUs.isEmpty())
        throw platform::AppError(ErrDocument, TextAlbaransEnUs(enUs), QStringLiteral("F_Albara"));
    // An empty IN list is not valid SQL in general, so without notes a condition that is never
    // true takes its place.
    bloquejats.text +=
        numeros.isEmpty()
            ? QStringLiteral(" AND 1 = 0")
            : QStringLiteral(" AND NUMALB_AC IN (%1)")
                  .arg(QStringList(numeros.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    return bloquejats;
}

int NumeroRecomanat_Facturacio() {
    return SeguentNumero_Factura(EmpresaActual);
}

QDate DataMaxima_Facturacio(const ConsultaSql& seleccio, const QDate& avui) {
    const ConsultaSql maxima = SqlDataMaxima_Facturacio(seleccio);
    const QVariant data = Connexio.scalar(maxima.text, maxima.valors);
    // MAX over no rows gives one Null row. That and an empty text both fall back to avui.
    if (data.isNull() || data.toString().isEmpty())
        return avui;
    return DataDeText(data.toString());
}

// State -1 is what MarcarAlbarans_Facturacio writes on an invoiced note. The sort keeps the text
// the same for the same set of notes, as the comparison in Facturar_Facturacio needs.
QString AvisAlbaransFacturats_Facturacio(const ConsultaSql& seleccio) {
    const QVector<QVariantList> facturats = Connexio.selectRows(
        seleccio.text + QStringLiteral(" AND ESTAT_AC = -1 ORDER BY NUMALB_AC"), seleccio.valors);
    return facturats.isEmpty() ? QString() : TextAvis(facturats);
}

// Each note costs its lines plus one heading. If the limit were 10, notes with 4, 3 and 5 lines
// would run up to 5, 9 and 15, so two would fit. The total never falls, so caben stops at the
// first note that goes over. A note without lines is not in the grouped rows, and it gets no
// heading in the invoice either.
QString AvisMassaLinies_Facturacio(const ConsultaSql& seleccio) {
    const ConsultaSql numeros = NumerosSeleccio(seleccio);
    qint64 linies = 0;
    int caben = 0;
    for (const QVariantList& albara : Connexio.selectRows(
             QStringLiteral("SELECT COUNT(*) FROM ALBARALIN WHERE EMPRESA_AL = ? AND NUMALB_AL IN "
                            "(%1) GROUP BY NUMALB_AL ORDER BY NUMALB_AL")
                 .arg(numeros.text),
             QVariantList{EmpresaActual} + numeros.valors)) {
        linies += 1 + albara.at(0).toLongLong();
        if (linies <= kMaxLiniesFactura)
            ++caben;
    }
    if (linies <= kMaxLiniesFactura)
        return {};
    const QString patro = QStringLiteral("#,##0");
    return TextIdioma("Una factura pot tenir com a molt %1 línies, i els albarans seleccionats en "
                      "farien %2 (una línia de capçalera per albarà i les seves línies): una "
                      "factura en pot agafar %3, en l'ordre dels números. No s'ha escrit res.",
                      "Una factura puede tener como máximo %1 líneas, y los albaranes "
                      "seleccionados harían %2 (una línea de cabecera por albarán y sus líneas): "
                      "una factura puede tomar %3, en el orden de los números. No se ha escrito "
                      "nada.",
                      "One invoice can hold at most %1 lines, and the selected delivery notes "
                      "would make %2 (a heading line for each note and its lines): one invoice "
                      "can take %3 of them, in number order. Nothing was written.")
        .arg(platform::format(kMaxLiniesFactura, patro), platform::format(linies, patro),
             platform::format(caben, patro));
}

// Fewer than two distinct pairs means the notes agree; an empty selection passes too. GROUP BY
// puts Nulls together in one group, but apart from 0.
bool MateixIVA_Facturacio(const ConsultaSql& seleccio) {
    const ConsultaSql parells = SqlParellsIva_Facturacio(seleccio);
    return Connexio.selectRows(parells.text, parells.valors).size() < 2;
}

// The pro-forma text gives 0 and must match exactly, before any trimming. Otherwise " 12 " gives
// 12, "12a" and "1,5" raise a type mismatch, and whole numbers too large for an int raise an
// overflow.
int NumeroFactura_Facturacio(const QString& text) {
    if (text == TextProForma)
        return 0;
    const QString numero = text.trimmed();
    static const QRegularExpression enter(QStringLiteral("^[+-]?[0-9]+$"));
    if (!enter.match(numero).hasMatch())
        throw platform::AppError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    bool ok = false;
    const int valor = numero.toInt(&ok);
    if (!ok)
        throw platform::AppError(platform::err::Overflow, QStringLiteral("Overflow"));
    return valor;
}

// Returns false before writing anything when the selection holds no notes. Otherwise it writes the
// header, then the lines, then the footer.
bool GenerarFactura_Facturacio(const ConsultaSql& seleccio, int numero, const QDate& data) {
    const QVector<Albara> albarans = LlegirAlbarans(seleccio);
    if (albarans.isEmpty())
        return false;
    InserirCapcalera(albarans.first(), numero, data);
    const QVector<QVariantList> linies = LlegirLinies(seleccio);
    EscripturaLinies escriptura(numero);
    qsizetype seguent = 0;
    for (const Albara& albara : albarans) {
        // Both reads are in number order: this note's lines come next.
        while (seguent < linies.size() && linies[seguent].at(0).toInt() < albara.numero)
            ++seguent;
        // A note without lines is passed over with no heading. With notes 5, 7 and 9 and lines for
        // 5 and 9 only, seguent already stands on the first line of 9 when 7 is reached, and it
        // stays there.
        if (seguent == linies.size() || linies[seguent].at(0).toInt() != albara.numero)
            continue;
        escriptura.capcalera(albara, linies[seguent]);
        for (; seguent < linies.size() && linies[seguent].at(0).toInt() == albara.numero; ++seguent)
            escriptura.copia(linies[seguent]);
    }
    escriptura.acabar();
    // Runs after acabar, since lines still held back would be missing from the footer. The first
    // note's surcharge flag serves for the whole invoice because the caller has checked that the
    // notes share it.
    RecalcularPeuDirecte_Factura(numero, EmpresaActual,
                                 ValorNoNul(albarans.first().re, 0).toInt() != 0);
    return true;
}

// The invoice number is stored in the note as text. The selection may filter on the state changed
// here, so running it again afterwards could find other notes; this is its last use in the run.
void MarcarAlbarans_Facturacio(const ConsultaSql& seleccio, int numero) {
    const ConsultaSql numeros = NumerosSeleccio(seleccio);
    Connexio.execute(QStringLiteral("UPDATE ALBARACAP SET ESTAT_AC = -1, NUMFAC_AC = ? WHERE "
                                    "EMPRESA_AC = ? AND NUMALB_AC IN (%1)")
                         .arg(numeros.text),
                     QVariantList{QString::number(numero), EmpresaActual} + numeros.valors);
}

// Finds the lowest existing number from numero up whose successor is missing, and adds 1. With 5,
// 6, 7 and 9 taken, 5 gives 8 and 9 gives 10. If no invoice has numero or a higher number, MIN is
// Null and numero itself is returned. The answer is right only for a number already taken, which
// the caller has checked.
int SeguentLliure_Facturacio(int numero) {
    return ValorNoNul(Connexio.scalar(
                          QStringLiteral("SELECT MIN(A.NUMALB_FC) + 1 FROM FACTURACAP A WHERE "
                                         "A.EMPRESA_FC = ? AND A.NUMALB_FC >= ? AND NOT EXISTS "
                                         "(SELECT 1 FROM FACTURACAP B WHERE B.EMPRESA_FC = "
                                         "A.EMPRESA_FC AND B.NUMALB_FC = A.NUMALB_FC + 1)"),
                          {EmpresaActual, numero}),
                      numero)
        .toInt();
}

namespace {

QString TextOcupat(int numero) {
    return TextIdioma("La factura número %1 ja existeix. El següent número lliure és el %2.",
                      "La factura número %1 ya existe. El siguiente número libre es el %2.",
                      "Invoice number %1 already exists. The next free number is %2.")
        .arg(numero)
        .arg(SeguentLliure_Facturacio(numero));
}

} // namespace

// The result tells the outcomes apart: refusat for too many lines, facturats for closed notes not
// yet accepted, ocupat for a number already taken, and escrita for an invoice written. Other
// failures are thrown.
ResultatFacturacio Facturar_Facturacio(const ConsultaSql& triats, const QString& numeroText,
                                       const QDate& data, const QString& avisAcceptat) {
    ResultatFacturacio resultat;
    resultat.refusat = AvisMassaLinies_Facturacio(triats);
    if (!resultat.refusat.isEmpty())
        return resultat;
    resultat.continuat = true;
    resultat.proForma = numeroText == TextProForma;
    try {
        resultat.escrita = EnTransaccio([&] {
            // A note open on any workstation is not invoiced: its window would
            // write its lines and header over the run's.
            BloquejosTransaccio bloquejos(TipusAlbara, EmpresaActual);
            // The locks come before the checks, so the state and the VAT conditions read below are
            // those of notes already held. From here on the narrowed selection is used, not
            // triats.
            const ConsultaSql seleccio = BloquejarAlbarans_Facturacio(triats, bloquejos);
            resultat.facturats = AvisAlbaransFacturats_Facturacio(seleccio);
            // The same text means the user has already agreed to exactly these notes. With no
            // closed notes both texts are empty, and the run goes on without a question.
            if (resultat.facturats == avisAcceptat)
                resultat.facturats.clear();
            if (!resultat.facturats.isEmpty()) {
                bloquejos.alliberar();
                return false;
            }
            if (!MateixIVA_Facturacio(seleccio))
                throw platform::AppError(ErrCondicionsIva, TextCondicionsIva);
            // Stored in the result before anything is inserted, because the handler below needs it
            // when the insert fails.
            resultat.numero = NumeroFactura_Facturacio(numeroText);
            const bool escrita = GenerarFactura_Facturacio(seleccio, resultat.numero, data);
            // A pro-forma leaves the notes open, so they can still be invoiced, and it does not
            // touch the payment flags.
            if (escrita && !resultat.proForma) {
                MarcarAlbarans_Facturacio(seleccio, resultat.numero);
                ActualitzarFlags_Pagament(QString::fromLatin1(PagamentFactura), resultat.numero);
            }
            bloquejos.alliberar();
            return escrita;
        });
        resultat.continuat = resultat.facturats.isEmpty();
    } catch (const platform::AppError& error) {
        // Another workstation wrote an invoice of that number after it was
        // proposed: rolled back, the number and the next free one are told.
        if (error.cause() != platform::AppError::Cause::DuplicateKey || resultat.proForma ||
            TransaccioOberta() || !Existeix_Factura(resultat.numero, EmpresaActual))
            throw;
        // Reached only when the duplicate really is this invoice: not a pro-forma, the transaction
        // over, and the number found in the current firm. A duplicate key from anything else has
        // been thrown on.
        resultat.continuat = false;
        resultat.ocupat = TextOcupat(resultat.numero);
    }
    return resultat;
}
