/*
 * Builds the payments search window and turns its controls into the criteria that the three
 * actions work on. The constructor lays out the controls and connects the buttons, while Load
 * fills the combos and puts the defaults in place, so the boxes have no lists until it has run.
 * Filtres is read from the controls at the moment of use and nothing is cached, which is why the
 * list buttons trim the texts before they ask for it. The list buttons hand over a copy of the
 * criteria, while the flag check gets a callback that reads them again.
 */
#include "payments/F_PagamentsS.h"

#include "core/Funcions_Comuns.h"
#include "core_ui/ComboClients.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Permisos_Finestres.h"
#include "payments/F_PagPendM.h"
#include "payments/F_PagamentsM.h"
#include "payments/rules/M_Pagaments.h"
#include "platform_ui/DataCombo.h"
#include "platform_ui/OptionalDateEdit.h"
#include "platform_ui/dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// The design's places, in twips: labels at the left, the "from" fields and
// the "to" fields in two columns, the buttons at the right and at the foot.
constexpr int kEsquerraCamp = 1800;
// The second column has to clear the widest field of the first: a date box at 1800 with width 1575
// ends at 3375, an amount box with width 1335 at 3135.
constexpr int kEsquerraSegon = 3480;

// A label starts at 120 and is 1335 wide, so it ends at 1455, short of the fields at 1800. Right
// alignment keeps each caption next to its field.
void Etiqueta(QWidget* finestra, const char* nom, const char* text, int dalt) {
    NovaEtiqueta(finestra, nom, text, 120, dalt, 1335)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Both dates share the row at 840, so only the left edge varies. The window owns the control
// through its parent.
platform::OptionalDateEdit* Data(QWidget* finestra, const char* nom, int esquerra) {
    auto* data = new platform::OptionalDateEdit(finestra);
    data->setObjectName(QString::fromLatin1(nom));
    Situar(data, esquerra, 840, 1575, 375);
    return data;
}

// The combo spans both columns: 1800 plus 5775 ends at 7575, inside the window's 7785. It is
// created empty and filled in Load.
platform::DataCombo* Combo(QWidget* finestra, const char* nom, int dalt) {
    auto* combo = new platform::DataCombo(finestra);
    combo->setObjectName(QString::fromLatin1(nom));
    Situar(combo, kEsquerraCamp, dalt, 5775, 375);
    return combo;
}

QLineEdit* Import(QWidget* finestra, const char* nom, int esquerra) {
    QLineEdit* caixa = NovaCaixa(finestra, nom, 0, esquerra, 2520, 1335);
    caixa->setAlignment(Qt::AlignRight);
    return caixa;
}

QPushButton* Boto(QWidget* finestra, const char* nom, const char* text, int esquerra, int dalt,
                  int alcada = 855, int amplada = 975) {
    auto* boto = new QPushButton(QString::fromUtf8(text), finestra);
    boto->setObjectName(QString::fromLatin1(nom));
    Situar(boto, esquerra, dalt, amplada, alcada);
    return boto;
}

// The customer or payment form the box stands on, when the box holds text.
void Triat(const platform::DataCombo* combo, bool& amb, QString& codi) {
    // The text alone decides whether there is a condition, while the code comes from the bound
    // value. The two can differ, so a caller must test amb and not whether codi is empty.
    amb = !combo->currentText().isEmpty();
    codi = ValorNoNul(combo->boundValue(), QString()).toString();
}

} // namespace

