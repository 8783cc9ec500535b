#pragma once

// The record windows: a window bound to one row of one table (a user, a firm,
// an article, a customer, a supplier). The window reads its row when it
// loads, shows it in its fields, and writes the fields back at the moments it
// saves: when it closes, before a picker opens, and when a field it names is
// left. A window states only what differs: the row's query, how the row is
// shown and written, and what else it loads.

#include "core/Consultes.h"
#include "core_ui/CampsFitxa.h"
#include "core_ui/Formulari.h"
#include "platform/db.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class F_TaulaCodis;
class QLineEdit;
class QPushButton;

// A text in the interface's three languages (UTF-8): Catalan, Spanish, English.
struct TextIdiomes {
    const char* ca;
    const char* es;
    const char* en;
};

// What a window's entry controls hold, control by control: text boxes, notes,
// check boxes, combos and date pickers, read-only ones included (a town or a
// description shown for what was typed); grids are left out. A record window
// keeps it to put what the user typed back when a failed save has the stored
// row shown again.
class EntradaFinestra {
public:
    EntradaFinestra() = default;
    explicit EntradaFinestra(QWidget* finestra);
    // Puts back into each control what it held here where that differs from
    // what it held in `mostrada`, the window's row as shown: what the user typed
    // comes back, a field the user left alone keeps what it shows now (another
    // workstation's change read meanwhile).
    void Restaurar(const EntradaFinestra& mostrada) const;
    // What the control held here; invalid for a control it does not know.
    QVariant Valor(const QWidget* control) const;

private:
    QList<std::pair<QPointer<QWidget>, QVariant>> valors_;
};

class FormulariFitxa : public Formulari {
    Q_OBJECT
public:
    // `taula` is the table the row is saved to; `caixaClau` names the box of
    // the row's key, whose text is selected once the row is shown. The rights
    // know the window by its name in capitals.
    FormulariFitxa(const QString& nom, QString taula, const char* caixaClau,
                   QWidget* parent = nullptr);
    ~FormulariFitxa() override;

    platform::Recordset* RecordsetFitxa() override { return fila_.get(); }

protected:
    // The query of the row, for the key the window stands on now.
    virtual ConsultaSql ConsultaFila() const = 0;
    // Shows the row in the fields; called only while there is a row.
    virtual void MostrarFila(const platform::Recordset& fila) = 0;
    // Puts into the row's edit the fields the user changed (EscriureEditats,
    // and EscriureValor for a value of the window's own); the window never
    // writes its row itself.
    virtual void DesarFila(platform::Recordset& fila) = 0;
    // Hands the changes to the rule of the window's subject, which writes
    // them in one transaction; a failure reaches Desar. Its default: the
    // row alone (DesarFila of core).
    virtual void DesarCanvis(const platform::RowWrite& canvis);
    // Reads the rows again once a save has stored them, without showing
    // them: the fields show what was stored already.
    virtual void RellegirDesada();
    // Loads what else the window shows, once its row is shown and before the
    // rights apply.
    virtual void CarregarFitxa() {}
    // Reads the rows the window saves again, for the key it stands on now; a
    // window that saves more than its row reads the rest again too.
    virtual void RellegirFila();
    // Applies the rights to the window: by default the rule of its name.
    virtual void AplicarPermisos_Fitxa();

    // Centres the window, reads its row and shows it (and again whenever a
    // refused save gives the row its stored values back), selects the key,
    // loads the rest and applies the rights.
    void Load() override;
    // The first keys typed go into the key, its text selected, where the
    // user may type it; else into the first field he may type in, its text
    // selected.
    void TeclatInicial() override;
    // Takes a key typed and not yet checked (refused, the former key stays in
    // its box), then saves. A database that is busy or out of reach, or a row
    // another workstation changed, keeps the window open with what was typed,
    // so that closing it again saves; another failure is shown and the window
    // closes.
    bool Unload() override;

    // The save (Desar_Article, Desar_Client, Desar_Proveidor, Desar_Empresa,
    // Desar_Usuari): with the hourglass, when the user may modify the window
    // (asked again here, as the disabled controls are not the only guard) and
    // there is a row, hands the fields the user changed to the subject's
    // rule, reads the stored rows once it has committed, then applies the
    // rights again. A failure reaches the caller, and what was typed stays in the
    // fields, whatever the window shows again of its rows meanwhile, until a
    // save succeeds; that save first reads the rows again (a write rolled
    // back, or a row another workstation changed, is not what is stored) and
    // then writes the fields. A row another workstation changed under the
    // save is told so in the interface language.
    void Desar();

