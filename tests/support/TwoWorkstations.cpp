/*
 * Sets two workstations on one database: the folder opens first, because its database path is what
 * the second connection opens, and the extra program folder waits until asked for.
 */
#include "support/TwoWorkstations.h"

#include "core/Principal.h"
#include "setup/Installer.h"

#include <QFile>
#include <QTest>

TwoWorkstations::TwoWorkstations() {
    folder_.open();
    IdEquip = QStringLiteral("EQUIP-A");
    EmpresaActual = QStringLiteral("0000000001");
    IdiomaActual = 0;
    other_.open(folder_.mainDatabase());
    b_ = {&other_, QStringLiteral("EQUIP-B")};
}

TwoWorkstations::~TwoWorkstations() {
    other_.close();
}

QString TwoWorkstations::secondFolder() {
    if (second_)
        return second_->path();
    second_ = std::make_unique<QTemporaryDir>();
    QFile ini(second_->filePath(QStringLiteral("Pelvanor.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(ini.fileName()));
    ini.write("\"" + folder_.mainDatabase().toUtf8() + "\"\n");
    // Closed before the installer runs, so that the path is on disk and not in a buffer.
    ini.close();
    setup::InstallProgramFolder(second_->path());
    return second_->path();
}
