#pragma once

#include "core_ui/F_TaulaCodis.h"
#include "sales_lines/FinestraDocumentBase.h"
#include "stock/rules/M_AlbMag.h"

#include <QPointer>
#include <memory>

class QCheckBox;
class QDateEdit;
class QPushButton;

namespace platform {
class DataGrid;
class Recordset;
} // namespace platform

// The transfer-note editor: the header names the origin and destination
// warehouses; each line typed in the entry panel is written, with its units
// moved from the origin to the destination, the moment its units field is
// left. Once the note has lines its date and warehouses stay as they are; a
// note marked OK takes no more lines and loses none. The panel shows only
// while both warehouses are named. Closing saves the header, deletes a note
// without lines and releases the note's lock, which the list took. The entry
// panel and its leave rules are the document window base's.
class F_AlbMag : public FinestraDocumentBase {
    Q_OBJECT
    // The number whose edit lock the window holds, as the lock names it.
    Q_PROPERTY(QString DocumentBloquejat READ DocumentBloquejat)
public:
    // numero: the transfer note shown (AlbMagActual).
    F_AlbMag(int numero, Obertura obertura, QWidget* parent = nullptr);
    ~F_AlbMag() override;

    platform::Recordset* RecordsetCapcalera() const { return RsAlbMagCap.get(); }
    platform::Recordset* RecordsetLinies() const { return RsAlbMagLin.get(); }
    QString DocumentBloquejat() const override { return QString::number(numeroRecordat_); }
    // A rule changed the note: its lines (on the same row) and total read
    // again, then the state rules.
    void DocumentCanviat() override;

protected:
    void Load() override;
    bool Unload() override;
    bool PartTriada() const override;
    QLineEdit* CaixaNumero() const override { return numeroAlbara_; }
    void DespresEnfocar() override;
    void ReferTotal() override;
    std::function<void()> Restauracio() override;
    void DesarCapcaleraFinestra() override { DesarCapcalera_AlbMag(); }
    // HabilitarControls_AlbMag: a note with lines keeps its number, date and
    // warehouses; a note marked OK takes no new line.
    void HabilitarControls() override;
    // The panel is priced at the VAT % of its article's VAT type, with no
    // surcharge.
    PercentatgesIva PercentatgesPanell() const override;
    bool EscriureLinia() override;

private:
    void construirCapcalera();
    void construirPanell();
    void connectarPanell();

    void mostrarCapcalera();
    void DesarCapcalera_AlbMag();
    // The rights rule; the panel then also follows the warehouses and the
    // OK box.
    void aplicarPermisos();
    void mostrarPanell();
    // A warehouse box left: a code the note cannot take keeps the focus;
    // otherwise it is saved and the panel follows.
    bool deixarMagatzem(QLineEdit* magatzem);
    bool refusarMagatzem(QLineEdit* magatzem);
    // The box takes the focus when the note comes back from the picker.
    void triarMagatzem(QLineEdit* magatzem);
    void canviEstat();
    void deixarData();

    void G_AlbMagLin_Definicio();
    void MostrarTotal_AlbMag();
    void AfegirLinia_AlbMag(double unitats);
    void EsborrarLinia();
    void rellegirLinies();

    std::unique_ptr<platform::Recordset> RsAlbMagCap;
    std::unique_ptr<platform::Recordset> RsAlbMagLin;
    int numeroRecordat_ = 0;
    bool estatRecordat_ = false;

    QLineEdit* numeroAlbara_ = nullptr;
    QDateEdit* data_ = nullptr;
    QLineEdit* origen_ = nullptr;
    QLineEdit* desti_ = nullptr;
    QLineEdit* triant_ = nullptr; // the warehouse box being picked for
    QPointer<F_TaulaCodis> selector_;
    QCheckBox* estat_ = nullptr;
    platform::DataGrid* graella_ = nullptr;
};
