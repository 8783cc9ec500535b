// pelvanor-setup FOLDER [PROGRAM-FILES]: lays out a Pelvanor program folder.
#include "platform/error.h"
#include "setup/Installer.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        QTextStream(stderr) << "usage: pelvanor-setup FOLDER [PROGRAM-FILES]\n";
        return 2;
    }
    try {
        setup::InstallProgramFolder(args[1], args.value(2));
    } catch (const platform::AppError& error) {
        QTextStream(stderr) << "pelvanor-setup: " << error.description() << "\n";
        return 1;
    }
    return 0;
}
