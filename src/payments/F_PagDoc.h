#pragma once

// The payments of one order, delivery note or invoice, typed into a grid:
// one row per payment, with the document's total, the sum paid and what is
// pending above it. Opened by the document's payments button through the
// hand-over values (TipusDocPagament, NumDocPagament, ClientPagament,
// ImportDocPagament), only for a document that carries its chain's
// payments. The chain's payment flags follow each insert, change and
// deletion, and once more when the window closes.

#include "core/Consultes.h"
#include "core_ui/FinestraPagaments.h"
#include "core_ui/Formulari.h"

#include <memory>

class QLabel;
class QPushButton;

namespace platform {
class DataGrid;
class Recordset;
} // namespace platform

class F_PagDoc : public Formulari, public FinestraPagaments {
    Q_OBJECT
public:
    explicit F_PagDoc(QWidget* parent = nullptr);
    ~F_PagDoc() override;

    // The kind with payments whose payment letter TipusDocPagament names.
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
    void G_PagDoc_Definicio();
    void G_CMB_FormesPagament_Definicio();
    void OmplirFilaNova(platform::Recordset& fila) const;
    bool AbansActualitzar(int fila, int columna);
    void DespresCanvi();
    void RefrescarFlags();
    void Eliminar();
    void Reordenar(int columna);
    // A failure of the grid's commands: the number and the description, OK,
    // no icon.
    void Fallada(const platform::AppError& error);

    platform::DataGrid* graella_;
    QPushButton* esborrar_;
    QLabel* import_;
    QLabel* pagaments_;
    QLabel* pendents_;
    std::unique_ptr<platform::Recordset> rs_;
    std::unique_ptr<platform::Recordset> formes_;
    ConsultaSql consulta_;
    double pagat_ = 0;
};
