/*
 * Builds the window where the user narrows down the purchase notes before listing them. The
 * constructor places and connects the controls, Load puts in the defaults and binds the supplier
 * combo, and albarans opens the list with this window as its source. The list then calls back
 * filtres and ambProveidor. The controls are the only store of the filters, so each call reads
 * them as they stand at that moment.
 */
#include "purchases/F_AlbCompresS.h"

#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Permisos_Finestres.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/OptionalDateEdit.h"
#include "purchases/ComboProveidors.h"
#include "purchases/F_AlbCompresM.h"
#include "purchases/rules/M_AlbCompres.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The buttons share one column and size, so only the height varies. The window given as parent
// owns the button.
QPushButton* NouBoto(QWidget* finestra, const char* nom, const char* text, int dalt) {
    auto* boto = new QPushButton(QString::fromUtf8(text), finestra);
    boto->setObjectName(QString::fromLatin1(nom));
    Situar(boto, 6120, dalt, 1335, 495);
    return boto;
}

// A range: its label, and the "from" and "to" boxes side by side.
std::pair<QLineEdit*, QLineEdit*> Rang(QWidget* finestra, const char* etiqueta, const char* text,
                                       const char* desde, const char* fins, int dalt) {
    // The first box runs from 1560 to 3420 and the second from 3540 to 5400, a gap of 120. The
    // supplier combo, 1560 plus 3840, ends at the same 5400.
    NovaEtiqueta(finestra, etiqueta, text, 240, dalt, 1200);
    QLineEdit* inici = NovaCaixa(finestra, desde, 0, 1560, dalt, 1860);
    QLineEdit* final = NovaCaixa(finestra, fins, 0, 3540, dalt, 1860);
    inici->setAlignment(Qt::AlignRight);
    final->setAlignment(Qt::AlignRight);
    return {inici, final};
}

platform::OptionalDateEdit* NovaData(QWidget* finestra, const char* nom, int esquerra) {
    auto* data = new platform::OptionalDateEdit(finestra);
    data->setObjectName(QString::fromLatin1(nom));
    Situar(data, esquerra, 840, 1860, 315);
    return data;
}

} // namespace

F_AlbCompresS::F_AlbCompresS(QWidget* parent)
    : Formulari(QString::fromLatin1(TipusAlbCompra.cerca), parent) {
    setWindowTitle(QStringLiteral("Selecció Albarans de Compra"));
    setFixedSize(Pixels(7785), Pixels(4170));
    std::tie(numeroDesde_, numeroFins_) =
        Rang(this, "L_ALBARA", "Albarà", "TXT_ALBARA_ENTRE", "TXT_ALBARA_Y", 360);
    NovaEtiqueta(this, "L_DATA", "Data", 240, 840, 1200);
    dataDesde_ = NovaData(this, "DT_DATA_ENTRE", 1560);
    dataFins_ = NovaData(this, "DT_DATA_Y", 3540);
    NovaEtiqueta(this, "L_PROVEIDOR", "Proveïdor", 240, 1320, 1200);
    proveidor_ = new platform::DataCombo(this);
    proveidor_->setObjectName(QStringLiteral("CMB_PROVEIDOR"));
    Situar(proveidor_, 1560, 1320, 3840, 315);
    std::tie(importDesde_, importFins_) =
        Rang(this, "L_IMPORT", "Import", "TXT_IMPORT_ENTRE", "TXT_IMPORT_Y", 1800);
    CanviarPuntPerComa(importDesde_);
    CanviarPuntPerComa(importFins_);
    NovaEtiqueta(this, "L_ARTICLE", "Article", 240, 2280, 1200);
    article_ = NovaCaixa(this, "TXT_ARTICLE", 25, 1560, 2280, 1860);
    descripcio_ = NovaCaixa(this, "TXT_ARTICLE_DESC", 250, 3540, 2280, 1860);

    QPushButton* llista = NouBoto(this, "B_Albarans", "Albarans", 360);
    QPushButton* netejar = NouBoto(this, "B_NETEJAR", "Netejar", 960);
    QPushButton* sortir = NouBoto(this, "B_Exit", "Sortir", 3240);
    connect(llista, &QPushButton::clicked, this, [this] { albarans(); });
    // Clearing leaves the first number selected; with the focus moved there too, the next key
    // typed replaces it.
    connect(netejar, &QPushButton::clicked, this, [this] {
        NetejarFiltres_AlbCompres();
        numeroDesde_->setFocus();
    });
    connect(sortir, &QPushButton::clicked, this, [this] { TancarFormulari(this); });
    IntroComTab_Formulari(this);
}

void F_AlbCompresS::Load() {
    CentrarFormulari(this);
    NetejarFiltres_AlbCompres();
    LligarComboProveidors(proveidor_, 50, 10, 4200, 1400);
    AplicarPermisos(QStringLiteral("F_ALBCOMPRESS"));
}

// The lower number, the amounts, the article and the description come from a default
// FiltresDocument; the upper number and the dates are set here. The dates span one month up to
// today. QDate cuts to the end of a shorter month, so on 31 March the range starts on the last day
// of February.
void F_AlbCompresS::NetejarFiltres_AlbCompres() {
    PunterEspera espera;
    const FiltresDocument inicials;
    numeroDesde_->setText(inicials.numeroDesde);
    numeroFins_->setText(NumeroTextFins);
    dataDesde_->setDate(QDate::currentDate().addMonths(-1));
    dataFins_->setDate(QDate::currentDate());
    // Index and text are both reset because ambProveidor looks at the text alone: text left behind
    // would still count as a supplier filter.
    proveidor_->setCurrentIndex(-1);
    proveidor_->setEditText({});
    importDesde_->setText(inicials.importDesde);
    importFins_->setText(inicials.importFins);
    article_->setText(inicials.article);
    descripcio_->setText(inicials.descripcio);
    numeroDesde_->selectAll();
}

void F_AlbCompresS::albarans() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Trimmed before the list opens, since the list reads the filters in its constructor. A combo
    // holding only spaces becomes empty and filters nothing, and a name typed with a trailing
    // space can match its row.
    proveidor_->setEditText(proveidor_->currentText().trimmed());
    AmbGestioError([this] { ObrirFormulari<F_AlbCompresM>(this); });
    PunterNormal();
}

bool F_AlbCompresS::ambProveidor() const {
    // Goes by the text, not the row, so a typed name that matches no row still counts as a
    // supplier filter.
    return !proveidor_->currentText().isEmpty();
}

FiltresDocument F_AlbCompresS::filtres() const {
    FiltresDocument f;
    f.numeroDesde = numeroDesde_->text();
    f.numeroFins = numeroFins_->text();
    f.dataDesde = dataDesde_->date();
    f.dataFins = dataFins_->date();
    f.ambClient = ambProveidor();
    // Text that names no row chooses no supplier: the list then finds none.
    const int fila = proveidor_->currentIndex();
    // The index alone is not enough, as an editable combo can keep its row while the text is typed
    // over. With row 3 chosen and its name then altered, fila may still be 3 but the texts differ,
    // so client keeps its default while ambClient is true.
    if (fila >= 0 && proveidor_->itemText(fila) == proveidor_->currentText())
        f.client = proveidor_->boundValue().toString();
    f.importDesde = importDesde_->text();
    f.importFins = importFins_->text();
    f.article = article_->text();
    f.descripcio = descripcio_->text();
    return f;
}
