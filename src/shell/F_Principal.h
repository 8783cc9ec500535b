#pragma once

#include "core_ui/Menus.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QMdiArea;
class QMenu;

// The main window: the menu bar and the area that holds every business window.
class F_Principal : public QMainWindow, public MenusPrincipals {
    Q_OBJECT
public:
    explicit F_Principal(QWidget* parent = nullptr);
    ~F_Principal() override;

    QMdiArea* area() const override { return area_; }
    // A menu item or a command of the menu bar, by its name (M_Exit, M_Search ...).
    QAction* item(const QString& name) const { return items_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }

    void habilitarMenu(const QString& menu, bool enabled) override;
    void habilitarItem(const QString& item, bool enabled) override;
    void mostrarItem(const QString& item, bool visible) override;
    void marcarItem(const QString& item, bool checked) override;
    void titolItem(const QString& item, const QString& caption) override;
    void cercarLlista(Formulari* llista) override;
    Formulari* obrirFinestra(const QString& finestra) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* afegirMenu(const char* name, const QString& caption);
    QAction* afegirItem(QMenu* menu, const char* name, const QString& caption,
                        const char* key = nullptr);
    QAction* afegirOrdre(const char* name, const QString& caption);
    void aplicar(QAction* action);
    void crearMenus();
    void connectarOrdres();
    void omplirFinestres();
    void habilitarFinestres();

    QMdiArea* area_;
    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;
    QHash<QAction*, bool> habilitat_; // each item's own state, apart from its menu's
    QHash<QAction*, QMenu*> menuDe_;
    bool finestresPermeses_ = true; // the window menu as the rights leave it
};

// The main window once start-up has shown it.
inline QPointer<F_Principal> FormulariPrincipal;
