#pragma once

// The base of the windows of a document with lines: the quote, order,
// delivery-note and invoice editors (FinestraDocument), the purchase note
// window (F_AlbCompra) and the transfer note window (F_AlbMag). It holds the
// entry panel FR_NOVA and its leave rules: an article read from the
// catalogue, five price boxes that price one another, and the units box whose
// leaving has the kind write the line. A kind builds the panel's boxes, named
// by their root and the suffix of its lines ("TXT_COST_PL", "TXT_COST_AL",
// "TXT_COST_ACL"), with TXT_DTE_ART and TXT_IVA_ART, and states the VAT rule
// of its pricing and how its line is written. It also holds the VAT footer
// grid with the option pair that shows it in the panel's place, the
// activation, the line delete, the valuation and refresh buttons and the
// closing; a kind states its footer table, its state rules and what those
// commands call.

#include "core/Consultes.h"
#include "core/EditorsOberts.h"
#include "core_ui/CampsFitxa.h"
#include "core_ui/Formulari.h"
#include "core_ui/FormulariLlista.h"
#include "sales_lines/rules/CalcularLinia.h"
#include "sales_lines/rules/DocumentVenda.h"
#include "sales_lines/rules/IvaLinia.h"
#include "sales_lines/rules/LiniaVenda.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace platform {
class DataGrid;
class Recordset;
} // namespace platform

// The line calculator of a kind's entry panel: CalcularLinia, or the purchase
// notes' own under their field names.
using CalculadoraLinia = LiniaCalculada (*)(double c, double u, double m, double a, double i,
                                            double r, double p, double v, double d,
                                            const QString& camp);

// What a kind's entry panel does its own way.
struct OpcionsPanell {
    QString sufix; // of its boxes: "PL" gives TXT_COST_PL
    // Leaving the units box reads the units before the article: units that
    // are no number then keep the focus even with no article; otherwise the
    // focus moves on from an empty article whatever the units say.
    bool unitatsAbansArticle = true;
    // The calculator, and the suffix of the field names it takes ("PL" gives
    // "COST_PL").
    CalculadoraLinia calcular = CalcularLinia;
    const char* sufixCalcul = "PL";
    const char* formatCost = "#,##0.00";
    // Leaving the cost, changed or not, ends by pricing the line from the
    // discount as leaving the discount does.
    bool costPreuaDescompte = false;
    // A VAT type that does not exist stops the pricing as any other failure
    // does: a box the user left shows it, a new article's pricing leaves it
    // unsaid (the cost or the units will tell it). Otherwise it prices at 0 %.
    bool ivaInexistentRefusat = false;
};

// Why an editor was last brought up, which its activation reads: opened on a
// document just made, whose number box takes the keyboard; opened on a stored
// one, or handed an article by the article picker, the panel's article box
// taking it; handed an order line by the pending-order picker, which a
// delivery note's panel takes into its units. Cap: the activation moves no
// focus.
enum class Obertura { Cap, Nou, Edicio, LiniaComanda };

// Each editor is in the registry of open editors while it is loaded.
class FinestraDocumentBase : public Formulari, public EditorObert {
    Q_OBJECT
public:
    // The window is named after its kind's editor ("F_Pressupost"); the window
    // that opens it says why.
    FinestraDocumentBase(const TipusDocument& tipus, Obertura obertura, QWidget* parent);
    ~FinestraDocumentBase() override;

    // The kind of document the window edits.
    const TipusDocument& Tipus() const { return tipus_; }
    // The kind as its locks and the registry of open editors name it.
    QString TipusEditor() const override { return QString::fromLatin1(tipus_.bloqueig); }
    // The user's right letter over the kind ("M" modify, "C" consult, "X"
    // none): Permis_Pressupostos, Permis_Comandes, Permis_Albarans (also the
    // purchase and transfer notes'), Permis_Factures.
    const QString& Permis() const;
    // Editable for the kind's letter (PotModificar_Document).
    bool PotModificar() const override;

    // Why the window was last brought up; a picker that hands the window
    // what it picked says so for the next activation.
    Obertura ModeObertura() const { return obertura_; }
    void FixarObertura(Obertura obertura) {
        obertura_ = obertura;
        motiuNou_ = true;
    }

