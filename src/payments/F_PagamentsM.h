#pragma once

// The payments list: the current firm's payments that match the criteria of
// the payments search window, sortable by any column. A double-click opens
// the payment's order, delivery note or invoice in its own window; "Excel"
// writes the totals per payment form, with the criteria, into a workbook
// opened with the desktop's spreadsheet program.

#include "core_ui/FormulariLlista.h"
#include "payments/ExportarPagaments.h"

class F_PagamentsM : public FormulariLlista {
    Q_OBJECT
public:
    // The list over the selection query, with the criteria the export writes.
    F_PagamentsM(const ConsultaSql& seleccio, CriterisPagaments criteris,
                 QWidget* parent = nullptr);

    QPushButton* botoExcel() const { return excel_; }
    const CriterisPagaments& Criteris() const { return criteris_; }

protected:
    void Crear() override {}
    void Eliminar() override {}
    // Opens the row's document in its kind's window, under its lock: a
    // refused lock in the box "1010-...", any other failure in the window's
    // error box; a kind that takes no payments opens nothing.
    void Obrir() override;

private:
    CriterisPagaments criteris_;
    QPushButton* excel_;
};
