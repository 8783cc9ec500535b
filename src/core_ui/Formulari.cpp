#include "core_ui/Formulari.h"

#include "core/Errors.h"
#include "core/Funcions_Comuns.h"
#include "core/Permisos.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/Disseny.h"
#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Menus.h"
#include "platform/db.h"
#include "platform_ui/dialogs.h"
#include "platform_ui/fieldcheck.h"
#include "platform_ui/taborder.h"
#include "platform_ui/wholefigures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <stdexcept>

namespace {

// The business window that became active last.
QPointer<Formulari>& UltimActiu() {
    static QPointer<Formulari> actiu;
    return actiu;
}

QList<QPointer<QWidget>>& carregats() {
    static QList<QPointer<QWidget>> list;
    return list;
}

// A child window has a fixed border: a minimise and a close box, no maximise
// box; a window that differs sets its own frame in its Load. Its title bar
// shows no icon (the toolkit would draw its own logo there).
void MarcFix(QMdiSubWindow* sub) {
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                        Qt::WindowCloseButtonHint);
    QPixmap buit(16, 16);
    buit.fill(Qt::transparent);
    sub->setWindowIcon(QIcon(buit));
    // The toolkit's close key Ctrl+W is the main window's key of the firms:
    // the system menu's close keeps Ctrl+F4 only.
    if (QMenu* menu = sub->systemMenu())
        for (QAction* accio : menu->actions()) {
            QList<QKeySequence> tecles = accio->shortcuts();
            if (tecles.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)) > 0)
                accio->setShortcuts(tecles);
        }
}

} // namespace

void RegistrarFormulari(QWidget* window) {
    carregats().removeAll(nullptr);
    if (!carregats().contains(window))
        carregats().append(window);
}

void DesregistrarFormulari(const QWidget* window) {
    carregats().removeIf(
        [window](const QPointer<QWidget>& w) { return w.isNull() || w.data() == window; });
}

QList<QWidget*> FormularisCarregats() {
    QList<QWidget*> result;
    for (const QPointer<QWidget>& w : std::as_const(carregats()))
        if (w)
            result.append(w.data());
    return result;
}

QWidget* FormulariObert(const QString& name) {
    const QString capitals = name.toUpper();
    for (QWidget* w : FormularisCarregats())
        if (w->objectName().toUpper() == capitals)
            return w;
    return nullptr;
}

QWidget* ControlFormulari(QWidget* window, const QString& name) {
    if (auto* control = window->findChild<QWidget*>(name))
        return control;
    throw platform::AppError(
        424, QStringLiteral("Object required: %1 in %2").arg(name, window->objectName()));
}

QWidget* MarcFormulari(QWidget* window) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return sub;
    return window;
}

bool TancarFormulari(QWidget* window) {
    return MarcFormulari(window)->close();
}

QWidget* FormulariActiu() {
    QMdiArea* area = AreaPrincipal();
    if (!area)
        return nullptr;
    if (QMdiSubWindow* sub = area->currentSubWindow())
        if (sub->widget())
            return sub->widget();
    return area->window();
}

void ActivarFormulari(QWidget* window) {
    QWidget* frame = MarcFormulari(window);
    frame->show();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame))
        sub->mdiArea()->setActiveSubWindow(sub);
    else
        window->activateWindow();
    frame->raise();
}

Formulari::Formulari(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    platform::showFiguresWhole();
}

bool Formulari::PotModificar() const {
    return ::PotModificar(objectName());
}

QLineEdit* Formulari::caixa(const char* nom) const {
    return findChild<QLineEdit*>(QString::fromUtf8(nom));
}

void Formulari::AlDeixar(QWidget* camp, std::function<void()> accio) {
    platform::fieldcheck::onLeave(camp, [this, accio = std::move(accio)] {
        AmbGestioError(accio);
        return true;
    });
}

QPushButton* Formulari::BotoSortir(int esquerra, int dalt) {
    auto* sortir = new QPushButton(QStringLiteral("Sortir"), this);
    sortir->setObjectName(QStringLiteral("B_Exit"));
    Situar(sortir, esquerra, dalt, 975, 855);
    connect(sortir, &QPushButton::clicked, this, [this] { TancarFormulari(this); });
    return sortir;
}

Formulari::~Formulari() {
    DesregistrarFormulari(this);
}

