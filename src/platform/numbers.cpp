#include "platform/numbers.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform {

QString numberToText(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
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

std::optional<double> textToNumber(const QString& text, int decimals) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = QLocale().toDouble(typed, &ok);
    if (!ok)
        value =
            QLocale::c().toDouble(QString(typed).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) >= doublePrecisionBound(decimals))
        return std::nullopt;
    return value;
}

} // namespace platform
