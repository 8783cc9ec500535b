#pragma once

// The business windows: the base every one of them derives from, and the
// registry of loaded windows.

#include "platform/error.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>

class QLineEdit;
class QPushButton;

namespace platform {
class Recordset;
}

// The registry of loaded windows, in load order; each window at most once. The
// main window registers itself; the others from Load until they are unloaded.
void RegistrarFormulari(QWidget* window);
void DesregistrarFormulari(const QWidget* window);
QList<QWidget*> FormularisCarregats();
// The first loaded window whose name in capitals equals the given name in
// capitals; none when it is not loaded.
QWidget* FormulariObert(const QString& name);

// The control of that name (exact) in the window; error 424 when it has none.
QWidget* ControlFormulari(QWidget* window, const QString& name);

// Shows, enables and disables a window through its frame: the MDI sub-window
// that holds it, or the window itself.
QWidget* MarcFormulari(QWidget* window);
// Closes the window through its frame; false when the window refused.
bool TancarFormulari(QWidget* window);
// The screen's active window as the main window's commands see it: the
// current child of the main window, else the main window itself; none before
// the main window exists. A window of its own kept on top (the search window)
// is never the one a menu command acts on.
QWidget* FormulariActiu();
// Shows the window through its frame, makes it the active window and brings
// it to the front.
void ActivarFormulari(QWidget* window);

// A business window. Its objectName is its documented name. A window states
// only what differs: its controls, what its Load and Unload do, the recordsets
// its error routine cancels, and, for a list, its list recordset.
class Formulari : public QWidget {
    Q_OBJECT
public:
    explicit Formulari(const QString& name, QWidget* parent = nullptr);
    ~Formulari() override;

    // Loads the window when it is not loaded yet (its tab order set as a user
    // reads it), shows it (as a child of the
    // main window when there is one, else as a window of its own; a window
    // kept on top, Qt::WindowStaysOnTopHint, is always one of its own) and
    // passes it through the entry hook. A failure of Load reaches the caller and
    // leaves the window unloaded; a failure of the hook goes to MostrarError.
    void Mostrar();

    // The list recordset that the exit hook re-reads; list windows return
    // theirs (the recordset bound to their grid).
    virtual platform::Recordset* RecordsetLlista() { return nullptr; }
    // The row a record window shows and saves; the rights read it.
    virtual platform::Recordset* RecordsetFitxa() { return nullptr; }
    // Whether the user may write through this window; the rights and every
    // write ask it. By default core's rule by the window's name
    // (PotModificar): false for a window without one.
    virtual bool PotModificar() const;
    // Once a change of language has translated the window: a window that
    // shows texts of its own making shows them in the new language.
    virtual void IdiomaCanviat() {}

    // The window's error routine (MostrarError_Pressupost,
    // MostrarError_Comanda, MostrarError_Albara, MostrarError_Factura,
    // MostrarError_AlbCompra, MostrarError_AlbMag, MostrarError_Client,
    // MostrarError_Proveidor, MostrarError_Empresa, MostrarError_Usuari,
    // MostrarError_DetallLinia, MostrarError_DetallLiniaC): the error number, " - " and the
    // description, critical icon, title "Pelvanor". A failed write or a row changed under it also
    // cancels the pending edit of the window's recordsets and restores the normal pointer. It never
    // throws: what fails while it cancels is dropped, the first failure having been shown.
    void MostrarError(const platform::AppError& error) noexcept;

    // The text box of that name.
    QLineEdit* caixa(const char* nom) const;

protected:
    // As the window joins the loaded windows, before Load, and as it leaves
    // them: unloaded, or its Load failed.
    virtual void Carregant() {}
    virtual void Descarregat() {}
    // Before the window is first shown.
    virtual void Load() {}
    // Once the window is loaded and its tab order set, before it is first
    // shown: gives the keyboard to the control the window starts in. By
    // default the one Load gave it, else its first control.
    virtual void TeclatInicial() {}
    // When the window is closed, before the exit hook (afterwards the window
    // that was active when it opened comes back to the front): a document saves its
    // header, deletes itself when empty and releases its lock here. Returning
    // false refuses the closing. The window's recordsets close with the window,
    // after the hook.
    virtual bool Unload() { return true; }
    // Each time the window becomes the active business window, the first time
    // right after it is shown; not when the program comes back from a message
    // box or from another program to the window that was active.
    virtual void Activate() {}

    // The recordsets whose pending edit the error routine cancels.
    void VincularRecordset(platform::Recordset* recordset);

    // Runs the action under the error routine each time the field is left
    // (platform/fieldcheck: by keyboard, by a click, by closing the window);
    // the field is always let go.
    void AlDeixar(QWidget* camp, std::function<void()> accio);
    // The button "Sortir" (B_Exit) that closes the window, at a design
    // position in twips.
    QPushButton* BotoSortir(int esquerra, int dalt);

    // Runs an event handler under the window's error routine: whatever it
    // throws is shown once there and goes no further.
    template <class F> void AmbGestioError(F&& handler) noexcept {
        try {
            std::forward<F>(handler)();
        } catch (...) {
            MostrarError(platform::currentError());
        }
    }

    // A save of the window's Unload, under its error routine. False when the
    // database was busy or out of reach (a server that restarted): the window
    // then stays open with what was typed, to be saved when it closes again.
    template <class F> bool DesarEnTancar(F&& save) noexcept {
        bool desat = true;
        AmbGestioError([&] {
            try {
                std::forward<F>(save)();
            } catch (const platform::AppError& error) {
                desat = !error.mayRetry();
                throw;
            }
        });
        return desat;
    }

    // Whether Escape that no control of the window took closes it: a window
    // that holds nothing typed (a list, a search or selection window) says
    // yes; by default no, so that Escape never discards what was typed.
    virtual bool TancaAmbEscape() const { return false; }

    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The window just shown, or given back by the window it opened, takes the
    // keyboard: the control that had it before that window covered this one,
    // else the control its Load or its Activate gave the focus, else its first
    // control, so that no key reaches a window behind it.
    void PrendreTeclat();
    void activat();
    void TornarAObridor();

    QList<QPointer<platform::Recordset>> recordsets_;
    QPointer<QWidget> obridor_;
    bool descarregat_ = false;
};

// The loaded window of that class; none when it is not loaded.
template <class W> W* FormulariCarregatDe() {
    for (QWidget* window : FormularisCarregats())
        if (auto* loaded = qobject_cast<W*>(window))
            return loaded;
    return nullptr;
}

// Shows the window of that class, loading it on the arguments when no window of
// that class is loaded: each window exists at most once, and a loaded one
// keeps the record it was loaded on.
template <class W, class... Args> W* ObrirFormulari(Args&&... args) {
    if (W* loaded = FormulariCarregatDe<W>()) {
        loaded->Mostrar();
        return loaded;
    }
    auto* window = new W(std::forward<Args>(args)...);
    window->Mostrar();
    return window;
}
