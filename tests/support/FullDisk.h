#pragma once

#include <QString>
#include <QTemporaryDir>

// A small disk of its own for a program folder whose disk fills up: a memory
// file system mounted at a temporary folder, unmounted once this object is
// gone. Mounting one takes the system's rights to; without them nothing is
// mounted (mounted() says so) and the test skips.
class FullDisk {
public:
    explicit FullDisk(int megabytes);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }
    // Takes every byte left on the disk, as other files filling it would.
    void fill();
    // Gives them back.
    void makeRoom();

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

// The temporary folder of the program folders made while it lives: on the
// disk given, instead of the system's.
class TemporaryFolderOn {
public:
    explicit TemporaryFolderOn(const QString& path);
    ~TemporaryFolderOn();
    TemporaryFolderOn(const TemporaryFolderOn&) = delete;
    TemporaryFolderOn& operator=(const TemporaryFolderOn&) = delete;

private:
    QByteArray before_;
    bool had_;
};
