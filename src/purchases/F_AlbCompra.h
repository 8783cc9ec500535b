#pragma once

#include "core/FormulariFitxa.h"
#include "purchases/M_AlbCompres.h"

#include <memory>
#include <utility>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;

namespace platform {
class DataCombo;
class DataGrid;
} // namespace platform

// The purchase note window: the header of the note AlbCompraActual of the
// current firm, bound to its row; the lines and the VAT footer in two
// read-only grids. The list took the note's edit lock before opening it; the
// window holds it until it closes, or moves it to a new number.
class F_AlbCompra : public FormulariFitxa, public FinestraAlbCompra {
    Q_OBJECT
public:
    explicit F_AlbCompra(QWidget* parent = nullptr);
    ~F_AlbCompra() override;

    // Saves the header; a failure is shown by the window's error routine.
    void B_Actualitzacio();
    // Binds the lines grid to the note's lines.
    void G_AlbCompraLin_Definicio();

    platform::Recordset* RsAlbCompraLin() const { return linies_.get(); }
    bool ivaAlbCompra() const; // CHK_IVA_ACC ticked
    // The lines, the footer and the total as stored, after a rollback.
    void MostrarDesat();
    platform::Recordset* RsAlbCompraPeu() const { return peu_.get(); }
    const QString& NumAlbAnterior() const { return numAlbAnterior_; }

    QString numeroAlbCompra() const override { return numAlbAnterior_; }
    QString empresaAlbCompra() const override;
    bool recarrecAlbCompra() const override;
    void rellegirPeuAlbCompra() override;
    void fixarImportAlbCompra(double total) override;

protected:
    ConsultaSql ConsultaFila() const override;
    void MostrarFila(const platform::Recordset& fila) override;
    void DesarFila(platform::Recordset& fila) override;
    void CarregarFitxa() override;
    void AplicarPermisos_Fitxa() override;
    void Activate() override;
    bool Unload() override;

private:
    void G_AlbCompraPeu_Definicio();
    void RedefinirDats_AlbCompra();
    void HabilitarControls_AlbCompra();
    bool CanviarNumero();
    void DeixarProveidor();
    void DeixarData();
    void ClickEstat();
    void TriarOpcio();
    void ObrirProveidors();
    void MostrarNovaLinia();
    void Valorar();
    // "Valorat": the header saved, the note's lines printed with their costs.
    void ImprimirValorat();
    // A double-click on a line: the line editor on it.
    void ObrirDetallLinia();

    // The entry panel.
    void CrearNovaLinia();
    double numero(const char* nom) const;
    void BuidarNovaLinia();
    void NetejarNovaLinia_AlbCompra();
    bool DeixarArticle();
    // The VAT % and surcharge % of the panel's VAT type, as the note bears them.
    std::pair<double, double> PercentatgesLinia() const;
    // avisar: a price that cannot be worked out is shown; else left unsaid.
    bool DeixarPreu(int camp, bool avisar = true);
    bool DeixarUnitats();
    void EscriureLinia();
    void CalcularPVP_AlbCompra(double porcIva, double porcRe);
    void AfegirLinia_AlbCompra();
    void ObrirArticles();
    void EsborrarLinia();
    void ReordenarPeu(int columna);

    QLineEdit* empresa_;
    QLineEdit* nomEmpresa_;
    QLineEdit* numero_;
    QDateEdit* data_;
    QCheckBox* iva_;
    QCheckBox* re_;
    QLineEdit* nifProveidor_;
    platform::DataCombo* proveidor_;
    QLineEdit* observacions_;
    QLineEdit* import_;
    QCheckBox* estat_;
    QRadioButton* novaLinia_;
    QRadioButton* totals_;
    QWidget* frameNova_;
    QLineEdit* article_;
    QLineEdit* unitats_;
    platform::DataGrid* graellaLinies_;
    platform::DataGrid* graellaPeu_;
    std::unique_ptr<platform::Recordset> linies_;
    std::unique_ptr<platform::Recordset> peu_;
    QString numAlbAnterior_;
    bool estatAnterior_ = false;
    QDate dataMostrada_;
    bool canviantNumero_ = false;
    bool ordreTabs_ = false;
    // The percentages the panel last priced with.
    double porcIva_ = 0;
    double porcRe_ = 0;
    QString articlePreuat_; // the article the entry panel was last priced for
};
