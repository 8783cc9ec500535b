/*
 * Drives the parts of a sales document editor that do not depend on its kind: the bound header
 * boxes, the change of number, the entry panel, the footer grid and the line commands. Boxes are
 * bound first and shown next, and the values noted when they are shown decide what a later save
 * writes. In the entry panel the work happens as the focus leaves a box: the article fills the
 * prices, a price box recalculates the other four, and the units write the line. ConnectarPanell
 * must run before anything that touches the panel, and CrearGraellaPeu before the footer is
 * opened. Line commands run in a transaction and, when they fail, put the display back with a
 * function obtained before they began.
 */
#include "sales_lines/FinestraDocumentBase.h"

#include "catalogue/F_ArticlesMCS.h"
#include "catalogue/rules/M_Articles.h"
#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Permisos.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/TraduccioFinestres.h"
#include "platform/db.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform_ui/DataGrid.h"
#include "platform_ui/dialogs.h"
#include "platform_ui/fieldcheck.h"
#include "platform_ui/taborder.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <functional>

using platform::AppError;

namespace {

const QString kFormatPreu = QStringLiteral("#,##0.00");
const QString kFormatPercentatge = QStringLiteral("#,##0.00000");

// The five price boxes by their root, each with the root of the field name
// the calculator knows it by and the calculator value it shows. Leaving one
// prices the line from it and rewrites the other four.
struct PreuPanell {
    const char* arrel;
    // Differs from arrel only for the discount, whose box root is DESCOMPTE and whose field root
    // is DTE; Calcular adds the kind's suffix.
    const char* camp;
    linia::Valor valor;
    const QString* format; // none: the kind's cost format
};

const PreuPanell kPreus[] = {
    {"DESCOMPTE", "DTE", linia::Dte, &kFormatPercentatge},
    {"PREU_UNITARI", "PREU_UNITARI", linia::PreuUnitari, &kFormatPreu},
    {"PVP", "PVP", linia::Pvp, &kFormatPreu},
    {"COST", "COST", linia::Cost, nullptr},
    {"PORC_MARGE", "PORC_MARGE", linia::PorcMarge, &kFormatPercentatge},
};

// Text that is no number counts as 0 here, so a calculation can always read the whole panel; the
// handlers that must refuse such text test it themselves.
double Numero(const QLineEdit* caixa) {
    return platform::textToNumber(caixa->text()).value_or(0.0);
}

} // namespace

FinestraDocumentBase::FinestraDocumentBase(const TipusDocument& tipus, Obertura obertura,
                                           QWidget* parent)
    : Formulari(QString::fromLatin1(tipus.finestra), parent), tipus_(tipus), obertura_(obertura) {}

// Read through a member pointer into the session, so each call sees the right as it stands now and
// not as it was at opening.
const QString& FinestraDocumentBase::Permis() const {
    return Sessio.*tipus_.permis;
}

bool FinestraDocumentBase::PotModificar() const {
    return PotModificar_Document(tipus_);
}

// The registry must forget the window before it is gone, or a later search for an open editor
// could reach a destroyed one.
FinestraDocumentBase::~FinestraDocumentBase() {
    DesregistrarEditor(this);
}

// The header.

void FinestraDocumentBase::LligarCapcalera(const QString& control, LligamCapcalera lligam) {
    // CampFitxa names its control and column by pointer: a QByteArray keeps
    // its text where it is when the list grows.
    nomsCapcalera_.append(control.toLatin1());
    const char* nomControl = nomsCapcalera_.constLast().constData();
    // The column is whatever follows the first underscore: TXT_NUMALB_PC is bound to NUMALB_PC. A
    // control must therefore carry its column's exact name after the prefix.
    nomsCapcalera_.append(control.section(QLatin1Char('_'), 1).toLatin1());
    const CampFitxa camp{nomControl, nomsCapcalera_.constLast().constData(),
                         lligam == LligamCapcalera::DesatNul};
    mostratsCapcalera_.append(camp);
    // Every box is filled when the header is shown. One bound as Regla is also refreshed from the
    // row but not saved by comparison; one bound as Mostrat gets neither; the rest are saved when
    // they change.
    if (lligam == LligamCapcalera::Regla)
        reglesCapcalera_.append(camp);
    else if (lligam != LligamCapcalera::Mostrat)
        desatsCapcalera_.append(camp);
}

