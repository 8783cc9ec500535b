#include "platform/numbers.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace platform {

QString numberToText(double value) {
    return numberToText(value, QLocale());
}

QString numberToText(double value, const QLocale& locale) {
    if (!std::isfinite(value))
        return locale.toString(value);
    if (value == 0)
        return QStringLiteral("0"); // minus zero too
    // The shortest digits that read back as the number read at 15
    // significant digits, and where the point stands after the first.
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, asDecimal(value), std::chars_format::scientific);
    const std::string_view scientific(text, written.ptr - text);
    const size_t e = scientific.find('e');
    std::string digits;
    for (const char c : scientific.substr(0, e))
        if (c >= '0' && c <= '9')
            digits += c;
    const int exponent = std::stoi(std::string(scientific.substr(e + 1)));
    std::string plain;
    if (exponent < 0)
        plain = "0." + std::string(-exponent - 1, '0') + digits;
    else if (exponent + 1 >= int(digits.size()))
        plain = digits + std::string(exponent + 1 - digits.size(), '0');
    else
        plain = digits.substr(0, exponent + 1) + '.' + digits.substr(exponent + 1);
    QString result = QString::fromStdString(plain).replace(QLatin1Char('.'), locale.decimalPoint());
    return value < 0 ? locale.negativeSign() + result : result;
}

double asDecimal(double value) {
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
    if (written.ec == std::errc())
        std::from_chars(text, written.ptr, value);
    return value;
}

double doublePrecisionBound(int decimals) {
    return std::pow(10.0, 15 - std::clamp(decimals, 0, 15));
}

namespace {

// The text without its group separators when they stand every three digits
// of the integer part, as the program's formats write them (1.234,50, which
// the Spanish notation itself writes 1234,50).
QString withoutGroups(const QString& text, const QLocale& locale) {
    const QString group = locale.groupSeparator();
    if (group.isEmpty() || !text.contains(group))
        return text;
    const qsizetype point = text.indexOf(locale.decimalPoint());
    // A group separator in the fraction makes no number of this notation.
    if (point >= 0 && text.indexOf(group, point) >= 0)
        return text;
    const QString integer = point < 0 ? text : text.left(point);
    QStringList parts = integer.split(group);
    QString first = parts.takeFirst();
    if (first.startsWith(locale.negativeSign()))
        first.remove(0, locale.negativeSign().size());
    const auto digits = [](const QString& part) {
        return std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); });
    };
    if (first.isEmpty() || first.size() > 3 || !digits(first))
        return text;
    for (const QString& part : parts)
        if (part.size() != 3 || !digits(part))
            return text;
    return QString(text).remove(group);
}

} // namespace

std::optional<double> textToNumber(const QString& text, int decimals) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    const QLocale locale;
    bool ok = false;
    double value = locale.toDouble(withoutGroups(typed, locale), &ok);
    if (!ok)
        value =
            QLocale::c().toDouble(QString(typed).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) >= doublePrecisionBound(decimals))
        return std::nullopt;
    return value;
}

} // namespace platform
