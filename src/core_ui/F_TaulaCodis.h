#pragma once

// The code-table windows of every subsystem (brands, families, VAT types,
// postal codes, payment forms ...): a grid over the whole table edited in
// place, "Eliminar" and "Sortir", and a double-click that picks a row for the
// window that opened it. A window states only its table, its columns, its
// delete routine and where its layout differs; the window that opens it as a
// picker hands it where a pick goes. A row typed or changed is written by the
// table's rule (DesarCodi_Taula, core/TaulesCodis.h) in one transaction.

#include "core/Consultes.h"
#include "core/Referencies.h"
#include "core_ui/DestiSeleccio.h"
#include "core_ui/Formulari.h"
#include "platform_ui/DataGrid.h"

#include <functional>
#include <memory>

class QPushButton;

struct DefinicioTaulaCodis {
    const char* finestra; // documented name, "F_MarquesM"
    const char* titol;
    const char* graella;
    const char* taula;
    const char* columnaCodi;
    QVector<platform::RecordsetModel::Column> columnes;
    QVector<int> ampladesTwips;
    // The delete question of the current row's code, asked before the delete.
    std::function<QString(const QString& codi)> pregunta;
    // Deletes the code of the current row, once the user has said OK.
    std::function<void(const QString& codi)> esborrar;
    // Where the tables name this table's codes (its subject's rules): the
    // code of a row is not changed while the former one is named there.
    std::function<std::vector<Referencia>()> referencies = {};
    // A double-click that writes into no target closes the window only while
    // one of these windows is loaded (none named: whatever is loaded) ...
    QVector<const char*> obridors = {};
    // ... or, when false, does nothing and the window stays open.
    bool tancaSenseDesti = true;
    const char* botoEsborrar = "B_Esborrar";
    // The field the table opens sorted by; none: the code.
    const char* ordre = nullptr;
    int ampladaTwips = 11475;
    int ampladaGraellaTwips = 11175;
    int esquerraSortirTwips = 10440;
    // Deletes a row named by more than its code; replaces esborrar.
    std::function<void(const platform::Recordset& fila)> esborrarFila = {};
    // A click of the right mouse button on the grid opens the search window.
    bool cercaBotoDret = false;
};

// A left-aligned, editable text column; maxLength limits what is typed.
platform::RecordsetModel::Column ColumnaText(const char* camp, const char* titol,
                                             int maxLength = 0);
// A left-aligned, editable number column.
platform::RecordsetModel::Column ColumnaNumero(const char* camp, const char* titol);
// A right-aligned column of whole numbers.
platform::RecordsetModel::Column ColumnaEnter(const char* camp, const char* titol);
// A centred check box.
platform::RecordsetModel::Column ColumnaCasella(const char* camp, const char* titol);

class F_TaulaCodis : public Formulari {
    Q_OBJECT
public:
    explicit F_TaulaCodis(DefinicioTaulaCodis definicio, QWidget* parent = nullptr);
    ~F_TaulaCodis() override;

    platform::Recordset* RecordsetLlista() override { return rs_.get(); }
    platform::DataGrid* graella() const { return graella_; }
    QPushButton* botoEsborrar() const { return esborrar_; }

    // The window and box the table picks its next code for (column 0, with
    // column 1 as its description), whether it was open already or not; none
    // from the menu.
    void TriarPer(DestiSeleccio<CodiTriat> desti);

protected:
    void Load() override;
    bool Unload() override;
    // Escape closes the table while no row holds an edit not written yet.
    bool TancaAmbEscape() const override { return !graella_->hasPendingEdit(); }

    // Makes the column a drop-down over the list and sets the columns again.
    void FixarLlista(int columna, const platform::RecordsetModel::DropDown& llista);

private:
    QString nomMajuscules() const;
    ConsultaSql consultaBase() const;
    // The grid bound to the table, rights applied (G_CPM_Definicio,
    // G_FamiliesM_Definicio, G_SubfamiliesM_Definicio, G_MarquesM_Definicio,
    // G_IvasM_Definicio, G_FormesPagamentM_Definicio, G_VencimentsM_Definicio).
    void definirGraella();
    void definirColumnes();
    void reordenar(int columna);
    void esborrar();
    void seleccionar(const QModelIndex& index);
    bool escriureSeleccio(const QModelIndex& index);
    bool obridorCarregat() const;
    // The row being written changes a code in use: the box says so and
    // where, and the row is not written.
    bool refusarCodiEnUs();
    std::vector<Referencia> referencies() const;

    DefinicioTaulaCodis definicio_;
    std::unique_ptr<platform::Recordset> rs_;
    platform::DataGrid* graella_;
    QPushButton* esborrar_;
    QPushButton* sortir_;
    DestiSeleccio<CodiTriat> desti_;
};
