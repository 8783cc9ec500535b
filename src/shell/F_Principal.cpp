#include "shell/F_Principal.h"

#include "core/Errors.h"
#include "core_ui/Control_Interface.h"
#include "core_ui/Formulari.h"
#include "platform_ui/keyboard.h"
#include "shell/F_Cerca.h"
#include "shell/OrdresPrincipal.h"
#include "shell/Principal.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace {

// A menu's own state, as its rules leave it.
constexpr const char* kHabilitat = "habilitat";

} // namespace

F_Principal::F_Principal(QWidget* parent) : QMainWindow(parent), area_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("F_Principal"));
    area_->setBackground(Qt::white);
    setCentralWidget(area_);
    // The status line, where a control says what it would do or why it cannot.
    statusBar();
    crearMenus();
    connectarOrdres();
    // Every item's Ctrl key reaches it, from a text box too; the other
    // editing keys stay with the editor that has the keyboard.
    platform::keyboard::editingKeysStayInEditors();
    platform::keyboard::menuKeysWinEverywhere(this);
    platform::keyboard::oneLineBoxesTakeNoControls();
    // The languages wait for a log-in.
    habilitarMenu(QStringLiteral("M_Languages"), false);
    installEventFilter(this);
    FixarMenus(this);
    RegistrarFormulari(this);
}

void F_Principal::cercarLlista(Formulari* llista) {
    CercarGraella(llista);
}

F_Principal::~F_Principal() {
    if (Menus() == this)
        FixarMenus(nullptr);
}

QMenu* F_Principal::afegirMenu(const char* name, const QString& caption) {
    QMenu* m = menuBar()->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    menus_.insert(m->objectName(), m);
    m->setProperty(kHabilitat, true);
    return m;
}

QAction* F_Principal::afegirItem(QMenu* menu, const char* name, const QString& caption,
                                 const char* key) {
    QAction* a = caption.isEmpty() ? menu->addSeparator() : menu->addAction(caption);
    a->setParent(this);
    a->setObjectName(QString::fromLatin1(name));
    if (key)
        a->setShortcut(QKeySequence(QStringLiteral("Ctrl+") + QLatin1String(key)));
    items_.insert(a->objectName(), a);
    habilitat_.insert(a, true);
    menuDe_.insert(a, menu);
    return a;
}

QAction* F_Principal::afegirOrdre(const char* name, const QString& caption) {
    QAction* a = menuBar()->addAction(caption);
    a->setParent(this);
    a->setObjectName(QString::fromLatin1(name));
    items_.insert(a->objectName(), a);
    habilitat_.insert(a, true);
    return a;
}

void F_Principal::crearMenus() {
    QMenu* m = afegirMenu("M_Mestres", QStringLiteral("Mestres"));
    afegirItem(m, "M_Empresa", QStringLiteral("Empreses"), "W");
    afegirItem(m, "M_Usuaris", QStringLiteral("Usuaris"), "U");
    afegirItem(m, "M_Guio1", {});
    afegirItem(m, "M_Marques", QStringLiteral("Marques"), "Q");
    afegirItem(m, "M_Families", QStringLiteral("Famílies"), "M");
    afegirItem(m, "M_Subfamilies", QStringLiteral("SubFamílies"), "S");
    afegirItem(m, "M_Guio5", {});
    afegirItem(m, "M_Articles_C", QStringLiteral("Articles"), "A");
    afegirItem(m, "M_Magatzems", QStringLiteral("Magatzems"), "G");
    afegirItem(m, "M_Stocks", QStringLiteral("Existències"), "T");
    afegirItem(m, "M_Moviments", QStringLiteral("Moviments"), "H");
    afegirItem(m, "M_Guio3", {});
    afegirItem(m, "M_Clients", QStringLiteral("Clients"), "L");
    afegirItem(m, "M_Proveidors", QStringLiteral("Proveïdors"), "E");
    afegirItem(m, "M_Guio2", {});
    afegirItem(m, "M_CP", QStringLiteral("Codis Postals"), "D");
    afegirItem(m, "M_IVA", QStringLiteral("Tipus d'IVA"), "I");
    afegirItem(m, "M_Guio4", {});
    afegirItem(m, "M_FormesPagament", QStringLiteral("Formes de Pagament"), "J");
    afegirItem(m, "M_Venciments", QStringLiteral("Venciments"), "N");
    afegirItem(m, "M_Guio8", {});
    afegirItem(m, "M_Exit", QStringLiteral("Sortir"), "X");

    m = afegirMenu("M_Gestio", QStringLiteral("Gestió"));
    afegirItem(m, "M_Pressupostos", QStringLiteral("Pressupostos"), "P");
    afegirItem(m, "M_Comandes", QStringLiteral("Comandes"), "O");
    afegirItem(m, "M_Albarans", QStringLiteral("Albarans"), "B");
    afegirItem(m, "M_Factures", QStringLiteral("Factures"), "F");
    afegirItem(m, "M_Guio7", {});
    afegirItem(m, "M_AlbMag", QStringLiteral("Albarans entre magatzems"), "Z");
    afegirItem(m, "M_Compres", QStringLiteral("Albarans de Compres"), "K");
    afegirItem(m, "M_Guio6", {});
    afegirItem(m, "M_Cartera", QStringLiteral("Cartera"), "R");

    m = afegirMenu("M_Forms", QStringLiteral("Formularis"));
    afegirItem(m, "M_PrintScreen", QStringLiteral("Imprimir Formulari"));
    afegirItem(m, "M_CloseForm", QStringLiteral("Tancar Formulari"));

    afegirOrdre("M_Search", QStringLiteral("Cercar"));

    m = afegirMenu("M_Languages", QStringLiteral("Idiomes"));
    auto* idiomes = new QActionGroup(this);
    for (auto [name, caption] :
         {std::pair{"M_Catalan", "Català"}, std::pair{"M_Spanish", "Castellà"},
          std::pair{"M_English", "Anglès"}}) {
        QAction* a = afegirItem(m, name, QString::fromUtf8(caption));
        a->setCheckable(true);
        idiomes->addAction(a);
    }
    item(QStringLiteral("M_Catalan"))->setChecked(true);

    m = afegirMenu("M_Windows", QStringLiteral("Finestres"));
    connect(m, &QMenu::aboutToShow, this, &F_Principal::omplirFinestres);
    // A window opening or closing in the area.
    area_->viewport()->installEventFilter(this);
    habilitarFinestres();

    afegirOrdre("M_Help", QStringLiteral("Ajuda"));
    afegirOrdre("M_CanviUsuari", QStringLiteral("Canviar d'usuari"));
    afegirOrdre("M_Sel_Empresa", QStringLiteral("Canviar d'Empresa"));
    afegirOrdre("M_COPIA", QStringLiteral("Còpia"));
}

