/*
 * Shows one database row in a window's fields and saves it back without losing what the user
 * typed. Load opens the row, fills the fields and takes a snapshot of them, mostrada_, against
 * which later edits are told. Desar collects the changes, drops the row's pending edit, writes,
 * and re-reads the row. When the write fails, a second snapshot, escrita_, keeps the typing so
 * that any refill of the fields can put it back and the next save can use it. A changeable key
 * passes through CanviarClau, which ends in the same Desar.
 */
#include "core_ui/FormulariFitxa.h"

#include "core/DesarFila.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core_ui/DestiSeleccio.h"
#include "core_ui/Disseny.h"
#include "core_ui/F_TaulaCodis.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Permisos_Finestres.h"
#include "platform/db.h"
#include "platform_ui/OptionalDateEdit.h"
#include "platform_ui/dialogs.h"
#include "platform_ui/fieldcheck.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <optional>

namespace {

// A control of the window that Tab reaches and that takes what is typed: a
// read-only box does not.
bool PotEscriure(const QWidget* finestra, const QWidget* w) {
    // isVisibleTo is asked instead of isVisible because TeclatInicial runs before the window is
    // shown, when isVisible would be false for every control. A widget with a focus proxy is
    // passed over, since the focus would go to another widget.
    if (!finestra->isAncestorOf(w) || !w->isEnabled() || !w->isVisibleTo(finestra) ||
        !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
        return false;
    if (const auto* box = qobject_cast<const QLineEdit*>(w))
        return !box->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w))
        return !text->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return !spin->isReadOnly();
    // Whatever has no read-only state tested above passes, a push button included, so the keyboard
    // can start on a button when no field comes before it in the chain.
    return true;
}

// What an entry control holds; an invalid value for a widget that is none.
QVariant Entrada(const QWidget* control) {
    // The value returned here is compared with later readings and handed to PosarEntrada, so both
    // functions must treat each kind of control alike. A new kind of entry control needs a branch
    // in each.
    if (const auto* linia = qobject_cast<const QLineEdit*>(control))
        return linia->text();
    if (const auto* notes = qobject_cast<const QPlainTextEdit*>(control))
        return notes->toPlainText();
    if (const auto* casella = qobject_cast<const QCheckBox*>(control))
        return int(casella->checkState());
    // An editable combo is known by its text, since the user may type something that is not in the
    // list; a fixed one by its index.
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->isEditable() ? QVariant(combo->currentText())
                                   : QVariant(combo->currentIndex());
    // An empty picker gives a variant that holds a null date. That variant is still valid, so
    // LlegirEntrades records the control as empty instead of taking it for a container.
    if (const auto* data = qobject_cast<const platform::OptionalDateEdit*>(control))
        return data->hasDate() ? QVariant(data->date()) : QVariant(QDate());
    if (const auto* data = qobject_cast<const QDateEdit*>(control))
        return data->date();
    return {};
}

void PosarEntrada(QWidget* control, const QVariant& valor) {
    if (auto* linia = qobject_cast<QLineEdit*>(control)) {
        linia->setText(valor.toString());
        // A number box holds again the number typed into it.
        if (linia->property("pelvanor_caixaNumero").toBool())
            LlegirNumero(linia);
    } else if (auto* notes = qobject_cast<QPlainTextEdit*>(control))
        notes->setPlainText(valor.toString());
    else if (auto* casella = qobject_cast<QCheckBox*>(control))
        casella->setCheckState(Qt::CheckState(valor.toInt()));
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable())
        combo->setEditText(valor.toString());
    else if (combo)
        combo->setCurrentIndex(valor.toInt());
    else if (auto* data = qobject_cast<platform::OptionalDateEdit*>(control))
        data->setDate(valor.toDate());
    else if (auto* data = qobject_cast<QDateEdit*>(control))
        data->setDate(valor.toDate());
}

