/*
 * Sorts row numbers rather than rows: each field's values are read once into parallel arrays, and
 * a stable sort then compares row numbers through those arrays. The engine decides how text is
 * folded as it is read and at which end Nulls go. The comparison itself works in ascending terms,
 * and a field's direction is applied to its result.
 */
#include "platform/rowsort.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace platform {

namespace {

// A field's values taken out once: comparing them then costs no decoding.
struct Keys {
    // The order of these names matters: between a number and a text the lower rank comes first.
    // The place of Null is decided apart from it.
    enum Rank : unsigned char { Null, Number, Text };
    std::vector<Rank> rank;
    std::vector<double> number;
    std::vector<std::string> text; // folded, UTF-8: bytes compare as characters
    bool descending = false;
    bool nullsLast = false;
};

std::string Folded(const QString& text, SortEngine engine) {
    if (engine == SortEngine::PostgreSQL)
        return text.toLower().toStdString();
    // Only the bytes of A to Z change. In UTF-8 the bytes of other letters lie above 127, so "É"
    // stays as it is here, while the branch above makes it "é".
    std::string bytes = text.toStdString();
    for (char& c : bytes)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return bytes;
}

bool IsNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

Keys Take(int count, const SortField& field, SortEngine engine) {
    Keys keys;
    keys.descending = field.descending;
    keys.nullsLast = engine == SortEngine::PostgreSQL;
    keys.rank.resize(std::size_t(count));
    keys.number.resize(std::size_t(count));
    keys.text.resize(std::size_t(count));
    for (int row = 0; row < count; ++row) {
        const QVariant value = field.value(row);
        const auto i = std::size_t(row);
        if (value.isNull()) {
            keys.rank[i] = Keys::Null;
        } else if (IsNumber(value)) {
            keys.rank[i] = Keys::Number;
            keys.number[i] = value.toDouble();
        } else {
            keys.rank[i] = Keys::Text;
            keys.text[i] = Folded(value.toString(), engine);
        }
    }
    return keys;
}

// Below zero when row a comes first, ascending.
int Compare(const Keys& keys, std::size_t a, std::size_t b) {
    const Keys::Rank ra = keys.rank[a];
    const Keys::Rank rb = keys.rank[b];
    if (ra != rb) {
        // With Nulls last, a Null in row a gives true != true, hence 1, and it goes after; with
        // Nulls first, true != false gives -1. When the Null is in row b both results turn round.
        if (ra == Keys::Null || rb == Keys::Null)
            return (ra == Keys::Null) != keys.nullsLast ? -1 : 1;
        return ra < rb ? -1 : 1;
    }
    switch (ra) {
    case Keys::Null:
        return 0;
    case Keys::Number:
        return keys.number[a] < keys.number[b] ? -1 : keys.number[b] < keys.number[a] ? 1 : 0;
    case Keys::Text:
        return keys.text[a].compare(keys.text[b]);
    }
    return 0;
}

} // namespace

std::vector<int> sortedRows(int count, const std::vector<SortField>& fields, SortEngine engine) {
    std::vector<Keys> keys;
    keys.reserve(fields.size());
    for (const SortField& field : fields)
        keys.push_back(Take(count, field, engine));
    std::vector<int> order(std::size_t(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
        for (const Keys& k : keys) {
            // A descending field puts its Nulls where the engine does for a
            // descending order: the other end.
            const int c = Compare(k, std::size_t(a), std::size_t(b));
            // The first field that tells the rows apart decides. Reading the sign the other way
            // moves Nulls as well: on PostgreSQL a Null against 5 compares as 1, which a
            // descending field takes as coming first.
            if (c != 0)
                return k.descending ? c > 0 : c < 0;
        }
        return false;
    });
    return order;
}

} // namespace platform