void FinestraDocumentBase::LligarCapcalera(
    std::initializer_list<std::pair<const char*, LligamCapcalera>> controls) {
    for (const auto& [control, lligam] : controls)
        LligarCapcalera(QString::fromLatin1(control), lligam);
}

// The noted values are read back from the boxes after filling them, not taken from the row, so
// that a box's own way of showing a value does not look like an edit at the next save.
void FinestraDocumentBase::MostrarCampsCapcalera(const platform::Recordset& fila) {
    MostrarCamps(this, fila, mostratsCapcalera_);
    valorsCapcalera_ = ValorsCamps(this, desatsCapcalera_);
}

// Boxes under a rule take the row's value whatever they show; the saved ones are compared with the
// noted values, so what the user has typed and not saved stays.
void FinestraDocumentBase::RefrescarCampsCapcalera(const platform::Recordset& fila) {
    MostrarCamps(this, fila, reglesCapcalera_);
    MostrarCampsNoEditats(this, fila, desatsCapcalera_, valorsCapcalera_);
}

void FinestraDocumentBase::DesarCapcaleraDocument(const DesamentCapcalera& d) {
    PunterEspera espera;
    const ValorsMostrats valors = ValorsCamps(this, desatsCapcalera_);
    CanvisCapcalera canvis;
    for (qsizetype i = 0; i < desatsCapcalera_.size(); ++i) {
        // A box with no noted value counts as changed, so a save before the header was ever shown
        // sends them all.
        if (i < valorsCapcalera_.size() && valors[i] == valorsCapcalera_[i])
            continue;
        const QString columna = QString::fromLatin1(desatsCapcalera_[i].columna);
        // The row's present value travels with the new one, so the save rule receives both for
        // each changed column.
        canvis.append({columna, valors[i], d.fila->value(columna)});
    }
    if (d.propis)
        canvis += d.propis();
    // nouNumero_ holds a number only while CanviarNumeroDocument runs its save; the same call then
    // also moves the document. If this throws, the noted values stay and the next save sends the
    // same changes again.
    DesarCapcalera_Document(TaulesDocument{tipus_}, d.numero, EmpresaActual, canvis, nouNumero_);
    // Another routine's transaction may still be rolled back: what it wrote
    // is written again by the next save.
    if (!TransaccioOberta())
        valorsCapcalera_ = valors;
    // Runs after each save that did not throw, even when no box had changed.
    if (d.despres)
        d.despres();
}

// Tells whether what was just written is final: during a change of number, or inside another
// routine's transaction, it may still be undone.
bool FinestraDocumentBase::Desada() const {
    return !Renumerant() && !TransaccioOberta();
}

// Returns false only when the number is invalid or taken. A lock or a save that fails shows its
// error, puts the old number back and still returns true. From 120 to 125: 125 is locked, the save
// moves the document, 120 is released; if the save fails, 125 is released and 120 stays locked.
bool FinestraDocumentBase::CanviarNumeroDocument(const CanviNumero& c) {
    const auto tornar = [&c] { c.caixa->setText(c.anterior); };
    // Starts as true so that a check that fails with an error refuses the number; an invalid
    // number is refused without asking whether it is taken.
    bool ocupat = true;
    AmbGestioError([&] { ocupat = !NumeroValid_Document(c.nou) || c.ocupat(); });
    if (ocupat) {
        tornar();
        return false;
    }
    const QString tipus = TipusEditor();
    const QString nou = c.nou.toString();
    try {
        // The new number is locked while the old lock is still held, so neither is free for
        // another editor during the move.
        BloquejarPerTipus_Document(tipus_, nou);
    } catch (const AppError& error) {
        if (error.number() == ErrDocument)
            MostrarErrorBloqueig(error);
        else
            MostrarError(error);
        tornar();
        return true;
    }
    // Must be set before the save, which reads it, and cleared on both ways out: left in place,
    // the next plain save would be taken for another change of number.
    nouNumero_ = c.nou;
    try {
        c.desar();
    } catch (...) {
        nouNumero_.clear();
        const AppError error = platform::currentError();
        tornar();
        Desbloquejar_Document(tipus, EmpresaActual, nou);
        MostrarError(error);
        return true;
    }
    nouNumero_.clear();
    // The old lock goes only once the save has succeeded; acceptat runs after it, with the new
    // number's lock as the one held.
    Desbloquejar_Document(tipus, EmpresaActual, c.anterior);
    c.acceptat();
    return true;
}

