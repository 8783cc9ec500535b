/*
 * Builds the window that edits one document line and works from the texts its boxes show. Load
 * asks the derived class for a document, fills the boxes from the current row and notes their
 * texts, so that leaving a box can tell a real change. A changed box goes through RecalcularLinia,
 * which reads the boxes, prices the line and writes the results back, keeping in members the
 * percentages and amounts. Closing first runs the rules of boxes still marked as edited, then
 * DesarLinia writes stock, row and footer in one transaction. Its result decides whether the
 * window may close.
 */
#include "sales_lines/EditorLinia.h"

#include "catalogue/F_IvasM.h"
#include "catalogue/rules/M_Articles.h"
#include "catalogue/rules/M_IVA.h"
#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"
#include "platform/db.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform_ui/fieldcheck.h"
#include "platform_ui/lockedlook.h"
#include "sales_lines/rules/IvaLinia.h"
#include "sales_lines/rules/LiniaVenda.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using platform::AppError;

namespace {

// These formats also set the precision of the next pricing, because RecalcularLinia reads the
// boxes back: a price of 12.346 is shown, and from then on priced, as 12.35. Percentages keep five
// decimals so that a margin such as 33.33333 loses little on the way.
const QString kFormatImport = QStringLiteral("#,##0.00");
const QString kFormatPercentatge = QStringLiteral("#,##0.00000");
constexpr int kMaximDescripcio = 250;

constexpr const char* kGroc = "#FFFFC0";
constexpr const char* kBlanc = "#FFFFFF";
constexpr const char* kRosa = "#FFC0C0";

// The yellow of the boxes the user only reads, the white of those he types
// into, the pink of the net amount.
void Fons(QWidget* control, const char* color) {
    // Compares the colour's text, not its address. Only the look changes here: enabling and
    // read-only are set by the callers, which is how cost and margin can be yellow and still be
    // typed into.
    if (qstrcmp(color, kBlanc) == 0)
        platform::showTyped(control);
    else
        platform::showLocked(control, QColor(QLatin1String(color)));
}

QLabel* Etiqueta(QWidget* pare, const char* nom, const char* text, int esquerra, int dalt,
                 int amplada = 1455) {
    QLabel* etiqueta = NovaEtiqueta(pare, nom, text, esquerra, dalt, amplada);
    etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return etiqueta;
}

// A box that is never typed into: disabled, read-only.
void CaixaNomesLectura(QLineEdit* caixa, const char* color) {
    caixa->setEnabled(false);
    caixa->setReadOnly(true);
    Fons(caixa, color);
}

// For columns shown as they are, without a number format: a null leaves the box empty, whereas
// MostrarValor shows a null as 0.
QString TextDeColumna(const QVariant& valor) {
    return valor.isNull() ? QString() : valor.toString();
}

} // namespace

// Only the controls are built here. The document is asked for in Load, because its functions are
// pure virtual and a derived class's versions cannot be reached while this constructor runs.
EditorLinia::EditorLinia(DefinicioEditorLinia definicio, QWidget* parent)
    : Formulari(QString::fromLatin1(definicio.finestra), parent), definicio_(definicio),
      formatCost_(QString::fromLatin1(definicio.formatCost)) {
    setWindowTitle(QStringLiteral("Detall Línia"));
    setFixedSize(Pixels(10335), Pixels(6270));
    crearControls();
    IntroComTab_Formulari(this);
}

// The window is the button's parent and deletes it. Top and size are fixed, so buttons added by a
// derived class line up with the exit button and differ only in their left.
QPushButton* EditorLinia::NouBoto(const char* nom, const char* text, int esquerra) {
    auto* boto = new QPushButton(QString::fromUtf8(text), this);
    boto->setObjectName(QString::fromLatin1(nom));
    Situar(boto, esquerra, 120, 975, 855);
    return boto;
}

// Finds a box by its object name, and gives null for a name no box has. The callers use the result
// unchecked, so a name must be changed in crearControls, CampsPreu and each use together.
QLineEdit* EditorLinia::caixa(const char* nom) const {
    return findChild<QLineEdit*>(QString::fromLatin1(nom));
}

