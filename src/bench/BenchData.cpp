/*
 * Lays out a program folder, opens the program's own connections on it and fills it with generated
 * articles. The BenchFolder constructor first decides whether a kept folder can be reused, then
 * creates a server database if one is needed, and only then installs and connects. FillArticles
 * and InsertRows write through the global Connexio, so they need those connections open. Values
 * come from an article's index and a generator with a fixed seed, so equal row counts give equal
 * data. markFilled leaves the note a later constructor reads; the destructor closes the
 * connections and drops a database made for one run.
 */
#include "BenchData.h"

#include "BenchSupport.h"

#include "core/Connexions.h"
#include "core/IdEquip.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "core_ui/EditorsDocument.h"
#include "setup/Installer.h"
#include "shell/Principal.h"
#include "shell/rules/M_Inici.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace {

constexpr int kNumericCodes = 30000;
// One statement binds this many rows times its columns: 200 rows of the 15 article columns make
// 3,000 values. Database engines cap the values of a statement, so check that before raising this
// or inserting into a wider table.
constexpr int kRowsPerInsert = 200;

const char* const kFamilies[] = {"Ferreteria", "Fusteria",   "Electricitat",  "Lampisteria",
                                 "Pintura",    "Jardineria", "Eines",         "Cargoleria",
                                 "Adhesius",   "Seguretat",  "Climatitzacio", "Bricolatge"};
const char* const kPrefixes[] = {"ADH", "BRI", "CAR", "CLI", "EIN", "ELE",
                                 "FER", "FUS", "JAR", "LAM", "PIN", "SEG"};
// With 23 nouns and 17 kinds, a pair comes back after 391 articles. The accented words need
// fromUtf8 where they are read.
const char* const kNouns[] = {
    "Cargol", "Femella", "Volandera", "Tac",         "Frontissa", "Pany",  "Clau",    "Broca",
    "Disc",   "Cable",   "Endoll",    "Interruptor", "Aixeta",    "Tub",   "Colze",   "Pintura",
    "Rodet",  "Pinzell", "Tisora",    "Mànega",      "Guant",     "Cinta", "Silicona"};
const char* const kKinds[] = {"hexagonal", "inox",   "zincat",      "llautó",       "plàstic",
                              "reforçat",  "blanc",  "negre",       "professional", "econòmic",
                              "curt",      "llarg",  "galvanitzat", "cromat",       "flexible",
                              "mat",       "satinat"};
const char* const kBrands[] = {"Ferrox",  "Tecnal", "Bricor",     "Ideal", "Mestral",  "Garbí",
                               "Llevant", "Ponent", "Tramuntana", "Cadí",  "Montseny", "Ebre"};
constexpr int kSubfamiliesPerFamily = 8;
// Drawn evenly by position, so the repeats are weights: GN six times in ten, RD twice, SR and EX
// once each.
const char* const kVat[] = {"GN", "GN", "GN", "GN", "GN", "GN", "RD", "RD", "SR", "EX"};

// Gives an int, to match the signed indexes and random bounds it is used with. It takes arrays
// only: a pointer does not compile.
template <class T, std::size_t N> constexpr int Count(const T (&)[N]) {
    return int(N);
}

