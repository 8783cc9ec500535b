/*
 * Shows one row of USUARIS for editing and writes back what the rules allow to be changed. The
 * constructor builds the boxes, Load fills the language list, and the base class works through the
 * overrides: ConsultaFila names the row, MostrarFila shows it, DesarFila puts the edits into it
 * and DesarCanvis stores them. The flags clauTocada_ and idiomaCanviat_ carry what the user did
 * from the signals to those calls. Letters are checked when their box is left, again on closing,
 * and once more while saving, where a refused one is left out.
 */
#include "shell/F_Usuari.h"

#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core_ui/CampsFitxa.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Permisos_Finestres.h"
#include "platform_ui/dialogs.h"
#include "platform_ui/fieldcheck.h"
#include "platform_ui/taborder.h"
#include "shell/rules/M_Usuaris.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <utility>

namespace dialogs = platform::dialogs;

namespace {

// The order of the table matters twice: it sets the place of each box in the window, and drets_
// holds the boxes under the same index, so drets_[i] must go with kDrets[i].
struct Dret {
    const char* caixa;
    const char* columna;
    const char* etiqueta;
    const char* text;
};

// The ten right letters: the first six in the left column, the rest in the
// right one.
constexpr Dret kDrets[] = {
    {"TXT_P_CLIENTS", "P_CLIENTS", "LBL_P_CLIENTS", "Permís Clients"},
    {"TXT_P_PROVEIDORS", "P_PROVEIDORS", "LBL_P_PROVEIDORS", "Permís Proveïdors"},
    {"TXT_P_ARTICLES", "P_ARTICLES", "LBL_P_ARTICLES", "Permís Articles"},
    {"TXT_P_USUARIS", "P_USUARIS", "LBL_P_USUARIS", "Permís Usuaris"},
    {"TXT_P_CP", "P_CP", "LBL_P_CP", "Permís Codis Postals"},
    {"TXT_P_VENCIMENTS", "P_VENCIMENTS", "LBL_P_VENCIMENTS", "Permís Venciments"},
    {"TXT_P_PRESSUPOSTOS", "P_PRESSUPOSTOS", "LBL_P_PRESSUPOSTOS", "Permís Pressupostos"},
    {"TXT_P_COMANDES", "P_COMANDES", "LBL_P_COMANDES", "Permís Comandes"},
    {"TXT_P_ALBARANS", "P_ALBARANS", "LBL_P_ALBARANS", "Permís Albarans"},
    {"TXT_P_FACTURES", "P_FACTURES", "LBL_P_FACTURES", "Permís Factures"},
};

// Each of these ties a box to its column. The password has no such pair: its box is not filled
// from the row, and DesarFila writes it separately.
const CampFitxa kCodi{"TXT_CODI_USU", "CODI_USU"};
const CampFitxa kNom{"TXT_DESCRIPCIO_USU", "DESCRIPCIO_USU"};
const CampFitxa kActiu{"TXT_ACTIU_USU", "ACTIU_USU"};
const CampFitxa kIdioma{"CMB_IDIOMA_USU", "IDIOMA_USU"};

QList<CampFitxa> CampsDrets() {
    QList<CampFitxa> camps;
    for (const Dret& d : kDrets)
        camps.append(CampFitxa{d.caixa, d.columna});
    return camps;
}

// For showing only; DesarFila builds its own list from what may be written.
QList<CampFitxa> TotsElsCamps() {
    return QList<CampFitxa>{kCodi, kNom, kActiu, kIdioma} + CampsDrets();
}

} // namespace

// The letters named here must be the ones lletraValida accepts, since validarLletra shows this
// text when that check fails.
QString MissatgeValors_Usuari(bool actiu) {
    if (actiu)
        return TextIdioma("Valors Autoritzats: S/N", "Valores Autorizados: S/N",
                          "Allowed Values: S/N");
    return TextIdioma("Valors Autoritzats: M/C/X", "Valores Autorizados: M/C/X",
                      "Allowed Values: M/C/X");
}

