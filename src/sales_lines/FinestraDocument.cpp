#include "sales_lines/FinestraDocument.h"

#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/CampsFitxa.h"
#include "core_ui/ComboClients.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Permisos_Finestres.h"
#include "core_ui/TraduccioFinestres.h"
#include "partners/F_Client.h"
#include "partners/F_ClientsM.h"
#include "payments/F_PagDoc.h"
#include "payments/rules/M_Pagaments.h"
#include "payments/rules/PortadorPagaments.h"
#include "platform/db.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/OptionalDateEdit.h"
#include "platform_ui/dialogs.h"
#include "platform_ui/fieldcheck.h"
#include "platform_ui/numberbox.h"
#include "sales_lines/rules/IvaLinia.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>

namespace dialogs = platform::dialogs;
using platform::AppError;

namespace {

constexpr const char* kFormatImport = "#,##0.00";

QLabel* Etiqueta(QWidget* pare, const QString& nom, const char* text, int esquerra, int dalt,
                 int amplada) {
    return EtiquetaCaixa(pare, nom.toLatin1().constData(), text, esquerra, dalt, amplada);
}

QLineEdit* Caixa(QWidget* pare, const QString& nom, int maxim, int esquerra, int dalt,
                 int amplada) {
    return NovaCaixa(pare, nom.toLatin1().constData(), maxim, esquerra, dalt, amplada);
}

// A box the user only reads: disabled, read-only, light yellow.
QLineEdit* CaixaGroga(QWidget* pare, const QString& nom, int maxim, int esquerra, int dalt,
                      int amplada) {
    QLineEdit* caixa = Caixa(pare, nom, maxim, esquerra, dalt, amplada);
    caixa->setReadOnly(true);
    caixa->setEnabled(false);
    FonsGroc(caixa);
    return caixa;
}

QPushButton* Boto(QWidget* pare, const char* nom, const char* text, int esquerra, int dalt,
                  int amplada, int alcada) {
    auto* boto = new QPushButton(QString::fromUtf8(text), pare);
    boto->setObjectName(QString::fromLatin1(nom));
    Situar(boto, esquerra, dalt, amplada, alcada);
    return boto;
}

QCheckBox* Casella(QWidget* pare, const QString& nom, int esquerra, int dalt) {
    auto* casella = new QCheckBox(pare);
    casella->setObjectName(nom);
    Situar(casella, esquerra, dalt, 375, 255);
    return casella;
}

// A whole number as the number box holds it ("0042" is 42); error 13 for any
// other text.
int NumeroDeText(const QString& text) {
    bool ok = false;
    const int numero = text.trimmed().toInt(&ok);
    if (!ok)
        throw AppError(platform::err::TypeMismatch, QStringLiteral("Type mismatch"));
    return numero;
}

OrdreEditorLinia& EditorRegistrat() {
    static OrdreEditorLinia editor;
    return editor;
}

OrdreMoureLinia& MoureRegistrat() {
    static OrdreMoureLinia moure;
    return moure;
}

} // namespace

FinestraDocument::FinestraDocument(DefinicioDocument definicio, int numero, Obertura obertura,
                                   QWidget* parent)
    : FinestraDocumentBase(definicio.taules->tipus, obertura, parent),
      definicio_(std::move(definicio)), numeroDesat_(numero) {
    setWindowTitle(QString::fromUtf8(definicio_.titol));
    // The entry panel and the footer end 120 twips above the bottom edge.
    setFixedSize(Pixels(11775), Pixels(7560));
    crearCapcalera();
    crearBotons();
    crearGraelles();
    crearPanell();
    IntroComTab_Formulari(this);
    // The window sees Escape before its controls.
    qApp->installEventFilter(this);
}

FinestraDocument::~FinestraDocument() {
    qApp->removeEventFilter(this);
    graellaLin_->setRecordset(nullptr);
    graellaPeu_->setRecordset(nullptr);
}

QString FinestraDocument::nomCap(const char* prefix, const char* arrel) const {
    return QString::fromLatin1(prefix) + definicio_.taules->cap(arrel);
}

QString FinestraDocument::nomLin(const char* prefix, const char* arrel) const {
    return QString::fromLatin1(prefix) + definicio_.taules->lin(arrel);
}

void FinestraDocument::Lligar(const char* prefix, const char* arrel, LligamCapcalera lligam) {
    LligarCapcalera(nomCap(prefix, arrel), lligam);
}

