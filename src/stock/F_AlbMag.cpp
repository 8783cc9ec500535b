/*
 * Edits a transfer note, which moves units from an origin warehouse to a destination one. The
 * constructor only builds the controls; Load opens the header and line recordsets and binds boxes
 * and grid to them. Header changes go through DesarCapcalera_AlbMag when a warehouse or the date
 * is left and again on closing. A line typed in the panel goes through EscriureLinia, which stores
 * it and moves its units in one transaction, then rereads the grid. The OK mark, the user's
 * permission and the two warehouses together decide whether the entry panel shows.
 */
#include "stock/F_AlbMag.h"

#include "catalogue/rules/M_Articles.h"
#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/Disseny.h"
#include "core_ui/EntradaBloquejada.h"
#include "core_ui/FormulariLlista.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Permisos_Finestres.h"
#include "core_ui/TraduccioFinestres.h"
#include "platform/db.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/OptionalDateEdit.h"
#include "platform_ui/dialogs.h"
#include "platform_ui/fieldcheck.h"
#include "platform_ui/numberbox.h"
#include "sales_lines/rules/CalcularLinia.h"
#include "sales_lines/rules/IvaLinia.h"
#include "stock/EsborrarAlbMag.h"
#include "stock/F_MagatzemsM.h"
#include "stock/rules/M_AlbMag.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <utility>

namespace {

const QString kFinestra = QStringLiteral("F_ALBMAG");
const QString kMoneda = QStringLiteral("#,##0.00");

QString Format(double valor, const QString& format) {
    return platform::format(valor, format);
}

// Each camp names a column of the recordset that SqlLinies_AlbMag opens, the same names by which
// EsborrarLinia reads the current row.
const QVector<ColumnaLlista> kColumnesLinies{
    {.camp = "NUMALB_AAL",
     .titol = "Albarà",
     .ampladaTwips = 1000,
     .alineacio = Qt::AlignRight,
     .visible = false},
    {.camp = "EMPRESA_AAL",
     .titol = "Empresa",
     .ampladaTwips = 1000,
     .alineacio = Qt::AlignRight,
     .visible = false},
    {"LIN_AAL", "Línia", 600, Qt::AlignRight},
    {"ARTICLE_AAL", "Article", 2200},
    {"DESCRIPCIO_AAL", "Descripció", 4400},
    {.camp = "PVP_AAL",
     .titol = "PVP",
     .ampladaTwips = 1250,
     .alineacio = Qt::AlignRight,
     .format = "#,##0.00"},
    {.camp = "UNITATS_AAL",
     .titol = "Unitats",
     .ampladaTwips = 800,
     .alineacio = Qt::AlignRight,
     .format = "#,##0.00"},
    {.camp = "IMPORT_BRUT_AAL",
     .titol = "Import Brut",
     .ampladaTwips = 1200,
     .alineacio = Qt::AlignRight,
     .format = "#,##0.00"},
};

// The buttons of the top row share one top and one size, and only the left edge varies. The one at
// 10560 ends at 10560 + 975 = 11535, level with the grid and the panel, which start at 120 and are
// 11415 wide.
QPushButton* NouBoto(QWidget* finestra, const char* nom, const char* text, int esquerra) {
    auto* boto = new QPushButton(QString::fromUtf8(text), finestra);
    boto->setObjectName(QString::fromLatin1(nom));
    Situar(boto, esquerra, 120, 975, 495);
    return boto;
}

// A box the user cannot type into.
QLineEdit* Bloquejada(QLineEdit* caixa) {
    caixa->setReadOnly(true);
    FonsGroc(caixa);
    return caixa;
}

// Gives back the box it received, so that it can be nested with NovaCaixa and Bloquejada in one
// expression.
QLineEdit* ADreta(QLineEdit* caixa) {
    caixa->setAlignment(Qt::AlignRight);
    return caixa;
}

} // namespace

