/*
 * Finds the program folder: a pinned path wins, and pinning an empty one brings back the home
 * default.
 */
#include "core/Principal.h"

#include <QDir>

namespace {
QString& carpetaFixada() {
    static QString folder;
    return folder;
}
} // namespace

QString CarpetaBase() {
    if (!carpetaFixada().isEmpty())
        return carpetaFixada();
    return QDir::home().filePath(QStringLiteral("pelvanor"));
}

void FixarCarpetaBase(const QString& folder) {
    carpetaFixada() = folder;
}