    // Clears the entry panel for a new line; the article box takes the focus
    // when the panel shows (NetejarNovaLinia_Pressupost,
    // NetejarNovaLinia_Comanda, NetejarNovaLinia_Albara,
    // NetejarNovaLinia_Factura, NetejarNovaLinia_AlbCompra,
    // NetejarNovaLinia_AlbMag).
    virtual void NetejarNovaLinia();

    // The header: its boxes bound to the columns of the header row, shown
    // from the row, written back by the header save, and the change of
    // number under the edit lock. A kind binds its boxes and states the
    // columns it writes its own way.
protected:
    void Carregant() override { RegistrarEditor(this); }
    void Descarregat() override { DesregistrarEditor(this); }

    // How a bound box takes part in the header save: shown only, written
    // where the user changed it (an empty box as an empty text or as Null),
    // or one of the rules' columns (the payment flag, the invoice holding a
    // note), shown again whenever a rule changed it and never written by the
    // window.
    enum class LligamCapcalera { Mostrat, Desat, DesatNul, Regla };
    // Binds the header's control to the column its name gives after the
    // prefix: TXT_OBSR_ACC to OBSR_ACC, DT_DATA_PC to DATA_PC.
    void LligarCapcalera(const QString& control, LligamCapcalera lligam = LligamCapcalera::Desat);
    // Binds each control named, the way given.
    void LligarCapcalera(std::initializer_list<std::pair<const char*, LligamCapcalera>> controls);
    // The bound boxes shown from the row; the saved ones noted as shown.
    void MostrarCampsCapcalera(const platform::Recordset& fila);
    // After a rule changed the row, one rule for every header box: the boxes
    // of the rules' columns and the saved boxes the user has not changed
    // since they were shown or saved take the row's values and are noted as
    // shown; a box the user changed (the closed mark "OK?" as any other)
    // keeps what he typed or ticked, to be written by the next save.
    void RefrescarCampsCapcalera(const platform::Recordset& fila);

    // The header save of every kind (DesarCapcalera_Pressupost,
    // DesarCapcalera_Comanda, DesarCapcalera_Albara, DesarCapcalera_Factura,
    // DesarCapcalera_AlbCompra, DesarCapcalera_AlbMag), with the hourglass:
    // one call of the header save rule (DesarCapcalera_Document) with the
    // saved boxes the user changed since they were shown or saved, as their
    // values, never read back from the text a box shows, the columns the
    // kind writes its own way, each with the value the row was read with,
    // and during a change of number the new number;
    // then the kind's rights and state rules run. A failure reaches the
    // caller and nothing counts as saved: the boxes stay changed, to be
    // written by the next save. A save inside a transaction another routine
    // owns counts as done only once a save outside one has written it; the
    // kind reads its header row again only after a save outside one
    // (Desada).
    struct DesamentCapcalera {
        QVariant numero; // the number whose edit lock the window holds
        // The header row as the window last read it: another writer that
        // changed a column the user changed since makes the save refused.
        const platform::Recordset* fila;
        std::function<CanvisCapcalera()> propis = {};
        std::function<void()> despres = {};
    };
    void DesarCapcaleraDocument(const DesamentCapcalera& desament);
    // Whether the header save runs for a change of number.
    bool Renumerant() const { return nouNumero_.isValid(); }
    // Whether the save just made stands on its own: no change of number and
    // no transaction of another routine around it, which may still be rolled
    // back. The header row may then be read again.
    bool Desada() const;

