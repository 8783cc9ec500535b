#include "sales_lines/FinestraDocumentBase.h"

#include "catalogue/M_Articles.h"
#include "core/Funcions_Comuns.h"
#include "platform/fieldcheck.h"
#include "platform/format.h"
#include "platform/numbers.h"

#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimer>
#include <functional>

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

// Runs its action on each object it watches as the object gets the focus.
class AlRebreFocus : public QObject {
public:
    AlRebreFocus(QObject* pare, std::function<void(QObject*)> accio)
        : QObject(pare), accio_(std::move(accio)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            accio_(watched);
        return false;
    }

private:
    std::function<void(QObject*)> accio_;
};

} // namespace

QLineEdit* FinestraDocumentBase::caixaPanell(const char* arrel) const {
    return nova_->findChild<QLineEdit*>(
        QStringLiteral("TXT_%1_%2").arg(QLatin1String(arrel), sufix_));
}

double FinestraDocumentBase::numeroPanell(const char* arrel) const {
    return Numero(caixaPanell(arrel));
}

QLineEdit* FinestraDocumentBase::ivaArticle() const {
    return nova_->findChild<QLineEdit*>(QStringLiteral("TXT_IVA_ART"));
}

QLineEdit* FinestraDocumentBase::dteArticle() const {
    return nova_->findChild<QLineEdit*>(QStringLiteral("TXT_DTE_ART"));
}

LiniaCalculada FinestraDocumentBase::LiniaPanell(const PercentatgesIva& percentatges) const {
    return CalcularLinia(numeroPanell("COST"), numeroPanell("UNITATS"), numeroPanell("PORC_MARGE"),
                         Numero(dteArticle()), percentatges.iva, percentatges.re,
                         numeroPanell("PREU_UNITARI"), numeroPanell("PVP"),
                         numeroPanell("DESCOMPTE"), QStringLiteral("PREU_UNITARI_PL"));
}

void FinestraDocumentBase::ConnectarPanell(QGroupBox* panell, const QString& sufix,
                                           bool unitatsAbansArticle) {
    nova_ = panell;
    sufix_ = sufix;
    unitatsAbansArticle_ = unitatsAbansArticle;
    article_ = caixaPanell("ARTICLE");
    platform::fieldcheck::onLeave(article_, [this] { return DeixarArticle(); });
    auto* anotar = new AlRebreFocus(this, [this](QObject* caixa) { AnotarPreu(caixa); });
    for (const PreuPanell& p : kPreus) {
        QLineEdit* caixa = caixaPanell(p.arrel);
        preus_.append(caixa);
        CanviarPuntPerComa(caixa);
        caixa->installEventFilter(anotar);
        platform::fieldcheck::onLeave(caixa, [this, caixa] { return DeixarPreu(caixa); });
    }
    QLineEdit* unitats = unitatsPanell();
    CanviarPuntPerComa(unitats);
    platform::fieldcheck::onLeave(unitats, [this] { return DeixarUnitats(); });
}

// A price box notes its number when it gets the focus.
void FinestraDocumentBase::AnotarPreu(QObject* caixa) {
    for (QLineEdit* preu : std::as_const(preus_))
        if (preu == caixa)
            anotats_[preu] = Numero(preu);
}

void FinestraDocumentBase::BuidarPanell() {
    for (const char* arrel : {"ARTICLE", "DESCRIPCIO"})
        caixaPanell(arrel)->clear();
    articlePreuat_.clear();
    for (const char* arrel : {"COST", "DESCOMPTE", "PORC_MARGE", "PREU_UNITARI", "PVP"})
        caixaPanell(arrel)->setText(QStringLiteral("0"));
    dteArticle()->setText(QStringLiteral("0"));
    ivaArticle()->setText(QStringLiteral("0"));
    unitatsPanell()->setText(QStringLiteral("1"));
}

void FinestraDocumentBase::NetejarNovaLinia() {
    BuidarPanell();
    if (nova_->isVisible())
        article_->setFocus();
}

// An article no catalogue row has keeps the focus, its description "???".
bool FinestraDocumentBase::DeixarArticle() {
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
    ivaArticle()->setText(registre.value(ArtIva));
    dteArticle()->setText(platform::format(numero(ArtDescompte), kFormatPercentatge));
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

void FinestraDocumentBase::LlegirPercentatgesPanell() {
    percentatges_ = {};
    try {
        percentatges_ = PercentatgesPanell();
    } catch (const AppError& error) {
        if (error.number() != platform::err::TypeMismatch)
            throw;
    }
}

// The discount prices the line whenever an article is given; the other boxes
// only when their number changed since they got the focus.
bool FinestraDocumentBase::DeixarPreu(QLineEdit* caixa) {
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
void FinestraDocumentBase::Preuar(QLineEdit* caixa) {
    const PreuPanell* preu = nullptr;
    for (const PreuPanell& p : kPreus)
        if (caixaPanell(p.arrel) == caixa)
            preu = &p;
    AmbGestioError([&] {
        LlegirPercentatgesPanell();
        const LiniaCalculada linia = CalcularLinia(
            numeroPanell("COST"), numeroPanell("UNITATS"), numeroPanell("PORC_MARGE"),
            Numero(dteArticle()), percentatges_.iva, percentatges_.re, numeroPanell("PREU_UNITARI"),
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
bool FinestraDocumentBase::DeixarUnitats() {
    const bool numero = platform::textToNumber(unitatsPanell()->text()).has_value();
    const bool article = !article_->text().isEmpty();
    if (!numero && (article || unitatsAbansArticle_))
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