F_Usuari::F_Usuari(QString codi, QWidget* parent)
    : FormulariFitxa(QStringLiteral("F_Usuari"), QStringLiteral("USUARIS"), "TXT_CODI_USU", parent),
      codi_(std::move(codi)) {
    setWindowTitle(QStringLiteral("Usuari"));
    setFixedSize(Pixels(8115), Pixels(5130));

    NovaEtiqueta(this, "LBL_CODI_USU", "Codi", 240, 240, 1440);
    NovaCaixa(this, "TXT_CODI_USU", 20, 1800, 240, 2500);
    NovaEtiqueta(this, "LBL_DESCRIPCIO_USU", "Usuari", 240, 630, 1440);
    NovaCaixa(this, "TXT_DESCRIPCIO_USU", 50, 1800, 630, 4500);
    NovaEtiqueta(this, "LBL_CLAU_USU", "Clau", 240, 1020, 1440);
    clau_ = NovaCaixa(this, "TXT_CLAU_USU", 20, 1800, 1020, 2500);
    CaixaDeClau(clau_);
    NovaEtiqueta(this, "LBL_ACTIU_USU", "Actiu", 240, 1410, 1440);
    actiu_ = NovaCaixa(this, "TXT_ACTIU_USU", 1, 1800, 1410, 400);
    NovaEtiqueta(this, "LBL_IDIOMA_USU", "Idioma", 240, 1800, 1440);
    idioma_ = new QComboBox(this);
    idioma_->setObjectName(QStringLiteral("CMB_IDIOMA_USU"));
    Situar(idioma_, 1800, 1800, 900, 315);
    descripcio_ = NovaCaixa(this, "TXT_DESCRIPTION", 0, 2800, 1800, 2500);
    // Holds the name of the chosen language, filled by mostrarIdioma; it is tied to no column and
    // so is never saved.
    descripcio_->setReadOnly(true);
    descripcio_->setEnabled(false);
    FonsGroc(descripcio_);

    // Rows are 390 apart in both columns, and the right column starts again at the top. For i = 7
    // (P_COMANDES) the top is 2400 + (7 - 6) * 390 = 2790, the label stands at 4200 and the box at
    // 6700.
    for (int i = 0; i < int(std::size(kDrets)); ++i) {
        const bool esquerra = i < 6;
        const int dalt = 2400 + (esquerra ? i : i - 6) * 390;
        const int x = esquerra ? 240 : 4200;
        NovaEtiqueta(this, kDrets[i].etiqueta, kDrets[i].text, x, dalt, 2400);
        drets_.append(NovaCaixa(this, kDrets[i].caixa, 1, x + 2500, dalt, 400));
    }
    // Tab goes down the left column of rights before the right one.
    platform::readInColumns(this, {Pixels(4200 + 2500)});

    BotoSortir(6840, 120);

    for (QLineEdit* caixa : QList<QLineEdit*>{actiu_} + drets_)
        platform::fieldcheck::onLeave(caixa, [this, caixa] { return validarLletra(caixa); });
    // textEdited comes from typing and not from setText, so only a password the user typed is
    // written. In the same way activated comes from the user's choice, not from the row being
    // shown.
    connect(clau_, &QLineEdit::textEdited, this, [this] { clauTocada_ = true; });
    connect(idioma_, &QComboBox::activated, this, [this] { idiomaCanviat_ = true; });
    Vigilar(idioma_);
    IntroComTab_Formulari(this);
}

F_Usuari::~F_Usuari() = default;

void F_Usuari::Load() {
    // Filled before the base class loads, so that the languages are already in the combo when the
    // row's own has to be selected.
    omplirIdiomes();
    FormulariFitxa::Load();
}

// Built from codi_ at each call, so after a change of code it finds the row under the new one.
// CLAU_USU is read although no box shows it, because DesarFila may set it.
ConsultaSql F_Usuari::ConsultaFila() const {
    return {QStringLiteral("SELECT CODI_USU, DESCRIPCIO_USU, CLAU_USU, ACTIU_USU, IDIOMA_USU, "
                           "P_CLIENTS, P_PROVEIDORS, P_ARTICLES, P_USUARIS, P_CP, P_VENCIMENTS, "
                           "P_PRESSUPOSTOS, P_COMANDES, P_ALBARANS, P_FACTURES "
                           "FROM USUARIS WHERE CODI_USU = ?"),
            {codi_}};
}

void F_Usuari::omplirIdiomes() {
    // The recordset is a global one: what an earlier window left open is closed before it is
    // replaced.
    if (RsComboIdiomes)
        RsComboIdiomes->close();
    RsComboIdiomes = std::make_unique<platform::Recordset>(
        Connexio, QStringLiteral("SELECT ID , DESCRIPTION FROM LANGUAGES ORDER BY ID"));
    RsComboIdiomes->open();
    auto* model = new QStandardItemModel(0, 2, idioma_);
    for (int i = 0; i < RsComboIdiomes->recordCount(); ++i) {
        const QVariant id = RsComboIdiomes->valueAt(i, 0);
        auto* codi = new QStandardItem(id.toString());
        // currentData reads this role from the first column, so the ID is kept here as a value for
        // mostrarIdioma, next to the text that is shown.
        codi->setData(id, Qt::UserRole);
        model->appendRow({codi, new QStandardItem(RsComboIdiomes->valueAt(i, 1).toString())});
    }
    // The combo deletes the list it had.
    idioma_->setModel(model);
    auto* llista = new QTableView(idioma_);
    llista->horizontalHeader()->hide();
    llista->verticalHeader()->hide();
    llista->setSelectionBehavior(QAbstractItemView::SelectRows);
    idioma_->setView(llista);
    // The combo is only 900 wide; the open list needs more room to show code and name side by
    // side.
    llista->setMinimumWidth(Pixels(2500));
}

