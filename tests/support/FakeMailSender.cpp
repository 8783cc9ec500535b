#include "support/FakeMailSender.h"

#include <QFile>

QString FakeMailSender(const QString& folder) {
    const QString path = folder + "/correu";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the mail sender");
    file.write("#!/bin/sh\n[ $# -eq 1 ] || exit 2\nprintf '%s' \"$1\" > \"$0.arg.tmp\"\n"
               "mv \"$0.arg.tmp\" \"$0.arg\"\n");
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner);
    return path + ".arg";
}

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
