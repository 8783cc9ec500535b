#pragma once

namespace platform {
class DataCombo;
}

// Makes the shared customer list RsComboClients the combo's list: the name
// shown and looked up, the tax number remembered, both in the drop-down. The
// list is opened the first time and read again in place afterwards, so the
// combos of windows still open keep a list that lives and keep what they
// show. The drop-down's two columns are as wide as a document window lays
// them out (name 4600 twips, tax number 1000) or a search window (4200 and
// 1400). The document editors configure their customer combo with it
// (ConfigurarComboClient_Pressupost, ConfigurarComboClient_Comanda,
// ConfigurarComboClient_Albara, ConfigurarComboClient_Factura).
enum class AmpladesCombo { Document, Cerca };
void ObrirComboClients(platform::DataCombo* combo, AmpladesCombo amplades);
// The same with the shared payment-form list RsComboFormesPagament: the
// description shown and looked up, the code remembered, laid out as in a
// search window.
void ObrirComboFormesPagament(platform::DataCombo* combo);
