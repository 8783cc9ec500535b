/*
 * Puts the texts of the language in force on loaded windows, reports and two menu items.
 * Traduir_Objecte restores the design texts of a window and then hands each row with a text to
 * Aplicar, which finds the control and picks a Propietat, a pair of functions that read and write
 * one text. TextsDisseny, one per window, writes through that pair and remembers both the text
 * replaced and the text put in its place. CanviarIdioma saves and sets the language before it goes
 * through the windows, and titles the user and firm items last.
 */
#include "core_ui/TraduccioFinestres.h"

#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core_ui/Formulari.h"
#include "core_ui/Menus.h"
#include "platform/error.h"
#include "platform_ui/report/report.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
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

// Returned, not thrown, so that each caller writes the throw itself and the compiler sees that the
// path ends there.
AppError NoSuporta() {
    return AppError(PropertyNotSupported,
                    QStringLiteral("Object doesn't support this property or method"));
}

// "NAME" or an element "NAME.n" of the control array NAME.
bool EsDeNom(const QString& objectName, const QString& capitals) {
    // Both sides are compared in capitals, so the second argument must already be in them. For
    // "OPT", the names "opt" and "OPT.12" match; "OPT.", "OPT.A" and "OPTION" do not.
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
    // Every loaded window is kept out of the search, so a control of the same name in a business
    // window inside the main window is not taken for the main window's own. The window searched
    // may be in the set too, since the search starts at its children.
    const QList<QWidget*> carregats = FormularisCarregats();
    const QSet<const QObject*> altres(carregats.begin(), carregats.end());
    std::function<QObject*(QObject*)> cerca = [&](QObject* pare) -> QObject* {
        for (QObject* fill : pare->children()) {
            if (altres.contains(fill))
                continue;
            // Tested before going deeper: a parent wins over its descendants, and an earlier
            // sibling's whole branch over a later sibling. For an array name without index the
            // result is the first element met.
            if (EsDeNom(fill->objectName(), capitals))
                return fill;
            if (QObject* trobat = cerca(fill))
                return trobat;
        }
        return nullptr;
    };
    return cerca(finestra);
}

// A translated property: how to read it and how to set it.
struct Propietat {
    // Most of these functions hold a plain pointer to the control, so they may be called only
    // while it lives; TextsDisseny checks that before it uses a stored pair.
    std::function<QString()> llegir;
    std::function<void(const QString&)> escriure;
};

Propietat Caption(QObject* control) {
    if (auto* accio = qobject_cast<QAction*>(control))
        return {[accio] { return accio->text(); },
                [accio](const QString& t) { accio->setText(t); }};
    // Must come before the window test at the end: a menu is a popup and counts as a window, so
    // its window title would be changed instead of its own title.
    if (auto* menu = qobject_cast<QMenu*>(control))
        return {[menu] { return menu->title(); }, [menu](const QString& t) { menu->setTitle(t); }};
    if (auto* boto = qobject_cast<QAbstractButton*>(control))
        return {[boto] { return boto->text(); }, [boto](const QString& t) { boto->setText(t); }};
    if (auto* etiqueta = qobject_cast<QLabel*>(control))
        return {[etiqueta] { return etiqueta->text(); },
                [etiqueta](const QString& t) {
                    // Plain text, so that a translation holding characters such as < or & shows
                    // them as they are and is not taken for rich text.
                    etiqueta->setTextFormat(Qt::PlainText);
                    etiqueta->setText(t);
                }};
    if (auto* marc = qobject_cast<QGroupBox*>(control))
        return {[marc] { return marc->title(); }, [marc](const QString& t) { marc->setTitle(t); }};
    // A grid shows its own caption from this property.
    if (qobject_cast<QAbstractItemView*>(control))
        return {[control] { return control->property("caption").toString(); },
                [control](const QString& t) { control->setProperty("caption", t); }};
    // Reached by top-level widgets that matched none of the types above; a plain child widget
    // falls through to error 438.
    if (control->isWidgetType() && static_cast<QWidget*>(control)->isWindow()) {
        auto* finestra = static_cast<QWidget*>(control);
        return {[finestra] { return finestra->windowTitle(); },
                [finestra](const QString& t) { finestra->setWindowTitle(t); }};
    }
    throw NoSuporta();
}

Propietat Titol(QWidget* finestra) {
    return {[finestra] { return finestra->windowTitle(); },
            [finestra](const QString& t) { finestra->setWindowTitle(t); }};
}

// On a combo box that cannot be edited, setCurrentText selects the entry with that text and does
// nothing when there is none.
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

// An action is not a widget, so it needs a branch of its own; anything else that is not a widget
// raises error 438.
Propietat Tooltip(QObject* control) {
    if (auto* accio = qobject_cast<QAction*>(control))
        return {[accio] { return accio->toolTip(); },
                [accio](const QString& t) { accio->setToolTip(t); }};
    if (control->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(control);
        return {[widget] { return widget->toolTip(); },
                [widget](const QString& t) { widget->setToolTip(t); }};
    }
    throw NoSuporta();
}

