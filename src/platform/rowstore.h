#pragma once

// The rows a recordset has read, held compactly: the values of many rows
// written one after another into a few large blocks of bytes (text as UTF-8,
// numbers as their bytes) and read back into values as they are asked for.
// A list of a million rows is held in a few hundred allocations, which are
// freed at once.

#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class RowStore {
public:
    explicit RowStore(int columns = 0) : columns_(columns) {}

    // Lets every row go; the rows to come have that many values.
    void reset(int columns);
    int size() const { return int(rows_.size()); }
    int columns() const { return columns_; }
    // Room for that many more rows' places.
    void reserve(int more);

    // Adds a row of columns() values; the values are kept as they are, type
    // and all.
    void append(const QVariant* values);
    // Adds a row value by value, in the order of the columns, and ends it.
    void addNull(int type);
    void addText(const char* utf8, qsizetype length);
    void addLongLong(qlonglong value);
    void addDouble(double value);
    void addBytes(const char* bytes, qsizetype length);
    void addValue(const QVariant& value);
    void endRow() { rows_.push_back(write()); }
    // Adds every row of the other store after these, which leaves it empty;
    // the other's values take no more room here than in a store that read
    // them itself.
    void take(RowStore& other);
    // Lets the rows from that one on go.
    void truncate(int rows) { rows_.resize(std::size_t(rows)); }
    // Puts the rows in that order: row i becomes the one that was order[i].
    void reorder(const std::vector<int>& order);
    // Puts a row's values anew (a row written back).
    void replace(int row, const QVariant* values);
    QVariant value(int row, int column) const;
    // Every value of a row, into values.
    void read(int row, QVariant* values) const;

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t used = 0;
        std::size_t capacity = 0;
    };
    // Where a row's values begin: its block and its offset there.
    struct Place {
        std::uint32_t block;
        std::uint32_t offset;
    };
    // Puts the row written so far into the last block.
    Place write();
    // A block with room for that many more bytes, at the end.
    Block& room(std::size_t bytes);
    const char* at(Place place) const;
    const char* skip(const char* value) const;
    QVariant decode(const char* value) const;

    int columns_;
    std::vector<Block> blocks_;
    std::vector<Place> rows_;
    // Values of a type with no compact form (a date, a moment), by place.
    std::vector<QVariant> others_;
    std::vector<char> row_; // the row being written
};

} // namespace platform
