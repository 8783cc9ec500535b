#pragma once

// The editor of one sales document: its header bound to the header row, its
// lines and its VAT footer in two read-only grids, the option pair that shows
// the entry panel (FinestraDocumentBase) or the footer below the lines, the change of number under
// the edit lock, the header save, the line delete, the footer rebuild and the
// closing. A kind of document states its tables, its lines' columns, its lock
// kind, its state rules and what its line delete and footer rebuild call.

#include "core/Bloquejos.h"
#include "core_ui/CampsFitxa.h"
#include "core_ui/EditorsDocument.h"
#include "core_ui/FormulariLlista.h"
#include "sales_lines/FinestraDocumentBase.h"
#include "sales_lines/rules/DocumentVenda.h"

#include <QDate>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
struct ClientTriat;
class QPushButton;
class QRadioButton;

namespace platform {
class DataCombo;
class DataGrid;
class Recordset;
} // namespace platform

struct DefinicioDocument {
    const char* titol; // the caption, also the number's label: "Pressupost"
    // Its tables, and through them its kind: the window's documented name
    // ("F_Pressupost"), its lock and the user's right letter over it.
    const TaulesDocument* taules;
    const char* graellaLinies; // "G_PRESSLIN"
    const char* graellaPeu;    // "G_PRESSPEU"
    // The lines' columns in the order of the lines query.
    QVector<ColumnaLlista> columnesLinies;
    // A kind that carries payments: the refusal of its payments button while
    // the document does not carry them ("Aquest albarà no pot tenir
    // pagaments!"). Such a kind has the hidden payment-flag box
    // (CHK_PAGAMENT_CC, CHK_PAGAMENT_AC, CHK_PAGAMENT_FC) and the payments button. None: none.
    const char* sensePagaments = nullptr;
    // A kind whose new line moves stock and payment flags shows the failure
    // of a line write with the critical icon; others without icon.
    bool errorLiniaCritic = false;
    // The entry panel shows the margin box; a kind that carries the margin to
    // the line without showing it hides the box and its label.
    bool margeVisible = true;
    // Leaving the entry panel's units box reads the units before the article:
    // units that are no number keep the focus even with no article. A kind
    // that reads the article first lets the focus move on from an empty
    // article whatever the units say.
    bool unitatsAbansArticle = true;
    // A number box that holds no number when it is left keeps the focus: a
    // kind that says so shows the failure and puts the number in force back
    // (quote, order, invoice); the delivery note keeps the typed text and
    // shows nothing.
    bool numeroErroniMostrat = true;
};

class FinestraDocument : public FinestraDocumentBase {
    Q_OBJECT
    // The number whose edit lock the window holds, as the lock names it.
    Q_PROPERTY(QString DocumentBloquejat READ DocumentBloquejat)
public:
    // numero: the document the editor shows, whose edit lock the opener holds.
    FinestraDocument(DefinicioDocument definicio, int numero, Obertura obertura,
                     QWidget* parent = nullptr);
    ~FinestraDocument() override;

    // The header row, the lines (their current row is the current line) and
    // the footer; none while the window is not loaded.
    platform::Recordset* RecordsetCapcalera() const { return rsCap_.get(); }
    platform::Recordset* RecordsetLinies() const { return rsLin_.get(); }
    platform::Recordset* RecordsetPeu() const { return rsPeu_.get(); }
    platform::DataGrid* GraellaLinies() const { return graellaLin_; }
    platform::DataGrid* GraellaPeu() const { return graellaPeu_; }
    const TaulesDocument& Taules() const { return *definicio_.taules; }

    // The number whose edit lock the window holds: the number loaded, or the
    // last one a change of number accepted.
    int NumeroDesat() const { return numeroDesat_; }
    QString DocumentBloquejat() const override { return QString::number(numeroDesat_); }
    QString Empresa() const;
    // The customer's tax number and the name the customer combo shows.
    QString Client() const;
    QString NomClient() const;
    bool AmbIva() const;
    bool AmbRecarrec() const;
    // The closed mark is ticked; never for a kind without one.
    bool Tancat() const;

    // The payment-flag box of a kind that carries payments is ticked: the
    // document carries its chain's payments, as its header last read said.
    bool FlagPagament() const;

    // A rule changed the document and its transaction has committed: the
    // header is read again, and each header box takes the row's value unless
    // the user changed it since it was shown or saved (one rule for every
    // box, the closed mark "OK?" included: what the user typed or ticked and
    // has not saved stays, to be written by the next save); the payment flag
    // and the total always take the row's. The lines, standing on the same
    // row, and the footer are read again, then the state rules run; the
    // entry panel stays. A failure is shown.
    void DocumentCanviat() override;

