#pragma once

// The payments of one order, delivery note or invoice, typed into a grid:
// one row per payment, with the document's total, the sum paid and what is
// pending above it. Opened by the document's payments button with the
// document (DocumentPagat), only for a document that carries its chain's
// payments. Each payment is written by the payments' rule, the chain's flags
// with it in one transaction; a deletion likewise.

#include "core/Consultes.h"
#include "core/TipusDocument.h"
#include "core_ui/FinestraPagaments.h"
#include "core_ui/Formulari.h"

#include <QVariantMap>
#include <memory>

class QLabel;
class QPushButton;

namespace platform {
class DataGrid;
class Recordset;
} // namespace platform

// The document whose payments the window shows, as its payments button hands
// it over.
struct DocumentPagat {
    // TipusDocPagament: its kind, whose payment letter ("P", "A", "F") its
    // payments carry.
    const TipusDocument& tipus;
    // NumDocPagament: its number in the current firm.
    int numero;
    // ClientPagament: its customer, written into each new payment.
    QString client;
    // ImportDocPagament: its total, as its total box shows it.
    double import;
};

class F_PagDoc : public Formulari, public FinestraPagaments {
    Q_OBJECT
public:
    explicit F_PagDoc(DocumentPagat document, QWidget* parent = nullptr);
    ~F_PagDoc() override;

    const DocumentPagat& Document() const { return document_; }
    // The document's kind; none for a kind that takes no payments.
    const TipusDocument* TipusDocumentPagat() const override;
    // Editable for the right letter of that kind; none, false.
    bool PotModificar() const override;

    platform::DataGrid* graella() const { return graella_; }
    QPushButton* botoEsborrar() const { return esborrar_; }
    // RsPagamentsDoc: the document's payments, the grid's rows.
    platform::Recordset* RecordsetPagaments() const { return rs_.get(); }

    // The three labels from the saved payments: the total, the sum paid and
    // what is pending, in cents.
    void MostrarTotals_PagDoc();

protected:
    void Load() override;
    bool Unload() override;

private:
    // The document's payment letter.
    QString Lletra() const;
    void G_PagDoc_Definicio();
    void G_CMB_FormesPagament_Definicio();
    void OmplirFilaNova(platform::Recordset& fila) const;
    bool AbansActualitzar(int fila, int columna);
    void TextRefusat(int columna, const QString& text);
    void DespresCanvi();
    void Eliminar();
    void Reordenar(int columna);
    // A failure of the grid's commands: the number and the description, OK,
    // no icon.
    void Fallada(const platform::AppError& error);

    const DocumentPagat document_;
    platform::DataGrid* graella_;
    QPushButton* esborrar_;
    QLabel* import_;
    QLabel* pagaments_;
    QLabel* pendents_;
    std::unique_ptr<platform::Recordset> rs_;
    std::unique_ptr<platform::Recordset> formes_;
    ConsultaSql consulta_;
    double pagat_ = 0;
    // The payment as the last write stored it.
    QVariantMap desat_;
};

// Shows the payments window on the document. One open on another document
// closes first, writing its half-typed row and giving its editor back; when
// that row keeps it open, it stays on its own document and comes forward.
F_PagDoc* ObrirPagaments(DocumentPagat document);