std::unique_ptr<platform::Recordset>
FinestraDocumentBase::ObrirConsulta(const ConsultaSql& consulta) {
    // The caller owns the result. If opening throws, the new recordset is freed and whatever the
    // caller held is untouched.
    auto rs = std::make_unique<platform::Recordset>(Connexio, consulta.text, consulta.valors);
    rs->open();
    return rs;
}

// When saving stops the closing, nothing is deleted and the lock stays. A failure to delete an
// empty document is shown but does not stop the closing, and the lock is released last, so that
// nobody else can take the document while it is being deleted.
bool FinestraDocumentBase::TancarDocument(const std::function<void()>& desar,
                                          const std::function<void()>& esborrarBuit,
                                          const QString& numero) {
    if (!DesarEnTancar(desar))
        return false;
    PunterEspera espera;
    AmbGestioError(esborrarBuit);
    Desbloquejar_Document(TipusEditor(), EmpresaActual, numero);
    return true;
}

void FinestraDocumentBase::EsborrarLiniaDocument(const EsborramentLinia& e) {
    // The kind is asked to refuse only when there is a line to delete, since its refusal may show
    // a message.
    if (!e.linies || e.linies->recordCount() == 0 || (e.refusar && e.refusar()))
        return;
    platform::Recordset& rs = *e.linies;
    PunterEspera espera;
    // Obtained before anything changes, so that it can bring back what the window shows now.
    const std::function<void()> restaurar = Restauracio();
    try {
        // With no current row the command acts on the first line.
        if (rs.bof() || rs.eof())
            rs.moveFirst();
        const int linia = rs.value(e.columnaLinia).toInt();
        // Asked before the transaction begins: no other workstation waits on it.
        const bool esborrar = e.preguntar(linia);
        Transaccio transaccio;
        if (esborrar)
            e.esborrar(linia);
        // The lines are read again inside the transaction, and also after a no, because
        // dinsTransaccio runs in both cases and must find them as they now stand.
        RellegirAPosicio(rs);
        if (e.dinsTransaccio)
            e.dinsTransaccio();
        transaccio.commit();
    } catch (...) {
        // The transaction's scope has ended by this point, so its rollback comes before the stored
        // values are read again.
        MostrarFalladaOrdre(platform::currentError(), restaurar);
        return;
    }
    // The deletion is already committed: a failure from here on concerns only the display and is
    // shown without undoing anything.
    AmbGestioError([&] {
        if (rsPeu_)
            rsPeu_->requery();
        if (e.despres)
            e.despres();
        HabilitarControls();
    });
}

// COST with the suffix CL finds TXT_COST_CL. The result is null when the kind has no such box,
// which LiniaTeclejadaPanell relies on for the order link.
QLineEdit* FinestraDocumentBase::caixaPanell(const char* arrel) const {
    return nova_->findChild<QLineEdit*>(
        QStringLiteral("TXT_%1_%2").arg(QLatin1String(arrel), opcions_.sufix));
}

double FinestraDocumentBase::numeroPanell(const char* arrel) const {
    return Numero(caixaPanell(arrel));
}

// This box and TXT_DTE_ART carry no table suffix, so they are looked up by a fixed name and not
// through caixaPanell.
QLineEdit* FinestraDocumentBase::ivaArticle() const {
    return nova_->findChild<QLineEdit*>(QStringLiteral("TXT_IVA_ART"));
}

