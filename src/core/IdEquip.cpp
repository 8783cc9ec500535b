#include "core/IdEquip.h"

#include <QSysInfo>

QString IdentificadorEquip() {
    QString id = QString::fromLatin1(QSysInfo::machineUniqueId());
    if (id.isEmpty())
        id = QSysInfo::machineHostName();
    return id.left(50);
}