QString FinestraDocument::nomMajuscules() const {
    return objectName().toUpper();
}

void FinestraDocument::crearCapcalera() {
    Etiqueta(this, nomCap("L_", "EMPRESA"), "Empresa", 120, 120, 1335)->setEnabled(false);
    empresa_ = CaixaGroga(this, nomCap("TXT_", "EMPRESA"), 0, 1680, 120, 1335);
    CaixaGroga(this, nomCap("TXT_", "EMP_DESC"), 50, 3120, 120, 5655);

    Etiqueta(this, nomCap("L_", "NUMALB"), definicio_.titol, 0, 480, 1455);
    numero_ = Caixa(this, nomCap("TXT_", "NUMALB"), 0, 1680, 480, 1335);
    numero_->setAlignment(Qt::AlignRight);
    numero_->setReadOnly(true);
    Etiqueta(this, nomCap("L_", "DATA"), "Data", 3120, 480, 855);
    data_ = platform::newDateEdit(this);
    data_->setObjectName(nomCap("DT_", "DATA"));
    Situar(data_, 4200, 480, 1575, 315);
    Etiqueta(this, nomCap("L_", "IVA"), "IVA", 5880, 480, 615);
    iva_ = Casella(this, nomCap("CHK_", "IVA"), 6720, 480);
    iva_->setEnabled(false);
    Etiqueta(this, nomCap("L_", "RE"), "R.E.", 7200, 480, 615);
    recarrec_ = Casella(this, nomCap("CHK_", "RE"), 8040, 480);
    recarrec_->setEnabled(false);

    Etiqueta(this, nomCap("L_", "CLIENT"), "Client", 0, 840, 1455);
    client_ = CaixaGroga(this, nomCap("TXT_", "CLIENT"), 0, 1680, 840, 1335);
    client_->setAlignment(Qt::AlignRight);
    combo_ = new platform::DataCombo(this);
    combo_->setObjectName(nomCap("CMB_", "CLIENT_DESC"));
    Situar(combo_, 3120, 840, 5655, 315);
    QPushButton* clients = Boto(this, "B_CLIENT", "...", 8880, 870, 375, 255);
    clients->setToolTip(QStringLiteral("Clients"));
    QFont negreta = clients->font();
    negreta.setBold(true);
    negreta.setPointSizeF(9.75);
    clients->setFont(negreta);

    Etiqueta(this, nomCap("L_", "OBSR"), "Observacions", 0, 1200, 1455);
    observacions_ = Caixa(this, nomCap("TXT_", "OBSR"), 100, 1680, 1200, 7095);

    QLabel* etiquetaImport =
        Etiqueta(this, nomCap("L_", "IMPORT"), "Import Brut", 4080, 1800, 1455);
    QFont negretaImport = etiquetaImport->font();
    negretaImport.setBold(true);
    etiquetaImport->setFont(negretaImport);
    import_ = CaixaGroga(this, nomCap("TXT_", "IMPORT"), 0, 5760, 1800, 1335);
    platform::notation::holdsNumber(import_);
    import_->setAlignment(Qt::AlignRight);
    if (Taules().teEstat) {
        Etiqueta(this, nomCap("L_", "ESTAT"), "OK?", 7560, 1800, 735);
        estat_ = Casella(this, nomCap("CHK_", "ESTAT"), 8400, 1800);
    }

    // Bound to the header row; the save writes those it stores where the
    // user changed them since they were shown or saved.
    for (const char* arrel : {"EMPRESA", "NUMALB", "CLIENT"})
        Lligar("TXT_", arrel, LligamCapcalera::Mostrat);
    for (const char* arrel : {"EMP_DESC", "OBSR"})
        Lligar("TXT_", arrel, LligamCapcalera::Desat);
    Lligar("DT_", "DATA", LligamCapcalera::Desat);
    if (estat_)
        Lligar("CHK_", "ESTAT", LligamCapcalera::Desat);
    for (const char* arrel : {"RE", "IVA"})
        Lligar("CHK_", arrel, LligamCapcalera::Desat);
    if (definicio_.sensePagaments) {
        pagament_ = Casella(this, nomCap("CHK_", "PAGAMENT"), 9000, 120);
        pagament_->setEnabled(false);
        pagament_->hide();
        Lligar("CHK_", "PAGAMENT", LligamCapcalera::Regla);
    }

    platform::fieldcheck::onLeave(numero_, [this] { return CanviarNumero(); });
    platform::fieldcheck::onLeave(combo_, [this] {
        DeixarClient();
        return true;
    });
    connect(clients, &QPushButton::clicked, this, &FinestraDocument::ObrirClients);
    OrdenarCapcalera({numero_, data_, combo_, observacions_});
    data_->installEventFilter(this);
    if (estat_)
        connect(estat_, &QCheckBox::toggled, this,
                [this] { AmbGestioError([this] { ClicEstat(); }); });
}

