/*
 * Builds the widgets of a window from design measurements in twips. The functions that make
 * labels, boxes and buttons give each widget its parent and object name and place it through
 * Situar, which converts to pixels. The others set the application's font and the look of special
 * boxes.
 */
#include "core_ui/Disseny.h"

#include "platform_ui/lockedlook.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Height in twips shared by the labels, text boxes and picker buttons; at 96 dpi, where a pixel is
// 15 twips, it comes to 21 pixels.
constexpr int kAlcada = 315;
}

void AplicarFontDisseny() {
    QFont font(QStringLiteral("Liberation Sans"));
    // Asks for another sans-serif face where Liberation Sans is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    QApplication::setFont(font);
}

void Situar(QWidget* control, int esquerra, int dalt, int amplada, int alcada) {
    // Position and size are converted separately, so controls that touch in the design can end up
    // a pixel apart when their twips do not divide evenly.
    control->setGeometry(Pixels(esquerra), Pixels(dalt), Pixels(amplada), Pixels(alcada));
}

QLabel* NovaEtiqueta(QWidget* finestra, const char* nom, const char* text, int esquerra, int dalt,
                     int amplada) {
    auto* etiqueta = new QLabel(finestra);
    etiqueta->setObjectName(QString::fromUtf8(nom));
    // Otherwise QLabel guesses the format, and a caption that looks like HTML would be drawn as
    // markup.
    etiqueta->setTextFormat(Qt::PlainText);
    etiqueta->setText(QString::fromUtf8(text));
    Situar(etiqueta, esquerra, dalt, amplada, kAlcada);
    return etiqueta;
}

QLabel* EtiquetaCaixa(QWidget* finestra, const char* nom, const char* text, int esquerra, int dalt,
                      int amplada) {
    QLabel* etiqueta = NovaEtiqueta(finestra, nom, text, esquerra, dalt, amplada);
    etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return etiqueta;
}

QLineEdit* NovaCaixa(QWidget* finestra, const char* nom, int maxim, int esquerra, int dalt,
                     int amplada) {
    auto* caixa = new QLineEdit(finestra);
    caixa->setObjectName(QString::fromUtf8(nom));
    // With 0 the box keeps QLineEdit's own limit of 32767 characters.
    if (maxim > 0)
        caixa->setMaxLength(maxim);
    Situar(caixa, esquerra, dalt, amplada, kAlcada);
    return caixa;
}

QPushButton* NouBotoSelector(QWidget* finestra, const char* nom, int esquerra, int dalt,
                             bool negreta) {
    auto* boto = new QPushButton(QStringLiteral("..."), finestra);
    boto->setObjectName(QString::fromLatin1(nom));
    if (negreta) {
        // Starts from the button's own font, so that only the weight changes.
        QFont font = boto->font();
        font.setBold(true);
        boto->setFont(font);
    }
    Situar(boto, esquerra, dalt, 420, kAlcada);
    return boto;
}

QPushButton* NouBotoImatge(QWidget* finestra, const char* nom, QStyle::StandardPixmap imatge,
                           int esquerra, int dalt, int amplada, int alcada) {
    auto* boto = new QPushButton(finestra);
    boto->setObjectName(QString::fromLatin1(nom));
    // The style is asked of the parent window, so finestra cannot be null here.
    boto->setIcon(finestra->style()->standardIcon(imatge));
    Situar(boto, esquerra, dalt, amplada, alcada);
    return boto;
}

void CaixaDeClau(QLineEdit* caixa) {
    caixa->setEchoMode(QLineEdit::Password);
    // 42 is the character code of the asterisk, used in place of the style's own mask character.
    caixa->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

void FonsGroc(QWidget* control) {
    platform::showLocked(control);
}
