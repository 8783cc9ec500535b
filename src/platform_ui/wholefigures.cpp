#include "platform_ui/wholefigures.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

namespace platform {

namespace {

// The font the box has of its own, whether it was set on the box, and the
// smaller one it was given here.
constexpr const char* kOwnFont = "platform_ownFont";
constexpr const char* kOwnFontSet = "platform_ownFontSet";
constexpr const char* kFittedFont = "platform_fittedFont";
// The smallest size a figure is drawn at, in points.
constexpr double kSmallestPointSize = 6;
// The room a text box keeps between its contents and its text, each side.
constexpr int kTextMargin = 2;

// The box's frame as it draws itself.
struct FrameOption : QLineEdit {
    using QLineEdit::initStyleOption;
};

// The width the box draws its text in, as it lays the text out.
int room(const QLineEdit* box) {
    QStyleOptionFrame option;
    (box->*&FrameOption::initStyleOption)(&option);
    const QRect contents = box->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                               .marginsRemoved(box->textMargins());
    return contents.width() - 2 * kTextMargin;
}

bool fits(const QString& text, const QFont& font, int width) {
    // The cursor's pixel after the text.
    return QFontMetrics(font).horizontalAdvance(text) + 1 <= width;
}

QFont withPixelSize(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

// The largest size of the font, down to the smallest, at which the text fits;
// the smallest where none does.
QFont fittingFont(const QString& text, const QFont& font, int width, const QWidget* box) {
    int low = qMax(1, qRound(kSmallestPointSize * box->logicalDpiY() / 72.0));
    int high = QFontInfo(font).pixelSize() - 1;
    QFont found = withPixelSize(font, low);
    while (low <= high) {
        const int middle = (low + high) / 2;
        const QFont candidate = withPixelSize(font, middle);
        if (fits(text, candidate, width)) {
            found = candidate;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return found;
}

// The box's own font: the one it has now, unless it is the one given here.
QFont ownFont(QLineEdit* box) {
    const QVariant fitted = box->property(kFittedFont);
    if (fitted.isValid() && fitted.value<QFont>() == box->font())
        return box->property(kOwnFont).value<QFont>();
    box->setProperty(kOwnFont, box->font());
    box->setProperty(kOwnFontSet, box->testAttribute(Qt::WA_SetFont));
    box->setProperty(kFittedFont, QVariant());
    return box->font();
}

void giveBack(QLineEdit* box, const QFont& own) {
    box->setProperty(kFittedFont, QVariant());
    // A font the box inherited is inherited again.
    box->setFont(box->property(kOwnFontSet).toBool() ? own : QFont());
}

void fit(QLineEdit* box) {
    const QString text = box->displayText();
    const QFont own = ownFont(box);
    const int width = room(box);
    if (fits(text, own, width)) {
        if (box->property(kFittedFont).isValid())
            giveBack(box, own);
        return;
    }
    const QFont fitted = fittingFont(text, own, width, box);
    if (fitted != box->font()) {
        box->setFont(fitted);
        box->setProperty(kFittedFont, fitted);
    }
    if (!fits(text, fitted, width) && !box->hasFocus())
        box->setCursorPosition(0);
}

// Each box is fitted as it is about to be drawn: whatever changed its text,
// its size or its font, and whether it has the keyboard, comes with a drawing.
class Fitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        auto* box = qobject_cast<QLineEdit*>(object);
        if (box && (box->alignment() & Qt::AlignRight))
            fit(box);
        return false;
    }
};

} // namespace

void showFiguresWhole() {
    static QPointer<Fitter> fitter;
    if (fitter || !qApp)
        return;
    fitter = new Fitter(qApp);
    qApp->installEventFilter(fitter);
}

} // namespace platform
