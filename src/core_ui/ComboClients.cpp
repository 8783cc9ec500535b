/*
 * Fills combos from two recordsets shared across windows, one of customers and one of payment
 * forms. Both public functions go through one helper, which creates or re-reads the shared
 * recordset, hands the combo a plain pointer to it and then describes its two columns.
 */
#include "core_ui/ComboClients.h"

#include "core/Principal.h"
#include "platform_ui/DataCombo.h"

namespace {

// The shared list opened the first time and read again in place afterwards,
// made the combo's list: the name column shown and looked up, the code column
// remembered.
void ObrirComboCompartit(std::unique_ptr<platform::Recordset>& llista, const char* consulta,
                         platform::DataCombo* combo, const char* nom, const char* codi,
                         AmpladesCombo amplades) {
    // Created once and kept: a combo filled earlier was given the plain pointer, so a new
    // recordset in its place would take the list from under it.
    if (!llista)
        llista = std::make_unique<platform::Recordset>(Connexio, QString::fromLatin1(consulta));
    // The state is asked apart from the pointer, because a recordset that exists may still be
    // closed.
    if (llista->isOpen())
        llista->requery();
    else
        llista->open();
    combo->setRecordset(llista.get());
    platform::RecordsetModel::Column columnaNom;
    columnaNom.field = QString::fromLatin1(nom);
    columnaNom.editable = false;
    columnaNom.maxLength = 50;
    // A copy of the name column, so the code column is read-only too.
    platform::RecordsetModel::Column columnaCodi = columnaNom;
    columnaCodi.field = QString::fromLatin1(codi);
    columnaCodi.maxLength = 10;
    combo->setColumns({columnaNom, columnaCodi});
    combo->setListField(columnaNom.field);
    combo->setBoundField(columnaCodi.field);
    // Widths go in the order of setColumns: name first, then code.
    combo->setColumnWidthsTwips(amplades == AmpladesCombo::Document ? QVector<int>{4600, 1000}
                                                                    : QVector<int>{4200, 1400});
}

} // namespace

void ObrirComboClients(platform::DataCombo* combo, AmpladesCombo amplades) {
    ObrirComboCompartit(RsComboClients,
                        "SELECT NIF_CLI, RAO_SOCIAL_CLI FROM CLIENTS ORDER BY RAO_SOCIAL_CLI",
                        combo, "RAO_SOCIAL_CLI", "NIF_CLI", amplades);
}

void ObrirComboFormesPagament(platform::DataCombo* combo) {
    ObrirComboCompartit(RsComboFormesPagament,
                        "SELECT ID_FP, DESCRIPCIO_FP FROM FORMES_PAGAMENT ORDER BY DESCRIPCIO_FP",
                        combo, "DESCRIPCIO_FP", "ID_FP", AmpladesCombo::Cerca);
}
