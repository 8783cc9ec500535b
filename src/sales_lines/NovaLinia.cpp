// The entry panel of the sales document editors: an article read from the
// catalogue, five price boxes that price one another through the line
// calculator, and the units box whose leaving writes the line with the footer
// in one transaction while input is blocked.
#include "sales_lines/FinestraDocument.h"

#include "catalogue/M_Articles.h"
#include "core/EntradaBloquejada.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "platform/db.h"
#include "platform/fieldcheck.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "sales_lines/CalcularLinia.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTimer>

using platform::AppError;

namespace {

const QString kFormatPreu = QStringLiteral("#,##0.00");
const QString kFormatPercentatge = QStringLiteral("#,##0.00000");

// The five price boxes by their root, each with the field name the
// calculator knows it by and the calculator value it shows. Leaving one
// prices the line from it and rewrites the other four.
struct PreuPanell {
    const char* arrel;
    const char* camp;
    linia::Valor valor;
    const QString* format;
};

const PreuPanell kPreus[] = {
    {"DESCOMPTE", "DTE_PL", linia::Dte, &kFormatPercentatge},
    {"PREU_UNITARI", "PREU_UNITARI_PL", linia::PreuUnitari, &kFormatPreu},
    {"PVP", "PVP_PL", linia::Pvp, &kFormatPreu},
    {"COST", "COST_PL", linia::Cost, &kFormatPreu},
    {"PORC_MARGE", "PORC_MARGE_PL", linia::PorcMarge, &kFormatPercentatge},
};

double Numero(const QLineEdit* caixa) {
    return platform::textToNumber(caixa->text()).value_or(0.0);
}

} // namespace

QLineEdit* FinestraDocument::caixaPanell(const char* arrel) const {
    return nova_->findChild<QLineEdit*>(nomLin("TXT_", arrel));
}

double FinestraDocument::numeroPanell(const char* arrel) const {
    return Numero(caixaPanell(arrel));
}

void FinestraDocument::ConnectarPanell() {
    platform::fieldcheck::onLeave(article_, [this] { return DeixarArticle(); });
    for (const PreuPanell& p : kPreus) {
        QLineEdit* caixa = caixaPanell(p.arrel);
        preus_.append(caixa);
        CanviarPuntPerComa(caixa);
        platform::fieldcheck::onLeave(caixa, [this, caixa] { return DeixarPreu(caixa); });
    }
    QLineEdit* unitats = caixaPanell("UNITATS");
    CanviarPuntPerComa(unitats);
    platform::fieldcheck::onLeave(unitats, [this] { return DeixarUnitats(); });
}

// The panel's boxes in the order of the keyboard's path: the discount and
// the two prices before the units, whose leaving writes the line.
void FinestraDocument::OrdenarPanell() {
    QWidget* anterior = article_;
    for (const char* arrel : {"DESCRIPCIO", "COST", "DTE_ART", "DESCOMPTE", "PORC_MARGE",
                              "PREU_UNITARI", "PVP", "UNITATS"}) {
        QWidget* seguent = qstrcmp(arrel, "DTE_ART") == 0
                               ? nova_->findChild<QLineEdit*>(QStringLiteral("TXT_DTE_ART"))
                               : caixaPanell(arrel);
        setTabOrder(anterior, seguent);
        anterior = seguent;
    }
}

// A price box notes its number when it gets the focus.
void FinestraDocument::AnotarPreu(QObject* caixa) {
    for (QLineEdit* preu : std::as_const(preus_))
        if (preu == caixa)
            anotats_[preu] = Numero(preu);
}

void FinestraDocument::NetejarNovaLinia() {
    for (const char* arrel : {"ARTICLE", "DESCRIPCIO"})
        caixaPanell(arrel)->clear();
    articlePreuat_.clear();
    for (const char* arrel : {"COST", "DESCOMPTE", "PORC_MARGE", "PREU_UNITARI", "PVP"})
        caixaPanell(arrel)->setText(QStringLiteral("0"));
    nova_->findChild<QLineEdit*>(QStringLiteral("TXT_DTE_ART"))->setText(QStringLiteral("0"));
    nova_->findChild<QLineEdit*>(QStringLiteral("TXT_IVA_ART"))->setText(QStringLiteral("0"));
    caixaPanell("UNITATS")->setText(QStringLiteral("1"));
    if (nova_->isVisible())
        article_->setFocus();
}

