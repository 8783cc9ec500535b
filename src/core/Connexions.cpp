#include "core/Connexions.h"

#include "core/Bloquejos.h"
#include "core/Errors.h"
#include "core/IdEquip.h"
#include "core/M_Idiomes.h"
#include "core/Principal.h"
#include "core/Transaccio.h"
#include "platform/error.h"
#include "platform/notices.h"
#include "platform/presence.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

using platform::AppError;
namespace err = platform::err;

void FixarCamins() {
    CarpetaPrograma = CarpetaBase();
    const QDir folder(CarpetaPrograma);
    FitxerIni = folder.filePath(QStringLiteral("Pelvanor.ini"));
    CarpetaCopia = folder.filePath(QStringLiteral("copia"));
    BaseDadesLocal = folder.filePath(QStringLiteral("dadeslocals.db"));
    CarpetaTemp = folder.filePath(QStringLiteral("Temp")) + QLatin1Char('/');
}

QString PrimerElementIni(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() &&
           (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    if (i >= text.size())
        throw AppError(err::InputPastEnd, QStringLiteral("Input past end of file"));
    if (text[i] == '"') {
        const qsizetype end = text.indexOf('"', i + 1);
        const qsizetype lineEnd = text.indexOf('\n', i + 1);
        if (end < 0 || (lineEnd >= 0 && lineEnd < end))
            return text.mid(i + 1, (lineEnd < 0 ? text.size() : lineEnd) - i - 1).trimmed();
        return text.mid(i + 1, end - i - 1);
    }
    qsizetype end = i;
    while (end < text.size() && text[end] != ',' && text[end] != '\n' && text[end] != '\r')
        ++end;
    return text.mid(i, end - i).trimmed();
}

namespace {

// No path is longer; whatever follows is not read.
constexpr qint64 kLiniaIniMaxima = 8192;

// The first line of the file that holds more than blanks (leading blank lines
// are skipped as the sequential read skips them), or an empty text.
QString PrimeraLiniaIni(QFile& file) {
    qint64 llegit = 0;
    while (!file.atEnd() && llegit < kLiniaIniMaxima) {
        const QByteArray linia = file.readLine(kLiniaIniMaxima - llegit);
        llegit += linia.size();
        if (!linia.trimmed().isEmpty())
            return QString::fromUtf8(linia);
    }
    return {};
}

} // namespace

QString LlegirBaseDadesIni(const QString& fitxerIni) {
    QFile file(fitxerIni);
    if (!file.exists())
        throw AppError(err::FileNotFound, QStringLiteral("File not found"));
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(
            err::DatabaseFailure,
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fitxerIni), file.errorString()));
    const QString element = PrimerElementIni(PrimeraLiniaIni(file));
    if (element.isEmpty() || platform::Connection::isServerAddress(element) ||
        !QFileInfo(element).isRelative())
        return element;
    return QDir::cleanPath(QFileInfo(fitxerIni).absoluteDir().absoluteFilePath(element));
}

void LlegirIni() {
    try {
        BaseDades = LlegirBaseDadesIni(FitxerIni);
    } catch (const AppError& error) {
        // A file with nothing in it names no database, as an empty name does.
        if (error.number() != err::InputPastEnd)
            throw;
        BaseDades.clear();
    }
}

const QStringList& TaulesBaseDades() {
    static const QStringList taules = {QStringLiteral("USUARIS"), QStringLiteral("LANGUAGES"),
                                       QStringLiteral("LOCKS")};
    return taules;
}

const QStringList& TaulesBaseDadesLocal() {
    static const QStringList taules = {QStringLiteral("CONFIGURACIO"), QStringLiteral("TEXTS")};
    return taules;
}

namespace {

// The database as a message may name it: a server address without anything
// that should not be shown, a file by its full path.
QString NomMostrable(const QString& baseDades) {
    if (!platform::Connection::isServerAddress(baseDades))
        return baseDades.isEmpty()
                   ? QString()
                   : QDir::toNativeSeparators(QFileInfo(baseDades).absoluteFilePath());
    try {
        return platform::ServerAddress::parse(baseDades).toString();
    } catch (const AppError&) {
        return {};
    }
}

QString IniMostrable() {
    return QDir::toNativeSeparators(QFileInfo(FitxerIni).absoluteFilePath());
}

// Opens one of the two databases; a failure says which one and where it is,
// or where its name was looked for. An INI file that names none is told so
// in the interface language, without trying to open anything.
void ObrirBaseDades(platform::Connection& connexio, const QString& baseDades, const QString& quina,
                    const QStringList& taules) {
    if (baseDades.trimmed().isEmpty() && QFileInfo::exists(FitxerIni))
        throw AppError(err::DatabaseFailure,
                       TextIdioma("El fitxer INI %1 no indica cap base de dades.",
                                  "El fichero INI %1 no indica ninguna base de datos.",
                                  "The INI file %1 names no database.")
                           .arg(IniMostrable()));
    try {
        connexio.open(baseDades, platform::Connection::Mode::ExistingOnly, taules);
    } catch (const AppError& error) {
        const QString nom = NomMostrable(baseDades);
        QString text = (nom.isEmpty() ? quina : quina + QLatin1Char(' ') + nom) +
                       QStringLiteral(": ") + error.description();
        if (baseDades.trimmed().isEmpty())
            text += QStringLiteral(" The INI file %1, which names it, was not found.")
                        .arg(IniMostrable());
        throw AppError(error.number(), text, error.source(), error.cause());
    }
}

} // namespace

