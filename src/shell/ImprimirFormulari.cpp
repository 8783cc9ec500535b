/*
 * Prints the active window, as grid reports if it has grids of its own and as a picture if not.
 * ImprimirFormulari asks GraellesFormulari for the grids, which uses Propietari to leave out those
 * of windows held inside, and whitens each one with FilesBlanques while it prints.
 */
#include "shell/ImprimirFormulari.h"

#include "core/Funcions_Comuns.h"
#include "core_ui/Formulari.h"
#include "core_ui/FuncionsFinestres.h"
#include "platform_ui/dialogs.h"
#include "platform_ui/report/screen.h"
#include "platform_ui/report/sink.h"

#include <QApplication>
#include <QTableView>

namespace {

// The loaded window that holds the widget.
QWidget* Propietari(QWidget* widget) {
    const QList<QWidget*> carregats = FormularisCarregats();
    // The search starts at the parent, so a widget is not its own owner.
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        if (carregats.contains(w))
            return w;
    return nullptr;
}

// The grid's rows white while it lives; its own colours back after.
class FilesBlanques {
public:
    // The palette is copied before it is changed. The destructor puts it back also when printing
    // throws, before the failure box appears.
    explicit FilesBlanques(QTableView* graella) : graella_(graella), paleta_(graella->palette()) {
        QPalette blanca = paleta_;
        blanca.setColor(QPalette::Base, Qt::white);
        blanca.setColor(QPalette::AlternateBase, Qt::white);
        graella_->setPalette(blanca);
    }
    ~FilesBlanques() { graella_->setPalette(paleta_); }
    FilesBlanques(const FilesBlanques&) = delete;
    FilesBlanques& operator=(const FilesBlanques&) = delete;

private:
    QTableView* graella_;
    QPalette paleta_;
};

} // namespace

QList<QTableView*> GraellesFormulari(QWidget* window) {
    QList<QTableView*> graelles;
    if (!window)
        return graelles;
    // A window outside the loaded list is matched by null: its own grids are those with no loaded
    // window above them.
    const QWidget* propi = FormularisCarregats().contains(window) ? window : nullptr;
    for (QTableView* graella : window->findChildren<QTableView*>())
        if (graella->objectName().startsWith(QLatin1String("G_")) && Propietari(graella) == propi)
            graelles << graella;
    return graelles;
}

void ImprimirFormulari() {
    QWidget* finestra = FormulariActiu();
    if (!finestra)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const QList<QTableView*> graelles = GraellesFormulari(finestra);
        for (QTableView* graella : graelles) {
            FilesBlanques blanques(graella);
            platform::report::print(
                platform::report::gridReport(*graella, finestra->windowTitle()));
            QCoreApplication::processEvents();
        }
        if (graelles.isEmpty())
            platform::report::print(platform::report::imageReport(
                finestra->grab().toImage(), finestra->objectName(), finestra->windowTitle()));
        PunterNormal();
    } catch (const platform::AppError&) {
        // The first failure ends the loop: grids already printed stay printed, later ones are not
        // tried.
        PunterNormal();
        QCoreApplication::processEvents();
        platform::dialogs::show(QStringLiteral("No Puc !!!!!"), QStringLiteral("Pelvanor"));
    }
}
