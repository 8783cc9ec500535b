/*
 * An event filter on a grid's viewport turns the release of the right mouse button into a search
 * over the list window handed in with the grid.
 */
#include "core_ui/CercaGraella.h"

#include "core_ui/Formulari.h"
#include "core_ui/Menus.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPointer>

namespace {

class BotoDret : public QObject {
public:
    BotoDret(QAbstractItemView* graella, Formulari* llista) : QObject(graella), llista_(llista) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && llista_)
            Menus()->cercarLlista(llista_);
        // The click is passed on, so the grid still handles it as well.
        return QObject::eventFilter(watched, event);
    }

private:
    // Qt clears this pointer when the list window is destroyed, and the filter then ignores the
    // click.
    QPointer<Formulari> llista_;
};

} // namespace

void CercarAmbBotoDret(QAbstractItemView* graella, Formulari* llista) {
    // An item view gets its mouse events through its viewport. The filter is the grid's child and
    // is deleted with it.
    graella->viewport()->installEventFilter(new BotoDret(graella, llista));
}