    // The change of number when the number box is left (TXT_NUMALB_PC,
    // TXT_NUMALB_CC, TXT_NUMALB_AC, TXT_NUMALB_FC, TXT_NUMALB_ACC; the
    // transfer note's TXT_NUMALB_AAC is locked and never renumbers), once the
    // kind has read a number other than the one held (NumeroAnterior,
    // NumAlbAnterior); false keeps the focus in the box. A number taken, one
    // that is no document number (NumeroValid_Document: 0, -1) or one the
    // kind refuses puts the number held back and keeps the focus. Otherwise
    // all or nothing: the new number's edit lock is taken (a refusal shows
    // the lock box), the header saved under the new number, and only then
    // the old lock released; a failed save keeps the old number and releases
    // the new lock. The kind then reopens all it shows on the new number.
    struct CanviNumero {
        QLineEdit* caixa;
        QString anterior; // the number whose edit lock the window holds
        QVariant nou;     // the number typed, as the header row takes it
        std::function<bool()> ocupat;
        std::function<void()> desar;
        std::function<void()> acceptat;
    };
    bool CanviarNumeroDocument(const CanviNumero& canvi);

private:
    const TipusDocument& tipus_;
    QList<QByteArray> nomsCapcalera_; // the bindings' names, as long as the window
    QList<CampFitxa> mostratsCapcalera_;
    QList<CampFitxa> desatsCapcalera_;
    QList<CampFitxa> reglesCapcalera_; // shown from the row, never saved
    // What the saved boxes showed when the header was last shown or saved.
    ValorsMostrats valorsCapcalera_;
    // The number a change of number gives the header.
    QVariant nouNumero_;

protected:
    // The query's rows, open and read only: the window writes through rules.
    std::unique_ptr<platform::Recordset> ObrirConsulta(const ConsultaSql& consulta);

    // The closing of every kind: the header saved by desar (a database busy
    // or out of reach keeps the window open with what was typed, to be saved
    // when it closes again; another failure is shown and the closing goes
    // on), then, with the hourglass, the document deleted by esborrarBuit
    // where it has no lines (a failure is shown), and the edit lock of that
    // kind and number released.
    bool TancarDocument(const std::function<void()>& desar,
                        const std::function<void()>& esborrarBuit, const QString& numero);

    // The line delete of every kind, B_EsborrarLinia (EsborrarLinia_Pressupost,
    // EsborrarLinia_Comanda, EsborrarLinia_Albara, EsborrarLinia_Factura,
    // EsborrarLinia_AlbCompra, EsborrarLinia_AlbMag): nothing while the
    // document has no line or the kind refuses (a kind may show why). With the
    // hourglass, the current line (the first when none is) is asked about; in
    // one transaction the kind deletes it where the answer was yes, the lines
    // are read again standing on the line before and the kind's own step runs
    // (the footer rebuilt whatever the answer); after the commit, the footer
    // read again, the kind's step and the state rules. A failure is shown
    // once, without icon, and the window shows what is stored.
    struct EsborramentLinia {
        platform::Recordset* linies;
        QString columnaLinia; // "LIN_ACL"
        std::function<bool()> refusar;
        std::function<bool(int)> preguntar;
        std::function<void(int)> esborrar;
        std::function<void()> dinsTransaccio = {};
        std::function<void()> despres = {};
    };
    void EsborrarLiniaDocument(const EsborramentLinia& esborrament);

    // Puts the leave rules on the panel the kind has built.
    void ConnectarPanell(QGroupBox* panell, OpcionsPanell opcions);

    // The VAT and surcharge % that price the panel's line by the kind's rule;
    // error 13 for a VAT type that does not exist.
    virtual PercentatgesIva PercentatgesPanell() const = 0;
    // The panel's line written: its units were left with an article and a
    // number of units. True when the panel starts again: the line written,
    // none for the kind to write, or a write refused (shown in one box).
    // False when the database was busy or out of reach (shown in one box):
    // the panel keeps the line, to be written when its units are left again.
    virtual bool EscriureLinia() = 0;
    // Shows again what is stored after a line write whose failure has been
    // shown: the redraw's own failure (the database still out of reach) is
    // dropped, the user having been told once.
    template <class F> static void RedibuixarDespresError(F&& redraw) noexcept {
        try {
            std::forward<F>(redraw)();
        } catch (...) {
        }
    }
    // The article picker F_ArticlesMCS, picking for this window's panel
    // whether it was open already or not: the code picked goes into the
    // article box, its whole text selected and the focus in it, and the next
    // activation is that of an edited document.
    void ObrirArticles();
    // Escape anywhere in the window but in the number box clears the panel.
    void NetejarAmbEscape(const QWidget* numero);
    // One order of the header for every kind, whatever its layout: Tab goes
    // through these boxes in this order, the number, the date (one stop), the
    // customer, supplier or warehouses, then the remarks; the header's other
    // boxes (VAT, surcharge) come after them.
    void OrdenarCapcalera(std::initializer_list<QWidget*> caixes);

