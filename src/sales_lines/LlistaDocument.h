#pragma once

// The list of a sales document kind: the current firm's documents over its
// search window's filters, closed ones light green. "Crear" creates a
// document and a double-click opens one in the kind's editor, each under the
// document's edit lock; a document whose editor does not open gives its lock
// back, and one just created is deleted again. While the editor is open on a
// document, neither creates nor locks another. Several rows can be selected
// only while the search window names a customer; otherwise, unless the kind
// says otherwise, none is.

#include "core_ui/FormulariCercaDocument.h"
#include "core_ui/FormulariLlista.h"
#include "core_ui/Permisos_Finestres.h"
#include "sales_lines/FinestraDocumentBase.h"
#include "sales_lines/rules/DocumentVenda.h"

#include <QPointer>

struct DefinicioLlistaDocument {
    const TaulesDocument* taules;
    // The rows selected while the search window names no customer.
    platform::DataGrid::RowSelection seleccioSenseClient = platform::DataGrid::RowSelection::None;
};

class LlistaDocument : public FormulariLlista, public LlistaAmbCerca {
    Q_OBJECT
public:
    // cerca: the search window that opens the list, whose filters it lists
    // over; none, the default filters.
    LlistaDocument(DefinicioLlista llista, DefinicioLlistaDocument document,
                   FormulariCercaDocument* cerca, QWidget* parent = nullptr);

    // The search window while it is open.
    FormulariCercaDocument* Cerca() const { return cerca_; }
    QWidget* FinestraCerca() const override { return cerca_; }
    // Creates and deletes for the kind's letter (PotModificar_LlistaDocument).
    bool PotModificar() const override;

protected:
    void Load() override;
    void Crear() override;
    void Obrir() override;
    QColor ColorFila(int fila) const override;

    // Inserts a new document of the current firm and returns its number.
    virtual int CrearDocument() = 0;
    // Shows the editor on the document of that number, opened as the list
    // says: new from "Crear", for editing from a double-click.
    virtual void MostrarEditor(int numero, Obertura obertura) = 0;

private:
    QString tipus() const;
    // The editor shown on the document under its lock (ObrirDocumentBloquejat);
    // false when it does not show it.
    bool ObrirEditor(int numero, Obertura obertura);
    void EsborrarNou(int numero);

    DefinicioLlistaDocument document_;
    QPointer<FormulariCercaDocument> cerca_;
};
