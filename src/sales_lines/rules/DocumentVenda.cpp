/*
 * Reads and writes the stored rows of a sales document, whose header, line and footer tables and
 * columns are named by a TaulesDocument, so that the same statements serve several kinds of
 * document. A document is found by its number and company together. Amounts flow one way: the
 * lines are summed into VAT groups, the groups are written to the footer rows, and the footer's
 * total is stored in the header. Only DesarCapcalera_Document and EsborrarBuitEnTancar_Document
 * open a transaction themselves; elsewhere a caller whose steps must stand or fall together has to
 * hold one.
 */
#include "sales_lines/rules/DocumentVenda.h"

#include "catalogue/rules/M_Articles.h"
#include "core/EditorsOberts.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core/SiNoDocuments.h"
#include "core/Transaccio.h"
#include "platform/db.h"
#include "platform/numbers.h"
#include "sales_lines/rules/CalcularLinia.h"
#include "sales_lines/rules/IvaLinia.h"

#include <QRegularExpression>
#include <QVector>
#include <algorithm>

namespace {

// Refuses a null instead of reading it as 0: a line without a VAT % would otherwise be added
// silently to the 0 % group. A null surcharge is tolerated, and Imports reads it as 0.
double NumeroDeValor(const QVariant& valor) {
    if (valor.isNull())
        throw platform::AppError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    return valor.toDouble();
}

struct Grup {
    double porcIva;
    double base;
};

// The lines' VAT groups, one per VAT %, in the order the query gives them; the
// surcharge groups of one VAT % add their bases.
QVector<Grup> Grups(const TaulesDocument& t, const QVariant& numero, const QString& empresa) {
    const QString iva = t.lin("PORC_IVA");
    const QVector<QVariantList> files = Connexio.selectRows(
        QStringLiteral("SELECT %1, %2, SUM(%3) AS BASE FROM %4 WHERE %5 = ? AND %6 = ? "
                       "GROUP BY %1, %2")
            .arg(iva, t.lin("PORC_RE"), t.lin("IMPORT_NET"), QString::fromLatin1(t.linies),
                 t.lin("NUMALB"), t.lin("EMPRESA")),
        {numero, empresa});
    QVector<Grup> grups;
    for (const QVariantList& fila : files) {
        const double porcIva = NumeroDeValor(fila.at(0));
        const double base = NumeroDeValor(fila.at(2));
        // With the surcharge in the GROUP BY, one VAT % can come back in several rows: 21 with 5.2
        // and base 100, then 21 with 0 and base 50, end as a single group of 21 with base 150. The
        // surcharge itself is dropped here; the footer row holds the one that is applied.
        auto mateix = std::find_if(grups.begin(), grups.end(),
                                   [porcIva](const Grup& g) { return g.porcIva == porcIva; });
        if (mateix == grups.end())
            grups.append({porcIva, base});
        else
            mateix->base += base;
    }
    return grups;
}

// The footer rows of the percentages that no group has.
void EsborrarOrfes(const TaulesDocument& t, const QVariant& numero, const QString& empresa,
                   const QVector<Grup>& grups) {
    const QString peu = QString::fromLatin1(t.peu);
    const QString porcIva = t.colPeu("PORC_IVA");
    const QVector<QVariantList> files =
        Connexio.selectRows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
                                .arg(porcIva, peu, t.colPeu("NUMALB"), t.colPeu("EMPRESA")),
                            {numero, empresa});
    for (const QVariantList& fila : files) {
        const QVariant percentatge = fila.at(0);
        // A footer row whose percentage is null matches no group, so it counts as an orphan and is
        // deleted too.
        const bool usat = std::any_of(grups.cbegin(), grups.cend(), [&](const Grup& g) {
            return !percentatge.isNull() && g.porcIva == percentatge.toDouble();
        });
        if (usat)
            continue;
        // In SQL "= NULL" is never true, so a null percentage needs IS NULL, and its parameter
        // list is one value shorter to match the placeholders.
        Connexio.execute(
            QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ? AND %4 %5")
                .arg(peu, t.colPeu("NUMALB"), t.colPeu("EMPRESA"), porcIva,
                     percentatge.isNull() ? QStringLiteral("IS NULL") : QStringLiteral("= ?")),
            percentatge.isNull() ? QVariantList{numero, empresa}
                                 : QVariantList{numero, empresa, percentatge});
    }
}