QLineEdit* FinestraDocumentBase::dteArticle() const {
    return nova_->findChild<QLineEdit*>(QStringLiteral("TXT_DTE_ART"));
}

// Hands the calculator every number in the panel and the name of the field to price from. It
// changes no box; writing the results back is left to Preuar.
LiniaCalculada FinestraDocumentBase::Calcular(const PercentatgesIva& percentatges,
                                              const char* camp) const {
    return opcions_.calcular(
        numeroPanell("COST"), numeroPanell("UNITATS"), numeroPanell("PORC_MARGE"),
        Numero(dteArticle()), percentatges.iva, percentatges.re, numeroPanell("PREU_UNITARI"),
        numeroPanell("PVP"), numeroPanell("DESCOMPTE"),
        QStringLiteral("%1_%2").arg(QLatin1String(camp), QLatin1String(opcions_.sufixCalcul)));
}

LiniaTeclejada
FinestraDocumentBase::LiniaTeclejadaPanell(const PercentatgesIva& percentatges) const {
    const auto enllac = [this](const char* arrel) {
        const QLineEdit* caixa = caixaPanell(arrel);
        // A kind without an order link has no such box; 0 then stands for no order, as it does for
        // text that is no whole number.
        return caixa ? caixa->text().toInt() : 0;
    };
    return {.article = article_->text(),
            .descripcio = caixaPanell("DESCRIPCIO")->text(),
            .cost = numeroPanell("COST"),
            .unitats = numeroPanell("UNITATS"),
            .porcMarge = numeroPanell("PORC_MARGE"),
            .dteArticle = Numero(dteArticle()),
            .porcIva = percentatges.iva,
            .porcRe = percentatges.re,
            .preuUnitari = numeroPanell("PREU_UNITARI"),
            .pvp = numeroPanell("PVP"),
            .descompte = numeroPanell("DESCOMPTE"),
            .comanda = enllac("COMANDA"),
            .liniaComanda = enllac("COMANDA_LIN")};
}

// Priced as if the unit price had been the last box left.
LiniaCalculada FinestraDocumentBase::LiniaPanell(const PercentatgesIva& percentatges) const {
    return Calcular(percentatges, "PREU_UNITARI");
}

QString FinestraDocumentBase::FormatPreu(const QLineEdit* caixa) const {
    for (const PreuPanell& p : kPreus)
        if (caixaPanell(p.arrel) == caixa && p.format)
            return *p.format;
    // Reached by the cost, which has no format in the table, and by any box that is not a price
    // box.
    return QString::fromLatin1(opcions_.formatCost);
}

void FinestraDocumentBase::ConnectarPanell(QGroupBox* panell, OpcionsPanell opcions) {
    // The panel and its options must be in place first, because caixaPanell searches the one with
    // the suffix from the other.
    nova_ = panell;
    opcions_ = std::move(opcions);
    article_ = caixaPanell("ARTICLE");
    // The handler's answer decides the move: false keeps the focus in the box.
    platform::fieldcheck::onLeave(article_, [this] { return DeixarArticle(); });
    for (const PreuPanell& p : kPreus) {
        QLineEdit* caixa = caixaPanell(p.arrel);
        preus_.append(caixa);
        CanviarPuntPerComa(caixa);
        platform::fieldcheck::keepWritten(caixa);
        platform::fieldcheck::onLeave(caixa, [this, caixa] { return DeixarPreu(caixa); });
    }
    QLineEdit* unitats = unitatsPanell();
    CanviarPuntPerComa(unitats);
    platform::fieldcheck::onLeave(unitats, [this] { return DeixarUnitats(); });
}

// The box's number now counts as the one its pricing last worked on.
void FinestraDocumentBase::AnotarPreu(QObject* caixa) {
    // Boxes other than the five price boxes are ignored.
    for (QLineEdit* preu : std::as_const(preus_))
        if (preu == caixa)
            platform::fieldcheck::keep(preu);
}

