/*
 * Keeps one small status window that a long command writes its steps into. MostrarStatus finds the
 * loaded window by name or opens it, then sets the label's text; TancarStatus looks it up the same
 * way and closes it. The window ignores closes that come from the window system, so a close has to
 * be made in code.
 */
#include "core_ui/F_Status.h"

#include "core/Funcions_Comuns.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"

#include <QCloseEvent>
#include <QLabel>

namespace {} // namespace

F_Status::F_Status() : Formulari(QStringLiteral("F_Status")), status_(new QLabel(this)) {
    // Of its own, above every other window, out of the task bar, no buttons.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus |
                   Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Status"));
    setFixedSize(Pixels(6675), Pixels(1320));
    // Disabling the window disables its label too, so of the three colours set below the Disabled
    // one is drawn.
    setEnabled(false);
    status_->setObjectName(QStringLiteral("L_STATUS"));
    status_->setGeometry(Pixels(240), Pixels(240), Pixels(6255), Pixels(855));
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    QPalette palette = status_->palette();
    // Dark red, also while the window is disabled.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xC0, 0, 0));
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(0xC0, 0, 0));
    palette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0xC0, 0, 0));
    status_->setPalette(palette);
}

void F_Status::Load() {
    CentrarFormulari(this);
}

void F_Status::closeEvent(QCloseEvent* event) {
    // The user cannot close it: only its caller does.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    Formulari::closeEvent(event);
}

void MostrarStatus(const QString& text) {
    auto* status = qobject_cast<F_Status*>(FormulariObert(QStringLiteral("F_Status")));
    if (!status)
        status = ObrirFormulari<F_Status>();
    status->etiqueta()->setText(text);
    // repaint draws at once, without waiting for the event loop, which a long command may not
    // reach between two steps.
    status->etiqueta()->repaint();
}

void TancarStatus() {
    if (QWidget* status = FormulariObert(QStringLiteral("F_Status")))
        TancarFormulari(status);
}
