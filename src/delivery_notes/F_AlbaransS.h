#pragma once

#include "core_ui/FormulariCercaDocument.h"

// The delivery-note search window, opened by Gestió > Albarans: the filters
// of the note list and of the invoicing of its notes, "Albarans" for every
// matching note, the picture button for the open ones and "Marges" for the
// margins report of the matching notes, open or not.
class F_AlbaransS : public FormulariCercaDocument {
    Q_OBJECT
public:
    explicit F_AlbaransS(QWidget* parent = nullptr);

protected:
    void ObrirLlista() override;
    void MostrarMarges() override;
};