void Formulari::Mostrar() {
    if (!FormularisCarregats().contains(this)) {
        // Each window exists once: a second one is opened through ObrirFormulari.
        if (FormulariObert(objectName()))
            throw std::logic_error("window already loaded: " + objectName().toStdString());
        // The window that was active opened this one; it comes back when this
        // one closes.
        QWidget* actiu = FormulariActiu();
        obridor_ = actiu != this && (!AreaPrincipal() || actiu != AreaPrincipal()->window())
                       ? actiu
                       : nullptr;
        RegistrarFormulari(this);
        Carregant();
        descarregat_ = false;
        // Into the main window before Load, so that Load places the frame.
        const bool propia = windowFlags() & Qt::WindowStaysOnTopHint;
        QMdiArea* area = AreaPrincipal();
        if (area && !propia && !qobject_cast<QMdiSubWindow*>(parentWidget())) {
            const bool sized = testAttribute(Qt::WA_Resized);
            const QSize designed = size();
            QMdiSubWindow* sub = area->addSubWindow(this);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            MarcFix(sub);
            connect(sub, &QMdiSubWindow::windowStateChanged, this,
                    [this](Qt::WindowStates abans, Qt::WindowStates ara) {
                        if (!(abans & Qt::WindowActive) && (ara & Qt::WindowActive))
                            activat();
                    });
            if (sized)
                sub->resize(designed + sub->size() - sub->contentsRect().size());
        } else if (!parentWidget()) {
            setAttribute(Qt::WA_DeleteOnClose);
        }
        try {
            Load();
        } catch (...) {
            DesregistrarFormulari(this);
            Descarregat();
            MarcFormulari(this)->deleteLater();
            throw;
        }
        platform::orderTabsByReading(this);
        TeclatInicial();
    }
    // A window shown again while a window it opened covers it brings that
    // one forward.
    QWidget* davant = FinestraDavant(this);
    ActivarFormulari(davant);
    AmbGestioError([this] { EntrarFormulari(objectName()); });
    if (davant == this)
        PrendreTeclat();
}

void Formulari::PrendreTeclat() {
    if (isWindow() || !FormularisCarregats().contains(this))
        return;
    // The entry hook may have disabled the window that had the keyboard.
    if (FormulariActiu() != this)
        ActivarFormulari(this);
    const QWidget* actual =
        QApplication::focusWidget() ? QApplication::focusWidget() : window()->focusWidget();
    if (actual && isAncestorOf(actual))
        return;
    const auto pot = [this](const QWidget* w) {
        return w && isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(this) &&
               (w->focusPolicy() & Qt::TabFocus);
    };
    QWidget* desti = TeclatAbansDeCobrir(this);
    if (!pot(desti))
        desti = focusWidget();
    for (QWidget* w = nextInFocusChain(); !pot(desti) && w && w != this; w = w->nextInFocusChain())
        if (pot(w))
            desti = w;
    if (pot(desti))
        desti->setFocus(Qt::OtherFocusReason);
}

void Formulari::closeEvent(QCloseEvent* event) {
    if (descarregat_ || !FormularisCarregats().contains(this)) {
        event->accept();
        return;
    }
    bool tancar = true;
    AmbGestioError([&] { tancar = Unload(); });
    if (!tancar) {
        event->ignore();
        return;
    }
    descarregat_ = true;
    const bool actiu = FormulariActiu() == this;
    AmbGestioError([this] { SortirFormulari(objectName()); });
    DesregistrarFormulari(this);
    Descarregat();
    event->accept();
    if (actiu)
        TornarAObridor();
    // Closing the window itself leaves its frame behind in the main window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
}

void Formulari::TornarAObridor() {
    // Once this window's frame has gone: the main window would otherwise
    // bring forward the window that follows it in its own order, which may
    // be one that a window it opened covers.
    QMetaObject::invokeMethod(
        qApp,
        [obridor = obridor_] {
            QWidget* seguent = obridor && FormularisCarregats().contains(obridor)
                                   ? obridor.data()
                                   : FormulariActiu();
            if (!seguent || (AreaPrincipal() && seguent == AreaPrincipal()->window()))
                return;
            seguent = FinestraDavant(seguent);
            if (!MarcFormulari(seguent)->isEnabled())
                return;
            ActivarFormulari(seguent);
            if (auto* formulari = qobject_cast<Formulari*>(seguent))
                formulari->PrendreTeclat();
        },
        Qt::QueuedConnection);
}

bool Formulari::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && isWindow())
        activat();
    return QWidget::event(event);
}

void Formulari::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        TancaAmbEscape()) {
        TancarFormulari(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void Formulari::activat() {
    if (UltimActiu() == this || !FormularisCarregats().contains(this))
        return;
    UltimActiu() = this;
    Activate();
}

void Formulari::VincularRecordset(platform::Recordset* recordset) {
    recordsets_.append(recordset);
}

void Formulari::MostrarError(const platform::AppError& error) noexcept {
    try {
        ::MostrarError(error, platform::dialogs::Icon::Critical);
    } catch (...) {
    }
    if (error.number() != platform::err::DatabaseFailure &&
        error.number() != platform::err::RowChanged)
        return;
    // A database busy or out of reach: what was typed stays pending, to be
    // written when the user tries again.
    if (error.mayRetry()) {
        PunterNormal();
        return;
    }
    for (const QPointer<platform::Recordset>& rs : std::as_const(recordsets_)) {
        try {
            if (rs && rs->isOpen() && !rs->bof() && !rs->eof())
                rs->cancelUpdate();
        } catch (...) {
            // The server that failed the write fails the redraw too: shown once.
        }
    }
    PunterNormal();
}
