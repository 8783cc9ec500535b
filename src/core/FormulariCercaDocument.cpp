/*
 * Builds a search window for documents, with ranges of number, date and amount, a customer and an
 * article, and hands what was typed to a list. The constructor lays out the controls from a
 * DefinicioCercaDocument, and Load fills them with the starting values. Both list buttons go
 * through llista, which tidies the customer text and calls ObrirLlista; Filtres gathers the boxes
 * into one FiltresDocument. The search itself is not done here.
 */
#include "core/FormulariCercaDocument.h"

#include "core/ComboClients.h"
#include "core/Disseny.h"
#include "core/Funcions_Comuns.h"
#include "core/Permisos_Finestres.h"
#include "platform/DataCombo.h"
#include "platform/OptionalDateEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// All positions are in twips. The first column ends at 1560 + 1560 = 3120, the second runs from
// 3240 to 4800, and the buttons start at 5160, so widening a box means moving what lies to its
// right.
constexpr int kEsquerraCamp = 1560;
constexpr int kEsquerraSegon = 3240;
constexpr int kAmpladaCamp = 1560;
constexpr int kEsquerraBoto = 5160;

// Rows are 480 apart, starting at 240: row 0 is at 240, row 1 at 720 and row 4 at 2160. A box 315
// high in row 4 ends at 2475, within the window's 2820.
int Fila(int index) {
    return 240 + index * 480;
}

QLineEdit* Xifra(QWidget* finestra, const char* nom, int esquerra, int fila) {
    QLineEdit* caixa = NovaCaixa(finestra, nom, 0, esquerra, Fila(fila), kAmpladaCamp);
    caixa->setAlignment(Qt::AlignRight);
    return caixa;
}

// The row is fixed at 1, because both dates stand on the same line; the caller chooses only the
// column.
platform::OptionalDateEdit* Data(QWidget* finestra, const char* nom, int esquerra) {
    auto* data = new platform::OptionalDateEdit(finestra);
    data->setObjectName(QString::fromLatin1(nom));
    Situar(data, esquerra, Fila(1), kAmpladaCamp, 315);
    return data;
}

QPushButton* Boto(QWidget* finestra, const char* nom, const char* text, int dalt) {
    auto* boto = new QPushButton(QString::fromUtf8(text), finestra);
    boto->setObjectName(QString::fromLatin1(nom));
    Situar(boto, kEsquerraBoto, dalt, 1335, 495);
    return boto;
}

} // namespace

// The definition is used only while the window is built. The upper-case name is the one part kept,
// for the rights applied in Load.
FormulariCercaDocument::FormulariCercaDocument(const DefinicioCercaDocument& definicio,
                                               QWidget* parent)
    : Formulari(QString::fromLatin1(definicio.finestra), parent),
      nomMajuscules_(QString::fromLatin1(definicio.finestra).toUpper()) {
    setWindowTitle(QString::fromUtf8(definicio.titol));
    setFixedSize(Pixels(6780), Pixels(2820));
    NovaEtiqueta(this, "L_NUMERO", definicio.etiquetaNumero, 240, Fila(0), 1200);
    numeroEntre_ = Xifra(this, definicio.numeroEntre, kEsquerraCamp, 0);
    numeroY_ = Xifra(this, definicio.numeroY, kEsquerraSegon, 0);
    NovaEtiqueta(this, "L_DATA", "Data", 240, Fila(1), 1200);
    dataEntre_ = Data(this, "DT_DATA_ENTRE", kEsquerraCamp);
    dataY_ = Data(this, "DT_DATA_Y", kEsquerraSegon);
    NovaEtiqueta(this, "L_CLIENT", "Client", 240, Fila(2), 1200);
    client_ = new platform::DataCombo(this);
    client_->setObjectName(QStringLiteral("CMB_CLIENT"));
    // The width works out at 3240 + 1560 - 1560 = 3240, so the combo spans both columns and ends
    // at 4800, level with the boxes in the second one.
    Situar(client_, kEsquerraCamp, Fila(2), kEsquerraSegon + kAmpladaCamp - kEsquerraCamp, 315);
    NovaEtiqueta(this, "L_IMPORT", "Import", 240, Fila(3), 1200);
    importEntre_ = Xifra(this, "TXT_IMPORT_ENTRE", kEsquerraCamp, 3);
    importY_ = Xifra(this, "TXT_IMPORT_Y", kEsquerraSegon, 3);
    NovaEtiqueta(this, "L_ARTICLE", "Article", 240, Fila(4), 1200);
    article_ = NovaCaixa(this, "TXT_ARTICLE", 25, kEsquerraCamp, Fila(4), kAmpladaCamp);
    descripcio_ = NovaCaixa(this, "TXT_ARTICLE_DESC", 250, kEsquerraSegon, Fila(4), kAmpladaCamp);

    QPushButton* totes = Boto(this, definicio.botoLlista, definicio.textLlista, 240);
    QPushButton* pendents = Boto(this, "B_PENDENTS", "", 780);
    // This button has no text, so the icon and the tooltip are what tell the user its purpose.
    pendents->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    pendents->setToolTip(QStringLiteral("Pendents"));
    QPushButton* netejar = Boto(this, "B_NETEJAR", "Netejar", 1440);
    QPushButton* sortir = Boto(this, "B_Exit", "Sortir", 1980);
    // The flag is the only difference between the two list buttons: false asks for the whole list,
    // true for the pending documents only.
    connect(totes, &QPushButton::clicked, this, [this] { llista(false); });
    connect(pendents, &QPushButton::clicked, this, [this] { llista(true); });
    connect(netejar, &QPushButton::clicked, this, [this] {
        NetejarFiltres();
        numeroEntre_->setFocus();
    });
    connect(sortir, &QPushButton::clicked, this, [this] { TancarFormulari(this); });
    IntroComTab_Formulari(this);
}