    // The panel's box of that root ("UNITATS": TXT_UNITATS_PL), its number (0
    // for no number), the units box and the article's VAT type.
    QLineEdit* caixaPanell(const char* arrel) const;
    double numeroPanell(const char* arrel) const;
    QLineEdit* unitatsPanell() const { return caixaPanell("UNITATS"); }
    QLineEdit* ivaArticle() const;
    // The line priced from the panel's boxes as the line write takes it: from
    // its net unit price, with those percentages.
    LiniaCalculada LiniaPanell(const PercentatgesIva& percentatges) const;
    // The panel as typed, with the article's discount and those VAT rates
    // and, where the panel names one, the order line it serves.
    LiniaTeclejada LiniaTeclejadaPanell(const PercentatgesIva& percentatges) const;
    // The panel's values after a reset; the focus stays where it is, and a
    // price box left afterwards finds its number unchanged.
    void BuidarPanell();
    // Takes the panel's VAT and surcharge % for the line write; a VAT type
    // that does not exist counts as 0 % here (the line's write refuses it).
    void LlegirPercentatgesPanell();
    const PercentatgesIva& PercentatgesPreuats() const { return percentatges_; }
    // The article the panel's prices are for, as leaving its box prices it.
    void FixarArticlePreuat(const QString& article) { articlePreuat_ = article; }

    QGroupBox* nova_ = nullptr; // FR_NOVA: the entry panel
    QLineEdit* article_ = nullptr;

    // The footer, the option pair, the activation and the line commands.

    // The VAT footer grid in the entry panel's place, hidden until "Totals"
    // shows it: its eight columns on the footer table's (TIPUS_IVA_ACP,
    // DESC_IVA_ACP, BASE_ACP, PORC_IVA_ACP, IVA_ACP, PORC_RE_ACP, RE_ACP,
    // IMPORT_ACP in a purchase note); a click on a column's header re-sorts
    // the footer by its field until the footer is opened again.
    void CrearGraellaPeu(const char* nom, const TaulesDocument& taules);
    // The footer's rows opened on that query and the grid bound to them.
    void ObrirPeu(const ConsultaSql& consulta);
    // Binds the footer grid to the footer's rows (G_PressPeu_Definicio,
    // G_ComPeu_Definicio, G_AlbPeu_Definicio, G_FactPeu_Definicio,
    // G_AlbCompraPeu_Definicio): nothing added, deleted or changed in it,
    // below the lines, the window's texts applied again.
    void DefinirGraellaPeu();

    // The option pair of the frame FR_LINIES, OPT.0 "Nova Línia" (chosen) and
    // OPT.1 "Totals", at the kind's places in twips (left, top, width,
    // height).
    struct LlocsOpcions {
        std::array<int, 4> marc;
        std::array<int, 4> nova;
        std::array<int, 4> totals;
    };
    void CrearOpcionsLinies(const LlocsOpcions& llocs);
    // "Totals" shows the footer and hides the panel; "Nova Línia" hides the
    // footer, hides the panel of a document that takes no new line, and shows
    // it where the user may add lines (and otherwise leaves it as it is).
    void TriarVista(bool totals);
    // Whether the document takes no new line: the entry panel stays hidden.
    virtual bool SenseNovaLinia() const { return false; }
    // Whether "Nova Línia" shows the panel: the user's right is "M" and the
    // document's customer or supplier is named.
    virtual bool PotAfegirLinies() const { return false; }
    // A line is priced and booked for the document's customer or supplier
    // (a transfer note's two warehouses): without it (PartTriada) the entry
    // panel is hidden, whatever showed it. Every kind's state rules end with
    // it, so it holds after the rights, a header save or a change of number.
    void AmagarPanellSensePart();