QString TwoDigits(int n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// FillCodeTables and ArticleValues share these builders, so the codes in an article are those of
// rows that exist. They take 0-based numbers and write them from one: family 2 with sub 4 gives
// F03S05.
QString FamilyCode(int family) {
    return QStringLiteral("F") + TwoDigits(family + 1);
}
QString SubfamilyCode(int family, int sub) {
    return FamilyCode(family) + QStringLiteral("S") + TwoDigits(sub + 1);
}
QString BrandCode(int brand) {
    return QStringLiteral("M") + TwoDigits(brand + 1);
}

// Writes 12 families, 96 subfamilies and 12 brands with plain inserts, so it expects tables that
// do not hold these codes yet.
void FillCodeTables() {
    for (int f = 0; f < Count(kFamilies); ++f) {
        Connexio.execute(QStringLiteral("INSERT INTO FAMILIES (CODI_FAM, DESCRIPCIO_FAM) "
                                        "VALUES (?, ?)"),
                         {FamilyCode(f), QString::fromUtf8(kFamilies[f])});
        for (int s = 0; s < kSubfamiliesPerFamily; ++s)
            Connexio.execute(QStringLiteral("INSERT INTO SUBFAMILIES (CODI_SUBF, "
                                            "DESCRIPCIO_SUBF) VALUES (?, ?)"),
                             {SubfamilyCode(f, s), QString::fromUtf8(kFamilies[f]) +
                                                       QStringLiteral(" grup ") +
                                                       QString::number(s + 1)});
    }
    for (int b = 0; b < Count(kBrands); ++b)
        Connexio.execute(QStringLiteral("INSERT INTO MARQUES (CODI_MAR, DESCRIPCIO_MAR) "
                                        "VALUES (?, ?)"),
                         {BrandCode(b), QString::fromUtf8(kBrands[b])});
}

// The family of an article: by its code's prefix where it has one.
int FamilyOf(int index, int rows) {
    // Articles with ten-digit codes take the families in rotation: index 13 gives 13 % 12 = 1, the
    // second family.
    const int numeric = BenchNumericCodes(rows);
    if (index < numeric)
        return index % Count(kFamilies);
    return int(qint64(index - numeric) * Count(kPrefixes) / std::max(1, rows - numeric));
}

// The values stand in the order of the column list in FillArticles: change both together. Each row
// makes the same draws in the same order, as a braced list is evaluated left to right; one more
// draw would change the rows that follow as well.
QVariantList ArticleValues(int index, int rows, QRandomGenerator& random) {
    const int family = FamilyOf(index, rows);
    // Drawn in hundredths, the upper bound left out: 0.50 to 499.99.
    const double cost = int(random.bounded(50, 50000)) / 100.0;
    const double margin = 20 + int(random.bounded(0, 4)) * 10;
    // Rounded to hundredths: a cost of 12.34 with a margin of 30 gives 16.042, stored as 16.04.
    const double price = std::round(cost * (1 + margin / 100) * 100) / 100;
    const double discount = random.bounded(0, 4) == 0 ? 5 : 0;
    const QDate since = QDate(2016, 1, 1).addDays(int(random.bounded(0, 3650)));
    return {BenchArticleCode(index),
            BrandCode(int(random.bounded(0, Count(kBrands)))),
            FamilyCode(family),
            SubfamilyCode(family, int(random.bounded(0, kSubfamiliesPerFamily))),
            BenchArticleDescription(index),
            QString::fromLatin1(kVat[random.bounded(0, Count(kVat))]),
            cost,
            random.bounded(0, 5) == 0 ? cost * 1.05 : cost,
            margin,
            price,
            since.toString(Qt::ISODate),
            discount,
            -1,
            double(random.bounded(0, 20)),
            index % 10 == 9 ? 0 : -1};
}

} // namespace

namespace {
// The kept folder's note of what fills it: the rows and the main database.
const QString kMarker = QStringLiteral("bench-filled");
} // namespace