void FormulariCercaDocument::Load() {
    CentrarFormulari(this);
    NetejarFiltres();
    ObrirComboClients(client_);
    AplicarPermisos(nomMajuscules_);
}

void FormulariCercaDocument::NetejarFiltres() {
    PunterEspera espera;
    // The starting values are worked out from today's date at each call, so clearing a window left
    // open past midnight uses the new day.
    const FiltresDocument inicials = FiltresInicials_Document(QDate::currentDate());
    numeroEntre_->setText(inicials.numeroDesde);
    numeroY_->setText(inicials.numeroFins);
    // No customer chosen any more: neither text nor remembered row.
    client_->setBoundValue(QVariant());
    // The text must be cleared along with the bound value: AmbClient looks at the text and Filtres
    // takes the value, so leaving either would keep part of the old customer in the search.
    client_->setEditText(QString());
    dataEntre_->setDate(inicials.dataDesde);
    dataY_->setDate(inicials.dataFins);
    importEntre_->setText(inicials.importDesde);
    importY_->setText(inicials.importFins);
    article_->setText(inicials.article);
    descripcio_->setText(inicials.descripcio);
    // The first number is left selected, so typing replaces it.
    numeroEntre_->selectAll();
}

void FormulariCercaDocument::llista(bool nomesPendents) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The text is trimmed before the list is opened because AmbClient only tests for emptiness:
    // three blanks left in the combo would otherwise count as a chosen customer.
    client_->setEditText(client_->currentText().trimmed());
    // ObrirLlista runs inside AmbGestioError so that a failure is dealt with there and the pointer
    // can be restored on the next line.
    AmbGestioError([&] { ObrirLlista(nomesPendents); });
    PunterNormal();
}

bool FormulariCercaDocument::AmbClient() const {
    return !client_->currentText().isEmpty();
}

// Numbers and amounts are passed on as the text typed, with no conversion or range check here;
// whoever uses the filters must deal with empty or reversed limits.
FiltresDocument FormulariCercaDocument::Filtres() const {
    FiltresDocument filtres;
    filtres.numeroDesde = numeroEntre_->text();
    filtres.numeroFins = numeroY_->text();
    filtres.dataDesde = dataEntre_->date();
    filtres.dataFins = dataY_->date();
    filtres.ambClient = AmbClient();
    // A null bound value becomes an empty text. To know whether a customer was given, read
    // ambClient, which comes from the visible text and not from this field.
    filtres.client = ValorNoNul(client_->boundValue(), QString()).toString();
    filtres.importDesde = importEntre_->text();
    filtres.importFins = importY_->text();
    filtres.article = article_->text();
    filtres.descripcio = descripcio_->text();
    return filtres;
}