// Goes down the tree through containers and stops at each entry control, so that the inner line
// edit of a combo or spin box is not recorded a second time. Item views are skipped with all they
// contain, cell editors included.
void LlegirEntrades(QWidget* pare, QList<std::pair<QPointer<QWidget>, QVariant>>& valors) {
    for (QObject* fill : pare->children()) {
        auto* control = qobject_cast<QWidget*>(fill);
        if (!control || qobject_cast<QAbstractItemView*>(control))
            continue;
        const QVariant valor = Entrada(control);
        if (valor.isValid())
            valors.append({control, valor});
        else
            LlegirEntrades(control, valors);
    }
}

} // namespace

EntradaFinestra::EntradaFinestra(QWidget* finestra) {
    LlegirEntrades(finestra, valors_);
}

// Gives an invalid value for a control that the snapshot does not hold.
QVariant EntradaFinestra::Valor(const QWidget* control) const {
    for (const auto& [guardat, valor] : valors_)
        if (guardat.data() == control)
            return valor;
    return {};
}

// Puts back only what the user changed between the two snapshots. Shown "A", typed "B", refilled
// from the row with "C": the field gets "B" again. A field left at "A" whose row now says "C"
// keeps "C", because its two snapshots agree. A control that already holds the typed value is not
// set again, and one deleted meanwhile is skipped.
void EntradaFinestra::Restaurar(const EntradaFinestra& mostrada) const {
    QHash<const QWidget*, QVariant> abans;
    for (const auto& [control, valor] : mostrada.valors_)
        abans.insert(control.data(), valor);
    for (const auto& [control, valor] : valors_)
        if (control && abans.value(control.data()) != valor && Entrada(control) != valor)
            PosarEntrada(control, valor);
}

FormulariFitxa::FormulariFitxa(const QString& nom, QString taula, const char* caixaClau,
                               QWidget* parent)
    : Formulari(nom, parent), finestra_(nom.toUpper()), taula_(std::move(taula)),
      caixaClau_(caixaClau) {}

FormulariFitxa::~FormulariFitxa() = default;

// False for a null or closed recordset and for one standing before its first or after its last
// row, as an empty result does.
bool FormulariFitxa::TeFila(const platform::Recordset* rs) {
    return rs && rs->isOpen() && !rs->bof() && !rs->eof();
}

// Called by Load and on each currentChanged of the row. The fields' remembered texts are taken
// while the boxes hold the row's values; the unsaved typing comes back after that, so the rules
// never take it for what the row held. With no row the fields are left as they are.
void FormulariFitxa::MostrarFilaActual() {
    if (TeFila()) {
        MostrarFila(*fila_);
        // What the row holds is what the fields' rules work from.
        for (QWidget* camp : std::as_const(vigilats_))
            if (auto* box = qobject_cast<QLineEdit*>(camp))
                RecordarEntrada(box);
    }
    ConservarEntrada();
}

// Does nothing unless a failed save has left typing behind in escrita_.
void FormulariFitxa::ConservarEntrada() {
    if (escrita_)
        escrita_->Restaurar(mostrada_);
}

// Asks ConsultaFila again instead of reusing the first query, so that a query built on the
// window's key follows a key that has changed since Load.
void FormulariFitxa::RellegirFila() {
    const ConsultaSql consulta = ConsultaFila();
    fila_->reopen(consulta.text, consulta.valors);
}

void FormulariFitxa::AplicarPermisos_Fitxa() {
    AplicarPermisos(finestra_);
}

// The row is linked to the error routine as soon as it is open, so that MostrarError can cancel
// its edit. The signal is connected after the first display, which is made directly. The snapshot
// comes last: whatever CarregarFitxa puts in the fields then counts as shown and not as typed by
// the user.
void FormulariFitxa::Load() {
    CentrarFormulari(this);
    const ConsultaSql consulta = ConsultaFila();
    fila_ = std::make_unique<platform::Recordset>(Connexio, consulta.text, consulta.valors);
    fila_->open();
    VincularRecordset(fila_.get());
    MostrarFilaActual();
    // A refused save drops the row's pending edit: the fields show the row again.
    connect(fila_.get(), &platform::Recordset::currentChanged, this,
            &FormulariFitxa::MostrarFilaActual);
    caixa(caixaClau_)->selectAll();
    CarregarFitxa();
    AplicarPermisos_Fitxa();
    mostrada_ = EntradaFinestra(this);
}

