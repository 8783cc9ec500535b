#pragma once

#include "core_ui/FormulariFitxa.h"

class QComboBox;
class QLineEdit;

// The refusal of a letter typed into the active flag (true) or a right field
// (false), in the interface language; empty for another language.
QString MissatgeValors_Usuari(bool actiu);

// The user window: one user's code, name, password, active flag, language and
// ten right letters. It saves when its language is left changed and when it
// closes.
class F_Usuari : public FormulariFitxa {
    Q_OBJECT
public:
    // codi: the user shown.
    explicit F_Usuari(QString codi, QWidget* parent = nullptr);
    ~F_Usuari() override;

protected:
    void Load() override;
    bool Unload() override;
    ConsultaSql ConsultaFila() const override;
    void MostrarFila(const platform::Recordset& fila) override;
    void DesarFila(platform::Recordset& fila) override;
    void DesarCanvis(const platform::RowWrite& canvis) override;
    // Leaving the language after choosing one saves.
    void CampDeixat(QWidget* camp) override;

private:
    void omplirIdiomes();
    void mostrarIdioma();
    bool lletraValida(const QLineEdit* caixa) const;
    bool validarLletra(QLineEdit* caixa);
    // The first letter box the user changed to a refused letter, among those
    // the save writes.
    QLineEdit* lletraRefusada() const;

    // The row's code: the one opened, then the one each save stores, so that
    // a save tried again after a failure reads the row it writes.
    QString codi_;
    QLineEdit* actiu_;
    QLineEdit* clau_;
    QLineEdit* descripcio_;
    QComboBox* idioma_;
    QList<QLineEdit*> drets_;
    bool clauTocada_ = false;
    bool idiomaCanviat_ = false;
};
