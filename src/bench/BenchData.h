#pragma once

// The bench's own program folder and the articles it fills it with.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <functional>

// A program folder laid out by the installer in a temporary directory, with
// the program pointed at it and both connections open. With a server address
// the main database is a fresh database created on that server for the run
// and dropped afterwards; the address's own database is only used to create
// and drop it.
//
// A folder to keep (--keep) is laid out there instead and kept, its server
// database too, once filled: a later run with the same folder, rows and
// engine finds it filled and measures it as it is.
// The firm whose rows the bench fills and measures.
inline const QString kBenchFirm = QStringLiteral("01");

class BenchFolder {
public:
    BenchFolder(const QString& server, const QString& keep = {}, int rows = 0);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    bool onServer() const { return !database_.isEmpty(); }
    QString path() const { return keep_.isEmpty() ? dir_.path() : keep_; }
    // True when the kept folder was filled by an earlier run.
    bool filled() const { return filled_; }
    // The kept folder is now filled: later runs reuse it.
    void markFilled();

private:
    QString marker() const;
    void recordFirm();
    void createServerDatabase(const QString& name);

    QTemporaryDir dir_;
    QString keep_;
    int rows_ = 0;
    bool filled_ = false;
    QString server_;   // the address given, its database included
    QString database_; // the run's database on the server; empty for a file
};

// The code of the article at a 0-based index: the program's own ten-digit
// codes for the first 30,000, then codes of the form a firm types in.
QString BenchArticleCode(int index);
// How many of the articles carry the program's ten-digit codes.
int BenchNumericCodes(int rows);
// The description of the article at an index; each description is unique.
QString BenchArticleDescription(int index);

// Fills the main database with the code tables and that many articles, in one
// transaction.
void FillArticles(int rows);

// Inserts count rows into the table, many rows a statement, the values of
// each row given by its 0-based index; joins the caller's transaction.
void InsertRows(const QString& table, const QStringList& columns, int count,
                const std::function<QVariantList(int)>& values);