// Works out the amounts from the percentages already in the current row, so a new row must be
// given them first. VAT and surcharge are rounded separately before they are added, which makes
// the total agree with the stored parts: base 33.33 at 21 and 5.2 gives 7.00 and 1.73, and a total
// of 42.06.
void Imports(const TaulesDocument& t, platform::Recordset& peu, double base) {
    const double porcIva = NumeroDeValor(peu.value(t.colPeu("PORC_IVA")));
    const double porcRe = ValorNoNul(peu.value(t.colPeu("PORC_RE")), 0.0).toDouble();
    const double iva = Arrodonir(base * porcIva / 100, 2);
    const double re = Arrodonir(base * porcRe / 100, 2);
    peu.setValue(t.colPeu("BASE"), base);
    peu.setValue(t.colPeu("IVA"), iva);
    peu.setValue(t.colPeu("RE"), re);
    peu.setValue(t.colPeu("IMPORT"), base + iva + re);
}

// Finds the group's footer row by its VAT % and creates it when there is none. A row that already
// exists keeps its description and both its percentages; only its amounts are renewed, so
// ambRecarrec matters for new rows alone.
void EscriureGrup(const TaulesDocument& t, const QVariant& numero, const QString& empresa,
                  const Grup& grup, bool ambRecarrec, PeuZero zero) {
    platform::Recordset peu(Connexio,
                            QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ?")
                                .arg(QString::fromLatin1(t.peu), t.colPeu("NUMALB"),
                                     t.colPeu("EMPRESA"), t.colPeu("PORC_IVA")),
                            {numero, empresa, grup.porcIva});
    peu.setUpdateTable(QString::fromLatin1(t.peu));
    peu.open();
    if (peu.eof()) {
        const RegistreIva tipus = LlegirIva_Percentatge(grup.porcIva);
        peu.addNew();
        peu.setValue(t.colPeu("NUMALB"), numero);
        peu.setValue(t.colPeu("EMPRESA"), empresa);
        peu.setValue(t.colPeu("TIPUS_IVA"), tipus[0]);
        peu.setValue(t.colPeu("DESC_IVA"), tipus[1]);
        const PercentatgesIva percentatges = Percentatges(tipus, ambRecarrec);
        peu.setValue(t.colPeu("PORC_IVA"), percentatges.iva);
        peu.setValue(t.colPeu("PORC_RE"), percentatges.re);
        // Comes after the two percentages are set, because Imports reads them back from the row.
        Imports(t, peu, grup.base);
        peu.update();
        // Under ConservarNova a row just created stays even when its total is 0; a row that was
        // already there goes on to the zero test below.
        if (zero == PeuZero::ConservarNova)
            return;
    } else {
        Imports(t, peu, grup.base);
        peu.update();
    }
    // Rounded before the comparison because sums of doubles that cancel out can leave a tiny
    // remainder instead of an exact 0.
    if (Arrodonir(peu.value(t.colPeu("IMPORT")).toDouble(), 2) == 0)
        peu.deleteCurrent();
}

} // namespace

QString TaulesDocument::cap(const char* arrel) const {
    return tipus.cap(arrel);
}

QString TaulesDocument::lin(const char* arrel) const {
    return tipus.lin(arrel);
}

QString TaulesDocument::colPeu(const char* arrel) const {
    return tipus.colPeu(arrel);
}

TaulesLlistaDocument TaulesDocument::llista() const {
    return {.capcalera = capcalera,
            .sufixCap = sufixCap,
            .linies = linies,
            .sufixLin = sufixLin,
            .teEstat = teEstat};
}

// The footer table takes the place of the line table in the description, so code written to list a
// header with its lines can list it with its footer rows instead.
TaulesLlistaDocument TaulesDocument::llistaPeu() const {
    TaulesLlistaDocument t = llista();
    t.linies = peu;
    t.sufixLin = sufixPeu;
    return t;
}

