/*
 * Gives partner windows their shared fields. A derived constructor first creates the boxes with
 * CrearCamps and its picker buttons, then calls CodiPostal, Venciment and DiaPagament, which find
 * them by name and attach the behaviour on leaving and clicking. The last two also remember their
 * boxes, which MostrarVenciment and ValorDiaPagament use later without checking, so they must run
 * before a row is shown or saved.
 */
#include "partners/FitxaPartner.h"

#include "core/Funcions_Comuns.h"
#include "core_ui/Disseny.h"
#include "partners/F_CPM.h"
#include "partners/F_VencimentsM.h"
#include "partners/rules/M_CP.h"
#include "partners/rules/M_Venciments.h"
#include "platform_ui/fieldcheck.h"
#include "platform_ui/taborder.h"

#include <QLineEdit>
#include <QPushButton>

void FitxaPartner::CrearCamps(QWidget* pagina, const QList<CampPartner>& camps) {
    for (const CampPartner& c : camps) {
        // A field without a label, such as a town, shares the line of the box before it. Labels
        // are 60 twips narrower than their offset: for a box at 1980 the label runs from 180 to
        // 1920.
        if (c.etiqueta)
            NovaEtiqueta(pagina, c.etiqueta, c.text, c.esquerra - kAmpladaEtiquetaPartner, c.dalt,
                         kAmpladaEtiquetaPartner - 60);
        NovaCaixa(pagina, c.caixa, c.maxim, c.esquerra, c.dalt, c.amplada);
    }
    // The split lies at the left edge of the right column's labels, 7740 - 1800 = 5940 twips, so
    // those labels count with their boxes.
    platform::readInColumns(pagina, {Pixels(kEsquerraDretaPartner - kAmpladaEtiquetaPartner)});
}

QList<CampFitxa> LligamsPartner(const QList<CampPartner>& camps) {
    QList<CampFitxa> lligams;
    for (const CampPartner& c : camps)
        if (c.columna)
            lligams.append(CampFitxa{c.caixa, c.columna, c.nulSiBuit});
    return lligams;
}

void FitxaPartner::CodiPostal(const char* caixaCodi, const char* caixaLocalitat, const char* boto) {
    QLineEdit* codi = caixa(caixaCodi);
    QLineEdit* localitat = caixa(caixaLocalitat);
    localitat->setReadOnly(true);
    localitat->setFocusPolicy(Qt::NoFocus);
    FonsGroc(localitat);
    Vigilar(codi);
    AlDeixar(codi, [this, codi, localitat] {
        if (codi->text().isEmpty())
            localitat->clear();
        else if (codi->text() != TextEntrada(codi) || localitat->text().isEmpty())
            localitat->setText(Localitat_CP(codi->text()));
        // The code just handled becomes the one the next leave compares with, so an unchanged code
        // keeps its town.
        RecordarEntrada(codi);
        Desar();
    });
    connect(findChild<QPushButton*>(QString::fromLatin1(boto)), &QPushButton::clicked, this,
            [this, codi, localitat] {
                ObrirTaulaCodis([] { return ObrirFormulari<F_CPM>(); }, codi, localitat);
            });
}

void FitxaPartner::Venciment(const char* caixaCodi, const char* descripcio, const char* boto) {
    venciment_ = caixa(caixaCodi);
    descripcioVenciment_ = caixa(descripcio);
    descripcioVenciment_->setReadOnly(true);
    descripcioVenciment_->setFocusPolicy(Qt::NoFocus);
    FonsGroc(descripcioVenciment_);
    AlDeixar(venciment_, [this] {
        MostrarVenciment();
        Desar();
    });
    connect(
        findChild<QPushButton*>(QString::fromLatin1(boto)), &QPushButton::clicked, this,
        [this] { ObrirTaulaCodis([] { return ObrirFormulari<F_VencimentsM>(); }, venciment_); });
}

void FitxaPartner::MostrarVenciment() {
    // Works from the box and not from the row, so it serves both a row just shown and a code just
    // typed.
    descripcioVenciment_->setText(Descripcio_Venciment(venciment_->text()));
}

namespace {

// A payment day: a whole number from 0 to 31; none for anything else.
std::optional<int> Dia(const QString& text) {
    bool numero = false;
    const int dia = text.trimmed().toInt(&numero);
    // " 7 " gives 7, and 0 and 31 pass; "32", "-1", "1.5" and an empty text give none.
    if (!numero || dia < 0 || dia > 31)
        return std::nullopt;
    return dia;
}

} // namespace

void FitxaPartner::DiaPagament(const char* nom) {
    diaPagament_ = caixa(nom);
    diaPagament_->setAlignment(Qt::AlignRight);
    platform::fieldcheck::onLeave(diaPagament_, [this] {
        // Empty is accepted separately, since Dia finds no number in it.
        return diaPagament_->text().trimmed().isEmpty() || Dia(diaPagament_->text()).has_value();
    });
}

std::optional<QVariant> FitxaPartner::ValorDiaPagament(const QVariant& siBuit) const {
    if (diaPagament_->text().trimmed().isEmpty())
        return siBuit;
    // Checked again here because a save started elsewhere can meet a day the field has not yet
    // refused.
    if (const std::optional<int> dia = Dia(diaPagament_->text()))
        return QVariant(*dia);
    return std::nullopt;
}