// Prefers the key box; when it cannot be written in, walks the focus chain, which is a ring, until
// it comes back to the window. If nothing qualifies, the focus stays where it was.
void FormulariFitxa::TeclatInicial() {
    QLineEdit* clau = caixa(caixaClau_);
    QWidget* desti = PotEscriure(this, clau) ? clau : nullptr;
    for (QWidget* w = nextInFocusChain(); !desti && w && w != this; w = w->nextInFocusChain())
        if (PotEscriure(this, w))
            desti = w;
    if (!desti)
        return;
    desti->setFocus(Qt::OtherFocusReason);
    if (auto* box = qobject_cast<QLineEdit*>(desti))
        box->selectAll();
}

// Throws on failure and leaves the showing of the error to the caller. Without the right to modify
// it returns quietly, so a normal return does not prove that anything was written.
void FormulariFitxa::Desar() {
    PunterEspera espera;
    if (!PotModificar())
        return;
    // An earlier save failed. The fields are captured before the row is read again, since a
    // currentChanged from that re-reading refills them and Restaurar needs the capture to put the
    // typing back. The fresh row is also what lets a save succeed after another workstation's
    // change.
    if (escrita_) {
        // What is typed now: the failed save's typing and what came since.
        escrita_ = EntradaFinestra(this);
        RellegirFila();
    }
    if (!TeFila())
        return;
    const EntradaFinestra escrita(this);
    escrita_.reset();
    canviadaEnUnAltreEquip_ = false;
    try {
        // The order matters: the fields go into the row's edit, pendingWrite copies the changes
        // out, and only then is the edit cancelled, which would otherwise discard them. The write
        // itself works from that copy.
        DesarFila(*fila_);
        const platform::RowWrite canvis = fila_->pendingWrite(taula_);
        DeixarEdicio();
        DesarCanvis(canvis);
    } catch (...) {
        // Needed again here because DesarFila or pendingWrite may have thrown before the edit was
        // dropped above. The typing is then stored for the next attempt.
        DeixarEdicio();
        escrita_ = escrita;
        ConservarEntrada();
        const platform::AppError error = platform::currentError();
        if (error.number() != platform::err::RowChanged)
            throw;
        // Unload reads this flag to keep the window open. The new error keeps the number, source
        // and cause, so callers can still recognise it; just the text changes.
        canviadaEnUnAltreEquip_ = true;
        throw platform::AppError(
            error.number(),
            TextIdioma("Un altre equip ha canviat aquesta fitxa mentre era oberta aquí. El que hi "
                       "heu escrit es manté a la finestra i es desarà en tornar-la a desar.",
                       "Otro equipo ha cambiado esta ficha mientras estaba abierta aquí. Lo que "
                       "ha escrito se mantiene en la ventana y se guardará al volver a guardarla.",
                       "Another workstation changed this record while it was open here. What "
                       "you typed stays in the window and is saved when the window saves again."),
            error.source(), error.cause());
    }
    // Outside the try because the write has already gone through: a failure from here on reaches
    // the caller without marking the typing as unsaved. The new snapshot makes the saved values
    // the base for later comparisons.
    RellegirDesada();
    mostrada_ = EntradaFinestra(this);
    NumerosDesats(this);
    AplicarPermisos_Fitxa();
}

// Cancelling with signals on could run MostrarFilaActual, connected in Load, and overwrite the
// fields. The blocker silences every listener of the recordset until the method returns.
void FormulariFitxa::DeixarEdicio() {
    // The row stays as read: what the user typed stays in the fields.
    const QSignalBlocker quiet(fila_.get());
    fila_->cancelUpdate();
}