// Asks for a number, tries to insert with it, and starts again with a fresh number when another
// user has taken it meanwhile. The number is not reserved in between: the table's unique key
// decides who gets it. intents counts the tries in total: with 3, two duplicates are retried and
// the third reaches the caller; with 0 or less there is still one try.
QVariant InserirNumerat(const std::function<QVariant()>& seguent,
                        const std::function<void(const QVariant& numero)>& inserir, int intents) {
    for (int intent = 1;; ++intent) {
        const QVariant numero = seguent();
        try {
            // A number taken meanwhile leaves the caller's transaction going.
            Connexio.undoAlone([&] { inserir(numero); });
            return numero;
        } catch (const platform::AppError& error) {
            // Only a duplicate key can be cured by another number. Any other failure would repeat
            // itself, so it is passed on at once.
            if (error.cause() != platform::AppError::Cause::DuplicateKey || intent >= intents)
                throw;
        }
    }
}

int InserirNumerat_Document(const TaulesDocument& t, const QString& empresa,
                            const std::function<void(int numero)>& inserir, int intents) {
    return InserirNumerat([&] { return QVariant(SeguentNumero_Document(t, empresa)); },
                          [&](const QVariant& numero) { inserir(numero.toInt()); }, intents)
        .toInt();
}

int Crear_Document(const TaulesDocument& t, const QDate& avui) {
    return Crear_Document(t, avui,
                          [&] { return QVariant(SeguentNumero_Document(t, EmpresaActual)); })
        .toInt();
}

QVariant Crear_Document(const TaulesDocument& t, const QDate& avui,
                        const std::function<QVariant()>& seguent) {
    // Checked before a number is asked for, since the company is half of the document's key and
    // the numbering runs within it.
    if (EmpresaActual.isEmpty())
        throw platform::AppError(ErrDocument, TextError::SenseEmpresa);
    return InserirNumerat(seguent, [&](const QVariant& numero) {
        // Columns and values are paired by position, so both lists must be changed together.
        InserirAmbSiNo_Document(
            t.tipus, QString::fromLatin1(t.capcalera),
            {t.cap("NUMALB"), t.cap("EMPRESA"), t.cap("EMP_DESC"), t.cap("DATA")},
            {numero, EmpresaActual, NomEmpresaActual, DataSQL(avui)});
    });
}

int SeguentNumero_Document(const TaulesDocument& t, const QString& empresa) {
    const QVariant maxim = Connexio.scalar(
        QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3 = ?")
            .arg(t.cap("NUMALB"), QString::fromLatin1(t.capcalera), t.cap("EMPRESA")),
        {empresa});
    // MAX over no rows is null, read here as 0, so a company's first document gets 1. Gaps below
    // the highest number are not filled, but deleting the highest document makes its number
    // available again. Two callers can receive the same result, which is why inserts go through
    // InserirNumerat.
    return ValorNoNul(maxim, 0).toInt() + 1;
}

int SeguentLinia_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa) {
    const QVariant maxim = Connexio.scalar(
        QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3 = ? AND %4 = ?")
            .arg(t.lin("LIN"), QString::fromLatin1(t.linies), t.lin("NUMALB"), t.lin("EMPRESA")),
        {numero, empresa});
    const int seguent = ValorNoNul(maxim, 0).toInt() + 1;
    // 32767 is the last line number given out; after it the call throws instead of returning
    // 32768.
    if (seguent > 32767)
        throw platform::AppError(platform::err::Overflow, QStringLiteral("Overflow"));
    return seguent;
}

bool Existeix_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa) {
    return Connexio
               .scalar(
                   QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ?")
                       .arg(QString::fromLatin1(t.capcalera), t.cap("NUMALB"), t.cap("EMPRESA")),
                   {numero, empresa})
               .toInt() > 0;
}

platform::AppError ErrorInexistent_Document() {
    return platform::AppError(platform::err::NoCurrentRow,
                              TextIdioma("El document ja no existeix.",
                                         "El documento ya no existe.",
                                         "The document no longer exists."));
}

// Reads the header with the connection's locking clause at the end of the statement and tells
// whether the row was there. A row lock ends with its transaction, so the call protects later
// steps only when the caller already has one open. False means that there is no such header, which
// some callers accept; ExigirCapcalera_Document turns it into an error.
bool BloquejarCapcalera_Document(const TaulesDocument& t, const QVariant& numero,
                                 const QString& empresa) {
    return !Connexio
                .firstRow(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ? AND %3 = ?")
                                  .arg(t.cap("NUMALB"), QString::fromLatin1(t.capcalera),
                                       t.cap("EMPRESA")) +
                              Connexio.forUpdate(),
                          {numero, empresa})
                .isEmpty();
}

