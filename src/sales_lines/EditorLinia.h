#pragma once

// The editor of one line of a document, opened from the document window's
// lines grid on its current row: the line's fields read by column name, each
// price field pricing the line when it is left changed, the units whenever
// they are left, the VAT type from its code; closing writes the line back
// with its stock, the document's footer and a refresh of the document window,
// all in one transaction. The sales documents and the purchase notes each
// state their document and what differs.

#include "core_ui/Formulari.h"
#include "sales_lines/rules/CalcularLinia.h"
#include "sales_lines/rules/DocumentVenda.h"
#include "sales_lines/rules/LiniaVenda.h"

#include <QHash>
#include <QVariant>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class Recordset;
}

struct DefinicioEditorLinia {
    const char* finestra;    // "F_Detall_Linia"
    const char* sufixCalcul; // the calculator's names: "PL" gives "COST_PL" ...
    const char* formatCost;  // "#,##0.00"
};

class EditorLinia : public Formulari {
    Q_OBJECT
public:
    explicit EditorLinia(DefinicioEditorLinia definicio, QWidget* parent = nullptr);

    // The line's window state: its VAT and surcharge % and its two amounts,
    // as loaded and then as the last re-pricing left them.
    double PorcIvaLinia() const { return porcIva_; }
    double PorcReLinia() const { return porcRe_; }
    // The line as the editor shows it, with its window state.
    LiniaVenda LiniaMostrada() const;
    // The units the stored line holds.
    double UnitatsDesades() const { return unitatsDesades_; }
    // The number a field shows, read in the workstation's notation (grouping
    // included); 0 for a text that is not a number.
    double NumeroCamp(const char* nom) const;
    QString TextCamp(const char* nom) const;
    // The description as stored: line breaks as CR LF.
    QString Descripcio() const;
    int Linia() const;

protected:
    void Load() override;
    bool Unload() override;

    // Chooses the document at load, from what opened the editor, and keeps it
    // for the editor's life; false when nothing opened it (nothing is loaded
    // and the closing writes nothing).
    virtual bool TriarDocument() = 0;
    // The document's tables and the row whose values the editor loads: the
    // current row of the document window's lines.
    virtual const TaulesDocument& Taules() const = 0;
    virtual platform::Recordset& LiniesDocument() const = 0;
    virtual QVariant NumeroDocument() const = 0;
    virtual QString EmpresaDocument() const = 0;
    virtual bool IvaDocument() const = 0;
    virtual bool RecarrecDocument() const = 0;
    // After the values are shown: whether the line may no longer change.
    virtual bool NomesLectura() = 0;
    // Which fields the user may change, editable or read-only; by default the
    // VAT type, the five prices and the units, and the description only on a
    // free-text line while editable.
    virtual void AplicarEdicio(bool nomesLectura);
    // The line priced from the fields (CalcularLinia by default).
    virtual LiniaCalculada Calcular(double cost, double unitats, double porcMarge,
                                    double dteArticle, double porcIva, double porcRe, double preu,
                                    double pvp, double dte, const QString& camp) const;
    // The net and gross amounts of the priced line, once its fields show it
    // (PorcIvaLinia and PorcReLinia are its percentages by then); by default
    // the calculator's.
    virtual std::pair<double, double> Imports(const LiniaCalculada& linia) const;
    // The document moves stock for its lines' units; MoureStock moves the
    // units of the line's article (signe +1 the line's units, -1 back).
    virtual bool MouStock() const { return false; }
    virtual void MoureStock(double signe, double unitats) {
        (void)signe;
        (void)unitats;
    }
    // The line's units changed from abans to ara, in the save's transaction:
    // by default the old units taken back, then the new ones booked.
    virtual void CorregirStock(double abans, double ara) {
        MoureStock(-1, abans);
        MoureStock(1, ara);
    }
    // Inside the save's transaction, after the row: the document's footer
    // rebuilt from its lines, shown in its window.
    virtual void RecalcularPeu() = 0;
    // Inside the transaction, after the footer.
    virtual void DespresDesar() {}
    // After the save: the document window shows its lines again; after a
    // failure (desat false) its stored footer and total as well.
    virtual void RellegirDocument(bool desat) = 0;

    // The save (DesarLinia_DetallLinia, DesarLinia_DetallLiniaC): in one
    // transaction the footer emptied when the VAT code was
    // left, the stock booked again when the units changed (CorregirStock),
    // the row, the footer rebuilt. A failure undoes all of it and is shown
    // once (a box shown inside, the stock's refusal, is the only one); it is
    // not passed on. False when the stock refused the units or the database
    // was busy or out of reach: the window keeps what was typed, to be saved
    // when it closes again. Another failure shows the stored units again.
    bool DesarLinia();
    // The fields priced from the one named, as the calculator knows it
    // (RecalcularLinia_DetallLinia, RecalcularLinia_DetallLiniaC).
    void RecalcularLinia(const QString& camp);

    QPushButton* NouBoto(const char* nom, const char* text, int esquerra);
    QLineEdit* caixa(const char* nom) const;
    QPlainTextEdit* descripcio_;
    QCheckBox* iva_;
    QCheckBox* recarrec_;
    bool teDocument_ = false;

private:
    struct CampPreu {
        const char* caixa;  // "TXT_COST_PL"
        const char* arrel;  // "COST": the calculator's name is the root and the suffix
        linia::Valor valor; // the calculator's value it shows
        const QString* format;
    };

    void crearControls();
    void CarregarLinia();
    void MostrarValor(const char* nom, const QVariant& valor, const QString& format);
    bool DeixarPreu(const CampPreu& camp);
    bool DeixarUnitats();
    bool DeixarIva();
    void ObrirIvas();
    void EscriureFila();
    void ValidarCampsEditats();
    void RecordarCamps();
    QString NomCalcul(const char* arrel) const;
    const QList<CampPreu>& CampsPreu() const;

    DefinicioEditorLinia definicio_;
    QString formatCost_;
    double unitatsDesades_ = 0;
    double porcIva_ = 0;
    double porcRe_ = 0;
    double importNet_ = 0;
    double importBrut_ = 0;
    bool peuPendent_ = false; // the VAT code was left: the save rebuilds the footer from nothing
};