// The list is static because the leave handlers hold references to its elements for as long as the
// window lives. It is shared by every editor, so the cost, whose format depends on the definition,
// carries a null format that RecalcularLinia replaces with formatCost_. ValidarCampsEditats checks
// the fields in this order.
const QList<EditorLinia::CampPreu>& EditorLinia::CampsPreu() const {
    static const QList<CampPreu> camps{
        {"TXT_COST_PL", "COST", linia::Cost, nullptr},
        {"TXT_DTE_PL", "DTE", linia::Dte, &kFormatPercentatge},
        {"TXT_PORC_MARGE_PL", "PORC_MARGE", linia::PorcMarge, &kFormatPercentatge},
        {"TXT_PREU_UNITARI_PL", "PREU_UNITARI", linia::PreuUnitari, &kFormatImport},
        {"TXT_PVP_PL", "PVP", linia::Pvp, &kFormatImport},
    };
    return camps;
}

void EditorLinia::crearControls() {
    QPushButton* sortir = NouBoto("B_Exit", "Sortir", 8880);
    connect(sortir, &QPushButton::clicked, this, [this] { TancarFormulari(this); });

    struct Camp {
        const char* nom;
        const char* etiqueta;
        const char* text;
        int esquerraEtiqueta;
        int esquerra;
        int dalt;
        int amplada;
        const char* color; // a box the user only reads; none: he types into it
    };
    // A colour makes the box read-only in the loop below; a null leaves it open for typing. The
    // names are the ones CampsPreu, CarregarLinia and LiniaMostrada look up.
    static constexpr Camp kCamps[] = {
        {"TXT_LIN_PL", "L_LINIA_PL", "Línia", 360, 2040, 720, 495, kGroc},
        {"TXT_ARTICLE_PL", "L_ARTICLE_PL", "Article", 360, 2040, 1320, 2175, kGroc},
        {"TXT_COST_PL", "L_COST_PL", "Cost", 360, 2040, 3960, 1335, nullptr},
        {"TXT_PORC_MARGE_PL", "L_PORC_MARGE_PL", "Marge (%)", 360, 2040, 4440, 1335, nullptr},
        {"TXT_MARGE_PL", "L_MARGE_PL", "Marge (€)", 3480, 5160, 4440, 1335, kGroc},
        {"TXT_DTE_ART", "L_DTE_ART", "Dte Art. (%)", 6720, 8400, 4440, 1335, kGroc},
        {"TXT_PREU_UNITARI_PL", "L_PREU_UNITARI_PL", "Preu Net", 360, 2040, 5040, 1335, nullptr},
        {"TXT_UNITATS_PL", "L_UNITATS_PL", "Unitats", 3480, 5160, 5040, 1335, nullptr},
        {"TXT_DTE_PL", "L_DTE_PL", "Descompte (%)", 6720, 8400, 5040, 1335, nullptr},
        {"TXT_PVP_PL", "L_PVP_PL", "PVP", 360, 2040, 5640, 1335, nullptr},
        {"TXT_IMPORT_NET_PL", "L_IMPORT_NET_PL", "Import Net", 6720, 8400, 5640, 1335, kRosa},
    };
    for (const Camp& c : kCamps) {
        Etiqueta(this, c.etiqueta, c.text, c.esquerraEtiqueta, c.dalt);
        QLineEdit* caixa = NovaCaixa(this, c.nom, 0, c.esquerra, c.dalt, c.amplada);
        // The article is a code, not a number, so it alone stays out of the right alignment.
        if (qstrcmp(c.nom, "TXT_ARTICLE_PL") != 0)
            caixa->setAlignment(Qt::AlignRight);
        if (c.color)
            CaixaNomesLectura(caixa, c.color);
    }
    // The cost and the margin % take the yellow of the design, typed into all
    // the same.
    Fons(caixa("TXT_COST_PL"), kGroc);
    Fons(caixa("TXT_PORC_MARGE_PL"), kGroc);

    Etiqueta(this, "L_IVA_PC", "IVA", 4680, 1320, 615);
    iva_ = new QCheckBox(this);
    iva_->setObjectName(QStringLiteral("CHK_IVA_PC"));
    Situar(iva_, 5520, 1320, 375, 255);
    Etiqueta(this, "L_RE_PC", "R.E.", 6000, 1320, 615);
    recarrec_ = new QCheckBox(this);
    recarrec_->setObjectName(QStringLiteral("CHK_RE_PC"));
    Situar(recarrec_, 6840, 1320, 375, 255);

    Etiqueta(this, "L_IVA_ART", "Tipus d'Iva", 240, 1920, 1575);
    QLineEdit* codiIva = NovaCaixa(this, "TXT_IVA_ART", 2, 2040, 1920, 735);
    Situar(codiIva, 2040, 1920, 735, 285);
    Fons(codiIva, kGroc);
    QPushButton* ivas = NouBotoSelector(this, "B_IVA", 2040, 2280);
    QFont negreta = ivas->font();
    negreta.setPointSizeF(9.75);
    ivas->setFont(negreta);
    // The handler is wrapped because an exception must not leave a slot and reach Qt's event loop.
    connect(ivas, &QPushButton::clicked, this, [this] { AmbGestioError([this] { ObrirIvas(); }); });
    CaixaNomesLectura(NovaCaixa(this, "NO_DESC_IVA", 0, 3000, 1920, 3615), kGroc);

    Etiqueta(this, "L_DESCRIPCIO_PL", "Descripció", 360, 2760);
    descripcio_ = new QPlainTextEdit(this);
    descripcio_->setObjectName(QStringLiteral("TXT_DESCRIPCIO_PL"));
    descripcio_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Situar(descripcio_, 2040, 2760, 7695, 1035);
    // Cuts a longer text, typed or pasted, to the limit: of 253 characters the last 3 go.
    // setPlainText fires textChanged again, and that nested call returns at once because the text
    // now fits. It also sends the cursor to the start, hence the move to the end.
    connect(descripcio_, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = descripcio_->toPlainText();
        if (text.size() <= kMaximDescripcio)
            return;
        descripcio_->setPlainText(text.left(kMaximDescripcio));
        descripcio_->moveCursor(QTextCursor::End);
    });

    // Each field keeps the text the load or the last pricing left in it.
    for (const CampPreu& camp : CampsPreu()) {
        QLineEdit* preu = caixa(camp.caixa);
        CanviarPuntPerComa(preu);
        platform::fieldcheck::keepWritten(preu);
        // Capturing camp by reference is sound only because CampsPreu returns a static list. A
        // false from the handler keeps the focus in the box.
        platform::fieldcheck::onLeave(preu, [this, &camp] { return DeixarPreu(camp); });
    }
    // The units are set up apart from the price fields: the pricing reads them but never writes
    // them back, and leaving them prices the line even when the number is the same.
    CanviarPuntPerComa(caixa("TXT_UNITATS_PL"));
    platform::fieldcheck::keepWritten(caixa("TXT_UNITATS_PL"));
    platform::fieldcheck::onLeave(caixa("TXT_UNITATS_PL"), [this] { return DeixarUnitats(); });
    platform::fieldcheck::keepWritten(codiIva);
    platform::fieldcheck::onLeave(codiIva, [this] { return DeixarIva(); });
}

