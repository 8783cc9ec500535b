#pragma once

#include "core/Formulari.h"

#include <memory>

class QComboBox;
class QLineEdit;

// The user the user window opens; the user list sets it before showing it.
inline QString UsuariEditat;

// The refusal of a letter typed into the active flag (true) or a right field
// (false), in the interface language; empty for another language.
QString MissatgeValors_Usuari(bool actiu);

// The user window: one user's code, name, password, active flag, language and
// ten right letters. It saves when its language is left changed and when it
// closes.
class F_Usuari : public Formulari {
    Q_OBJECT
public:
    explicit F_Usuari(QWidget* parent = nullptr);
    ~F_Usuari() override;

    platform::Recordset* RecordsetFitxa() override { return rs_.get(); }

protected:
    void Load() override;
    bool Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Desar_Usuari();
    void mostrar();
    void omplirIdiomes();
    bool lletraValida(const QLineEdit* caixa) const;
    bool validarLletra(QLineEdit* caixa);
    // The first letter box the user changed to a refused letter, among those
    // the save writes.
    QLineEdit* lletraRefusada() const;

    std::unique_ptr<platform::Recordset> rs_;
    QLineEdit* actiu_;
    QLineEdit* clau_;
    QLineEdit* descripcio_;
    QComboBox* idioma_;
    QList<QLineEdit*> drets_;
    bool clauTocada_ = false;
    bool idiomaCanviat_ = false;
};
