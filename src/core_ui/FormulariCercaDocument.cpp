/*
 * Builds a search window from a definition and turns what its controls hold into a
 * FiltresDocument. The constructor places the controls and wires the buttons; Load then sets the
 * starting filters, opens the customer combo and applies the rights. Both list buttons go through
 * llista, which records the open-only flag and then calls the ObrirLlista of the derived window.
 * That list is built over FiltresLlista, so the flag has to be set before the call.
 */
#include "core_ui/FormulariCercaDocument.h"

#include "core/Funcions_Comuns.h"
#include "core_ui/ComboClients.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Permisos_Finestres.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/OptionalDateEdit.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// The design's places, in twips: labels at the left, the "from" fields and
// the "to" fields in two columns, the buttons at the right and at the foot.
constexpr int kEsquerraEtiqueta = 120;
constexpr int kAmpladaEtiqueta = 1335;
constexpr int kEsquerraCamp = 1800;
constexpr int kEsquerraSegon = 3480;
constexpr int kAmpladaCamp = 1335;
constexpr int kAmpladaData = 1575;

QLabel* Etiqueta(QWidget* finestra, const char* nom, const char* text, int dalt) {
    QLabel* etiqueta = NovaEtiqueta(finestra, nom, text, kEsquerraEtiqueta, dalt, kAmpladaEtiqueta);
    etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return etiqueta;
}

QLineEdit* Xifra(QWidget* finestra, const char* nom, int esquerra, int dalt) {
    QLineEdit* caixa = NovaCaixa(finestra, nom, 0, esquerra, dalt, kAmpladaCamp);
    caixa->setAlignment(Qt::AlignRight);
    return caixa;
}

// Returns the common base because the two pickers are handled as different types. DataDe and
// FixarData tell them apart again, so a third kind of picker made here needs a branch in both.
QWidget* Data(QWidget* finestra, const char* nom, int esquerra, bool opcional) {
    QWidget* data = opcional ? static_cast<QWidget*>(new platform::OptionalDateEdit(finestra))
                             : platform::newDateEdit(finestra);
    data->setObjectName(QString::fromLatin1(nom));
    Situar(data, esquerra, 840, kAmpladaData, 375);
    return data;
}

// The optional picker is tested for first; whatever is left is cast to QDateEdit without a check,
// which holds only for widgets made by Data.
QDate DataDe(const QWidget* data) {
    if (const auto* opcional = qobject_cast<const platform::OptionalDateEdit*>(data))
        return opcional->date();
    return static_cast<const QDateEdit*>(data)->date();
}

void FixarData(QWidget* data, const QDate& dia) {
    if (auto* opcional = qobject_cast<platform::OptionalDateEdit*>(data))
        opcional->setDate(dia);
    else
        static_cast<QDateEdit*>(data)->setDate(dia);
}

QPushButton* Boto(QWidget* finestra, const char* nom, const char* text, int esquerra, int dalt,
                  int alcada = 855) {
    auto* boto = new QPushButton(QString::fromUtf8(text), finestra);
    boto->setObjectName(QString::fromLatin1(nom));
    Situar(boto, esquerra, dalt, 975, alcada);
    return boto;
}

} // namespace

// The definition is read during construction only: no member refers to it, and the handlers
// capture just this. The window's name is kept in capitals because Load passes it to
// AplicarPermisos.
FormulariCercaDocument::FormulariCercaDocument(const DefinicioCercaDocument& definicio,
                                               QWidget* parent)
    : Formulari(QString::fromLatin1(definicio.finestra), parent),
      nomMajuscules_(QString::fromLatin1(definicio.finestra).toUpper()) {
    setWindowTitle(QString::fromUtf8(definicio.titol));
    setFixedSize(Pixels(7695), Pixels(4095));
    Etiqueta(this, definicio.nomEtiquetaNumero, definicio.etiquetaNumero, 360);
    numeroEntre_ = Xifra(this, definicio.numeroEntre, kEsquerraCamp, 360);
    numeroY_ = Xifra(this, definicio.numeroY, kEsquerraSegon, 360);
    Etiqueta(this, "L_DATA", "Data", 840);
    dataEntre_ = Data(this, "DT_DATA_ENTRE", kEsquerraCamp, definicio.datesOpcionals);
    dataY_ = Data(this, "DT_DATA_Y", kEsquerraSegon, definicio.datesOpcionals);
    Etiqueta(this, "L_CLIENT", "Client", 1320);
    client_ = new platform::DataCombo(this);
    client_->setObjectName(QStringLiteral("CMB_CLIENT"));
    Situar(client_, kEsquerraCamp, 1320, 5775, 375);
    Etiqueta(this, "L_IMPORT", "Import", 1920);
    importEntre_ = Xifra(this, "TXT_IMPORT_ENTRE", kEsquerraCamp, 1920);
    importY_ = Xifra(this, "TXT_IMPORT_Y", kEsquerraSegon, 1920);
    Etiqueta(this, "L_ARTICLE", "Article", 2400);
    article_ = NovaCaixa(this, "TXT_ARTICLE", 25, kEsquerraCamp, 2400, kAmpladaCamp);
    descripcio_ = NovaCaixa(this, "TXT_ARTICLE_DESC", 250, kEsquerraSegon, 2400, 3975);

    QPushButton* netejar = Boto(this, "B_NETEJAR", "Netejar", 6600, 240);
    QPushButton* totes = Boto(this, definicio.botoLlista, definicio.textLlista, 600, 3000);
    if (definicio.ambPendents) {
        QPushButton* pendents = Boto(this, "B_PENDENTS", "", 3720, 3000, 975);
        pendents->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        pendents->setToolTip(QStringLiteral("Pendents"));
        connect(pendents, &QPushButton::clicked, this, [this] { llista(true); });
    }
    // The position doubles as the switch: 0 or less means no button, so a kind cannot place
    // "Marges" at the very left edge.
    if (definicio.esquerraMarges > 0) {
        QPushButton* marges = Boto(this, "B_MARGES", "Marges", definicio.esquerraMarges, 240);
        // The pointer is back before a failure's box shows.
        connect(marges, &QPushButton::clicked, this, [this] {
            AmbGestioError([this] {
                // Declared inside the handler so that a throw from MostrarMarges destroys it while
                // unwinding, before AmbGestioError reaches its catch. Declared outside, it would
                // still be alive while the box is open.
                PunterEspera espera;
                MostrarMarges();
            });
        });
    }
    QPushButton* sortir = Boto(this, "B_Exit", "Sortir", 6600, 3000);
    connect(totes, &QPushButton::clicked, this, [this] { llista(false); });
    connect(netejar, &QPushButton::clicked, this, [this] {
        NetejarFiltres();
        numeroEntre_->setFocus();
    });
    connect(sortir, &QPushButton::clicked, this, [this] { TancarFormulari(this); });
    IntroComTab_Formulari(this);
}

