#pragma once

#include "catalogue/F_ArticlesSelC.h"
#include "core_ui/FormulariLlista.h"

#include <QPointer>

// The background of the rows of inactive articles, the grid's style "Baixa".
inline const QColor ColorBaixa{255, 128, 128};

// The code and description pattern the article picker opens with: the
// articles whose code and description both hold it, in practice none.
inline const QString PatroInicial_Articles = QStringLiteral("NULO");

// The columns of the article list; the picker's differ in three captions and
// alignments.
QVector<ColumnaLlista> ColumnesArticles(bool selector);

// The article list: every article, active or not, over the filters of the
// article filter window, read anew each time the list becomes the active
// window. The family, subfamily and brand are taken once, when it loads.
// "Crear" and a double-click open the article window.
class F_ArticlesMC : public FormulariLlista {
    Q_OBJECT
public:
    // filtres: the article filter window that opens the list; none, no
    // filter.
    explicit F_ArticlesMC(F_ArticlesSelC* filtres, QWidget* parent = nullptr);

protected:
    void Load() override;
    void Activate() override;
    void Crear() override;
    void Eliminar() override;
    void Obrir() override;
    QColor ColorFila(int fila) const override;
    void ErrorLlista(const platform::AppError& error, const QString& rutina) override;

private:
    ConsultaSql ConsultaFiltres() const;

    QString familia_;
    QString subfamilia_;
    QString marca_;
    bool llegidaEnCarregar_ = false;
    QPointer<F_ArticlesSelC> filtres_;
};

// The list's error message: MissatgeError is set to the error, " - ", the
// description, a blank and "F_ArticlesMC." with the routine's name.
void PrepararError_Articles(const platform::AppError& error, const QString& rutina);
// Shows MissatgeError (critical icon, title "Pelvanor") and closes the list
// given; none for a list that did not load.
void MostrarError_Articles(QWidget* llista = nullptr);
