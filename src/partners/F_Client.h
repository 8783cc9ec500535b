#pragma once

#include "partners/FitxaPartner.h"

#include <memory>
#include <optional>

class QTabWidget;

namespace platform {
class DataGrid;
}

// The customer window: the customer's general data, its personal data with
// the history of its delivered lines (when the setting
// Fitxa_Client_Dades_Visible is "True"), and its pending payments. It saves
// when the tax number, the name, a postal code or the term is left, before a
// picker opens and when it closes; other edits wait until then.
class F_Client : public FitxaPartner {
    Q_OBJECT
public:
    // nif: the tax number of the customer shown, the one the window goes on
    // with once a change of it typed in the window is taken.
    explicit F_Client(const QString& nif, QWidget* parent = nullptr);
    ~F_Client() override;

    QTabWidget* pestanyes() const { return SST_Client; }

    // The personal data are kept: the setting holds exactly "True".
    static bool DadesVisibles();

    // The tab strip's click: on the payments tab (2) the pending documents of
    // the customer are filled in again and shown. The document windows call
    // it when they close.
    void SST_Client_Click(int anterior);

protected:
    void Load() override;
    ConsultaSql ConsultaFila() const override;
    void MostrarFila(const platform::Recordset& fila) override;
    void DesarFila(platform::Recordset& fila) override;
    void DesarCanvis(const platform::RowWrite& canvis) override;
    void RellegirDesada() override;
    // The history, the personal data and the pending payments.
    void CarregarFitxa() override;
    // The row, and the personal data when they are kept.
    void RellegirFila() override;
    void AplicarPermisos_Fitxa() override;

private:
    // The personal data the user typed since they were shown, as a write of
    // their row (a new row when the customer has none yet); none while they
    // are not kept.
    std::optional<platform::RowWrite> DadesClient_Escrites();
    void CarregarDades_Client(const QString& nif);
    void G_AlbLinCliM_Definicio();
    void G_PagCli_Definicio();
    void mostrarDades();
    // Reads the pending-payments table again, the grid hidden meanwhile.
    void RellegirPagaments();
    // The current row's document opened in its editor under its lock.
    void ObrirDocumentPagament();

    QString nif_;
    QTabWidget* SST_Client;
    platform::DataGrid* G_AlbLinCliM;
    platform::DataGrid* G_PagCli;
    std::unique_ptr<platform::Recordset> RsDadesClient;
    std::unique_ptr<platform::Recordset> RsAlbLinCliM;
    std::unique_ptr<platform::Recordset> RsPagCli;
    // The personal data as last shown.
    ValorsMostrats dadesMostrades_;
};
