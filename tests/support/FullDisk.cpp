/*
 * Mounts a memory file system of a fixed size on a temporary folder, and uses it up or frees it
 * through a single filler file. TemporaryFolderOn points TMPDIR at a path and restores the earlier
 * value when it ends. Used together, they put new temporary folders on the small disk.
 */
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

const QString kFiller = QStringLiteral("filler");

} // namespace

FullDisk::FullDisk(int megabytes) {
    // Quiet when the rights are missing: the test says why it skips.
    QProcess mount;
    mount.setProcessChannelMode(QProcess::MergedChannels);
    mount.start(QStringLiteral("mount"),
                {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                 QStringLiteral("size=%1m").arg(megabytes), QStringLiteral("tmpfs"), dir_.path()});
    mounted_ = mount.waitForFinished() && mount.exitStatus() == QProcess::NormalExit &&
               mount.exitCode() == 0;
}

FullDisk::~FullDisk() {
    // The lazy unmount works even with files still open, and runs before dir_ removes its folder.
    if (mounted_)
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), dir_.path()});
}

void FullDisk::fill() {
    QFile filler(QDir(dir_.path()).filePath(kFiller));
    if (!filler.open(QIODevice::Append))
        qFatal("Cannot write %s", qPrintable(filler.fileName()));
    const QByteArray block(4096, 'x');
    // Flushing each block makes a full disk show at once instead of staying hidden in QFile's
    // buffer.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
}

void FullDisk::makeRoom() {
    QFile::remove(QDir(dir_.path()).filePath(kFiller));
}

TemporaryFolderOn::TemporaryFolderOn(const QString& path)
    : before_(qgetenv("TMPDIR")), had_(qEnvironmentVariableIsSet("TMPDIR")) {
    qputenv("TMPDIR", QFile::encodeName(path));
}

TemporaryFolderOn::~TemporaryFolderOn() {
    // qgetenv gives an empty value for an unset variable too, so had_ tells the two apart.
    if (had_)
        qputenv("TMPDIR", before_);
    else
        qunsetenv("TMPDIR");
}