void FinestraDocumentBase::BuidarPanell() {
    for (const char* arrel : {"ARTICLE", "DESCRIPCIO"})
        caixaPanell(arrel)->clear();
    // Without this, typing the same article again for the next line would find it already priced
    // and leave the prices at 0.
    articlePreuat_.clear();
    for (const char* arrel : {"COST", "DESCOMPTE", "PORC_MARGE", "PREU_UNITARI", "PVP"})
        caixaPanell(arrel)->setText(QStringLiteral("0"));
    dteArticle()->setText(QStringLiteral("0"));
    ivaArticle()->setText(QStringLiteral("0"));
    unitatsPanell()->setText(QStringLiteral("1"));
    // A price box left after the reset has nothing to price.
    for (QLineEdit* preu : std::as_const(preus_))
        AnotarPreu(preu);
}

void FinestraDocumentBase::NetejarAmbEscape(const QWidget* numero) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The key acts only while the focus is in this window or one of its controls; in the number
    // box it does not clear the panel.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this, numero] {
        if (focusWidget() != numero)
            NetejarNovaLinia();
    });
}

void FinestraDocumentBase::OrdenarCapcalera(std::initializer_list<QWidget*> caixes) {
    QWidget* anterior = nullptr;
    for (QWidget* caixa : caixes) {
        // Chains neighbours: for A, B and C, B is read after A and C after B.
        if (anterior)
            platform::readAfter(caixa, anterior);
        anterior = caixa;
    }
}

void FinestraDocumentBase::ObrirArticles() {
    PunterEspera espera;
    AmbGestioError([this] {
        // The chosen code arrives later through the callback, and PrendreArticle puts it in the
        // panel.
        ObrirFormulari<F_ArticlesMCS>()->TriarPer(
            {this, [this](const QString& codi) { PrendreArticle(codi); }});
    });
}

void FinestraDocumentBase::PrendreArticle(const QString& codi) {
    article_->setText(codi);
    // While the opening still says Nou, EnfocarPerObertura would send the keyboard to the number
    // box; with Edicio it goes to the article. Only the code is set here: its description and
    // prices come when the box is left.
    FixarObertura(Obertura::Edicio);
    article_->setSelection(0, 255);
    article_->setFocus();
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
    // An empty record also covers a reading that failed and has shown its error; the focus stays
    // on the article.
    if (registre.isEmpty())
        return false;
    // An element that is absent or is no number counts as 0.
    const auto numero = [&registre](int element) {
        return platform::textToNumber(registre.value(element)).value_or(0.0);
    };
    caixaPanell("DESCRIPCIO")->setText(registre.value(ArtDescripcio));
    caixaPanell("COST")->setText(
        platform::format(numero(ArtCost), QString::fromLatin1(opcions_.formatCost)));
    ivaArticle()->setText(registre.value(ArtIva));
    dteArticle()->setText(platform::format(numero(ArtDescompte), kFormatPercentatge));
    // The line's own discount starts at 0 because the article's discount is kept apart in
    // TXT_DTE_ART and enters the calculation separately.
    caixaPanell("DESCOMPTE")->setText(platform::format(0.0, kFormatPercentatge));
    caixaPanell("PORC_MARGE")->setText(platform::format(numero(ArtMarge), kFormatPercentatge));
    for (const char* arrel : {"COST", "DESCOMPTE", "PORC_MARGE"})
        AnotarPreu(caixaPanell(arrel));
    if (registre.value(ArtDescripcio) == QLatin1String("???"))
        return false;
    // A new article is priced as leaving the discount box prices it, so that
    // a line never goes out at no price for want of passing that box.
    if (article_->text() != articlePreuat_) {
        articlePreuat_ = article_->text();
        // Where the kind refuses a VAT type that does not exist, a pricing that fails here stays
        // silent.
        Preuar(caixaPanell("DESCOMPTE"), !opcions_.ivaInexistentRefusat);
    }
    return true;
}