void FinestraDocument::crearBotons() {
    Boto(this, "B_PRINT_VALORAT", "Valorat", 9480, 120, 975, 855);
    sortir_ = Boto(this, "B_Exit", "Sortir", 10680, 120, 975, 855);
    Boto(this, "B_PRINT_NO_VALORAT", "No Valorat", 9480, 1080, 975, 855);
    esborrarLinia_ = Boto(this, "B_EsborrarLinia", "Eliminar", 10680, 1080, 975, 855);
    NouBotoImatge(this, "B_EMAIL", QStyle::SP_DialogSaveButton, 8880, 1200, 375, 325)
        ->setToolTip(QStringLiteral("Email"));
    valorar_ = NouBotoImatge(this, "B_VALORAR", QStyle::SP_BrowserReload, 7200, 1800, 255, 315);
    amunt_ = NouBotoImatge(this, "B_AMUNT", QStyle::SP_ArrowUp, 0, 3000, 255, 375);
    avall_ = NouBotoImatge(this, "B_AVALL", QStyle::SP_ArrowDown, 0, 3480, 255, 315);

    CrearOpcionsLinies({.marc = {240, 1560, 3735, 615},
                        .nova = {120, 240, 1575, 255},
                        .totals = {2040, 240, 1575, 255}});

    if (definicio_.sensePagaments) {
        pagaments_ =
            NouBotoImatge(this, "B_Pagaments", QStyle::SP_DialogYesButton, 2880, 1800, 300, 300);
        connect(pagaments_, &QPushButton::clicked, this, &FinestraDocument::ObrirPagaments);
    }
    connect(sortir_, &QPushButton::clicked, this, [this] { TancarFormulari(this); });
    connect(esborrarLinia_, &QPushButton::clicked, this, &FinestraDocument::EsborrarLiniaActual);
    connect(valorar_, &QPushButton::clicked, this, [this] { Valorar(); });
    connect(amunt_, &QPushButton::clicked, this, [this] { MoureLinia(false); });
    connect(avall_, &QPushButton::clicked, this, [this] { MoureLinia(true); });
}

void FinestraDocument::crearGraelles() {
    graellaLin_ = new platform::DataGrid(this);
    graellaLin_->setObjectName(QString::fromLatin1(definicio_.graellaLinies));
    graellaLin_->setSelectionBehavior(QAbstractItemView::SelectRows);
    graellaLin_->recordsetModel()->setRowColour(
        [this](int fila) { return LiniaMarcada(fila) ? ColorFilaActual : QColor(); });
    DefinirColumnes(graellaLin_, definicio_.columnesLinies);
    connect(graellaLin_, &QAbstractItemView::doubleClicked, this,
            [this] { AmbGestioError([this] { ObrirEditorLinia(); }); });

    CrearGraellaPeu(definicio_.graellaPeu, *definicio_.taules);
}