// The leading :: is required: the member DesarFila hides the free function of the same name.
void FormulariFitxa::DesarCanvis(const platform::RowWrite& canvis) {
    ::DesarFila(canvis);
}

// Reads the saved row without refilling the fields, which already show it. The qualified call runs
// this class's own RellegirFila, whatever a derived window defines under that name.
void FormulariFitxa::RellegirDesada() {
    const QSignalBlocker quiet(fila_.get());
    FormulariFitxa::RellegirFila();
}

// A number box is judged by NumeroCanviat and not by its text in the snapshot; other controls are
// compared with what they held when last shown or saved.
bool FormulariFitxa::Canviat(QWidget* control) const {
    if (auto* caixa = qobject_cast<QLineEdit*>(control);
        caixa && caixa->property("pelvanor_caixaNumero").toBool())
        return NumeroCanviat(caixa);
    return mostrada_.Valor(control) != Entrada(control);
}

// Writes just the edited columns, so a column the user left alone is not overwritten from its
// field. A name that matches no control of the window raises error 424.
void FormulariFitxa::EscriureEditats(platform::Recordset& fila, const QList<CampFitxa>& camps) {
    for (const CampFitxa& camp : camps)
        if (Canviat(ControlFormulari(this, QString::fromUtf8(camp.control))))
            EscriureValor(fila, camp.columna, ValorCamp(this, camp));
}

// Settles the key first, so that Desar writes the row under the key that stands. A refused key
// gives way to the stored one and does not by itself stop the closing. CanviarClau comes last in
// the condition because it may ask the database and show a box: it must not run for a key already
// refused. The flag is read after the save, which sets it.
bool FormulariFitxa::Unload() {
    if (canviClau_) {
        QLineEdit* clau = caixa(caixaClau_);
        // A key the closing's leave check refused has been told already (the
        // focused box, or a box typed into that keeps its text); one typed
        // where no check ran is checked now.
        if (clau->text() != *canviClau_->clau &&
            (clau->hasFocus() || platform::fieldcheck::edited(clau) || !CanviarClau()))
            clau->setText(*canviClau_->clau);
    }
    // A record another workstation changed keeps the window open with what
    // was typed, as a busy database does.
    return DesarEnTancar([this] { Desar(); }) && !canviadaEnUnAltreEquip_;
}

// canvi.clau must point to the window's own key and stay valid as long as the window does, since
// CanviarClau reads and assigns through it. existeix may be left empty; enUs is called without a
// test and must be given.
void FormulariFitxa::ClauCanviable(CanviClau canvi) {
    canviClau_ = std::move(canvi);
    platform::fieldcheck::onLeave(caixa(caixaClau_), [this] { return CanviarClau(); });
}

// The constant false lets CanviarClau show the reason and refuse in one return.
bool FormulariFitxa::RefusarClau(const QString& text) const {
    namespace dialogs = platform::dialogs;
    dialogs::show(text, QString::fromUtf8(canviClau_->titol), dialogs::Ok, dialogs::Icon::Critical);
    return false;
}

