/*
 * Places a caption, a code box and a picture button on a window and ties the button's click to the
 * caller's function.
 */
#include "stock/FiltreArticle.h"

#include "core_ui/Disseny.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

QLineEdit* FiltreArticle(QWidget* finestra, std::function<void()> filtrar) {
    QLabel* titol = NovaEtiqueta(finestra, "L_ARTICLE_CERCA", "Article", 2640, 390, 1200);
    QFont negreta = titol->font();
    negreta.setBold(true);
    titol->setFont(negreta);
    QLineEdit* codi = NovaCaixa(finestra, "CODI_ARTICLE", 25, 3840, 390, 2400);
    auto* boto = new QPushButton(finestra);
    boto->setObjectName(QStringLiteral("B_Filtre"));
    boto->setIcon(finestra->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Situar(boto, 6360, 180, 735, 735);
    // With finestra as context object, Qt drops the connection when the window is destroyed, so
    // filtrar cannot run after it.
    QObject::connect(boto, &QPushButton::clicked, finestra, std::move(filtrar));
    return codi;
}
