/*
 * Builds the form for one company record and ties its controls to the columns of EMPRESES. Two
 * constant tables describe the text boxes and check boxes; the constructor lays the controls out
 * from them, and Camps turns the same tables into the list used for showing and for saving. The
 * record is found by the NIF given to the constructor. The postcode has extra handling: its
 * locality is filled in from the code, either through the selector button or when the box is left.
 */
#include "shell/F_Empresa.h"

#include "core/Funcions_Comuns.h"
#include "core_ui/CampsFitxa.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"
#include "partners/F_CPM.h"
#include "partners/rules/M_CP.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace {

// One row of the form. caixa and etiqueta become the object names of box and label, columna ties
// the box to the database, and text is the caption. Other code finds the box by its caixa name, as
// CampDeixat does, so a change there must be made in both places.
struct CampText {
    const char* caixa;
    const char* columna;
    const char* etiqueta;
    const char* text;
    int maxim;
    int amplada;
};

// Top to bottom, each with its label on the left.
constexpr CampText kCamps[] = {
    {"TXT_NIF_EMP", "NIF_EMP", "LBL_NIF_EMP", "NIF", 10, 1800},
    {"TXT_RAO_SOCIAL_EMP", "RAO_SOCIAL_EMP", "LBL_RAO_SOCIAL_EMP", "Raó Social", 50, 4800},
    {"TXT_NOM_COMERCIAL_EMP", "NOM_COMERCIAL_EMP", "LBL_NOM_COMERCIAL_EMP", "Nom Comercial", 50,
     4800},
    {"TXT_ADREÇA_EMP", "ADREÇA_EMP", "LBL_ADREÇA_EMP", "Adreça", 50, 4800},
    {"TXT_CP_EMP", "CP_EMP", "LBL_CP_EMP", "Codi Postal", 10, 1200},
    {"TXT_TELEFON_EMP", "TELEFON_EMP", "LBL_TELEFON_EMP", "Telèfon", 20, 2400},
    {"TXT_FAX_EMP", "FAX_EMP", "LBL_FAX_EMP", "Fax", 20, 2400},
    {"TXT_MOBIL_EMP", "MOBIL_EMP", "LBL_MOBIL_EMP", "Mòbil", 20, 2400},
    {"TXT_WEB_EMP", "WEB_EMP", "LBL_WEB_EMP", "Web", 50, 4800},
    {"TXT_EMAIL_EMP", "EMAIL_EMP", "LBL_EMAIL_EMP", "Email", 50, 4800},
    {"TXT_IMATGE_EMP", "IMATGE_EMP", "LBL_IMATGE_EMP", "Imatge", 50, 4800},
    {"TXT_COMENTARI_EMP", "COMENTARI_EMP", "LBL_COMENTARI_EMP", "Comentari", 100, 4800},
    {"TXT_PRESS_PEU1_EMP", "PRESS_PEU1_EMP", "LBL_PRESS_PEU1_EMP", "Peu Pressupost 1", 50, 4800},
    {"TXT_PRESS_PEU2_EMP", "PRESS_PEU2_EMP", "LBL_PRESS_PEU2_EMP", "Peu Pressupost 2", 50, 4800},
    {"TXT_FACT_PEU1_EMP", "FACT_PEU1_EMP", "LBL_FACT_PEU1_EMP", "Peu Factura", 50, 4800},
    {"TXT_COMPTE_EMP", "COMPTE_EMP", "LBL_COMPTE_EMP", "Compte", 50, 4800},
    {"TXT_COMPTE2_EMP", "COMPTE2_EMP", "LBL_COMPTE2_EMP", "Compte", 50, 4800},
};

struct CampCasella {
    const char* caixa;
    const char* columna;
    const char* text;
};

// Order here is the order from left to right on the form.
constexpr CampCasella kCaselles[] = {
    {"CHK_IVA_EMP", "IVA_EMP", "IVA"},
    {"CHK_RE_EMP", "RE_EMP", "RE"},
    {"CHK_ACTIU_EMP", "ACTIU_EMP", "Actiu?"},
};

constexpr int kEsquerraCamp = 2160;
// Distance between rows: the first stands at 240, the seventeenth at 240 + 16 * 390 = 6480, and
// the check boxes below them at 6870. A new row moves the check boxes down, so the window's fixed
// height must still hold them.
constexpr int kPas = 390;

