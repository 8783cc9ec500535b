/*
 * Turns the session's language index into texts. Report captions come from rows of the local table
 * TEXTS, whose control names are split into a name and a number before they reach the report;
 * messages come from three literals that the caller passes. EstablirIdioma sets the index that the
 * other functions read at each call, so texts fetched before it runs stay in the former language.
 * Storing the user's language is a separate step that does not change the current one.
 */
#include "core/M_Idiomes.h"

#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "platform/db.h"
#include "platform/error.h"
#include "platform/language.h"
#include "platform/notation.h"

#include <QSet>

QList<TextTraduit> TextsObjecte(const QString& objecte) {
    platform::Recordset rs(ConnexioLocal,
                           QStringLiteral("SELECT F_CONTROL, F_PROPERTY, F_TEXT FROM TEXTS "
                                          "WHERE F_OBJECT = ? AND F_LANGUAGE = ? ORDER BY rowid"),
                           {objecte, IdiomaActual});
    rs.open();
    QList<TextTraduit> texts;
    // F_TEXT stays a QVariant so that Traduir_Objecte can tell Null, which leaves a caption alone,
    // from an empty text, which is passed on.
    for (; !rs.eof(); rs.moveNext())
        texts.append({rs.value(QStringLiteral("F_CONTROL")).toString(),
                      rs.value(QStringLiteral("F_PROPERTY")).toString().toUpper(),
                      rs.value(QStringLiteral("F_TEXT"))});
    rs.close();
    return texts;
}

namespace {

// Reads leading digits only: "12b" gives 12, while "b12", "-3" and an empty text give 0, since
// toInt returns 0 when it has nothing to convert.
int ValorInicial(const QString& text) {
    int digits = 0;
    while (digits < text.size() && text.at(digits).isDigit())
        ++digits;
    return text.left(digits).toInt();
}

} // namespace

// The prefix is tested in capitals, but the returned name keeps its letter case. "L_Total.3" gives
// "L_Total" with index 3; "T_Total.3" has none of the prefixes and comes back whole, without an
// index.
AdrecaText AnalitzarControl(const QString& fControl) {
    const QString capitals = fControl.toUpper();
    const int punt = capitals.indexOf(QLatin1Char('.'));
    const bool indexat =
        punt >= 0 &&
        (capitals.startsWith(QLatin1String("L_")) || capitals.startsWith(QLatin1String("G_")) ||
         capitals.startsWith(QLatin1String("SST_")) || capitals.startsWith(QLatin1String("OPT")));
    if (!indexat)
        return {fControl};
    return {fControl.left(punt), true, ValorInicial(fControl.mid(punt + 1))};
}

// Compares the whole part before the first "_": "F_CLIENT" passes, "FACT_X" does not. The test is
// case-sensitive, so callers convert the name first.
bool EsNomFinestra(const QString& objecte) {
    return objecte.section(QLatin1Char('_'), 0, 0) == QLatin1String("F");
}

namespace {

// Keys are in capitals because Traduir_Objecte looks them up that way; a report not listed here
// keeps its designed captions.
const QSet<QString>& Informes() {
    static const QSet<QString> informes{
        "DR_PRESSUPOST_VALORAT", "DR_COMANDA_VALORAT", "DR_ALBARA_VALORAT", "DR_FACTURA_VALORAT",
        "DR_FACTCOMPRA_VALORAT", "DR_ALBARA_MARGES",   "DR_FACTURA_MARGES", "DR_FACTURES"};
    return informes;
}

} // namespace

void Traduir_Objecte(const QString& name, const CaptionInforme& report) {
    const QString objecte = name.toUpper();
    if (EsNomFinestra(objecte) || !Informes().contains(objecte) || !report)
        return;
    for (const TextTraduit& fila : TextsObjecte(objecte)) {
        // A report has no caption of its own, and its labels are found by section.
        if (fila.text.isNull() || fila.propietat != QLatin1String("CAPTION"))
            continue;
        const AdrecaText adreca = AnalitzarControl(fila.control);
        // A row without a section number is dropped. An error raised by the report ends the loop,
        // so later rows are not applied.
        if (adreca.teIndex)
            report(adreca.index, adreca.control, fila.text.toString());
    }
}

void GuardarIdioma_Usuari(int language) {
    Connexio.execute(QStringLiteral("UPDATE USUARIS SET IDIOMA_USU = ? WHERE CODI_USU = ?"),
                     {language, UsuariActual});
}

void EstablirIdioma(int language) {
    // Set before the range check: with an index such as 5 the toolkit and notation keep their
    // former language, and the text functions return empty texts.
    IdiomaActual = language;
    static const char* const codis[] = {"ca", "es", "en"};
    if (language < 0 || language > 2)
        return;
    platform::language::setToolkitLanguage(QString::fromLatin1(codis[language]));
    // A workstation without regional settings reads and shows numbers and
    // dates as the language writes them; the open windows follow.
    platform::notation::setLanguage(QString::fromLatin1(codis[language]));
}

QString TitolUsuari() {
    static const char* const usuari[] = {"Usuari: ", "Usuario: ", "User: "};
    if (IdiomaActual < 0 || IdiomaActual > 2)
        return {};
    return QString::fromUtf8(usuari[IdiomaActual]) + NomUsuariActual;
}

QString TitolEmpresa() {
    static const char* const empresa[] = {"Empresa: ", "Empresa: ", "Company: "};
    if (IdiomaActual < 0 || IdiomaActual > 2)
        return {};
    return QString::fromUtf8(empresa[IdiomaActual]) + NomEmpresaActual;
}

QString TextIdioma(int language, const char* ca, const char* es, const char* en) {
    switch (language) {
    case 0:
        return QString::fromUtf8(ca);
    case 1:
        return QString::fromUtf8(es);
    case 2:
        return QString::fromUtf8(en);
    }
    return {};
}

QString TextIdioma(const char* ca, const char* es, const char* en) {
    return TextIdioma(IdiomaActual, ca, es, en);
}

QString TextAmbCodi(const char* ca, const char* es, const char* en, const QString& codi,
                    const QString& final) {
    const QString text = TextIdioma(ca, es, en);
    // An empty literal for the current language also ends here, so the code and ending never
    // appear alone.
    if (text.isEmpty())
        return {};
    return text + codi + final;
}

QString PreguntaEsborrar(const char* ca, const char* es, const char* en, const QString& codi) {
    return TextAmbCodi(ca, es, en, codi, QStringLiteral(" ?"));
}

QString DescripcioIdioma(int language) {
    platform::Recordset rs(
        Connexio, QStringLiteral("SELECT DESCRIPTION FROM LANGUAGES WHERE ID = ?"), {language});
    rs.open();
    // The dash covers two cases: no row with that ID, and a row whose DESCRIPTION is Null or
    // empty, which ValorNoNul replaces.
    QString descripcio = QStringLiteral("-");
    if (!rs.eof())
        descripcio =
            ValorNoNul(rs.value(QStringLiteral("DESCRIPTION")), QStringLiteral("-")).toString();
    rs.close();
    return descripcio;
}