Propietat Columna(QObject* control, int columna) {
    auto* graella = qobject_cast<QAbstractItemView*>(control);
    QAbstractItemModel* model = graella ? graella->model() : nullptr;
    if (!model)
        throw NoSuporta();
    // Columns count from 0: with five columns, 4 is the last accepted and 5 raises error 9.
    if (columna < 0 || columna >= model->columnCount())
        throw AppError(SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    // The model is watched on its own because it can be destroyed while the grid, which is what
    // TextsDisseny watches, still lives.
    const QPointer<QAbstractItemModel> viu(model);
    return {[viu, columna] {
                return viu && columna < viu->columnCount()
                           ? viu->headerData(columna, Qt::Horizontal).toString()
                           : QString();
            },
            [viu, columna](const QString& t) {
                // Tested again at each write, since the columns may have changed since the pair
                // was made; a model that refuses to store header texts also ends in error 438.
                if (!viu || columna >= viu->columnCount() ||
                    !viu->setHeaderData(columna, Qt::Horizontal, t))
                    throw NoSuporta();
            }};
}

Propietat Pestanya(QObject* control, int pestanya) {
    auto* pestanyes = qobject_cast<QTabWidget*>(control);
    if (!pestanyes)
        throw NoSuporta();
    if (pestanya < 0 || pestanya >= pestanyes->count())
        throw AppError(InvalidPropertyValue, QStringLiteral("Invalid property value"));
    // The number of tabs is checked again at each use: if the tab has gone since, reading gives an
    // empty text and writing does nothing, where a grid column would raise.
    return {[pestanyes, pestanya] {
                return pestanya < pestanyes->count() ? pestanyes->tabText(pestanya) : QString();
            },
            [pestanyes, pestanya](const QString& t) {
                if (pestanya < pestanyes->count())
                    pestanyes->setTabText(pestanya, t);
            }};
}

// The captions and tips a window showed before a translation replaced them.
// Windows are designed in Catalan and the texts of a language need rows only
// where they differ from the design: each translation first puts back what
// the previous one replaced, so that a change back to Catalan, or to a
// language without a row for a control, shows the design text again. A text
// that the window itself changed since it was translated is left alone and
// counts as its design text from then on.
class TextsDisseny : public QObject {
public:
    // The window is the parent, so the remembered texts are deleted with it.
    explicit TextsDisseny(QWidget* finestra) : QObject(finestra) {}

    static TextsDisseny* de(QWidget* finestra) {
        // Found by dynamic_cast because the class has no Q_OBJECT, without which qobject_cast and
        // findChild cannot tell it apart. Only direct children are looked at, which is where the
        // constructor puts it.
        for (QObject* fill : finestra->children())
            if (auto* textos = dynamic_cast<TextsDisseny*>(fill))
                return textos;
        return new TextsDisseny(finestra);
    }

    void restaurar() {
        for (Entrada& entrada : entrades_) {
            if (!entrada.viu)
                continue;
            const QString ara = entrada.propietat.llegir();
            // Say the design was "Client" and the translation "Customer". If "Customer" still
            // shows, "Client" is put back; if the window has set "Customer 12" meanwhile, that
            // text stays and becomes the design text.
            if (ara == entrada.aplicat)
                entrada.propietat.escriure(entrada.disseny);
            else
                entrada.disseny = ara;
            // The control now shows its design text, so both fields agree until aplicar writes
            // again; without a row in the next language they stay equal.
            entrada.aplicat = entrada.disseny;
        }
    }

    void aplicar(const QObject* control, const QString& clau, const Propietat& propietat,
                 const QString& text) {
        // The key joins the control's address and the property, so the caption and the tip of one
        // button have separate entries.
        const QString nom = QString::number(quintptr(control), 16) + QLatin1Char(':') + clau;
        auto entrada = std::find_if(entrades_.begin(), entrades_.end(),
                                    [&](const Entrada& e) { return e.clau == nom; });
        // An address can be used again by a new control after the old one is destroyed. The dead
        // entry is dropped then, so that the new control does not inherit its design text.
        if (entrada == entrades_.end() || !entrada->viu) {
            if (entrada != entrades_.end())
                entrades_.erase(entrada);
            // The design text is read here, before the write below replaces it. An entry that
            // already exists keeps its own, so a second row for the same property does not record
            // the first translation as the design.
            entrades_.append(
                {nom, QPointer<const QObject>(control), propietat, propietat.llegir(), {}});
            // Found again from the end, because append may move the list's storage and leave the
            // old iterator invalid.
            entrada = entrades_.end() - 1;
        }
        propietat.escriure(text);
        // Read back instead of copying text, because a control may report something else: an
        // action given an empty tip answers with its caption. restaurar compares with what the
        // control reports.
        entrada->aplicat = propietat.llegir();
    }

private:
    struct Entrada {
        QString clau;
        // Turns null when the control is destroyed, which marks the functions in propietat as no
        // longer usable.
        QPointer<const QObject> viu;
        Propietat propietat;
        QString disseny;
        QString aplicat;
    };
    QList<Entrada> entrades_;
};

QObject* ElementOpcio(QWidget* finestra, int index) {
    const QString nom = QStringLiteral("OPT.%1").arg(index);
    QObject* element = BuscarControl(finestra, nom);
    // The search for "OPT.1" would also accept a name such as "OPT.1.0" as an element of it, so
    // the exact name is required here.
    if (!element || element->objectName().toUpper() != nom)
        throw AppError(ArrayElementMissing,
                       QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    return element;
}

void Aplicar(QWidget* finestra, const QString& objecte, const TextTraduit& fila,
             TextsDisseny& disseny) {
    const QString text = fila.text.toString();
    // A row that names the window itself carries its title, whatever property the row gives.
    if (fila.control.toUpper() == objecte) {
        disseny.aplicar(finestra, QStringLiteral("TITOL"), Titol(finestra), text);
        return;
    }
    const AdrecaText adreca = AnalitzarControl(fila.control);
    QObject* control = BuscarControl(finestra, adreca.control);
    // A row for a control that the window does not have is skipped without an error, unlike a
    // property that the control does not support.
    if (!control)
        return;
    const QString nom = adreca.control.toUpper();
    const QString index = QString::number(adreca.index);
    if (fila.propietat == QLatin1String("CAPTION")) {
        // The index means something different by kind of control: index 2 on a name starting with
        // "G_" is header column 2, kept under "COLUMNA.2", while on OPT it picks the button OPT.2.
        if (adreca.teIndex && nom.startsWith(QLatin1String("G_"))) {
            disseny.aplicar(control, QStringLiteral("COLUMNA.") + index,
                            Columna(control, adreca.index), text);
        } else if (adreca.teIndex && nom == QLatin1String("OPT")) {
            QObject* element = ElementOpcio(finestra, adreca.index);
            disseny.aplicar(element, fila.propietat, Caption(element), text);
        } else {
            disseny.aplicar(control, fila.propietat, Caption(control), text);
        }
    } else if (fila.propietat == QLatin1String("TABCAPTION")) {
        // Without an index, or on a name that does not start with "SST_", the row has no effect.
        if (adreca.teIndex && nom.startsWith(QLatin1String("SST_")))
            disseny.aplicar(control, QStringLiteral("PESTANYA.") + index,
                            Pestanya(control, adreca.index), text);
    } else if (fila.propietat == QLatin1String("TEXT")) {
        // What a box holds is the user's, not the design's: nothing to put back.
        PosarText(control, text);
    } else if (fila.propietat == QLatin1String("TOOLTIPTEXT")) {
        disseny.aplicar(control, fila.propietat, Tooltip(control), text);
    }
}

} // namespace

void Traduir_Objecte(const QString& name) {
    const QString objecte = name.toUpper();
    if (!EsNomFinestra(objecte))
        return;
    QWidget* finestra = FormulariObert(objecte);
    if (!finestra)
        return;
    TextsDisseny* disseny = TextsDisseny::de(finestra);
    // Must run before the new texts go in, and runs even if the language has no rows, so that
    // controls without a row show their design text.
    disseny->restaurar();
    for (const TextTraduit& fila : TextsObjecte(objecte))
        if (!fila.text.isNull())
            Aplicar(finestra, objecte, fila, *disseny);
}

void Traduir_Objecte(platform::report::Report& report) {
    // A report's captions go straight to setCaption and do not pass through TextsDisseny, so
    // nothing is kept here to put back.
    Traduir_Objecte(report.name(),
                    [&report](int section, const QString& control, const QString& text) {
                        report.setCaption(section, control, text);
                    });
}

void CanviarIdioma(int language) {
    GuardarIdioma_Usuari(language);
    // Must come before the loop: Traduir_Objecte is given no language, so the texts it fetches
    // depend on the one in force.
    EstablirIdioma(language);
    for (QWidget* finestra : FormularisCarregats()) {
        Traduir_Objecte(finestra->objectName());
        // Called once the window's own texts are in place, so whatever it writes in answer is not
        // overwritten by this round of translation.
        if (auto* formulari = qobject_cast<Formulari*>(finestra))
            formulari->IdiomaCanviat();
    }

    // After the texts: these two items end with the user's and the firm's names.
    TitolarUsuariEmpresa();
}

void TitolarUsuariEmpresa() {
    // With a language outside 0 to 2 both items keep the title they have.
    if (IdiomaActual < 0 || IdiomaActual > 2)
        return;
    Menus()->titolItem(QStringLiteral("M_CanviUsuari"), TitolUsuari());
    TitolarEmpresa();
}

void TitolarEmpresa() {
    if (IdiomaActual >= 0 && IdiomaActual <= 2)
        Menus()->titolItem(QStringLiteral("M_Sel_Empresa"), TitolEmpresa());
}

void MarcarIdioma(int language) {
    MenusPrincipals* menus = Menus();
    if (!menus)
        return;
    const char* const items[] = {"M_Catalan", "M_Spanish", "M_English"};
    // A language's number is its position in the list: 2 ticks M_English and clears the other two,
    // and a number outside 0 to 2 clears all three.
    for (int i = 0; i < 3; ++i)
        menus->marcarItem(QString::fromLatin1(items[i]), i == language);
}