void F_Principal::connectarOrdres() {
    for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
        const QString name = it.key();
        connect(it.value(), &QAction::triggered, this,
                [name] { BarreraErrors([&] { ExecutarOrdre(name); }); });
    }
}

void F_Principal::omplirFinestres() {
    QMenu* m = menu(QStringLiteral("M_Windows"));
    m->clear();
    for (QMdiSubWindow* w : area_->subWindowList()) {
        QAction* a = m->addAction(w->windowTitle());
        a->setCheckable(true);
        a->setChecked(w == area_->activeSubWindow());
        // A window covered by one it opened brings that one forward.
        connect(a, &QAction::triggered, this, [this, w] {
            if (w->widget())
                ActivarFormulari(FinestraDavant(w->widget()));
            else
                area_->setActiveSubWindow(w);
        });
    }
}

// The window menu is usable only while a window is open: a menu popped up
// empty has no size, and on X11 its window then never shows again, which left
// the list out of reach for the rest of the session.
void F_Principal::habilitarFinestres() {
    menu(QStringLiteral("M_Windows"))
        ->menuAction()
        ->setEnabled(finestresPermeses_ && !area_->subWindowList().isEmpty());
}

bool F_Principal::eventFilter(QObject* watched, QEvent* event) {
    // A menu follows the window's enabling: enabling the window again (after
    // a backup) enables every menu, whatever its rules said. Each menu and
    // item gets back the state its rules give.
    if (watched == this && event->type() == QEvent::EnabledChange && isEnabled()) {
        for (QMenu* m : std::as_const(menus_))
            if (m != menu(QStringLiteral("M_Windows")))
                m->menuAction()->setEnabled(m->property(kHabilitat).toBool());
        habilitarFinestres();
        for (auto it = menuDe_.cbegin(); it != menuDe_.cend(); ++it)
            aplicar(it.key());
    }
    // The control with the keyboard always shows it, not only after a Tab:
    // the keyboard is moved by Enter and given back as windows close, and a
    // button pressed by a click keeps it with no mark, for Enter to press
    // blind. Qt clears the mark's flag when the window is shown.
    if (watched == this &&
        (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate))
        setAttribute(Qt::WA_KeyboardFocusChange);
    if (watched == area_->viewport() &&
        (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved))
        // The area's list of windows is brought up to date after the event.
        QTimer::singleShot(0, this, &F_Principal::habilitarFinestres);
    return QMainWindow::eventFilter(watched, event);
}

void F_Principal::aplicar(QAction* action) {
    QMenu* owner = menuDe_.value(action);
    const bool menuOn = !owner || owner->menuAction()->isEnabled();
    action->setEnabled(habilitat_.value(action) && menuOn);
}

void F_Principal::habilitarMenu(const QString& name, bool enabled) {
    if (name == QStringLiteral("M_Windows")) {
        finestresPermeses_ = enabled;
        habilitarFinestres();
    } else if (QMenu* m = menu(name)) {
        m->setProperty(kHabilitat, enabled);
        m->menuAction()->setEnabled(enabled);
        for (auto it = menuDe_.cbegin(); it != menuDe_.cend(); ++it)
            if (it.value() == m)
                aplicar(it.key());
    } else {
        habilitarItem(name, enabled);
    }
}

void F_Principal::habilitarItem(const QString& name, bool enabled) {
    if (QAction* a = item(name)) {
        habilitat_[a] = enabled;
        aplicar(a);
    }
}

void F_Principal::mostrarItem(const QString& name, bool visible) {
    if (QAction* a = item(name))
        a->setVisible(visible);
}

void F_Principal::marcarItem(const QString& name, bool checked) {
    if (QAction* a = item(name))
        a->setChecked(checked);
}

void F_Principal::titolItem(const QString& name, const QString& caption) {
    if (QAction* a = item(name))
        a->setText(caption);
    else if (QMenu* m = menu(name))
        m->setTitle(caption);
}

Formulari* F_Principal::obrirFinestra(const QString& finestra) {
    return ObrirFinestra(finestra);
}

void F_Principal::closeEvent(QCloseEvent* event) {
    bool tancat = false;
    BarreraErrors([&] { tancat = Tancar_Aplicacio(); });
    if (tancat)
        event->accept();
    else
        event->ignore();
}
