/*
 * Collects the filters for the transfer-note list and opens that list. Load fills the boxes with
 * the defaults, the user edits them, and albarans passes the window itself to F_AlbMagM, whose
 * constructor calls filtres() back to build its query. The boxes are the only store of the
 * filters: what they hold at that moment is what the list shows.
 */
#include "stock/F_AlbMagS.h"

#include "core/Funcions_Comuns.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Permisos_Finestres.h"
#include "platform_ui/OptionalDateEdit.h"
#include "stock/F_AlbMagM.h"
#include "stock/F_MagatzemsM.h"
#include "stock/rules/M_AlbMag.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The button column ends at 6360 + 1335 = 7695, which leaves 240 to the window's width of 7935,
// the same margin as at the left of the labels.
QPushButton* NouBoto(QWidget* finestra, const char* nom, const char* text, int dalt) {
    auto* boto = new QPushButton(QString::fromUtf8(text), finestra);
    boto->setObjectName(QString::fromLatin1(nom));
    Situar(boto, 6360, dalt, 1335, 495);
    return boto;
}

// Both dates share the row at 720: the first ends at 1920 + 1860 = 3780, and the second starts 120
// further on, at 3900.
platform::OptionalDateEdit* NovaData(QWidget* finestra, const char* nom, int esquerra) {
    auto* data = new platform::OptionalDateEdit(finestra);
    data->setObjectName(QString::fromLatin1(nom));
    Situar(data, esquerra, 720, 1860, 315);
    return data;
}

QLineEdit* CaixaNumero(QWidget* finestra, const char* nom, int esquerra) {
    QLineEdit* caixa = NovaCaixa(finestra, nom, 0, esquerra, 240, 1200);
    caixa->setAlignment(Qt::AlignRight);
    return caixa;
}

} // namespace

F_AlbMagS::F_AlbMagS(QWidget* parent) : Formulari(QString::fromLatin1(TipusAlbMag.cerca), parent) {
    setWindowTitle(QStringLiteral("Selecció Albarans entre Magatzems"));
    setFixedSize(Pixels(7935), Pixels(2880));
    NovaEtiqueta(this, "L_ALBARA", "Albarà", 240, 240, 1560);
    desde_ = CaixaNumero(this, "TXT_ALBARA_ENTRE", 1920);
    fins_ = CaixaNumero(this, "TXT_ALBARA_Y", 3240);
    NovaEtiqueta(this, "L_DATA", "Data", 240, 720, 1560);
    dataDesde_ = NovaData(this, "DT_DATA_ENTRE", 1920);
    dataFins_ = NovaData(this, "DT_DATA_Y", 3900);
    NovaEtiqueta(this, "L_ORIGEN", "Magatzem Origen", 240, 1200, 1560);
    origen_ = NovaCaixa(this, "TXT_ORI", 10, 1920, 1200, 1500);
    QPushButton* botoOrigen = NouBotoSelector(this, "B_ORI", 3480, 1200);
    NovaEtiqueta(this, "L_DESTI", "Magatzem Destí", 240, 1680, 1560);
    desti_ = NovaCaixa(this, "TXT_DESTI", 10, 1920, 1680, 1500);
    QPushButton* botoDesti = NouBotoSelector(this, "B_DEST", 3480, 1680);
    NovaEtiqueta(this, "L_ARTICLE", "Article", 240, 2160, 1560);
    article_ = NovaCaixa(this, "TXT_ARTICLE", 25, 1920, 2160, 1620);
    descripcio_ = NovaCaixa(this, "TXT_ARTICLE_DESC", 250, 3660, 2160, 2460);

    QPushButton* llista = NouBoto(this, "B_Albarans", "Albarans", 240);
    QPushButton* netejar = NouBoto(this, "B_NETEJAR", "Netejar", 840);
    QPushButton* sortir = NouBoto(this, "B_Exit", "Sortir", 2040);
    connect(botoOrigen, &QPushButton::clicked, this, [this] { triarMagatzem(origen_); });
    connect(botoDesti, &QPushButton::clicked, this, [this] { triarMagatzem(desti_); });
    connect(llista, &QPushButton::clicked, this, [this] { albarans(); });
    connect(netejar, &QPushButton::clicked, this, [this] {
        NetejarFiltres_AlbMag();
        // The reset has already selected this box's text, so with the focus here the next typing
        // replaces it.
        desde_->setFocus();
    });
    connect(sortir, &QPushButton::clicked, this, [this] { TancarFormulari(this); });
    IntroComTab_Formulari(this);
}

// The defaults are set here and not in the constructor, so filtres() gives them only once Load has
// run.
void F_AlbMagS::Load() {
    CentrarFormulari(this);
    NetejarFiltres_AlbMag();
    AplicarPermisos(QStringLiteral("F_ALBMAGS"));
}

void F_AlbMagS::NetejarFiltres_AlbMag() {
    PunterEspera espera;
    // The texts come from the same default FiltresAlbMag that the list uses when it has no search
    // window; the dates are set apart, from today.
    const FiltresAlbMag buits;
    desde_->setText(buits.numeroDesde);
    fins_->setText(buits.numeroFins);
    // addMonths keeps to a valid day: on 31 March it gives the last day of February.
    dataDesde_->setDate(QDate::currentDate().addMonths(-1));
    dataFins_->setDate(QDate::currentDate());
    origen_->setText(buits.origen);
    desti_->setText(buits.desti);
    article_->setText(buits.article);
    descripcio_->setText(buits.descripcio);
    desde_->selectAll();
}

void F_AlbMagS::triarMagatzem(QLineEdit* magatzem) {
    PunterEspera espera;
    AmbGestioError(
        [this, magatzem] { ObrirFormulari<F_MagatzemsM>()->TriarPer(DestiCodi(this, magatzem)); });
}

void F_AlbMagS::albarans() {
    // Set before the list is opened, as its constructor already builds the query; a number bound
    // that is no number therefore raises inside AmbGestioError.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AmbGestioError([this] { ObrirFormulari<F_AlbMagM>(this); });
    PunterNormal();
}

// The values go by position, and six of the eight are texts: two swapped texts would still compile
// but filter the wrong field.
FiltresAlbMag F_AlbMagS::filtres() const {
    return {desde_->text(),  fins_->text(),  dataDesde_->date(), dataFins_->date(),
            origen_->text(), desti_->text(), article_->text(),   descripcio_->text()};
}
