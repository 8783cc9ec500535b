#pragma once

#include <QString>

namespace setup {

// What a move brought to the server: the tables of the file and their rows.
struct MovedData {
    qint64 rows = 0;
    int tables = 0;
};

// Moves a firm's data from its main database file to a database on a
// PostgreSQL server that holds no data yet: every table of the file with every
// row, in one transaction on the server. The server gains the main tables
// (the ones the file lacks with their first rows, as a new installation has
// them), the rows are copied, a numbered key goes on after the highest number
// the file ever gave, and each table's rows are counted on both sides before
// the transaction commits. Refused, with nothing written, when any table of
// the server database holds a row, when the file holds a table or a column
// that this version does not know, or when a value does not fit its column
// on the server. The file is only read: it stays as it was.
MovedData MoveMainDatabase(const QString& file, const QString& serverAddress);

} // namespace setup
