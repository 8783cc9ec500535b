#pragma once

namespace platform {
class DataCombo;
}

// Opens the shared supplier list RsComboProveidors anew and binds the combo to
// it: the legal names listed and shown, the tax number remembered; the
// drop-down shows name and tax number, typed up to those lengths, in columns
// of those widths in twips (the purchase note's unless given). The purchase
// note window configures its supplier combo with it
// (ConfigurarComboProveidor_AlbCompra).
void LligarComboProveidors(platform::DataCombo* combo, int llargadaNom, int llargadaNif,
                           int ampladaNom = 4600, int ampladaNif = 1000);
