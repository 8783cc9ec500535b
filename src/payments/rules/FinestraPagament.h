#pragma once

// What the payment-carrier flag rule needs of the order, delivery-note and
// invoice windows (F_Comanda, F_Albara, F_Factura): a window that shows a
// document owns its header row, so the rule writes that document's flag
// through the window's hidden flag box and header save, never behind its back.
// Each of the three windows implements it; the rule finds the one loaded
// through the registry of open editors (core/EditorsOberts.h).

#include <QString>

class FinestraPagament {
public:
    // The number of the document whose header row the window holds: the one
    // loaded, or the last one a change of number stored.
    virtual int NumeroEnVigor() const = 0;
    // Ticks or clears the hidden, disabled box CHK_PAGAMENT_CC, CHK_PAGAMENT_AC
    // or CHK_PAGAMENT_FC bound to the header's flag column.
    virtual void FixarCaixaPagament(bool marcada) = 0;
    // Saves the window's whole header, the flag box included, inside the open
    // transaction when there is one. A failure is shown in the window's own
    // error box, marked shown (ErrorMostrat) and raised, so that the rule that
    // asked for the save ends with it.
    virtual void B_Actualitzacio() = 0;

protected:
    ~FinestraPagament() = default;
};

// The editor of that payment kind ("P" F_Comanda, "A" F_Albara, "F"
// F_Factura) when it is loaded; none otherwise.
FinestraPagament* FinestraPagament_Oberta(const QString& tipus);
