#include "core/M_Idiomes.h"

#include "core/Formulari.h"
#include "core/Funcions_Comuns.h"
#include "core/Menus.h"
#include "core/Principal.h"
#include "platform/db.h"
#include "platform/error.h"
#include "platform/report/report.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabWidget>
#include <QTextEdit>

using platform::AppError;

namespace {

// The run-time's errors for a property or element that a control lacks.
constexpr int SubscriptOutOfRange = 9;
constexpr int ArrayElementMissing = 340;
constexpr int InvalidPropertyValue = 380;
constexpr int PropertyNotSupported = 438;

AppError NoSuporta() {
    return AppError(PropertyNotSupported,
                    QStringLiteral("Object doesn't support this property or method"));
}

struct Text {
    QString control;
    QString propietat; // in capitals
    QVariant text;
};

QList<Text> LlegirTexts(const QString& objecte) {
    platform::Recordset rs(ConnexioLocal,
                           QStringLiteral("SELECT F_CONTROL, F_PROPERTY, F_TEXT FROM TEXTS "
                                          "WHERE F_OBJECT = ? AND F_LANGUAGE = ? ORDER BY rowid"),
                           {objecte, IdiomaActual});
    rs.open();
    QList<Text> texts;
    for (; !rs.eof(); rs.moveNext())
        texts.append({rs.value(QStringLiteral("F_CONTROL")).toString(),
                      rs.value(QStringLiteral("F_PROPERTY")).toString().toUpper(),
                      rs.value(QStringLiteral("F_TEXT"))});
    rs.close();
    return texts;
}

// Where a row points: a control, and for the indexed patterns the number after
// the first ".".
struct Adreca {
    QString control;
    bool teIndex = false;
    int index = 0;
};

int ValorInicial(const QString& text) {
    int digits = 0;
    while (digits < text.size() && text.at(digits).isDigit())
        ++digits;
    return text.left(digits).toInt();
}

Adreca Analitzar(const QString& fControl) {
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

// "NAME" or an element "NAME.n" of the control array NAME.
bool EsDeNom(const QString& objectName, const QString& capitals) {
    const QString nom = objectName.toUpper();
    if (nom == capitals)
        return true;
    if (!nom.startsWith(capitals + QLatin1Char('.')))
        return false;
    const QString index = nom.mid(capitals.size() + 1);
    return !index.isEmpty() &&
           std::all_of(index.begin(), index.end(), [](QChar c) { return c.isDigit(); });
}

// The first control of the window with that name; the windows it holds (the
// main window's children) keep their own controls.
QObject* BuscarControl(QWidget* finestra, const QString& nom) {
    const QString capitals = nom.toUpper();
    const QList<QWidget*> carregats = FormularisCarregats();
    const QSet<const QObject*> altres(carregats.begin(), carregats.end());
    std::function<QObject*(QObject*)> cerca = [&](QObject* pare) -> QObject* {
        for (QObject* fill : pare->children()) {
            if (altres.contains(fill))
                continue;
            if (EsDeNom(fill->objectName(), capitals))
                return fill;
            if (QObject* trobat = cerca(fill))
                return trobat;
        }
        return nullptr;
    };
    return cerca(finestra);
}

void PosarCaption(QObject* control, const QString& text) {
    if (auto* accio = qobject_cast<QAction*>(control)) {
        accio->setText(text);
    } else if (auto* menu = qobject_cast<QMenu*>(control)) {
        menu->setTitle(text);
    } else if (auto* boto = qobject_cast<QAbstractButton*>(control)) {
        boto->setText(text);
    } else if (auto* etiqueta = qobject_cast<QLabel*>(control)) {
        etiqueta->setTextFormat(Qt::PlainText);
        etiqueta->setText(text);
    } else if (auto* marc = qobject_cast<QGroupBox*>(control)) {
        marc->setTitle(text);
    } else if (qobject_cast<QAbstractItemView*>(control)) {
        // A grid shows its own caption from this property.
        control->setProperty("caption", text);
    } else if (control->isWidgetType() && static_cast<QWidget*>(control)->isWindow()) {
        static_cast<QWidget*>(control)->setWindowTitle(text);
    } else {
        throw NoSuporta();
    }
}

void PosarText(QObject* control, const QString& text) {
    if (auto* linia = qobject_cast<QLineEdit*>(control))
        linia->setText(text);
    else if (auto* caixa = qobject_cast<QTextEdit*>(control))
        caixa->setPlainText(text);
    else if (auto* plana = qobject_cast<QPlainTextEdit*>(control))
        plana->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setCurrentText(text);
    else
        throw NoSuporta();
}

void PosarTooltip(QObject* control, const QString& text) {
    if (auto* accio = qobject_cast<QAction*>(control))
        accio->setToolTip(text);
    else if (control->isWidgetType())
        static_cast<QWidget*>(control)->setToolTip(text);
    else
        throw NoSuporta();
}

void PosarColumna(QObject* control, int columna, const QString& text) {
    auto* graella = qobject_cast<QAbstractItemView*>(control);
    QAbstractItemModel* model = graella ? graella->model() : nullptr;
    if (!model)
        throw NoSuporta();
    if (columna < 0 || columna >= model->columnCount())
        throw AppError(SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    if (!model->setHeaderData(columna, Qt::Horizontal, text))
        throw NoSuporta();
}

void PosarPestanya(QObject* control, int pestanya, const QString& text) {
    auto* pestanyes = qobject_cast<QTabWidget*>(control);
    if (!pestanyes)
        throw NoSuporta();
    if (pestanya < 0 || pestanya >= pestanyes->count())
        throw AppError(InvalidPropertyValue, QStringLiteral("Invalid property value"));
    pestanyes->setTabText(pestanya, text);
}

QObject* ElementOpcio(QWidget* finestra, int index) {
    const QString nom = QStringLiteral("OPT.%1").arg(index);
    QObject* element = BuscarControl(finestra, nom);
    if (!element || element->objectName().toUpper() != nom)
        throw AppError(ArrayElementMissing,
                       QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    return element;
}

void Aplicar(QWidget* finestra, const QString& objecte, const Text& fila) {
    const QString text = fila.text.toString();
    if (fila.control.toUpper() == objecte) {
        finestra->setWindowTitle(text);
        return;
    }
    const Adreca adreca = Analitzar(fila.control);
    QObject* control = BuscarControl(finestra, adreca.control);
    if (!control)
        return;
    const QString nom = adreca.control.toUpper();
    if (fila.propietat == QLatin1String("CAPTION")) {
        if (adreca.teIndex && nom.startsWith(QLatin1String("G_")))
            PosarColumna(control, adreca.index, text);
        else if (adreca.teIndex && nom == QLatin1String("OPT"))
            PosarCaption(ElementOpcio(finestra, adreca.index), text);
        else
            PosarCaption(control, text);
    } else if (fila.propietat == QLatin1String("TABCAPTION")) {
        if (adreca.teIndex && nom.startsWith(QLatin1String("SST_")))
            PosarPestanya(control, adreca.index, text);
    } else if (fila.propietat == QLatin1String("TEXT")) {
        PosarText(control, text);
    } else if (fila.propietat == QLatin1String("TOOLTIPTEXT")) {
        PosarTooltip(control, text);
    }
}

bool EsFinestra(const QString& objecte) {
    return objecte.section(QLatin1Char('_'), 0, 0) == QLatin1String("F");
}

const QSet<QString>& Informes() {
    static const QSet<QString> informes{
        "DR_PRESSUPOST_VALORAT", "DR_COMANDA_VALORAT", "DR_ALBARA_VALORAT", "DR_FACTURA_VALORAT",
        "DR_FACTCOMPRA_VALORAT", "DR_ALBARA_MARGES",   "DR_FACTURA_MARGES", "DR_FACTURES"};
    return informes;
}

} // namespace

void Traduir_Objecte(const QString& name) {
    const QString objecte = name.toUpper();
    if (!EsFinestra(objecte))
        return;
    QWidget* finestra = FormulariObert(objecte);
    if (!finestra)
        return;
    for (const Text& fila : LlegirTexts(objecte))
        if (!fila.text.isNull())
            Aplicar(finestra, objecte, fila);
}

void Traduir_Objecte(const QString& name, const CaptionInforme& report) {
    const QString objecte = name.toUpper();
    if (EsFinestra(objecte) || !Informes().contains(objecte) || !report)
        return;
    for (const Text& fila : LlegirTexts(objecte)) {
        // A report has no caption of its own, and its labels are found by section.
        if (fila.text.isNull() || fila.propietat != QLatin1String("CAPTION"))
            continue;
        const Adreca adreca = Analitzar(fila.control);
        if (adreca.teIndex)
            report(adreca.index, adreca.control, fila.text.toString());
    }
}

void Traduir_Objecte(platform::report::Report& report) {
    Traduir_Objecte(report.name(),
                    [&report](int section, const QString& control, const QString& text) {
                        report.setCaption(section, control, text);
                    });
}

void CanviarIdioma(int language) {
    Connexio.execute(QStringLiteral("UPDATE USUARIS SET IDIOMA_USU = ? WHERE CODI_USU = ?"),
                     {language, UsuariActual});
    IdiomaActual = language;
    for (QWidget* finestra : FormularisCarregats())
        Traduir_Objecte(finestra->objectName());

    // After the texts: these two items end with the user's and the firm's names.
    TitolarUsuariEmpresa();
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

void TitolarUsuariEmpresa() {
    if (IdiomaActual < 0 || IdiomaActual > 2)
        return;
    Menus()->titolItem(QStringLiteral("M_CanviUsuari"), TitolUsuari());
    Menus()->titolItem(QStringLiteral("M_Sel_Empresa"), TitolEmpresa());
}

void MarcarIdioma(int language) {
    MenusPrincipals* menus = Menus();
    if (!menus)
        return;
    const char* const items[] = {"M_Catalan", "M_Spanish", "M_English"};
    for (int i = 0; i < 3; ++i)
        menus->marcarItem(QString::fromLatin1(items[i]), i == language);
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

QString PreguntaEsborrar(const char* ca, const char* es, const char* en, const QString& codi) {
    const QString text = TextIdioma(ca, es, en);
    if (text.isEmpty())
        return {};
    return text + codi + QStringLiteral(" ?");
}

QString DescripcioIdioma(int language) {
    platform::Recordset rs(
        Connexio, QStringLiteral("SELECT DESCRIPTION FROM LANGUAGES WHERE ID = ?"), {language});
    rs.open();
    QString descripcio = QStringLiteral("-");
    if (!rs.eof())
        descripcio =
            ValorNoNul(rs.value(QStringLiteral("DESCRIPTION")), QStringLiteral("-")).toString();
    rs.close();
    return descripcio;
}