void F_Usuari::MostrarFila(const platform::Recordset& fila) {
    MostrarCamps(this, fila, TotsElsCamps());
    mostrarIdioma();
}

void F_Usuari::mostrarIdioma() {
    // With no language selected, -1 is looked up in place of an ID.
    descripcio_->setText(
        DescripcioIdioma(idioma_->currentIndex() < 0 ? -1 : idioma_->currentData().toInt()));
}

// The comparison is exact: a lower-case letter or an empty box is refused.
bool F_Usuari::lletraValida(const QLineEdit* caixa) const {
    const QString text = caixa->text();
    if (caixa == actiu_)
        return text == QLatin1String("S") || text == QLatin1String("N");
    return text == QLatin1String("M") || text == QLatin1String("C") || text == QLatin1String("X");
}

// Serves both as the leave check of each letter box and as the way Unload explains a refusal; the
// message follows the kind of box.
bool F_Usuari::validarLletra(QLineEdit* caixa) {
    if (lletraValida(caixa))
        return true;
    dialogs::show(MissatgeValors_Usuari(caixa == actiu_), QStringLiteral("Pelvanor"), dialogs::Ok,
                  dialogs::Icon::Critical);
    return false;
}

QLineEdit* F_Usuari::lletraRefusada() const {
    // With no row read (the server away), the save reads it again and stores
    // only letters that pass.
    if (!TeFila() || !PotCanviarDrets_Usuari(Registre().value(QStringLiteral("CODI_USU"))))
        return nullptr;
    // A letter as the row holds it (an "S" of older rows) is not the user's.
    auto refusada = [this](QLineEdit* caixa, const char* columna) {
        // Both conditions are needed. With "M" in the row, a typed "Q" is refused; an "S" already
        // in a right column and left alone passes, so an old row can still be closed.
        return !lletraValida(caixa) &&
               caixa->text() != Registre().value(QString::fromLatin1(columna)).toString();
    };
    if (refusada(actiu_, kActiu.columna))
        return actiu_;
    for (int i = 0; i < drets_.size(); ++i)
        if (refusada(drets_[i], kDrets[i].columna))
            return drets_[i];
    return nullptr;
}

void F_Usuari::DesarFila(platform::Recordset& fila) {
    // Taken before EscriureEditats, which may put a new code into the row: both permission
    // questions concern the user as stored.
    const QVariant codi = fila.value(QStringLiteral("CODI_USU"));
    QList<CampFitxa> camps{kNom, kIdioma};
    if (PotCanviarDrets_Usuari(codi)) {
        camps.append(kCodi);
        // A letter that its check refuses is not stored.
        if (lletraValida(actiu_))
            camps.append(kActiu);
        for (int i = 0; i < drets_.size(); ++i)
            if (lletraValida(drets_[i]))
                camps.append(CampFitxa{kDrets[i].caixa, kDrets[i].columna});
    }
    EscriureEditats(fila, camps);
    // Needs both a typed change and the permission, so an untouched box leaves the stored password
    // as it was. An emptied box does not go through the hash.
    if (clauTocada_ && PotCanviarClau_Usuari(codi))
        fila.setValue(QStringLiteral("CLAU_USU"), clau_->text().isEmpty()
                                                      ? QStringLiteral("")
                                                      : ResumClau_Usuari(clau_->text()));
}

// What follows Desar_Usuari runs only if it did not throw. After a failed save codi_ still names
// the old row and clauTocada_ stays set, so the next save writes the password again.
void F_Usuari::DesarCanvis(const platform::RowWrite& canvis) {
    Desar_Usuari(canvis);
    // The window goes on with the code stored.
    if (const platform::RowWrite::Column* codi = canvis.column(QStringLiteral("CODI_USU")))
        codi_ = codi->value.toString();
    clauTocada_ = false;
}

void F_Usuari::CampDeixat(QWidget* camp) {
    if (camp != idioma_ || !idiomaCanviat_)
        return;
    // Cleared before saving, so leaving the combo again does not repeat the save until another
    // language is chosen.
    idiomaCanviat_ = false;
    AmbGestioError([this] { Desar(); });
    // Guarded apart from the save, so the description is brought up to date on its own.
    AmbGestioError([this] { mostrarIdioma(); });
}

bool F_Usuari::Unload() {
    // A refused letter keeps the window open, as it keeps the focus.
    if (QLineEdit* caixa = lletraRefusada()) {
        // Refused by the closing's leave check when the focus was in it.
        if (!caixa->hasFocus())
            validarLletra(caixa);
        // The focus goes back to the refused box with its text selected, so the next key replaces
        // the letter. Returning false here skips the base class's Unload.
        caixa->setFocus();
        caixa->selectAll();
        return false;
    }
    return FormulariFitxa::Unload();
}
