#pragma once

#include "core_ui/Formulari.h"

class QCheckBox;
class QLineEdit;

namespace platform {
class DataCombo;
}

// The article filter window: a family, a subfamily and a brand chosen by
// their descriptions, pieces of the code and of the description, and a
// switch for the articles whose last cost differs from their cost. "Articles"
// opens the article list over them; it stays usable while the list is open.
class F_ArticlesSelC : public Formulari {
    Q_OBJECT
public:
    explicit F_ArticlesSelC(QWidget* parent = nullptr);

    // What the list filters by: the codes the combos remember, without
    // surrounding blanks; the typed pieces; the switch.
    QString familia() const;
    QString subfamilia() const;
    QString marca() const;
    QString codi() const;
    QString descripcio() const;
    bool nomesCostCanviat() const;

    platform::DataCombo* combo(const char* nom) const;

protected:
    void Load() override;
    bool TancaAmbEscape() const override { return true; }

private:
    void NetejarFiltres_Articles();
    void articles();

    platform::DataCombo* familia_;
    platform::DataCombo* subfamilia_;
    platform::DataCombo* marca_;
    QLineEdit* codi_;
    QLineEdit* descripcio_;
    QCheckBox* ultimCost_;
};
