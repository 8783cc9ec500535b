#include "quotes/F_PressupostosM.h"

#include "core/Bloquejos.h"
#include "core/Control_Interface.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "quotes/F_Pressupost.h"
#include "quotes/F_PressupostosS.h"
#include "quotes/M_Pressupostos.h"

namespace {

F_PressupostosS* Cerca() {
    return qobject_cast<F_PressupostosS*>(FormulariObert(QStringLiteral("F_PressupostosS")));
}

// The list over the search window's filters as they stand; the defaults
// when it is not open.
ConsultaSql ConsultaPressupostos() {
    const F_PressupostosS* cerca = Cerca();
    FiltresDocument filtres = cerca ? cerca->filtres() : FiltresDocument{};
    filtres.nomesPendents = NomesPendentsPressupostos;
    return SqlLlista_Pressupostos(filtres);
}

QString Numero(int numero) {
    return QString::number(numero);
}

void Bloquejar(int numero) {
    BloquejarPerTipus_Document(QString::fromLatin1(BloqueigPressupost), Numero(numero));
}

void Desbloquejar(int numero) {
    Desbloquejar_Document(QString::fromLatin1(BloqueigPressupost), EmpresaActual, Numero(numero));
}

// A quote just created and never opened goes again, without a question.
void EsborrarNou(int numero) {
    Transaccio transaccio;
    EsborrarFiles_Document(TaulesPressupost, numero, EmpresaActual);
    transaccio.commit();
}

// The failure of "Crear" and of the double-click: a refused lock or no firm
// in the box "1010-...", any other failure as the window shows it, and
// nothing more when the editor has shown it already.
template <class F> void AmbErrorObertura(Formulari* llista, F&& accio) {
    ErrorMostrat = false;
    try {
        std::forward<F>(accio)();
    } catch (const platform::AppError& error) {
        if (std::exchange(ErrorMostrat, false))
            return;
        if (error.number() == ErrDocument)
            MostrarErrorBloqueig(error);
        else
            llista->MostrarError(error);
    }
}

} // namespace

F_PressupostosM::F_PressupostosM(QWidget* parent)
    : FormulariLlista(
          {.finestra = "F_PressupostosM",
           .titol = "Pressupostos",
           .graella = "G_PressM",
           .botoCrear = "B_NouPressupost",
           .botoEsborrar = "B_EsborrarPressupost",
           .consulta = ConsultaPressupostos().text,
           .valors = ConsultaPressupostos().valors,
           .ordre = "NUMALB_PC",
           .columnes = {{.camp = "NUMALB_PC",
                         .titol = "Pressupost",
                         .ampladaTwips = 1200,
                         .alineacio = Qt::AlignRight},
                        {.camp = "DATA_PC",
                         .titol = "Data",
                         .ampladaTwips = 1200,
                         .alineacio = Qt::AlignRight,
                         .data = true},
                        {.camp = "CLIENT_DESC_PC", .titol = "Client", .ampladaTwips = 4000},
                        {.camp = "OBSR_PC", .titol = "Observacions", .ampladaTwips = 2000},
                        {.camp = "IMPORT_PC",
                         .titol = "Import",
                         .ampladaTwips = 1200,
                         .alineacio = Qt::AlignRight,
                         .format = "#,##0.00"},
                        {.camp = "ESTAT_PC",
                         .titol = "OK?",
                         .ampladaTwips = 1000,
                         .alineacio = Qt::AlignHCenter,
                         .casella = true}}},
          parent) {}

void F_PressupostosM::Load() {
    FormulariLlista::Load();
    // One row at a time, the current one, unless a customer is chosen.
    const F_PressupostosS* cerca = Cerca();
    graella()->setSelectionMode(cerca && cerca->AmbClient() ? QAbstractItemView::ExtendedSelection
                                                            : QAbstractItemView::SingleSelection);
}

QColor F_PressupostosM::ColorFila(int fila) const {
    return ValorFila(fila, "ESTAT_PC").toInt() != 0 ? ColorFilaActual : QColor();
}

void F_PressupostosM::Crear() {
    AmbErrorObertura(this, [this] {
        const int numero = Crear_Pressupost();
        try {
            Bloquejar(numero);
        } catch (const platform::AppError&) {
            EsborrarNou(numero);
            throw;
        }
        ObrirEditor(numero, QStringLiteral("F_PRESSUPOSTOSM;NEW"), true);
    });
}

void F_PressupostosM::Obrir() {
    AmbErrorObertura(this, [this] {
        const int numero = Valor("NUMALB_PC").toInt();
        Bloquejar(numero);
        ObrirEditor(numero, QStringLiteral("F_PRESSUPOSTOSM;EDIT"), false);
    });
}

void F_PressupostosM::ObrirEditor(int numero, const QString& context, bool nou) {
    PressupostActual = numero;
    ContextObertura = context;
    try {
        ObrirFormulari<F_Pressupost>();
    } catch (...) {
        if (!FormulariCarregat(QStringLiteral("F_Pressupost"))) {
            if (nou)
                AmbGestioError([numero] { EsborrarNou(numero); });
            Desbloquejar(numero);
        }
        throw;
    }
}

void F_PressupostosM::Eliminar() {
    Esborrar_Pressupost(Valor("NUMALB_PC").toInt(), EmpresaActual);
}