F_AlbMag::F_AlbMag(int numero, Obertura obertura, QWidget* parent)
    : FinestraDocumentBase(TipusAlbMag, obertura, parent), numeroRecordat_(numero) {
    setWindowTitle(QStringLiteral("Albarà entre Magatzems"));
    setFixedSize(Pixels(11820), Pixels(7500));
    construirCapcalera();
    graella_ = new platform::DataGrid(this);
    graella_->setObjectName(QStringLiteral("G_AlbMagLin"));
    graella_->setSelectionBehavior(QAbstractItemView::SelectRows);
    construirPanell();
    // Finds the article button by its object name, so the panel has to be built before.
    connectarPanell();
    // Comes last, when the header, the grid and the panel all exist.
    IntroComTab_Formulari(this);
}

F_AlbMag::~F_AlbMag() {
    // The recordset's owner is destroyed before Qt deletes the child widgets, so the grid has to
    // let go of it first or it would hold a pointer to a freed recordset.
    graella_->setRecordset(nullptr);
}

void F_AlbMag::construirCapcalera() {
    QPushButton* esborrar = NouBoto(this, "B_EsborrarLinia", "Eliminar", 120);
    QPushButton* sortir = NouBoto(this, "B_Exit", "Sortir", 10560);

    NovaEtiqueta(this, "L_EMPRESA", "Empresa", 120, 780, 1080);
    Bloquejada(NovaCaixa(this, "TXT_EMPRESA_AAC", 10, 1260, 780, 1500))->setEnabled(false);
    Bloquejada(NovaCaixa(this, "TXT_EMP_DESC_AAC", 50, 2820, 780, 3720))->setEnabled(false);
    NovaEtiqueta(this, "L_NUMALB", "Albarà", 6540, 780, 1140);
    numeroAlbara_ = ADreta(NovaCaixa(this, "TXT_NUMALB_AAC", 0, 7740, 780, 1140));
    numeroAlbara_->setReadOnly(true);
    NovaEtiqueta(this, "L_DATA", "Data", 9000, 780, 720);
    data_ = platform::newDateEdit(this);
    data_->setObjectName(QStringLiteral("DT_DATA_AAC"));
    Situar(data_, 9780, 780, 1680, 315);

    NovaEtiqueta(this, "L_ORI", "Origen", 120, 1260, 1080);
    origen_ = NovaCaixa(this, "TXT_ORI_AAC", 10, 1260, 1260, 1500);
    origen_->setEnabled(false);
    QPushButton* botoOrigen = NouBotoSelector(this, "B_ORI", 2820, 1260);
    NovaEtiqueta(this, "L_DEST", "Destí", 3480, 1260, 960);
    desti_ = NovaCaixa(this, "TXT_DEST_AAC", 10, 4500, 1260, 1500);
    desti_->setEnabled(false);
    QPushButton* botoDesti = NouBotoSelector(this, "B_DEST", 6060, 1260);
    NovaEtiqueta(this, "L_IMPORT", "Import Brut", 6540, 1260, 1140);
    QLineEdit* import = Bloquejada(ADreta(NovaCaixa(this, "TXT_IMPORT_AAC", 0, 7740, 1260, 1140)));
    platform::notation::holdsNumber(import);
    import->setEnabled(false);
    auto* valorar = new QPushButton(QStringLiteral("Σ"), this);
    valorar->setObjectName(QStringLiteral("B_VALORAR"));
    Situar(valorar, 8940, 1260, 420, 315);
    estat_ = new QCheckBox(QStringLiteral("OK?"), this);
    estat_->setObjectName(QStringLiteral("CHK_ESTAT_AAC"));
    Situar(estat_, 9780, 1260, 1200, 315);

    NovaEtiqueta(this, "L_OBSR", "Observacions", 120, 1740, 1200);
    NovaCaixa(this, "TXT_OBSR_AAC", 100, 1380, 1740, 10080);

    connect(esborrar, &QPushButton::clicked, this, [this] { EsborrarLinia(); });
    connect(sortir, &QPushButton::clicked, this, [this] { TancarFormulari(this); });
    connect(botoOrigen, &QPushButton::clicked, this, [this] { triarMagatzem(origen_); });
    connect(botoDesti, &QPushButton::clicked, this, [this] { triarMagatzem(desti_); });
    connect(valorar, &QPushButton::clicked, this, [this] { Valorar(); });
    // clicked comes from the user's action only, unlike toggled, so showing the stored mark when
    // the header is loaded does not run canviEstat.
    connect(estat_, &QCheckBox::clicked, this, [this] { canviEstat(); });
    for (QLineEdit* magatzem : {origen_, desti_})
        platform::fieldcheck::onLeave(magatzem,
                                      [this, magatzem] { return deixarMagatzem(magatzem); });
    connect(data_, &QDateEdit::editingFinished, this, [this] { deixarData(); });
    NetejarAmbEscape(numeroAlbara_);
    OrdenarCapcalera({numeroAlbara_, data_, origen_, desti_});

    // Bound to the header row; the save writes those after the number that
    // the user changed since they were shown or saved, an empty warehouse as
    // Null.
    using L = LligamCapcalera;
    // The total is left out on purpose of this list's bindings: mostrarCapcalera formats it for
    // the box, and DesarCapcalera_AlbMag computes it from the lines.
    LligarCapcalera({{"TXT_EMPRESA_AAC", L::Mostrat},
                     {"TXT_NUMALB_AAC", L::Mostrat},
                     {"TXT_EMP_DESC_AAC", L::Desat},
                     {"TXT_ORI_AAC", L::DesatNul},
                     {"TXT_DEST_AAC", L::DesatNul},
                     {"TXT_OBSR_AAC", L::Desat},
                     {"CHK_ESTAT_AAC", L::Desat},
                     {"DT_DATA_AAC", L::Desat}});
}