    // The header save (DesarCapcalera_Pressupost, DesarCapcalera_Comanda,
    // DesarCapcalera_Albara, DesarCapcalera_Factura): the boxes the user
    // changed and the customer, through the header save rule. During a
    // change of number the header moves to the new number, and the window
    // then reopens the header, the lines and the footer on it.
    // Rights, then state rules. A failure reaches the caller.
    void DesarCapcalera();
    // Reopens the lines and the footer for the number in the box and binds
    // their grids (RedefinirDats_Pressupost, RedefinirDats_Comanda,
    // RedefinirDats_Albara, RedefinirDats_Factura).
    void RedefinirDats();
    // Rebuilds the footer and the header's total inside the caller's
    // transaction; the window shows them once it has committed.
    void RecalcularPeu();
    // The customer combo left: the customer the combo's text names, else the
    // one it remembers (none when it remembers none), is taken whole: its tax
    // number into the tax-number box, its name into the combo's text, its VAT
    // and surcharge flags into the header's boxes; the header is stored and
    // the lines re-priced. Each step that fails is shown and the next one
    // runs. The header save writes the name only with that tax number.
    void DeixarClient();
    // Re-prices every line for the header's VAT and surcharge boxes and
    // rebuilds the footer, in one transaction (RecalcularLinies_Pressupost,
    // RecalcularLinies_Comanda, RecalcularLinies_Albara,
    // RecalcularLinies_Factura). After a failure the stored
    // lines, footer and total are shown again and the failure reaches the
    // caller.
    void RecalcularLinies();
    // The gross total the total box shows, and the lines, the footer and that
    // total shown again as they are stored, after a rollback.
    QVariant ImportMostrat() const { return importDesat_; }
    void Rellegir(const QVariant& import);
    // The state rules: what the document's lines, state and the right allow.
    void HabilitarControls() override = 0;

    // An order line still to serve, as the pending-order picker puts it into
    // the entry panel of a kind with an order link (TXT_COMANDA_AL).
    struct LiniaPerServir {
        QString article;
        QString descripcio;
        double cost = 0;
        double porcMarge = 0;
        double preuUnitari = 0;
        QString codiIva; // the VAT type of the order line's VAT %
        double pvp = 0;
        double descompte = 0;
        int comanda = 0;
        int liniaComanda = 0;
        double unitats = 0; // still to serve
    };
    // Writes the order line into the entry panel, the units selected; the
    // window's activation, once the picker has said it handed an order line
    // (Obertura::LiniaComanda), then takes its VAT rates and puts the focus
    // on the units.
    void OmplirLiniaPerServir(const LiniaPerServir& linia);

protected:
    void Load() override;
    bool Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Rebuilds the document's footer inside the caller's transaction and
    // returns the gross total. By default the kind's tables with the header's
    // surcharge box.
    virtual double RecalcularPeu_Document(int numero, const QString& empresa);
    // The activation's hooks: the entry panel's keyboard path, a customer
    // named, the number box selected from its caret.
    void OrdenarTabs() override;
    bool PartTriada() const override;
    QLineEdit* CaixaNumero() const override { return numero_; }
    bool SeleccioDesDelCursor() const override { return true; }
    void ReferTotal() override;
    std::function<void()> Restauracio() override;
    void DesarCapcaleraFinestra() override { DesarCapcalera(); }
    // Whether the line delete does nothing at all (no question, no footer
    // rebuild); a kind may show why.
    virtual bool RefusarEsborrarLinia() { return false; }
    // The question before a line is deleted; true to delete.
    virtual bool PreguntarEsborrarLinia(int linia) = 0;
    // Deletes the line inside the caller's transaction, where the kind allows it.
    virtual void EsborrarLinia(int numero, const QString& empresa, int linia) = 0;
    // After a line delete and the footer rebuild, in their transaction,
    // whether or not the line was deleted.
    virtual void DespresEsborrarLinia() {}
    // Whether the closing may delete a document without lines.
    virtual bool EsborrableSenseLinies(int) { return true; }
    // Whether the document has payments under that number: the closing keeps
    // it, and it is not renumbered, as its payments would stay behind.
    virtual bool TePagaments(int) { return false; }

    // The state rules every kind shares, after the rights: while the document
    // has lines its number, customer and VAT boxes (and the date, with
    // ambData) are closed and the customer button stays only while lliure;
    // without lines they follow the right "M". A closed document takes no new
    // line and no move; a document without a customer takes no new line.
    void HabilitarSegonsLinies(bool teLinies, bool lliure, bool ambData);

    // Whether the document takes no new line: the entry panel stays hidden,
    // also when "Nova Línia" is chosen. By default while it is closed.
    bool SenseNovaLinia() const override { return Tancat(); }
    // The right is "M" and a customer is named.
    bool PotAfegirLinies() const override;
    // The entry panel's VAT and surcharge % from its VAT type by the header's
    // boxes.
    PercentatgesIva PercentatgesPanell() const override;
    // The line and the footer in one transaction, input blocked meanwhile.
    bool EscriureLinia() override;
    // Shows the gross total in the total box; the header save stores it.
    void MostrarImport(const QVariant& import);
    // A grid row drawn with the style "OK".
    virtual bool LiniaMarcada(int) const { return false; }

