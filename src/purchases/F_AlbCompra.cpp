#include "purchases/F_AlbCompra.h"

#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/IvaEmpresa.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/CampsFitxa.h"
#include "core_ui/Disseny.h"
#include "core_ui/EntradaBloquejada.h"
#include "core_ui/FormulariLlista.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Permisos_Finestres.h"
#include "core_ui/TraduccioFinestres.h"
#include "partners/F_ProveidorsM.h"
#include "partners/rules/M_Proveidors.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/OptionalDateEdit.h"
#include "platform_ui/dialogs.h"
#include "platform_ui/fieldcheck.h"
#include "platform_ui/numberbox.h"
#include "purchases/ComboProveidors.h"
#include "purchases/F_Detall_LiniaC.h"
#include "purchases/ImpressioAlbCompra.h"
#include "purchases/rules/CalcularLiniaCompra.h"
#include "purchases/rules/M_AlbCompres.h"
#include "sales_lines/EsborrarDocument.h"
#include "sales_lines/rules/CalcularLinia.h"
#include "sales_lines/rules/IvaLinia.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Kind = platform::RecordsetModel::Kind;

struct Columna {
    const char* camp;
    const char* titol;
    int amplada;
    bool dreta;
    const char* format;
    bool visible;
};

// Read-only columns of a grid: field, caption, width, alignment, format and
// whether shown.
void DefinirColumnes(platform::DataGrid* graella, const QVector<Columna>& columnes) {
    QVector<platform::RecordsetModel::Column> definides;
    for (const Columna& c : columnes)
        definides.append(
            {.field = QString::fromLatin1(c.camp),
             .caption = QString::fromUtf8(c.titol),
             .kind = Kind::Text,
             .editable = false,
             .alignment = (c.dreta ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
             .maxLength = 0,
             .format = c.format ? QString::fromLatin1(c.format) : QString()});
    graella->setColumns(definides);
    for (int i = 0; i < columnes.size(); ++i) {
        graella->setColumnWidthTwips(i, columnes[i].amplada);
        graella->setColumnHidden(i, !columnes[i].visible);
    }
    graella->setAllowAddNew(false);
    graella->setAllowUpdate(false);
    graella->setAllowDelete(false);
}

const QVector<Columna>& ColumnesLinies() {
    static const QVector<Columna> columnes{
        {"NUMALB_ACL", "Albarà", 1000, true, nullptr, false},
        {"EMPRESA_ACL", "Empresa", 1000, true, nullptr, false},
        {"LIN_ACL", "Línia", 600, true, nullptr, true},
        {"ARTICLE_ACL", "Article", 2200, false, nullptr, true},
        {"DESCRIPCIO_ACL", "Descripció", 4400, false, nullptr, true},
        {"PREU_UNITARI_ACL", "Preu Unitari", 1000, true, "#,##0.00", false},
        {"COST_ACL", "Cost", 1200, true, "#,##0.000", true},
        {"UNITATS_ACL", "Unitats", 800, true, "#,##0.00", true},
        {"PORC_IVA_ACL", "IVA %", 1500, true, nullptr, false},
        {"PORC_RE_ACL", "RE %", 1500, true, nullptr, false},
        {"IMPORT_NET_ACL", "Import Net", 1200, true, "#,##0.00", true},
        {"DTE_ACL", "DTE", 800, true, "#,##0.00", false},
        {"PVP_ACL", "PVP", 1250, true, "#,##0.00", false},
        {"PORC_MARGE_ACL", "Marge (%)", 1000, true, "#,##0.00", false},
        {"MARGE_ACL", "Marge (€)", 1200, true, "#,##0.00", false},
        {"IMPORT_BRUT_ACL", "Import Brut", 1200, true, "#,##0.00", false}};
    return columnes;
}

// A box only the program fills.
QLineEdit* Groga(QLineEdit* caixa) {
    caixa->setReadOnly(true);
    caixa->setEnabled(false);
    caixa->setAlignment(Qt::AlignRight);
    FonsGroc(caixa);
    return caixa;
}

QLineEdit* CaixaGroga(QWidget* finestra, const char* nom, int maxim, int esquerra, int dalt,
                      int amplada) {
    QLineEdit* caixa = Groga(NovaCaixa(finestra, nom, maxim, esquerra, dalt, amplada));
    caixa->setAlignment(Qt::AlignLeft);
    return caixa;
}

QCheckBox* Casella(QWidget* finestra, const char* nom, int esquerra, int dalt) {
    auto* casella = new QCheckBox(finestra);
    casella->setObjectName(QString::fromLatin1(nom));
    Situar(casella, esquerra, dalt, 375, 255);
    return casella;
}

QPushButton* Boto(QWidget* finestra, const char* nom, const char* text, int esquerra, int dalt,
                  int amplada, int alcada) {
    auto* boto = new QPushButton(QString::fromUtf8(text), finestra);
    boto->setObjectName(QString::fromLatin1(nom));
    Situar(boto, esquerra, dalt, amplada, alcada);
    return boto;
}

// A price box's number; error 13 for a text that is none.
double Percentatge(const QString& text) {
    const std::optional<double> valor = platform::textToNumber(text);
    if (!valor)
        throw platform::AppError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    return *valor;
}

} // namespace