void F_AlbMag::construirPanell() {
    auto* panell = new QGroupBox(this);
    panell->setObjectName(QStringLiteral("FR_NOVA"));
    Situar(panell, 120, 6240, 11415, 1080);
    NovaEtiqueta(panell, "L_ARTICLE_AL", "Article", 120, 180, 1800);
    NovaCaixa(panell, "TXT_ARTICLE_AL", 25, 120, 480, 1800);
    NouBotoSelector(panell, "B_ARTICLESM", 1950, 480);
    NovaEtiqueta(panell, "L_DESCRIPCIO_AL", "Descripció / Cost", 2460, 180, 3900);
    NovaCaixa(panell, "TXT_DESCRIPCIO_AL", 250, 2460, 480, 2940);
    Bloquejada(ADreta(NovaCaixa(panell, "TXT_COST_AL", 0, 5460, 480, 900)))->setEnabled(false);
    NovaEtiqueta(panell, "L_DTE_ART", "Dte Art (%)", 6420, 180, 960);
    Bloquejada(ADreta(NovaCaixa(panell, "TXT_DTE_ART", 0, 6420, 480, 960)))->setEnabled(false);
    NovaEtiqueta(panell, "L_DESCOMPTE_AL", "Descompte", 7440, 180, 960);
    ADreta(NovaCaixa(panell, "TXT_DESCOMPTE_AL", 0, 7440, 480, 960));
    // The margin's label and box take the same place as the discount's and stay hidden, so only
    // the discount is seen.
    NovaEtiqueta(panell, "L_PORC_MARGE_AL", "Marge", 7440, 180, 960)->hide();
    ADreta(NovaCaixa(panell, "TXT_PORC_MARGE_AL", 0, 7440, 480, 960))->hide();
    NovaEtiqueta(panell, "L_PVP_AL", "PVP Net / PVP Brut", 8460, 180, 1920);
    ADreta(NovaCaixa(panell, "TXT_PREU_UNITARI_AL", 0, 8460, 480, 960));
    ADreta(NovaCaixa(panell, "TXT_PVP_AL", 0, 9420, 480, 960));
    NovaEtiqueta(panell, "L_UNITATS_AL", "Unitats", 10440, 180, 900);
    ADreta(NovaCaixa(panell, "TXT_UNITATS_AL", 0, 10440, 480, 900));
    NovaCaixa(panell, "TXT_IVA_ART", 0, 0, 0, 0)->hide();
    // Comes after the panel's boxes are made. The suffix ties their names to the shared panel
    // code: caixaPanell("PVP") stands for TXT_PVP_AL, so a box added here has to keep the "_AL"
    // ending to be found that way.
    ConnectarPanell(panell, {.sufix = QStringLiteral("AL"), .unitatsAbansArticle = false});
    BuidarPanell();
}

