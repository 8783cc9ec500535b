// pelvanor-setup FOLDER [PROGRAM-FILES] [--main postgresql://user@host:port/database
//                [--move-data | --repoint]]:
// lays out a Pelvanor program folder. With --main the INI file names that
// PostgreSQL database, which gains the main tables it lacks with their first
// rows. Where the INI file names another main database, --move-data brings the
// data of its file to the empty server database, and --repoint names the
// server database (a restored copy) instead.
#include "platform/error.h"
#include "setup/Installer.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

// Takes the option out of the arguments; true when it was there.
bool TakeFlag(QStringList& args, const QString& flag) {
    return args.removeAll(flag) > 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool moveData = TakeFlag(args, QStringLiteral("--move-data"));
    const bool repoint = TakeFlag(args, QStringLiteral("--repoint"));
    QString mainServer;
    const qsizetype option = args.indexOf(QStringLiteral("--main"));
    if (option >= 0) {
        if (option + 1 >= args.size()) {
            args.clear();
        } else {
            mainServer = args[option + 1];
            args.remove(option, 2);
        }
    }
    if (args.isEmpty() || args.size() > 2 || args[0].startsWith(QLatin1Char('-')) ||
        (moveData && repoint) || ((moveData || repoint) && mainServer.isEmpty())) {
        QTextStream(stderr) << "usage: pelvanor-setup FOLDER [PROGRAM-FILES] "
                               "[--main postgresql://user@host:port/database "
                               "[--move-data | --repoint]]\n";
        return 2;
    }
    const setup::MainChange change = moveData  ? setup::MainChange::MoveData
                                     : repoint ? setup::MainChange::Repoint
                                               : setup::MainChange::None;
    try {
        if (const auto moved =
                setup::InstallProgramFolder(args[0], args.value(1), mainServer, change))
            QTextStream(stdout) << "pelvanor-setup: " << moved->rows << " rows of " << moved->tables
                                << " tables moved to the server database; Pelvanor.ini now "
                                   "names the server database.\n";
    } catch (const platform::AppError& error) {
        QTextStream(stderr) << "pelvanor-setup: " << error.description() << "\n";
        return 1;
    }
    return 0;
}