    // Writes into the row's edit each field that the user or the window
    // changed since the row was shown or last saved, as the value it holds
    // (a number box its number, never its text).
    void EscriureEditats(platform::Recordset& fila, const QList<CampFitxa>& camps);
    // The field's value differs from the one last shown or saved.
    bool Canviat(QWidget* control) const;

    // The window's name in capitals, as the rights and the pickers' targets
    // know it.
    const QString& Finestra() const { return finestra_; }
    platform::Recordset& Registre() { return *fila_; }
    const platform::Recordset& Registre() const { return *fila_; }
    bool TeFila() const { return TeFila(fila_.get()); }
    static bool TeFila(const platform::Recordset* rs);
    // Shows the row again, when there is one.
    void MostrarFilaActual();
    // After a failed save, puts back what was typed where the window has
    // just shown its rows again; nothing otherwise.
    void ConservarEntrada();

    // A key the user may change in its box. When the box is left with a text
    // other than the key, the change is refused (a critical box with that
    // title; the focus stays) when the text is empty or blank or the reserved
    // one, when `existeix` finds another row with it (a change of letter case
    // only keeps the row's own key), and while `enUs` finds the former key
    // named elsewhere, whose rows would keep it. A failure of either check
    // is shown and counts as a refusal. Otherwise the key takes the text and
    // the row is saved; a failed save gives the row its former key back and
    // is shown, the box keeping the key typed, which is tried again when the
    // box is left again or the window closes.
    struct CanviClau {
        QString* clau;
        const char* titol;
        TextIdiomes noValida;
        bool (*existeix)(const QString&); // none: not asked
        bool (*enUs)(const QString&);
        TextIdiomes enUsText;
        QString reservada = {}; // a key no row may take; empty: none
    };
    void ClauCanviable(CanviClau canvi);

    // Passes the field to CampDeixat each time it is left (AlDeixar), and
    // keeps the text of a box as its rule last worked on it: the row's value
    // when it is shown, what CampDeixat or the program then writes into it
    // (platform/fieldcheck). A box typed into and not left through a check
    // is left as the window closes, before it saves. A field with a leave
    // check of its own is watched before the check is set.
    void Vigilar(QWidget* camp);
    QString TextEntrada(const QLineEdit* caixa) const;
    // The box's text now counts as the one its rule last worked on.
    void RecordarEntrada(QLineEdit* caixa);
    // A watched field was left; runs under the error routine.
    virtual void CampDeixat(QWidget* camp) { Q_UNUSED(camp); }

    // A picker button's click: saves (a failure is shown and the picker opens
    // all the same), then, with the hourglass, opens the picker under the
    // error routine; obrir hands it this window.
    void ObrirSeleccio(const std::function<void()>& obrir);
    // The same for a code table, handed the code box its pick goes into and
    // the box or label that takes its description (none: the code only).
    // obrir opens the table; none when it did not open.
    void ObrirTaulaCodis(const std::function<F_TaulaCodis*()>& obrir, QLineEdit* codi,
                         QWidget* descripcio = nullptr);

    // A picker button "..." at a design position in twips.
    static QPushButton* BotoSelector(QWidget* pare, const char* nom, int esquerra, int dalt,
                                     bool negreta = true);

private:
    bool CanviarClau();
    // Drops the row's edit, quietly: the fields keep what they show.
    void DeixarEdicio();

    bool RefusarClau(const QString& text) const;

    const QString finestra_;
    const QString taula_;
    const char* caixaClau_;
    std::unique_ptr<platform::Recordset> fila_;
    std::optional<CanviClau> canviClau_;
    QList<QWidget*> vigilats_;
    // The fields as the window's rows were last shown or saved, and what was
    // typed when the last save failed.
    EntradaFinestra mostrada_;
    std::optional<EntradaFinestra> escrita_;
    // The last save met a row another workstation changed.
    bool canviadaEnUnAltreEquip_ = false;
};
