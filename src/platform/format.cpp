/*
 * Turns values into display text. A number with a pattern has the pattern cut into sections and
 * each section parsed into literals, digit counts and flags; the value is then rounded on its
 * decimal digits as text, and the section chosen by sign or zero puts the result together. Dates
 * take their form from platform/notation.h, so the locale passed in affects numbers only.
 */
#include "platform/format.h"

#include "platform/notation.h"
#include "platform/numbers.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Bool and the character types are not listed, so format writes them through QVariant's own text
// and ignores the pattern.
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// One section of a format, split around its digit placeholders.
struct NumberSection {
    QString prefix;
    QString suffix;
    bool hasDigits = false;
    bool hasPoint = false;
    bool grouping = false;
    bool percent = false;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
};

// Quotes and backslashes stay in the pieces for parseSection to read; here they only keep a ";"
// from splitting. The list has at least one entry, also for an empty pattern, so callers may take
// the first.
QStringList splitSections(const QString& pattern) {
    QStringList sections{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == '"')
            quoted = !quoted;
        if (c == '\\' && !quoted && i + 1 < pattern.size()) {
            sections.last() += c;
            sections.last() += pattern[++i];
            continue;
        }
        if (c == ';' && !quoted)
            sections.append(QString());
        else
            sections.last() += c;
    }
    return sections;
}

bool isPlaceholder(QChar c) {
    return c == '0' || c == '#' || c == '.' || c == ',';
}

// Only the first run of placeholders is the number. Whatever ends the run starts the suffix, where
// a later "0" or "#" is plain text.
NumberSection parseSection(const QString& text) {
    NumberSection s;
    bool quoted = false;
    bool inDigits = false;
    bool afterDigits = false;
    bool afterPoint = false;
    bool pendingComma = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        QString& literal = afterDigits ? s.suffix : s.prefix;
        if (quoted) {
            if (c == '"')
                quoted = false;
            else
                literal += c;
            continue;
        }
        if (inDigits && (c == '"' || c == '\\')) {
            inDigits = false;
            afterDigits = true;
        }
        if (c == '"') {
            quoted = true;
            continue;
        }
        if (c == '\\') {
            // The reference taken above may still name the prefix when this backslash has just
            // ended the digits, so the target is picked again.
            if (i + 1 < text.size())
                (afterDigits ? s.suffix : s.prefix) += text[++i];
            continue;
        }
        // A comma counts only once the digits have begun; a point may also begin them when a digit
        // follows. So ".00" starts a number, while the point in "No. 0" is text.
        if (!afterDigits && isPlaceholder(c) &&
            (c == '0' || c == '#' || inDigits ||
             (c == '.' && i + 1 < text.size() && (text[i + 1] == '0' || text[i + 1] == '#')))) {
            inDigits = true;
            s.hasDigits = true;
            if (c == '.') {
                s.hasPoint = true;
                afterPoint = true;
            } else if (c == ',') {
                // A comma before the point groups once another digit placeholder follows: "#,##0"
                // groups, "0," does not.
                pendingComma = !afterPoint;
            } else {
                if (pendingComma)
                    s.grouping = true;
                pendingComma = false;
                if (afterPoint) {
                    ++s.maxDecimals;
                    // The last "0" sets the minimum, whatever stands before it: "0.0#0" always
                    // shows three decimals, "0.0##" at least one.
                    if (c == '0')
                        s.minDecimals = s.maxDecimals;
                } else if (c == '0') {
                    ++s.minIntegerDigits;
                }
            }
            continue;
        }
        if (inDigits) {
            inDigits = false;
            afterDigits = true;
        }
        // An unquoted percent sign sets the scaling and is printed as well.
        if (c == '%')
            s.percent = true;
        (afterDigits ? s.suffix : s.prefix) += c;
    }
    return s;
}

