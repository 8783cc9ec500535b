/*
 * Prepares what a sales document's print is filled with. The lines are read through Connexio and
 * copied into the print table behind ConnexioLocal. The layout's query and the net total then read
 * that copy, so the table has to be filled before either is used. The header values come straight
 * from the document's header table, and the VAT rows from the footer recordset the caller passes
 * in.
 */
#include "sales_lines/rules/ImpressioDocument.h"

#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "platform/db.h"
#include "platform/format.h"

#include <QDate>

namespace {

QString Taula(const DadesImpressio& d) {
    return QString::fromLatin1(d.taulaImpressio);
}

// The description as the print table keeps it: a text of several lines ends
// in a no-break space.
QVariant DescripcioImpressio(const QVariant& descripcio) {
    // Only the CR LF pair counts as a line break; a lone LF does not. A Null description holds
    // none and is returned as it is, still Null.
    if (!descripcio.toString().contains(QLatin1String("\r\n")))
        return descripcio;
    return QVariant(descripcio.toString() + QChar(160));
}

} // namespace

// OmplirImpressio_Albara, OmplirImpressio_Comanda, OmplirImpressio_Factura and
// OmplirImpressio_Pressupost.
void OmplirImpressio_Document(const DadesImpressio& d, int numero, const QString& empresa) {
    const TaulesDocument& t = *d.taules;
    // The two lists pair up by position, not by name: the line's IMPORT_NET is the sixth value
    // selected and so lands in the print table's TOTAL_IMPORT column, which
    // TotalNetImpressio_Document sums.
    CopiarImpressio_Document(
        d,
        {t.lin("LIN"), t.lin("ARTICLE"), t.lin("DESCRIPCIO"), t.lin("UNITATS"),
         t.lin("PREU_UNITARI"), t.lin("TOTAL_IMPORT"), t.lin("DTE")},
        {QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 WHERE %9 = ? AND %10 = ? "
                        "ORDER BY %1")
             .arg(t.lin("LIN"), t.lin("ARTICLE"), t.lin("DESCRIPCIO"), t.lin("UNITATS"),
                  t.lin("PREU_UNITARI"), t.lin("IMPORT_NET"), t.lin("DTE"),
                  QString::fromLatin1(t.linies), t.lin("NUMALB"))
             .arg(t.lin("EMPRESA")),
         {numero, empresa}});
}

void CopiarImpressio_Document(const DadesImpressio& d, const QStringList& columnes,
                              const ConsultaSql& linies) {
    // The columns written by OmplirImpressio_Document carry no document number, so rows left from
    // an earlier print could not be told from the new ones.
    BuidarImpressio_Document(d);
    const auto files = Connexio.selectRows(linies.text, linies.valors);
    // One placeholder per column named, so the query must return as many values as there are
    // columns, in the same order.
    const QString inserir =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(Taula(d), columnes.join(QStringLiteral(", ")),
                 QStringList(columnes.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    for (QVariantList fila : files) {
        // Position 2 is the description, whatever the column is called; the query needs at least
        // three columns.
        fila[2] = DescripcioImpressio(fila[2]);
        ConnexioLocal.execute(inserir, fila);
    }
}

void BuidarImpressio_Document(const DadesImpressio& d) {
    ConnexioLocal.execute(QStringLiteral("DELETE FROM %1").arg(Taula(d)));
}

QString SqlImpressio_Document(const DadesImpressio& d) {
    return QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(Taula(d), d.taules->lin("LIN"));
}

// DadesCapcalera_Albara, DadesCapcalera_Comanda, DadesCapcalera_Factura and
// DadesCapcalera_Pressupost.
QStringList DadesCapcalera_Document(const TaulesDocument& t, int numero, const QString& empresa) {
    const QVariantList fila =
        Connexio.firstRow(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %1 = ? AND %6 = ?")
                              .arg(t.cap("NUMALB"), t.cap("DATA"), t.cap("CLIENT"), t.cap("OBSR"),
                                   QString::fromLatin1(t.capcalera), t.cap("EMPRESA")),
                          {numero, empresa});
    // Five texts even without a header, so a caller can read positions 0 to 4 without checking
    // first.
    if (fila.isEmpty())
        return QStringList(5, QString());
    // The first ten characters are the ISO date: "2024-03-05 00:00:00" is read as 2024-03-05. A
    // Null or unreadable date prints as an empty text.
    const QDate data = QDate::fromString(fila[1].toString().left(10), Qt::ISODate);
    return {fila[0].toString(), empresa,
            data.isValid() ? data.toString(platform::shortDateFormat()) : QString(),
            fila[2].toString(), fila[3].toString().trimmed()};
}

// TotalNetImpressio_Albara, TotalNetImpressio_Comanda,
// TotalNetImpressio_Factura and TotalNetImpressio_Pressupost.
double TotalNetImpressio_Document(const DadesImpressio& d) {
    // SUM over an empty table gives Null, which counts as 0 below.
    const QVariant suma = ConnexioLocal.scalar(
        QStringLiteral("SELECT SUM(%1) FROM %2").arg(d.taules->lin("TOTAL_IMPORT"), Taula(d)));
    return Arrodonir(ValorNoNul(suma, 0.0).toDouble(), 2);
}

int FilesPeu_Impressio(const platform::Recordset* peu) {
    return peu && peu->isOpen() ? peu->recordCount() : 0;
}

PeuImpressio PeuImpressio_Document(const TaulesDocument& t, const platform::Recordset* peu) {
    // The order fixes the positions in each row of the result; IMPORT, at 5, is the one added to
    // the total.
    static const char* const camps[] = {"BASE", "PORC_IVA", "IVA", "PORC_RE", "RE", "IMPORT"};
    PeuImpressio resultat;
    // Rows past the fourth enter neither the list nor the total. With two rows of 121 and 110 the
    // total is 231.
    const int files = std::min(FilesPeu_Impressio(peu), FilesIva_Impressio);
    for (int fila = 0; fila < files; ++fila) {
        std::array<QVariant, 6> valors;
        for (int c = 0; c < 6; ++c)
            valors[c] = peu->valueAt(fila, peu->fieldIndex(t.colPeu(camps[c])));
        // A Null amount adds 0 here, while the row itself keeps the Null.
        resultat.total += ValorNoNul(valors[5], 0.0).toDouble();
        resultat.files.append(valors);
    }
    return resultat;
}