F_AlbCompra::F_AlbCompra(const QString& numero, Obertura obertura, QWidget* parent)
    : FinestraDocumentBase(TipusAlbCompra, obertura, parent), numAlbAnterior_(numero) {
    setWindowTitle(QStringLiteral("Albarà de Compra"));
    setFixedSize(Pixels(11820), Pixels(7500));
    EtiquetaCaixa(this, "L_EMPRESA_ACC", "Empresa", 120, 120, 1335)->setEnabled(false);
    empresa_ = CaixaGroga(this, "TXT_EMPRESA_ACC", 10, 1680, 120, 1335);
    nomEmpresa_ = CaixaGroga(this, "TXT_EMP_DESC_ACC", 50, 3120, 120, 5655);
    QPushButton* valorat = Boto(this, "B_PRINT_VALORAT", "Valorat", 9480, 120, 975, 855);
    BotoSortir(10680, 120);
    EtiquetaCaixa(this, "L_NUMALB_ACC", "Albarà", 0, 480, 1455);
    numero_ = NovaCaixa(this, "TXT_NUMALB_ACC", 0, 1680, 480, 1335);
    numero_->setAlignment(Qt::AlignRight);
    EtiquetaCaixa(this, "L_DATA_ACC", "Data", 3120, 480, 855);
    data_ = platform::newDateEdit(this);
    data_->setObjectName(QStringLiteral("DT_DATA_ACC"));
    Situar(data_, 4200, 480, 1575, 315);
    EtiquetaCaixa(this, "L_IVA_ACC", "IVA", 5880, 480, 615);
    iva_ = Casella(this, "CHK_IVA_ACC", 6720, 480);
    EtiquetaCaixa(this, "L_RE_ACC", "R.E.", 7200, 480, 615);
    re_ = Casella(this, "CHK_RE_ACC", 8040, 480);
    EtiquetaCaixa(this, "L_PROVEIDOR_ACC", "Proveïdor", 0, 840, 1455);
    nifProveidor_ = CaixaGroga(this, "TXT_PROVEIDOR_ACC", 10, 1680, 840, 1335);
    nifProveidor_->setAlignment(Qt::AlignRight);
    proveidor_ = new platform::DataCombo(this);
    proveidor_->setObjectName(QStringLiteral("CMB_PROVEIDOR_ACC"));
    Situar(proveidor_, 3120, 840, 5655, 315);
    QPushButton* triar = NouBotoSelector(this, "B_PROVEIDOR", 8880, 870);
    triar->setToolTip(QStringLiteral("Seleccionar proveïdor"));
    QPushButton* esborrar = Boto(this, "B_EsborrarLinia", "Eliminar", 10680, 1080, 975, 855);
    EtiquetaCaixa(this, "L_OBSR_ACC", "Observacions", 0, 1200, 1455);
    observacions_ = NovaCaixa(this, "TXT_OBSR_ACC", 100, 1680, 1200, 7095);
    CrearOpcionsLinies({.marc = {240, 1560, 2535, 615},
                        .nova = {60, 180, 1380, 315},
                        .totals = {1500, 180, 975, 315}});
    // Wider to the left than drawn, so that "Importe Bruto" in bold fits; it
    // ends where the design ends it.
    QLabel* etiquetaImport = EtiquetaCaixa(this, "L_IMPORT_ACC", "Import Brut", 2910, 1800, 1425);
    QFont negreta = etiquetaImport->font();
    negreta.setBold(true);
    etiquetaImport->setFont(negreta);
    import_ = CaixaGroga(this, "TXT_IMPORT_ACC", 0, 4560, 1800, 1335);
    platform::notation::holdsNumber(import_);
    import_->setAlignment(Qt::AlignRight);
    QPushButton* valorar =
        NouBotoImatge(this, "B_VALORAR", QStyle::SP_BrowserReload, 6000, 1800, 255, 315);
    EtiquetaCaixa(this, "L_ESTAT_ACC", "OK?", 8400, 1800, 615);
    estat_ = Casella(this, "CHK_ESTAT_ACC", 9120, 1800);
    graellaLinies_ = new platform::DataGrid(this);
    graellaLinies_->setObjectName(QStringLiteral("G_AlbCompraLin"));
    Situar(graellaLinies_, 240, 2240, 11415, 3900);
    CrearGraellaPeu("G_AlbCompraPeu", TaulesAlbCompra);
    // The lines grid has its columns from the start: the window's texts name
    // the columns of each grid whenever either grid is bound.
    DefinirColumnes(graellaLinies_, ColumnesLinies());
    CrearNovaLinia();
    // The header's boxes bound to the header row; the save writes those the
    // user changed since they were shown or saved.
    using L = LligamCapcalera;
    LligarCapcalera({{"TXT_EMPRESA_ACC", L::Mostrat},
                     {"TXT_NUMALB_ACC", L::Mostrat},
                     {"TXT_PROVEIDOR_ACC", L::Mostrat},
                     {"TXT_EMP_DESC_ACC", L::DesatNul},
                     {"TXT_OBSR_ACC", L::DesatNul},
                     {"DT_DATA_ACC", L::Desat},
                     {"CHK_IVA_ACC", L::Desat},
                     {"CHK_RE_ACC", L::Desat},
                     {"CHK_ESTAT_ACC", L::Desat}});

    platform::fieldcheck::onLeave(numero_, [this] { return CanviarNumero(); });
    AlDeixar(proveidor_, [this] { DeixarProveidor(); });
    AlDeixar(data_, [this] { DeixarData(); });
    AlDeixar(estat_, [this] {
        DesarCapcalera_AlbCompra();
        HabilitarControls();
    });
    connect(estat_, &QCheckBox::clicked, this,
            [this] { AmbGestioError([this] { ClickEstat(); }); });
    connect(triar, &QPushButton::clicked, this, [this] { ObrirProveidors(); });
    connect(valorar, &QPushButton::clicked, this, [this] { Valorar(); });
    connect(valorat, &QPushButton::clicked, this, [this] { ImprimirValorat(); });
    connect(esborrar, &QPushButton::clicked, this, [this] { EsborrarLinia(); });
    connect(graellaLinies_, &QAbstractItemView::doubleClicked, this,
            [this] { AmbGestioError([this] { ObrirDetallLinia(); }); });
    IntroComTab_Formulari(this);
}