    std::unique_ptr<platform::Recordset> rsPeu_;
    platform::DataGrid* graellaPeu_ = nullptr;
    QRadioButton* novaLinia_ = nullptr;
    QRadioButton* totals_ = nullptr;

    // The activation of every kind: once, the kind's tab order; the panel
    // hidden while the document's customer or supplier (a transfer note's two
    // warehouses) is not named; a document opened as new (Obertura::Nou) puts
    // the focus in its number box while that is enabled, its text selected,
    // an edited one (Obertura::Edicio) in the panel's article box while the
    // panel shows, else on B_Exit, each once: an activation for no new
    // reason leaves the keyboard where it was; then the kind's own step and
    // its state rules.
    void Activate() override;
    // This activation acts on why the window was brought up, said since the
    // last one; false: it came forward again for no new reason.
    bool ActivatPerMotiu() const { return activatPerMotiu_; }
    virtual void OrdenarTabs() {}
    virtual bool PartTriada() const = 0;
    virtual QLineEdit* CaixaNumero() const = 0;
    // A sales document selects its number from the caret to the end.
    virtual bool SeleccioDesDelCursor() const { return false; }
    virtual void DespresEnfocar() {}

    // B_VALORAR: the footer and the total rebuilt in one transaction
    // (ReferTotal); a failure is shown once without icon, then what is stored
    // is shown again and the panel cleared.
    void Valorar();
    // Inside the caller's transaction: RecalcularPeu_Pressupost,
    // RecalcularPeu_Comanda, RecalcularPeu_Albara, RecalcularPeu_Factura,
    // RecalcularPeu_AlbCompra with the total shown, MostrarTotal_AlbMag.
    virtual void ReferTotal() = 0;
    // What shows the document's lines, footer and total as stored again after
    // a rollback, taken before the command writes.
    virtual std::function<void()> Restauracio() = 0;

public:
    // The state rules: what the document's lines, state and the user's right
    // allow (HabilitarControls_Pressupost, HabilitarControls_Comanda,
    // HabilitarControls_Albara, HabilitarControls_Factura,
    // HabilitarControls_AlbCompra, HabilitarControls_AlbMag).
    virtual void HabilitarControls() = 0;
    // The header saved from the refresh button B_Actualitzacio
    // (DesarCapcalera_Pressupost, DesarCapcalera_Comanda,
    // DesarCapcalera_Albara, DesarCapcalera_Factura, DesarCapcalera_AlbCompra,
    // DesarCapcalera_AlbMag): a failure is shown once by the window's error
    // routine, which catches it.
    void B_Actualitzacio();

protected:
    // The kind's own header save, as its refresh button runs it.
    virtual void DesarCapcaleraFinestra() = 0;

private:
    // The keyboard where why the window was brought up puts it.
    void EnfocarPerObertura();
    QLineEdit* dteArticle() const;
    void OrdenarPeu(int columna);
    void MostrarFalladaOrdre(const platform::AppError& error,
                             const std::function<void()>& restaurar);
    // The line priced from the field of that root ("COST").
    LiniaCalculada Calcular(const PercentatgesIva& percentatges, const char* camp) const;
    QString FormatPreu(const QLineEdit* caixa) const;
    void AnotarPreu(QObject* caixa);
    bool DeixarArticle();
    // The article picker's pick, as ObrirArticles says.
    void PrendreArticle(const QString& codi);
    // avisar: a pricing that fails is shown; else left unsaid.
    bool DeixarPreu(QLineEdit* caixa, bool avisar = true);
    // Whether the line was priced.
    bool Preuar(QLineEdit* caixa, bool avisar);
    bool DeixarUnitats();

    OpcionsPanell opcions_;
    QString articlePreuat_;        // the article the entry panel was last priced for
    QList<QLineEdit*> preus_;      // the panel's five price boxes
    PercentatgesIva percentatges_; // as the last pricing read them
    QList<QByteArray> campsPeu_;
    QVector<ColumnaLlista> columnesPeu_;
    bool tabsOrdenats_ = false;
    Obertura obertura_;
    bool motiuNou_ = true;
    bool activatPerMotiu_ = false;
};