// False means the key is refused and the leave check fails. The tests run from cheap to costly:
// unchanged, empty or reserved, already existing, in use, and then the save.
bool FormulariFitxa::CanviarClau() {
    const CanviClau& canvi = *canviClau_;
    QString& clau = *canvi.clau;
    const QString text = caixa(caixaClau_)->text();
    if (text == clau)
        return true;
    const auto idioma = [](const TextIdiomes& t) { return TextIdioma(t.ca, t.es, t.en); };
    // Trimming serves this test only: a key typed with a leading blank is accepted and stored with
    // it.
    if (text.trimmed().isEmpty() || (!canvi.reservada.isEmpty() && text == canvi.reservada))
        return RefusarClau(idioma(canvi.noValida));
    // Only the letter case changed: the key is still this row's.
    // A look-up that failed has shown its error: the key stays typed, refused
    // without a reason it was not given.
    if (canvi.existeix && text.compare(clau, Qt::CaseInsensitive) != 0) {
        // Three outcomes are needed: yes, no, and no answer. AmbGestioError shows a failure and
        // swallows it, so an optional still empty afterwards is the one sign that the look-up
        // failed.
        std::optional<bool> existeix;
        AmbGestioError([&] { existeix = canvi.existeix(text); });
        if (!existeix)
            return false;
        if (*existeix)
            return RefusarClau(QStringLiteral("Ja Existeix !!!"));
    }
    // Asks about the stored key, not the typed one. A change of letter case alone, "ab1" to "AB1",
    // skips the look-up above but still passes through here.
    std::optional<bool> enUs;
    AmbGestioError([&] { enUs = canvi.enUs(clau); });
    if (!enUs)
        return false;
    if (*enUs)
        return RefusarClau(idioma(canvi.enUsText));
    // clau is a reference to the window's key, so assigning it makes the save work with the new
    // one. The old one is kept to undo that when the save fails.
    const QString anterior = clau;
    clau = text;
    try {
        Desar();
    } catch (const platform::AppError& error) {
        clau = anterior;
        // A key the database refuses can never be stored: the box shows the
        // stored key again, the rest of what was typed stays. A key it could
        // not take yet stays typed for the next save.
        if (!error.mayRetry()) {
            // Stored "A1", typed "B2", refused for good: the box goes back to "A1" and the capture
            // is taken again, or escrita_ would bring "B2" back at the next refill. This precedes
            // MostrarError, which can cause such a refill by cancelling the row's edit. When a
            // retry may help, "B2" stays in the box while the window's key is "A1" again.
            caixa(caixaClau_)->setText(anterior);
            if (escrita_)
                escrita_ = EntradaFinestra(this);
        }
        MostrarError(error);
    }
    // Also reached when the save failed: its error has been shown, and the field is let go.
    return true;
}

// CampDeixat runs before the new text is remembered, so a rule can compare the box with
// TextEntrada, still the earlier text. If the rule throws, the text is not remembered and the next
// leave compares with the earlier one again.
void FormulariFitxa::Vigilar(QWidget* camp) {
    vigilats_.append(camp);
    auto* box = qobject_cast<QLineEdit*>(camp);
    if (box)
        platform::fieldcheck::keepWritten(box);
    AlDeixar(camp, [this, camp, box] {
        CampDeixat(camp);
        if (box)
            RecordarEntrada(box);
    });
}

// The text last remembered for the box, which may differ from what it shows now.
QString FormulariFitxa::TextEntrada(const QLineEdit* caixa) const {
    return platform::fieldcheck::kept(caixa);
}

void FormulariFitxa::RecordarEntrada(QLineEdit* caixa) {
    platform::fieldcheck::keep(caixa);
}

// Saves first, but a failed save is only shown: the selection window opens all the same. The wait
// cursor is set after the save, so no error box of that save appears under it, and the guard takes
// it away on leaving.
void FormulariFitxa::ObrirSeleccio(const std::function<void()>& obrir) {
    AmbGestioError([this] { Desar(); });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto normal = qScopeGuard([] { PunterNormal(); });
    AmbGestioError(obrir);
}

// Capturing obrir by reference is sound because ObrirSeleccio runs the action before it returns.
// When obrir gives no window, no target is set.
void FormulariFitxa::ObrirTaulaCodis(const std::function<F_TaulaCodis*()>& obrir, QLineEdit* codi,
                                     QWidget* descripcio) {
    ObrirSeleccio([this, &obrir, codi, descripcio] {
        if (F_TaulaCodis* taula = obrir())
            taula->TriarPer(DestiCodi(this, codi, descripcio));
    });
}

QPushButton* FormulariFitxa::BotoSelector(QWidget* pare, const char* nom, int esquerra, int dalt,
                                          bool negreta) {
    return NouBotoSelector(pare, nom, esquerra, dalt, negreta);
}
