/*
 * Runs the invoicing of a selection of delivery notes from a small dialog. Load proposes a number
 * and a date, Continuar hands what the boxes then hold to FacturarPreguntant_Facturacio, and that
 * function asks, refuses or writes through the rules; its ResultatFacturacio then decides whether
 * the dialog stays and whether printing is offered. The selection is carried as a query with its
 * values, not as rows, so its notes are read from the database again when a step needs them. The
 * two free functions take no dialog, so the same run can be made without one.
 */
#include "invoices/F_Facturar.h"

#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Permisos_Finestres.h"
#include "delivery_notes/rules/LlistaAlbarans.h"
#include "invoices/ImpressioFactura.h"
#include "invoices/rules/M_Facturacio.h"
#include "invoices/rules/M_Factures.h"
#include "platform/db.h"
#include "platform_ui/OptionalDateEdit.h"
#include "platform_ui/dialogs.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace dialogs = platform::dialogs;

namespace {

void MostrarRefus(const QString& text) {
    dialogs::show(text, QStringLiteral("Pelvanor"), dialogs::Ok, dialogs::Icon::Warning);
}

// The warning about notes already closed, asked; true on Yes or without one.
bool PreguntarFacturats(const QString& avis) {
    // Enter answers No: this box is all that stands between the notes and a
    // second invoice.
    return avis.isEmpty() || dialogs::show({.text = avis,
                                            .title = QStringLiteral("Pelvanor"),
                                            .buttons = dialogs::Yes | dialogs::No,
                                            .defaultButton = dialogs::No}) == dialogs::Yes;
}

// The label starts at 60 and is 3600 wide, so its right-aligned text ends at 3660, just before the
// boxes that start at 3720.
QLabel* EtiquetaDreta(QWidget* finestra, const char* nom, const char* text, int dalt) {
    QLabel* etiqueta = NovaEtiqueta(finestra, nom, text, 60, dalt, 3600);
    etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return etiqueta;
}

// Both buttons share this height and width. The right one starts at 4200 and ends at 5415, which
// leaves 240 to the window's edge at 5655, the same margin as the left one has.
QPushButton* BotoImatge(QWidget* finestra, const char* nom, const char* text,
                        QStyle::StandardPixmap imatge, int esquerra) {
    auto* boto = new QPushButton(QString::fromUtf8(text), finestra);
    boto->setObjectName(QString::fromLatin1(nom));
    boto->setIcon(finestra->style()->standardIcon(imatge));
    Situar(boto, esquerra, 1320, 1215, 615);
    return boto;
}

} // namespace

// The selection is moved into seleccio_, so code added to this body must read the member and not
// the parameter, which is left moved-from.
F_Facturar::F_Facturar(ConsultaSql seleccio, QWidget* parent)
    : Formulari(QStringLiteral("F_Facturar"), parent),
      numero_(NovaCaixa(this, "TXT_FACTURA", 0, 3720, 240, 1335)),
      data_(platform::newDateEdit(this)), seleccio_(std::move(seleccio)) {
    setWindowTitle(QStringLiteral("Facturació"));
    setFixedSize(Pixels(5655), Pixels(2175));
    EtiquetaDreta(this, "L_FACTURA", "Número de Factura Recomenat: ", 240);
    numero_->setAlignment(Qt::AlignRight);
    auto* forat = new QPushButton(this);
    forat->setObjectName(QStringLiteral("B_FORAT"));
    forat->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Situar(forat, 5160, 240, 315, 315);
    EtiquetaDreta(this, "L_DATA_FACTURA", "Data Recomenada : ", 720);
    data_->setObjectName(QStringLiteral("DT_DATA"));
    Situar(data_, 3720, 720, 1500, 315);
    auto* continuar =
        BotoImatge(this, "B_CONTINUAR", "Continuar", QStyle::SP_DialogApplyButton, 240);
    auto* anular = BotoImatge(this, "B_ANULAR", "Anular", QStyle::SP_DialogCancelButton, 4200);
    // Enter in the date, the last box, runs the invoicing.
    continuar->setDefault(true);
    IntroComTab_Formulari(this);
    // The error wrapper sits in the slot because an exception must not travel out through Qt's
    // signal delivery.
    connect(forat, &QPushButton::clicked, this,
            [this] { AmbGestioError([this] { ProposarForat(); }); });
    // No wrapper here: Continuar catches its own errors, as it still has to restore the pointer
    // and close the dialog after one.
    connect(continuar, &QPushButton::clicked, this, [this] { Continuar(); });
    connect(anular, &QPushButton::clicked, this, [this] { TancarFormulari(this); });
}

