/*
 * Base of the windows that edit a single row: it opens the row, shows it, saves it and controls
 * changes to its key. ConsultaFila supplies the query, MostrarFila fills the fields and DesarFila
 * writes them back, while this class decides when each one runs. After Load, each currentChanged
 * signal of the recordset shows the row again and renews the remembered text of the watched boxes.
 * A window whose key may be edited calls ClauCanviable, and from then on CanviarClau checks and
 * saves a new key when its box is left or the window closes.
 */
#include "core/FormulariFitxa.h"

#include "core/Disseny.h"
#include "core/Funcions_Comuns.h"
#include "core/M_Idiomes.h"
#include "core/Permisos_Finestres.h"
#include "core/Principal.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/fieldcheck.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// A control of the window that Tab reaches and that takes what is typed: a
// read-only box does not.
bool PotEscriure(const QWidget* finestra, const QWidget* w) {
    // isVisibleTo is used because it also answers correctly before the window itself is on screen.
    // A control with a focus proxy is skipped, since it would hand the focus to another one.
    if (!finestra->isAncestorOf(w) || !w->isEnabled() || !w->isVisibleTo(finestra) ||
        !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
        return false;
    if (const auto* box = qobject_cast<const QLineEdit*>(w))
        return !box->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w))
        return !text->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return !spin->isReadOnly();
    // Any other kind of control, a check box or a button for example, counts once it has passed
    // the first tests.
    return true;
}

} // namespace

FormulariFitxa::FormulariFitxa(const QString& nom, QString taula, const char* caixaClau,
                               QWidget* parent)
    : Formulari(nom, parent), finestra_(nom.toUpper()), taula_(std::move(taula)),
      caixaClau_(caixaClau) {}

FormulariFitxa::~FormulariFitxa() = default;

// The order matters: a null or closed recordset is ruled out before its position is asked for.
bool FormulariFitxa::TeFila(const platform::Recordset* rs) {
    return rs && rs->isOpen() && !rs->bof() && !rs->eof();
}

void FormulariFitxa::MostrarFilaActual() {
    if (!TeFila())
        return;
    MostrarFila(*fila_);
    // What the row holds is what the fields' rules work from.
    for (QWidget* camp : std::as_const(vigilats_))
        if (auto* box = qobject_cast<QLineEdit*>(camp))
            RecordarEntrada(box);
}

void FormulariFitxa::AplicarPermisos_Fitxa() {
    AplicarPermisos(finestra_);
}

void FormulariFitxa::Load() {
    CentrarFormulari(this);
    const ConsultaSql consulta = ConsultaFila();
    fila_ = std::make_unique<platform::Recordset>(Connexio, consulta.text, consulta.valors);
    fila_->setUpdateTable(taula_);
    fila_->open();
    VincularRecordset(fila_.get());
    // The row was opened before the signal is connected below, so its first showing has to be
    // called directly.
    MostrarFilaActual();
    // A refused save drops the row's pending edit: the fields show the row again.
    connect(fila_.get(), &platform::Recordset::currentChanged, this,
            &FormulariFitxa::MostrarFilaActual);
    caixa(caixaClau_)->selectAll();
    CarregarFitxa();
    // Rights are applied last, over whatever CarregarFitxa has set up.
    AplicarPermisos_Fitxa();
}

void FormulariFitxa::TeclatInicial() {
    QLineEdit* clau = caixa(caixaClau_);
    // The key box is preferred; if it cannot be typed in, the first suitable control in tab order
    // is taken. The focus chain is circular, so coming back to the window means none was found.
    QWidget* desti = PotEscriure(this, clau) ? clau : nullptr;
    for (QWidget* w = nextInFocusChain(); !desti && w && w != this; w = w->nextInFocusChain())
        if (PotEscriure(this, w))
            desti = w;
    if (!desti)
        return;
    // With this focus reason a QLineEdit does not select its text by itself, hence the explicit
    // selectAll.
    desti->setFocus(Qt::OtherFocusReason);
    if (auto* box = qobject_cast<QLineEdit*>(desti))
        box->selectAll();
}