void F_AlbMag::connectarPanell() {
    connect(findChild<QPushButton*>(QStringLiteral("B_ARTICLESM")), &QPushButton::clicked, this,
            [this] { ObrirArticles(); });
}

void F_AlbMag::Load() {
    CentrarFormulari(this);
    // The header comes first because a note that no longer exists must stop the load. RsAlbMagLin
    // is then still null, which DocumentCanviat tests before it rereads anything.
    const ConsultaSql capcalera = SqlCapcalera_AlbMag(numeroRecordat_, EmpresaActual);
    RsAlbMagCap = std::make_unique<platform::Recordset>(Connexio, capcalera.text, capcalera.valors);
    RsAlbMagCap->open();
    if (RsAlbMagCap->eof())
        throw platform::AppError(platform::err::RowChanged,
                                 QStringLiteral("Row cannot be located for updating. Some values "
                                                "may have been changed since it was last read."));
    mostrarCapcalera();
    // The note's lines, the grid bound to them (RedefinirDats_AlbMag).
    const ConsultaSql linies = SqlLinies_AlbMag(numeroRecordat_, EmpresaActual);
    RsAlbMagLin = std::make_unique<platform::Recordset>(Connexio, linies.text, linies.valors);
    RsAlbMagLin->open();
    VincularRecordset(RsAlbMagLin.get());
    G_AlbMagLin_Definicio();
    caixa("TXT_OBSR_AAC")->selectAll();
    aplicarPermisos();
    // Taken once the header is shown, as the state with which canviEstat compares the first click.
    estatRecordat_ = estat_->isChecked();
}

void F_AlbMag::mostrarCapcalera() {
    const platform::Recordset& rs = *RsAlbMagCap;
    MostrarCampsCapcalera(rs);
    // A Null total is turned into 0 first and shows as 0.00.
    caixa("TXT_IMPORT_AAC")
        ->setText(
            Format(ValorNoNul(rs.value(QStringLiteral("IMPORT_AAC")), 0.0).toDouble(), kMoneda));
}

void F_AlbMag::G_AlbMagLin_Definicio() {
    graella_->setRecordset(RsAlbMagLin.get());
    // The grid only shows the lines. A line typed, changed or removed in it directly would bypass
    // the rules that move the units, so lines come in through the panel and go out through
    // EsborrarLinia.
    graella_->setAllowAddNew(false);
    graella_->setAllowDelete(false);
    graella_->setAllowUpdate(false);
    Situar(graella_, 120, 2240, 11415, 3900);
    DefinirColumnes(graella_, kColumnesLinies);
    MostrarColumnes(graella_, kColumnesLinies);
    // Comes after the columns are defined, since their titles are set in Catalan there.
    Traduir_Objecte(kFinestra);
}

// With either end missing there is no place to take a line's units from or to put them into.
bool F_AlbMag::PartTriada() const {
    return !origen_->text().isEmpty() && !desti_->text().isEmpty();
}

// A warehouse picker gives the focus back to the box it wrote into.
// Back in the note, the picker it opened picks for it no more.
void F_AlbMag::DespresEnfocar() {
    if (selector_)
        selector_->TriarPer({});
    // The pointer is cleared as it is read, so only the first return of the focus after a picker
    // selects the box. Later returns find null and leave the focus where it is.
    if (QLineEdit* magatzem = std::exchange(triant_, nullptr)) {
        magatzem->selectAll();
        magatzem->setFocus();
    }
}

void F_AlbMag::aplicarPermisos() {
    // The permissions go first, so that mostrarPanell has the last word on the panel and can hide
    // it whatever they did to it.
    AplicarPermisos(kFinestra);
    mostrarPanell();
}

// No line goes into a note marked OK.
void F_AlbMag::mostrarPanell() {
    // Clearing the mark does not bring the panel back from here; canviEstat and deixarMagatzem
    // call show() themselves when their conditions hold.
    if (estat_->isChecked())
        nova_->hide();
    AmagarPanellSensePart();
}