void FinestraDocument::crearPanell() {
    nova_ = new QGroupBox(this);
    nova_->setObjectName(QStringLiteral("FR_NOVA"));
    Situar(nova_, 240, 6240, 11415, 1200);
    struct Camp {
        const char* prefix;
        const char* arrel; // of the lines' columns; none: the name as it stands
        const char* etiqueta;
        int esquerra;
        int dalt;
        int amplada;
        int maxim;
    };
    static constexpr Camp kCamps[] = {
        {"TXT_", "ARTICLE", "Article", 120, 360, 1935, 25},
        {"TXT_", "DESCRIPCIO", "Descripció / Cost", 2160, 360, 5535, 250},
        {"TXT_", "PREU_UNITARI", "PVP Net/ PVP Brut", 7800, 360, 1335, 0},
        {"TXT_", "UNITATS", "Unitats", 9720, 360, 1095, 0},
        {"TXT_", "COST", nullptr, 2160, 720, 1215, 0},
        {"TXT_DTE_ART", nullptr, "Dte Art.", 4440, 720, 1095, 0},
        {"TXT_", "DESCOMPTE", "Descompte", 6600, 720, 1095, 0},
        {"TXT_", "PVP", nullptr, 7800, 720, 1335, 0},
        {"TXT_", "PORC_MARGE", "Marge (%)", 10320, 720, 975, 0},
    };
    for (const Camp& c : kCamps) {
        const QString nom = c.arrel ? nomLin(c.prefix, c.arrel) : QString::fromLatin1(c.prefix);
        QLineEdit* caixa = Caixa(nova_, nom, c.maxim, c.esquerra, c.dalt, c.amplada);
        const bool numero = c.maxim == 0;
        if (numero)
            caixa->setAlignment(Qt::AlignRight);
        if (!c.etiqueta)
            continue;
        const QString etiqueta = QStringLiteral("L_") + nom.mid(4);
        // Above the boxes of the first row, left of those of the second.
        if (c.dalt == 360)
            NovaEtiqueta(nova_, etiqueta.toLatin1().constData(), c.etiqueta, c.esquerra, 120,
                         std::max(c.amplada, 1815));
        else
            Etiqueta(nova_, etiqueta, c.etiqueta, c.esquerra - 1080, c.dalt, 1020);
    }
    QLineEdit* cost = nova_->findChild<QLineEdit*>(nomLin("TXT_", "COST"));
    cost->setEnabled(false);
    FonsGroc(cost);
    QLineEdit* dte = nova_->findChild<QLineEdit*>(QStringLiteral("TXT_DTE_ART"));
    dte->setEnabled(false);
    FonsGroc(dte);
    auto* iva = new QLineEdit(nova_);
    iva->setObjectName(QStringLiteral("TXT_IVA_ART"));
    iva->hide();
    QPushButton* articles = Boto(nova_, "B_ARTICLESM", "...", 1680, 90, 375, 255);
    articles->setToolTip(QStringLiteral("Articles"));
    QFont negreta = articles->font();
    negreta.setBold(true);
    articles->setFont(negreta);
    connect(articles, &QPushButton::clicked, this, [this] { ObrirArticles(); });
    ConnectarPanell(nova_, {.sufix = QString::fromLatin1(definicio_.taules->sufixLin),
                            .unitatsAbansArticle = definicio_.unitatsAbansArticle});
    NetejarNovaLinia();
}

QString FinestraDocument::Empresa() const {
    return empresa_->text();
}

QString FinestraDocument::Client() const {
    return client_->text();
}

QString FinestraDocument::NomClient() const {
    return combo_->currentText();
}

bool FinestraDocument::AmbIva() const {
    return iva_->isChecked();
}

bool FinestraDocument::AmbRecarrec() const {
    return recarrec_->isChecked();
}

bool FinestraDocument::Tancat() const {
    return estat_ && estat_->isChecked();
}

bool FinestraDocument::FlagPagament() const {
    return pagament_ && pagament_->isChecked();
}

// The payments window on the document that carries its chain's payments, as
// its stored flag says (another workstation may have moved it since the
// editor showed it), handed its kind, number and customer from the header row
// and its total from the total box; a document that does not carry them has
// none to keep: the box says so, and which documents of its chain carry them.
void FinestraDocument::ObrirPagaments() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AmbGestioError([this] {
        const TaulesDocument& t = *definicio_.taules;
        const int numero = rsCap_->value(t.cap("NUMALB")).toInt();
        const QString lletra = QString::fromLatin1(t.tipus.pagament);
        if (!PortaPagaments_Document(lletra, numero)) {
            const QString portadors = TextPortadors_Pagaments(Portadors_Pagaments(lletra, numero));
            PunterNormal();
            dialogs::show(QString::fromUtf8(definicio_.sensePagaments) +
                              (portadors.isEmpty() ? QString() : QLatin1Char(' ') + portadors),
                          QStringLiteral("Pelvanor"), dialogs::Ok, dialogs::Icon::Critical);
            return;
        }
        ::ObrirPagaments({t.tipus, numero,
                          ValorNoNul(rsCap_->value(t.cap("CLIENT")), QString()).toString(),
                          platform::textToNumber(import_->text()).value_or(0)});
    });
    PunterNormal();
}

