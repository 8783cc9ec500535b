#pragma once

// The interface languages: 0 Catalan, 1 Spanish, 2 English. Windows and reports
// are designed in Catalan; the texts in the current language come from the
// local table TEXTS, one row per translated property of a window, control,
// grid column ("G_x.column"), tab ("SST_x.tab"), element of the option array
// ("OPT.index") or report label ("L_x.section"). The windows take their texts
// through core_ui/TraduccioFinestres.h.

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

// One row of TEXTS for an object in the current language, the property in
// capitals, in the order the rows were written.
struct TextTraduit {
    QString control;
    QString propietat;
    QVariant text;
};
QList<TextTraduit> TextsObjecte(const QString& objecte);

// Where a row's F_CONTROL points: a control, and for the indexed patterns
// ("L_x.section", "G_x.column", "SST_x.tab", "OPT.index") the number after
// the first ".".
struct AdrecaText {
    QString control;
    bool teIndex = false;
    int index = 0;
};
AdrecaText AnalitzarControl(const QString& fControl);

// An object of that name (in capitals) is a window: "F_..." .
bool EsNomFinestra(const QString& objecte);

// A report takes its translated captions through this: the index of the
// section, the name of the label as the row gives it (compare it in capitals)
// and the text. The report may ignore a label it lacks or raise an AppError.
using CaptionInforme =
    std::function<void(int section, const QString& control, const QString& text)>;
// Applies the texts of the current language to a report of that name; names
// other than the program's report layouts have no texts.
void Traduir_Objecte(const QString& name, const CaptionInforme& report);

// Makes the language current: the index IdiomaActual, and the toolkit's own
// texts (standard buttons, print dialog) in that language, and the notation
// of numbers and dates where the workstation has no regional settings.
void EstablirIdioma(int language);

// Stores the language as the current user's.
void GuardarIdioma_Usuari(int language);

// The captions of the main window's user and firm items in the current
// language: "Usuari: " and the user's name, "Empresa: " and the firm's name.
QString TitolUsuari();
QString TitolEmpresa();
// The message text of the language: Catalan, Spanish or English; an empty
// text for any other index. Without a language, the current one.
QString TextIdioma(int language, const char* ca, const char* es, const char* en);
QString TextIdioma(const char* ca, const char* es, const char* en);
// The text of the current language followed by the code and the ending; the
// empty text for a language index other than 0, 1 and 2.
QString TextAmbCodi(const char* ca, const char* es, const char* en, const QString& codi,
                    const QString& final);
// The delete question: the text of the current language followed by the code
// and " ?"; the empty text for a language index other than 0, 1 and 2.
QString PreguntaEsborrar(const char* ca, const char* es, const char* en, const QString& codi);

// The name of the language, "-" when there is none.
QString DescripcioIdioma(int language);