F_AlbCompra::~F_AlbCompra() {
    graellaLinies_->setRecordset(nullptr);
    graellaPeu_->setRecordset(nullptr);
}

void F_AlbCompra::Load() {
    CentrarFormulari(this);
    ObrirCapcalera();
    MostrarCapcalera();
    observacions_->selectAll();
    LligarComboProveidors(proveidor_, 100, 6);
    MostrarCapcalera();
    RedefinirDats_AlbCompra();
    graellaPeu_->hide();
    estatAnterior_ = estat_->isChecked();
    numAlbAnterior_ = numero_->text();
    AplicarDrets();
}

// The header row of the number held, read only: the header save is a rule's.
void F_AlbCompra::ObrirCapcalera() {
    capcalera_ = ObrirConsulta(SqlCapcalera_AlbCompra(numAlbAnterior_, EmpresaActual));
}

bool F_AlbCompra::TeCapcalera() const {
    return capcalera_ && capcalera_->isOpen() && !capcalera_->bof() && !capcalera_->eof();
}

void F_AlbCompra::MostrarCapcalera() {
    if (!TeCapcalera())
        return;
    const platform::Recordset& fila = *capcalera_;
    MostrarCampsCapcalera(fila);
    import_->setText(platform::format(fila.value(QStringLiteral("IMPORT_ACC")), "#,##0.00"));
    dataMostrada_ =
        QDate::fromString(fila.value(QStringLiteral("DATA_ACC")).toString().left(10), Qt::ISODate);
    proveidor_->setBoundValue(fila.value(QStringLiteral("PROVEIDOR_ACC")));
    proveidor_->setEditText(fila.value(QStringLiteral("PROVEIDOR_DESC_ACC")).toString());
}