void ExigirCapcalera_Document(const TaulesDocument& t, const QVariant& numero,
                              const QString& empresa) {
    if (!BloquejarCapcalera_Document(t, numero, empresa))
        throw ErrorInexistent_Document();
}

// A null customer and a blank one both come back as an empty string, so callers have a single case
// to test.
QString Client_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa) {
    return Connexio
        .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
                    .arg(t.cap("CLIENT"), QString::fromLatin1(t.capcalera), t.cap("NUMALB"),
                         t.cap("EMPRESA")),
                {numero, empresa})
        .toString()
        .trimmed();
}

bool TeLinies_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa) {
    return Connexio
               .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ?")
                           .arg(QString::fromLatin1(t.linies), t.lin("NUMALB"), t.lin("EMPRESA")),
                       {numero, empresa})
               .toInt() > 0;
}

// Adds up the footer as stored, without looking at the lines, so it is right only after the footer
// has been recalculated. Without footer rows the SUM is null and the total is 0.
double TotalBrut_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa) {
    const QVariant suma =
        Connexio.scalar(QStringLiteral("SELECT SUM(%1) FROM %2 WHERE %3 = ? AND %4 = ?")
                            .arg(t.colPeu("IMPORT"), QString::fromLatin1(t.peu), t.colPeu("NUMALB"),
                                 t.colPeu("EMPRESA")),
                        {numero, empresa});
    return suma.isNull() ? 0.0 : Arrodonir(suma.toDouble(), 2);
}

// TeDescomptes_Albara, TeDescomptes_Comanda, TeDescomptes_Factura and
// TeDescomptes_Pressupost.
bool TeDescomptes_Document(const TaulesDocument& t, int numero, const QString& empresa) {
    // A null discount is not counted, because in SQL a comparison of NULL with 0 is not true.
    return Connexio
               .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ? AND %4 <> 0")
                           .arg(QString::fromLatin1(t.linies), t.lin("NUMALB"), t.lin("EMPRESA"),
                                t.lin("DTE")),
                       {numero, empresa})
               .toInt() > 0;
}

void EsborrarPeu_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa) {
    // Some kinds of document have no footer table; for them there is nothing to delete and no
    // statement to build.
    if (!t.peu)
        return;
    Connexio.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?")
                         .arg(QString::fromLatin1(t.peu), t.colPeu("NUMALB"), t.colPeu("EMPRESA")),
                     {numero, empresa});
}

// Locks the header first and deletes it last, so that the row other sessions wait on stays in
// place while the footer and the lines go. The lock's answer is ignored on purpose of the flow:
// with the header already gone, leftover footer rows and lines are still removed.
void EsborrarFiles_Document(const TaulesDocument& t, const QVariant& numero,
                            const QString& empresa) {
    BloquejarCapcalera_Document(t, numero, empresa);
    EsborrarPeu_Document(t, numero, empresa);
    Connexio.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?")
                         .arg(QString::fromLatin1(t.linies), t.lin("NUMALB"), t.lin("EMPRESA")),
                     {numero, empresa});
    Connexio.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?")
                         .arg(QString::fromLatin1(t.capcalera), t.cap("NUMALB"), t.cap("EMPRESA")),
                     {numero, empresa});
    AvisarCanvi_Document(t.tipus, numero, empresa);
}

void EsborrarDesfent_Document(const TaulesDocument& t, const QVariant& numero,
                              const QString& empresa,
                              const std::function<void(const LiniaDesfer& l)>& desfer) {
    // The lines are read in full, in line order, before the first call, so desfer can run its own
    // statements while the document's rows are still stored. If it throws, nothing has been
    // deleted here yet; what it undid for earlier lines is reverted only by the caller's
    // transaction. Null units are handed over as 0.
    for (const QVariantList& fila : Connexio.selectRows(
             QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ? AND %6 = ? ORDER BY %1")
                 .arg(t.lin("LIN"), t.lin("ARTICLE"), t.lin("UNITATS"),
                      QString::fromLatin1(t.linies), t.lin("NUMALB"), t.lin("EMPRESA")),
             {numero, empresa}))
        desfer({fila.at(0).toInt(), fila.at(1).toString(), ValorNoNul(fila.at(2), 0).toDouble()});
    EsborrarFiles_Document(t, numero, empresa);
}

