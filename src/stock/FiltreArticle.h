#pragma once

#include <functional>

class QLineEdit;
class QWidget;

// The article-code filter of the stock and movement lists: the bold caption
// L_ARTICLE_CERCA "Article", the box CODI_ARTICLE (empty at opening) and the
// picture button B_Filtre, which alone applies it: typing or Enter in the box
// does not filter. Returns the box.
QLineEdit* FiltreArticle(QWidget* finestra, std::function<void()> filtrar);