// While the user may modify the note (the rule asks again): the supplier
// only with a name in the combo, where it differs from the stored one.
void F_AlbCompra::DesarCapcalera_AlbCompra() {
    if (!PotModificar() || !TeCapcalera())
        return;
    DesarCapcaleraDocument(
        {.numero = numAlbAnterior_,
         .fila = capcalera_.get(),
         .propis =
             [this] {
                 const bool ambProveidor = !proveidor_->currentText().isEmpty();
                 const QString nif = nifProveidor_->text();
                 const std::pair<QString, QVariant> proveidor[] = {
                     {QStringLiteral("PROVEIDOR_ACC"),
                      ambProveidor && !nif.isEmpty() ? QVariant(nif) : QVariant()},
                     {QStringLiteral("PROVEIDOR_DESC_ACC"),
                      ambProveidor ? QVariant(proveidor_->currentText()) : QVariant()}};
                 CanvisCapcalera canvis;
                 for (const auto& [columna, valor] : proveidor) {
                     const QVariant llegit = capcalera_->value(columna);
                     if (llegit.isNull() != valor.isNull() || llegit.toString() != valor.toString())
                         canvis.append({columna, valor, llegit});
                 }
                 return canvis;
             },
         .despres =
             [this] {
                 if (Desada())
                     capcalera_->requery();
                 AplicarDrets();
             }});
}

void F_AlbCompra::G_AlbCompraLin_Definicio() {
    graellaLinies_->setRecordset(linies_.get());
    DefinirColumnes(graellaLinies_, ColumnesLinies());
    Traduir_Objecte(QStringLiteral("F_ALBCOMPRA"));
}

void F_AlbCompra::RedefinirDats_AlbCompra() {
    graellaLinies_->setRecordset(nullptr);
    graellaPeu_->setRecordset(nullptr);
    linies_ = ObrirConsulta(SqlLinies_AlbCompra(numAlbAnterior_, EmpresaActual));
    G_AlbCompraLin_Definicio();
    ObrirPeu(SqlPeu_AlbCompra(numAlbAnterior_, EmpresaActual));
}

void F_AlbCompra::AplicarDrets() {
    AplicarPermisos(QStringLiteral("F_ALBCOMPRA"));
    // The rights enable the header by the right alone; a note with lines
    // keeps its number, date, supplier and VAT boxes all the same.
    HabilitarControls();
}

void F_AlbCompra::HabilitarControls() {
    bool teLinies = true;
    if (TeCapcalera())
        teLinies = TeLinies_AlbCompra(capcalera_->value(QStringLiteral("NUMALB_ACC")).toString(),
                                      capcalera_->value(QStringLiteral("EMPRESA_ACC")).toString());
    const bool editable = !teLinies && Permis() == QLatin1String("M");
    ::HabilitarControls(this,
                        {"TXT_NUMALB_ACC", "CMB_PROVEIDOR_ACC", "B_PROVEIDOR", "CHK_IVA_ACC",
                         "CHK_RE_ACC", "DT_DATA_ACC"},
                        editable);
    if (estat_->isChecked())
        nova_->hide();
    AmagarPanellSensePart();
}

