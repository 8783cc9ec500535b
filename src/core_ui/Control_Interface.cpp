#include "core_ui/Control_Interface.h"

#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/TipusDocument.h"
#include "core_ui/FinestraPagaments.h"
#include "core_ui/Formulari.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/TraduccioFinestres.h"
#include "platform/db.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

namespace {

enum class Rellectura {
    Cap,
    Llista,  // the list recordset is re-read on the same row
    Pendents // the pending-payments table is refilled first
};

struct Obridor {
    QString finestra;
    Rellectura rellectura = Rellectura::Cap;
};

struct Regla {
    // The windows this one (finestra) covers, as they stand when it enters
    // and leaves.
    std::function<QList<Obridor>(QWidget* finestra)> obridors;
    // The exit enables the windows disabled at entry.
    bool recordaEntrada = false;
    // It also covers the window it was given by FixarFinestraCoberta.
    bool perCoberta = false;
};

Regla Cap() {
    return {[](QWidget*) { return QList<Obridor>{}; }};
}

Regla Obertura(const QString& finestra) {
    return {[finestra](QWidget*) { return QList<Obridor>{{finestra}}; }};
}

Regla Llista(const QString& finestra) {
    return {[finestra](QWidget*) { return QList<Obridor>{{finestra, Rellectura::Llista}}; }};
}

// A document opened from its own list, or else from the payments lists.
Regla Document(const QString& llista) {
    return {[llista](QWidget*) {
        if (FormulariCarregat(llista))
            return QList<Obridor>{{llista, Rellectura::Llista}};
        return QList<Obridor>{{QStringLiteral("F_PagamentsM"), Rellectura::Llista},
                              {QStringLiteral("F_PagPendM"), Rellectura::Pendents}};
    }};
}

// The payments window covers the editor of the document whose payments it
// shows.
Regla EditorPagat() {
    return {[](QWidget* finestra) {
        const auto* pagaments = dynamic_cast<const FinestraPagaments*>(finestra);
        const TipusDocument* tipus = pagaments ? pagaments->TipusDocumentPagat() : nullptr;
        if (!tipus)
            return QList<Obridor>{};
        return QList<Obridor>{{QString::fromLatin1(tipus->finestra)}};
    }};
}

Regla Coberta() {
    return {[](QWidget*) { return QList<Obridor>{}; }, true, true};
}

const QHash<QString, Regla>& Taula() {
    static const QHash<QString, Regla> taula = [] {
        QHash<QString, Regla> t{
            {"F_FACTURAR", Llista("F_AlbaransM")},
            {"F_ARTICLE", Llista("F_ArticlesMC")},
            {"F_CLIENT", Llista("F_ClientsM")},
            {"F_PROVEIDOR", Llista("F_ProveidorsM")},
            {"F_EMPRESA", Llista("F_EmpresesM")},
            {"F_USUARI", Llista("F_UsuarisM")},
            {"F_MOVIMENTSM", Obertura("F_MovimentsS")},
            {"F_PAGAMENTSM", Obertura("F_PagamentsS")},
            {"F_PAGPENDM", Obertura("F_PagamentsS")},
            {"F_DETALL_LINIA", Coberta()},
            {"F_DETALL_LINIAC", Coberta()},
            {"F_PAGDOC", EditorPagat()},
        };
        // Translated on entry; they cover nothing, or leave their caller enabled.
        for (const char* nom :
             {"F_MOVIMENTSS",   "F_PAGAMENTSS",      "F_ARTICLESSELC", "F_ARTICLESMC",
              "F_ARTICLESMCS",  "F_COMANDESMCS",     "F_CLIENTSM",     "F_PROVEIDORSM",
              "F_EMPRESESM",    "F_USUARISM",        "F_CPM",          "F_FAMILIESM",
              "F_SUBFAMILIESM", "F_MARQUESM",        "F_IVASM",        "F_MAGATZEMSM",
              "F_STOCKSM",      "F_FORMESPAGAMENTM", "F_VENCIMENTSM",  "F_HELP",
              "F_CERCA"})
            t.insert(QString::fromLatin1(nom), Cap());
        return t;
    }();
    return taula;
}

QString Majuscules(const char* nom) {
    return QString::fromLatin1(nom).toUpper();
}

// The rule of the window of that name, in capitals: a document kind's editor,
// list or search window by its kind's descriptor, any other by the table; none
// for a window the rules leave alone. An editor covers its list, or, for a
// kind that takes payments, the payments lists it was opened from; a list
// covers its search window.
std::optional<Regla> ReglaDe(const QString& nom) {
    if (const auto regla = Taula().constFind(nom); regla != Taula().constEnd())
        return *regla;
    if (!TipusDocumentsFixats())
        return std::nullopt;
    for (const TipusDocument* tipus : TipusDocuments()) {
        const QString llista = QString::fromLatin1(tipus->llista);
        if (nom == Majuscules(tipus->finestra))
            return tipus->pagament ? Document(llista) : Llista(llista);
        if (nom == Majuscules(tipus->llista))
            return Obertura(QString::fromLatin1(tipus->cerca));
        if (nom == Majuscules(tipus->cerca))
            return Cap();
    }
    return std::nullopt;
}

std::function<void(QWidget*)>& OmplirPendents() {
    static std::function<void(QWidget*)> omplir;
    return omplir;
}

// The window each window covers by FixarFinestraCoberta.
QHash<const QWidget*, QPointer<QWidget>>& Cobertes() {
    static QHash<const QWidget*, QPointer<QWidget>> cobertes;
    return cobertes;
}

// The windows each line editor disabled when it entered.
QHash<QString, QList<QPointer<QWidget>>>& Desactivats() {
    static QHash<QString, QList<QPointer<QWidget>>> desactivats;
    return desactivats;
}

// The window each disabled window is covered by: the one whose entry
// disabled it.
QHash<const QWidget*, QPointer<QWidget>>& Cobridors() {
    static QHash<const QWidget*, QPointer<QWidget>> cobridors;
    return cobridors;
}

// The control that had the keyboard in each disabled window.
QHash<const QWidget*, QPointer<QWidget>>& TeclatsCoberts() {
    static QHash<const QWidget*, QPointer<QWidget>> teclats;
    return teclats;
}

// The toolkit hands a focus it takes away from a window being disabled to the
// next control of the main window, in whichever window that stands, and
// brings that window forward: the window that covers it takes the keyboard
// instead (Formulari::Mostrar), and the control gets it back when the window
// does.
void Desactivar(QWidget* finestra, QWidget* cobridor) {
    QWidget* marc = MarcFormulari(finestra);
    if (QWidget* focus = marc->window()->focusWidget(); focus && marc->isAncestorOf(focus)) {
        TeclatsCoberts().insert(finestra, focus);
        focus->clearFocus();
    }
    marc->setEnabled(false);
    Cobridors().insert(finestra, cobridor);
}

void Activar(QWidget* finestra) {
    Cobridors().remove(finestra);
    MarcFormulari(finestra)->setEnabled(true);
}

void Rellegir(QWidget* finestra, Rellectura rellectura) {
    auto* formulari = qobject_cast<Formulari*>(finestra);
    platform::Recordset* llista = formulari ? formulari->RecordsetLlista() : nullptr;
    if (!llista)
        return;
    if (rellectura == Rellectura::Pendents && OmplirPendents())
        OmplirPendents()(finestra);
    RellegirAPosicio(*llista);
}

} // namespace