    // A control of the window by its documented name.
    template <class T = QWidget> T* control(const QString& nom) const { return findChild<T*>(nom); }
    // The names of the controls of that prefix and root bound to the header
    // ("TXT_NUMALB_PC") and of the entry panel ("TXT_ARTICLE_PL").
    QString nomCap(const char* prefix, const char* arrel) const;
    QString nomLin(const char* prefix, const char* arrel) const;

    const DefinicioDocument& definicio() const { return definicio_; }
    // Binds the control of that prefix and root to the header's column of
    // that root, the way given.
    void Lligar(const char* prefix, const char* arrel, LligamCapcalera lligam);
    void RellegirCapcalera();
    // The header, the lines and the footer as stored (DocumentCanviat).
    void RellegirDocument();
    QString nomMajuscules() const;

    QLineEdit* numero_;
    QLineEdit* empresa_;
    QLineEdit* client_;
    QLineEdit* import_;
    QLineEdit* observacions_;
    QDateEdit* data_;
    QCheckBox* iva_;
    QCheckBox* recarrec_;
    QCheckBox* estat_ = nullptr;       // the "OK?" box, in a kind with a state
    QCheckBox* pagament_ = nullptr;    // CHK_PAGAMENT_AC, in a kind with payments
    QPushButton* pagaments_ = nullptr; // B_Pagaments
    platform::DataCombo* combo_;
    QPushButton* sortir_;
    QPushButton* esborrarLinia_;
    QPushButton* valorar_;
    QPushButton* amunt_;
    QPushButton* avall_;
    platform::DataGrid* graellaLin_;

private:
    // The header's boxes take the header table's suffix: TXT_EMPRESA_PC,
    // TXT_EMP_DESC_PC, TXT_CLIENT_PC and TXT_IMPORT_PC in a quote,
    // TXT_EMPRESA_CC, TXT_CLIENT_CC and TXT_IMPORT_CC in an order, TXT_EMPRESA_FC,
    // TXT_EMP_DESC_FC, TXT_CLIENT_FC and TXT_IMPORT_FC in an invoice.
    void crearCapcalera();
    void crearBotons();
    void crearGraelles();
    // The entry panel's boxes take the lines table's suffix: TXT_COST_CL,
    // TXT_DESCOMPTE_CL, TXT_PORC_MARGE_CL and TXT_PVP_CL in an order,
    // TXT_ARTICLE_FL, TXT_COST_FL, TXT_DESCOMPTE_FL, TXT_PORC_MARGE_FL and
    // TXT_PVP_FL in an invoice.
    void crearPanell();
    void Obrir();
    void ObrirCapcalera();
    // The lines grid bound to the lines (G_PressLin_Definicio,
    // G_ComLin_Definicio, G_AlbLin_Definicio, G_FactLin_Definicio); the
    // footer grid is the base's (DefinirGraellaPeu).
    void DefinirGraellaLinies();
    void MostrarCapcalera();
    void AplicarDrets();
    bool CanviarNumero();
    void ClicEstat();
    void EsborrarLiniaActual();
    void ObrirPagaments();
    void ObrirClients();
    void TriarClient(const ClientTriat& triat);
    void PrendreClient();
    bool TeclaClient(QObject* watched, QEvent* event);
    void ReferPeu();
    void ObrirEditorLinia();
    void MoureLinia(bool avall);
    void TancarRecordsets();
    std::pair<QVariant, QVariant> ClientCapcalera() const;
    // Notes the customer shown or saved.
    void AnotarCapcalera();

    DefinicioDocument definicio_;
    std::unique_ptr<platform::Recordset> rsCap_;
    std::unique_ptr<platform::Recordset> rsLin_;
    int numeroDesat_ = 0;
    bool estatDesat_ = false;
    QVariant importDesat_; // the gross total the box shows
    // The customer as the header was last shown or saved: the save writes it
    // only where it changed since.
    std::pair<QVariant, QVariant> clientMostrat_;
    QDate dataDesada_;  // the date as last stored
    QString nomClient_; // the name that goes with the tax number shown
};

// The line editor that a double-click on the lines grid opens on the current
// line, and the move of the current line that B_AMUNT and B_AVALL ask for
// (avall: down). They work on every kind of document, above them all: the
// program registers them at start-up; none, and nothing happens.
using OrdreEditorLinia = std::function<void(FinestraDocument& finestra)>;
using OrdreMoureLinia = std::function<void(bool avall, FinestraDocument& finestra)>;
void FixarEditorLinia_Document(OrdreEditorLinia editor);
void FixarMoureLinia_Document(OrdreMoureLinia moure);

// Opens the editor F for editing on a document of the current firm for a
// window other than the document's list (the payments lists, the customer's
// payments tab), as every path opens it (ObrirDocumentBloquejat): an editor
// already open keeps the document it holds and no lock is taken; else the
// lock is taken and the editor shown on the number.
template <class F> void Editar_Document(const TipusDocument& tipus, int numero) {
    ObrirDocumentBloquejat(tipus, QString::number(numero),
                           [&] { ObrirFormulari<F>(numero, Obertura::Edicio); });
}