// After the header's boxes (OrdenarCapcalera) its state; the panel's path:
// article, description, cost, units.
void F_AlbCompra::OrdenarTabs() {
    setTabOrder(observacions_, estat_);
    setTabOrder(article_, caixaPanell("DESCRIPCIO"));
    setTabOrder(caixaPanell("DESCRIPCIO"), caixaPanell("COST"));
    setTabOrder(caixaPanell("COST"), unitatsPanell());
}

bool F_AlbCompra::PartTriada() const {
    return !nifProveidor_->text().isEmpty();
}

// A blank number is refused like a number taken.
bool F_AlbCompra::CanviarNumero() {
    const QString text = numero_->text();
    if (text == numAlbAnterior_)
        return true;
    return CanviarNumeroDocument({.caixa = numero_,
                                  .anterior = numAlbAnterior_,
                                  .nou = text,
                                  .ocupat =
                                      [this, &text] {
                                          return text.trimmed().isEmpty() ||
                                                 Existeix_AlbCompra(text, empresa_->text());
                                      },
                                  .desar = [this] { DesarCapcalera_AlbCompra(); },
                                  .acceptat =
                                      [this, &text] {
                                          numAlbAnterior_ = text;
                                          AmbGestioError([this] {
                                              ObrirCapcalera();
                                              RedefinirDats_AlbCompra();
                                              AplicarDrets();
                                          });
                                      }});
}

void F_AlbCompra::DeixarProveidor() {
    proveidor_->hidePopup();
    QString nif;
    if (!proveidor_->currentText().isEmpty()) {
        nif = proveidor_->boundValue().toString();
        proveidor_->setBoundValue(proveidor_->boundValue());
    }
    nifProveidor_->setText(nif);
    const bool ambIva = AplicaIVA_Proveidor(nif) == 1;
    iva_->setChecked(ambIva && AplicaIVA_Empresa(empresa_->text()) == 1);
    re_->setChecked(ambIva && AplicaRE_Empresa(empresa_->text()) == 1);
    DesarCapcalera_AlbCompra();
}

void F_AlbCompra::DeixarData() {
    if (data_->date() == dataMostrada_)
        return;
    DesarCapcalera_AlbCompra();
    dataMostrada_ = data_->date();
}

void F_AlbCompra::ClickEstat() {
    if (!estat_->isChecked() && !estatAnterior_)
        return;
    AplicarPermisos(QStringLiteral("F_ALBCOMPRA"));
    estatAnterior_ = estat_->isChecked();
    HabilitarControls();
}

bool F_AlbCompra::SenseNovaLinia() const {
    return estat_->isChecked();
}

bool F_AlbCompra::PotAfegirLinies() const {
    return Permis() == QLatin1String("M") && !nifProveidor_->text().isEmpty();
}

void F_AlbCompra::ObrirProveidors() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AmbGestioError([this] {
        ObrirFormulari<F_ProveidorsM>()->TriarPer(DestiSeleccio<ProveidorTriat>(
            this, [this](const ProveidorTriat& triat) { PrendreProveidor(triat); }));
    });
    PunterNormal();
}

// The supplier picked in the supplier list, set in the combo by its tax
// number (two suppliers may share a name), then the number box left by Tab.
void F_AlbCompra::PrendreProveidor(const ProveidorTriat& triat) {
    // A supplier created meanwhile is in the combo's list.
    if (RsComboProveidors && RsComboProveidors->isOpen())
        RsComboProveidors->requery();
    QCoreApplication::processEvents();
    proveidor_->setBoundValue(triat.nif);
    numero_->setFocus();
    PremerTab();
}

bool F_AlbCompra::Unload() {
    // A number typed but never accepted is dropped: the window holds the lock
    // of the number it last accepted.
    numero_->setText(numAlbAnterior_);
    return TancarDocument(
        [this] { DesarCapcalera_AlbCompra(); },
        [this] { EsborrarBuitEnTancar_Document(TaulesAlbCompra, numAlbAnterior_, EmpresaActual); },
        numAlbAnterior_);
}

QString F_AlbCompra::empresaAlbCompra() const {
    return empresa_->text();
}

bool F_AlbCompra::ivaAlbCompra() const {
    return iva_->isChecked();
}

bool F_AlbCompra::recarrecAlbCompra() const {
    return re_->isChecked();
}

