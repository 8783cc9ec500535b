#include "partners/F_ProveidorsM.h"

#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core_ui/ConfirmarEsborrar.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/FuncionsFinestres.h"
#include "partners/F_Proveidor.h"
#include "partners/rules/M_Proveidors.h"
#include "platform_ui/DataCombo.h"

#include <QApplication>
#include <QLineEdit>

namespace {

const QString kDestiArticle = QStringLiteral("F_ARTICLE;PROVEIDOR_ART");
const QString kDestiAlbCompra = QStringLiteral("F_ALBCOMPRA;CMB_PROVEIDOR_ACC");

QLineEdit* Caixa(QWidget* finestra, const char* nom) {
    return qobject_cast<QLineEdit*>(ControlFormulari(finestra, QString::fromLatin1(nom)));
}

} // namespace

F_ProveidorsM::F_ProveidorsM(QWidget* parent)
    : FormulariLlista(
          {.finestra = "F_ProveidorsM",
           .titol = "Proveïdors",
           .graella = "G_ProveidorsM",
           .botoCrear = "B_NouProveidor",
           .botoEsborrar = "B_EsborrarProveidor",
           .consulta = {QStringLiteral(
                            "SELECT NIF_PRO, RAO_SOCIAL_PRO, LOCALITAT_PRO, TELEFON_PRO, "
                            "FAX_PRO, EMAIL_PRO FROM PROVEIDORS"),
                        {}},
           .ordre = "RAO_SOCIAL_PRO",
           .columnes = {{.camp = "NIF_PRO", .titol = "NIF", .ampladaTwips = 1200},
                        {.camp = "RAO_SOCIAL_PRO", .titol = "Raó Social", .ampladaTwips = 3000},
                        {.camp = "LOCALITAT_PRO", .titol = "Localitat", .ampladaTwips = 2200},
                        {.camp = "TELEFON_PRO", .titol = "Telèfon", .ampladaTwips = 1000},
                        {.camp = "FAX_PRO", .titol = "Fax", .ampladaTwips = 1000},
                        {.camp = "EMAIL_PRO", .titol = "Email", .ampladaTwips = 2200}}},
          parent) {}

void F_ProveidorsM::Crear() {
    ProveidorActual = Crear_Proveidor();
    RecordsetLlista()->requery();
    ObrirFormulari<F_Proveidor>();
}

void F_ProveidorsM::Eliminar() {
    const QString codi = Valor("NIF_PRO").toString();
    if (ConfirmarEsborrar(PreguntaEsborrar_Proveidor(codi)))
        Esborrar_Proveidor(codi);
}

void F_ProveidorsM::Obrir() {
    // A pick is made once: the target ends with the first double-click.
    const QString desti = std::exchange(ContextSeleccio, QString());
    if (desti == kDestiArticle || desti == kDestiAlbCompra) {
        if (desti == kDestiArticle)
            TriarArticle();
        else
            TriarAlbCompra();
        TancarFormulari(this);
        return;
    }
    ProveidorActual = Valor("NIF_PRO").toString();
    ObrirFormulari<F_Proveidor>();
}

void F_ProveidorsM::TriarArticle() {
    QWidget* article = FormulariObert(QStringLiteral("F_Article"));
    if (!article)
        return;
    QLineEdit* codi = Caixa(article, "TXT_PROVEIDOR_ART");
    codi->setText(Valor("NIF_PRO").toString());
    Caixa(article, "NO_RAO_SOCIAL_PRO")->setText(Valor("RAO_SOCIAL_PRO").toString());
    TancarCerca();
    codi->selectAll();
    codi->setFocus();
}

void F_ProveidorsM::TriarAlbCompra() {
    QWidget* albara = FormulariObert(QStringLiteral("F_AlbCompra"));
    if (!albara)
        return;
    // A supplier created meanwhile is in the combo's list.
    if (RsComboProveidors && RsComboProveidors->isOpen())
        RsComboProveidors->requery();
    QCoreApplication::processEvents();
    auto* combo = qobject_cast<platform::DataCombo*>(
        ControlFormulari(albara, QStringLiteral("CMB_PROVEIDOR_ACC")));
    // By the tax number: two suppliers may share a name.
    combo->setBoundValue(Valor("NIF_PRO"));
    Caixa(albara, "TXT_NUMALB_ACC")->setFocus();
    PremerTab();
}

bool F_ProveidorsM::Unload() {
    ContextSeleccio.clear();
    return true;
}