void ObrirConnexions() {
    platform::notices::setWriteCheck(&TransaccioOberta);
    ObrirBaseDades(Connexio, BaseDades, QStringLiteral("Main database"), TaulesBaseDades());
    // A server that restarted: the locks of the windows still open stay theirs.
    OblidarBloquejos_Equip();
    Connexio.setReconnected(RestaurarBloquejos_Equip);
    ObrirBaseDades(ConnexioLocal, BaseDadesLocal, QStringLiteral("Local database"),
                   TaulesBaseDadesLocal());
}

namespace {

// The claim on the local database that reserves the folder: under a name of
// its own, since the workstation's identifier may change once it is claimed.
const QString kCarpeta = QStringLiteral("CARPETA");

// A copy of a program folder carries the identifier of the folder it was
// copied from: while a program runs under it, this one takes an identifier of
// its own, so that neither frees the other's locks nor deletes the documents
// the other has open.
void ReservarIdentificador_Equip() {
    // A server sees a program's end a moment after it: the claim of a program
    // just ended or killed in this folder may outlast it for that moment.
    for (int attempt = 0; attempt < 30; ++attempt) {
        if (platform::presence::claimAlone(Connexio, IdEquip))
            return;
        if (Connexio.engine() != platform::Connection::Engine::PostgreSQL)
            break;
        QThread::msleep(100);
    }
    IdEquip = NouIdentificadorEquip(ConnexioLocal);
    if (!platform::presence::claimAlone(Connexio, IdEquip))
        throw AppError(err::DatabaseFailure,
                       QStringLiteral("The workstation identifier %1 is held by another "
                                      "running program.")
                           .arg(IdEquip));
}

} // namespace

void ReservarCarpeta_Programa() {
    if (platform::presence::claimAlone(ConnexioLocal, kCarpeta)) {
        ReservarIdentificador_Equip();
        return;
    }
    const QString carpeta = QDir::toNativeSeparators(CarpetaPrograma);
    throw AppError(ErrDocument,
                   TextIdioma("El programa ja s'està executant des de la carpeta %1: tanqueu-lo "
                              "abans d'obrir-lo una altra vegada.",
                              "El programa ya se está ejecutando desde la carpeta %1: ciérrelo "
                              "antes de abrirlo otra vez.",
                              "The program is already running from the folder %1: close it "
                              "before starting it again.")
                       .arg(carpeta));
}

void TancarConnexions(const std::function<bool(const QStringList&)>& bloqueigMostrat) {
    if (Connexio.isOpen()) {
        // A lock that no window shows would refuse every workstation until
        // this one logs in again.
        AlliberarBloquejos_Equip(bloqueigMostrat);
        platform::presence::releaseAll(Connexio);
    }
    Connexio.close();
    ConnexioLocal.close();
}

void CarregarConfiguracio() {
    Parametres.clear();
    platform::Recordset rs(ConnexioLocal, QStringLiteral("SELECT * FROM CONFIGURACIO"));
    rs.open();
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant key = rs.value(QStringLiteral("Parametre"));
        const QVariant value = rs.value(QStringLiteral("Valor"));
        if (key.isNull() || value.isNull())
            throw AppError(err::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
        if (Parametres.contains(key.toString()))
            throw AppError(err::KeyAlreadyExists,
                           QStringLiteral("This key is already associated with an element of "
                                          "this collection"));
        Parametres.insert(key.toString(), value.toString());
    }
}

QDateTime DataHoraServidor() {
    const QVariant now = Connexio.scalar(
        QStringLiteral("SELECT %1 AS DATA_HORA_SERVER").arg(Connexio.currentTimestampExpression()));
    if (now.isNull())
        return QDateTime::currentDateTime();
    return QDateTime::fromString(now.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString CrearCarpetes(const QString& path) {
    if (path.isEmpty())
        return path;
    const bool absolute = path.startsWith('/');
    QString built = absolute ? QStringLiteral("/") : QString();
    for (const QString& part : path.split('/', Qt::SkipEmptyParts)) {
        built += part + QLatin1Char('/');
        QDir dir(built);
        if (!dir.exists() && !QDir().mkdir(built))
            throw AppError(err::PathNotFound, QStringLiteral("Path not found: %1").arg(built));
    }
    return built;
}
