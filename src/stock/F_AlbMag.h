#pragma once

#include "core/Formulari.h"

#include <QHash>
#include <memory>

struct CampPreu;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace platform {
class DataGrid;
class Recordset;
} // namespace platform

// The number of the transfer note the editor opens on, set by its list.
inline int AlbMagActual = 0;

// The transfer-note editor: the header names the origin and destination
// warehouses; each line typed in the entry panel is written, with its units
// moved from the origin to the destination, the moment its units field is
// left. Once the note has lines its date and warehouses stay as they are; a
// note marked OK takes no more lines and loses none. The panel shows only
// while both warehouses are named. Closing saves the header, deletes a note
// without lines and releases the note's lock, which the list took.
class F_AlbMag : public Formulari {
    Q_OBJECT
public:
    explicit F_AlbMag(QWidget* parent = nullptr);
    ~F_AlbMag() override;

    // Saves the header; a failure is shown in the window's error box.
    void B_Actualitzacio();

    platform::Recordset* RecordsetCapcalera() const { return RsAlbMagCap.get(); }
    platform::Recordset* RecordsetLinies() const { return RsAlbMagLin.get(); }

protected:
    void Load() override;
    bool Unload() override;
    void Activate() override;
    bool eventFilter(QObject* objecte, QEvent* event) override;

private:
    QLineEdit* caixa(const char* nom) const;
    void construirCapcalera();
    void construirPanell();
    void connectarPanell();

    void mostrarCapcalera();
    void DesarCapcalera_AlbMag();
    // The rights rule; the panel then also follows the warehouses and the
    // OK box.
    void aplicarPermisos();
    void HabilitarControls_AlbMag();
    void mostrarPanell();
    void deixarMagatzem(QLineEdit* magatzem);
    void triarMagatzem(const char* context);
    void canviEstat();
    void deixarData();

    void G_AlbMagLin_Definicio();
    void MostrarTotal_AlbMag();
    void NetejarNovaLinia_AlbMag();
    // The panel's values as after a reset, the focus left where it is.
    void buidarPanell();
    bool deixarArticle();
    bool deixarPreu(QLineEdit* camp);
    void preuar(const CampPreu& preu);
    bool deixarUnitats();
    void EscriureLinia_AlbMag(double unitats);
    void AfegirLinia_AlbMag(double unitats);
    void EsborrarLinia();
    void Valorar();
    double numero(const char* nom) const;
    void rellegirLinies();

    std::unique_ptr<platform::Recordset> RsAlbMagCap;
    std::unique_ptr<platform::Recordset> RsAlbMagLin;
    int numeroRecordat_ = 0;
    bool estatRecordat_ = false;
    double porcIva_ = 0;
    QString articlePreuat_; // the article the entry panel was last priced for
    double porcRe_ = 0;
    QHash<const QLineEdit*, double> valorEntrada_;

    QLineEdit* numeroAlbara_ = nullptr;
    QDateEdit* data_ = nullptr;
    QLineEdit* origen_ = nullptr;
    QLineEdit* desti_ = nullptr;
    QCheckBox* estat_ = nullptr;
    platform::DataGrid* graella_ = nullptr;
    QGroupBox* panell_ = nullptr;
    QLineEdit* article_ = nullptr;
    QLineEdit* unitats_ = nullptr;
};
