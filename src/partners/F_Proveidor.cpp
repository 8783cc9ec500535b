/*
 * Builds the supplier window from one table of fields, Camps, which serves both the layout and,
 * through Lligams, the reading and writing of the row. Fields needing more than a plain copy are
 * handled by hand in MostrarFila and DesarFila: the tax number, the payment day and the term's
 * description. nif_ identifies the row throughout; FitxaPartner supplies the postal-code, term and
 * payment-day behaviour, and Desar_Proveidor stores the finished write.
 */
#include "partners/F_Proveidor.h"

#include "core/Consultes.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Permisos_Finestres.h"
#include "partners/rules/M_Proveidors.h"
#include "platform_ui/fieldcheck.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kEsquerra = kEsquerraPartner;
constexpr int kEsquerraDreta = kEsquerraDretaPartner;
constexpr int kAmple = 3600;

// Top of a line of fields in twips, 420 apart from 1080: Fila(4) is 1080 + 4 * 420 = 2760. Both
// columns use it, so equal numbers stand level.
constexpr int Fila(int fila) {
    return 1080 + fila * 420;
}

// Each box bound to the PROVEIDORS column of its name; the left column holds
// the name, the address and the contacts, the right one the shipping
// address, the telephones and the payment.
const QList<CampPartner>& Camps() {
    // Three entries have no column and so get no binding: the tax number, the payment day and the
    // term's description. The towns and the description start further right to leave room for a
    // picker button: the postal code ends at 1980 + 1000 = 2980, its button starts at 3040 and the
    // town at 3510. The town's width of 2070 then ends it at 5580, level with the full-width boxes
    // above.
    static const QList<CampPartner> camps = {
        {"TXT_NIF_PRO", nullptr, "LBL_NIF_PRO", "NIF", 10, kEsquerra, Fila(0), 1500},
        {"TXT_RAO_SOCIAL_PRO", "RAO_SOCIAL_PRO", "LBL_RAO_SOCIAL_PRO", "Raó Social", 50, kEsquerra,
         Fila(1), kAmple},
        {"TXT_NOM_COMERCIAL_PRO", "NOM_COMERCIAL_PRO", "LBL_NOM_COMERCIAL_PRO", "Nom Comercial", 50,
         kEsquerra, Fila(2), kAmple},
        {"TXT_ADREÇA_PRO", "ADREÇA_PRO", "LBL_ADREÇA_PRO", "Adreça", 50, kEsquerra, Fila(3),
         kAmple},
        {"TXT_CP_PRO", "CP_PRO", "LBL_CP_PRO", "Codi Postal", 10, kEsquerra, Fila(4), 1000, true},
        {"TXT_LOCALITAT_PRO", "LOCALITAT_PRO", nullptr, "", 50, kEsquerra + 1530, Fila(4), 2070,
         true},
        {"TXT_WEB_PRO", "WEB_PRO", "LBL_WEB_PRO", "Web", 50, kEsquerra, Fila(5), kAmple},
        {"TXT_EMAIL_PRO", "EMAIL_PRO", "LBL_EMAIL_PRO", "Email", 50, kEsquerra, Fila(6), kAmple},
        {"TXT_CONTACTE1_PRO", "CONTACTE1_PRO", "LBL_CONTACTE1_PRO", "Contacte1", 50, kEsquerra,
         Fila(7), kAmple},
        {"TXT_CONTACTE2_PRO", "CONTACTE2_PRO", "LBL_CONTACTE2_PRO", "Contacte2", 50, kEsquerra,
         Fila(8), kAmple},
        {"TXT_CONTACTE3_PRO", "CONTACTE3_PRO", "LBL_CONTACTE3_PRO", "Contacte3", 50, kEsquerra,
         Fila(9), kAmple},
        {"TXT_ENVIAMENT_PRO", "ENVIAMENT_PRO", "LBL_ENVIAMENT_PRO", "Nom Enviament", 50,
         kEsquerraDreta, Fila(0), kAmple},
        {"TXT_ADREÇA_ENV_PRO", "ADREÇA_ENV_PRO", "LBL_ADREÇA_ENV_PRO", "Adreça Enviament", 50,
         kEsquerraDreta, Fila(1), kAmple},
        {"TXT_CP_ENV_PRO", "CP_ENV_PRO", "LBL_CP_ENV_PRO", "CP Enviament", 10, kEsquerraDreta,
         Fila(2), 1000, true},
        {"TXT_LOCALITAT_ENV_PRO", "LOCALITAT_ENV_PRO", nullptr, "", 50, kEsquerraDreta + 1530,
         Fila(2), 2070, true},
        {"TXT_TELEFON_PRO", "TELEFON_PRO", "LBL_TELEFON_PRO", "Telèfon", 20, kEsquerraDreta,
         Fila(3), 2400},
        {"TXT_FAX_PRO", "FAX_PRO", "LBL_FAX_PRO", "Fax", 20, kEsquerraDreta, Fila(4), 2400},
        {"TXT_MOBIL_PRO", "MOBIL_PRO", "LBL_MOBIL_PRO", "Mòbil", 20, kEsquerraDreta, Fila(5), 2400},
        {"TXT_DIA_PAG_PRO", nullptr, "LBL_DIA_PAG_PRO", "Dia Pagament", 2, kEsquerraDreta, Fila(6),
         600},
        {"TXT_VENCIMENT_PRO", "VENCIMENT_PRO", "LBL_VENCIMENT_PRO", "Venciment", 5, kEsquerraDreta,
         Fila(7), 800, true},
        {"NO_DESCRIPCIO_VEN", nullptr, nullptr, "", 40, kEsquerraDreta + 1330, Fila(7), 2270},
        {"TXT_COMPTE_PRO", "COMPTE_PRO", "LBL_COMPTE_PRO", "Compte", 23, kEsquerraDreta, Fila(8),
         3000},
    };
    return camps;
}

