#include "sales_lines/LlistaDocument.h"

#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/EditorsDocument.h"
#include "core_ui/FormulariCercaDocument.h"

#include <utility>

namespace {

// The failure of "Crear" and of the double-click: a refused lock or no firm
// in the box "1010-...", any other failure (a failed Load of the editor) as
// the window shows it.
template <class F> void AmbErrorObertura(Formulari* llista, F&& accio) {
    try {
        std::forward<F>(accio)();
    } catch (const platform::AppError& error) {
        if (error.number() == ErrDocument && !error.raisedInPlace())
            MostrarErrorBloqueig(error);
        else
            llista->MostrarError(error);
    }
}

} // namespace

LlistaDocument::LlistaDocument(DefinicioLlista llista, DefinicioLlistaDocument document,
                               FormulariCercaDocument* cerca, QWidget* parent)
    : FormulariLlista(std::move(llista), parent), document_(document), cerca_(cerca) {}

void LlistaDocument::Load() {
    FormulariLlista::Load();
    // Several rows while a customer is chosen, the list opening with none
    // chosen.
    const FormulariCercaDocument* cerca = Cerca();
    graella()->setRowSelection(cerca && cerca->AmbClient()
                                   ? platform::DataGrid::RowSelection::Several
                                   : document_.seleccioSenseClient);
}

QColor LlistaDocument::ColorFila(int fila) const {
    const QByteArray estat = document_.taules->cap("ESTAT").toLatin1();
    return ValorFila(fila, estat.constData()).toInt() != 0 ? ColorFilaActual : QColor();
}

void LlistaDocument::Crear() {
    AmbErrorObertura(this, [this] {
        if (EditorDocumentObert(tipus(), {}))
            return;
        const int numero = CrearBloquejat_Document(document_.taules->tipus, [this] {
                               return QString::number(CrearDocument());
                           }).toInt();
        bool obert = false;
        try {
            obert = ObrirEditor(numero, Obertura::Nou);
        } catch (...) {
            EsborrarNou(numero);
            throw;
        }
        if (!obert)
            EsborrarNou(numero);
    });
}

void LlistaDocument::Obrir() {
    AmbErrorObertura(this, [this] {
        const QByteArray camp = document_.taules->cap("NUMALB").toLatin1();
        ObrirEditor(Valor(camp.constData()).toInt(), Obertura::Edicio);
    });
}

bool LlistaDocument::PotModificar() const {
    return PotModificar_LlistaDocument(document_.taules->tipus);
}

QString LlistaDocument::tipus() const {
    return QString::fromLatin1(document_.taules->tipus.bloqueig);
}

bool LlistaDocument::ObrirEditor(int numero, Obertura obertura) {
    return ObrirDocumentBloquejat(document_.taules->tipus, QString::number(numero),
                                  [&] { MostrarEditor(numero, obertura); });
}

// A document just created whose editor did not show it is deleted again,
// and its lock released.
void LlistaDocument::EsborrarNou(int numero) {
    if (EditorMostraDocument(tipus(), QString::number(numero)))
        return;
    AmbGestioError([this, numero] {
        Transaccio transaccio;
        EsborrarFiles_Document(*document_.taules, numero, EmpresaActual);
        transaccio.commit();
        Desbloquejar_Document(tipus(), EmpresaActual, QString::number(numero));
    });
}