void F_AlbCompra::MostrarImport(double total) {
    // In the box's own format, so the total reads as the stored one does.
    import_->setText(platform::format(total, QStringLiteral("#,##0.00")));
    // The footer rebuild has stored it in the header already.
    if (TeCapcalera())
        capcalera_->setStoredValue(QStringLiteral("IMPORT_ACC"), total);
}

void F_AlbCompra::MostrarDesat() {
    AmbGestioError([this] { LlegirDesat(); });
}

void F_AlbCompra::LlegirDesat() {
    RellegirAPosicio(*linies_);
    rsPeu_->requery();
    MostrarImport(TotalBrut_AlbCompra(numAlbAnterior_, empresa_->text()));
}

void F_AlbCompra::DocumentCanviat() {
    if (!TeCapcalera() || !linies_)
        return;
    AmbGestioError([this] {
        LlegirDesat();
        HabilitarControls();
    });
}

void F_AlbCompra::ReferTotal() {
    RecalcularPeu_AlbCompra(numAlbAnterior_, empresa_->text());
}

std::function<void()> F_AlbCompra::Restauracio() {
    return [this] { MostrarDesat(); };
}

void F_AlbCompra::ObrirDetallLinia() {
    if (linies_->recordCount() == 0)
        return;
    PunterEspera espera;
    for (QWidget* carregat : FormularisCarregats())
        if (qobject_cast<F_Detall_LiniaC*>(carregat))
            return;
    ObrirFormulari<F_Detall_LiniaC>(this);
}

void F_AlbCompra::ImprimirValorat() {
    PunterEspera espera;
    AmbGestioError([this] { DesarCapcalera_AlbCompra(); });
    AmbGestioError([this] { OmplirImpressio_AlbCompra(numero_->text(), empresa_->text()); });
    AmbGestioError([this] { Imprimir_AlbCompra(numero_->text(), empresa_->text(), rsPeu_.get()); });
}

void F_AlbCompra::CrearNovaLinia() {
    auto* panell = new QGroupBox(this);
    panell->setObjectName(QStringLiteral("FR_NOVA"));
    Situar(panell, 120, 6240, 11535, 1200);
    QPushButton* articles = NouBotoSelector(panell, "B_ARTICLESM", 120, 120);
    articles->setToolTip(QStringLiteral("Articles"));
    articles->setFocusPolicy(Qt::ClickFocus);
    NovaEtiqueta(panell, "L_ARTICLE_ACL", "Article", 540, 150, 1380);
    NovaCaixa(panell, "TXT_ARTICLE_ACL", 25, 120, 420, 1800);
    NovaEtiqueta(panell, "L_DESCRIPCIO_ACL", "Descripció / Cost", 2040, 150, 3900);
    NovaCaixa(panell, "TXT_DESCRIPCIO_ACL", 250, 2040, 420, 3900);
    QLineEdit* cost = NovaCaixa(panell, "TXT_COST_ACL", 0, 2040, 780, 1200);
    NovaEtiqueta(panell, "L_DTE_ART", "Dte Art (%)", 6060, 150, 1170);
    Groga(NovaCaixa(panell, "TXT_DTE_ART", 0, 6060, 420, 1080));
    NovaEtiqueta(panell, "L_DESCOMPTE_ACL", "Descompte", 7260, 150, 1080);
    Groga(NovaCaixa(panell, "TXT_DESCOMPTE_ACL", 0, 7260, 420, 1080));
    NovaEtiqueta(panell, "L_PORC_MARGE_ACL", "Marge", 7260, 150, 1080)->hide();
    NovaCaixa(panell, "TXT_PORC_MARGE_ACL", 0, 7260, 780, 1080)->hide();
    NovaEtiqueta(panell, "L_PVP_ACL", "PVP Net / PVP Brut", 8460, 150, 1710);
    Groga(NovaCaixa(panell, "TXT_PREU_UNITARI_ACL", 0, 8460, 420, 1200));
    Groga(NovaCaixa(panell, "TXT_PVP_ACL", 0, 8460, 780, 1200));
    NovaEtiqueta(panell, "L_UNITATS_ACL", "Unitats", 10200, 150, 1080);
    QLineEdit* unitats = NovaCaixa(panell, "TXT_UNITATS_ACL", 0, 10200, 420, 1080);
    NovaCaixa(panell, "TXT_IVA_ART", 0, 0, 0, 0)->hide();
    for (QLineEdit* numeric : {cost, unitats})
        numeric->setAlignment(Qt::AlignRight);
    // The line is priced from the article's cost: leaving the cost ends with
    // the DTE_ACL pricing.
    ConnectarPanell(panell, {.sufix = QStringLiteral("ACL"),
                             .unitatsAbansArticle = false,
                             .calcular = CalcularLinia_AlbCompra,
                             .sufixCalcul = "ACL",
                             .formatCost = "#,##0.000",
                             .costPreuaDescompte = true,
                             .ivaInexistentRefusat = true});
    BuidarPanell();
    connect(articles, &QPushButton::clicked, this, [this] { ObrirArticles(); });
    NetejarAmbEscape(numero_);
    OrdenarCapcalera({numero_, data_, proveidor_, observacions_});
}

