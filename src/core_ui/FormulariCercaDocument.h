#pragma once

// The search window of a sales document kind: the document number, date,
// customer, amount and article filters of its list, a button that lists every
// document that matches and, for a kind with a state, a picture button that
// lists the open ones only,
// "Netejar" and "Sortir". The window is disabled while its list is open, so
// the filters cannot change under the list; they keep their values across
// several openings of the list until "Netejar" or a new opening of the window.

#include "core/Consultes.h"
#include "core_ui/Formulari.h"

class QLineEdit;

namespace platform {
class DataCombo;
} // namespace platform

struct DefinicioCercaDocument {
    const char* finestra;                       // documented name, "F_PressupostosS"
    const char* titol;                          // "Selecció Pressupostos"
    const char* etiquetaNumero;                 // "Pressupost"
    const char* numeroEntre;                    // "TXT_PRESSUPOST_ENTRE"
    const char* numeroY;                        // "TXT_PRESSUPOST_Y"
    const char* botoLlista;                     // "B_Pressupostos"
    const char* textLlista;                     // "Pressup."
    const char* nomEtiquetaNumero = "L_NUMERO"; // the number's label, "L_ALBARA"
    // The picture button that lists the open documents only; a kind without
    // a state (invoices) has none.
    bool ambPendents = true;
    // The left of the "Marges" button, which shows the margins report of the
    // filters; 0 for a kind without one.
    int esquerraMarges = 0;
    // The date pickers may be left empty (an open side of the range); else
    // both always hold a date.
    bool datesOpcionals = false;
};

class FormulariCercaDocument : public Formulari {
    Q_OBJECT
public:
    explicit FormulariCercaDocument(const DefinicioCercaDocument& definicio,
                                    QWidget* parent = nullptr);

    // The filters as they stand, the open-only flag off.
    FiltresDocument Filtres() const;
    // The filters of the list this window opened: as they stand, and the open
    // documents only when the list came from the picture button
    // (NomesPendentsPressupostos, NomesPendentsComandes,
    // NomesPendentsAlbarans).
    FiltresDocument FiltresLlista() const;
    // A customer is chosen: the combo's text is not empty.
    bool AmbClient() const;
    platform::DataCombo* comboClients() const { return client_; }

protected:
    void Load() override;
    bool TancaAmbEscape() const override { return true; }
    // Shows the list over FiltresLlista(). Its failure reaches the window's
    // error routine.
    virtual void ObrirLlista() = 0;
    // Shows the margins report over the filters as they now stand (the
    // combo's text untrimmed). Its failure reaches the window's error routine.
    virtual void MostrarMarges() {}

private:
    // The filters back to their start (NetejarFiltres_Pressupostos,
    // NetejarFiltres_Comandes, NetejarFiltres_Albarans,
    // NetejarFiltres_Factures).
    void NetejarFiltres();
    void llista(bool nomesPendents);

    QString nomMajuscules_;
    // Set by the list buttons: the picture button's list shows the open
    // documents only; kept until either is pressed again.
    bool nomesPendents_ = false;
    QLineEdit* numeroEntre_;
    QLineEdit* numeroY_;
    // Each a QDateEdit, or a platform::OptionalDateEdit where the kind's
    // dates may be empty.
    QWidget* dataEntre_;
    QWidget* dataY_;
    platform::DataCombo* client_;
    QLineEdit* importEntre_;
    QLineEdit* importY_;
    QLineEdit* article_;
    QLineEdit* descripcio_;
};