// An article no catalogue row has keeps the focus, its description "???".
bool FinestraDocument::DeixarArticle() {
    if (article_->text().isEmpty())
        return true;
    QStringList registre;
    AmbGestioError([&] { registre = LlegirArticle_Codi(article_->text()); });
    if (registre.isEmpty())
        return false;
    const auto numero = [&registre](int element) {
        return platform::textToNumber(registre.value(element)).value_or(0.0);
    };
    caixaPanell("DESCRIPCIO")->setText(registre.value(ArtDescripcio));
    caixaPanell("COST")->setText(platform::format(numero(ArtCost), kFormatPreu));
    nova_->findChild<QLineEdit*>(QStringLiteral("TXT_IVA_ART"))->setText(registre.value(ArtIva));
    nova_->findChild<QLineEdit*>(QStringLiteral("TXT_DTE_ART"))
        ->setText(platform::format(numero(ArtDescompte), kFormatPercentatge));
    caixaPanell("DESCOMPTE")->setText(platform::format(0.0, kFormatPercentatge));
    caixaPanell("PORC_MARGE")->setText(platform::format(numero(ArtMarge), kFormatPercentatge));
    if (registre.value(ArtDescripcio) == QLatin1String("???"))
        return false;
    // A new article is priced as leaving the discount box prices it, so that
    // a line never goes out at no price for want of passing that box.
    if (article_->text() != articlePreuat_) {
        articlePreuat_ = article_->text();
        Preuar(caixaPanell("DESCOMPTE"));
    }
    return true;
}

void FinestraDocument::LlegirPercentatgesPanell() {
    percentatgesPanell_ = {};
    try {
        percentatgesPanell_ =
            PercentatgesLinia(nova_->findChild<QLineEdit*>(QStringLiteral("TXT_IVA_ART"))->text(),
                              AmbIva(), AmbRecarrec());
    } catch (const AppError& error) {
        if (error.number() != platform::err::TypeMismatch)
            throw;
    }
}

QLineEdit* FinestraDocument::unitatsPanell() const {
    return caixaPanell("UNITATS");
}

void FinestraDocument::OmplirLiniaPerServir(const LiniaPerServir& l) {
    const std::pair<const char*, QString> textos[] = {
        {"ARTICLE", l.article},
        {"DESCRIPCIO", l.descripcio},
        {"COST", platform::numberToText(l.cost)},
        {"PORC_MARGE", platform::numberToText(l.porcMarge)},
        {"PREU_UNITARI", platform::numberToText(l.preuUnitari)},
        {"PVP", platform::numberToText(l.pvp)},
        {"DESCOMPTE", platform::numberToText(l.descompte)},
        {"COMANDA", QString::number(l.comanda)},
        {"COMANDA_LIN", QString::number(l.liniaComanda)},
        {"UNITATS", platform::numberToText(l.unitats)}};
    for (const auto& [arrel, text] : textos)
        caixaPanell(arrel)->setText(text);
    nova_->findChild<QLineEdit*>(QStringLiteral("TXT_IVA_ART"))->setText(l.codiIva);
    // Priced already, as the order line is.
    articlePreuat_ = l.article;
    unitatsPanell()->selectAll();
}

// The discount prices the line whenever an article is given; the other boxes
// only when their number changed since they got the focus.
bool FinestraDocument::DeixarPreu(QLineEdit* caixa) {
    const std::optional<double> valor = platform::textToNumber(caixa->text());
    if (!valor)
        return false;
    const bool descompte = caixa == caixaPanell("DESCOMPTE");
    if (descompte ? article_->text().isEmpty() : *valor == anotats_.value(caixa))
        return true;
    Preuar(caixa);
    return true;
}

// The line priced from that box: the other four rewritten, each box keeping
// the number it now shows as its own.
void FinestraDocument::Preuar(QLineEdit* caixa) {
    const PreuPanell* preu = nullptr;
    for (const PreuPanell& p : kPreus)
        if (caixaPanell(p.arrel) == caixa)
            preu = &p;
    AmbGestioError([&] {
        LlegirPercentatgesPanell();
        const LiniaCalculada linia = CalcularLinia(
            numeroPanell("COST"), numeroPanell("UNITATS"), numeroPanell("PORC_MARGE"),
            Numero(nova_->findChild<QLineEdit*>(QStringLiteral("TXT_DTE_ART"))),
            percentatgesPanell_.iva, percentatgesPanell_.re, numeroPanell("PREU_UNITARI"),
            numeroPanell("PVP"), numeroPanell("DESCOMPTE"), QString::fromLatin1(preu->camp));
        for (const PreuPanell& p : kPreus) {
            QLineEdit* altra = caixaPanell(p.arrel);
            if (altra == caixa)
                continue;
            altra->setText(platform::format(linia[p.valor], *p.format));
            // The box the focus went on to noted its number before this.
            if (altra->hasFocus())
                anotats_[altra] = Numero(altra);
        }
        anotats_[caixa] = Numero(caixa);
    });
}

