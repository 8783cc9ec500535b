/*
 * Builds the help window with its links and logo, and opens a link when it is clicked. The
 * constructor makes both links as read-only line edits, lays them out and sets the window itself
 * as their event filter. Load then sets the frame's border, position and rights. A click therefore
 * arrives in eventFilter, which tells the links apart by pointer and hands the desktop a URL.
 */
#include "shell/F_Help.h"

#include "core_ui/FuncionsFinestres.h"
#include "core_ui/Permisos_Finestres.h"

#include "core/Funcions_Comuns.h"
#include "core_ui/Disseny.h"
#include "platform_ui/desktop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

// The maker's addresses are settings of the build (CMakeLists.txt).
#if !defined(PELVANOR_WEB) || !defined(PELVANOR_EMAIL)
#error "the build gives PELVANOR_WEB and PELVANOR_EMAIL"
#endif

namespace {

// A borderless, read-only box shown as a link.
QLineEdit* Enllac(QWidget* parent, const char* name, const QString& text) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFrame(false);
    // Keeps the link out of the Tab order; mouse events still reach it, and so the event filter.
    box->setFocusPolicy(Qt::NoFocus);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    font.setUnderline(true);
    box->setFont(font);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, Qt::blue);
    // The background takes the button colour, so the box does not stand out as a place to type.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(palette);
    box->setCursor(Qt::SizeAllCursor);
    // The whole address shows, from its start.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(text) + 8);
    box->setCursorPosition(0);
    return box;
}

// Draws the logo at the size asked for. The lettering is a quarter of the height, so 100 pixels
// give 25-pixel letters, while the 4-pixel margin and the corner radius of 18 stay fixed.
QPixmap Logo(const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(pixmap.rect()).adjusted(4, 4, -4, -4);
    QLinearGradient fons(area.topLeft(), area.bottomRight());
    fons.setColorAt(0, QColor(0, 51, 102));
    fons.setColorAt(1, QColor(0, 102, 153));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fons);
    painter.drawRoundedRect(area, 18, 18);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(size.height() / 4);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("Pelvanor"));
    return pixmap;
}

} // namespace

F_Help::F_Help(QWidget* parent)
    : Formulari(QStringLiteral("F_Help"), parent),
      web_(Enllac(this, "L_URL", QString::fromUtf8(PELVANOR_WEB))),
      email_(Enllac(this, "TXT_EMAIL", QString::fromUtf8(PELVANOR_EMAIL))) {
    setWindowTitle(QStringLiteral("Ajuda"));
    setFixedSize(Pixels(7200), Pixels(3855));
    // Enllac has already set the minimum width from the text, so a long address widens the box
    // past 2055 instead of being cut.
    web_->setGeometry(Pixels(840), 0, qMax(Pixels(2055), web_->minimumWidth()), Pixels(375));

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("P_Logo"));
    logo->setGeometry(Pixels(840), Pixels(360), Pixels(4455), Pixels(2295));
    // Needs the geometry set above: the pixmap is drawn to the label's size at this moment.
    logo->setPixmap(Logo(logo->size()));

    auto* marca = new QLabel(
        QStringLiteral("Pelvanor és una marca registrada. Tots els drets reservats."), this);
    marca->setObjectName(QStringLiteral("L_Marca"));
    // As wide as the window lets it: the notice is longer in other languages.
    marca->setGeometry(Pixels(840), Pixels(2880), width() - Pixels(840 + 240), Pixels(375));
    marca->setWordWrap(true);
    QFont petita(QStringLiteral("Tahoma"));
    petita.setPointSizeF(6.75);
    marca->setFont(petita);

    // The address follows the text before it, whatever its language.
    auto* linia = new QWidget(this);
    linia->setGeometry(Pixels(840), Pixels(3240), width() - Pixels(840), Pixels(375));
    auto* suggeriments = new QLabel(QStringLiteral("S'accepten suggeriments a: "), linia);
    suggeriments->setObjectName(QStringLiteral("L_Email"));
    // A copy of the link's font without the underline, so that text and address look like one
    // line.
    QFont text = web_->font();
    text.setUnderline(false);
    suggeriments->setFont(text);
    // Enllac made the box a child of the window; it has to move into the line's widget to be laid
    // out there.
    email_->setParent(linia);
    auto* fila = new QHBoxLayout(linia);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    fila->addWidget(suggeriments);
    fila->addWidget(email_);
    // The stretch takes the spare width, which keeps the address right beside its text.
    fila->addStretch();

    web_->installEventFilter(this);
    email_->installEventFilter(this);
}

void F_Help::Load() {
    // A fixed border with a close box only: the close box goes with the
    // system menu.
    QWidget* frame = MarcFormulari(this);
    // setWindowFlags replaces the window type along with the hints, so the type is given again:
    // Window when the form is its own frame, SubWindow when another widget frames it.
    frame->setWindowFlags((frame == this ? Qt::Window : Qt::SubWindow) | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    CentrarFormulari(this);
    AplicarPermisos(QStringLiteral("F_HELP"));
}

// A QLineEdit has no clicked signal, so the release of the left button counts as the click. The
// type is tested before the cast, which is valid for mouse events only.
bool F_Help::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // A link the desktop cannot open is left as it is, without a word.
        if (watched == web_) {
            platform::desktop::openUrl(QUrl(web_->text()));
        } else if (watched == email_) {
            // Built from its parts, so the address goes in as a path and is not parsed as a whole
            // URL.
            QUrl mail;
            mail.setScheme(QStringLiteral("mailto"));
            mail.setPath(email_->text());
            platform::desktop::openUrl(mail);
        }
    }
    return Formulari::eventFilter(watched, event);
}