QList<CampFitxa> Camps() {
    QList<CampFitxa> camps;
    // QByteArray compares the characters; a plain == between two const char* would compare
    // addresses.
    for (const CampText& c : kCamps)
        camps.append(CampFitxa{c.caixa, c.columna, QByteArray(c.columna) == "CP_EMP"});
    // The locality shares the postcode's row and has no entry in kCamps, so it must be added here
    // to be shown and saved with the rest.
    camps.append(CampFitxa{"TXT_LOCALITAT_EMP", "LOCALITAT_EMP", true});
    for (const CampCasella& c : kCaselles)
        camps.append(CampFitxa{c.caixa, c.columna});
    return camps;
}

} // namespace

F_Empresa::F_Empresa(QString nif, QWidget* parent)
    : FormulariFitxa(QStringLiteral("F_Empresa"), QStringLiteral("EMPRESES"), "TXT_NIF_EMP",
                     parent),
      nif_(std::move(nif)) {
    setWindowTitle(QStringLiteral("Empresa"));
    setFixedSize(Pixels(8355), Pixels(8475));

    int dalt = 240;
    for (const CampText& c : kCamps) {
        NovaEtiqueta(this, c.etiqueta, c.text, 240, dalt, 1800);
        QLineEdit* caixa = NovaCaixa(this, c.caixa, c.maxim, kEsquerraCamp, dalt, c.amplada);
        // The key is only shown: ConsultaFila looks the record up by nif_, and a changed key would
        // no longer match it.
        if (QByteArray(c.columna) == "NIF_EMP") {
            caixa->setReadOnly(true);
            FonsGroc(caixa);
        } else if (QByteArray(c.columna) == "CP_EMP") {
            // The postcode box is 1200 wide, so an offset of 1260 leaves a gap of 60 before the
            // button.
            QPushButton* cp = BotoSelector(this, "B_CP_EMP", kEsquerraCamp + 1260, dalt);
            Vigilar(caixa);
            QLineEdit* localitat =
                NovaCaixa(this, "TXT_LOCALITAT_EMP", 0, kEsquerraCamp + 1800, dalt, 3000);
            // Not meant for typing: its text comes from the selector or from CampDeixat.
            localitat->setReadOnly(true);
            localitat->setEnabled(false);
            FonsGroc(localitat);
            // The captured boxes are children of this form, and the connection has the form as its
            // context, so it ends with them.
            connect(cp, &QPushButton::clicked, this, [this, caixa, localitat] {
                ObrirTaulaCodis([] { return ObrirFormulari<F_CPM>(); }, caixa, localitat);
            });
        }
        dalt += kPas;
    }
    // Three check boxes share one row, starting at 2160, 3960 and 5760.
    int esquerra = kEsquerraCamp;
    for (const CampCasella& c : kCaselles) {
        auto* casella = new QCheckBox(QString::fromUtf8(c.text), this);
        casella->setObjectName(QString::fromLatin1(c.caixa));
        Situar(casella, esquerra, dalt, 1500, 315);
        esquerra += 1800;
    }

    BotoSortir(7080, 120);
    // Called last, when all the controls of the form exist.
    IntroComTab_Formulari(this);
}

F_Empresa::~F_Empresa() = default;

// The NIF is bound as a parameter, so a quote inside it cannot break the statement.
ConsultaSql F_Empresa::ConsultaFila() const {
    return {QStringLiteral("SELECT * FROM EMPRESES WHERE NIF_EMP = ?"), {nif_}};
}

void F_Empresa::MostrarFila(const platform::Recordset& fila) {
    MostrarCamps(this, fila, Camps());
}

void F_Empresa::DesarFila(platform::Recordset& fila) {
    EscriureEditats(fila, Camps());
}

// Only the postcode box has an effect here. An emptied code clears the locality. A code that
// differs from TextEntrada, or one without a locality beside it, is looked up. An unchanged code
// keeps the locality already shown.
void F_Empresa::CampDeixat(QWidget* camp) {
    QLineEdit* cp = caixa("TXT_CP_EMP");
    if (camp != cp)
        return;
    QLineEdit* localitat = caixa("TXT_LOCALITAT_EMP");
    if (cp->text().isEmpty())
        localitat->clear();
    else if (cp->text() != TextEntrada(cp) || localitat->text().isEmpty())
        localitat->setText(Localitat_CP(cp->text()));
    // Runs after the locality is settled, so that code and locality are saved together.
    Desar();
}