// The tax-regime check box is no text box, so it is missing from Camps and its binding is added
// here. Showing and saving both use this list, which keeps them on the same columns.
QList<CampFitxa> Lligams() {
    QList<CampFitxa> lligams = LligamsPartner(Camps());
    lligams.append(CampFitxa{"CHK_IVA_PRO", "IVA_PRO"});
    return lligams;
}

} // namespace

F_Proveidor::F_Proveidor(const QString& nif, QWidget* parent)
    : FitxaPartner(QStringLiteral("F_Proveidor"), QStringLiteral("PROVEIDORS"), "TXT_NIF_PRO",
                   parent),
      nif_(nif) {
    setWindowTitle(QStringLiteral("Proveïdor"));
    setFixedSize(Pixels(11730), Pixels(5460));
    BotoSortir(10620, 60);

    // The boxes must exist before CodiPostal, Venciment and DiaPagament look them up by name. The
    // picker buttons below must likewise be created before those calls, which connect to them.
    CrearCamps(this, Camps());
    BotoSelector(this, "B_CP", kEsquerra + 1060, Fila(4));
    BotoSelector(this, "B_CP_ENV", kEsquerraDreta + 1060, Fila(2));
    BotoSelector(this, "B_VENCIMENTSM", kEsquerraDreta + 860, Fila(7));
    auto* iva = new QCheckBox(QStringLiteral("Règim IVA"), this);
    iva->setObjectName(QStringLiteral("CHK_IVA_PRO"));
    Situar(iva, kEsquerraDreta, Fila(9), 2400, 315);
    CodiPostal("TXT_CP_PRO", "TXT_LOCALITAT_PRO", "B_CP");
    CodiPostal("TXT_CP_ENV_PRO", "TXT_LOCALITAT_ENV_PRO", "B_CP_ENV");
    Venciment("TXT_VENCIMENT_PRO", "NO_DESCRIPCIO_VEN", "B_VENCIMENTSM");
    DiaPagament("TXT_DIA_PAG_PRO");
    // Purchase notes and articles name the supplier by its tax number.
    ClauCanviable({&nif_,
                   "Proveïdor",
                   {"El NIF no pot quedar buit.", "El NIF no puede quedar vacío.",
                    "The tax number cannot be empty."},
                   nullptr,
                   EnUs_Proveidor,
                   {"El proveïdor està en ús: no se'n pot canviar el NIF.",
                    "El proveedor está en uso: no se puede cambiar su NIF.",
                    "The supplier is in use: its tax number cannot be changed."}});
    IntroComTab_Formulari(this);
}

F_Proveidor::~F_Proveidor() = default;

// Selects by nif_ and not by the text of the box, which may hold a tax number still being typed.
// ClauCanviable gets the address of nif_, so once it takes a change there, this query follows the
// new number.
ConsultaSql F_Proveidor::ConsultaFila() const {
    return SqlFitxa_Proveidor(nif_);
}

void F_Proveidor::MostrarFila(const platform::Recordset& fila) {
    MostrarCamps(this, fila, Lligams());
    caixa("TXT_NIF_PRO")->setText(fila.value(QStringLiteral("NIF_PRO")).toString());
    // Null shows as an empty box, which keeps it apart from day 0, a value the field accepts.
    const QVariant dia = fila.value(QStringLiteral("DIA_PAG_PRO"));
    caixa("TXT_DIA_PAG_PRO")->setText(dia.isNull() ? QString() : dia.toString());
    // Must follow MostrarCamps: the description is looked up from the code now in the term's box.
    MostrarVenciment();
}

void F_Proveidor::DesarFila(platform::Recordset& fila) {
    // The key written is the accepted one; the text of the box is not consulted.
    EscriureValor(fila, "NIF_PRO", nif_);
    EscriureEditats(fila, Lligams());
    if (Canviat(caixa("TXT_DIA_PAG_PRO")))
        if (const std::optional<QVariant> dia = ValorDiaPagament(QVariant()))
            EscriureValor(fila, "DIA_PAG_PRO", *dia);
}

void F_Proveidor::DesarCanvis(const platform::RowWrite& canvis) {
    Desar_Proveidor(canvis);
}