BenchFolder::BenchFolder(const QString& server, const QString& keep, int rows)
    : keep_(keep.isEmpty() ? QString() : QDir(keep).absolutePath()), rows_(rows), server_(server) {
    // dir_ is made even when a folder is kept, so its failure matters only when it is the folder
    // in use.
    if (keep_.isEmpty() && !dir_.isValid())
        throw platform::AppError(platform::err::DatabaseFailure,
                                 QStringLiteral("No temporary folder could be made."));
    if (!keep_.isEmpty()) {
        QDir().mkpath(keep_);
        QFile note(marker());
        if (note.open(QIODevice::ReadOnly)) {
            // The three lines markFilled writes: rows, server address, the run's database. Rows
            // and address must both match: a folder filled with 100,000 rows is filled again for a
            // run of 200,000.
            const QStringList kept = QString::fromUtf8(note.readAll()).split(QLatin1Char('\n'));
            filled_ = kept.value(0).toInt() == rows_ && kept.value(1) == server_;
            if (filled_)
                database_ = kept.value(2);
        }
    }
    // Stays empty for a file database and for a folder already filled.
    QString mainServer;
    if (!server_.isEmpty() && !filled_) {
        platform::ServerAddress address = platform::ServerAddress::parse(server_);
        // Sets database_, which the address below takes, so it must come first. The process number
        // keeps runs going at the same time on one machine from sharing a database.
        createServerDatabase(
            keep_.isEmpty()
                ? QStringLiteral("pelvanor_bench_%1").arg(QCoreApplication::applicationPid())
                : QStringLiteral("pelvanor_bench_kept"));
        address.database = database_;
        mainServer = address.toString();
    }
    if (!filled_) {
        // The note goes before the databases: a run stopped while refilling then leaves a folder
        // without a note, which the next run fills again instead of measuring it half full.
        QFile::remove(marker());
        QFile::remove(QDir(path()).filePath(QStringLiteral("Pelvanor.ini")));
        QFile::remove(QDir(path()).filePath(QStringLiteral("pelvanor.db")));
        QFile::remove(QDir(path()).filePath(QStringLiteral("dadeslocals.db")));
    }
    // A kept folder gains what set-up adds to an older installation (tables,
    // columns, indexes), as a user's does when the program is updated.
    setup::InstallProgramFolder(path(), {}, mainServer);
    // From here on the order counts: IdEquip is read through ConnexioLocal and recordFirm writes
    // through Connexio, so both come after ObrirConnexions.
    FixarCarpetaBase(path());
    FixarCamins();
    LlegirIni();
    ObrirConnexions();
    CarregarConfiguracio();
    // The locks the program takes name the workstation.
    IdEquip = IdentificadorEquip(ConnexioLocal);
    FixarTipus_Documents();
    recordFirm();
}

// The firm the rows belong to is one the log-in offers, so a kept folder
// opens in the program on its rows.
void BenchFolder::recordFirm() {
    // A kept folder already has the firm from its first run; the count keeps it from being
    // inserted again.
    if (Connexio
            .scalar(QStringLiteral("SELECT COUNT(*) FROM EMPRESES WHERE NIF_EMP = ?"), {kBenchFirm})
            .toInt() > 0)
        return;
    Connexio.execute(
        QStringLiteral("INSERT INTO EMPRESES (NIF_EMP, RAO_SOCIAL_EMP, IVA_EMP, RE_EMP, "
                       "ACTIU_EMP) VALUES (?, ?, -1, 0, -1)"),
        {kBenchFirm, QStringLiteral("Bench")});
}

// Works through a separate connection to the address's own database, since a database cannot be
// created from within itself. template0 is the template PostgreSQL accepts with an encoding and
// locale that differ from its own.
void BenchFolder::createServerDatabase(const QString& name) {
    database_ = name;
    platform::Connection admin(QStringLiteral("bench-admin"));
    admin.open(server_);
    try {
        // The kept database has a fixed name, so one from an earlier filling may stand in the way.
        // FORCE ends the sessions still connected to it, which would otherwise make the DROP fail.
        if (!keep_.isEmpty())
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        // The same comparisons and order of text as a SQLite file.
        admin.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' "
                                     "LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8'")
                          .arg(name));
    } catch (...) {
        admin.close();
        database_.clear();
        throw;
    }
    admin.close();
}

QString BenchFolder::marker() const {
    return QDir(keep_).filePath(kMarker);
}

// Call it only once the rows are committed: a later constructor takes the note at its word and
// does not count the rows. If the note cannot be written, the next run simply fills the folder
// again.
void BenchFolder::markFilled() {
    if (keep_.isEmpty())
        return;
    QFile note(marker());
    // The address and the name go in with a single arg call, so a percent sign inside the address
    // is not taken for a place marker.
    if (note.open(QIODevice::WriteOnly | QIODevice::Truncate))
        note.write(QStringLiteral("%1\n%2\n%3\n").arg(rows_).arg(server_, database_).toUtf8());
}

