/*
 * Encodes rows into large blocks of bytes and decodes single values or whole rows on request. A
 * row is first built up in a buffer, value by value, and then copied in one piece into the last
 * block, while a list of places records where each row starts. Sorting, cutting off and replacing
 * rows change only that list, not the bytes already written. A value carries no column number, so
 * the values of a row must be added in column order and the row ended before the next begins.
 */
#include "platform/rowstore.h"

#include <QByteArray>
#include <QString>
#include <cstring>

namespace platform {

namespace {

// Each value is a kind byte and what that kind needs: Null its type; a number
// its bytes; a text or bytes their length and then themselves (text in
// UTF-8); any other value its place among the store's others.
enum Kind : char { Null, LongLong, Int, Double, True, False, Text, Bytes, Other };

constexpr std::size_t kBlockBytes = std::size_t(1) << 20;

template <class T> void Put(std::vector<char>& out, const T& value) {
    const char* bytes = reinterpret_cast<const char*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

template <class T> T Get(const char* at) {
    T value;
    // Values follow one another without padding, so the address may not be aligned for T; copying
    // the bytes works at any address.
    std::memcpy(&value, at, sizeof(T));
    return value;
}

// A length in one byte below 255, else 255 and four bytes.
void PutLength(std::vector<char>& out, qsizetype length) {
    // 255 itself is the mark for the long form: a length of 254 takes one byte, one of 300 takes
    // five, the mark and then 300 in four bytes.
    if (length < 255) {
        out.push_back(char(length));
        return;
    }
    out.push_back(char(255));
    Put(out, std::uint32_t(length));
}

// Moves the pointer past the length, so that it ends on the first byte of the contents.
std::uint32_t GetLength(const char*& at) {
    const auto first = std::uint8_t(*at++);
    if (first < 255)
        return first;
    const auto length = Get<std::uint32_t>(at);
    at += sizeof(std::uint32_t);
    return length;
}

void PutBytes(std::vector<char>& out, Kind kind, const char* bytes, qsizetype length) {
    out.push_back(kind);
    PutLength(out, length);
    out.insert(out.end(), bytes, bytes + length);
}

} // namespace

void RowStore::reset(int columns) {
    columns_ = columns;
    // Assigning new vectors gives their memory back, which clear() would not do; the row buffer is
    // only emptied and keeps its room for the next rows.
    blocks_ = std::vector<Block>();
    rows_ = std::vector<Place>();
    others_ = std::vector<QVariant>();
    row_.clear();
}

void RowStore::reserve(int more) {
    // Growing by half at least, so that rows read in batches are not moved
    // once a batch.
    const std::size_t wanted = rows_.size() + std::size_t(more);
    // With 1000 places full and 100 more wanted, room is made for 1500 rather than 1100, so
    // several further batches fit without a move.
    if (rows_.capacity() < wanted)
        rows_.reserve(std::max(wanted, rows_.capacity() + rows_.capacity() / 2));
}

void RowStore::append(const QVariant* values) {
    for (int i = 0; i < columns_; ++i)
        addValue(values[i]);
    endRow();
}

// Only the places move. Each number must be that of a present row; a row left out of the order is
// dropped.
void RowStore::reorder(const std::vector<int>& order) {
    std::vector<Place> rows;
    rows.reserve(order.size());
    for (const int row : order)
        rows.push_back(rows_[std::size_t(row)]);
    rows_ = std::move(rows);
}

void RowStore::replace(int row, const QVariant* values) {
    // The new values go through the same buffer as an added row, so no row may be half written at
    // this point.
    for (int i = 0; i < columns_; ++i)
        addValue(values[i]);
    // The old bytes stay until the rows go: a row written back is rare.
    rows_[std::size_t(row)] = write();
}

void RowStore::addNull(int type) {
    row_.push_back(Null);
    Put(row_, std::int32_t(type));
}

void RowStore::addText(const char* utf8, qsizetype length) {
    PutBytes(row_, Text, utf8, length);
}

void RowStore::addLongLong(qlonglong value) {
    row_.push_back(LongLong);
    Put(row_, value);
}

void RowStore::addDouble(double value) {
    row_.push_back(Double);
    Put(row_, value);
}

void RowStore::addBytes(const char* bytes, qsizetype length) {
    PutBytes(row_, Bytes, bytes, length);
}

void RowStore::addValue(const QVariant& value) {
    const int type = value.typeId();
    // Tested before the types, so that a null of any type is kept as a Null with its type and not
    // as an empty text or a zero.
    if (value.isNull()) {
        addNull(type);
    } else if (type == QMetaType::QString) {
        const QByteArray text = value.toString().toUtf8();
        addText(text.constData(), text.size());
    } else if (type == QMetaType::LongLong) {
        addLongLong(value.toLongLong());
    } else if (type == QMetaType::Int) {
        row_.push_back(Int);
        Put(row_, value.toInt());
    } else if (type == QMetaType::Double) {
        addDouble(value.toDouble());
    } else if (type == QMetaType::Bool) {
        row_.push_back(value.toBool() ? True : False);
    } else if (type == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        addBytes(bytes.constData(), bytes.size());
    } else {
        row_.push_back(Other);
        // The place is written before the value is added, so the present size is the index it will
        // get.
        Put(row_, std::uint32_t(others_.size()));
        others_.push_back(value);
    }
}

// A row is never split over two blocks. One larger than the usual block gets a block of its own
// size, and what was free in the block before stays unused.
RowStore::Block& RowStore::room(std::size_t bytes) {
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().used < bytes) {
        Block block;
        block.capacity = std::max(kBlockBytes, bytes);
        block.bytes = std::make_unique_for_overwrite<char[]>(block.capacity);
        blocks_.push_back(std::move(block));
    }
    return blocks_.back();
}

RowStore::Place RowStore::write() {
    Block& block = room(row_.size());
    // Taken after room(), which may have added a block, and before the used count grows past the
    // row's start.
    const Place place{std::uint32_t(blocks_.size() - 1), std::uint32_t(block.used)};
    std::memcpy(block.bytes.get() + block.used, row_.data(), row_.size());
    block.used += row_.size();
    row_.clear();
    return place;
}

// Rows are taken over as they are encoded, so both stores must have the same number of columns.
void RowStore::take(RowStore& other) {
    const std::size_t count = other.rows_.size();
    reserve(int(count));
    // The encoded form of such a value is an index into the other store's list, which would point
    // at the wrong value here. These rows are therefore decoded and added anew.
    if (!other.others_.empty()) {
        // Values kept whole are placed among this store's own.
        std::vector<QVariant> values(static_cast<std::size_t>(columns_));
        for (std::size_t row = 0; row < count; ++row) {
            other.read(int(row), values.data());
            append(values.data());
        }
        other.reset(other.columns_);
        return;
    }
    // The rows come in runs of one block each, copied as they lie.
    const auto rowEnd = [&other, count](std::size_t row) {
        const Place place = other.rows_[row];
        return row + 1 < count && other.rows_[row + 1].block == place.block
                   ? std::size_t(other.rows_[row + 1].offset)
                   : other.blocks_[place.block].used;
    };
    std::size_t row = 0;
    while (row < count) {
        const Place first = other.rows_[row];
        const std::size_t free =
            blocks_.empty() ? 0 : blocks_.back().capacity - blocks_.back().used;
        // The run grows row by row while it stays in one source block and fits into what is free
        // here; end then marks the first byte after it.
        std::size_t next = row;
        std::size_t end = first.offset;
        while (next < count && other.rows_[next].block == first.block &&
               rowEnd(next) - first.offset <= free)
            end = rowEnd(next++);
        if (next == row) {
            // The last block is too full for the row: a fresh one takes it.
            room(rowEnd(row) - first.offset);
            continue;
        }
        Block& block = blocks_.back();
        std::memcpy(block.bytes.get() + block.used,
                    other.blocks_[first.block].bytes.get() + first.offset, end - first.offset);
        // Each row keeps its distance from the start of the run: with 100 bytes used here and a
        // run from offset 40, the row at 70 lands at 130. The used count must grow only
        // afterwards.
        for (std::size_t r = row; r < next; ++r)
            rows_.push_back({std::uint32_t(blocks_.size() - 1),
                             std::uint32_t(block.used + (other.rows_[r].offset - first.offset))});
        block.used += end - first.offset;
        row = next;
    }
    other.reset(other.columns_);
}

const char* RowStore::at(Place place) const {
    return blocks_[place.block].bytes.get() + place.offset;
}

// Finds the next value from the kind byte alone, so these sizes must match what the add methods
// write. A truth value is nothing but its kind.
const char* RowStore::skip(const char* value) const {
    switch (Kind(*value++)) {
    case Null:
    case Int:
    case Other:
        return value + 4;
    case LongLong:
    case Double:
        return value + 8;
    case True:
    case False:
        return value;
    case Text:
    case Bytes: {
        const std::uint32_t length = GetLength(value);
        return value + length;
    }
    }
    return value;
}

QVariant RowStore::decode(const char* value) const {
    const Kind kind = Kind(*value++);
    switch (kind) {
    case Null:
        // Gives a null value of the type that was stored, not a value of that type.
        return QVariant(QMetaType(Get<std::int32_t>(value)));
    case LongLong:
        return QVariant(Get<qlonglong>(value));
    case Int:
        return QVariant(Get<int>(value));
    case Double:
        return QVariant(Get<double>(value));
    case True:
        return QVariant(true);
    case False:
        return QVariant(false);
    case Text:
    case Bytes: {
        const std::uint32_t length = GetLength(value);
        if (kind == Text)
            return QVariant(QString::fromUtf8(value, qsizetype(length)));
        return QVariant(QByteArray(value, qsizetype(length)));
    }
    case Other:
        return others_[Get<std::uint32_t>(value)];
    }
    return {};
}

QVariant RowStore::value(int row, int column) const {
    const Place place = rows_[std::size_t(row)];
    const char* value = at(place);
    // Values differ in size, so a column is reached by stepping over those before it. Reading a
    // whole row with read() steps through it just once.
    for (int i = 0; i < column; ++i)
        value = skip(value);
    return decode(value);
}

void RowStore::read(int row, QVariant* values) const {
    const Place place = rows_[std::size_t(row)];
    const char* value = at(place);
    for (int i = 0; i < columns_; ++i) {
        values[i] = decode(value);
        value = skip(value);
    }
}

} // namespace platform
