#pragma once

#include "core/Consultes.h"
#include "core_ui/Formulari.h"
#include "invoices/rules/M_Facturacio.h"

class QDateEdit;
class QLineEdit;

// The invoicing dialog, opened by "Facturar" of the delivery-note list over
// the notes selected there (every listed note when none is): the proposed
// invoice number, or "PROFORMA", with the gap button beside it, and the date
// of the latest note. "Continuar" runs the invoicing, offers to print the new
// invoice and closes, whatever the outcome; a failure is shown as "number -
// description" first. "Anular" closes and writes nothing.
class F_Facturar : public Formulari {
    Q_OBJECT
public:
    // seleccio: the delivery notes the list selected, every listed note when
    // none is.
    explicit F_Facturar(ConsultaSql seleccio, QWidget* parent = nullptr);

protected:
    void Load() override;

private:
    void ProposarForat();
    void Continuar();

    QLineEdit* numero_;
    QDateEdit* data_;
    ConsultaSql seleccio_;
};

// "Facturar" of the delivery-note list: shows the dialog over its selection.
void Obrir_Facturar(const ConsultaSql& seleccio);

// The invoicing run as "Continuar" runs it: a selection too large for one
// invoice is refused in a box first (Ok, warning icon), writing nothing; the
// warning about notes already closed is asked next (Yes, No, no icon; Enter
// answers No), and No ends it; then Facturar_Facturacio, and while it finds
// other notes closed meanwhile, their warning is asked again in the same way.
ResultatFacturacio FacturarPreguntant_Facturacio(const ConsultaSql& seleccio,
                                                 const QString& numeroText, const QDate& data);
// After a run that wrote an invoice other than a pro-forma: asks whether to
// print it (Yes, No, no icon) and on Yes prints it valued through the print
// dialog, with a footer recordset of its own.
void PreguntarImprimir_Facturacio(const ResultatFacturacio& resultat);
