#pragma once

// The code-table windows of every subsystem (brands, families, VAT types,
// postal codes, payment forms ...): a grid over the whole table edited in
// place, "Eliminar" and "Sortir", and a double-click that picks a row for the
// window that opened it.

#include "core/Formulari.h"
#include "platform/DataGrid.h"

#include <functional>
#include <memory>

class QPushButton;

struct DefinicioTaulaCodis {
    // Where a pick writes: the opening context that names the target, the
    // target window and its code and description boxes.
    struct Desti {
        const char* context;
        const char* finestra;
        const char* camp;
        const char* descripcio;
    };

    const char* finestra; // documented name, "F_MarquesM"
    const char* titol;
    const char* graella;
    const char* taula;
    const char* columnaCodi;
    QVector<platform::RecordsetModel::Column> columnes;
    QVector<int> ampladesTwips;
    std::function<void(const QString& codi)> esborrar;
    QVector<Desti> destins;
    // The brand, family and subfamily windows pick only while the article
    // window is loaded (else a double-click does nothing); the VAT types pick
    // into whichever target is loaded and always close.
    bool nomesAmbArticle = false;
};

// A left-aligned, editable text column; maxLength limits what is typed.
platform::RecordsetModel::Column ColumnaText(const char* camp, const char* titol,
                                             int maxLength = 0);
// A left-aligned, editable number column.
platform::RecordsetModel::Column ColumnaNumero(const char* camp, const char* titol);

class F_TaulaCodis : public Formulari {
    Q_OBJECT
public:
    explicit F_TaulaCodis(DefinicioTaulaCodis definicio, QWidget* parent = nullptr);

    platform::Recordset* RecordsetLlista() override { return rs_.get(); }
    platform::DataGrid* graella() const { return graella_; }
    QPushButton* botoEsborrar() const { return esborrar_; }

protected:
    void Load() override;
    bool Unload() override;

private:
    QString nomMajuscules() const;
    void definirGraella();
    void definirColumnes();
    void reordenar(int columna);
    void esborrar();
    void seleccionar(const QModelIndex& index);

    DefinicioTaulaCodis definicio_;
    std::unique_ptr<platform::Recordset> rs_;
    platform::DataGrid* graella_;
    QPushButton* esborrar_;
    QPushButton* sortir_;
};