// Loading. After a failure the lock the opener took is released and the
// window does not open; the failure reaches the opener raised in place of
// itself, so that whoever shows it tells it in the window's error box, not as
// a refused lock.
void FinestraDocument::Load() {
    try {
        Obrir();
    } catch (...) {
        const AppError error = platform::currentError();
        AmbGestioError([this] { TancarRecordsets(); });
        Desbloquejar_Document(TipusEditor(), EmpresaActual, QString::number(numeroDesat_));
        throw AppError(error.number(), error.description(), error.source(), error);
    }
}

void FinestraDocument::Obrir() {
    CentrarFormulari(this);
    ObrirCapcalera();
    ObrirComboClients(combo_, AmpladesCombo::Document);
    MostrarCapcalera();
    RedefinirDats();
    graellaPeu_->hide();
    if (!definicio_.margeVisible)
        for (const char* prefix : {"L_", "TXT_"})
            control(nomLin(prefix, "PORC_MARGE"))->hide();
    AplicarDrets();
    estatDesat_ = Tancat();
    numeroDesat_ = NumeroDeText(numero_->text());
}

// The header row of the number held, read only: the header save is a rule's.
// Another workstation may have deleted it since the list was read.
void FinestraDocument::ObrirCapcalera() {
    const TaulesDocument& t = *definicio_.taules;
    auto capcalera = std::make_unique<platform::Recordset>(
        Connexio,
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ?")
            .arg(QString::fromLatin1(t.capcalera), t.cap("NUMALB"), t.cap("EMPRESA")),
        QVariantList{numeroDesat_, EmpresaActual});
    capcalera->open();
    if (capcalera->eof())
        throw ErrorInexistent_Document();
    rsCap_ = std::move(capcalera);
}

void FinestraDocument::MostrarCapcalera() {
    const QSignalBlocker bloqueig(estat_);
    const TaulesDocument& t = *definicio_.taules;
    MostrarCampsCapcalera(*rsCap_);
    // The caret at the start, as the number box shows its number first.
    numero_->setCursorPosition(0);
    dataDesada_ = data_->date();
    MostrarImport(rsCap_->value(t.cap("IMPORT")));
    const QVariant nif = rsCap_->value(t.cap("CLIENT"));
    combo_->setBoundValue(nif);
    nomClient_ = ValorNoNul(rsCap_->value(t.cap("CLIENT_DESC")), QString()).toString();
    combo_->setEditText(nomClient_);
    AnotarCapcalera();
}

// The total as the header row stores it: the footer rebuild writes it there.
void FinestraDocument::MostrarImport(const QVariant& import) {
    importDesat_ = import;
    if (rsCap_ && rsCap_->isOpen() && !rsCap_->bof() && !rsCap_->eof() &&
        rsCap_->editMode() != platform::Recordset::EditMode::AddNew)
        rsCap_->setStoredValue(definicio_.taules->cap("IMPORT"), import);
    import_->setText(
        import.isNull() ? QString() : platform::format(import, QString::fromLatin1(kFormatImport)));
}

void FinestraDocument::RedefinirDats() {
    const TaulesDocument& t = *definicio_.taules;
    const QVariantList valors{NumeroDeText(numero_->text()), EmpresaActual};
    graellaLin_->setRecordset(nullptr);
    graellaPeu_->setRecordset(nullptr);
    rsLin_.reset();
    rsPeu_.reset();
    QStringList columnes;
    for (const ColumnaLlista& c : std::as_const(definicio_.columnesLinies))
        columnes << QString::fromLatin1(c.camp);
    rsLin_ = std::make_unique<platform::Recordset>(
        Connexio,
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? ORDER BY %5")
            .arg(columnes.join(QStringLiteral(", ")), QString::fromLatin1(t.linies),
                 t.lin("NUMALB"), t.lin("EMPRESA"), t.lin("LIN")),
        valors);
    rsLin_->open();
    DefinirGraellaLinies();
    ObrirPeu({QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8 FROM %9 WHERE %10 = ? AND "
                             "%11 = ? ORDER BY %1")
                  .arg(t.colPeu("TIPUS_IVA"), t.colPeu("DESC_IVA"), t.colPeu("PORC_IVA"),
                       t.colPeu("PORC_RE"), t.colPeu("BASE"), t.colPeu("IVA"), t.colPeu("RE"),
                       t.colPeu("IMPORT"), QString::fromLatin1(t.peu))
                  .arg(t.colPeu("NUMALB"), t.colPeu("EMPRESA")),
              valors});
}

