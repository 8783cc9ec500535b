#include "platform_ui/dialogs.h"

#include "platform_ui/inputblock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <utility>

namespace platform::dialogs {

namespace {

Responder& responder() {
    static Responder r;
    return r;
}

std::function<void(const Message&)>& faultHandler() {
    static std::function<void(const Message&)> handler;
    return handler;
}

struct HeldBox {
    Message message;
    QPointer<QWidget> parent;
};

QList<HeldBox>& held() {
    static QList<HeldBox> boxes;
    return boxes;
}

QMessageBox::Icon toQt(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// How long a window manager is given to hand the keyboard back to the window
// a box covered.
constexpr int kReactivationMs = 500;

// What a title bar holds besides the title: the window's icon and its
// buttons, in pixels.
constexpr int kTitleBarControls = 120;

// The toolkit sizes a box by its text and allows little for its title, which a
// window manager then cuts short ("Usuari" over "Incorrecte !!!"): the box is
// kept as wide as its title in a bold title font, with the title bar's own
// controls beside it.
void roomForTitle(QMessageBox& box) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int room =
        QFontMetrics(font).horizontalAdvance(box.windowTitle()) * 5 / 4 + kTitleBarControls;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

Button escapeButton(Buttons buttons) {
    if (buttons & Cancel)
        return Cancel;
    if (buttons & No)
        return No;
    return Ok;
}

// The rules' notices are shown as boxes with only OK, titled as the rule
// titles them, from the start of the program on.
[[maybe_unused]] const bool receiverInstalled = [] {
    notices::setReceiver(
        {[](const notices::Notice& notice) { show(notice.text, notice.title, Ok, notice.icon); },
         &showHeld, &input::release, [] { held().clear(); }});
    return true;
}();

} // namespace

void setResponder(Responder r) {
    responder() = std::move(r);
}

void setFaultHandler(std::function<void(const Message&)> handler) {
    faultHandler() = std::move(handler);
}

void showHeld() {
    if (notices::writeInProgress())
        return;
    const QList<HeldBox> boxes = std::exchange(held(), {});
    for (const HeldBox& box : boxes)
        show(box.message, box.parent);
}

Button show(const Message& message, QWidget* parent) {
    // Nobody could answer a box while input is blocked.
    input::release();
    if (notices::writeInProgress()) {
        if (message.buttons == Ok) {
            held().append({message, parent});
            return Ok;
        }
        if (faultHandler())
            faultHandler()(message);
    } else if (!held().isEmpty()) {
        showHeld();
    }
    if (responder())
        return responder()(message);

    // The window the box covers takes the keyboard back when the box closes,
    // so that its fields are checked again as they are left; a display
    // without a window manager would otherwise leave no window active. A
    // window manager gives it back a moment later: what follows the box
    // waits for it (briefly), so that it finds the window with its keyboard.
    const QPointer<QWidget> covered = QApplication::activeWindow();
    struct Reactivate {
        const QPointer<QWidget>& window;
        ~Reactivate() {
            if (!window || !window->isVisible() || window->isActiveWindow())
                return;
            window->activateWindow();
            QElapsedTimer waited;
            waited.start();
            while (window && !window->isActiveWindow() && waited.elapsed() < kReactivationMs)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        }
    } reactivate{covered};
    QMessageBox box(toQt(message.icon), message.title, message.text, QMessageBox::NoButton,
                    parent ? parent : covered.data());
    box.setTextFormat(Qt::PlainText);
    const std::pair<Button, QMessageBox::StandardButton> map[] = {{Ok, QMessageBox::Ok},
                                                                  {Yes, QMessageBox::Yes},
                                                                  {No, QMessageBox::No},
                                                                  {Cancel, QMessageBox::Cancel}};
    for (auto [ours, qt] : map) {
        if (!(message.buttons & ours))
            continue;
        box.addButton(qt);
        if (message.defaultButton == ours)
            box.setDefaultButton(qt);
    }
    roomForTitle(box);
    box.exec();
    for (auto [ours, qt] : map)
        if (box.clickedButton() == box.button(qt))
            return ours;
    return escapeButton(message.buttons);
}

} // namespace platform::dialogs
