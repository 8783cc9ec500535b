/*
 * Fills a client picker, sorted by RAO_SOCIAL_CLI, from one recordset that is created on first use
 * and queried again on later calls, so newly added clients appear.
 */
#include "core/ComboClients.h"

#include "core/Principal.h"
#include "platform/DataCombo.h"

void ObrirComboClients(platform::DataCombo* combo) {
    if (!RsComboClients)
        RsComboClients = std::make_unique<platform::Recordset>(
            Connexio,
            QStringLiteral("SELECT NIF_CLI, RAO_SOCIAL_CLI FROM CLIENTS ORDER BY RAO_SOCIAL_CLI"));
    if (RsComboClients->isOpen())
        RsComboClients->requery();
    else
        RsComboClients->open();
    // The combo gets a bare pointer and RsComboClients keeps ownership, so combos filled here
    // share one recordset.
    combo->setRecordset(RsComboClients.get());
    platform::RecordsetModel::Column nom;
    nom.field = QStringLiteral("RAO_SOCIAL_CLI");
    nom.editable = false;
    nom.maxLength = 50;
    // Copied from nom so that this column is read-only too.
    platform::RecordsetModel::Column nif = nom;
    nif.field = QStringLiteral("NIF_CLI");
    nif.maxLength = 10;
    combo->setColumns({nom, nif});
    // The list shows the name, while the bound value is the NIF.
    combo->setListField(nom.field);
    combo->setBoundField(nif.field);
}
