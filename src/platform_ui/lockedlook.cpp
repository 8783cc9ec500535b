/*
 * Gives a box its look by replacing its whole style sheet, so the last call wins.
 */
#include "platform_ui/lockedlook.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace platform {

QColor lockedYellow() {
    return QColor(0xFF, 0xFF, 0xC0);
}

void showLocked(QWidget* box, const QColor& background) {
    // Read at the call: a later palette change leaves the box's text colour alone.
    const QColor text = QApplication::palette().color(QPalette::Active, QPalette::Text);
    box->setStyleSheet(
        QStringLiteral("background-color: %1; color: %2;").arg(background.name(), text.name()));
}

void showTyped(QWidget* box) {
    box->setStyleSheet(QStringLiteral("background-color: #ffffff;"));
}

} // namespace platform
