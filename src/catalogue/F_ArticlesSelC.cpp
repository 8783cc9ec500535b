/*
 * Collects article filters in a small window and opens the article list over them. The constructor
 * builds the controls and wires the buttons; Load then fills the three combos from recordsets that
 * are kept after it returns. The public getters read the controls at the moment they are called,
 * so the window itself is the state that the list filters by. The articles() step first drops the
 * codes of combos whose text is blank, and must do so before the list opens.
 */
#include "catalogue/F_ArticlesSelC.h"

#include "catalogue/F_ArticlesMC.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Permisos_Finestres.h"
#include "platform_ui/DataCombo.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Left edge shared by the combos, the text boxes and the check box. The labels start at 240 and
// are 1800 wide, so they end at 2040 and leave a gap of 120.
constexpr int kEsquerraCamp = 2160;

// The window is the Qt parent and so deletes the combo. The object name matters beyond layout:
// combo() finds the control by it.
platform::DataCombo* NouCombo(QWidget* finestra, const char* nom, int dalt) {
    auto* combo = new platform::DataCombo(finestra);
    combo->setObjectName(QString::fromLatin1(nom));
    Situar(combo, kEsquerraCamp, dalt, 4200, 315);
    return combo;
}

QPushButton* NouBoto(QWidget* finestra, const char* nom, const char* text, int dalt) {
    auto* boto = new QPushButton(QString::fromUtf8(text), finestra);
    boto->setObjectName(QString::fromLatin1(nom));
    Situar(boto, 6720, dalt, 1095, 615);
    return boto;
}

// A combo's list: the rows with a description, by description; the combo
// shows the description and remembers the code.
void OmplirCombo(std::unique_ptr<platform::Recordset>& rs, platform::DataCombo* combo,
                 const char* taula, const char* descripcio, const char* codi) {
    const QString desc = QString::fromLatin1(descripcio);
    // The table and column names are spliced into the text, so they must be constants of the
    // program, not typed input. A null description fails the <> '' test too, so those rows are
    // left out along with the empty ones.
    rs = std::make_unique<platform::Recordset>(
        Connexio, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 <> '' ORDER BY %1")
                      .arg(desc, QString::fromLatin1(codi), QString::fromLatin1(taula)));
    rs->open();
    // The combo gets a plain pointer while rs keeps the ownership, so the recordset must live as
    // long as the combo may read from it.
    combo->setRecordset(rs.get());
    combo->setListField(desc);
    combo->setBoundField(QString::fromLatin1(codi));
}

// With no remembered code the result is an empty string, which the list query takes as "do not
// filter".
QString Recordat(const platform::DataCombo* combo) {
    return ValorNoNul(combo->boundValue(), QString()).toString().trimmed();
}

} // namespace

F_ArticlesSelC::F_ArticlesSelC(QWidget* parent)
    : Formulari(QStringLiteral("F_ArticlesSelC"), parent) {
    setWindowTitle(QStringLiteral("Selecció d'Articles"));
    setFixedSize(Pixels(8070), Pixels(3855));
    NovaEtiqueta(this, "L_FAMILIA", "Família", 240, 240, 1800);
    familia_ = NouCombo(this, "CMB_FAMILIA", 240);
    NovaEtiqueta(this, "L_SUBFAMILIA", "Subfamília", 240, 720, 1800);
    subfamilia_ = NouCombo(this, "CMB_SUBFAMILIA", 720);
    NovaEtiqueta(this, "L_MARCA", "Marca", 240, 1200, 1800);
    marca_ = NouCombo(this, "CMB_MARCA", 1200);
    NovaEtiqueta(this, "L_CODI", "Codi Article", 240, 1680, 1800);
    codi_ = NovaCaixa(this, "TXT_CODI", 10, kEsquerraCamp, 1680, 2400);
    NovaEtiqueta(this, "L_DESCRIPCIO", "Descripció Article", 240, 2160, 1800);
    descripcio_ = NovaCaixa(this, "TXT_DESCRIPCIO", 10, kEsquerraCamp, 2160, 2400);
    NovaEtiqueta(this, "L_ULTIM_COST", "Últim cost diferent?", 240, 2640, 1800);
    ultimCost_ = new QCheckBox(this);
    ultimCost_->setObjectName(QStringLiteral("CHK_ULTIM_COST"));
    Situar(ultimCost_, kEsquerraCamp, 2640, 600, 315);

    QPushButton* netejar = NouBoto(this, "B_NETEJAR", "Netejar", 240);
    QPushButton* llista = NouBoto(this, "B_ARTICLES", "Articles", 960);
    QPushButton* sortir = NouBoto(this, "B_EXIT", "Sortir", 2880);
    connect(netejar, &QPushButton::clicked, this, [this] { NetejarFiltres_Articles(); });
    connect(llista, &QPushButton::clicked, this, [this] { articles(); });
    connect(sortir, &QPushButton::clicked, this, [this] { TancarFormulari(this); });
    IntroComTab_Formulari(this);
}