void FinestraDocument::DefinirGraellaLinies() {
    graellaLin_->setRecordset(rsLin_.get());
    graellaLin_->setAllowAddNew(false);
    graellaLin_->setAllowDelete(false);
    graellaLin_->setAllowUpdate(false);
    MostrarColumnes(graellaLin_, definicio_.columnesLinies);
    Situar(graellaLin_, 240, 2240, 11415, 3900);
    Traduir_Objecte(nomMajuscules());
}

void FinestraDocument::AplicarDrets() {
    AplicarPermisos(nomMajuscules());
}

bool FinestraDocument::PartTriada() const {
    return !client_->text().isEmpty();
}

bool FinestraDocument::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == combo_ || watched == combo_->lineEdit()) && TeclaClient(watched, event))
        return true;
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && watched != numero_ &&
        isAncestorOf(static_cast<QWidget*>(watched)))
        AmbGestioError([this] { NetejarNovaLinia(); });
    if (watched == data_ && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
        data_->date() != dataDesada_)
        AmbGestioError([this] { DesarCapcalera(); });
    return Formulari::eventFilter(watched, event);
}

// The customer as the header stores it, as the last change of customer took
// it: a name always with the tax number of the customer who has it.
std::pair<QVariant, QVariant> FinestraDocument::ClientCapcalera() const {
    if (client_->text().isEmpty())
        return {};
    return {client_->text(), nomClient_};
}

void FinestraDocument::AnotarCapcalera() {
    clientMostrat_ = ClientCapcalera();
}

// The header's changed boxes and customer through the header save rule; the
// number only when a change of number holds the new number's lock, and then
// without the rights and state rules, which follow the lines read again for
// the new number.
void FinestraDocument::DesarCapcalera() {
    const TaulesDocument& t = *definicio_.taules;
    const auto client = ClientCapcalera();
    DesarCapcaleraDocument(
        {.numero = numeroDesat_,
         .fila = rsCap_.get(),
         .propis =
             [this, &t, &client] {
                 CanvisCapcalera canvis;
                 if (client == clientMostrat_)
                     return canvis;
                 for (const auto& [arrel, valor] :
                      {std::pair{"CLIENT", client.first}, std::pair{"CLIENT_DESC", client.second}})
                     canvis.append({t.cap(arrel), valor, rsCap_->value(t.cap(arrel))});
                 return canvis;
             },
         .despres =
             [this, &client] {
                 if (!TransaccioOberta())
                     clientMostrat_ = client;
                 dataDesada_ = data_->date();
                 if (Renumerant())
                     return;
                 if (Desada())
                     rsCap_->requery();
                 AplicarDrets();
                 HabilitarControls();
             }});
}

// The change of number, when the focus leaves the number box; false keeps the
// focus there. A text that is no whole number keeps the focus, shown and put
// back where the kind says so; a number with payments behind it is not
// renumbered.
bool FinestraDocument::CanviarNumero() {
    const QString anterior = QString::number(numeroDesat_);
    int nou = 0;
    try {
        nou = NumeroDeText(numero_->text());
    } catch (const AppError& error) {
        if (definicio_.numeroErroniMostrat) {
            MostrarError(error);
            numero_->setText(anterior);
        }
        return false;
    }
    if (nou == numeroDesat_)
        return true;
    const TaulesDocument& t = *definicio_.taules;
    return CanviarNumeroDocument({.caixa = numero_,
                                  .anterior = anterior,
                                  .nou = nou,
                                  .ocupat =
                                      [this, &t, nou] {
                                          return Existeix_Document(t, nou, Empresa()) ||
                                                 TePagaments(numeroDesat_);
                                      },
                                  .desar = [this] { DesarCapcalera(); },
                                  .acceptat =
                                      [this, nou] {
                                          numeroDesat_ = nou;
                                          AmbGestioError([this] {
                                              ObrirCapcalera();
                                              RedefinirDats();
                                              AplicarDrets();
                                              HabilitarControls();
                                          });
                                      }});
}