void F_AlbMag::HabilitarControls() {
    const platform::Recordset& rs = *RsAlbMagCap;
    // The lines already stored have moved units between the two warehouses, so the ends of the
    // note and its date can change only while it has no lines, and only with permission "M". The
    // count uses the number and firm of the header row, not the text of the boxes.
    const bool senseLinies = !TeLinies_AlbMag(rs.value(QStringLiteral("NUMALB_AAC")).toInt(),
                                              rs.value(QStringLiteral("EMPRESA_AAC")).toString());
    const bool editable = senseLinies && Permis() == QLatin1String("M");
    for (const char* nom :
         {"TXT_NUMALB_AAC", "TXT_ORI_AAC", "B_ORI", "TXT_DEST_AAC", "B_DEST", "DT_DATA_AAC"})
        findChild<QWidget*>(QString::fromLatin1(nom))->setEnabled(editable);
    mostrarPanell();
}

// The total as the lines make it, where the header stores another.
void F_AlbMag::DesarCapcalera_AlbMag() {
    DesarCapcaleraDocument(
        {.numero = numeroRecordat_,
         .fila = RsAlbMagCap.get(),
         .propis =
             [this] {
                 const double import = TotalBrut_AlbMag(numeroRecordat_, EmpresaActual);
                 const QVariant desat = RsAlbMagCap->value(QStringLiteral("IMPORT_AAC"));
                 CanvisCapcalera canvis;
                 // The total joins the changes only when it differs: 120.5 stored and 120.5 summed
                 // adds nothing, while a Null is replaced even when the sum is 0.
                 if (desat.isNull() || desat.toDouble() != import)
                     canvis.append({QStringLiteral("IMPORT_AAC"), import, desat});
                 return canvis;
             },
         .despres =
             [this] {
                 // Rereading the header after a save keeps the later comparisons right: the total,
                 // the date in deixarData and the two warehouses that EsborrarLinia uses are all
                 // taken from this row.
                 if (Desada())
                     RsAlbMagCap->requery();
                 aplicarPermisos();
             }});
}

bool F_AlbMag::deixarMagatzem(QLineEdit* magatzem) {
    // An empty box may be left without a check or a save here. A named warehouse is checked before
    // the save, and a refused one returns false with nothing written.
    if (!magatzem->text().isEmpty()) {
        if (refusarMagatzem(magatzem))
            return false;
        AmbGestioError([this] { DesarCapcalera_AlbMag(); });
    }
    // show() comes before mostrarPanell, which can still hide the panel again.
    if (!origen_->text().isEmpty() && !desti_->text().isEmpty() && !estat_->isChecked() &&
        PotModificar())
        nova_->show();
    mostrarPanell();
    return true;
}

// A code no warehouse has, or the other end's warehouse, is refused with its
// box; so is any code while the check cannot be made (its failure shown).
bool F_AlbMag::refusarMagatzem(QLineEdit* magatzem) {
    const QLineEdit* altre = magatzem == origen_ ? desti_ : origen_;
    // Starts as refused, so this value stands when the check throws before it can set another.
    bool refusat = true;
    AmbGestioError([&] {
        const std::optional<QString> refus =
            MagatzemRefusat_AlbMag(magatzem->text(), altre->text());
        // The optional being filled is what refuses, not its text, so a refusal whose text is
        // empty still counts.
        refusat = refus.has_value();
        if (refus)
            platform::dialogs::show(*refus, QStringLiteral("Pelvanor"), platform::dialogs::Ok,
                                    platform::dialogs::Icon::Critical);
    });
    return refusat;
}

void F_AlbMag::deixarData() {
    // editingFinished also comes when the box is left unchanged, so both dates are compared as SQL
    // text and an equal one saves nothing. The pointer is null until Load has opened the header.
    if (RsAlbMagCap &&
        DataSQL(data_->date()) != RsAlbMagCap->value(QStringLiteral("DATA_AAC")).toString())
        AmbGestioError([this] { DesarCapcalera_AlbMag(); });
}

