#pragma once

#include "core/Formulari.h"

#include <QHash>
#include <functional>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLineEdit;

namespace platform {
class OptionalDateEdit;
}

// The code of the article the article window shows: set by the article list
// before it opens the window, and by the window when its code is changed.
inline QString ArticleActual;

// The article window: one article's codes with their descriptions, its four
// prices kept consistent by the price rule as each is left, last cost, stock
// fields, dates and active flag. It saves the row before a picker opens, after
// an accepted code change and when it closes; other edits wait until then.
class F_Article : public Formulari {
    Q_OBJECT
public:
    explicit F_Article(QWidget* parent = nullptr);
    ~F_Article() override;

    platform::Recordset* RecordsetFitxa() override { return RsArticle.get(); }

    // The box of a field by its documented name.
    QLineEdit* caixa(const char* nom) const;

protected:
    void Load() override;
    bool Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Desar_Article();
    void RecalcularPreus_Article(const QString& camp);
    // Checks the typed code when the code box is left and saves it when it is
    // free; false keeps the focus in the box.
    bool CanviarCodi();
    void ObrirSelector(const char* boto);
    // B_MAGATZEM and B_PROVEIDOR: save, then open the warehouse table or the
    // supplier list to pick the article's warehouse or supplier.
    void ObrirLlistaSeleccio(const QString& context, const std::function<void()>& obrir);
    void mostrar();
    void omplirDescripcio(QLineEdit* codi);
    void deixarCamp(QLineEdit* caixa);

    std::unique_ptr<platform::Recordset> RsArticle;
    QLineEdit* codi_;
    QCheckBox* stock_;
    QCheckBox* actiu_;
    QDateEdit* alta_;
    platform::OptionalDateEdit* baixa_;
    // The text each watched box held when it last took the focus.
    QHash<const QLineEdit*, QString> textEntrada_;
};
