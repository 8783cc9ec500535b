/*
 * Collects the article and date filters for the movement list and opens it. Load puts the initial
 * filters in the boxes, and moviments passes this window to F_MovimentsM, which calls filtres()
 * when it is built and again at each refiltering. The window must therefore outlive the list for
 * its filters to keep counting.
 */
#include "stock/F_MovimentsS.h"

#include "core/Funcions_Comuns.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Permisos_Finestres.h"
#include "platform_ui/OptionalDateEdit.h"
#include "stock/F_MovimentsM.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Buttons end at 6000 + 1335 = 7335, which leaves a margin of 240 in the window's 7575.
QPushButton* NouBoto(QWidget* finestra, const char* nom, const char* text, int dalt) {
    auto* boto = new QPushButton(QString::fromUtf8(text), finestra);
    boto->setObjectName(QString::fromLatin1(nom));
    Situar(boto, 6000, dalt, 1335, 495);
    return boto;
}

platform::OptionalDateEdit* NovaData(QWidget* finestra, const char* nom, int esquerra) {
    auto* data = new platform::OptionalDateEdit(finestra);
    data->setObjectName(QString::fromLatin1(nom));
    Situar(data, esquerra, 1320, 1860, 315);
    return data;
}

} // namespace

F_MovimentsS::F_MovimentsS(QWidget* parent) : Formulari(QStringLiteral("F_MovimentsS"), parent) {
    setWindowTitle(QStringLiteral("Cercar Històric de moviments"));
    setFixedSize(Pixels(7575), Pixels(2880));
    NovaEtiqueta(this, "L_ARTICLE", "Article", 240, 360, 1200);
    article_ = NovaCaixa(this, "TXT_ARTICLE", 25, 1560, 360, 1620);
    descripcio_ = NovaCaixa(this, "TXT_ARTICLE_DESC", 250, 3300, 360, 2460);
    NovaEtiqueta(this, "L_DATA", "Data", 240, 1320, 1200);
    desde_ = NovaData(this, "DT_DATA_ENTRE", 1560);
    fins_ = NovaData(this, "DT_DATA_Y", 3540);

    QPushButton* llista = NouBoto(this, "B_Moviments", "Moviments", 240);
    QPushButton* netejar = NouBoto(this, "B_NETEJAR", "Netejar", 840);
    QPushButton* sortir = NouBoto(this, "B_Exit", "Sortir", 2160);
    connect(llista, &QPushButton::clicked, this, [this] { moviments(); });
    connect(netejar, &QPushButton::clicked, this, [this] {
        NetejarFiltres_Moviments();
        article_->setFocus();
    });
    connect(sortir, &QPushButton::clicked, this, [this] { TancarFormulari(this); });
    IntroComTab_Formulari(this);
}

void F_MovimentsS::Load() {
    CentrarFormulari(this);
    NetejarFiltres_Moviments();
    AplicarPermisos(QStringLiteral("F_MOVIMENTSS"));
}

// Serves both Load and "Netejar", so a reset gives the same state as a fresh window, with the
// dates reckoned from the current day.
void F_MovimentsS::NetejarFiltres_Moviments() {
    PunterEspera espera;
    const FiltresMoviments inicials = FiltresInicials_Moviments(QDate::currentDate());
    article_->setText(inicials.article);
    descripcio_->setText(inicials.descripcio);
    desde_->setDate(inicials.desde);
    fins_->setDate(inicials.fins);
    article_->selectAll();
}

void F_MovimentsS::moviments() {
    // The wait cursor covers the list's construction, where its query is built; PunterNormal
    // follows once AmbGestioError returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AmbGestioError([this] { ObrirFormulari<F_MovimentsM>(this); });
    PunterNormal();
}

// The order must match FiltresMoviments: swapping the two texts, or the two dates, would still
// compile.
FiltresMoviments F_MovimentsS::filtres() const {
    return {article_->text(), descripcio_->text(), desde_->date(), fins_->date()};
}
