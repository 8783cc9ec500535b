#pragma once

#include "purchases/rules/M_AlbCompres.h"
#include "sales_lines/FinestraDocumentBase.h"

#include <QDate>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLineEdit;
struct ProveidorTriat;
class QRadioButton;

namespace platform {
class DataCombo;
class DataGrid;
} // namespace platform

// The purchase note window: the header of the note it is opened on, of the
// current firm, bound to its row; the lines and the VAT footer in two
// read-only grids. The list took the note's edit lock before opening it; the
// window holds it until it closes, or moves it to a new number. The entry
// panel and its leave rules are the document window base's; its line is
// priced from the article's cost.
class F_AlbCompra : public FinestraDocumentBase {
    Q_OBJECT
    // The number whose edit lock the window holds, as the lock names it.
    Q_PROPERTY(QString DocumentBloquejat READ DocumentBloquejat)
public:
    // numero: the note shown (AlbCompraActual); an accepted change of number
    // moves the window to the new one.
    F_AlbCompra(const QString& numero, Obertura obertura, QWidget* parent = nullptr);
    ~F_AlbCompra() override;

    // Binds the lines grid to the note's lines.
    void G_AlbCompraLin_Definicio();

    platform::Recordset* RsAlbCompraLin() const { return linies_.get(); }
    bool ivaAlbCompra() const; // CHK_IVA_ACC ticked
    // The lines, the footer and the total as stored, after a rollback; a
    // failure goes to the window's error routine.
    void MostrarDesat();
    platform::Recordset* RsAlbCompraPeu() const { return rsPeu_.get(); }
    const QString& NumAlbAnterior() const { return numAlbAnterior_; }

    QString numeroAlbCompra() const { return numAlbAnterior_; }
    QString DocumentBloquejat() const override { return numAlbAnterior_; }
    QString empresaAlbCompra() const; // TXT_EMPRESA_ACC
    bool recarrecAlbCompra() const;   // CHK_RE_ACC ticked
    // A rule changed the note: its lines (on the same row), footer and total
    // read again, then the state rules.
    void DocumentCanviat() override;

protected:
    // Reads the header row and shows it, opens the lines and the footer and
    // applies the rights.
    void Load() override;
    void OrdenarTabs() override;
    bool PartTriada() const override;
    QLineEdit* CaixaNumero() const override { return numero_; }
    void ReferTotal() override;
    std::function<void()> Restauracio() override;
    void DesarCapcaleraFinestra() override { DesarCapcalera_AlbCompra(); }
    // HabilitarControls_AlbCompra: a note with lines keeps its number, date,
    // supplier and VAT boxes; a note marked OK takes no new line.
    void HabilitarControls() override;
    bool Unload() override;
    // The VAT % and surcharge % of the panel's VAT type, as the note bears
    // them.
    PercentatgesIva PercentatgesPanell() const override;
    bool EscriureLinia() override;
    // The note is marked OK.
    bool SenseNovaLinia() const override;
    // The delivery-note right is "M" and a supplier is named.
    bool PotAfegirLinies() const override;

private:
    // MostrarDesat's reading; a failure reaches the caller.
    void LlegirDesat();
    // The total in the box, in its own format, as the header stores it.
    void MostrarImport(double total);
    bool TeCapcalera() const;
    void ObrirCapcalera();
    void MostrarCapcalera();
    void DesarCapcalera_AlbCompra();
    // The rights; a note with lines keeps its number, date, supplier and VAT
    // boxes all the same.
    void AplicarDrets();
    void RedefinirDats_AlbCompra();
    bool CanviarNumero();
    void DeixarProveidor();
    void DeixarData();
    void ClickEstat();
    void ObrirProveidors();
    void PrendreProveidor(const ProveidorTriat& triat);
    // "Valorat": the header saved, the note's lines printed with their costs.
    void ImprimirValorat();
    // A double-click on a line: the line editor on it.
    void ObrirDetallLinia();

    void CrearNovaLinia();
    void CalcularPVP_AlbCompra(double porcIva, double porcRe);
    void AfegirLinia_AlbCompra();
    void EsborrarLinia();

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
    platform::DataGrid* graellaLinies_;
    std::unique_ptr<platform::Recordset> capcalera_;
    std::unique_ptr<platform::Recordset> linies_;
    QString numAlbAnterior_;
    bool estatAnterior_ = false;
    QDate dataMostrada_;
};