void F_AlbMag::triarMagatzem(QLineEdit* magatzem) {
    PunterEspera espera;
    // Remembered before the picker opens, so that DespresEnfocar knows which box gets the focus
    // back. The picker is then told to write into this box, until DespresEnfocar gives it an empty
    // target.
    triant_ = magatzem;
    AmbGestioError([this, magatzem] {
        selector_ = ObrirFormulari<F_MagatzemsM>();
        selector_->TriarPer(DestiCodi(this, magatzem));
    });
}

void F_AlbMag::canviEstat() {
    // estatRecordat_ holds the state last dealt with, so a click that ends in the same state has
    // nothing to do.
    if (estat_->isChecked() == estatRecordat_)
        return;
    AmbGestioError([this] {
        // The order counts: aplicarPermisos and HabilitarControls may hide the panel, so show()
        // comes after both, and only when the mark was cleared, both warehouses are named and the
        // note may be changed. The mark is not written here; it goes with the next header save.
        aplicarPermisos();
        estatRecordat_ = estat_->isChecked();
        HabilitarControls();
        if (!estatRecordat_ && !origen_->text().isEmpty() && !desti_->text().isEmpty() &&
            PotModificar())
            nova_->show();
    });
}

bool F_AlbMag::Unload() {
    // A window whose Load failed has no header to save.
    const int numero = numeroRecordat_;
    // The save works through the window, but the deletion of an empty note takes only a copy of
    // the number, so it does not depend on the window's members.
    return TancarDocument(
        [this] {
            if (RsAlbMagCap)
                DesarCapcalera_AlbMag();
        },
        [numero] { EsborrarBuitEnTancar_Document(TaulesAlbMag, numero, EmpresaActual); },
        QString::number(numero));
}

// The entry panel and the line commands.

void F_AlbMag::MostrarTotal_AlbMag() {
    // The lines are summed anew instead of adding to the figure shown, so the same call serves
    // after an insertion, a deletion or a failed write.
    caixa("TXT_IMPORT_AAC")
        ->setText(Format(
            TotalBrut_AlbMag(numeroAlbara_->text().toInt(), caixa("TXT_EMPRESA_AAC")->text()),
            kMoneda));
}

PercentatgesIva F_AlbMag::PercentatgesPanell() const {
    return PercentatgesLinia(ivaArticle()->text(), true, false);
}

// The panel's line and its units moved in one transaction, between two named
// warehouses only.
bool F_AlbMag::EscriureLinia() {
    // A line moves stock only between two named warehouses.
    if (origen_->text().isEmpty() || desti_->text().isEmpty())
        return true;
    // The result is true after a success and after an error that cannot be retried, and false only
    // for one that may be. On an error BuidarPanell is not reached, so this method leaves the
    // typed line in the panel.
    try {
        // An exception thrown before commit() leaves this block without committing, so neither the
        // line nor the move of its units stays.
        Transaccio transaccio;
        const PreusUnitaris preus = PreusNet_Linia(
            numeroPanell("PREU_UNITARI"), PercentatgesPreuats().iva, PercentatgesPreuats().re);
        // The prices are written back before AfegirLinia_AlbMag computes the line from the panel,
        // so the line uses the two-decimal figures the user sees: a net of 3.14159 is entered as
        // 3.14.
        caixaPanell("PREU_UNITARI")->setText(Format(preus.net, kMoneda));
        caixaPanell("PVP")->setText(Format(preus.pvp, kMoneda));
        AfegirLinia_AlbMag(numeroPanell("UNITATS"));
        transaccio.commit();
        // The grid is reread only once the line is committed, and moveLast goes to its last row.
        // HabilitarControls then finds that the note has lines and locks the warehouses and the
        // date.
        rellegirLinies();
        RsAlbMagLin->moveLast();
        HabilitarControls();
        BuidarPanell();
        DesbloquejarEntrada();
    } catch (const platform::AppError& error) {
        // The entry is unlocked on this path too, and before the error box opens.
        DesbloquejarEntrada();
        ::MostrarError(error, platform::dialogs::Icon::None);
        // AfegirLinia_AlbMag shows the total while the transaction is still open, so after a
        // failed commit the box could count a line that was undone; grid and total are therefore
        // read again.
        RedibuixarDespresError([this] {
            rellegirLinies();
            MostrarTotal_AlbMag();
        });
        return !error.mayRetry();
    }
    return true;
}