void FormulariFitxa::Desar() {
    PunterEspera espera;
    // Without the right to modify, or without a row, the call returns silently and writes nothing.
    if (!PotModificar(finestra_) || !TeFila())
        return;
    DesarFila(*fila_);
    AplicarPermisos_Fitxa();
}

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
    // A refused key has been put back in its box by now, before this last save.
    return DesarEnTancar([this] { Desar(); });
}

// The key is held through a pointer and CanviarClau rewrites it there, so the variable must live
// as long as this window.
void FormulariFitxa::ClauCanviable(CanviClau canvi) {
    canviClau_ = std::move(canvi);
    platform::fieldcheck::onLeave(caixa(caixaClau_), [this] { return CanviarClau(); });
}

// The result is always false, so a check can show its refusal and return it in one statement.
bool FormulariFitxa::RefusarClau(const QString& text) const {
    namespace dialogs = platform::dialogs;
    dialogs::show(text, QString::fromUtf8(canviClau_->titol), dialogs::Ok, dialogs::Icon::Critical);
    return false;
}

// The cheap checks come first: unchanged, then empty or reserved, then already existing, then in
// use. Only a key that passes them all is saved.
bool FormulariFitxa::CanviarClau() {
    const CanviClau& canvi = *canviClau_;
    QString& clau = *canvi.clau;
    const QString text = caixa(caixaClau_)->text();
    if (text == clau)
        return true;
    const auto idioma = [](const TextIdiomes& t) { return TextIdioma(t.ca, t.es, t.en); };
    if (text.trimmed().isEmpty() || (!canvi.reservada.isEmpty() && text == canvi.reservada))
        return RefusarClau(idioma(canvi.noValida));
    // Only the letter case changed: the key is still this row's.
    if (canvi.existeix && text.compare(clau, Qt::CaseInsensitive) != 0) {
        // Starts as true so that a failed lookup, which never reaches the assignment, refuses the
        // key instead of accepting it. The in-use check below follows the same rule.
        bool existeix = true;
        AmbGestioError([&] { existeix = canvi.existeix(text); });
        if (existeix)
            return RefusarClau(QStringLiteral("Ja Existeix !!!"));
    }
    bool enUs = true;
    // The question is about the old key, the one other data may still be using, and not about the
    // text just typed.
    AmbGestioError([&] { enUs = canvi.enUs(clau); });
    if (enUs)
        return RefusarClau(idioma(canvi.enUsText));
    const QString anterior = clau;
    // The variable takes the new key before Desar runs; if the save fails, the old key is put back
    // before the error is shown.
    clau = text;
    try {
        Desar();
    } catch (const platform::AppError& error) {
        clau = anterior;
        MostrarError(error);
    }
    // A failed save also ends here: it has already been told, so it is not reported as a refused
    // key.
    return true;
}

void FormulariFitxa::Vigilar(QWidget* camp) {
    vigilats_.append(camp);
    auto* box = qobject_cast<QLineEdit*>(camp);
    if (box)
        platform::fieldcheck::keepWritten(box);
    // CampDeixat runs before the new text is remembered, so TextEntrada still gives the earlier
    // one inside it. If a box held "10" and "12" was typed, CampDeixat can compare the two, and
    // only afterwards does "12" become the remembered text.
    AlDeixar(camp, [this, camp, box] {
        CampDeixat(camp);
        if (box)
            RecordarEntrada(box);
    });
}

QString FormulariFitxa::TextEntrada(const QLineEdit* caixa) const {
    return platform::fieldcheck::kept(caixa);
}

void FormulariFitxa::RecordarEntrada(QLineEdit* caixa) {
    platform::fieldcheck::keep(caixa);
}

void FormulariFitxa::ObrirSeleccio(QString& context, const QString& valor,
                                   const std::function<void()>& obrir) {
    // The window's changes are saved before the selection opens. A failure here is handled on its
    // own, and the selection is still opened.
    AmbGestioError([this] { Desar(); });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto normal = qScopeGuard([] { PunterNormal(); });
    // The context is set just before obrir runs, so the window being opened finds it already in
    // place.
    context = valor;
    AmbGestioError(obrir);
}

QPushButton* FormulariFitxa::BotoSelector(QWidget* pare, const char* nom, int esquerra, int dalt,
                                          bool negreta) {
    return NouBotoSelector(pare, nom, esquerra, dalt, negreta);
}