F_PagamentsS::F_PagamentsS(QWidget* parent) : Formulari(QStringLiteral("F_PagamentsS"), parent) {
    setWindowTitle(QStringLiteral("Selecció Pagaments"));
    setFixedSize(Pixels(7785), Pixels(4305));
    Etiqueta(this, "L_DATA", "Data", 840);
    dataEntre_ = Data(this, "DT_DATA_ENTRE", kEsquerraCamp);
    dataY_ = Data(this, "DT_DATA_Y", kEsquerraSegon);
    Etiqueta(this, "L_CLIENT", "Client", 1320);
    client_ = Combo(this, "CMB_CLIENT", 1320);
    Etiqueta(this, "L_FP", "Forma Pagament", 1920);
    formaPagament_ = Combo(this, "CMB_FP", 1920);
    Etiqueta(this, "L_IMPORT", "Import", 2520);
    importEntre_ = Import(this, "TXT_IMPORT_ENTRE", kEsquerraCamp);
    importY_ = Import(this, "TXT_IMPORT_Y", kEsquerraSegon);

    QPushButton* netejar = Boto(this, "B_NETEJAR", "Netejar", 6600, 240);
    // Wider than the other buttons: their captions are longer.
    pagaments_ = Boto(this, "B_Pagaments", "Pagaments", 600, 3120, 855, 1095);
    comprovar_ = Boto(this, "B_CHECK_PAG", "Comprovar", 1800, 3120, 855, 1095);
    comprovar_->setToolTip(QStringLiteral(
        "Comprovar flag pagaments en tots els documents segons els criteris de data i client"));
    pendents_ = Boto(this, "B_PENDENTS", "", 3720, 3120, 975);
    pendents_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    QPushButton* sortir = Boto(this, "B_Exit", "Sortir", 6600, 3120);
    connect(netejar, &QPushButton::clicked, this, [this] {
        NetejarFiltres_Pagaments();
        dataEntre_->setFocus();
    });
    connect(sortir, &QPushButton::clicked, this, [this] { TancarFormulari(this); });
    connect(pagaments_, &QPushButton::clicked, this, [this] {
        AmbGestioError([this] {
            PunterEspera espera;
            // Trimming comes before the next line because Filtres and Criteris both read the
            // boxes. Done later, a box holding only blanks would still count as a condition.
            RetallarTextos(true);
            ObrirFormulari<F_PagamentsM>(SqlSeleccio_Pagament(Filtres()), Criteris());
        });
    });
    // The pending list takes its customer from the box, trimmed; the payment
    // form's box is left as it is.
    connect(pendents_, &QPushButton::clicked, this, [this] {
        AmbGestioError([this] {
            PunterEspera espera;
            RetallarTextos(false);
            const FiltresPagament filtres = Filtres();
            // Only the customer goes to the pending list; the dates, payment form and amounts are
            // not passed. An empty string stands for no customer chosen.
            ObrirFormulari<F_PagPendM>(filtres.ambClient ? filtres.client : QString());
        });
    });
    // The criteria as they stand, blanks included; a failure has been rolled
    // back when its box shows.
    connect(comprovar_, &QPushButton::clicked, this, [this] {
        AmbGestioError([this] {
            // Declared outside the inner block so that the texts outlive the wait cursor, which
            // ends with that block, before the first message box asks for an answer.
            QStringList conflictes;
            {
                PunterEspera espera;
                conflictes = ComprovarFlags_Pagament(
                    [this](const QString& data, const QString& client, const QString& empresa) {
                        // The check calls this once for each of the three document levels with
                        // that level's own column names, so one set of criteria serves orders,
                        // notes and invoices.
                        return FiltreSeleccio_Pagament(Filtres(), data, client, empresa);
                    });
            }
            // A chain where two levels have payments carries nowhere.
            for (const QString& text : conflictes)
                platform::dialogs::show(text, QStringLiteral("Pelvanor"), platform::dialogs::Ok,
                                        platform::dialogs::Icon::Critical);
        });
    });
    IntroComTab_Formulari(this);
}

void F_PagamentsS::Load() {
    CentrarFormulari(this);
    NetejarFiltres_Pagaments();
    ObrirComboClients(client_, AmpladesCombo::Cerca);
    ObrirComboFormesPagament(formaPagament_);
    AplicarPermisos(QStringLiteral("F_PAGAMENTSS"));
}

// Used by both the "Netejar" button and Load, so a fresh window and a cleared one hold the same
// defaults. They are worked out from today's date at each call.
void F_PagamentsS::NetejarFiltres_Pagaments() {
    PunterEspera espera;
    const FiltresPagament inicials = FiltresInicials_Pagament(QDate::currentDate());
    dataEntre_->setDate(inicials.dataDesde);
    dataY_->setDate(inicials.dataFins);
    // Neither text nor a remembered row is left in the two combos.
    for (platform::DataCombo* combo : {client_, formaPagament_}) {
        // The bound value and the text are cleared separately because Triat reads both: the text
        // for the condition and the bound value for the code.
        combo->setBoundValue(QVariant());
        combo->setEditText(QString());
    }
    importEntre_->setText(inicials.importDesde);
    importY_->setText(inicials.importFins);
    if (QLineEdit* text = client_->lineEdit())
        text->selectAll();
}

void F_PagamentsS::RetallarTextos(bool ambFormaPagament) {
    client_->setEditText(client_->currentText().trimmed());
    if (ambFormaPagament)
        formaPagament_->setEditText(formaPagament_->currentText().trimmed());
}

// The amounts are passed on as typed, without being parsed or checked here.
FiltresPagament F_PagamentsS::Filtres() const {
    FiltresPagament filtres;
    filtres.dataDesde = dataEntre_->date();
    filtres.dataFins = dataY_->date();
    Triat(client_, filtres.ambClient, filtres.client);
    Triat(formaPagament_, filtres.ambFormaPagament, filtres.formaPagament);
    filtres.importDesde = importEntre_->text();
    filtres.importFins = importY_->text();
    return filtres;
}

// The values follow the member order of CriterisPagaments, since the braces fill it by position.
// The combos give their visible text here, where Filtres gives the bound code.
CriterisPagaments F_PagamentsS::Criteris() const {
    return {dataEntre_->date(),     dataY_->date(),
            client_->currentText(), formaPagament_->currentText(),
            importEntre_->text(),   importY_->text()};
}