void F_AlbMag::AfegirLinia_AlbMag(double unitats) {
    try {
        const QString codi = article_->text();
        // The VAT percentage is read from the article's own data at this moment, as the third
        // value that LlegirIva_Codi gives. One that is not a number throws here, before any line
        // is written.
        const double iva = [&] {
            const std::optional<double> porc =
                platform::textToNumber(LlegirIva_Codi(LlegirArticle_Codi(codi).value(ArtIva))[2]);
            if (!porc)
                throw platform::AppError(platform::err::TypeMismatch,
                                         QStringLiteral("Type mismatch"));
            return *porc;
        }();
        // Only the VAT percentage varies here; the second one, re, is fixed at 0 for a transfer
        // note's line.
        const LiniaCalculada linia = LiniaPanell({iva, 0});
        ::AfegirLinia_AlbMag(numeroAlbara_->text().toInt(), caixa("TXT_EMPRESA_AAC")->text(),
                             {codi, caixaPanell("DESCRIPCIO")->text(), unitats, linia[linia::Pvp],
                              linia[linia::ImportBrut]},
                             origen_->text(), desti_->text());
        MostrarTotal_AlbMag();
    } catch (const platform::AppError& error) {
        // The error goes on to EscriureLinia, whose catch shows it and rereads the lines.
        RellancarError1010(error, TextError::ActualitzarMovimentsEs);
    }
}

void F_AlbMag::rellegirLinies() {
    RsAlbMagLin->requery();
}

void F_AlbMag::EsborrarLinia() {
    const platform::Recordset& rs = *RsAlbMagLin;
    // Reads the row the recordset stands on at the moment of the call, so nothing may move it
    // before the values are taken.
    const auto valor = [&rs](const char* camp) { return rs.value(QString::fromLatin1(camp)); };
    // A note marked OK refuses the deletion. The esborrar function refers to locals of this
    // method, so it must have run by the time EsborrarLiniaDocument returns.
    EsborrarLiniaDocument({.linies = RsAlbMagLin.get(),
                           .columnaLinia = QStringLiteral("LIN_AAL"),
                           .refusar = [this] { return estat_->isChecked(); },
                           .preguntar = PreguntarEsborrarLinia_AlbMag,
                           .esborrar =
                               [&](int linia) {
                                   // The warehouses come from the stored header row and not from
                                   // the boxes, so the units go back between the two ends that are
                                   // saved, whatever the boxes show at that moment.
                                   EsborrarLinia_AlbMag(
                                       valor("NUMALB_AAL").toInt(), valor("EMPRESA_AAL").toString(),
                                       linia, valor("ARTICLE_AAL").toString(),
                                       ValorNoNul(valor("UNITATS_AAL"), 0.0).toDouble(),
                                       RsAlbMagCap->value(QStringLiteral("ORI_AAC")).toString(),
                                       RsAlbMagCap->value(QStringLiteral("DEST_AAC")).toString());
                               },
                           .despres = [this] { MostrarTotal_AlbMag(); }});
}

void F_AlbMag::DocumentCanviat() {
    // A change can be announced before Load has opened the lines, or after it failed, when there
    // is nothing to reread.
    if (!RsAlbMagLin)
        return;
    AmbGestioError([this] {
        // Rereading would lose the user's place in the grid, so the position is kept first.
        // AnarAPosicio is given one less than the position read: 3 becomes 2.
        const int posicio = RsAlbMagLin->absolutePosition();
        rellegirLinies();
        AnarAPosicio(*RsAlbMagLin, posicio - 1);
        MostrarTotal_AlbMag();
        HabilitarControls();
    });
}

void F_AlbMag::ReferTotal() {
    MostrarTotal_AlbMag();
}

std::function<void()> F_AlbMag::Restauracio() {
    // The function returned keeps a pointer to the window and must not be called after it is gone.
    // It rereads the lines only, not the header or the total.
    return [this] { rellegirLinies(); };
}