PercentatgesIva F_AlbCompra::PercentatgesPanell() const {
    return PercentatgesLinia(ivaArticle()->text(), iva_->isChecked(), re_->isChecked());
}

// The line written in one transaction; after a failure nothing of it stays
// and the window shows what is stored.
bool F_AlbCompra::EscriureLinia() {
    try {
        Transaccio transaccio;
        CalcularPVP_AlbCompra(PercentatgesPreuats().iva, PercentatgesPreuats().re);
        AfegirLinia_AlbCompra();
        transaccio.commit();
    } catch (const platform::AppError& error) {
        DesbloquejarEntrada();
        ::MostrarError(error, platform::dialogs::Icon::None);
        RedibuixarDespresError([this] { LlegirDesat(); });
        return !error.mayRetry();
    }
    DesbloquejarEntrada();
    // The commit's notice has shown the line: it becomes the current one.
    AmbGestioError([this] { linies_->moveLast(); });
    return true;
}

void F_AlbCompra::CalcularPVP_AlbCompra(double porcIva, double porcRe) {
    const PreusUnitaris preus =
        PreusNet_Linia(Percentatge(caixaPanell("PREU_UNITARI")->text()), porcIva, porcRe);
    caixaPanell("PVP")->setText(platform::numberToText(preus.pvp));
    caixaPanell("PREU_UNITARI")->setText(platform::numberToText(preus.net));
}

void F_AlbCompra::AfegirLinia_AlbCompra() {
    AmbError1010(TextError::ActualitzarMovimentsEs, [this] {
        LiniaAlbCompra l;
        l.article = article_->text();
        l.descripcio = caixaPanell("DESCRIPCIO")->text();
        l.cost = numeroPanell("COST");
        l.unitats = numeroPanell("UNITATS");
        const PercentatgesIva percentatges = PercentatgesPanell();
        l.porcIva = percentatges.iva;
        l.porcRe = percentatges.re;
        l.preus = LiniaPanell(percentatges);
        EscriureLinia_AlbCompra(numAlbAnterior_, empresa_->text(), l);
    });
}

void F_AlbCompra::EsborrarLinia() {
    const platform::Recordset& rs = *linies_;
    const auto valor = [&rs](const char* camp) { return rs.value(QString::fromLatin1(camp)); };
    EsborrarLiniaDocument(
        {.linies = linies_.get(),
         .columnaLinia = QStringLiteral("LIN_ACL"),
         .refusar = [this] { return estat_->isChecked(); },
         .preguntar = PreguntarEsborrarLinia_Document,
         .esborrar =
             [&](int linia) {
                 EsborrarLinia_AlbCompra(valor("NUMALB_ACL").toString(),
                                         valor("EMPRESA_ACL").toString(), linia,
                                         valor("ARTICLE_ACL").toString(),
                                         ValorNoNul(valor("UNITATS_ACL"), 0.0).toDouble());
             },
         // A VAT % no line has any more loses its row.
         .dinsTransaccio =
             [this] {
                 EsborrarPeu_Document(TaulesAlbCompra, numAlbAnterior_, empresa_->text());
                 RecalcularPeu_AlbCompra(numAlbAnterior_, empresa_->text());
             }});
}