void FinestraDocumentBase::LlegirPercentatgesPanell() {
    // Reset first, so that a type mismatch prices the line with no rates and not with those of the
    // previous article. Other errors go on to the caller.
    percentatges_ = {};
    try {
        percentatges_ = PercentatgesPanell();
    } catch (const AppError& error) {
        if (error.number() != platform::err::TypeMismatch)
            throw;
    }
}

// The discount prices the line whenever an article is given; the other boxes
// only when their number is not the one the last pricing or reset left in
// them, however the focus left and came back meanwhile. Where the kind
// says so, leaving the cost then prices from the discount, whether its own
// pricing ran, had nothing to do or failed; a failure already shown is not
// shown again.
bool FinestraDocumentBase::DeixarPreu(QLineEdit* caixa, bool avisar) {
    const std::optional<double> valor = platform::textToNumber(caixa->text());
    if (!valor)
        return false;
    QLineEdit* descompte = caixaPanell("DESCOMPTE");
    bool preuat = true;
    const double anterior = platform::textToNumber(platform::fieldcheck::kept(caixa)).value_or(0.0);
    // Compared as numbers, not as text: a kept 10 and a box showing 10.00 are equal, so passing
    // through it prices nothing.
    if (caixa == descompte ? !article_->text().isEmpty() : *valor != anterior)
        preuat = Preuar(caixa, avisar);
    // Goes one level deep only, as the second call is for the discount box. Its answer is ignored:
    // a discount that is no number does not hold the focus in the cost.
    if (opcions_.costPreuaDescompte && caixa == caixaPanell("COST"))
        DeixarPreu(descompte, avisar && preuat);
    // A pricing that failed does not hold the focus; only text that is no number does.
    return true;
}

// The line priced from that box: the other four rewritten, each box keeping
// the number it now shows as its own.
bool FinestraDocumentBase::Preuar(QLineEdit* caixa, bool avisar) {
    // Stays null for a box outside the table, so callers must pass one of the five price boxes.
    const PreuPanell* preu = nullptr;
    for (const PreuPanell& p : kPreus)
        if (caixaPanell(p.arrel) == caixa)
            preu = &p;
    bool preuat = false;
    const auto preuar = [&] {
        if (opcions_.ivaInexistentRefusat)
            percentatges_ = PercentatgesPanell();
        else
            LlegirPercentatgesPanell();
        // All the boxes are read in this one call before any is rewritten, so the results come
        // from a single state of the panel.
        const LiniaCalculada linia = Calcular(percentatges_, preu->camp);
        for (const PreuPanell& p : kPreus) {
            QLineEdit* altra = caixaPanell(p.arrel);
            // The box the price came from keeps the text as the user typed it.
            if (altra == caixa)
                continue;
            altra->setText(platform::format(linia[p.valor], FormatPreu(altra)));
            AnotarPreu(altra);
        }
        // Noted only after the calculation has succeeded: after a failure the box keeps its former
        // number, so leaving it again tries once more.
        AnotarPreu(caixa);
        preuat = true;
    };
    if (avisar)
        AmbGestioError(preuar);
    else
        try {
            // Only application errors are swallowed; the false result tells the caller that the
            // line was not priced.
            preuar();
        } catch (const AppError&) {
        }
    return preuat;
}

// Leaving the units writes the line when an article is given; then the panel
// is cleared, and the article box takes the focus once the move that left the
// units has ended. A line the database could not take yet (busy, out of
// reach, full) stays in the panel, the focus in its units. Units that are no number keep the focus,
// with no article only where the kind reads the units first.
bool FinestraDocumentBase::DeixarUnitats() {
    const bool numero = platform::textToNumber(unitatsPanell()->text()).has_value();
    const bool article = !article_->text().isEmpty();
    // With units "abc" and no article, a kind that reads the units first keeps the focus here;
    // another goes on, clears the panel and lets the focus move.
    if (!numero && (article || opcions_.unitatsAbansArticle))
        return false;
    if (article && !EscriureLinia())
        return false;
    NetejarNovaLinia();
    // A zero delay waits for the focus change in progress, which would otherwise take the focus
    // away again. With the window as context, the call is dropped if the window is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        if (nova_->isVisible())
            article_->setFocus();
    });
    return true;
}