void FinestraDocument::HabilitarSegonsLinies(bool teLinies, bool lliure, bool ambData) {
    QWidget* clients = control(QStringLiteral("B_CLIENT"));
    const bool modificar = Permis() == QLatin1String("M");
    const bool consulta = Permis() == QLatin1String("C");
    QList<QWidget*> capcalera{numero_, combo_, iva_, recarrec_};
    if (ambData)
        capcalera << data_;
    if (teLinies) {
        for (QWidget* w : capcalera)
            w->setEnabled(false);
        clients->setEnabled(lliure && !consulta);
    } else {
        for (QWidget* w : capcalera)
            w->setEnabled(modificar);
        if (modificar)
            clients->setEnabled(true);
    }
    AmagarPanellSensePart();
    if (Tancat()) {
        nova_->hide();
        amunt_->setEnabled(false);
        avall_->setEnabled(false);
    }
}

void FinestraDocument::ClicEstat() {
    if (!estat_->isChecked() && !estatDesat_)
        return;
    AplicarDrets();
    estatDesat_ = estat_->isChecked();
    HabilitarControls();
}

bool FinestraDocument::PotAfegirLinies() const {
    return Permis() == QLatin1String("M") && !client_->text().isEmpty();
}

void FinestraDocument::ObrirClients() {
    PunterEspera espera;
    AmbGestioError([this] {
        ObrirFormulari<F_ClientsM>()->TriarPer(DestiSeleccio<ClientTriat>(
            this, [this](const ClientTriat& triat) { TriarClient(triat); }));
    });
}

// The customer picked in the customer list, set in the combo by its tax
// number (two customers may share a name); the number box, open again, is
// left by Tab, and the focus goes to the combo.
void FinestraDocument::TriarClient(const ClientTriat& triat) {
    if (combo_->recordset())
        combo_->recordset()->requery();
    combo_->setBoundValue(triat.nif);
    numero_->setEnabled(true);
    numero_->setReadOnly(false);
    numero_->setFocus();
    PremerTab();
    combo_->setEnabled(true);
    combo_->setFocus();
}

// Enter in the customer combo goes on to the observations.
bool FinestraDocument::TeclaClient(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || QApplication::focusWidget() != watched)
        return false;
    const int tecla = static_cast<QKeyEvent*>(event)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return false;
    observacions_->setFocus(Qt::TabFocusReason);
    return true;
}

void FinestraDocument::DeixarClient() {
    if (!rsCap_)
        return;
    AmbGestioError([this] { PrendreClient(); });
    AmbGestioError([this] { DesarCapcalera(); });
    AmbGestioError([this] { RecalcularLinies(); });
}

// The customer is taken whole from one row of the list: its tax number, its
// name and its VAT and surcharge flags. A name typed is the row that has it;
// a text that names no customer gives no other customer: the combo shows the
// one it remembers again.
void FinestraDocument::PrendreClient() {
    combo_->hidePopup();
    if (!combo_->chooseText())
        combo_->setBoundValue(combo_->boundValue());
    const bool triat = combo_->currentIndex() >= 0;
    const QString nif = triat ? combo_->boundValue().toString() : QString();
    nomClient_ = triat ? combo_->itemText(combo_->currentIndex()) : QString();
    client_->setText(nif);
    combo_->setEditText(nomClient_);
    iva_->setChecked(AplicaIVA_Client(nif) == 1);
    recarrec_->setChecked(AplicaRE_Client(nif) == 1);
}

void FinestraDocument::RecalcularLinies() {
    PunterEspera espera;
    const QVariant import = importDesat_;
    try {
        Transaccio transaccio;
        RecalcularLinies_Document(*definicio_.taules, NumeroDesat(), Empresa(), AmbIva(),
                                  AmbRecarrec());
        ReferPeu();
        transaccio.commit();
    } catch (...) {
        const AppError error = platform::currentError();
        AmbGestioError([this, &import] { Rellegir(import); });
        throw error;
    }
}

// The footer deleted and built again from the lines, inside the caller's
// transaction.
void FinestraDocument::ReferPeu() {
    EsborrarPeu_Document(*definicio_.taules, NumeroDesat(), Empresa());
    RecalcularPeu();
}

void FixarEditorLinia_Document(OrdreEditorLinia editor) {
    EditorRegistrat() = std::move(editor);
}

void FixarMoureLinia_Document(OrdreMoureLinia moure) {
    MoureRegistrat() = std::move(moure);
}

// The editor works on the current line of this document.
void FinestraDocument::ObrirEditorLinia() {
    if (!rsLin_ || rsLin_->recordCount() == 0)
        return;
    PunterEspera espera;
    if (EditorRegistrat())
        EditorRegistrat()(*this);
}