bool EsborrarBuit_Document(const TaulesDocument& t, const QVariant& numero,
                           const QString& empresa) {
    // Locked before the lines are counted: a session that takes the same lock to add a line then
    // cannot slip in between the count and the deletion.
    BloquejarCapcalera_Document(t, numero, empresa);
    if (TeLinies_Document(t, numero, empresa))
        return false;
    EsborrarFiles_Document(t, numero, empresa);
    return true;
}

// Runs when a window closes, so a user without the right to change the document gets a plain false
// and no error. False is also the answer when the document has lines and stays. A kind with its
// own esborrarBuit uses that in place of the general rule, within the same transaction, which
// keeps the header's lock until the commit.
bool EsborrarBuitEnTancar_Document(const TaulesDocument& t, const QVariant& numero,
                                   const QString& empresa) {
    if (!PotModificar_Document(t.tipus))
        return false;
    Transaccio transaccio;
    const bool esborrat = t.tipus.esborrarBuit ? t.tipus.esborrarBuit(numero.toString(), empresa)
                                               : EsborrarBuit_Document(t, numero, empresa);
    transaccio.commit();
    return esborrat;
}

// A number held as text only has to be non-blank, so "A-12" passes; anything else must convert to
// an integer above 0, so 0, negative numbers and a null are refused.
bool NumeroValid_Document(const QVariant& numero) {
    if (numero.typeId() == QMetaType::QString)
        return !numero.toString().trimmed().isEmpty();
    bool ok = false;
    const qlonglong n = numero.toLongLong(&ok);
    return ok && n > 0;
}

void ExigirModificar_Document(const TipusDocument& tipus) {
    if (!PotModificar_Document(tipus))
        throw platform::AppError(ErrDocument,
                                 TextIdioma("No tens permís per modificar aquest document!",
                                            "No tiene permiso para modificar este documento!",
                                            "You have no right to change this document!"));
}

namespace {

// A column named by a window's binding, never by what the user typed: only
// capitals, digits and underscores make it into the statement.
const QString& ColumnaCapcalera(const QString& columna) {
    // The name is spliced into the SQL text because a placeholder can stand for a value but not
    // for a column.
    static const QRegularExpression kNom(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    if (!kNom.match(columna).hasMatch())
        throw platform::AppError(platform::err::Internal,
                                 QStringLiteral("Bad header column: %1").arg(columna));
    return columna;
}

platform::AppError ErrorNumero_Document() {
    return platform::AppError(ErrDocument, TextIdioma("Aquest número no es pot donar al document!",
                                                      "Este número no se puede dar al documento!",
                                                      "The document cannot take this number!"));
}

// Checks the new number and moves the footer rows to it; the header itself takes the number in the
// caller's UPDATE. A number that is invalid or already used in the company is refused before
// anything is written.
void Renumerar_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa,
                        const QVariant& nouNumero) {
    if (!NumeroValid_Document(nouNumero) || Existeix_Document(t, nouNumero, empresa))
        throw ErrorNumero_Document();
    if (!t.peu)
        return;
    Connexio.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ? AND %3 = ?")
                         .arg(QString::fromLatin1(t.peu), t.colPeu("NUMALB"), t.colPeu("EMPRESA")),
                     {nouNumero, numero, empresa});
}

} // namespace