// The number is only a proposal and nothing reserves it. Another workstation can take it before
// Continuar runs, which is the case the ocupat text of the result covers.
void F_Facturar::Load() {
    CentrarFormulari(this);
    numero_->setText(QString::number(NumeroRecomanat_Facturacio()));
    // Selected, so that the first key typed replaces the proposal with another number or the
    // pro-forma text.
    numero_->selectAll();
    data_->setDate(DataMaxima_Facturacio(seleccio_));
    AplicarPermisos(QStringLiteral("F_FACTURAR"));
}

// The box is changed only after the search has returned, so a failing search leaves the typed
// number as it was. The focus goes back to the box because the click had moved it to the button.
void F_Facturar::ProposarForat() {
    PunterEspera espera;
    numero_->setText(QString::number(PrimerForat_Factura()));
    numero_->selectAll();
    numero_->setFocus();
}

// Just one outcome keeps the dialog open: a number that was taken meanwhile. A refusal, a No, a
// failure and a written invoice all end in TancarFormulari.
void F_Facturar::Continuar() {
    try {
        ResultatFacturacio resultat;
        {
            // The inner block ends the life of the wait pointer with the run, before the focus
            // changes or the print question comes up.
            PunterEspera espera;
            resultat = FacturarPreguntant_Facturacio(seleccio_, numero_->text(), data_->date());
        }
        // A number taken meanwhile: the dialog stays, as typed, for another.
        if (!resultat.ocupat.isEmpty()) {
            PunterNormal();
            numero_->setFocus();
            return;
        }
        PreguntarImprimir_Facturacio(resultat);
    } catch (...) {
        // The error is taken before processEvents, which can run other handlers. One with number
        // ErrDocument and source "F_Albara" is what BloquejarAlbarans_Facturacio throws for notes
        // in use, and it gets the lock box instead of the general one.
        const platform::AppError error = platform::currentError();
        QCoreApplication::processEvents();
        BarreraErrors([&] {
            if (error.number() == ErrDocument && error.source() == QLatin1String("F_Albara"))
                MostrarErrorBloqueig(error);
            else
                ::MostrarError(error, platform::dialogs::Icon::None);
        });
    }
    PunterNormal();
    TancarFormulari(this);
}

// An empty result means that nothing was written, and PreguntarImprimir_Facturacio then does
// nothing with it.
ResultatFacturacio FacturarPreguntant_Facturacio(const ConsultaSql& seleccio,
                                                 const QString& numeroText, const QDate& data) {
    if (const QString massa = AvisMassaLinies_Facturacio(seleccio); !massa.isEmpty()) {
        MostrarRefus(massa);
        return {};
    }
    // Asked again while other notes were closed meanwhile.
    ResultatFacturacio resultat;
    resultat.facturats = AvisAlbaransFacturats_Facturacio(seleccio);
    // The accepted text goes into the run, which compares it with the warning it builds under the
    // locks. If the user accepted a warning naming note 12 and note 15 was closed meanwhile, the
    // run writes nothing and returns the text naming 12 and 15, which is asked next. An empty text
    // passes without a box.
    do {
        if (!PreguntarFacturats(resultat.facturats))
            return {};
        resultat = Facturar_Facturacio(seleccio, numeroText, data, resultat.facturats);
    } while (!resultat.facturats.isEmpty());
    // At most one of these two boxes appears, since a run that sets refusat returns before it
    // tries the number. The size can be refused here, although it was checked above, when lines
    // were added in between.
    if (!resultat.refusat.isEmpty())
        MostrarRefus(resultat.refusat);
    if (!resultat.ocupat.isEmpty())
        MostrarRefus(resultat.ocupat);
    return resultat;
}

void PreguntarImprimir_Facturacio(const ResultatFacturacio& resultat) {
    if (!resultat.escrita || resultat.proForma)
        return;
    if (dialogs::show(QStringLiteral("Vols Imprimir la Factura que acabes de generar?"),
                      QStringLiteral("Pelvanor"), dialogs::Yes | dialogs::No) != dialogs::Yes)
        return;
    OmplirImpressio_Document(DadesImpressioFactura, resultat.numero, EmpresaActual);
    const TaulesDocument& t = TaulesFactura;
    // The footer rows are handed over by pointer, so the recordset must be open before the print
    // starts and live until it returns. The values follow the order of the marks: number, then
    // firm.
    platform::Recordset peu(Connexio,
                            QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ? ORDER BY %4")
                                .arg(QString::fromLatin1(t.peu), t.colPeu("NUMALB"),
                                     t.colPeu("EMPRESA"), t.colPeu("TIPUS_IVA")),
                            {resultat.numero, EmpresaActual});
    peu.open();
    // Priced: "F_FACTURA;VALORAT".
    Imprimir_Factura(resultat.numero, EmpresaActual, ImpressioAmbDialeg, true, QString(), &peu);
}

void Obrir_Facturar(const ConsultaSql& seleccio) {
    ObrirFormulari<F_Facturar>(seleccio);
}