// The decimal digits of |value| rounded half away from zero to the given
// decimals, read at 15 significant digits first so that 1.005 rounds as it
// reads: integer digits and decimal digits.
std::pair<QString, QString> roundedDigits(double value, int decimals) {
    // Example: 1.005 at two decimals gives the digits 100500000000000 with the point after the
    // first. The digit at index 3 is 5, so 100 becomes 101 and the result is "1" and "01".
    const QString e = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde±xx
    const qsizetype ePos = e.indexOf('e');
    QString digits = e.left(ePos);
    digits.remove('.');
    const int exponent = e.mid(ePos + 1).toInt();
    // digits holds d0 d1 ... with the point after position exponent + 1.
    int pointAt = exponent + 1;
    // 0.05 has the exponent -2 and so pointAt -1: one zero goes in front and the point moves to
    // the start.
    if (pointAt < 0) {
        digits.prepend(QString(-pointAt, '0'));
        pointAt = 0;
    }
    // One digit beyond the kept decimals must exist, because it decides the rounding.
    if (digits.size() < pointAt + decimals + 1)
        digits.append(QString(pointAt + decimals + 1 - digits.size(), '0'));
    const bool roundUp = digits[pointAt + decimals] >= '5';
    digits.truncate(pointAt + decimals);
    if (roundUp) {
        qsizetype i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        // The carry ran off the front: 9.99 at one decimal turns 99 into 00, then 100 with the
        // point after two digits, 10.0. With no digits kept, 0.5 at zero decimals becomes 1 the
        // same way.
        if (i < 0) {
            digits.prepend('1');
            ++pointAt;
        }
    }
    QString integer = digits.left(pointAt);
    while (integer.size() > 1 && integer.startsWith('0'))
        integer.remove(0, 1);
    if (integer.isEmpty())
        integer = QStringLiteral("0");
    return {integer, digits.mid(pointAt)};
}

QString formatNumber(double value, const QString& pattern, const QLocale& locale) {
    const QStringList texts = splitSections(pattern);
    QList<NumberSection> sections;
    for (const QString& text : texts)
        sections.append(parseSection(text));

    // Whether the value counts as zero is judged at the positive section's decimals, so -0.004
    // with "0.00" prints 0.00 without a minus sign.
    const NumberSection& positive = sections[0];
    const double scaled = positive.percent ? value * 100 : value;
    auto [integer, fraction] = roundedDigits(scaled, positive.hasDigits ? positive.maxDecimals : 0);
    const auto allZeros = [](const QString& digits) {
        return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == '0'; });
    };
    const bool zero = allZeros(integer) && allZeros(fraction);

    int chosen = 0;
    bool minus = false;
    if (zero && sections.size() > 2 && !texts[2].isEmpty())
        chosen = 2;
    else if (!zero && value < 0) {
        if (sections.size() > 1 && !texts[1].isEmpty())
            chosen = 1;
        else
            minus = true;
    }
    const NumberSection& s = sections[chosen];
    // Another section may have other decimals or a percent sign, so the value is rounded afresh,
    // without its sign: "0;(0)" prints -5 as (5).
    if (chosen != 0) {
        const double v = s.percent ? std::fabs(value) * 100 : std::fabs(value);
        std::tie(integer, fraction) = roundedDigits(v, s.hasDigits ? s.maxDecimals : 0);
    }
    // A section without digits prints its text in place of the number: the third section of
    // "#,##0.00;; " shows zero as a single space.
    if (!s.hasDigits)
        return (minus ? locale.negativeSign() : QString()) + s.prefix + s.suffix;

    // Zeros go only down to the last "0" placeholder: 1.5 with "0.0#" prints one decimal.
    while (fraction.size() > s.minDecimals && fraction.endsWith('0'))
        fraction.chop(1);
    // Without a "0" before the point a lone zero is dropped: 0.5 with "#.00" prints as .50 where
    // the point is the decimal sign.
    if (integer == QLatin1String("0") && s.minIntegerDigits == 0)
        integer.clear();
    if (integer.size() < s.minIntegerDigits)
        integer.prepend(QString(s.minIntegerDigits - integer.size(), '0'));
    // Grouping comes after the padding, so added zeros are grouped too. Working from the right
    // keeps the positions still to come valid: seven digits are split at 4, then at 1.
    if (s.grouping)
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, locale.groupSeparator());
    QString number = integer;
    if (!fraction.isEmpty() || (s.hasPoint && s.maxDecimals == 0))
        number += locale.decimalPoint() + fraction;
    return (minus ? locale.negativeSign() : QString()) + s.prefix + number + s.suffix;
}

} // namespace

QString shortDateFormat() {
    return notation::shortDateFormat();
}

int formatDecimals(const QString& pattern) {
    // The positive section speaks for the whole format, even if the others show more decimals.
    const NumberSection s = parseSection(splitSections(pattern).value(0));
    return s.hasDigits ? s.maxDecimals : 0;
}

QString format(const QVariant& value, const QString& pattern, const QLocale& locale) {
    if (!value.isValid() || value.isNull())
        return {};
    if (isNumber(value)) {
        if (!pattern.isEmpty())
            return formatNumber(value.toDouble(), pattern, locale);
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return numberToText(value.toDouble(), locale);
        // QLocale groups whole numbers by default, which would put separators in years or codes
        // shown without a pattern.
        QLocale plain = locale;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        return plain.toString(value.toLongLong());
    }
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(shortDateFormat());
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(notation::dateTimeFormat());
    return value.toString();
}

} // namespace platform
