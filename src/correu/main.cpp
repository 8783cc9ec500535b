// correu PATH;ADDRESS: opens a new message in the user's mail client with the
// document at PATH attached, addressed to ADDRESS when one is given, its
// subject and body taken from correu.ini beside the program.
#include "correu/Correu.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return correu::Iniciar_Correu(app.arguments().mid(1), QCoreApplication::applicationDirPath());
}