// The program's recordsets and connections close first, while the folder still exists: dir_
// removes a temporary folder only after this body ends.
BenchFolder::~BenchFolder() {
    TancarRecordsetsGlobals();
    TancarConnexions();
    // Nothing to drop for a file database, and a kept one stays for later runs.
    if (database_.isEmpty() || !keep_.isEmpty())
        return;
    // An exception leaving a destructor would end the process, so a failed drop becomes a warning
    // that names the database.
    try {
        platform::Connection admin(QStringLiteral("bench-admin"));
        admin.open(server_);
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database_));
        admin.close();
    } catch (const platform::AppError& error) {
        qWarning("The bench database %s is left on the server: %s", qPrintable(database_),
                 qPrintable(error.description()));
    }
}

int BenchNumericCodes(int rows) {
    return std::min(rows, kNumericCodes);
}

QString BenchArticleCode(int index) {
    // The bench never makes more articles than its default number many times
    // over, so the rows of one prefix keep within seven digits.
    constexpr int kMaxRows = 10'000'000;
    // Index 0 gives 0000000001, index 29,999 gives 0000030000.
    if (index < kNumericCodes)
        return QString::number(index + 1).rightJustified(10, QLatin1Char('0'));
    // Index 30,000 gives j = 0 and ADH-0000000. The prefixes are in alphabetical order, so codes
    // ascend with the index. j must stay below 10,000,000, where the prefix would be 12, one past
    // the last entry.
    const int j = index - kNumericCodes;
    const int prefix = int(qint64(j) * Count(kPrefixes) / kMaxRows);
    return QString::fromLatin1(kPrefixes[prefix]) + QLatin1Char('-') +
           QString::number(j).rightJustified(7, QLatin1Char('0'));
}

// The reference at the end is the index itself and makes the text unique. Index 25 gives noun 2,
// kind 1 and 4 * (1 + 1) mm: "Volandera inox 8 mm ref. 0000025".
QString BenchArticleDescription(int index) {
    return QString::fromUtf8(kNouns[index % Count(kNouns)]) + QLatin1Char(' ') +
           QString::fromUtf8(kKinds[(index / Count(kNouns)) % Count(kKinds)]) +
           QStringLiteral(" %1 mm ref. %2")
               .arg(4 * (1 + index % 12))
               .arg(index, 7, 10, QLatin1Char('0'));
}

// Repeats one group of marks per row: 450 rows go in as statements of 200, 200 and 50, and a count
// of 0 sends none.
void InsertRows(const QString& table, const QStringList& columns, int count,
                const std::function<QVariantList(int)>& values) {
    const QString marks =
        QLatin1Char('(') +
        QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
        QLatin1Char(')');
    for (int first = 0; first < count; first += kRowsPerInsert) {
        const int last = std::min(count, first + kRowsPerInsert);
        QVariantList rowValues;
        // Called once per row in ascending order, which callers drawing from a random generator
        // rely on. The += appends the row's values one by one, giving the flat list the marks
        // expect.
        for (int i = first; i < last; ++i)
            rowValues += values(i);
        Connexio.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                             .arg(table, columns.join(QStringLiteral(", ")),
                                  QStringList(last - first, marks).join(QStringLiteral(", "))),
                         rowValues);
    }
}

void FillArticles(int rows) {
    // The fixed seed makes runs comparable. The lambda below holds the generator by reference, so
    // each row carries on the same sequence.
    QRandomGenerator random(20261214);
    Transaccio transaccio;
    FillCodeTables();
    InsertRows(
        QStringLiteral("ARTICLES"),
        {QStringLiteral("CODI_ART"), QStringLiteral("MARCA_ART"), QStringLiteral("FAMILIA_ART"),
         QStringLiteral("SUBFAMILIA_ART"), QStringLiteral("DESCRIPCIO_ART"),
         QStringLiteral("IVA_ART"), QStringLiteral("COST_ART"), QStringLiteral("ULTIM_COST_ART"),
         QStringLiteral("MARGE_ART"), QStringLiteral("PVP_NET_ART"), QStringLiteral("ALTA_ART"),
         QStringLiteral("DESCOMPTE_ART"), QStringLiteral("STOCK_ART"),
         QStringLiteral("STOCK_MINIM_ART"), QStringLiteral("ACTIU_ART")},
        rows, [&](int i) { return ArticleValues(i, rows, random); });
    transaccio.commit();
    AnalyseTables();
}
