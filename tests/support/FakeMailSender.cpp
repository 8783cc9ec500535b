/*
 * Writes a shell script that takes the place of a mail program, and reads back the files it leaves
 * next to itself.
 */
#include "support/FakeMailSender.h"

#include <QFile>

QString FakeMailSender(const QString& folder) {
    const QString path = folder + "/correu";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the mail sender");
    // The argument file appears by a rename after the language is written, so whoever waits for it
    // finds both complete.
    file.write("#!/bin/sh\n[ $# -eq 1 ] || exit 2\nprintf '%s' \"$1\" > \"$0.arg.tmp\"\n"
               "printf '%s' \"$CORREU_IDIOMA\" > \"$0.lang\"\n"
               "mv \"$0.arg.tmp\" \"$0.arg\"\n");
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner);
    return path + ".arg";
}

QString MailSenderLanguage(const QString& argumentFile) {
    return ReadText(argumentFile.chopped(4) + ".lang");
}

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