void FinestraDocument::MoureLinia(bool avall) {
    if (!rsLin_ || rsLin_->recordCount() == 0 || !MoureRegistrat())
        return;
    MoureRegistrat()(avall, *this);
}

double FinestraDocument::RecalcularPeu_Document(int numero, const QString& empresa) {
    return ::RecalcularPeu_Document(*definicio_.taules, numero, empresa, AmbRecarrec());
}

// The footer rebuild of the line commands; its notice shows it after the
// commit.
void FinestraDocument::RecalcularPeu() {
    RecalcularPeu_Document(NumeroDesat(), Empresa());
}

// After a rollback: the lines and the footer read again as they are stored,
// the total shown before the command began, and the header row and the
// payment flag as stored, which a header save inside the rolled-back
// transaction may have changed; the other header boxes keep what they show.
void FinestraDocument::Rellegir(const QVariant& import) {
    MostrarImport(import);
    RellegirCapcalera();
    rsLin_->requery();
    rsPeu_->requery();
}

void FinestraDocument::DocumentCanviat() {
    if (!rsCap_)
        return;
    AmbGestioError([this] { RellegirDocument(); });
}

// The bound header boxes the user has not changed take the row's values (the
// closed mark's click runs as the user's), the total the row's; the lines keep
// their current row.
void FinestraDocument::RellegirDocument() {
    rsCap_->requery();
    if (rsCap_->eof())
        return;
    RefrescarCampsCapcalera(*rsCap_);
    MostrarImport(rsCap_->value(definicio_.taules->cap("IMPORT")));
    RellegirAPosicio(*rsLin_);
    rsPeu_->requery();
    HabilitarControls();
}

// The header row as stored: its payment flag, and the boxes the user has not
// changed (the closed mark's click runs as the user's).
void FinestraDocument::RellegirCapcalera() {
    rsCap_->requery();
    if (!rsCap_->eof())
        RefrescarCampsCapcalera(*rsCap_);
}

// The footer is rebuilt whatever the answer.
void FinestraDocument::EsborrarLiniaActual() {
    EsborrarLiniaDocument(
        {.linies = rsLin_.get(),
         .columnaLinia = definicio_.taules->lin("LIN"),
         .refusar = [this] { return RefusarEsborrarLinia(); },
         .preguntar = [this](int linia) { return PreguntarEsborrarLinia(linia); },
         .esborrar = [this](int linia) { EsborrarLinia(NumeroDesat(), Empresa(), linia); },
         .dinsTransaccio =
             [this] {
                 EsborrarPeu_Document(*definicio_.taules, NumeroDesat(), Empresa());
                 RecalcularPeu();
                 DespresEsborrarLinia();
             }});
}

void FinestraDocument::ReferTotal() {
    RecalcularPeu();
}

std::function<void()> FinestraDocument::Restauracio() {
    return [this, import = importDesat_] { Rellegir(import); };
}

void FinestraDocument::TancarRecordsets() {
    graellaLin_->setRecordset(nullptr);
    graellaPeu_->setRecordset(nullptr);
    rsLin_.reset();
    rsPeu_.reset();
    rsCap_.reset();
}

// Each step that fails is shown and the next one runs, so the lock goes; only
// a header save that meets a busy or unreachable database keeps the window
// open, with what was typed and its lock, until it is closed again.
bool FinestraDocument::Unload() {
    if (numero_->text() != QString::number(numeroDesat_))
        numero_->setText(QString::number(numeroDesat_));
    const auto esborrarBuit = [this] {
        if (TeLinies_Document(*definicio_.taules, numeroDesat_, EmpresaActual) ||
            !EsborrableSenseLinies(numeroDesat_) || TePagaments(numeroDesat_))
            return;
        EsborrarBuitEnTancar_Document(*definicio_.taules, numeroDesat_, EmpresaActual);
    };
    if (!TancarDocument([this] { DesarCapcalera(); }, esborrarBuit, QString::number(numeroDesat_)))
        return false;
    PunterEspera espera;
    AmbGestioError([this] { TancarRecordsets(); });
    // The customer window's payments tab shows what is owed on documents
    // that carry payments.
    if (definicio_.sensePagaments)
        if (auto* client = FormulariCarregatDe<F_Client>())
            AmbGestioError([client] { client->SST_Client_Click(2); });
    return true;
}