// The fields' texts are the ones the line's pricing works from.
void EditorLinia::RecordarCamps() {
    // Must run after the program itself has written the boxes, in Load and at the end of a
    // pricing; otherwise DeixarPreu would compare with an outdated text and price a line nobody
    // changed.
    for (const CampPreu& camp : CampsPreu())
        platform::fieldcheck::keep(caixa(camp.caixa));
    platform::fieldcheck::keep(caixa("TXT_UNITATS_PL"));
    platform::fieldcheck::keep(caixa("TXT_IVA_ART"));
}

double EditorLinia::NumeroCamp(const char* nom) const {
    return platform::textToNumber(caixa(nom)->text()).value_or(0.0);
}

QString EditorLinia::TextCamp(const char* nom) const {
    return caixa(nom)->text();
}

QString EditorLinia::Descripcio() const {
    // The text box separates lines with LF alone; this reverses the replacement made in
    // CarregarLinia, so a description with CR LF breaks comes back unchanged when it is not
    // edited.
    return descripcio_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

int EditorLinia::Linia() const {
    // An empty or non-numeric text gives 0. The number is part of the key EscriureFila writes by,
    // so the box must stay closed to typing.
    return TextCamp("TXT_LIN_PL").toInt();
}

QString EditorLinia::NomCalcul(const char* arrel) const {
    // With the suffix "PL", the root "PVP" gives "PVP_PL", the name that tells the calculator
    // which field was changed.
    return QString::fromLatin1(arrel) + QLatin1Char('_') +
           QString::fromLatin1(definicio_.sufixCalcul);
}

void EditorLinia::MostrarValor(const char* nom, const QVariant& valor, const QString& format) {
    caixa(nom)->setText(platform::format(valor.isNull() ? QVariant(0.0) : valor, format));
}

void EditorLinia::Load() {
    CentrarFormulari(this);
    for (QWidget* control : {static_cast<QWidget*>(caixa("TXT_ARTICLE_PL")),
                             static_cast<QWidget*>(caixa("TXT_LIN_PL")),
                             static_cast<QWidget*>(iva_), static_cast<QWidget*>(recarrec_)})
        control->setEnabled(false);
    // Everything after this depends on the chosen document: tables, row, VAT flags and read-only
    // state. Within the block the order matters too: the texts are noted once they are all loaded,
    // and AplicarEdicio reads the article box.
    teDocument_ = TriarDocument();
    if (teDocument_) {
        CarregarLinia();
        RecordarCamps();
        AplicarEdicio(NomesLectura());
    }
    // The price is the field the user comes to change: it takes the
    // keyboard, its text selected.
    if (caixa("TXT_PREU_UNITARI_PL")->isEnabled()) {
        caixa("TXT_PREU_UNITARI_PL")->selectAll();
        caixa("TXT_PREU_UNITARI_PL")->setFocus();
    }
}

// The values of the document's current line, by column name.
void EditorLinia::CarregarLinia() {
    // The suffix comes from the document's tables, so the same roots serve each kind: with "PL",
    // valor("COST") reads COST_PL.
    const TaulesDocument& t = Taules();
    const platform::Recordset& rs = LiniesDocument();
    const auto valor = [&](const char* arrel) { return rs.value(t.lin(arrel)); };
    caixa("TXT_LIN_PL")->setText(TextDeColumna(valor("LIN")));
    const QString article = TextDeColumna(valor("ARTICLE"));
    caixa("TXT_ARTICLE_PL")->setText(article);
    QString descripcio = TextDeColumna(valor("DESCRIPCIO"));
    descripcio.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    descripcio_->setPlainText(descripcio);
    MostrarValor("TXT_COST_PL", valor("COST"), formatCost_);
    MostrarValor("TXT_PORC_MARGE_PL", valor("PORC_MARGE"), kFormatPercentatge);
    MostrarValor("TXT_MARGE_PL", valor("MARGE"), kFormatImport);
    iva_->setChecked(IvaDocument());
    recarrec_->setChecked(RecarrecDocument());
    // The article's discount comes from the article's own record, not from the line. A missing or
    // non-numeric entry counts as 0.
    const QStringList registre = LlegirArticle_Codi(article);
    caixa("TXT_DTE_ART")
        ->setText(
            platform::format(platform::textToNumber(registre.value(ArtDescompte)).value_or(0.0),
                             kFormatPercentatge));
    MostrarValor("TXT_PREU_UNITARI_PL", valor("PREU_UNITARI"), kFormatImport);
    MostrarValor("TXT_UNITATS_PL", valor("UNITATS"), kFormatImport);
    // Read back from the box rather than from the row, so that DesarLinia compares two numbers
    // that went through the same rounding. Stored units of 2.3456 show as 2.35, and an untouched
    // box then equals this value and moves no stock.
    unitatsDesades_ = NumeroCamp("TXT_UNITATS_PL");
    MostrarValor("TXT_DTE_PL", valor("DTE"), kFormatPercentatge);
    MostrarValor("TXT_PVP_PL", valor("PVP"), kFormatImport);
    porcIva_ = valor("PORC_IVA").toDouble();
    porcRe_ = valor("PORC_RE").toDouble();
    // The code is looked up from the line's percentage, so what appears is the code the lookup
    // gives for that percentage, not one read from the line.
    const QString codi = CodiIva_Percentatge(porcIva_);
    caixa("TXT_IVA_ART")->setText(codi);
    caixa("NO_DESC_IVA")->setText(Descripcio_Iva(codi));
    // Both amounts are held unrounded by the display: the net box is only a formatted copy and the
    // gross has no box, so the save takes them from here.
    importNet_ = valor("IMPORT_NET").toDouble();
    importBrut_ = valor("IMPORT_BRUT").toDouble();
    caixa("TXT_IMPORT_NET_PL")->setText(platform::format(importNet_, kFormatImport));
}

void EditorLinia::AplicarEdicio(bool nomesLectura) {
    // Only the free-text article lets the description be written; for other articles it stays
    // yellow and read-only even when the line can be edited.
    const bool lliure = caixa("TXT_ARTICLE_PL")->text() == CodiArticleLliure;
    descripcio_->setEnabled(lliure && !nomesLectura);
    descripcio_->setReadOnly(!lliure);
    Fons(descripcio_, lliure ? kBlanc : kGroc);
    // Takes the description out of the Tab order; it gets the focus only by a click.
    descripcio_->setFocusPolicy(Qt::ClickFocus);
    for (const char* nom : {"TXT_IVA_ART", "B_IVA", "TXT_COST_PL", "TXT_PORC_MARGE_PL",
                            "TXT_PREU_UNITARI_PL", "TXT_UNITATS_PL", "TXT_DTE_PL", "TXT_PVP_PL"})
        findChild<QWidget*>(QString::fromLatin1(nom))->setEnabled(!nomesLectura);
    Fons(caixa("TXT_UNITATS_PL"), nomesLectura ? kGroc : kBlanc);
}

LiniaCalculada EditorLinia::Calcular(double cost, double unitats, double porcMarge,
                                     double dteArticle, double porcIva, double porcRe, double preu,
                                     double pvp, double dte, const QString& camp) const {
    return CalcularLinia(cost, unitats, porcMarge, dteArticle, porcIva, porcRe, preu, pvp, dte,
                         camp);
}

std::pair<double, double> EditorLinia::Imports(const LiniaCalculada& linia) const {
    return {linia[linia::ImportNet], linia[linia::ImportBrut]};
}

// A price field left: a text that is not a number keeps the focus; a number
// other than the one the load or the last pricing left in it prices the line.
bool EditorLinia::DeixarPreu(const CampPreu& camp) {
    QLineEdit* preu = caixa(camp.caixa);
    const std::optional<double> valor = platform::textToNumber(preu->text());
    if (!valor)
        return false;
    // Compares numbers, not texts, so retyping 12.50 as 12.5 does not price the line again. This
    // matters because each pricing starts from rounded texts and could shift the other fields.
    if (*valor == platform::textToNumber(platform::fieldcheck::kept(preu)).value_or(0.0))
        return true;
    AmbGestioError([this, &camp] { RecalcularLinia(NomCalcul(camp.arrel)); });
    platform::fieldcheck::keep(preu);
    return true;
}

bool EditorLinia::DeixarUnitats() {
    if (!platform::textToNumber(TextCamp("TXT_UNITATS_PL")))
        return false;
    AmbGestioError([this] { RecalcularLinia(NomCalcul("UNITATS")); });
    return true;
}

// A code no VAT type has cannot price a line that charges VAT: it keeps the
// focus. Otherwise the line is priced for it and the save rebuilds the whole
// footer, as a percentage may be gone.
bool EditorLinia::DeixarIva() {
    bool existeix = true;
    AmbGestioError([this, &existeix] {
        // With VAT unchecked the lookup is skipped and whatever code is typed is accepted.
        // Otherwise an empty third element of the VAT record means the code does not exist.
        existeix = !iva_->isChecked() || !LlegirIva_Codi(TextCamp("TXT_IVA_ART"))[2].isEmpty();
    });
    if (!existeix)
        return false;
    // RecalcularPeu_Document keeps the row of a percentage no line uses any more. If the only line
    // at 21 % moves to 10 %, the 21 % row would remain in the footer unless the save deletes the
    // footer first. The mark stays until a save succeeds.
    peuPendent_ = true;
    // This name goes to the calculator as it is, without the suffix NomCalcul adds to the others.
    AmbGestioError([this] { RecalcularLinia(QStringLiteral("IVA_ART")); });
    return true;
}

// Nothing of the window changes unless the whole line was priced. The
// amounts come last: a kind may work them out from the fields as now shown.
void EditorLinia::RecalcularLinia(const QString& camp) {
    const PercentatgesIva percentatges =
        PercentatgesLinia(TextCamp("TXT_IVA_ART"), iva_->isChecked(), recarrec_->isChecked());
    // All inputs are read before a box is written. An error thrown here leaves boxes and members
    // as they were.
    const LiniaCalculada linia =
        Calcular(NumeroCamp("TXT_COST_PL"), NumeroCamp("TXT_UNITATS_PL"),
                 NumeroCamp("TXT_PORC_MARGE_PL"), NumeroCamp("TXT_DTE_ART"), percentatges.iva,
                 percentatges.re, NumeroCamp("TXT_PREU_UNITARI_PL"), NumeroCamp("TXT_PVP_PL"),
                 NumeroCamp("TXT_DTE_PL"), camp);
    // The field the user changed is rewritten as well, so it ends up in its own format. Units,
    // article discount and VAT code are inputs only and keep their text.
    for (const CampPreu& preu : CampsPreu())
        caixa(preu.caixa)
            ->setText(
                platform::format(linia[preu.valor], preu.format ? *preu.format : formatCost_));
    caixa("TXT_MARGE_PL")->setText(platform::format(linia[linia::Marge], kFormatImport));
    // Set before Imports is called, because an override may read the new percentages through
    // PorcIvaLinia and PorcReLinia.
    porcIva_ = percentatges.iva;
    porcRe_ = percentatges.re;
    const auto [net, brut] = Imports(linia);
    importNet_ = net;
    importBrut_ = brut;
    caixa("TXT_IMPORT_NET_PL")->setText(platform::format(importNet_, kFormatImport));
    RecordarCamps();
}

void EditorLinia::ObrirIvas() {
    PunterEspera espera;
    ObrirFormulari<F_IvasM>()->TriarPer(
        DestiCodi(this, caixa("TXT_IVA_ART"), caixa("NO_DESC_IVA")));
}

bool EditorLinia::DesarLinia() {
    // Without a document there is nothing to write, and true lets the window close.
    if (!teDocument_)
        return true;
    // True only while CorregirStock runs. If that call throws, the flag is still true in the catch
    // block, which is how a stock refusal is told from a failure in any other step.
    bool corregintStock = false;
    try {
        const double unitats = NumeroCamp("TXT_UNITATS_PL");
        // The order counts: the old footer goes first, and the row is written before
        // RecalcularPeu, which totals the stored lines and would otherwise use the old values. An
        // exception from any step undoes them all.
        EnTransaccio([&] {
            if (peuPendent_)
                EsborrarPeu_Document(Taules(), NumeroDocument(), EmpresaDocument());
            // Changing 5 units to 8 makes the default CorregirStock take back 5 and then book 8.
            // With equal units the stock is not touched.
            if (MouStock() && unitats != unitatsDesades_) {
                corregintStock = true;
                CorregirStock(unitatsDesades_, unitats);
                corregintStock = false;
            }
            EscriureFila();
            RecalcularPeu();
            DespresDesar();
        });
        // Updated only once the transaction has ended well. After a failure both members still
        // describe what is stored, so the next attempt corrects the stock from the right units and
        // deletes the footer again if needed.
        unitatsDesades_ = unitats;
        peuPendent_ = false;
    } catch (...) {
        const AppError error = platform::currentError();
        // Keeping the typed units goes together with refusing to close, so the user can correct
        // them or try again. Any other failure puts the stored units back and returns true, so the
        // window closes without the change.
        const bool mantenir = corregintStock || error.mayRetry();
        if (!mantenir)
            caixa("TXT_UNITATS_PL")->setText(platform::format(unitatsDesades_, kFormatImport));
        MostrarError(error);
        AmbGestioError([this] { RellegirDocument(false); });
        return !mantenir;
    }
    // The line is already saved here. The refresh has its own error handling so that a failure in
    // it is not taken for a failed save.
    AmbGestioError([this] { RellegirDocument(true); });
    return true;
}

LiniaVenda EditorLinia::LiniaMostrada() const {
    // Prices and units come from the boxes as shown, while percentages and amounts come from the
    // members, as the percentages have no box and the net box holds a rounded copy. Designated
    // initialisers must follow the order in which LiniaVenda declares its fields.
    return {.article = TextCamp("TXT_ARTICLE_PL"),
            .descripcio = Descripcio(),
            .cost = NumeroCamp("TXT_COST_PL"),
            .unitats = NumeroCamp("TXT_UNITATS_PL"),
            .porcMarge = NumeroCamp("TXT_PORC_MARGE_PL"),
            .preuUnitari = NumeroCamp("TXT_PREU_UNITARI_PL"),
            .porcIva = porcIva_,
            .porcRe = porcRe_,
            .pvp = NumeroCamp("TXT_PVP_PL"),
            .importNet = importNet_,
            .importBrut = importBrut_,
            .marge = NumeroCamp("TXT_MARGE_PL"),
            .dte = NumeroCamp("TXT_DTE_PL")};
}

// The line's row rewritten with the values as shown and the window state;
// no other column is touched.
void EditorLinia::EscriureFila() {
    EscriureLinia_Document(Taules(), NumeroDocument(), EmpresaDocument(), Linia(), LiniaMostrada());
}

// The closing has left the fields typed into (the focused one and any the
// focus left without a check); one that has not run its rule runs it now,
// and one that refuses shows its text from before again, so the save never
// writes a text that is not a number.
void EditorLinia::ValidarCampsEditats() {
    for (const CampPreu& camp : CampsPreu()) {
        QLineEdit* preu = caixa(camp.caixa);
        // The rule runs only for an edited field, and its text is put back only when the rule
        // refuses it.
        if (platform::fieldcheck::edited(preu) && !DeixarPreu(camp))
            preu->setText(platform::fieldcheck::kept(preu));
    }
    QLineEdit* unitats = caixa("TXT_UNITATS_PL");
    // Refused units go back to the stored ones, so the save then sees no change of units and
    // leaves the stock alone.
    if (platform::fieldcheck::edited(unitats) && !DeixarUnitats())
        unitats->setText(platform::format(unitatsDesades_, kFormatImport));
    QLineEdit* iva = caixa("TXT_IVA_ART");
    // The code shown again is the one for the percentage the line was last priced with, which need
    // not be the one it was loaded with.
    if (platform::fieldcheck::edited(iva) && !DeixarIva())
        iva->setText(CodiIva_Percentatge(porcIva_));
}

// The save reports its own failure; the closing is refused only where the
// save keeps what was typed.
bool EditorLinia::Unload() {
    PunterEspera espera;
    // The checks must come before the save, since they may price the line again and change the
    // amounts it writes. Without a document the boxes were never loaded, so there is nothing to
    // check.
    if (teDocument_)
        ValidarCampsEditats();
    return DesarLinia();
}
