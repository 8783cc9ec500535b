#include "support/ProgramFolder.h"

#include "core/Connexions.h"
#include "core/Principal.h"
#include "setup/Installer.h"

#include <QDir>

ProgramFolder::ProgramFolder() {
    setup::InstallProgramFolder(dir_.path());
    FixarCarpetaBase(dir_.path());
    FixarCamins();
    BaseDades.clear();
    Parametres.clear();
}

ProgramFolder::~ProgramFolder() {
    close();
}

QString ProgramFolder::file(const QString& name) const {
    return QDir(dir_.path()).filePath(name);
}

QString ProgramFolder::mainDatabase() const {
    return file(QString::fromLatin1(setup::kMainDatabase));
}

void ProgramFolder::open() {
    LlegirIni();
    ObrirConnexions();
    CarregarConfiguracio();
}

void ProgramFolder::close() {
    TancarConnexions();
}
