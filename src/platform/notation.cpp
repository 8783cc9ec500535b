/*
 * Holds the number and date notation in one state for the whole process and mirrors it in the
 * default QLocale. A new language or new regional settings lead to apply, which works out the
 * locale, installs it and then tells the listeners which one was left behind. The date formats,
 * readDate and renotate all ask locale(), which applies the starting choice on first use.
 */
#include "platform/notation.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <optional>
#include <vector>

namespace platform::notation {

namespace {

struct Listener {
    // Goes null when the context object dies, which silences the listener until it is swept out.
    QPointer<QObject> context;
    std::function<void(const QLocale&)> changed;
};

struct State {
    std::optional<QLocale> regional;
    QString language = QStringLiteral("ca");
    bool applied = false; // the notation in force is the application's default locale
    std::vector<Listener> listeners;
};

State& state() {
    static State s;
    return s;
}

QLocale languageNotation(const QString& code) {
    if (code == QLatin1String("es"))
        return QLocale(QLocale::Spanish, QLocale::Spain);
    if (code == QLatin1String("en"))
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    // Any code other than "es" and "en" ends here, not just "ca".
    return QLocale(QLocale::Catalan, QLocale::Spain);
}

QLocale chosen() {
    const QLocale regional = regionalSettings();
    return regional.language() == QLocale::C ? languageNotation(state().language) : regional;
}

void apply() {
    // Set even when nothing changes below, so that locale() does not come back here on each call.
    state().applied = true;
    const QLocale previous;
    const QLocale next = chosen();
    if (next == previous && next.name() == previous.name())
        return;
    // The new default is in place before the listeners run: renotate, called from one, finds the
    // new notation through locale() and the old one in its argument.
    QLocale::setDefault(next);
    // A listener may add or drop listeners while it runs.
    const std::vector<Listener> listeners = state().listeners;
    for (const Listener& l : listeners)
        if (l.context)
            l.changed(previous);
    // Sweeps the live list, because listeners added during the calls are there and not in the
    // copy.
    std::erase_if(state().listeners, [](const Listener& l) { return l.context.isNull(); });
}

// Replaces a letter-run of one date field by its full form ("d" -> "dd").
QString fullFields(const QString& format) {
    QString result;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        // Longer runs of d or M stand for names and stay as they are, for shortDateFormat to
        // notice; "d/M/yy" becomes "dd/MM/yyyy".
        if (c == 'd' && run <= 2)
            result += QStringLiteral("dd");
        else if (c == 'M' && run <= 2)
            result += QStringLiteral("MM");
        else if (c == 'y')
            result += QStringLiteral("yyyy");
        else
            result += QString(run, c);
        i += run;
    }
    return result;
}

} // namespace

void setRegionalSettings(const QLocale& settings) {
    state().regional = settings;
    apply();
}

QLocale regionalSettings() {
    return state().regional.value_or(QLocale::system());
}

void setLanguage(const QString& code) {
    state().language = code;
    apply();
}

QLocale locale() {
    // Until a language or regional settings are set, the default language's.
    if (!state().applied)
        apply();
    return QLocale();
}

QString shortDateFormat() {
    const QString format = fullFields(locale().dateFormat(QLocale::ShortFormat));
    // A short date that names the month or the weekday is no short numeric date.
    if (format.contains(QLatin1String("MMM")) || format.contains(QLatin1String("ddd")))
        return QStringLiteral("dd/MM/yyyy");
    return format;
}

QDate readDate(const QString& text) {
    const QString typed = text.trimmed();
    // Two-digit fields would refuse 1/3/2026, so "dd/MM/yyyy" is narrowed to "d/M/yyyy" for
    // reading.
    QString lenient = shortDateFormat();
    lenient.replace(QLatin1String("dd"), QLatin1String("d"));
    lenient.replace(QLatin1String("MM"), QLatin1String("M"));
    const QDate date = QDate::fromString(typed, lenient);
    return date.isValid() ? date : QDate::fromString(typed, Qt::ISODate);
}

QString dateTimeFormat() {
    return shortDateFormat() + QStringLiteral(" HH:mm:ss");
}

void onChange(const QObject* context, std::function<void(const QLocale& previous)> changed) {
    // Swept here too, since apply reaches its own sweep only when the notation changes.
    std::erase_if(state().listeners, [](const Listener& l) { return l.context.isNull(); });
    state().listeners.push_back({const_cast<QObject*>(context), std::move(changed)});
}

QString renotate(const QString& text, const QLocale& previous) {
    const QLocale now = locale();
    const QString oldPoint = previous.decimalPoint();
    const QString oldGroup = previous.groupSeparator();
    QString result;
    // One pass over the old text keeps a separator just written from being read again. Swapping
    // one kind after the other would turn 1.234,50 into a text with two equal separators.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QStringView rest = QStringView(text).mid(i);
        if (rest.startsWith(oldPoint)) {
            result += now.decimalPoint();
            // The loop's own step passes the last character of the separator, hence one less here.
            i += oldPoint.size() - 1;
        } else if (rest.startsWith(oldGroup)) {
            result += now.groupSeparator();
            i += oldGroup.size() - 1;
        } else if (rest.startsWith(previous.negativeSign())) {
            result += now.negativeSign();
            i += previous.negativeSign().size() - 1;
        } else {
            result += text[i];
        }
    }
    return result;
}

} // namespace platform::notation