// Runs once per loading, before the first showing. Showing a window that is still loaded does not
// come through here, which is why its filters keep their values.
void FormulariCercaDocument::Load() {
    CentrarFormulari(this);
    NetejarFiltres();
    ObrirComboClients(client_, AmpladesCombo::Cerca);
    AplicarPermisos(nomMajuscules_);
}

// The starting values are asked for again at each call with the current date, so a window left
// open overnight starts from the new day. The open-only flag is not touched, and the focus is left
// to the caller: the button moves it, Load does not.
void FormulariCercaDocument::NetejarFiltres() {
    PunterEspera espera;
    const FiltresDocument inicials = FiltresInicials_Document(QDate::currentDate());
    numeroEntre_->setText(inicials.numeroDesde);
    numeroY_->setText(inicials.numeroFins);
    // No customer chosen any more: neither text nor remembered row.
    client_->setBoundValue(QVariant());
    client_->setEditText(QString());
    FixarData(dataEntre_, inicials.dataDesde);
    FixarData(dataY_, inicials.dataFins);
    importEntre_->setText(inicials.importDesde);
    importY_->setText(inicials.importFins);
    article_->setText(inicials.article);
    descripcio_->setText(inicials.descripcio);
    numeroEntre_->selectAll();
}

// The trimmed customer text is written back to the combo before the list opens, because AmbClient
// looks at that text: three blanks become an empty text and so no customer. AmbGestioError lets
// nothing escape, so PunterNormal is reached after a failure too and the wait cursor set here does
// not stay behind.
void FormulariCercaDocument::llista(bool nomesPendents) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    client_->setEditText(client_->currentText().trimmed());
    nomesPendents_ = nomesPendents;
    AmbGestioError([&] { ObrirLlista(); });
    PunterNormal();
}

// Tests the text as it stands, without trimming. A lone blank counts as a customer until llista
// has trimmed it, and the margins report, which does not pass through llista, sees it that way.
bool FormulariCercaDocument::AmbClient() const {
    return !client_->currentText().isEmpty();
}

// Numbers and amounts leave as the typed text, with no check or conversion here. The customer
// comes from two sources: ambClient from the combo's visible text, client from its bound value,
// with a null value turned into an empty string.
FiltresDocument FormulariCercaDocument::Filtres() const {
    FiltresDocument filtres;
    filtres.numeroDesde = numeroEntre_->text();
    filtres.numeroFins = numeroY_->text();
    filtres.dataDesde = DataDe(dataEntre_);
    filtres.dataFins = DataDe(dataY_);
    filtres.ambClient = AmbClient();
    filtres.client = ValorNoNul(client_->boundValue(), QString()).toString();
    filtres.importDesde = importEntre_->text();
    filtres.importFins = importY_->text();
    filtres.article = article_->text();
    filtres.descripcio = descripcio_->text();
    return filtres;
}

// The filters are read live at each call, while the flag is the one left by the last list button.
// After "Pendents" it stays true, even through "Netejar", until the other list button is pressed.
FiltresDocument FormulariCercaDocument::FiltresLlista() const {
    FiltresDocument filtres = Filtres();
    filtres.nomesPendents = nomesPendents_;
    return filtres;
}
