// pelvanor-setup FOLDER [PROGRAM-FILES] [--main postgresql://user@host:port/database]:
// lays out a Pelvanor program folder. With --main the INI file names that
// PostgreSQL database, which gains the main tables it lacks with their first rows.
#include "platform/error.h"
#include "setup/Installer.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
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
    if (args.isEmpty() || args.size() > 2 || args[0].startsWith(QLatin1Char('-'))) {
        QTextStream(stderr) << "usage: pelvanor-setup FOLDER [PROGRAM-FILES] "
                               "[--main postgresql://user@host:port/database]\n";
        return 2;
    }
    try {
        setup::InstallProgramFolder(args[0], args.value(1), mainServer);
    } catch (const platform::AppError& error) {
        QTextStream(stderr) << "pelvanor-setup: " << error.description() << "\n";
        return 1;
    }
    return 0;
}