// Saves the edited header fields without having locked the row while the user typed. The WHERE
// clause repeats the value each edited column had when it was read, so the UPDATE finds no row if
// someone has changed one of them since. Columns that were not edited are not compared: two users
// who change different fields can both save.
void DesarCapcalera_Document(const TaulesDocument& t, const QVariant& numero,
                             const QString& empresa, const CanvisCapcalera& canvis,
                             const QVariant& nouNumero) {
    // Compared as text, so the integer 12 and the string "12" are the same number and cause no
    // renumbering.
    const bool renumerar = nouNumero.isValid() && nouNumero.toString() != numero.toString();
    if (canvis.isEmpty() && !renumerar)
        return;
    ExigirModificar_Document(t.tipus);
    const QString import = t.cap("IMPORT");
    QStringList sets;
    // A null total is turned into 0 along the way, unless the caller sets that column itself: one
    // UPDATE must not assign the same column twice.
    if (std::none_of(canvis.begin(), canvis.end(),
                     [&import](const CanviCapcalera& c) { return c.columna == import; }))
        sets << QStringLiteral("%1 = COALESCE(%1, 0)").arg(import);
    QStringList comprovacions{t.cap("NUMALB") + QStringLiteral(" = ?"),
                              t.cap("EMPRESA") + QStringLiteral(" = ?")};
    QVariantList valors;
    QVariantList llegits{numero, empresa};
    for (const CanviCapcalera& c : canvis) {
        sets << ColumnaCapcalera(c.columna) + QStringLiteral(" = ?");
        valors << c.valor;
        // A column read as null needs a null-safe comparison, since "= ?" would never match it and
        // the save would look like a conflict. The read value is appended in both cases, so both
        // forms must use exactly one placeholder.
        comprovacions << (c.llegit.isNull() ? Connexio.nullSafeEquals(c.columna)
                                            : c.columna + QStringLiteral(" = ?"));
        llegits << c.llegit;
    }
    if (renumerar) {
        sets << t.cap("NUMALB") + QStringLiteral(" = ?");
        valors << nouNumero;
    }
    Transaccio transaccio;
    // Inside the transaction, so that the footer and the header change number together. It runs
    // before the header's UPDATE, while the new number can still be checked as free.
    if (renumerar)
        Renumerar_Document(t, numero, empresa, nouNumero);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(QString::fromLatin1(t.capcalera), sets.join(QStringLiteral(", ")),
                                 comprovacions.join(QStringLiteral(" AND ")));
    // The new values must precede the read ones, because the placeholders of SET come before those
    // of WHERE. The COALESCE entry has no placeholder and shifts nothing.
    if (Connexio.execute(sql, valors + llegits) == 0) {
        // No row updated has two possible causes: the header is still there under its old number,
        // so one of the compared values has changed, or it has been deleted.
        if (Existeix_Document(t, numero, empresa))
            throw platform::AppError(platform::err::RowChanged,
                                     QStringLiteral("Row cannot be located for updating. Some "
                                                    "values may have been changed since it was "
                                                    "last read."));
        throw ErrorInexistent_Document();
    }
    // Inside another routine's transaction the window learns after its
    // commit what is stored; a rollback tells it nothing.
    if (!transaccio.propietaria())
        AvisarCanvi_Document(t.tipus, renumerar ? nouNumero : numero, empresa);
    transaccio.commit();
}

// Rebuilds the footer from the lines and stores its total in the header, which it also returns.
// Orphan rows go first, because the total is summed over whatever rows the footer holds at the
// end. A document without lines has no groups: with orphan removal its footer empties and the
// total becomes 0, without it the old rows stay and still count.
double RecalcularPeu_Document(const TaulesDocument& t, const QVariant& numero,
                              const QString& empresa, bool ambRecarrec,
                              const std::function<void()>& despresGrup, PeuZero zero,
                              PeuOrfes orfes) {
    const QVector<Grup> grups = Grups(t, numero, empresa);
    if (t.peuSenseOrfes || orfes == PeuOrfes::Esborrar)
        EsborrarOrfes(t, numero, empresa, grups);
    for (const Grup& grup : grups) {
        EscriureGrup(t, numero, empresa, grup, ambRecarrec, zero);
        // Runs once after each group is written, before the total is known.
        if (despresGrup)
            despresGrup();
    }
    const double total = TotalBrut_Document(t, numero, empresa);
    Connexio.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %4 = ?")
                         .arg(QString::fromLatin1(t.capcalera), t.cap("IMPORT"), t.cap("NUMALB"),
                              t.cap("EMPRESA")),
                     {total, numero, empresa});
    AvisarCanvi_Document(t.tipus, numero, empresa);
    return total;
}

double RecalcularPeuCapcalera_Document(const TaulesDocument& t, const QVariant& numero,
                                       const QString& empresa, PeuZero zero) {
    const QVariant recarrec = Connexio.scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
            .arg(t.cap("RE"), QString::fromLatin1(t.capcalera), t.cap("NUMALB"), t.cap("EMPRESA")),
        {numero, empresa});
    // The header's RE column serves as a yes or no here: any value whose integer part is not 0
    // applies the surcharge to new footer rows, and null means no.
    return RecalcularPeu_Document(t, numero, empresa, ValorNoNul(recarrec, 0).toInt() != 0, {},
                                  zero);
}

