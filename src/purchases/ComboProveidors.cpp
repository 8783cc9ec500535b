#include "purchases/ComboProveidors.h"

#include "core/Principal.h"
#include "platform_ui/DataCombo.h"

void LligarComboProveidors(platform::DataCombo* combo, int llargadaNom, int llargadaNif,
                           int ampladaNom, int ampladaNif) {
    RsComboProveidors = std::make_unique<platform::Recordset>(
        Connexio,
        QStringLiteral("SELECT NIF_PRO, RAO_SOCIAL_PRO FROM PROVEIDORS ORDER BY RAO_SOCIAL_PRO"));
    RsComboProveidors->open();
    combo->setRecordset(RsComboProveidors.get());
    combo->setColumns(
        {{.field = QStringLiteral("RAO_SOCIAL_PRO"), .caption = {}, .maxLength = llargadaNom},
         {.field = QStringLiteral("NIF_PRO"), .caption = {}, .maxLength = llargadaNif}});
    combo->setListField(QStringLiteral("RAO_SOCIAL_PRO"));
    combo->setBoundField(QStringLiteral("NIF_PRO"));
    combo->setColumnWidthsTwips({ampladaNom, ampladaNif});
}