void EntrarFormulari(const QString& name) {
    const QString nom = name.toUpper();
    const std::optional<Regla> regla = ReglaDe(nom);
    if (!regla)
        return;
    Traduir_Objecte(nom);
    QWidget* entrant = FormulariObert(nom);
    QList<QPointer<QWidget>> desactivats;
    for (const Obridor& obridor : regla->obridors(entrant))
        if (QWidget* finestra = FormulariObert(obridor.finestra)) {
            Desactivar(finestra, entrant);
            desactivats.append(finestra);
        }
    if (QWidget* coberta = regla->perCoberta ? Cobertes().value(entrant) : nullptr) {
        Desactivar(coberta, entrant);
        desactivats.append(coberta);
    }
    if (regla->recordaEntrada)
        Desactivats().insert(nom, desactivats);
    PunterNormal();
}

void SortirFormulari(const QString& name) {
    const QString nom = name.toUpper();
    if (const std::optional<Regla> regla = ReglaDe(nom)) {
        if (regla->recordaEntrada) {
            for (const QPointer<QWidget>& finestra : Desactivats().take(nom))
                if (finestra)
                    Activar(finestra);
        } else {
            for (const Obridor& obridor : regla->obridors(FormulariObert(nom)))
                if (QWidget* finestra = FormulariObert(obridor.finestra)) {
                    if (obridor.rellectura != Rellectura::Cap)
                        Rellegir(finestra, obridor.rellectura);
                    Activar(finestra);
                }
        }
    }
    if (nom != QLatin1String("F_CERCA"))
        TancarCerca();
}

void FixarFinestraCoberta(QWidget* finestra, QWidget* coberta) {
    Cobertes().insert(finestra, coberta);
    QObject::connect(finestra, &QObject::destroyed, [finestra] { Cobertes().remove(finestra); });
}

QWidget* FinestraDavant(QWidget* window) {
    QWidget* davant = window;
    // A chain is a few windows long; the bound only guards against a loop.
    for (int pas = 0; davant && pas < 16 && !MarcFormulari(davant)->isEnabled(); ++pas) {
        QWidget* cobridor = Cobridors().value(davant);
        if (!cobridor || !FormularisCarregats().contains(cobridor))
            break;
        davant = cobridor;
    }
    return davant;
}

QWidget* TeclatAbansDeCobrir(const QWidget* window) {
    return TeclatsCoberts().take(window).data();
}

void FixarOmplirPendents(std::function<void(QWidget* llista)> omplir) {
    OmplirPendents() = std::move(omplir);
}