double RecalcularPeuDirecte_Document(const TaulesDocument& t, const QVariant& numero,
                                     const QString& empresa, double recarrec, PeuOrfes orfes) {
    // Only the sign of recarrec is used: above 0 asks for the surcharge, while the percentage
    // itself comes from the VAT record.
    return RecalcularPeu_Document(t, numero, empresa, recarrec > 0, {}, PeuZero::ConservarNova,
                                  orfes);
}

void Obrir_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa) {
    // Kinds without a state column are left alone, as the statement would name a column they do
    // not have.
    if (!t.teEstat)
        return;
    Connexio.execute(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %3 = ? AND %4 = ?")
                         .arg(QString::fromLatin1(t.capcalera), t.cap("ESTAT"), t.cap("NUMALB"),
                              t.cap("EMPRESA")),
                     {numero, empresa});
    AvisarCanvi_Document(t.tipus, numero, empresa);
}

// Removes just the line. The footer and the header's total keep their old amounts until the footer
// is recalculated, and the remaining lines are not renumbered.
void EsborrarLinia_Document(const TaulesDocument& t, const QVariant& numero, const QString& empresa,
                            int linia) {
    Connexio.execute(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ?")
            .arg(QString::fromLatin1(t.linies), t.lin("NUMALB"), t.lin("EMPRESA"), t.lin("LIN")),
        {numero, empresa, linia});
    AvisarCanvi_Document(t.tipus, numero, empresa);
}

// Gives the lines the VAT and surcharge that now apply and renews their gross amounts. Only the
// two percentages and IMPORT_BRUT are written back. The footer is not touched, so it has to be
// recalculated afterwards.
void RecalcularLinies_Document(const TaulesDocument& t, const QVariant& numero,
                               const QString& empresa, bool ambIva, bool ambRecarrec) {
    platform::Recordset linies(
        Connexio,
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ?")
            .arg(QString::fromLatin1(t.linies), t.lin("NUMALB"), t.lin("EMPRESA")),
        {numero, empresa});
    linies.setUpdateTable(QString::fromLatin1(t.linies));
    linies.open();
    // Reads from whichever row is current at the time of the call, with null as 0.
    const auto valor = [&](const char* arrel) {
        return ValorNoNul(linies.value(t.lin(arrel)), 0.0).toDouble();
    };
    for (linies.moveFirst(); !linies.eof(); linies.moveNext()) {
        PercentatgesIva percentatges;
        double descompteArticle = 0;
        if (ambIva) {
            // The VAT type comes from the article as it is now, not from the line. For a field the
            // article does not have, value() returns an empty string, and an unreadable discount
            // counts as 0.
            const QStringList article =
                LlegirArticle_Codi(linies.value(t.lin("ARTICLE")).toString());
            descompteArticle = platform::textToNumber(article.value(ArtDescompte)).value_or(0.0);
            percentatges = PercentatgesLinia(article.value(ArtIva), true, ambRecarrec);
        }
        linies.setValue(t.lin("PORC_IVA"), percentatges.iva);
        linies.setValue(t.lin("PORC_RE"), percentatges.re);
        // Priced as if the net price had just been edited, which keeps the stored price and line
        // discount. Price 10, 3 units and 10 % discount give a net amount of 27.00; at 21 and 5.2
        // the gross is 27.00 + 5.67 + 1.40 = 34.07. For this field name the calculator does not
        // use the article's discount.
        const LiniaCalculada linia =
            CalcularLinia(valor("COST"), valor("UNITATS"), valor("PORC_MARGE"), descompteArticle,
                          percentatges.iva, percentatges.re, valor("PREU_UNITARI"), valor("PVP"),
                          valor("DTE"), QStringLiteral("PREU_UNITARI_PL"));
        linies.setValue(t.lin("IMPORT_BRUT"), linia[linia::ImportBrut]);
        linies.update();
    }
    linies.close();
    AvisarCanvi_Document(t.tipus, numero, empresa);
}
