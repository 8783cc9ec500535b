#pragma once

#include <QString>
#include <exception>
#include <memory>

namespace platform {

// The one failure type of the program: an error number, as the error routines
// and message boxes show it, and its description.
class AppError : public std::exception {
public:
    // Why a database write failed, where a caller has to tell the causes apart.
    // Unavailable: the database is busy (another writer holds it past the
    // wait) or out of reach; the same write may succeed when tried again.
    // ConnectionLost: the server's connection was lost (the server restarted
    // or stopped, the network failed) or the server does not answer again
    // yet: nothing of the statement, or of the transaction it was part of,
    // was written; the connection is made again by the next statement.
    // Conflict: the server ended the transaction because another one met it
    // (each waiting for rows the other holds, or a snapshot the other
    // changed): nothing of it is kept, and the whole transaction, run again
    // from its start, may succeed.
    enum class Cause { Other, DuplicateKey, Unavailable, ConnectionLost, Conflict };

    AppError(int number, QString description, QString source = {}, Cause cause = Cause::Other)
        : number_(number), description_(std::move(description)), source_(std::move(source)),
          cause_(cause), what_(description_.toUtf8()) {}
    // Raised in place of a failure that a routine met inside: its caller reads
    // this one's number, description and source, and the cause of the one
    // inside; the user is told of the one inside (told).
    AppError(int number, QString description, QString source, const AppError& inside)
        : AppError(number, std::move(description), std::move(source), inside.cause_) {
        told_ = inside.told_ ? inside.told_ : std::make_shared<const AppError>(inside);
    }

    int number() const { return number_; }
    const QString& description() const { return description_; }
    // The window or routine that raised the error, when it says so.
    const QString& source() const { return source_; }
    Cause cause() const { return cause_; }
    // Worth trying again: busy, out of reach, cut off or met by another
    // transaction.
    bool mayRetry() const {
        return cause_ == Cause::Unavailable || cause_ == Cause::ConnectionLost ||
               cause_ == Cause::Conflict;
    }
    // How a box shows the failure: the number, the separator and the description.
    QString numberAndDescription(const QString& separator = QStringLiteral(" - ")) const {
        return QString::number(number_) + separator + description_;
    }
    const char* what() const noexcept override { return what_.constData(); }
    // The failure the user is told of: the first one met, when errors were
    // raised in its place; else this one.
    const AppError& told() const { return told_ ? *told_ : *this; }
    bool raisedInPlace() const { return told_ != nullptr; }

private:
    int number_;
    QString description_;
    QString source_;
    Cause cause_;
    QByteArray what_;
    std::shared_ptr<const AppError> told_;
};

// The failure being handled, whatever its kind, as an AppError: ours as it
// is, any other with the number err::Internal and its text. Call it only
// inside a catch block.
AppError currentError() noexcept;

// Error numbers of the platform's own failures.
namespace err {
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int DivisionByZero = 11;
// A value that is not of the kind asked for (a text that is no date).
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
// A failure that is not one of ours (a standard exception or unknown).
constexpr int Internal = 51;
constexpr int InputPastEnd = 62;
// A file that cannot be written or read.
constexpr int FileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int InvalidUseOfNull = 94;
constexpr int KeyAlreadyExists = 457;
// A field name that the recordset does not have.
constexpr int NoSuchField = 3265;
// A move, read or write without a current row.
constexpr int NoCurrentRow = 3021;
// A row changed or deleted by someone else under an update or delete.
constexpr int RowChanged = -2147217864;
// Any other failed database operation.
constexpr int DatabaseFailure = -2147467259;
} // namespace err

} // namespace platform