// The footer, the option pair, the activation and the line commands.

void FinestraDocumentBase::CrearGraellaPeu(const char* nom, const TaulesDocument& taules) {
    graellaPeu_ = new platform::DataGrid(this);
    graellaPeu_->setObjectName(QString::fromLatin1(nom));
    graellaPeu_->setSelectionBehavior(QAbstractItemView::SelectRows);
    Situar(graellaPeu_, 240, 6240, 11415, 1200);
    graellaPeu_->hide();
    struct Peu {
        const char* arrel;
        const char* titol;
        int amplada;
        bool import;
    };
    // This order is the grid's column order and the index OrdenarPeu receives. The loops below
    // join it to campsPeu_ by position, so the method must run once per window: a second call
    // would index past its end.
    static constexpr Peu kPeu[] = {
        {"TIPUS_IVA", "Tipus", 800, false}, {"DESC_IVA", "Descripció", 2100, false},
        {"BASE", "Base", 1500, true},       {"PORC_IVA", "% IVA", 800, true},
        {"IVA", "IVA", 1500, true},         {"PORC_RE", "% RE", 800, true},
        {"RE", "RE", 1500, true},           {"IMPORT", "Import", 1800, true},
    };
    // The names live as long as the window.
    for (const Peu& p : kPeu)
        campsPeu_.append(taules.colPeu(p.arrel).toLatin1());
    for (qsizetype i = 0; i < campsPeu_.size(); ++i) {
        const Peu& p = kPeu[i];
        columnesPeu_.append({.camp = campsPeu_[i].constData(),
                             .titol = p.titol,
                             .ampladaTwips = p.amplada,
                             .alineacio = p.import ? Qt::AlignRight : Qt::AlignLeft,
                             .format = p.import ? "#,##0.00" : nullptr});
    }
    DefinirColumnes(graellaPeu_, columnesPeu_);
    connect(graellaPeu_, &platform::DataGrid::headerClicked, this,
            [this](int columna) { AmbGestioError([this, columna] { OrdenarPeu(columna); }); });
}

void FinestraDocumentBase::ObrirPeu(const ConsultaSql& consulta) {
    // The grid is detached first because the assignment below destroys the recordset it was
    // showing.
    graellaPeu_->setRecordset(nullptr);
    rsPeu_ = ObrirConsulta(consulta);
    DefinirGraellaPeu();
}

// Has to run after each reopening, sorting included, as it binds the grid to the recordset and
// sets its columns and read-only state again.
void FinestraDocumentBase::DefinirGraellaPeu() {
    graellaPeu_->setRecordset(rsPeu_.get());
    graellaPeu_->setAllowAddNew(false);
    graellaPeu_->setAllowDelete(false);
    graellaPeu_->setAllowUpdate(false);
    MostrarColumnes(graellaPeu_, columnesPeu_);
    Situar(graellaPeu_, 240, 6240, 11415, 1200);
    Traduir_Objecte(objectName().toUpper());
}

void FinestraDocumentBase::OrdenarPeu(int columna) {
    if (columna < 0 || columna >= columnesPeu_.size())
        return;
    // Sorts by running the present query again with the same values and a new order.
    ReobrirGraella(graellaPeu_, *rsPeu_,
                   OrdenarPer({rsPeu_->sql(), rsPeu_->values()},
                              QString::fromLatin1(columnesPeu_[columna].camp)));
    DefinirGraellaPeu();
}