// Leaving the units writes the line when an article is given; the panel is
// cleared in any case, and the article box takes the focus once the move
// that left the units has ended. Units that are no number keep the focus,
// with no article only where the kind reads the units first.
bool FinestraDocument::DeixarUnitats() {
    const bool numero = platform::textToNumber(caixaPanell("UNITATS")->text()).has_value();
    const bool article = !article_->text().isEmpty();
    if (!numero && (article || definicio_.unitatsAbansArticle))
        return false;
    if (article)
        EscriureLinia();
    NetejarNovaLinia();
    QTimer::singleShot(0, this, [this] {
        if (nova_->isVisible())
            article_->setFocus();
    });
    return true;
}

// The line and the footer in one transaction, input blocked meanwhile. After
// a failure neither is left, input is free, one box shows the failure (OK
// only; the kind says whether with the critical icon) once the transaction
// is rolled back, and the stored lines, footer, total and payment flag are
// shown again.
void FinestraDocument::EscriureLinia() {
    AccioUsuari accio;
    const QVariant import = importDesat_;
    try {
        BlocEntrada bloc;
        Transaccio transaccio;
        CalcularPVP(percentatgesPanell_.iva, percentatgesPanell_.re);
        AfegirLinia();
        transaccio.commit();
    } catch (...) {
        const AppError error = platform::currentError();
        PunterNormal();
        MostrarErrorUnCop(error, definicio_.errorLiniaCritic ? platform::dialogs::Icon::Critical
                                                             : platform::dialogs::Icon::None);
        AmbGestioError([this, &import] { Rellegir(import); });
        return;
    }
    AmbGestioError([this] {
        rsLin_->requery();
        rsLin_->moveLast();
        HabilitarControls();
    });
}

// The net unit price rounded to the cent, and the gross price from it.
void FinestraDocument::CalcularPVP(double porcIva, double porcRe) {
    const double net = Arrodonir(numeroPanell("PREU_UNITARI"), 2);
    const double brut = net + Arrodonir(net * porcIva / 100, 2) + Arrodonir(net * porcRe / 100, 2);
    caixaPanell("PVP")->setText(platform::numberToText(brut));
    caixaPanell("PREU_UNITARI")->setText(platform::numberToText(net));
}

// Inside the units box's transaction: the kind's check, the new line priced
// from its net unit price, the footer rebuilt, the document open again, and
// what the kind does after.
void FinestraDocument::AfegirLinia() {
    AbansLiniaNova();
    const TaulesDocument& t = *definicio_.taules;
    platform::Recordset linia(
        Connexio,
        QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(QString::fromLatin1(t.linies)));
    linia.setUpdateTable(QString::fromLatin1(t.linies));
    linia.open();
    linia.addNew();
    const int numero = NumeroDesat();
    const int lin = SeguentLinia_Document(t, numero, Empresa());
    linia.setValue(t.lin("NUMALB"), numero);
    linia.setValue(t.lin("EMPRESA"), Empresa());
    linia.setValue(t.lin("LIN"), lin);
    linia.setValue(t.lin("ARTICLE"), article_->text());
    linia.setValue(t.lin("DESCRIPCIO"), caixaPanell("DESCRIPCIO")->text());
    linia.setValue(t.lin("COST"), numeroPanell("COST"));
    const PercentatgesIva percentatges =
        PercentatgesLinia(nova_->findChild<QLineEdit*>(QStringLiteral("TXT_IVA_ART"))->text(),
                          AmbIva(), AmbRecarrec());
    linia.setValue(t.lin("PORC_IVA"), percentatges.iva);
    linia.setValue(t.lin("PORC_RE"), percentatges.re);
    linia.setValue(t.lin("UNITATS"), numeroPanell("UNITATS"));
    const LiniaCalculada valors = CalcularLinia(
        numeroPanell("COST"), numeroPanell("UNITATS"), numeroPanell("PORC_MARGE"),
        Numero(nova_->findChild<QLineEdit*>(QStringLiteral("TXT_DTE_ART"))), percentatges.iva,
        percentatges.re, numeroPanell("PREU_UNITARI"), numeroPanell("PVP"),
        numeroPanell("DESCOMPTE"), QStringLiteral("PREU_UNITARI_PL"));
    const std::pair<const char*, linia::Valor> calculats[] = {{"PORC_MARGE", linia::PorcMarge},
                                                              {"PREU_UNITARI", linia::PreuUnitari},
                                                              {"PVP", linia::Pvp},
                                                              {"IMPORT_NET", linia::ImportNet},
                                                              {"IMPORT_BRUT", linia::ImportBrut},
                                                              {"MARGE", linia::Marge},
                                                              {"DTE", linia::Dte}};
    for (const auto& [arrel, valor] : calculats)
        linia.setValue(t.lin(arrel), valors[valor]);
    OmplirLiniaNova(linia);
    linia.update();
    linia.close();
    RecalcularPeu();
    FixarEstat(false);
    DespresLiniaNova(lin);
}