// Gives null when no combo in the window has that object name; the names are those set in the
// constructor, such as "CMB_MARCA".
platform::DataCombo* F_ArticlesSelC::combo(const char* nom) const {
    return findChild<platform::DataCombo*>(QString::fromLatin1(nom));
}

void F_ArticlesSelC::Load() {
    CentrarFormulari(this);
    NetejarFiltres_Articles();
    OmplirCombo(RsComboFamilies, familia_, "FAMILIES", "DESCRIPCIO_FAM", "CODI_FAM");
    OmplirCombo(RsComboSubfamilies, subfamilia_, "SUBFAMILIES", "DESCRIPCIO_SUBF", "CODI_SUBF");
    OmplirCombo(RsComboMarques, marca_, "MARQUES", "DESCRIPCIO_MAR", "CODI_MAR");
    AplicarPermisos(QStringLiteral("F_ARTICLESSELC"));
    // Blanked a second time, now that the lists are bound, so that the window starts with no text
    // in the filters.
    NetejarFiltres_Articles();
}

void F_ArticlesSelC::NetejarFiltres_Articles() {
    PunterEspera espera;
    // The combos keep the codes they remember until "Articles" clears them;
    // the last-cost switch keeps its state.
    for (platform::DataCombo* combo : {familia_, subfamilia_, marca_})
        combo->setEditText(QString());
    codi_->clear();
    descripcio_->clear();
}

void F_ArticlesSelC::articles() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A blanked combo still remembers its code. If a brand with code "B1" was chosen and then
    // cleared with "Netejar", marca() would still return "B1" and the list would be filtered by a
    // brand nobody sees; emptying the bound value here prevents that.
    for (platform::DataCombo* combo : {familia_, subfamilia_, marca_})
        if (combo->currentText().isEmpty())
            combo->setBoundValue(QString());
    // An AppError while the list opens ends in a message, so control still reaches PunterNormal()
    // below. The error is recorded first because MostrarError_Articles takes no argument.
    try {
        ObrirFormulari<F_ArticlesMC>(this);
    } catch (const platform::AppError& error) {
        PrepararError_Articles(error, QStringLiteral("Form_Load"));
        MostrarError_Articles();
    }
    PunterNormal();
}

QString F_ArticlesSelC::familia() const {
    return Recordat(familia_);
}

QString F_ArticlesSelC::subfamilia() const {
    return Recordat(subfamilia_);
}

QString F_ArticlesSelC::marca() const {
    return Recordat(marca_);
}

// Returned as typed, blanks included, unlike the codes of the combos.
QString F_ArticlesSelC::codi() const {
    return codi_->text();
}

QString F_ArticlesSelC::descripcio() const {
    return descripcio_->text();
}

bool F_ArticlesSelC::nomesCostCanviat() const {
    return ultimCost_->isChecked();
}