void FinestraDocumentBase::CrearOpcionsLinies(const LlocsOpcions& llocs) {
    const auto situar = [](QWidget* control, const std::array<int, 4>& lloc) {
        Situar(control, lloc[0], lloc[1], lloc[2], lloc[3]);
    };
    auto* marc = new QGroupBox(this);
    marc->setObjectName(QStringLiteral("FR_LINIES"));
    situar(marc, llocs.marc);
    novaLinia_ = new QRadioButton(QStringLiteral("Nova Línia"), marc);
    novaLinia_->setObjectName(QStringLiteral("OPT.0"));
    situar(novaLinia_, llocs.nova);
    // Ticking it from code emits no clicked signal, so TriarVista does not run during creation;
    // the footer grid starts hidden to match.
    novaLinia_->setChecked(true);
    totals_ = new QRadioButton(QStringLiteral("Totals"), marc);
    totals_->setObjectName(QStringLiteral("OPT.1"));
    situar(totals_, llocs.totals);
    for (QRadioButton* opcio : {novaLinia_, totals_})
        connect(opcio, &QRadioButton::clicked, this,
                [this, opcio] { AmbGestioError([this, opcio] { TriarVista(opcio == totals_); }); });
}

void FinestraDocumentBase::TriarVista(bool totals) {
    if (totals) {
        graellaPeu_->show();
        nova_->hide();
        return;
    }
    graellaPeu_->hide();
    // A document that takes no new line hides the panel. When it takes them but this user or an
    // unnamed customer prevents it, the panel is left as it was.
    if (SenseNovaLinia())
        nova_->hide();
    else if (PotAfegirLinies())
        nova_->show();
}

void FinestraDocumentBase::AmagarPanellSensePart() {
    if (!PartTriada())
        nova_->hide();
}

void FinestraDocumentBase::Activate() {
    AmbGestioError([this] {
        if (!tabsOrdenats_) {
            // Set before the call, so the order is attempted only once even if it fails.
            tabsOrdenats_ = true;
            OrdenarTabs();
        }
        // Comes before the focus step, which looks at whether the panel is hidden to choose
        // between the article and the exit button.
        AmagarPanellSensePart();
        // Said once: the window coming forward again for no new reason keeps
        // the keyboard on the control that had it.
        activatPerMotiu_ = std::exchange(motiuNou_, false);
        if (activatPerMotiu_)
            EnfocarPerObertura();
        DespresEnfocar();
        // Runs last, so that the state rules have the final word on what is enabled.
        HabilitarControls();
    });
}

// Openings other than Nou and Edicio move no focus here.
void FinestraDocumentBase::EnfocarPerObertura() {
    if (obertura_ == Obertura::Nou) {
        QLineEdit* numero = CaixaNumero();
        if (!numero->isEnabled())
            return;
        // Selects from the caret to the end: with the caret after the second digit of 1234, only
        // 34 is selected.
        if (SeleccioDesDelCursor())
            numero->setSelection(numero->cursorPosition(), 255);
        else
            numero->selectAll();
        numero->setFocus();
    } else if (obertura_ == Obertura::Edicio) {
        // Asks whether the panel was itself hidden, which does not depend on the window being on
        // screen yet.
        if (!nova_->isHidden())
            article_->setFocus();
        else
            findChild<QPushButton*>(QStringLiteral("B_Exit"))->setFocus();
    }
}

void FinestraDocumentBase::Valorar() {
    const std::function<void()> restaurar = Restauracio();
    try {
        Transaccio transaccio;
        ReferTotal();
        transaccio.commit();
    } catch (...) {
        MostrarFalladaOrdre(platform::currentError(), restaurar);
        // After a failure the half-typed line is cleared too, under its own error handling; after
        // a success the panel is left alone.
        AmbGestioError([this] { NetejarNovaLinia(); });
    }
}

// A line command's failure, its transaction rolled back: a box with an OK
// button, no icon, unless a routine inside has shown it already; then what
// is stored is shown again.
void FinestraDocumentBase::MostrarFalladaOrdre(const AppError& error,
                                               const std::function<void()>& restaurar) {
    // A command may still hold the wait cursor when it fails, so the normal one is put back before
    // the message.
    PunterNormal();
    MostrarFallada(error, platform::dialogs::Icon::None);
    // An error while restoring is shown as well and does not leave this method.
    AmbGestioError(restaurar);
}

void FinestraDocumentBase::B_Actualitzacio() {
    // The header save lets its failures through to its caller, so they are shown here.
    AmbGestioError([this] { DesarCapcaleraFinestra(); });
}
